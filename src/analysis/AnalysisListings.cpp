#include "analysis/AnalysisListings.h"
#include "analysis/LineGroups.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Schema.h"
#include <cmath>
#include <optional>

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
    if (VariantText(rocDate).trimmed().isEmpty()) return {};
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
    f.productCode = r.productCode;
    f.productName = r.productName;
    return f;
}

namespace {

// The conditions past the cost build's: category range, sizes, the margin ceiling; the category
// code read as `product`類別代號, the sizes as `line`長 ….
QString costReportConditions(const CostAnalysisRequest& r, db::Params& params, const QString& product = {}, const QString& line = {})
{
    QString sql;
    if (!r.categoryFrom.isEmpty() || !r.categoryTo.isEmpty()) {
        sql += QStringLiteral(" AND %1類別代號 BETWEEN ? AND ?").arg(product);
        params.push_back(r.categoryFrom);
        params.push_back(r.categoryTo.isEmpty() ? QStringLiteral("zzz") : r.categoryTo);
    }
    const std::pair<const QString*, const char*> sizes[] = {{&r.length, "長"}, {&r.width, "寬"}, {&r.basisWeight, "基重"}};
    for (const auto& [value, column] : sizes) {
        if (value->isEmpty()) continue;
        sql += QStringLiteral(" AND %1%2 = ?").arg(line, QString::fromUtf8(column));
        params.push_back(db::jetVal(*value));
    }
    if (!r.threshold.isEmpty()) {
        sql += QStringLiteral(" AND 毛利率 < ?");
        params.push_back(db::jetVal(r.threshold));
    }
    return sql;
}

} // namespace

AnalysisStatement CostAnalysisStatementOf(const CostAnalysisRequest& r)
{
    AnalysisStatement s;
    s.sql = QStringLiteral("SELECT 銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 類別, 紙品代號, 紙品名稱, 廠牌, "
                           "磅價, 單價, 長, 寬, 基重, 令重, 令, 張, 單位, 小計, 成本, 毛利, 毛利率 ");
    if (r.movingAverage) {
        s.sql += QStringLiteral("FROM 銷貨業績統計3 WHERE 工作站 = ?");
        s.params = {WorkSessionKey()};
    } else {
        // The last transaction's cost as 銷貨業績統計3 works it out for no workstation, read from the
        // priced lines without its join to every workstation's built costs.
        s.sql += QStringLiteral("FROM (SELECT l.銷貨日期, l.銷貨單號, l.序, l.單別, l.客戶代號, l.客戶簡稱, l.業務員代號, l.業務員名稱, "
                                "l.類別代號, l.類別, l.紙品代號, l.紙品名稱, l.廠牌, l.磅價, l.單價1 AS 單價, l.長, l.寬, l.基重, l.令重, "
                                "l.令, l.張, l.單位, l.令數, l.小計, l.出庫單號, l.出庫序, ") +
                 db::salesMarginColumns(db::conn().engine(), QStringLiteral("l"), QStringLiteral("COALESCE(l.最近進價, l.進貨牌價)")) +
                 QStringLiteral(" FROM 銷貨業績統計1 l) q WHERE 1 = 1");
    }
    s.sql += SalesLineConditions(CostFilterOf(r), s.params);
    s.sql += costReportConditions(r, s.params) + SalesSourceCondition(r.source);
    // A billing line without a sale (or a party) has these keys null; the billing line's own keys
    // break the ties of a sales line billed twice and of lines without a sale.
    QStringList keys;
    switch (r.grouping) {
    case CostGrouping::BySalesman: keys << QStringLiteral("業務員代號"); break;
    case CostGrouping::ByCustomer: keys << QStringLiteral("客戶代號"); break;
    case CostGrouping::ByDate:
    case CostGrouping::CategoryLines: break;
    }
    keys << QStringLiteral("銷貨單號") << QStringLiteral("序");
    s.sql += QStringLiteral(" ORDER BY ") + db::nullsAsEmbedded(keys, db::conn().engine()) + QStringLiteral(", 出庫單號, 出庫序");
    return s;
}

