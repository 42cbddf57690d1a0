/*
 * Offers the choice of data to import and sends it one of three ways. The five file imports open
 * their own forms by name; the chart reset and the price-list rebuild go through RunAfterBackup,
 * which asks, backs up and then does the work behind a progress dialog; the small label at the
 * bottom leads to the database conversion. The radio buttons are kept in a map by option number,
 * and Run decides by those numbers.
 */
#include "import/frm資料匯入.h"
#include "import/Resets.h"
#include "common/ClickFilter.h"
#include "common/DialogKeys.h"
#include "common/ModalChild.h"
#include "common/MessageConvention.h"
#include "common/NamedForms.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/WorkerProgress.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kDone = QStringLiteral("資料匯入完畢!");

// Asks, makes a verified backup, then runs `work` in one transaction on the worker's connection.
bool RunAfterBackup(QWidget* parent, const QString& question, const QString& errorTitle,
                    const std::function<void(db::Connection&)>& work)
{
    // No is the preselected answer, so an Enter pressed by habit does not replace data.
    if (!msg::ask(question + QStringLiteral("\n\n執行前會先備份資料庫。確定執行？"), msg::kQuestion, parent, msg::Answer::No))
        return false;
    // The chooser pressed again or left before the progress dialog is up starts or closes nothing.
    OperationGuard guard(parent);
    try {
        BusyPointer busy;
        const db::ConnectionInfo info = db::configured();
        // The progress title is the error title without its last two characters, 錯誤: 匯入會計科目錯誤
        // becomes 匯入會計科目. An `errorTitle` passed in must therefore end with that word. The lambda
        // holds references to locals of this function, which relies on RunWithProgress returning
        // only when the work has ended.
        RunWithProgress(parent, errorTitle.left(errorTitle.size() - 2), [&](db::Connection& c, const WorkProgress& progress) {
            // The order matters: if the backup throws, `work` is not reached and the data stays as
            // it was. The bar is set to 100 with an empty step because `work` gets no progress
            // callback of its own.
            BackupBeforeChange(c, info, progress);
            progress(100, QString());
            work(c);
        });
    } catch (const RuleViolation& v) {
        // A rule violation is shown with its own title when it has one; false tells the caller to
        // leave out its completion message.
        msg::show(v.text(), v.title().isEmpty() ? errorTitle : v.title(), msg::Icon::Critical, msg::Buttons::Ok,
                  msg::Answer::Ok, parent);
        return false;
    } catch (const std::exception& ex) {
        msg::reportError(errorTitle, ex, parent);
        return false;
    }
    return true;
}

} // namespace

frm資料匯入::frm資料匯入(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm資料匯入"));
    setWindowTitle(QStringLiteral("資料匯入"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("選擇一項欲匯入的資料"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    // index, caption, row, column
    const std::tuple<int, const char*, int, int> options[] = {{0, "客戶資料", 0, 0}, {3, "紙品資料", 0, 1},
                                                              {1, "廠商資料", 1, 0}, {7, "會計科目", 1, 1},
                                                              {5, "紙品紙類", 2, 0}, {6, "紙品廠牌", 3, 0},
                                                              {8, "客戶廠商廠牌", 4, 0}};
    for (const auto& [index, caption, row, column] : options) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), frame);
        b->setObjectName(QStringLiteral("opt匯入資料(%1)").arg(index));
        grid->addWidget(b, row, column);
        opt匯入資料[index] = b;
    }
    // One option is checked from the start, and radio buttons under one parent exclude each other,
    // so Run finds exactly one checked.
    opt匯入資料[0]->setChecked(true);
    root->addWidget(frame);

    auto* bottom = new QHBoxLayout;
    auto* spot = new QLabel(QStringLiteral("."), this);
    spot->setObjectName(QStringLiteral("lbl轉檔"));
    spot->setFixedWidth(6);
    // A plain label showing "." and six pixels wide serves as the way into the conversion.
    OnClick(spot, [this](QPoint) { OpenConversion(); });
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    // Without this, Enter in the dialog could press the button and start an import.
    ok->setAutoDefault(false);
    auto* leave = new QPushButton(QStringLiteral("回前畫面"), this);
    leave->setObjectName(QStringLiteral("scmd離開"));
    leave->setAutoDefault(false);
    bottom->addWidget(spot);
    bottom->addWidget(ok);
    bottom->addStretch(1);
    bottom->addWidget(leave);
    root->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] { Run(); });
    connect(leave, &QPushButton::clicked, this, [this] { close(); });
    new DialogKeys(this, DialogKeys::noWindowKeys());   // only 回前畫面 and the close box leave
    CenterForm(this);
}

void frm資料匯入::Run()
{
    const std::pair<int, const char*> forms[] = {{0, "frm客戶管理系統_轉檔"}, {1, "frm廠商管理系統_轉檔"},
                                                 {3, "frm紙品基本資料_轉檔"}, {5, "frm紙品類別設定_轉檔"},
                                                 {6, "frm紙品廠牌設定_轉檔"}};
    // Options that have a form of their own return here; 7 and 8 have none and fall through to the
    // resets below.
    for (const auto& [index, form] : forms)
        if (opt匯入資料[index]->isChecked()) {
            ShowNamedFormModal(QString::fromUtf8(form), this);
            return;
        }
    if (opt匯入資料[7]->isChecked()) ResetChart();
    else if (opt匯入資料[8]->isChecked()) RebuildPriceLists();
}

void frm資料匯入::ResetChart()
{
    if (RunAfterBackup(this, QStringLiteral("會計科目與科目分類將以預設值取代, 使用者新增或修改的科目都會消失。"),
                       QStringLiteral("匯入會計科目錯誤"), [](db::Connection& c) { ResetChartOfAccounts(c); }))
        msg::info(kDone, msg::kInfo, this);
}

void frm資料匯入::RebuildPriceLists()
{
    // Read once before the question, so all rebuilt rows carry the same date even if the run
    // passes midnight. Capturing it by reference is possible because RunAfterBackup is finished
    // before this method returns.
    const QString today = TodayRocDate();
    if (RunAfterBackup(this, QStringLiteral("所有客戶與廠商的牌價將依紙品資料重建, 目前的牌價都會被取代。"),
                       QStringLiteral("匯入客戶廠商牌價錯誤"),
                       [&today](db::Connection& c) { RebuildPartyPriceLists(c, today); }))
        msg::info(kDone, msg::kInfo, this);
}

void frm資料匯入::OpenConversion()
{
    // The passcode is asked over this window, which closes before the conversion shows.
    const std::optional<ClearedForm> conversion = ClearNamedForm(QStringLiteral("frm資料轉檔"), this);
    // No value means the form was not cleared, and the chooser simply stays open.
    if (!conversion) return;
    // The conversion is shown over the chooser's parent, as the chooser itself is hidden by then.
    QWidget* caller = parentWidget();
    hide();
    const CallerGuard waiting(this);
    conversion->showModal(caller);
    // Control comes back here only after the modal conversion has ended, and the chooser is closed
    // only if the guard still reports it standing. It is not shown again, so the user lands at the
    // caller.
    if (waiting.standing()) close();
}
