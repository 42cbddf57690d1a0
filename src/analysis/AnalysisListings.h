#pragma once
// The selections of the listing analyses: the cost analysis (銷貨業績統計3, one line per priced
// sales line with its cost and margin), the sales detail list (銷貨日報明細) and the purchase daily
// detail (進貨日報明細); and the texts their layouts print per line.
#include "analysis/SalesLineFilter.h"
#include "db/Database.h"
#include <QString>
#include <functional>

struct AnalysisStatement {
    QString sql;
    db::Params params;
};

// Which document kinds: every kind, all but 銷退, or 銷退 only.
enum class SalesSource { All = 0, Sales = 1, Returns = 2 };

QString SalesSourceCondition(SalesSource source);

// The quantity of a listing line: by unit 令 or 張, "5令0張", or "250張" without reams (plain
// numbers); any other unit, the sheets grouped ("1,500") and `suffix`.
QString ListingQuantityText(const QString& unit, double reams, double sheets, const QString& suffix);
// Month and day of a date as the layouts print it: 0991101 -> "11/01"; none for a line without a date.
QString MonthDayText(const QVariant& rocDate);
// A figure of a line that prints blank when it reads as 0.
QString BlankWhenZero(const QVariant& v);

// ---- cost analysis ------------------------------------------------------------------------------

// The cost analysis by date, salesman or customer, and the category statistics' line list.
enum class CostGrouping { ByDate = 0, BySalesman = 1, ByCustomer = 2, CategoryLines = 3 };

struct CostAnalysisRequest {
    QString dateFrom, dateTo;   // 銷貨日期, both included
    QString customer;           // 客戶代號 or 客戶簡稱 contains
    QString category;           // 類別 contains
    QString salesman;           // 業務員代號 or 業務員名稱 contains
    QString productCode;        // 紙品代號 contains
    QString productName;        // 紙品名稱 contains
    QString categoryFrom, categoryTo;   // 類別代號 between them when either is given (an empty end "zzz")
    QString length, width, basisWeight; // 長, 寬, 基重 equal to it when given
    QString threshold;          // 毛利率 below it (percent); "" every line
    SalesSource source = SalesSource::All;
    CostGrouping grouping = CostGrouping::ByDate;
    bool movingAverage = true;  // the costs this workstation built, else the last transaction's
};

// The cost build's selection: the dates and the contains filters (not the threshold, the category
// range, the sizes nor the kinds).
SalesLineFilter CostFilterOf(const CostAnalysisRequest& r);
AnalysisStatement CostAnalysisStatementOf(const CostAnalysisRequest& r);
// The category summary of the same lines (every kind): per 類別 and 單位 the lines (筆數) and the
// sums 令1, 張1, 令數1, 小計1, the largest amount first.
AnalysisStatement CategorySummaryStatementOf(const CostAnalysisRequest& r);
// The margin rate of totals: M / A × 100 to cents, negated when both are negative; 0 when A is 0.
double TotalMarginRate(double amount, double margin);

// ---- sales detail list --------------------------------------------------------------------------

struct SalesDetailRequest {
    QString dateFrom, dateTo;   // 銷貨日期
    QString customer;           // 客戶代號 or 客戶簡稱 contains
    QString salesman;           // 業務員代號 or 業務員名稱 contains
    QString productName;        // 紙品名稱 contains
    SalesSource source = SalesSource::All;
};
AnalysisStatement SalesDetailStatementOf(const SalesDetailRequest& r);

// ---- purchase daily detail ----------------------------------------------------------------------

struct PurchaseDailyRequest {
    QString dateFrom, dateTo;   // 進貨日期
    QString vendor;             // 廠商代號 or 廠商簡稱 contains
};
AnalysisStatement PurchaseDailyStatementOf(const PurchaseDailyRequest& r);

// Whether the statement finds a row.
bool AnalysisHasRows(db::Connection& c, const AnalysisStatement& st);

// A date range end as the headings print it through "###/##/##": 0991101 -> "99/11/01", "" -> "".
QString HeadingDateText(const QString& rocDate);

