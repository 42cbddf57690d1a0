/*
 * Prints or previews a list of sales lines, returns or both, narrowed by dates, customer, salesman
 * and product name. The constructor creates the filters row by row, then connects the two print
 * buttons to a shared routine. On a click the dates are checked first, the filters are gathered
 * into a request, and the report is built only when ReadyToPrint accepts the request's statement.
 * The page orientation affects the layout alone and is therefore read apart from the request.
 */
#include "analysis/frm銷貨日報明細.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/rpt銷貨日報明細.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frm銷貨日報明細::frm銷貨日報明細(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The date boxes are created later in this constructor; the lambda captures the window, not
    // the pointers, and so finds them set when it runs.
    new FirstActivation(this, [this] { PresetCurrentMonth(txt日期_起, txt日期_末); });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm銷貨日報明細"), QStringLiteral("銷貨明細表"),
                                            {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    AddDateRange(grid, 0, QStringLiteral("銷貨日期:"), txt日期_起, txt日期_末, 7);
    txt客戶代號 = AddLookupFilter(grid, 1, QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"), 20, QStringLiteral("scmd客戶代號"),
                                  QStringLiteral("客戶視窗"), QStringLiteral("frm客戶輔助視窗"));
    txt業務員 = AddLookupFilter(grid, 2, QStringLiteral("業務員:"), QStringLiteral("txt業務員"), 10, QStringLiteral("scmd業務員"),
                                QStringLiteral("..."), QStringLiteral("frm人員輔助視窗"));
    // Comes after the salesman's AddLookupFilter call, which supplies both the box passed here and
    // the button of that name.
    ListEveryStaffOnLookup(txt業務員, QStringLiteral("scmd業務員"), txt業務員);
    InstallUpperCase(txt客戶代號);
    InstallUpperCase(txt業務員);
    grid->addWidget(new QLabel(QStringLiteral("紙品名稱:"), frame), 3, 0);
    txt紙品名稱 = new QLineEdit(frame);
    txt紙品名稱->setObjectName(QStringLiteral("txt紙品名稱"));
    txt紙品名稱->setMaxLength(20);
    InstallSelectAllOnFocus(txt紙品名稱);
    grid->addWidget(txt紙品名稱, 3, 1, 1, 3);
    // The order of these captions is a contract with request(), which turns the position of the
    // chosen button into a SalesSource.
    sopt來源 = AddOptionRow(frame, grid, 4, QStringLiteral("資料來源:"), QStringLiteral("sopt來源"),
                            {QStringLiteral("銷貨"), QStringLiteral("退貨"), QStringLiteral("全部")}, 2);
    sopt選擇報表 = AddReportChoice(grid, 5, {QStringLiteral("直印"), QStringLiteral("橫印")}, true);
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintSalesDetailList(false); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintSalesDetailList(true); });
    CaptionExitButton(*this, QStringLiteral("離開(ESC)"));
    FinishPrintWindow(*this, {520, 330});
}

SalesDetailRequest frm銷貨日報明細::request() const
{
    SalesDetailRequest r;
    r.dateFrom = txt日期_起->text().trimmed();
    r.dateTo = txt日期_末->text().trimmed();
    // Without an end date nothing is cut off at the top: the comparison is by text and 9999999 is
    // the largest seven-digit value.
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    r.customer = txt客戶代號->text().trimmed();
    r.salesman = txt業務員->text().trimmed();
    r.productName = txt紙品名稱->text().trimmed();
    const int source = ChosenOption(sopt來源);
    // Position 0 is 銷貨 and 1 is 退貨; anything else, 2 for 全部 included, selects both kinds, so an
    // unexpected position widens the list instead of hiding lines.
    r.source = source == 0 ? SalesSource::Sales : source == 1 ? SalesSource::Returns : SalesSource::All;
    return r;
}

void frm銷貨日報明細::PrintSalesDetailList(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    // Lives until the function returns, so the early returns below and an exception release the
    // window as well.
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「銷貨日期」輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 7, false, true)) return;
    const SalesDetailRequest r = request();
    try {
        if (!ReadyToPrint(SalesDetailStatementOf(r), this)) return;
        // Position 1 is 橫印, so true asks the report for landscape and false for portrait.
        rpt銷貨日報明細 report(r, ChosenOption(sopt選擇報表) == 1);
        ShowLayout(report, preview, this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