namespace {

// The category summary's lines as 銷貨業績統計1 lists them, read from its tables: the dated sales'
// lines, and the shipments' lines whose sale has no date or is not on file (dated by the shipment),
// each with only the columns summed and filtered. Through the view the embedded engine reads every
// column it computes, a product's and a customer's row and its newest batch for each line, where
// the product's category comes from an index.
// `builtOnly`: none unless this workstation has built its costs.
QString categorySummaryLines(const CostAnalysisRequest& r, bool builtOnly, db::Params& params)
{
    const bool parties = !r.customer.isEmpty() || !r.salesman.isEmpty();
    QStringList branches;
    for (const bool bySale : {true, false}) {
        QString sql = QStringLiteral("SELECT p.類別 AS 類別, d.單位 AS 單位, jet_val(d.令) AS 令, jet_val(d.張) AS 張, "
                                     "jet_val(d.令數) AS 令數, jet_val(d.小計) AS 小計 ");
        sql += PricedLinesFrom(bySale, parties);
        if (builtOnly) {
            sql += QStringLiteral("EXISTS (SELECT 1 FROM 紙品進貨單價_tmp WHERE 工作站 = ?) AND ");
            params.push_back(WorkSessionKey());
        }
        sql += PricedLinesDated(bySale, r.dateFrom, r.dateTo, params);
        sql += PricedLineConditions(CostFilterOf(r), params);
        sql += costReportConditions(r, params, QStringLiteral("p."), QStringLiteral("d."));   // asked without a ceiling
        branches << sql;
    }
    return branches.join(QStringLiteral(" UNION ALL "));
}

} // namespace

AnalysisStatement CategorySummaryStatementOf(const CostAnalysisRequest& r)
{
    AnalysisStatement s;
    // The amount as its lines add up in decimals, for the order and the shared ranks: 0.1 and 0.2
    // are the 0.3 of another category.
    const QString amount = db::roundedSql(db::conn().engine(), QStringLiteral("SUM(小計)"), 6);
    s.sql = QStringLiteral("SELECT 類別, 單位, COUNT(*) AS 筆數, SUM(令) AS 令1, SUM(張) AS 張1, SUM(令數) AS 令數1, %1 AS 小計1 FROM (").arg(amount);
    if (!r.threshold.isEmpty()) {
        // The lines are selected apart from the grouping and kept apart by a limit no selection
        // reaches: the embedded engine then reads only the columns summed, not the margin view's cost.
        s.params = {r.movingAverage ? WorkSessionKey() : QString()};
        s.sql += QStringLiteral("SELECT 類別, 單位, 令, 張, 令數, 小計 FROM 銷貨業績統計3 WHERE 工作站 = ?");
        // One after the other: each appends its values to the parameters.
        s.sql += SalesLineConditions(CostFilterOf(r), s.params);
        s.sql += costReportConditions(r, s.params);
        s.sql += QStringLiteral(" LIMIT 2147483647");
    } else {
        // No margin asked: the lines themselves, as the margin view lists them under a workstation
        // that has built its costs (on the last transaction cost, every line).
        s.sql += categorySummaryLines(r, r.movingAverage, s.params);
    }
    // Equal amounts by category and unit, a line without a category (its product gone) first.
    s.sql += QStringLiteral(") x GROUP BY 類別, 單位 ORDER BY %1 DESC, %2")
                 .arg(amount, db::nullsAsEmbedded({QStringLiteral("類別"), QStringLiteral("單位")}, db::conn().engine()));
    return s;
}

