/*
 * Asks for a target path and writes the ledger of a given range into a workbook there. The
 * constructor proposes a path, Browse may replace it, and StartExport reads whatever the box holds
 * at that moment. During the export the start and leave buttons are disabled and the status line
 * shows a waiting text; both are put back afterwards. The dialog stays open after a run, so the
 * same range can be written again under another name.
 */
#include "accounting/frm明細分類帳轉Excel.h"
#include "accounting/LedgerFormat.h"
#include "accounting/LedgerWorkbook.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace excel_window {
const QString kPrompt = QStringLiteral("請輸入Excel檔存放路徑及檔名!!");
}

// The range is kept as a member copy, so the caller's own object may change or go away while the
// dialog is open.
frm明細分類帳轉Excel::frm明細分類帳轉Excel(const LedgerRange& range, QWidget* parent) : QDialog(parent), m_range(range)
{
    setObjectName(QStringLiteral("frm明細分類帳轉Excel"));
    setWindowTitle(QStringLiteral("明細分類帳轉Excel"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("將明細分類帳轉成Excel檔格式"), this);
    title->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(title);
    outer->addWidget(new QLabel(QStringLiteral("請輸入Excel檔存放路徑及檔名:"), this));
    auto* line = new QHBoxLayout;
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txt存放Excel檔路徑"));
    m_path->setMinimumWidth(380);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the path box
    // would then press one of them.
    m_browse->setAutoDefault(false);
    line->addWidget(m_path, 1);
    line->addWidget(m_browse);
    outer->addLayout(line);
    auto* buttons = new QHBoxLayout;
    m_start = new QPushButton(QStringLiteral("開始轉檔"), this);
    m_start->setObjectName(QStringLiteral("scmd開始"));
    m_leave = new QPushButton(QStringLiteral("回前畫面"), this);
    m_leave->setObjectName(QStringLiteral("scmd離開"));
    for (QPushButton* b : {m_start, m_leave}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    m_prompt = new QLabel(excel_window::kPrompt, status);
    m_prompt->setObjectName(QStringLiteral("Panel1"));
    status->addWidget(m_prompt, 1);
    outer->addWidget(status);

    // On 1130507 the proposal is 明細分類帳-1130507.xlsx in the home folder.
    m_path->setText(QDir::homePath() + QStringLiteral("/明細分類帳-") + TodayRocDate() + QStringLiteral(".xlsx"));
    QObject::connect(m_browse, &QPushButton::clicked, this, [this] { Browse(); });
    // While the workbook is written, what is pressed meanwhile writes or closes nothing.
    QObject::connect(m_start, &QPushButton::clicked, this, [this] {
        // The guard is taken here and not inside StartExport, so code that calls StartExport
        // directly has to hold its own.
        OperationGuard guard(this);
        StartExport();
    });
    QObject::connect(m_leave, &QPushButton::clicked, this, [this] { reject(); });
    // Only 回前畫面 or the close box leave; Esc and Enter do nothing.
    new DialogKeys(this, DialogKeys::noWindowKeys());
    CenterForm(this);
}

void frm明細分類帳轉Excel::Browse()
{
    msg::FileDialogRequest req;
    req.save = true;
    req.title = QStringLiteral("明細分類帳轉Excel");
    req.filter = QStringLiteral("Microsoft Excel 資料庫(*.xlsx)");
    req.proposedName = m_path->text().trimmed();
    const QString chosen = msg::saveFile(req, this);
    // An empty result means no file was chosen; the path already in the box is then kept.
    if (!chosen.isEmpty()) m_path->setText(chosen);
}

void frm明細分類帳轉Excel::StartExport()
{
    const QString path = m_path->text().trimmed();
    // Checked before anything is disabled, so this early return has no state to restore.
    if (path.isEmpty()) {
        msg::show(QStringLiteral("請先選擇轉好之Excel檔存放路徑及檔名!"), msg::kInfo, msg::Icon::Critical, msg::Buttons::Ok, msg::Answer::Ok, this);
        return;
    }
    m_leave->setEnabled(false);
    m_start->setEnabled(false);
    m_prompt->setText(QStringLiteral("轉檔中請稍候!!"));
    try {
        BusyPointer busy;
        const int lines = ExportLedgerWorkbook(db::conn(), m_range, login().company.name, path);
        // The pointer is restored by hand because the messages below open while busy is still in
        // scope.
        busy.restore();
        // The export returns the number of lines written; zero is reported as no matching data
        // instead of success.
        if (lines == 0) msg::info(QStringLiteral("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
        else msg::warning(QStringLiteral("檔案存放在：") + path, QStringLiteral("轉Excel成功"), this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("轉Excel錯誤"), e, this);
    }
    // Reached after success, an empty result and a reported exception alike, since the catch block
    // does not return. A return added above would leave the buttons disabled.
    m_prompt->setText(excel_window::kPrompt);
    m_leave->setEnabled(true);
    m_start->setEnabled(true);
}
