#include "analysis/AnalysisListings.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include <cmath>

QString ContainsCondition(const QString& text, const QStringList& columns, db::Params& params)
{
    if (text.isEmpty()) return {};
    QStringList parts;
    for (const QString& col : columns) {
        parts << col + QStringLiteral(" LIKE ? ESCAPE '!'");
        params.push_back(QLatin1Char('%') + LikeEscaped(text) + QLatin1Char('%'));
    }
    return QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString SalesSourceCondition(SalesSource source)
{
    switch (source) {
    case SalesSource::Sales: return QStringLiteral(" AND COALESCE(單別, '') <> '銷退'");
    case SalesSource::Returns: return QStringLiteral(" AND 單別 = '銷退'");
    case SalesSource::All: break;
    }
    return {};
}

QString ListingQuantityText(const QString& unit, double reams, double sheets, const QString& suffix)
{
    const QString u = unit.trimmed();
    if (u != QStringLiteral("令") && u != QStringLiteral("張")) return FormatAmountAuto(NumberToText(sheets)) + suffix.trimmed();
    if (reams == 0) return NumberToText(sheets) + QStringLiteral("張");
    return NumberToText(reams) + QStringLiteral("令") + NumberToText(sheets) + QStringLiteral("張");
}

QString MonthDayText(const QVariant& rocDate)
{
    return db::jetFormat(db::jetVal(rocDate), QStringLiteral("###/##/##")).right(5);
}

QString BlankWhenZero(const QVariant& v)
{
    return db::jetVal(v) == 0 ? QString() : VariantText(v);
}

SalesLineFilter CostFilterOf(const CostAnalysisRequest& r)
{
    SalesLineFilter f;
    f.dateFrom = r.dateFrom;
    f.dateTo = r.dateTo;
    f.customer = r.customer;
    f.category = r.category;
    f.salesman = r.salesman;
    return f;
}

AnalysisStatement CostAnalysisStatementOf(const CostAnalysisRequest& r)
{
    AnalysisStatement s;
    s.params = {r.movingAverage ? WorkSessionKey() : QString()};
    s.sql = QStringLiteral("SELECT 銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 類別, 紙品代號, 紙品名稱, "
                           "磅價, 單價, 長, 寬, 基重, 令重, 令, 張, 單位, 小計, 成本, 毛利, 毛利率 "
                           "FROM 銷貨業績統計3 WHERE 工作站 = ?") +
            SalesLineConditions(CostFilterOf(r), s.params);
    if (!r.threshold.isEmpty()) {
        s.sql += QStringLiteral(" AND 毛利率 < ?");
        s.params.push_back(db::jetVal(r.threshold));
    }
    s.sql += SalesSourceCondition(r.source);
    switch (r.grouping) {
    case CostGrouping::BySalesman: s.sql += QStringLiteral(" ORDER BY 業務員代號, 銷貨單號, 序"); break;
    case CostGrouping::ByCustomer: s.sql += QStringLiteral(" ORDER BY 客戶代號, 銷貨單號, 序"); break;
    case CostGrouping::ByDate: s.sql += QStringLiteral(" ORDER BY 銷貨單號, 序"); break;
    }
    return s;
}

double TotalMarginRate(double amount, double margin)
{
    if (amount == 0) return 0;
    const double rate = std::round(margin / amount * 100 * 100) / 100;   // "0.00", halves away from zero
    return amount < 0 && margin < 0 ? -rate : rate;
}

AnalysisStatement SalesDetailStatementOf(const SalesDetailRequest& r)
{
    AnalysisStatement s;
    s.sql = QStringLiteral("SELECT 銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 紙品代號, 紙品名稱, 廠牌, "
                           "長, 寬, 基重, 令重, 令, 張, 單位, 令數, 計價單位, 說明, 廠商簡稱, 倉別 "
                           "FROM 銷貨日報明細 WHERE 銷貨日期 BETWEEN ? AND ?");
    s.params = {r.dateFrom, r.dateTo};
    s.sql += ContainsCondition(r.customer, {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")}, s.params);
    s.sql += ContainsCondition(r.salesman, {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")}, s.params);
    s.sql += ContainsCondition(r.productName, {QStringLiteral("紙品名稱")}, s.params);
    s.sql += SalesSourceCondition(r.source) + QStringLiteral(" ORDER BY 銷貨單號, 序");
    return s;
}

AnalysisStatement PurchaseDailyStatementOf(const PurchaseDailyRequest& r)
{
    AnalysisStatement s;
    s.sql = QStringLiteral("SELECT 進貨日期, 進貨單號, 序, 單別, 廠商代號, 廠商簡稱, 紙品代號, 紙品名稱, 長, 寬, 基重, 令, 張, 單位, "
                           "令數, 計價單位, 說明, \"PO\" FROM 進貨日報明細 WHERE 進貨日期 BETWEEN ? AND ?");
    s.params = {r.dateFrom, r.dateTo};
    s.sql += ContainsCondition(r.vendor, {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱")}, s.params);
    s.sql += QStringLiteral(" ORDER BY 進貨單號, 序");
    return s;
}

bool AnalysisHasRows(db::Connection& c, const AnalysisStatement& st)
{
    return !c.query(QStringLiteral("SELECT 1 FROM (") + st.sql + QStringLiteral(") x LIMIT 1"), st.params).empty();
}

QString HeadingDateText(const QString& rocDate)
{
    return rocDate.trimmed().isEmpty() ? QString() : db::jetFormat(db::jetVal(rocDate), QStringLiteral("###/##/##"));
}
