#include "invoicing/PeriodRegister.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "invoicing/InvoiceNumbers.h"

QString NextInvoiceNumber(const QString& number)
{
    const qlonglong next = number.mid(2).toLongLong() + 1;
    return number.left(2) + QStringLiteral("%1").arg(next, 8, 10, QLatin1Char('0'));
}

namespace {

// The numbers of the period's ranges, one row per number: `first` the range's first number, `no`
// the number (two letters, the digits plus 0..249, at least eight of them, as NextInvoiceNumber
// counts). `ranges` selects the ranges' first numbers as 發票號碼 with one bound period.
QString rangeNumbers(const db::Connection& c, const QString& ranges)
{
    // Rows that are no invoice number (left by the conversion) are passed over, as the numbering
    // passes them over. A range's letters and first digits are read once (the subquery is kept
    // apart from the walk), not again for every number and every use of it.
    const QString digits = QStringLiteral("(m.base + n.i)");
    const bool lite = c.engine() == db::Engine::SQLite;
    // The embedded engine's printf pads in one step what the portable form works out twice.
    const QString padded = lite
                               ? QStringLiteral("printf('%08d', %1)").arg(digits)
                               : QStringLiteral("CASE WHEN %1 < 100000000 THEN substr(CAST(%1 + 100000000 AS TEXT), 2) "
                                                "ELSE CAST(%1 AS TEXT) END")
                                     .arg(digits);
    return QStringLiteral("n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 249), "
                          "x AS (SELECT m.first, m.letters || %1 AS no "
                          "FROM (SELECT first, substr(first, 1, 2) AS letters, CAST(substr(first, 3) AS BIGINT) AS base "
                          "FROM (SELECT TRIM(發票號碼) AS first FROM (%2) r) t "
                          "WHERE length(first) = 10 AND ltrim(substr(first, 1, 2), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') = '' "
                          "AND ltrim(substr(first, 3), '0123456789') = '' %3) m CROSS JOIN n)")
        .arg(padded, ranges, lite ? QStringLiteral("LIMIT -1") : QStringLiteral("OFFSET 0"));
}

// The invoice of each number of x as `h` (joined as `join` says), with `columns`. A server, which
// cannot tell how many numbers the walk makes, would hash the whole invoice table for them; there
// each number looks its invoice up on its own.
QString invoiceOfNumber(const db::Connection& c, const QString& join, const QString& columns)
{
    if (c.engine() == db::Engine::SQLite) return join + QStringLiteral(" 發票列印作業 h ON h.發票號碼 = x.no");
    return join + QStringLiteral(" LATERAL (SELECT %1 FROM 發票列印作業 i WHERE i.發票號碼 = x.no OFFSET 0) h ON TRUE").arg(columns);
}

} // namespace

