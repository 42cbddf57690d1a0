/*
 * Lets the user pick customers or vendors, asks for a target file and writes the chosen table to
 * it while a progress display runs. The start button leads to the member ExportPartyTable, which
 * gets the path from ChooseExportFileName and hands the writing to the global function of the same
 * name. The outcome is reported only after that work has ended.
 */
#include "admin/frm資料匯出.h"
#include "common/WorkerProgress.h"
#include "admin/PartyExport.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "db/Settings.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm資料匯出::frm資料匯出(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm資料匯出"));
    setWindowTitle(QStringLiteral("資料匯出"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("選擇一項欲匯出的資料"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(frame);
    const char* captions[] = {"客戶資料", "廠商資料"};
    // The index carries the meaning: 0 is customers, 1 is vendors, and the rest of the class tests
    // only entry 1.
    for (int i = 0; i < 2; ++i) {
        opt匯出資料[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        opt匯出資料[i]->setObjectName(QStringLiteral("opt匯出資料(%1)").arg(i));
        options->addWidget(opt匯出資料[i]);
    }
    // Radio buttons in one frame exclude each other, so with one ticked from the start a choice is
    // always present.
    opt匯出資料[0]->setChecked(true);
    root->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    scmd確定 = new QPushButton(QStringLiteral("開始匯出"), this);
    scmd確定->setObjectName(QStringLiteral("scmd確定"));
    scmd確定->setAutoDefault(false);
    scmd離開 = new QPushButton(QStringLiteral("回前畫面"), this);
    scmd離開->setObjectName(QStringLiteral("scmd離開"));
    scmd離開->setAutoDefault(false);
    buttons->addWidget(scmd確定);
    buttons->addWidget(scmd離開);
    root->addLayout(buttons);
    connect(scmd確定, &QPushButton::clicked, this, [this] {
        // Both buttons stay disabled through the file dialog, the export and its messages, so
        // neither a second export nor 回前畫面 can be clicked meanwhile. A failed export is caught
        // inside ExportPartyTable, so control still comes back to enable them.
        scmd確定->setEnabled(false);
        scmd離開->setEnabled(false);
        ExportPartyTable();
        scmd確定->setEnabled(true);
        scmd離開->setEnabled(true);
    });
    connect(scmd離開, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this, DialogKeys::noWindowKeys());   // only 回前畫面 and the close box leave
    adjustSize();
    CenterForm(this);
}

QString frm資料匯出::ChooseExportFileName()
{
    const bool vendors = opt匯出資料[1]->isChecked();
    msg::FileDialogRequest req;
    req.save = true;
    req.title = vendors ? QStringLiteral("匯出「廠商資料」至") : QStringLiteral("匯出「客戶資料」至");
    req.proposedName = vendors ? QStringLiteral("廠商.TXT") : QStringLiteral("客戶.TXT");
    req.filter = QStringLiteral("Export Files 匯出檔案(*.txt)");
    return msg::saveFile(req, this);
}

void frm資料匯出::ExportPartyTable()
{
    m_path = ChooseExportFileName();
    // An empty path means no file was chosen; the export ends without a message.
    if (m_path.isEmpty()) return;
    const PartyTable table = opt匯出資料[1]->isChecked() ? PartyTable::Vendors : PartyTable::Customers;
    PartyExportResult result;
    try {
        BusyPointer busy;
        // The work uses the connection it is handed, not db::conn(). It captures result and table
        // by reference, so it must have finished before this function goes on.
        RunWithProgress(this, QStringLiteral("資料匯出"), [&](db::Connection& c, const WorkProgress& progress) {
            // The leading :: is needed: without it the name would resolve to this member function,
            // which takes no arguments.
            result = ::ExportPartyTable(c, table, m_path, progress);
        });
    } catch (const std::exception& ex) {
        msg::error(msg::errorText(ex), QStringLiteral("匯出資料錯誤"), this);
        return;
    }
    msg::info(QStringLiteral("資料匯出至檔案完畢!"), msg::kInfo, this);
    // The file has been written by now; this second message only lists the texts that were altered
    // in it.
    if (!result.unencodable.isEmpty())
        msg::warning(QStringLiteral("下列文字無法以 Big5 儲存, 檔案中已以「?」代替:\n%1").arg(result.unencodable.join(QLatin1Char('\n'))),
                     msg::kWarning, this);
}
