/*
 * Looks through the database for rows that contradict each other and returns one line of text for
 * each damaged row it lists. The caller picks the checks with the flags of InvariantChecks, and
 * AllInvariants gives a broad set. CheckInvariants first takes each header and lines pair from
 * AllDocumentTables, then goes on to the sums, marks and kept summaries that span several tables.
 * Its findings pass through collect, which runs one query and appends to a shared list. DamagedRow
 * cuts such a line back to the row it names, so findings can be matched even when their amounts
 * differ.
 */
#include "Invariants.h"
#include "db/AccountMonths.h"
#include "db/Database.h"
#include "db/NewestBatches.h"
#include "db/OpenBillings.h"
#include "db/OpenLines.h"

namespace test {

namespace {

QString keyJoin(const QStringList& key, const QString& a, const QString& b)
{
    QStringList on;
    for (const QString& k : key) on << QStringLiteral("%1.%3 = %2.%3").arg(a, b, k);
    return on.join(QStringLiteral(" AND "));
}

// "<what>: <key> [<values>]" for the first rows the query returns: its first `keyCells` cells name
// the damaged row, the others show what is wrong with it.
void collect(db::Connection& c, const QString& what, const QString& sql, QStringList& out, int keyCells = 1)
{
    // The limit is added as text, so a query passed in must not end with a LIMIT or a semicolon.
    // At most three rows come back per query, so the length of the result does not measure the
    // damage. The queries carry no ORDER BY, which leaves the choice of the three to the database.
    const db::Rows rows = c.query(sql + QStringLiteral(" LIMIT 3"));
    for (const db::Row& r : rows) {
        QStringList key, values;
        // The order of the SELECT list matters: key columns come first. With keyCells 2, the cells
        // A1, 2, 10, 8 become "<what>: A1 2 [10 8]".
        for (int i = 0; i < r.size(); ++i) (i < keyCells ? key : values) << r.text(i);
        // Both texts go in with one arg call, so a percent sign and digit inside a label or a key
        // is not taken for a placeholder.
        QString text = QStringLiteral("%1: %2").arg(what, key.join(QStringLiteral(" ")));
        if (!values.isEmpty()) text += QStringLiteral(" [%1]").arg(values.join(QStringLiteral(" ")));
        out << text;
    }
}

} // namespace

// Each entry holds the header table, the lines table and the key columns that both tables carry
// under the same names. The key must be the full identity of a document: 紙品借入借出資料 needs three
// columns, since its number alone may repeat. A new entry comes under the orphan, empty and
// duplicate checks at once. Where both names are the same table a row finds itself as its partner,
// which leaves mainly the duplicate check to report anything.
const std::vector<DocumentTables>& AllDocumentTables()
{
    static const std::vector<DocumentTables> kinds = {
        {"入庫資料", "入庫明細", {"入庫單號"}},
        {"出庫資料", "出庫明細", {"出庫單號"}},
        {"紙品撥入撥出資料", "紙品撥入撥出明細", {"單號"}},
        {"紙品借入借出資料", "紙品借入借出明細", {"單號", "借入借出", "借還"}},
        {"轉帳傳票作業", "轉帳傳票作業明細", {"ID"}},
        {"現金支出資料", "現金支出明細", {"傳票單號"}},
        {"現金收入資料", "現金收入明細", {"傳票單號"}},
        {"發票列印作業", "發票明細", {"發票號碼"}},
        {"銷項發票資料", "銷項發票明細", {"單號"}},
        {"銷項折讓資料", "銷項折讓明細", {"單號"}},
        {"進項發票資料", "進項發票明細", {"單號"}},
        {"進項折讓資料", "進項折讓明細", {"單號"}},
        {"收支管理資料", "收支管理明細", {"年月"}},
        {"過帳資料", "過帳明細", {"過帳年月"}},
        {"銷貨資料", "銷貨明細", {"銷貨單號"}},
        {"銷貨出庫資料", "銷貨出庫明細", {"出庫單號"}},
        {"收款銷帳資料", "收款銷帳明細", {"銷帳單號"}},
        {"進貨資料", "進貨明細", {"進貨單號"}},
        {"進料入庫資料", "進料入庫明細", {"入庫單號"}},
        // invoice backfill
        {"補填發票資料", "補填發票明細", {"單號"}},
        // Consignment movements: one row each, no lines of their own.
        {"寄庫入庫資料", "寄庫入庫資料", {"單號"}},
        {"寄庫出庫資料", "寄庫出庫資料", {"單號"}},
        {"運送資料", "運送明細", {"運送單號"}},
        {"票據代收資料", "票據代收明細", {"代收單號"}},
        // Payments.
        {"付款銷帳資料", "付款銷帳明細", {"付款單號"}},
        // Price agreements.
        {"客戶價格資料", "客戶價格明細", {"流水單號"}},
        {"廠商價格資料", "廠商價格明細", {"流水單號"}},
    };
    return kinds;
}

// Starts from the defaults of InvariantChecks and switches further checks on. orphanLines,
// uniqueNumbers, vouchers, cashTotals and invoiceNumbers are not assigned here and keep their
// defaults, so a new flag that is off by default needs a line here to be part of the full set.
InvariantChecks AllInvariants()
{
    InvariantChecks all;
    all.emptyDocuments = all.stock = all.consignment = true;
    all.stockMarks = true;
    all.receivedQuantities = true;
    all.pricedSales = true;
    all.newestBatches = true;
    all.openBillings = true;
    all.accountMonths = true;
    all.pricedTotals = all.cashedCheques = true;
    all.writeOffs = true;
    // Documents the program stores as a header alone when their grid is empty (moving nothing,
    // totalling 0): stock and peer documents, registers and allowances, vouchers, price agreements,
    // a month of the income book.
    all.linesOptional = {"入庫資料",     "出庫資料",     "紙品撥入撥出資料", "紙品借入借出資料", "銷項發票資料", "進項發票資料",
                         "銷項折讓資料", "進項折讓資料", "轉帳傳票作業",     "現金支出資料",     "現金收入資料", "客戶價格資料",
                         "廠商價格資料", "過帳資料",     "收支管理資料"};
    return all;
}

// Keeps what stands before the first " [": "x: A1 2 [10 8]" becomes "x: A1 2", and a finding
// without values comes back whole. Labels given to collect must therefore not contain " ["
// themselves.
QString DamagedRow(const QString& violation)
{
    const qsizetype values = violation.indexOf(QStringLiteral(" ["));
    return values < 0 ? violation : violation.left(values);
}

// Findings are appended in the order of the code below. Most checks are passed over when a table
// they need is absent, and that adds nothing to the list, so an empty result means that no check
// that ran found damage, not that each requested check ran. Where a guard tests one table, the
// others its queries name are expected to exist with it.
QStringList CheckInvariants(db::Connection& c, const InvariantChecks& what)
{
    QStringList out;
    for (const DocumentTables& k : AllDocumentTables()) {
        if (!c.hasTable(k.header) || !c.hasTable(k.lines)) continue;
        // The three queries below all call their outer table d, be it the lines or the header, so
        // one column list serves them: {"單號", "借還"} gives "d.單號, d.借還".
        const QString keys = QStringLiteral("d.") + k.key.join(QStringLiteral(", d."));
        // Returns a row per line, not per document: a lost document with three lines can fill the
        // three places by itself. The whole key counts as identity, so no values are shown.
        if (what.orphanLines)
            collect(c, k.lines + QStringLiteral(" without its document"),
                    QStringLiteral("SELECT %1 FROM %2 d WHERE NOT EXISTS (SELECT 1 FROM %3 h WHERE %4)")
                        .arg(keys, k.lines, k.header, keyJoin(k.key, QStringLiteral("h"), QStringLiteral("d"))),
                    out, int(k.key.size()));
        // linesOptional holds header table names and lifts this check alone; lines without a
        // header are still looked for in those documents.
        if (what.emptyDocuments && !what.linesOptional.contains(k.header))
            collect(c, k.header + QStringLiteral(" without lines"),
                    QStringLiteral("SELECT %1 FROM %2 d WHERE NOT EXISTS (SELECT 1 FROM %3 l WHERE %4)")
                        .arg(keys, k.header, k.lines, keyJoin(k.key, QStringLiteral("l"), QStringLiteral("d"))),
                    out, int(k.key.size()));
        // The count is the cell after the key, so a number stored twice reads "A1 [2]". GROUP BY
        // puts NULL keys together, so two headers without a number are reported as well.
        if (what.uniqueNumbers)
            collect(c, k.header + QStringLiteral(" number stored twice"),
                    QStringLiteral("SELECT %1, COUNT(*) FROM %2 d GROUP BY %1 HAVING COUNT(*) > 1").arg(keys, k.header),
                    out, int(k.key.size()));
    }
    // Amounts are compared to within half a hundredth, which absorbs floating-point residue:
    // 100.10 against 100.104 passes, 100.10 against 100.11 does not. An empty amount counts as 0,
    // as a NULL in the comparison would hide the voucher. Vouchers without lines form no group and
    // are not looked at.
    if (what.vouchers && c.hasTable(QStringLiteral("轉帳傳票作業明細")))
        collect(c, QStringLiteral("voucher out of balance"),
                QStringLiteral("SELECT ID, SUM(COALESCE(借方金額, 0)), SUM(COALESCE(貸方金額, 0)) FROM 轉帳傳票作業明細 "
                               "GROUP BY ID HAVING ABS(SUM(COALESCE(借方金額, 0)) - SUM(COALESCE(貸方金額, 0))) > 0.005"),
                out);
    // The kind completes both table names, so 支出 reads 現金支出資料 and 現金支出明細. A header of 300 over
    // lines of 100 and 150 is reported with [300 250]. Lines without a header do not show here, as
    // the join starts from the headers.
    if (what.cashTotals)
        for (const QString& kind : {QStringLiteral("支出"), QStringLiteral("收入")})
            if (c.hasTable(QStringLiteral("現金%1明細").arg(kind)))
                // A voucher without lines totals 0: one whose header came without them shows here.
                collect(c, QStringLiteral("cash voucher total differs from its lines (現金%1資料)").arg(kind),
                        QStringLiteral("SELECT h.傳票單號, h.合計, COALESCE(SUM(d.金額), 0) FROM 現金%1資料 h LEFT JOIN 現金%1明細 d "
                                       "ON d.傳票單號 = h.傳票單號 GROUP BY h.傳票單號, h.合計 "
                                       "HAVING ABS(COALESCE(h.合計, 0) - COALESCE(SUM(d.金額), 0)) > 0.005")
                            .arg(kind),
                        out);
    // The registers' invoice numbers have no unique index of their own.
    if (what.invoiceNumbers)
        for (const QString& side : {QStringLiteral("銷項"), QStringLiteral("進項")})
            if (c.hasTable(side + QStringLiteral("發票資料")))
                collect(c, QStringLiteral("invoice number entered twice"),
                        QStringLiteral("SELECT 發票號碼, 單別, COUNT(*) FROM %1發票資料 WHERE 發票號碼 IS NOT NULL AND 發票號碼 <> '' "
                                       "GROUP BY 發票號碼, 單別 HAVING COUNT(*) > 1")
                            .arg(side),
                        out, 2);
    if (what.receivedQuantities && c.hasTable(QStringLiteral("進料入庫明細"))) {
        // The kept received quantity against the intake lines that price the purchase line.
        const QString received = db::PurchaseLineReceived(QStringLiteral("m"));
        // The same expression is both shown and compared, and its alias has to be the m of the
        // outer query. The alias goes in bare here, while PurchaseLineUnreceived below takes it
        // with its dot. An empty kept quantity counts as 0, and a gap of 0.001, such as 10 against
        // 9.999, is reported.
        collect(c, QStringLiteral("received quantity differs from the intake lines"),
                QStringLiteral("SELECT m.進貨單號, m.序, m.已入數量, %1 FROM 進貨明細 m WHERE ABS(COALESCE(m.已入數量, 0) - %1) >= 0.0005")
                    .arg(received),
                out, 2);
        // A purchase marked as taken in whole has no line left to take in.
        collect(c, QStringLiteral("purchase marked taken in whole has a line to take in"),
                QStringLiteral("SELECT h.進貨單號 FROM 進貨資料 h WHERE h.已入庫 = 1 AND EXISTS (SELECT 1 FROM 進貨明細 d "
                               "WHERE d.進貨單號 = h.進貨單號 AND %1)")
                    .arg(db::PurchaseLineUnreceived(QStringLiteral("d."))),
                out, 1);
    }
    // No table is tested for first, so the flag suits only a database that has the stock tables
    // and 紙品倉別數量. An empty warehouse and a NULL one are treated as the same. A balance of 5
    // without movements is compared with 0 and reported, while a balance of 0 without movements
    // passes.
    if (what.stock) {
        // Balances against the movements, both ways, then each product's total against its balances.
        collect(c, QStringLiteral("balance differs from the movements"),
                QStringLiteral("SELECT w.紙品代號, w.倉別, w.庫存數量, m.數量 FROM 紙品倉別 w LEFT JOIN 紙品倉別數量 m "
                               "ON m.紙品代號 = w.紙品代號 AND COALESCE(m.倉別, '') = COALESCE(w.倉別, '') "
                               "WHERE ABS(COALESCE(w.庫存數量, 0) - COALESCE(m.數量, 0)) > 0.0005"),
                out, 2);
        // The query before starts from the balances and cannot see a product and warehouse that
        // has none. Movements that cancel out to 0 need no balance here.
        collect(c, QStringLiteral("movements without a balance"),
                QStringLiteral("SELECT m.紙品代號, m.倉別, m.數量 FROM 紙品倉別數量 m WHERE ABS(m.數量) > 0.0005 AND NOT EXISTS "
                               "(SELECT 1 FROM 紙品倉別 w WHERE w.紙品代號 = m.紙品代號 AND COALESCE(w.倉別, '') = "
                               "COALESCE(m.倉別, ''))"),
                out, 2);
        // The inner join leaves out products with no balance row. A total of 12 over balances of 5
        // and 6 is reported with [12 11].
        collect(c, QStringLiteral("product total differs from its balances"),
                QStringLiteral("SELECT p.紙品代號, p.庫存數量, s.數量 FROM 紙品資料 p JOIN (SELECT 紙品代號, SUM(庫存數量) AS 數量 "
                               "FROM 紙品倉別 GROUP BY 紙品代號) s ON s.紙品代號 = p.紙品代號 "
                               "WHERE ABS(COALESCE(p.庫存數量, 0) - s.數量) > 0.0005"),
                out);
    }
    // One row in 紙品庫存全部待核 turns off this whole block, the sales check included, whereas a row in
    // 紙品庫存待核 exempts just its own product. The table test stands first so that the second query is
    // not run on a database without these tables.
    if (what.stockMarks && c.hasTable(QStringLiteral("紙品庫存待核")) &&
        c.query(QStringLiteral("SELECT 待核 FROM 紙品庫存全部待核 LIMIT 1")).empty()) {
        // Each product's sums per warehouse, a movement without one counted in "", as the recount
        // merges them before rounding.
        const QString sums = QStringLiteral(
            "SELECT 紙品代號, COALESCE(倉別, '') AS 倉別, CAST(ROUND(CAST(SUM(數量) AS NUMERIC), 3) AS DOUBLE PRECISION) AS 數量 "
            "FROM 紙品異動數量 WHERE 紙品代號 IS NOT NULL GROUP BY 紙品代號, COALESCE(倉別, '')");
        // A condition with a gap for the outer query's product column. Each use fills it before it
        // goes into the larger text, so the two sets of placeholders do not mix.
        const QString unmarked = QStringLiteral("NOT EXISTS (SELECT 1 FROM 紙品庫存待核 k WHERE k.紙品代號 = %1)");
        // Stricter than the stock check: a balance with no movements is reported even at 0, and so
        // is one whose quantity is NULL. The warehouses are compared without COALESCE, so a
        // balance with a NULL warehouse finds no sum, the sums having "" there.
        collect(c, QStringLiteral("unmarked balance differs from its movements"),
                QStringLiteral("SELECT w.紙品代號, w.倉別, w.庫存數量, m.數量 FROM 紙品倉別 w LEFT JOIN (%1) m "
                               "ON m.紙品代號 = w.紙品代號 AND m.倉別 = w.倉別 WHERE %2 "
                               "AND (m.紙品代號 IS NULL OR w.庫存數量 IS NULL OR ABS(w.庫存數量 - m.數量) > 0.0005)")
                    .arg(sums, unmarked.arg(QStringLiteral("w.紙品代號"))),
                out, 2);
        // There is no threshold on the quantity: movements of +5 and -5 still need a balance row,
        // one that holds 0.
        collect(c, QStringLiteral("unmarked movements without a balance"),
                QStringLiteral("SELECT m.紙品代號, m.倉別, m.數量 FROM (%1) m WHERE %2 AND NOT EXISTS (SELECT 1 FROM 紙品倉別 w "
                               "WHERE w.紙品代號 = m.紙品代號 AND w.倉別 = m.倉別)")
                    .arg(sums, unmarked.arg(QStringLiteral("m.紙品代號"))),
                out, 2);
        // Adds up the sums already rounded per warehouse. Two warehouses at 1.0004 each give 1 + 1
        // = 2, where rounding the grand sum would give 2.001 and a false finding. Products without
        // movements are not compared.
        collect(c, QStringLiteral("unmarked product total differs from its movements"),
                QStringLiteral("SELECT p.紙品代號, p.庫存數量, t.數量 FROM 紙品資料 p JOIN (SELECT 紙品代號, SUM(數量) AS 數量 FROM (%1) m "
                               "GROUP BY 紙品代號) t ON t.紙品代號 = p.紙品代號 WHERE %2 "
                               "AND (p.庫存數量 IS NULL OR ABS(p.庫存數量 - t.數量) > 0.0005)")
                    .arg(sums, unmarked.arg(QStringLiteral("p.紙品代號"))),
                out);
        // A deduction belongs to one line, so sale number and line number must both match. A mark
        // in 銷貨扣庫存待核 covers the whole sale and excuses all its lines. Kinds other than 銷貨 and 銷退
        // are left out.
        collect(c, QStringLiteral("sales line without a deduction in an unmarked sale"),
                QStringLiteral("SELECT d.銷貨單號, d.序, d.紙品代號1 FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 "
                               "WHERE TRIM(h.單別) IN ('銷貨', '銷退') AND NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k "
                               "WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序) "
                               "AND NOT EXISTS (SELECT 1 FROM 銷貨扣庫存待核 s WHERE s.銷貨單號 = d.銷貨單號)"),
                out, 2);
    }
    // Each row that 寄庫庫存不符合 returns is taken as a difference; no amounts are compared here. The
    // two EXISTS only narrow the rows, so a balance with neither an intake nor an issue behind it
    // passes.
    if (what.consignment && c.hasTable(QStringLiteral("寄庫客戶庫存明細"))) {
        // A customer's balance of an item that has moved equals what its documents posted.
        collect(c, QStringLiteral("consignment balance differs from its documents"),
                QStringLiteral("SELECT v.客戶代號, v.紙品代號, v.庫存 FROM 寄庫庫存不符合 v WHERE "
                               "EXISTS (SELECT 1 FROM 寄庫入庫資料 d WHERE d.紙品代號 = v.紙品代號 AND COALESCE(d.客戶代號, '') = v.客戶代號) "
                               "OR EXISTS (SELECT 1 FROM 寄庫出庫資料 d WHERE d.紙品代號 = v.紙品代號 AND COALESCE(d.客戶代號, '') = v.客戶代號)"),
                out, 2);
        // Covers items with no balance row at all. A document without a customer is looked up
        // under "", so its balance has to carry "" and not NULL.
        collect(c, QStringLiteral("consignment document without its balance"),
                QStringLiteral("SELECT d.客戶代號, d.紙品代號 FROM 盤點記錄表_寄庫入庫 d WHERE NOT EXISTS (SELECT 1 FROM 寄庫客戶庫存明細 b "
                               "WHERE b.客戶代號 = COALESCE(d.客戶代號, '') AND b.紙品代號 = d.紙品代號)"),
                out, 2);
    }
    // Only the receipts' lines are tested for, yet the block also reads the payment, intake,
    // billing and open item tables, which must exist alongside.
    if (what.writeOffs && c.hasTable(QStringLiteral("收款銷帳明細"))) {
        // What a write-off takes off a line: 1000 applied, 50 allowance and 2.5 allowance tax make
        // 1052.5. Three of the queries below share it, and each has to call the write-off lines x.
        const QString booked = QStringLiteral("SUM(COALESCE(x.原本次沖帳, 0) + COALESCE(x.原折讓金額, 0) + COALESCE(x.原折讓稅額, 0))");
        // The receipts are summed per billing line before the join, so a line paid with 600 and
        // then 400 is compared once with 1000. Starting from the billing lines with a LEFT JOIN, a
        // received amount with no receipt behind it is compared with 0. Write-off lines without a
        // 出庫單號 are left out.
        collect(c, QStringLiteral("received amount differs from the receipts"),
                QStringLiteral("SELECT d.出庫單號, d.序, d.已收金額, w.金額 FROM 銷貨出庫明細 d LEFT JOIN (SELECT x.單號, x.出庫單號, x.銷貨序, "
                               "%1 AS 金額 FROM 收款銷帳明細 x WHERE COALESCE(x.出庫單號, '') <> '' GROUP BY x.單號, x.出庫單號, x.銷貨序) w "
                               "ON w.出庫單號 = d.出庫單號 AND w.單號 = d.銷貨單號 AND w.銷貨序 = d.銷貨序 "
                               "WHERE ABS(COALESCE(d.已收金額, 0) - COALESCE(w.金額, 0)) > 0.005")
                    .arg(booked),
                out, 2);
        // The same comparison on the purchase side, with payments summed per intake line. The line
        // is found by three values together: intake number, purchase number and purchase line.
        collect(c, QStringLiteral("paid amount differs from the payments"),
                QStringLiteral("SELECT d.入庫單號, d.序, d.已付金額, w.金額 FROM 進料入庫明細 d LEFT JOIN (SELECT x.單號, x.入庫單號, x.進貨序, "
                               "%1 AS 金額 FROM 付款銷帳明細 x WHERE COALESCE(x.入庫單號, '') <> '' GROUP BY x.單號, x.入庫單號, x.進貨序) w "
                               "ON w.入庫單號 = d.入庫單號 AND w.單號 = d.進貨單號 AND w.進貨序 = d.進貨序 "
                               "WHERE ABS(COALESCE(d.已付金額, 0) - COALESCE(w.金額, 0)) > 0.005")
                    .arg(booked),
                out, 2);
        // Tests two rules at once: the total is cash plus cheque, and the unapplied part is the
        // total less what the lines apply. Cash 700 and cheque 300 make 1000, and with 800 applied
        // 200 must remain. Allowances do not count here, so booked is not used. A receipt without
        // lines must have its whole total unapplied.
        collect(c, QStringLiteral("receipt's unapplied amount differs from its lines"),
                QStringLiteral("SELECT h.銷帳單號, h.合計, h.收款未銷, COALESCE(SUM(x.本次沖帳), 0) FROM 收款銷帳資料 h LEFT JOIN 收款銷帳明細 x "
                               "ON x.銷帳單號 = h.銷帳單號 GROUP BY h.銷帳單號, h.現金, h.支票金額, h.合計, h.收款未銷 "
                               "HAVING ABS(COALESCE(h.合計, 0) - COALESCE(h.現金, 0) - COALESCE(h.支票金額, 0)) > 0.005 "
                               "OR ABS(COALESCE(h.收款未銷, 0) - COALESCE(h.合計, 0) + COALESCE(SUM(x.本次沖帳), 0)) > 0.005"),
                out);
        // For each customer, billed 5000 less written off 3000 must leave 2000 open. Each side is
        // summed to one row per customer before the joins, as joining single rows would multiply
        // the amounts. A write-off counts for the customer of the billing document, not of the
        // receipt. Customers without a billing document do not appear.
        collect(c, QStringLiteral("customer's open items differ from billing less receipts"),
                QStringLiteral("SELECT b.客戶代號, b.金額, COALESCE(w.金額, 0), COALESCE(o.金額, 0) FROM "
                               "(SELECT 客戶代號, SUM(COALESCE(稅後金額, 0)) AS 金額 FROM 銷貨出庫資料 GROUP BY 客戶代號) b "
                               "LEFT JOIN (SELECT h.客戶代號, %1 AS 金額 FROM 收款銷帳明細 x JOIN 銷貨出庫資料 h ON h.出庫單號 = x.出庫單號 "
                               "GROUP BY h.客戶代號) w ON w.客戶代號 = b.客戶代號 "
                               "LEFT JOIN (SELECT 客戶代號, SUM(未收金額) AS 金額 FROM 銷貨未銷明細 GROUP BY 客戶代號) o ON o.客戶代號 = b.客戶代號 "
                               "WHERE ABS(b.金額 - COALESCE(w.金額, 0) - COALESCE(o.金額, 0)) > 0.005")
                    .arg(booked),
                out);
    }
    // A sale marked priced keeps no line off the billing documents, nor one marked open every line
    // on them; an empty mark says nothing.
    if (what.pricedSales && c.hasTable(QStringLiteral("銷貨資料")) && c.hasTable(QStringLiteral("銷貨出庫明細")))
        collect(c, QStringLiteral("sale's priced mark differs from its billing lines"),
                QStringLiteral("SELECT h.銷貨單號, h.已批價 FROM 銷貨資料 h WHERE h.已批價 IS NOT NULL AND h.已批價 <> CASE WHEN ") +
                    db::SaleHasUnpricedLine(QStringLiteral("h.")) + QStringLiteral(" THEN 0 ELSE 1 END"),
                out);
    // The two billing sides differ in their names and in the line kind that counts as a return,
    // which the fourth value gives.
    if (what.pricedTotals)
        for (const auto& [header, lines, number, returns] :
             {std::tuple{"銷貨出庫資料", "銷貨出庫明細", "出庫單號", "銷退"}, std::tuple{"進料入庫資料", "進料入庫明細", "入庫單號", "退貨"}}) {
            if (!c.hasTable(QString::fromUtf8(lines))) continue;
            // Builds the SQL sum of one column with returns taken off: lines of 100 and 250 and a
            // return of 30 give 320. The outer COALESCE makes it 0 for a document without lines.
            // The capture makes its own QString because a C++17 lambda cannot capture a structured
            // binding by name.
            const auto sum = [returns = QString::fromUtf8(returns)](const char* column) {
                return QStringLiteral("COALESCE(SUM(CASE WHEN TRIM(COALESCE(d.單別, '')) = '%1' THEN 0 - COALESCE(d.%2, 0) "
                                      "ELSE COALESCE(d.%2, 0) END), 0)")
                    .arg(returns, QString::fromUtf8(column));
            };
            // Each sum stands in the text twice, once to be shown and once to be compared. One
            // total out of step is enough to report the document, and the LEFT JOIN keeps headers
            // without lines in, whose totals must then be 0.
            collect(c, QStringLiteral("%1 totals differ from its lines").arg(QString::fromUtf8(header)),
                    QStringLiteral("SELECT h.%1, h.總計, h.稅額, h.稅後金額, %4, %5, %6 FROM %2 h LEFT JOIN %3 d ON d.%1 = h.%1 "
                                   "GROUP BY h.%1, h.總計, h.稅額, h.稅後金額 HAVING ABS(COALESCE(h.總計, 0) - %4) > 0.005 "
                                   "OR ABS(COALESCE(h.稅額, 0) - %5) > 0.005 OR ABS(COALESCE(h.稅後金額, 0) - %6) > 0.005")
                        .arg(QString::fromUtf8(number), QString::fromUtf8(header), QString::fromUtf8(lines), sum("小計"), sum("稅額"), sum("合計")),
                    out);
        }
    // A cheque and its voucher are linked by text alone: the voucher's 單號 is the tag followed by
    // the number of the receipt or payment, so receipt A1 belongs to 收兌A1.
    if (what.cashedCheques)
        for (const auto& [table, number, tag] : {std::tuple{"收款銷帳資料", "銷帳單號", "收兌"}, std::tuple{"付款銷帳資料", "付款單號", "付兌"}}) {
            if (!c.hasTable(QString::fromUtf8(table))) continue;
            // Turning both sides into 0 or 1 catches both directions in one query: a mark without
            // a voucher, and a voucher without a mark. Anything but Y, NULL included, counts as
            // not cashed.
            collect(c, QStringLiteral("cheque's cashed mark differs from its cashing voucher (%1)").arg(QString::fromUtf8(table)),
                    QStringLiteral("SELECT h.%2, h.已兌現 FROM %1 h WHERE CASE WHEN COALESCE(h.已兌現, '') = 'Y' THEN 1 ELSE 0 END <> "
                                   "CASE WHEN EXISTS (SELECT 1 FROM 轉帳傳票作業 v WHERE v.單號 = '%3' || TRIM(h.%2)) THEN 1 ELSE 0 END")
                        .arg(QString::fromUtf8(table), QString::fromUtf8(number), QString::fromUtf8(tag)),
                    out);
            // In the LIKE pattern %3 is replaced by the tag and the last % stays as the SQL
            // wildcard, giving '收兌%'. substr from 3 drops the two characters of the tag, so a tag
            // of another length would need another start.
            collect(c, QStringLiteral("cashing voucher without its cheque (%1)").arg(QString::fromUtf8(table)),
                    QStringLiteral("SELECT v.ID, v.單號 FROM 轉帳傳票作業 v WHERE v.單號 LIKE '%3%' AND NOT EXISTS (SELECT 1 FROM %1 h "
                                   "WHERE h.%2 = substr(v.單號, 3))")
                        .arg(QString::fromUtf8(table), QString::fromUtf8(number), QString::fromUtf8(tag)),
                    out);
        }
    if (what.newestBatches && c.hasTable(QStringLiteral("紙品最近進價"))) {
        // The kept batch against the batches read afresh, both ways.
        const QString fresh = db::NewestBatchesOf(QStringLiteral("SELECT DISTINCT 紙品代號 FROM 進料入庫明細 WHERE 紙品代號 IS NOT NULL"));
        // A price missing on one side only has its own condition, since the difference with a NULL
        // is NULL and would report nothing. Where both prices are missing the row passes. A kept
        // product that has no batch any more is caught by the NULL f.紙品代號.
        collect(c, QStringLiteral("kept newest batch differs from the batches"),
                QStringLiteral("SELECT k.紙品代號, k.入庫日期, k.入庫單號, k.序, k.進價, f.入庫日期, f.入庫單號, f.序, f.進價 "
                               "FROM 紙品最近進價 k LEFT JOIN (%1) f ON f.紙品代號 = k.紙品代號 "
                               "WHERE f.紙品代號 IS NULL OR COALESCE(k.入庫日期, '') <> f.入庫日期 OR k.入庫單號 <> f.入庫單號 OR k.序 <> f.序 "
                               "OR (k.進價 IS NULL) <> (f.進價 IS NULL) OR ABS(k.進價 - f.進價) > 0.000001")
                    .arg(fresh),
                out);
        // The join above starts from the kept rows, so a product whose batches were never recorded
        // can only be found from this side.
        collect(c, QStringLiteral("newest batch not kept"),
                QStringLiteral("SELECT f.紙品代號, f.入庫單號, f.序 FROM (%1) f WHERE NOT EXISTS (SELECT 1 FROM 紙品最近進價 k "
                               "WHERE k.紙品代號 = f.紙品代號)")
                    .arg(fresh),
                out);
    }
    if (what.openBillings && c.hasTable(QStringLiteral("銷貨出庫未結"))) {
        // The kept documents against the lines read afresh, both ways.
        const QString fresh = db::MarkedBillingsOf();
        // Only presence is compared, by kind, customer and number together. A document kept under
        // the wrong customer therefore shows twice: here as missing, and in the next query as kept
        // without reason.
        collect(c, QStringLiteral("billing document with an open or uninvoiced line not kept"),
                QStringLiteral("SELECT f.種類, f.客戶代號, f.出庫單號 FROM (%1) f WHERE NOT EXISTS (SELECT 1 FROM 銷貨出庫未結 k "
                               "WHERE k.種類 = f.種類 AND k.客戶代號 = f.客戶代號 AND k.出庫單號 = f.出庫單號)")
                    .arg(fresh),
                out, 3);
        // Finds entries left behind, for instance when the last open line of a document was
        // settled and its entry stayed.
        collect(c, QStringLiteral("kept billing document without such a line"),
                QStringLiteral("SELECT k.種類, k.客戶代號, k.出庫單號 FROM 銷貨出庫未結 k WHERE NOT EXISTS (SELECT 1 FROM (%1) f "
                               "WHERE f.種類 = k.種類 AND f.客戶代號 = k.客戶代號 AND f.出庫單號 = k.出庫單號)")
                    .arg(fresh),
                out, 3);
    }
    if (what.accountMonths && c.hasTable(QStringLiteral("會計科目月計"))) {
        // The kept month sums against the entries summed afresh, both ways.
        const QString fresh = db::AccountMonthsOfEntries();
        // NULL sums and counts are named outright, as comparing them would yield NULL and pass the
        // row over. The count must match exactly and catches what the amounts cannot: entries of
        // 100 and -100 missing from the kept row leave its sums equal but its count short by two.
        collect(c, QStringLiteral("kept month sums differ from the entries"),
                QStringLiteral("SELECT k.會計科目, k.年月, k.借方金額, k.貸方金額, k.筆數, f.借方金額, f.貸方金額, f.筆數 "
                               "FROM 會計科目月計 k LEFT JOIN (%1) f ON f.會計科目 = k.會計科目 AND f.年月 = k.年月 "
                               "WHERE f.會計科目 IS NULL OR k.筆數 IS NULL OR k.筆數 <> f.筆數 OR k.借方金額 IS NULL OR k.貸方金額 IS NULL "
                               "OR ABS(k.借方金額 - f.借方金額) > 0.005 OR ABS(k.貸方金額 - f.貸方金額) > 0.005")
                    .arg(fresh),
                out, 2);
        // Finds an account and month that has entries but no kept row, which the query above
        // cannot reach.
        collect(c, QStringLiteral("month of entries not kept"),
                QStringLiteral("SELECT f.會計科目, f.年月, f.筆數 FROM (%1) f WHERE NOT EXISTS (SELECT 1 FROM 會計科目月計 k "
                               "WHERE k.會計科目 = f.會計科目 AND k.年月 = f.年月)")
                    .arg(fresh),
                out, 2);
    }
    return out;
}

} // namespace test