std::vector<RangeUsage> FillPeriodRegister(db::Connection& c, const QString& period)
{
    const QString p = period.trimmed();
    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, QStringLiteral("發票明細表"));
    InsertWorkRow(c, QStringLiteral("發票明細表"), {{QStringLiteral("年"), p.left(3)},
                                                   {QStringLiteral("月份"), p.mid(3, 2) + QLatin1Char('-') + p.right(2)}});
    ClearWorkTable(c, QStringLiteral("發票列印作業報表"));
    const db::Rows ranges =
        c.query(QStringLiteral("SELECT 發票號碼 FROM 發票月份資料 WHERE 發票月份 = ? ORDER BY 發票號碼"), {p});
    if (ranges.empty()) {
        tx.commit();
        return {};
    }
    // Every number of every range, with its invoice's values or as a blank, written in one statement.
    c.exec(QStringLiteral("WITH RECURSIVE ") + rangeNumbers(c, QStringLiteral("SELECT 發票號碼 FROM 發票月份資料 WHERE 發票月份 = ?")) +
               QStringLiteral(" INSERT INTO 發票列印作業報表 (工作站, 發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 作廢, 課稅別, 合計, 稅額, 總計) "
                              "SELECT ?, x.no, CASE WHEN h.發票號碼 IS NULL THEN '9999999' ELSE TRIM(COALESCE(h.建檔日期, '')) END, "
                              "TRIM(COALESCE(h.建檔時間, '')), CASE WHEN h.發票號碼 IS NULL THEN ? ELSE TRIM(COALESCE(h.發票月份, '')) END, "
                              "TRIM(COALESCE(h.客戶代號, '')), TRIM(COALESCE(h.作廢, '')), TRIM(COALESCE(h.課稅別, '')), "
                              "CASE WHEN h.發票號碼 IS NULL THEN NULL ELSE COALESCE(h.合計, 0) END, "
                              "CASE WHEN h.發票號碼 IS NULL THEN NULL ELSE COALESCE(h.稅額, 0) END, "
                              "CASE WHEN h.發票號碼 IS NULL THEN NULL ELSE COALESCE(h.總計, 0) END "
                              "FROM x ") +
               invoiceOfNumber(c, QStringLiteral("LEFT JOIN"),
                               QStringLiteral("i.發票號碼, i.建檔日期, i.建檔時間, i.發票月份, i.客戶代號, i.作廢, i.課稅別, i.合計, i.稅額, i.總計")),
           {p, WorkSessionKey(), p});
    // The usage: the invoices of each range (a range entered twice counts in each entry), counted and
    // summed in whole numbers by the engine, one row per range, void mark and kind.
    const db::Rows issued = c.query(
        QStringLiteral("WITH RECURSIVE ") +
            rangeNumbers(c, QStringLiteral("SELECT DISTINCT 發票號碼 FROM 發票月份資料 WHERE 發票月份 = ?")) +
            QStringLiteral(" SELECT x.first, h.作廢, h.課稅別, COUNT(*), SUM(%1), SUM(%2), SUM(%3) FROM x %4 GROUP BY x.first, h.作廢, h.課稅別")
                .arg(db::roundedSql(c, QStringLiteral("h.合計"), 0), db::roundedSql(c, QStringLiteral("h.稅額"), 0),
                     db::roundedSql(c, QStringLiteral("h.總計"), 0),
                     invoiceOfNumber(c, QStringLiteral("JOIN"), QStringLiteral("i.作廢, i.課稅別, i.合計, i.稅額, i.總計"))),
        {p});
    QHash<QString, RangeUsage> byRange;
    QHash<QString, int> issuedCount;
    for (const db::Row& r : issued) {
        const QString first = r.text(0);
        RangeUsage& u = byRange[first];
        const int count = int(r.number(3));
        issuedCount[first] += count;
        const QString voided = r.text(1).trimmed(), kind = r.text(2).trimmed();
        if (voided == QLatin1String("Y")) {
            u.voidCount += count;
        } else if (voided == QLatin1String("N")) {
            const double net = r.number(4), tax = r.number(5), total = r.number(6);
            if (kind == QStringLiteral("應稅")) {
                u.taxableCount += count;
                u.taxableTotal += total;
                u.taxableNet += net;
                u.taxableTax += tax;
            } else if (kind == QStringLiteral("零稅率")) {
                u.zeroRatedCount += count;
                u.zeroRatedNet += net;
            } else if (kind == QStringLiteral("免稅")) {
                u.exemptCount += count;
                u.exemptNet += net;
            }
        }
    }
    std::vector<RangeUsage> usage;
    for (const db::Row& range : ranges) {
        const QString first = range.text(0).trimmed();
        if (!IsUniformInvoiceNumber(first)) continue;
        RangeUsage u = byRange.value(first);
        u.blankCount = 250 - issuedCount.value(first);
        usage.push_back(u);
    }
    tx.commit();
    return usage;
}

report::Array2D ReadPeriodRegister(db::Connection& c, const QString& period)
{
    // Read as the engine hands the rows over, straight into the layout's columns.
    db::Cursor rows(c, QStringLiteral("SELECT r.發票號碼, r.發票月份, k.統一編號, r.作廢, r.課稅別, r.稅額, r.合計, r.總計, r.建檔日期 "
                                      "FROM 發票列印作業報表 r LEFT JOIN 客戶資料 k ON k.客戶代號 = r.客戶代號 WHERE ") +
                           WorkRowsCondition(QStringLiteral("r")) + QStringLiteral(" AND r.發票月份 = ? ORDER BY r.發票號碼"),
                    {WorkSessionKey(), period.trimmed()});
    report::Array2D a(9);
    while (rows.next()) {
        const db::Row& r = rows.row();
        for (int col = 0; col < 9; ++col) a[size_t(col)].push_back(r[col]);
    }
    return a;
}

RegisterCompany ReadRegisterCompany(db::Connection& c)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 公司名稱, 統一編號, 稅籍號碼 FROM 公司基本資料"));
    if (rows.empty()) return {};
    return {rows.front().text(0).trimmed(), rows.front().text(1).trimmed(), rows.front().text(2).trimmed()};
}
