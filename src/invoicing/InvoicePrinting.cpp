/*
 * Copies the lines of the chosen valid invoices into this workstation's rows of 發票明細報表, from which
 * the print is read back. PrepareInvoicePrint comes first and InvoicePrintRows after it. A run
 * prepared without the mark is marked later by MarkPreparedInvoicesPrinted, which finds its
 * invoices through those same rows and so must run before another preparation replaces them. The
 * form offsets and the count of invoices not written off stand apart from this flow.
 */
#include "invoicing/InvoicePrinting.h"
#include "invoicing/UniformInvoice.h"
#include "common/core/RuleViolation.h"
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include <QRegularExpression>

namespace {

const QString kPrintTable = QStringLiteral("發票明細報表");

QString selectionSql(InvoicePrintChoice choice)
{
    QString sql = QStringLiteral("SELECT 發票號碼 FROM 發票列印作業 WHERE ") + ValidInvoiceCondition();
    switch (choice) {
    case InvoicePrintChoice::Single: sql += QStringLiteral(" AND 發票號碼 = ?"); break;
    case InvoicePrintChoice::Range: sql += QStringLiteral(" AND 發票號碼 >= ? AND 發票號碼 <= ?"); break;
    case InvoicePrintChoice::All: break;
    }
    return sql + QStringLiteral(" ORDER BY 發票號碼");
}

// Must yield as many values as selectionSql has placeholders for the same choice: one, two or
// none. A new choice needs a case in both.
db::Params selectionParams(InvoicePrintChoice choice, const QString& from, const QString& to)
{
    switch (choice) {
    case InvoicePrintChoice::Single: return {from.trimmed()};
    case InvoicePrintChoice::Range: return {from.trimmed(), to.trimmed()};
    case InvoicePrintChoice::All: break;
    }
    return {};
}

} // namespace

int PrepareInvoicePrint(db::Connection& c, InvoicePrintChoice choice, const QString& from, const QString& to, bool markPrinted)
{
    // Marking writes to 發票列印作業, which is no work table, so it needs the wider kind of transaction.
    db::Transaction tx(c, markPrinted ? db::Writes::Any : db::Writes::WorkTables);
    const db::Rows selected = c.query(selectionSql(choice), selectionParams(choice, from, to));
    // Leaves before the clearing, so the rows of the previous run remain and InvoicePrintRows
    // would still return them. Callers must look at the returned count before printing.
    if (selected.empty()) return 0;
    ClearWorkTable(c, kPrintTable);
    for (const db::Row& inv : selected) {
        const QString number = inv.text(0);
        if (markPrinted) c.exec(QStringLiteral("UPDATE 發票列印作業 SET 列印 = 'Y' WHERE 發票號碼 = ?"), {number});
        // Counted afresh for each invoice instead of copied: stored 序 values 2, 5, 9 become 1, 2,
        // 3, which the padding below depends on.
        int seq = 0;
        for (const db::Row& l : c.query(QStringLiteral("SELECT 品名代號, 發票品名, 數量, 單位, 單價, 金額 FROM 發票明細 "
                                                       "WHERE 發票號碼 = ? ORDER BY 序"),
                                        {number}))
            InsertWorkRow(c, kPrintTable,
                          {{QStringLiteral("發票號碼"), number}, {QStringLiteral("序"), ++seq}, {QStringLiteral("品名代號"), l.text(0)},
                           {QStringLiteral("發票品名"), l.text(1)}, {QStringLiteral("數量"), l[2]}, {QStringLiteral("單位"), l.text(3)},
                           {QStringLiteral("單價"), l[4]}, {QStringLiteral("金額"), l[5]}});
        // Rounds up to whole forms: 6 lines give 11 / 6 = 1 form, 7 lines give 12 / 6 = 2 forms
        // and blank rows 8 to 12. Zero lines would round to no form, hence the separate case.
        const int forms = seq == 0 ? 1 : (seq + 5) / 6;
        while (seq < forms * 6) InsertWorkRow(c, kPrintTable, {{QStringLiteral("發票號碼"), number}, {QStringLiteral("序"), ++seq}});
    }
    tx.commit();
    return selected.size();
}

void MarkPreparedInvoicesPrinted(db::Connection& c)
{
    db::Transaction tx(c);
    // Validity is tested again, so an invoice voided since the preparation stays unmarked. The
    // bound session key belongs to WorkRowsCondition().
    c.exec(QStringLiteral("UPDATE 發票列印作業 SET 列印 = 'Y' WHERE %1 AND 發票號碼 IN "
                          "(SELECT 發票號碼 FROM %2 WHERE %3)").arg(ValidInvoiceCondition(), kPrintTable, WorkRowsCondition()),
           {WorkSessionKey()});
    tx.commit();
}

db::Rows InvoicePrintRows(db::Connection& c)
{
    return c.query(QStringLiteral("SELECT * FROM 發票列印作業查詢 WHERE %1 ORDER BY 發票號碼, 序").arg(WorkRowsCondition()),
                   {WorkSessionKey()});
}

void ReadStoredInvoiceOffsets(db::Connection& c, QString& top, QString& left)
{
    // Cleared first, so that a missing row does not leave the caller's earlier texts standing.
    top.clear();
    left.clear();
    const db::Rows rows = c.query(QStringLiteral("SELECT 上邊界, 左邊界 FROM 發票邊界設定 LIMIT 1"));
    if (rows.empty()) return;
    top = rows.front().text(0).trimmed();
    left = rows.front().text(1).trimmed();
}

InvoiceOffsets ReadInvoiceOffsets(db::Connection& c)
{
    QString top, left;
    ReadStoredInvoiceOffsets(c, top, left);
    InvoiceOffsets o;
    // Each side falls back by itself: a stored top of 450 with no left gives 450 and 200.
    if (!top.isEmpty()) o.top = int(db::jetVal(top));
    if (!left.isEmpty()) o.left = int(db::jetVal(left));
    return o;
}

void WriteInvoiceOffsets(db::Connection& c, const QString& top, const QString& left)
{
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,6}$"));
    auto value = [](const QString& text, const QString& name) -> QVariant {
        const QString t = text.trimmed();
        // An empty text becomes a null, which reads back as empty and so brings the default into
        // force again.
        if (t.isEmpty()) return {};
        if (!whole.match(t).hasMatch())
            throw FieldRuleViolation(QStringLiteral("「%1」欄位輸入錯誤!").arg(name), name + QStringLiteral("邊界"), QStringLiteral("錯誤"));
        return t.toLongLong();
    };
    // Both texts are converted before the transaction opens, so a refused one, such as "12.5",
    // leaves the stored row as it was.
    const QVariant t = value(top, QStringLiteral("上")), l = value(left, QStringLiteral("左"));
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 發票邊界設定"));
    c.exec(QStringLiteral("INSERT INTO 發票邊界設定 (上邊界, 左邊界) VALUES (?, ?)"), {t, l});
    tx.commit();
}

int UnpaidInvoiceCount(db::Connection& c)
{
    // The inner join drops invoices whose 客戶代號 has no customer row. COALESCE is needed because a
    // null 銷帳 would not compare equal to 0.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM 發票列印作業 h INNER JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 "
                                   "WHERE COALESCE(h.銷帳, 0) = 0")).toInt();
}