// ---- paper in/out analysis ----------------------------------------------------------------------

struct PaperMovementRequest {
    QString dateFrom, dateTo;   // 日期, both included
    QString product;            // 紙品代號, exactly
    QString customer, vendor;   // each: 代號 or 客戶廠商 contains it; "" no filter
};
// The product's movement lines for the grid: 單別, 日期, 單號, 客戶廠商, 進貨數量, 銷貨數量, 單位, 磅價, 單價, 金額.
AnalysisStatement PaperMovementStatementOf(const PaperMovementRequest& r);
struct PaperMovementTotals {
    double purchased = 0, sold = 0;
    // Purchased less sold to cents, in its plain form: 250.5, 6.67, 0.
    QString balanceText() const;
};
// The totals of the lines PaperMovementStatementOf selected, summed from the lines read.
PaperMovementTotals PaperMovementTotalsOf(const db::Rows& lines);

// ---- purchase detail statistics -----------------------------------------------------------------

struct PurchaseStatisticsRequest {
    QString dateFrom, dateTo;   // 進貨日期
    QString vendor;             // 廠商代號 or 廠商簡稱 contains
    QString category;           // 類別 contains
    bool byVendor = false;      // ordered by vendor first (one block each)
};
AnalysisStatement PurchaseStatisticsStatementOf(const PurchaseStatisticsRequest& r);

// A line's amount (`amountColumn`) and its quantity valued at a list price (`priceColumn`): 令數
// for unit 令, else 張, times the price, to whole units (halves away from zero); both negative on a
// line of the kind `returnKind`.
struct ValuedLine {
    double amount = 0, value = 0;
};
ValuedLine ValuedLineOf(const db::Row& line, const QString& returnKind, const QString& amountColumn, const QString& priceColumn);

// A purchase line's figures as the statistics print them: the purchase amount, its value at the
// product's sales list price and the margin between them; a return (退貨) negative.
struct PurchaseLineFigures {
    double cost = 0, sales = 0, margin = 0;
};
PurchaseLineFigures PurchaseLineFiguresOf(const db::Row& line);

// ---- gross margin analysis ----------------------------------------------------------------------

enum class MarginGrouping { None, BySalesman, ByCustomer };
struct GrossMarginRequest {
    QString dateFrom, dateTo;   // 銷貨日期
    QString customer;           // 客戶代號 or 客戶簡稱 contains
    QString category;           // 類別 contains
    MarginGrouping grouping = MarginGrouping::None;
};
// The sales and returns of 銷貨成本分析, in the grouping's order, for the engine that reads them;
// its columns but the line number (序), the category (類別) and PO, which the listing does not show.
AnalysisStatement GrossMarginStatementOf(const GrossMarginRequest& r, db::Engine engine);
// Its rows one by one, each with its product's 進貨牌價 and 計價單位 (null without one), which stand
// for the row's own cells of those columns (on the embedded engine without a category asked for,
// the products are read apart and the row's cells are null).
inline constexpr int kGrossMarginProduct = 7, kGrossMarginPrice = 10, kGrossMarginUnit = 15;
using GrossMarginLineTaker = std::function<void(const db::Row& line, const QVariant& price, const QVariant& unit)>;
// Returns the columns read.
QStringList ReadGrossMarginLines(db::Connection& c, const GrossMarginRequest& r, const GrossMarginLineTaker& take);
// The rows whole, as the statement gives them.
db::Rows ReadGrossMarginRows(db::Connection& c, const GrossMarginRequest& r);

// ---- sales detail statistics --------------------------------------------------------------------

struct SalesStatisticsRequest {
    QString dateFrom, dateTo;   // 銷貨日期
    QString customer;           // 客戶代號 or 客戶簡稱 contains
    QString category;           // 類別 contains
    bool byCustomer = false;    // ordered by customer first (one block each)
};
// The priced sales lines of 銷貨業績統計1.
AnalysisStatement SalesStatisticsStatementOf(const SalesStatisticsRequest& r);
