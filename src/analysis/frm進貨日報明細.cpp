/*
 * Prints or previews purchase lines for a range of purchase dates and a vendor text. The
 * constructor builds the window from shared helpers and leads both print buttons to one routine,
 * told apart by a flag. That routine checks the dates, copies the boxes into a request and passes
 * its statement through ReadyToPrint before it builds the report from the same request.
 */
#include "analysis/frm進貨日報明細.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/rpt進貨日報明細.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

frm進貨日報明細::frm進貨日報明細(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The lambda reads the box members when it runs; at this point they are still null, and
    // AddDateRange sets them further down.
    new FirstActivation(this, [this] { PresetCurrentMonth(txt日期_起, txt日期_末); });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm進貨日報明細"), QStringLiteral("採購明細日報"),
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    auto* grid = new QGridLayout(pw.frame);
    AddDateRange(grid, 0, QStringLiteral("採購日期:"), txt日期_起, txt日期_末, 7);
    txt廠商代號 = AddLookupFilter(grid, 1, QStringLiteral("廠商名稱:"), QStringLiteral("txt廠商代號"), 20, QStringLiteral("scmd廠商代號"),
                                  QStringLiteral("..."), QStringLiteral("frm廠商輔助視窗"));
    InstallUpperCase(txt廠商代號);
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintPurchaseDailyDetail(false); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintPurchaseDailyDetail(true); });
    FinishPrintWindow(*this, {460, 200});
}

PurchaseDailyRequest frm進貨日報明細::request() const
{
    PurchaseDailyRequest r;
    r.dateFrom = txt日期_起->text().trimmed();
    r.dateTo = txt日期_末->text().trimmed();
    // With no end date the range stays open: as text, 9999999 sorts after the seven-digit dates
    // below it. An empty start is passed on as it is.
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    r.vendor = txt廠商代號->text().trimmed();
    return r;
}

void frm進貨日報明細::PrintPurchaseDailyDetail(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「採購日期」輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 7, false, true)) return;
    // Taken once, after the date check, so the statement tested and the report printed use the
    // same filters even if a box changes in between.
    const PurchaseDailyRequest r = request();
    try {
        if (!ReadyToPrint(PurchaseDailyStatementOf(r), this)) return;
        rpt進貨日報明細 report(r);
        ShowLayout(report, preview, this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
