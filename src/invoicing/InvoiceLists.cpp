#include "invoicing/InvoiceLists.h"
#include "invoicing/UniformInvoice.h"
#include "common/core/WorkTable.h"

namespace {

const QString kTurnoverTable = QStringLiteral("發票列印作業_tmp");

} // namespace

QString DashedRocDate(const QString& roc)
{
    return roc.left(3) + QLatin1Char('-') + roc.mid(3, 2) + QLatin1Char('-') + roc.mid(5, 2);
}

QString TypedRangeDate(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.size() < 6 || t.size() > 7) return t;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return t;
    return DashedRocDate(t.size() == 6 ? QLatin1Char('0') + t : t);
}

InvoiceListStatement InvoiceListStatementOf(const InvoiceListRequest& r)
{
    const bool byCustomer = r.by == InvoiceListRequest::By::Customer;
    QString sql = QStringLiteral(
        "SELECT h.發票號碼, h.建檔日期, h.發票月份, c.客戶簡稱, h.合計, h.稅額, h.總計, h.課稅別, h.作廢, c.統一編號 "
        "FROM 發票列印作業 h INNER JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 "
        "WHERE h.建檔日期 BETWEEN ? AND ? ");
    // The creation dates (a month by default) select far fewer rows than the code or number range,
    // which usually spans everything: the CAST keeps SQLite from reading through the range's index,
    // while PostgreSQL, dropping it, still estimates the range from the column (on an expression it
    // guesses a few rows and joins the customers row by row). The number is never null, and a row
    // without a customer has none to join.
    sql += byCustomer ? QStringLiteral("AND %1 AND CAST(h.客戶代號 AS TEXT) BETWEEN ? AND ? ").arg(ValidInvoiceCondition(QStringLiteral("h")))
                      : QStringLiteral("AND CAST(h.發票號碼 AS TEXT) BETWEEN ? AND ? ");
    if (r.onlyOpen) sql += QStringLiteral("AND COALESCE(h.銷帳, 0) = 0 ");
    // An invoice without its period (converted) first, as the embedded engine sorts it.
    sql += byCustomer ? QStringLiteral("ORDER BY h.客戶代號, h.發票號碼")
                      : QStringLiteral("ORDER BY %1, h.發票號碼").arg(db::nullsAsEmbedded({QStringLiteral("h.發票月份")}));
    return {sql, {r.dateFrom, r.dateTo, r.from, r.to}};
}

void InvoiceSums::add(const db::Row& row)
{
    if (row.text(QStringLiteral("作廢")).trimmed() == QLatin1String("Y")) return;
    net += row.number(QStringLiteral("合計"));
    tax += row.number(QStringLiteral("稅額"));
    total += row.number(QStringLiteral("總計"));
}

void FillTurnoverWorkTable(db::Connection& c, const TurnoverRequest& r)
{
    if (!r.mergeBranches) return;
    // A branch "HEAD-n" is written under HEAD when HEAD is a customer with valid invoices of its own
    // in the range; the rows are written with their final code in one statement.
    const QString head = c.engine() == db::Engine::Postgres
                             ? QStringLiteral("split_part(TRIM(i.客戶代號), '-', 1)")
                             : QStringLiteral("substr(TRIM(i.客戶代號), 1, instr(TRIM(i.客戶代號), '-') - 1)");
    const QString code = QStringLiteral("CASE WHEN i.客戶代號 LIKE '%-%' AND EXISTS (SELECT 1 FROM 客戶資料 k WHERE k.客戶代號 = HEAD) "
                                        "AND HEAD IN (SELECT x.客戶代號 FROM 發票列印作業 x WHERE %1 "
                                        "AND x.建檔日期 BETWEEN ? AND ?) THEN HEAD ELSE i.客戶代號 END")
                             .arg(ValidInvoiceCondition(QStringLiteral("x")))
                             .replace(QStringLiteral("HEAD"), head);
    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, kTurnoverTable);
    c.exec(QStringLiteral("INSERT INTO 發票列印作業_tmp (工作站, 客戶代號, 合計, 稅額, 總計, 發票月份) SELECT ?, ") + code +
               QStringLiteral(", i.合計, i.稅額, i.總計, i.發票月份 FROM 發票列印作業 i "
                              "WHERE %1 AND i.建檔日期 BETWEEN ? AND ?").arg(ValidInvoiceCondition(QStringLiteral("i"))),
           {WorkSessionKey(), r.dateFrom, r.dateTo, r.dateFrom, r.dateTo});
    tx.commit();
}

InvoiceListStatement TurnoverSummaryStatement(const TurnoverRequest& r)
{
    // The sums as the invoices' figures add up, for the order by amount too: 0.1 and 0.2 tie with 0.3.
    const auto sum = [](const char* column) {
        return db::roundedAggregateSql(db::conn().engine(), QStringLiteral("SUM(t.%1)").arg(QString::fromUtf8(column)), 6);
    };
    QString sql = QStringLiteral("SELECT t.客戶代號, c.客戶簡稱, c.統一編號, c.電話1, %1 AS 合計, %2 AS 稅額, %3 AS 總計")
                      .arg(sum("合計"), sum("稅額"), sum("總計"));
    if (r.byPeriod) sql += QStringLiteral(", t.發票月份");
    db::Params params;
    if (r.mergeBranches) {
        sql += QStringLiteral(" FROM 發票列印作業_tmp t INNER JOIN 客戶資料 c ON c.客戶代號 = t.客戶代號 WHERE ") + WorkRowsCondition(QStringLiteral("t"));
        params = {WorkSessionKey()};
    } else {
        sql += QStringLiteral(" FROM 發票列印作業 t INNER JOIN 客戶資料 c ON c.客戶代號 = t.客戶代號 "
                              "WHERE %1 AND t.建檔日期 BETWEEN ? AND ?").arg(ValidInvoiceCondition(QStringLiteral("t")));
        params = {r.dateFrom, r.dateTo};
    }
    sql += QStringLiteral(" GROUP BY t.客戶代號, c.客戶簡稱, c.統一編號, c.電話1");
    if (r.byPeriod) sql += QStringLiteral(", t.發票月份");
    sql += QStringLiteral(" ORDER BY ");
    // A converted invoice without its period makes the first block, as the embedded engine sorts it.
    if (r.byPeriod) sql += db::nullsAsEmbedded({QStringLiteral("t.發票月份")}) + QStringLiteral(", ");
    if (r.byAmount) sql += sum("總計") + QStringLiteral(" DESC, ");
    sql += QStringLiteral("t.客戶代號");
    return {sql, params};
}
