#pragma once
// The selections of the listing analyses: the cost analysis (銷貨業績統計3, one line per priced
// sales line with its cost and margin), the sales detail list (銷貨日報明細) and the purchase daily
// detail (進貨日報明細); and the texts their layouts print per line.
#include "analysis/PurchaseCost.h"
#include "db/Database.h"
#include <QString>

struct AnalysisStatement {
    QString sql;
    db::Params params;
};

// Which document kinds: every kind, all but 銷退, or 銷退 only.
enum class SalesSource { All = 0, Sales = 1, Returns = 2 };

// " AND (col1 LIKE ? OR col2 LIKE ?)" when `text` is not empty (a column contains it); nothing
// otherwise, so an empty filter keeps rows whose columns are null.
QString ContainsCondition(const QString& text, const QStringList& columns, db::Params& params);
QString SalesSourceCondition(SalesSource source);

// The quantity of a listing line: by unit 令 or 張, "5令0張", or "250張" without reams (plain
// numbers); any other unit, the sheets grouped ("1,500") and `suffix`.
QString ListingQuantityText(const QString& unit, double reams, double sheets, const QString& suffix);
// Month and day of a date as the layouts print it: 0991101 -> "11/01".
QString MonthDayText(const QVariant& rocDate);
// A figure of a line that prints blank when it reads as 0.
QString BlankWhenZero(const QVariant& v);

// ---- cost analysis ------------------------------------------------------------------------------

enum class CostGrouping { ByDate = 0, BySalesman = 1, ByCustomer = 2 };

struct CostAnalysisRequest {
    QString dateFrom, dateTo;   // 銷貨日期, both included
    QString customer;           // 客戶代號 or 客戶簡稱 contains
    QString category;           // 類別 contains
    QString salesman;           // 業務員代號 or 業務員名稱 contains
    QString threshold;          // 毛利率 below it (percent); "" every line
    SalesSource source = SalesSource::All;
    CostGrouping grouping = CostGrouping::ByDate;
    bool movingAverage = true;  // the costs this workstation built, else the last transaction's
};

// The cost build's selection: the dates, customer, category and salesman (not the threshold nor the kinds).
SalesLineFilter CostFilterOf(const CostAnalysisRequest& r);
AnalysisStatement CostAnalysisStatementOf(const CostAnalysisRequest& r);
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
