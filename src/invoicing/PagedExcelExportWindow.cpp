/*
 * Asks for a path in a modal dialog and writes a listing to a paged Excel workbook there. The base
 * class does all the work; the three classes at the end only supply a name, a function that makes
 * the SQL statement, and a sheet layout. The start button runs StartExport, which calls that
 * function, queries the rows, puts the company name into the layout and hands both to
 * WritePagedSheet. The layout and the function are kept for the life of the window, so an export
 * can be run again, to the same or another path.
 */
#include "invoicing/PagedExcelExportWindow.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The text of the status line while no export runs: set by the constructor and put back at the end
// of StartExport.
const QString kIdle = QStringLiteral("請輸入Excel檔存放路徑及檔名!!");

} // namespace

PagedExcelExportWindow::PagedExcelExportWindow(const QString& name, std::function<InvoiceListStatement()> statement,
                                               PagedSheet sheet, QWidget* parent)
    : QDialog(parent), m_name(name), m_statement(std::move(statement)), m_sheet(std::move(sheet))
{
    setObjectName(QStringLiteral("frm") + name + QStringLiteral("轉Excel"));
    setWindowTitle(name + QStringLiteral("轉Excel"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("將") + name + QStringLiteral("轉成Excel檔格式"), this);
    title->setObjectName(QStringLiteral("Label2"));
    outer->addWidget(title);
    auto* prompt = new QLabel(QStringLiteral("請輸入Excel檔存放路徑及檔名:"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(prompt);
    auto* line = new QHBoxLayout;
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txt存放Excel檔路徑"));
    m_path->setMinimumWidth(380);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    line->addWidget(m_path, 1);
    line->addWidget(m_browse);
    outer->addLayout(line);
    auto* buttons = new QHBoxLayout;
    m_start = new QPushButton(QStringLiteral("開始轉檔"), this);
    m_start->setObjectName(QStringLiteral("scmd開始"));
    m_leave = new QPushButton(QStringLiteral("回前畫面"), this);
    m_leave->setObjectName(QStringLiteral("scmd離開"));
    // In a QDialog, Qt makes push buttons auto-default, so Enter in the path field could click one
    // of them. With it off, Enter alone does not start an export through Qt's default button.
    for (QPushButton* b : {m_browse, m_start, m_leave}) b->setAutoDefault(false);
    buttons->addWidget(m_start);
    buttons->addWidget(m_leave);
    outer->addLayout(buttons);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    m_status = new QLabel(kIdle, status);
    m_status->setObjectName(QStringLiteral("Panel1"));
    status->addWidget(m_status, 1);
    outer->addWidget(status);

    m_path->setText(QDir::homePath() + QLatin1Char('/') + name + QLatin1Char('-') + TodayRocDate() + QStringLiteral(".xlsx"));
    connect(m_browse, &QPushButton::clicked, this, [this] { Browse(); });
    // While the workbook is written, what is pressed meanwhile writes or closes nothing.
    connect(m_start, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        StartExport();
    });
    connect(m_leave, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this, DialogKeys::noWindowKeys());   // only 回前畫面 and the close box leave
    CenterForm(this);
}

// Offers the path now in the field as the proposal. An empty answer leaves the field as typed;
// nothing is written until StartExport.
void PagedExcelExportWindow::Browse()
{
    msg::FileDialogRequest req;
    req.save = true;
    req.title = windowTitle();
    req.filter = QStringLiteral("Microsoft Excel 資料庫(*.xlsx)");
    req.proposedName = m_path->text().trimmed();
    const QString chosen = msg::saveFile(req, this);
    if (!chosen.isEmpty()) m_path->setText(chosen);
}

void PagedExcelExportWindow::StartExport()
{
    // Trimmed before the test, so a path of blanks counts as none and is refused before any button
    // is disabled.
    const QString path = m_path->text().trimmed();
    if (path.isEmpty()) {
        msg::show(QStringLiteral("請先選擇轉好之Excel檔存放路徑及檔名!"), msg::kInfo, msg::Icon::Critical, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
        return;
    }
    // Enabled again below the try block. The catch does not rethrow, so success, an empty result
    // and a reported error all get there; a return added inside the try would leave both buttons
    // dead.
    m_leave->setEnabled(false);
    m_start->setEnabled(false);
    m_status->setText(QStringLiteral("轉檔中請稍候!!"));
    try {
        // Local to the try block: when something throws, it is destroyed before the catch shows
        // its message. The normal path calls restore() before its own message for the same reason.
        BusyPointer busy;
        // Called inside the try because it can do more than build text: for the turnover summary
        // it first refills the work table, and a failure there is reported like one of the query.
        const InvoiceListStatement st = m_statement();
        const db::Rows rows = db::conn().query(st.sql, st.params);
        // The subclasses build their sheet with an empty company, so the name has to be set here
        // before the sheet is written.
        m_sheet.company = login().company.name;
        WritePagedSheet(rows, m_sheet, path);
        busy.restore();
        // Without rows WritePagedSheet writes no file, so the message must not name a path.
        if (rows.empty()) msg::info(QStringLiteral("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
        else msg::warning(QStringLiteral("檔案存放在：") + path, QStringLiteral("轉Excel成功"), this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("表一轉Excel錯誤"), e, this);
    }
    m_status->setText(kIdle);
    m_leave->setEnabled(true);
    m_start->setEnabled(true);
}

namespace {

// Takes the request by value, so the caller's selection keeps its own order. Each listing passes
// it through here twice with the same By, once for the statement and once for the sheet; the two
// must agree, or the columns and titles would not fit the rows.
InvoiceListRequest listed(InvoiceListRequest r, InvoiceListRequest::By by)
{
    r.by = by;
    return r;
}

} // namespace

// The lambda copies r: it runs when the button is pressed, when the constructor's argument,
// possibly the default temporary, may be gone.
frm依客戶排發票明細轉Excel::frm依客戶排發票明細轉Excel(const InvoiceListRequest& r, QWidget* parent)
    : PagedExcelExportWindow(QStringLiteral("依客戶排發票明細"), [r] { return InvoiceListStatementOf(listed(r, InvoiceListRequest::By::Customer)); },
                             InvoiceListSheet(listed(r, InvoiceListRequest::By::Customer), {}), parent)
{
}

frm依單號排發票明細轉Excel::frm依單號排發票明細轉Excel(const InvoiceListRequest& r, QWidget* parent)
    : PagedExcelExportWindow(QStringLiteral("依單號排發票明細"), [r] { return InvoiceListStatementOf(listed(r, InvoiceListRequest::By::Number)); },
                             InvoiceListSheet(listed(r, InvoiceListRequest::By::Number), {}), parent)
{
}

// The statement function has a side effect here: it fills the work table, then returns the SELECT
// that StartExport runs. The order matters, and it is repeated at each start, so a second export
// does not reuse the lines of the first.
frm發票營業額總表轉Excel::frm發票營業額總表轉Excel(const TurnoverRequest& r, QWidget* parent)
    : PagedExcelExportWindow(QStringLiteral("發票營業額總表"),
                             [r] {
                                 // The merged lines are taken afresh, from the invoices as they stand at the start.
                                 FillTurnoverWorkTable(db::conn(), r);
                                 return TurnoverSummaryStatement(r);
                             },
                             TurnoverSheet(r, {}), parent)
{
}