double TotalMarginRate(double amount, double margin)
{
    if (amount == 0) return 0;
    const double rate = RoundTo(margin / amount * 100, 2);   // "0.00"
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

namespace {

QString paperMovementCondition(const PaperMovementRequest& r, db::Params& params)
{
    params = {r.dateFrom, r.dateTo, r.product};
    QString sql = QStringLiteral(" FROM 紙品進銷分析 WHERE 日期 BETWEEN ? AND ? AND 紙品代號 = ?");
    sql += ContainsCondition(r.customer, {QStringLiteral("代號"), QStringLiteral("客戶廠商")}, params);
    sql += ContainsCondition(r.vendor, {QStringLiteral("代號"), QStringLiteral("客戶廠商")}, params);
    return sql;
}

} // namespace

AnalysisStatement PaperMovementStatementOf(const PaperMovementRequest& r)
{
    AnalysisStatement s;
    s.sql = QStringLiteral("SELECT 單別, 日期, 單號, 客戶廠商, 進貨數量, 銷貨數量, 單位, 磅價, 單價, 小計 AS 金額") +
            paperMovementCondition(r, s.params) + QStringLiteral(" ORDER BY 日期, 單別, 單號, 序");
    return s;
}

PaperMovementTotals PaperMovementTotalsOf(const db::Rows& lines)
{
    PaperMovementTotals t;
    for (const db::Row& l : lines) {
        t.purchased += l.number(QStringLiteral("進貨數量"));
        t.sold += l.number(QStringLiteral("銷貨數量"));
    }
    t.purchased = SumWithoutNoise(t.purchased);
    t.sold = SumWithoutNoise(t.sold);
    return t;
}

QString PaperMovementTotals::balanceText() const
{
    // The difference taken to the totals' own decimals first, or its half cent could round down.
    return NumberToText(RoundTo(SumWithoutNoise(purchased - sold), 2));
}

AnalysisStatement PurchaseStatisticsStatementOf(const PurchaseStatisticsRequest& r)
{
    AnalysisStatement s;
    s.sql = QStringLiteral("SELECT 進貨日期, 進貨單號, 序, 單別, 廠商代號, 廠商簡稱, 類別, 紙品代號, 紙品名稱, 令, 張, 單位, 令數, 計價單位, "
                           "單價, 成本, 銷貨牌價, 說明, 銷貨單號 FROM 進貨業績統計 WHERE 進貨日期 BETWEEN ? AND ?");
    s.params = {r.dateFrom, r.dateTo};
    s.sql += ContainsCondition(r.vendor, {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱")}, s.params);
    s.sql += ContainsCondition(r.category, {QStringLiteral("類別")}, s.params);
    s.sql += r.byVendor ? QStringLiteral(" ORDER BY %1, 進貨日期, 進貨單號, 序").arg(db::nullsAsEmbedded({QStringLiteral("廠商代號")}, db::conn().engine()))
                        : QStringLiteral(" ORDER BY 進貨日期, 進貨單號, 序");
    return s;
}

ValuedLine ValuedLineOf(const db::Row& line, const QString& returnKind, const QString& amountColumn, const QString& priceColumn)
{
    const double sign = line.text(QStringLiteral("單別")).trimmed() == returnKind ? -1 : 1;
    const bool reams = line.text(QStringLiteral("單位")).trimmed() == QStringLiteral("令");
    const double quantity = line.number(reams ? QStringLiteral("令數") : QStringLiteral("張"));
    return {sign * line.number(amountColumn), sign * RoundTo(quantity * line.number(priceColumn), 0)};
}

PurchaseLineFigures PurchaseLineFiguresOf(const db::Row& line)
{
    const ValuedLine v = ValuedLineOf(line, QStringLiteral("退貨"), QStringLiteral("成本"), QStringLiteral("銷貨牌價"));
    return {v.amount, v.value, v.value - v.amount};
}

namespace {

// The statement of GrossMarginStatementOf; without `products` its product columns are null, for
// the caller to fill.
AnalysisStatement grossMarginStatement(const GrossMarginRequest& r, db::Engine engine, bool products)
{
    // 銷貨成本分析's rows read from its tables. In date order the embedded engine takes the sales from
    // 銷貨資料_銷貨日期_客戶代號 and each one's lines from 銷貨明細_銷貨單號_序_數量 in the listing's
    // order instead of sorting a year of lines, but only for an order naming every column of that
    // index and then the row id: 銷貨單號 being unique, it is the order by date, number and line.
    // The customer is joined ahead of the lines: the embedded engine keeps the order of the FROM
    // across an outer join, so it looks the customer up once per sale rather than once per line.
    // Only the columns the listing prints or groups by are read (a year of cells costs by the column).
    AnalysisStatement s;
    s.sql = QStringLiteral("SELECT s.銷貨日期, d.銷貨單號, s.單別, s.客戶代號, k.客戶簡稱, s.業務員代號, s.業務員名稱, d.紙品代號, "
                           "d.紙品名稱, d.小計, %1 AS 進貨牌價, d.單位, d.令數, d.令, d.張, %2 AS 計價單位 "
                           "FROM 銷貨資料 s LEFT JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號 JOIN 銷貨明細 d ON d.銷貨單號 = s.銷貨單號 ")
                .arg(products ? QStringLiteral("p.進貨牌價") : QStringLiteral("NULL"),
                     products ? QStringLiteral("p.計價單位") : QStringLiteral("NULL"));
    if (products) s.sql += QStringLiteral("LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 ");
    s.sql += QStringLiteral("WHERE s.單別 IN ('銷貨', '銷退') AND s.銷貨日期 BETWEEN ? AND ?");
    s.params = {r.dateFrom, r.dateTo};
    s.sql += ContainsCondition(r.customer, {QStringLiteral("s.客戶代號"), QStringLiteral("k.客戶簡稱")}, s.params);
    if (products) s.sql += ContainsCondition(r.category, {QStringLiteral("p.類別")}, s.params);
    switch (r.grouping) {
    case MarginGrouping::BySalesman:
        s.sql += QStringLiteral(" ORDER BY %1, s.銷貨日期, d.銷貨單號, d.序").arg(db::nullsAsEmbedded({QStringLiteral("s.業務員代號")}, engine));
        break;
    case MarginGrouping::ByCustomer:
        s.sql += QStringLiteral(" ORDER BY %1, s.銷貨日期, d.銷貨單號, d.序").arg(db::nullsAsEmbedded({QStringLiteral("s.客戶代號")}, engine));
        break;
    case MarginGrouping::None:
        s.sql += engine == db::Engine::SQLite
                     ? QStringLiteral(" ORDER BY s.銷貨日期, s.銷貨單號, s.客戶代號, s.單別, s.業務員代號, s.業務員名稱, s.rowid, d.序")
                     : QStringLiteral(" ORDER BY s.銷貨日期, d.銷貨單號, d.序");
        break;
    }
    return s;
}

} // namespace

AnalysisStatement GrossMarginStatementOf(const GrossMarginRequest& r, db::Engine engine)
{
    return grossMarginStatement(r, engine, true);
}

QStringList ReadGrossMarginLines(db::Connection& c, const GrossMarginRequest& r, const GrossMarginLineTaker& take)
{
    if (c.engine() != db::Engine::SQLite || !r.category.isEmpty()) {
        const AnalysisStatement st = GrossMarginStatementOf(r, c.engine());
        db::Cursor lines(c, st.sql, st.params);
        while (lines.next()) take(lines.row(), lines.row()[kGrossMarginPrice], lines.row()[kGrossMarginUnit]);
        return lines.columns();
    }
    // A seek into the products' index for each of a year's lines costs more than the rest of the
    // read: the products' two columns are read once each, from that index alone, and matched to
    // the lines here (a code equal byte for byte, as the join compares; a line without a code none).
    // The whole index is read whatever the range: about what a month of lines' seeks cost.
    struct Product {
        QVariant price, unit;
    };
    CellNumbers codes;   // a product's number: its place in `products`
    std::vector<Product> products;
    db::Cursor p(c, QStringLiteral("SELECT 紙品代號, 進貨牌價, 計價單位 FROM 紙品資料"));
    while (p.next())
        if (codes.of(p.row()[0]) == products.size()) products.push_back({p.row()[1], p.row()[2]});
    const AnalysisStatement st = grossMarginStatement(r, c.engine(), false);
    db::Cursor lines(c, st.sql, st.params);
    const QVariant none;
    while (lines.next()) {
        const db::Row& l = lines.row();
        const QVariant& code = l[kGrossMarginProduct];
        const qint64 n = code.isNull() ? -1 : codes.find(code.toString());
        if (n < 0) take(l, none, none);
        else take(l, products[size_t(n)].price, products[size_t(n)].unit);
    }
    return lines.columns();
}

db::Rows ReadGrossMarginRows(db::Connection& c, const GrossMarginRequest& r)
{
    std::optional<db::RowsBuilder> rows;
    const QStringList columns = ReadGrossMarginLines(c, r, [&rows](const db::Row& line, const QVariant& price, const QVariant& unit) {
        if (!rows) rows.emplace(line.columns());
        rows->add(line, {{kGrossMarginPrice, price}, {kGrossMarginUnit, unit}});
    });
    return rows ? rows->take() : db::RowsBuilder(columns).take();
}

AnalysisStatement SalesStatisticsStatementOf(const SalesStatisticsRequest& r)
{
    // The lines of 銷貨業績統計1 read from its tables, as the category summary reads them: through the
    // view each line also read its product's row for columns not listed here and its newest batch,
    // which a year's lines spread over more pages than the embedded engine keeps; the product's
    // category and list price come from an index.
    AnalysisStatement s;
    QStringList branches;
    for (const bool bySale : {true, false}) {
        QString sql = QStringLiteral("SELECT %1 AS 銷貨日期, d.銷貨單號 AS 銷貨單號, d.銷貨序 AS 序, d.單別 AS 單別, o.客戶代號 AS 客戶代號, "
                                     "COALESCE(k.客戶簡稱, o.客戶簡稱) AS 客戶簡稱, p.類別 AS 類別, d.紙品代號 AS 紙品代號, d.紙品名稱 AS 紙品名稱, "
                                     "jet_val(d.磅價) AS 磅價, jet_val(d.單價) AS 單價1, jet_val(d.令重) AS 令重, d.基重 AS 基重, "
                                     "jet_val(d.令) AS 令, jet_val(d.張) AS 張, d.單位 AS 單位, jet_val(d.令數) AS 令數, "
                                     "jet_val(p.進貨牌價) AS 進貨牌價, jet_val(d.小計) AS 小計, d.出庫單號 AS 出庫單號, d.序 AS 出庫序 ")
                          .arg(bySale ? QStringLiteral("s.銷貨日期") : QStringLiteral("o.出庫日期"));
        sql += PricedLinesFrom(bySale, true) + PricedLinesDated(bySale, r.dateFrom, r.dateTo, s.params);
        sql += ContainsCondition(r.customer, {QStringLiteral("o.客戶代號"), QStringLiteral("COALESCE(k.客戶簡稱, o.客戶簡稱)")}, s.params);
        sql += ContainsCondition(r.category, {QStringLiteral("p.類別")}, s.params);
        branches << sql;
    }
    s.sql = branches.join(QStringLiteral(" UNION ALL "));
    // A billing line without a sale has no sale number or line; the billing line's keys break the
    // ties of those and of a sales line billed twice.
    const QStringList keys = r.byCustomer ? QStringList{QStringLiteral("客戶代號"), QStringLiteral("銷貨日期"), QStringLiteral("銷貨單號"), QStringLiteral("序")}
                                          : QStringList{QStringLiteral("銷貨日期"), QStringLiteral("銷貨單號"), QStringLiteral("序")};
    s.sql += QStringLiteral(" ORDER BY ") + db::nullsAsEmbedded(keys, db::conn().engine()) + QStringLiteral(", 出庫單號, 出庫序");
    return s;
}
