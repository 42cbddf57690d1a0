/*
 * Copies the vouchers of a print range from their header and line tables into the work table 傳票報表,
 * then reads them back through the saved query of the kind. FillVoucherPrint picks the tables with
 * sourceOf, turns the range into SQL with rangeCondition and collects the rows of a voucher in
 * memory before inserting them. The 序 given to a row decides its print place, so a transfer
 * voucher keeps debit, credit and blank rows in separate number ranges while a cash voucher counts
 * straight through. CashListing shares the range rules but just builds its SQL, which the caller
 * runs.
 */
#include "accounting/VoucherPrint.h"
#include "common/core/WorkTable.h"
#include <algorithm>

namespace {

// These names are spliced into SQL text, so they have to stay fixed identifiers. `key` must name
// the voucher number in both the header and the line table, because one name serves both queries.
struct PrintSource {
    QString header, lines, key, lineOrder, view;
};

PrintSource sourceOf(VoucherPrintKind kind)
{
    switch (kind) {
    case VoucherPrintKind::Transfer:
        return {QStringLiteral("轉帳傳票作業"), QStringLiteral("轉帳傳票作業明細"), QStringLiteral("ID"), QStringLiteral("NO"),
                QStringLiteral("傳票查詢_轉帳")};
    case VoucherPrintKind::CashPayment:
        return {QStringLiteral("現金支出資料"), QStringLiteral("現金支出明細"), QStringLiteral("傳票單號"), QStringLiteral("序"),
                QStringLiteral("傳票查詢")};
    default:
        return {QStringLiteral("現金收入資料"), QStringLiteral("現金收入明細"), QStringLiteral("傳票單號"), QStringLiteral("序"),
                QStringLiteral("傳票查詢_收入")};
    }
}

// WHERE and parameters of the print range over `column`.
QString rangeCondition(const QString& column, const QString& from, const QString& to, db::Params& params)
{
    // Here `from` is a marker and no bound: one parameter is pushed for the one placeholder. The
    // pushes have to match the placeholders of the returned text in number and order.
    if (from == QLatin1String("-8")) {
        params.push_back(to);
        return QStringLiteral(" WHERE %1 = ?").arg(column);
    }
    if (from == QLatin1String("-9")) return {};
    params.push_back(from);
    params.push_back(to);
    return QStringLiteral(" WHERE %1 >= ? AND %1 <= ?").arg(column);
}

// A default QVariant in `debit` or `credit` reaches the work table as null, which leaves the
// unused side of a row blank instead of 0.
struct PrintRow {
    QString account, name;
    QVariant debit, credit;
    QString summary;
    int order = 0;
};

QVariant amountOrNull(const db::Row& r, const QString& column)
{
    return r.isNull(column) ? QVariant() : QVariant(r.number(column));
}

} // namespace

// With starts 1000 and 2000, a voucher of 6 rows gives {1000, 2000}; one of 1200 rows gives {1200,
// 2200}, so its first credit number still lies past its highest debit number.
PrintSideStarts PrintSideStartsOf(const db::Rows& lines, int credits, int blanks)
{
    int rowCount = 0;
    for (const db::Row& l : lines)
        rowCount += int(!l.text(QStringLiteral("借方代號")).trimmed().isEmpty()) + int(!l.text(QStringLiteral("貸方代號")).trimmed().isEmpty());
    const int from = std::max(credits, rowCount);
    return {from, from + blanks - credits};
}

db::Rows FillVoucherPrint(db::Connection& c, VoucherPrintKind kind, const QString& from, const QString& to,
                          int linesPerPage)
{
    const PrintSource s = sourceOf(kind);
    // A page of less than one line counts as one line, which also keeps the divisions by `per`
    // below from dividing by zero.
    const int per = qMax(1, linesPerPage);
    {
        db::Transaction tx(c, db::Writes::WorkTables);
        ClearWorkTable(c, QStringLiteral("傳票報表"));
        db::Params params;
        // The condition is built in its own statement because it fills `params`; inside the query
        // call the order in which arguments are evaluated would be open.
        const QString where = rangeCondition(s.key, from, to, params);
        const db::Rows heads =
            c.query(QStringLiteral("SELECT * FROM %1%2 ORDER BY %3").arg(s.header, where, s.key), params);
        for (const db::Row& h : heads) {
            const QString number = h.text(s.key).trimmed();
            const db::Rows lines =
                c.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(s.lines, s.key, s.lineOrder), {number});
            std::vector<PrintRow> rows;
            int k = 0;
            if (kind == VoucherPrintKind::Transfer) {
                const auto sided = [](const db::Row& l, const char* column) { return !l.text(QString::fromUtf8(column)).trimmed().isEmpty(); };
                // The count behind `starts` uses the same test for a non-blank code as the loop
                // below, so it equals k when the loop ends.
                const PrintSideStarts starts = PrintSideStartsOf(lines, 1000, 2000);
                for (const db::Row& l : lines) {
                    if (sided(l, "借方代號"))
                        rows.push_back({l.text(QStringLiteral("借方代號")).trimmed(), l.text(QStringLiteral("借方科目")).trimmed(),
                                        amountOrNull(l, QStringLiteral("借方金額")), {}, l.text(QStringLiteral("說明")).trimmed(),
                                        ++k});
                    if (sided(l, "貸方代號"))
                        rows.push_back({l.text(QStringLiteral("貸方代號")).trimmed(), l.text(QStringLiteral("貸方科目")).trimmed(), {},
                                        amountOrNull(l, QStringLiteral("貸方金額")),
                                        l.text(QStringLiteral("貸方說明")).trimmed(), starts.credits + ++k});
                }
                // With 5 lines a page, 7 rows are padded to 10, 5 stay 5, and a voucher without
                // rows still gets one page of 5 blanks.
                const int padded = k == 0 ? per : (k % per == 0 ? k : (k / per + 1) * per);
                while (k < padded) rows.push_back({{}, {}, {}, {}, {}, starts.blanks + ++k});
            } else {
                const PrintRow cash{QStringLiteral("1101"), QStringLiteral("現金"),
                                    kind == VoucherPrintKind::CashReceipt ? amountOrNull(h, QStringLiteral("合計")) : QVariant(),
                                    kind == VoucherPrintKind::CashPayment ? amountOrNull(h, QStringLiteral("合計")) : QVariant(),
                                    QString(), 0};
                if (kind == VoucherPrintKind::CashReceipt) {
                    rows.push_back(cash);
                    rows.back().order = ++k;
                }
                for (const db::Row& l : lines) {
                    const bool receipt = kind == VoucherPrintKind::CashReceipt;
                    const QVariant amount = amountOrNull(l, QStringLiteral("金額"));
                    rows.push_back({l.text(QStringLiteral("會計科目")).trimmed(), l.text(QStringLiteral("科目名稱")).trimmed(),
                                    receipt ? QVariant() : amount, receipt ? amount : QVariant(),
                                    l.text(QStringLiteral("說明")).trimmed(), ++k});
                }
                if (kind == VoucherPrintKind::CashPayment) {
                    rows.push_back(cash);
                    rows.back().order = ++k;
                }
                // k is at least 1 here because the cash row was added for either cash kind, so the
                // case of an empty voucher needs no branch of its own.
                const int padded = k % per == 0 ? k : (k / per + 1) * per;
                while (k < padded) rows.push_back({{}, {}, {}, {}, {}, ++k});
            }
            for (const PrintRow& r : rows) {
                // Padding rows carry neither account nor name; their text columns are stored as
                // null, not as empty text.
                const bool filler = r.account.isEmpty() && r.name.isEmpty();
                InsertWorkRow(c, QStringLiteral("傳票報表"),
                              {{QStringLiteral("傳票號碼"), number},
                               {QStringLiteral("序"), r.order},
                               {QStringLiteral("會計科目"), filler ? QVariant() : QVariant(r.account)},
                               {QStringLiteral("科目名稱"), filler ? QVariant() : QVariant(r.name)},
                               {QStringLiteral("借方金額"), r.debit},
                               {QStringLiteral("貸方金額"), r.credit},
                               {QStringLiteral("摘要"), filler ? QVariant() : QVariant(r.summary)}});
            }
        }
        tx.commit();
    }
    return c.query(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY 傳票單號, 序").arg(s.view, WorkRowsCondition()),
                   {WorkSessionKey()});
}

CashListingQuery CashListing(bool receipts, bool byDate, const QString& from, const QString& to)
{
    CashListingQuery q;
    const QString view = receipts ? QStringLiteral("現金收入表") : QStringLiteral("現金支出表");
    const QString column = byDate ? QStringLiteral("異動日期") : QStringLiteral("傳票單號");
    // The range applies to the column the listing is sorted by: with `byDate`, the value after
    // "-8" is compared with 異動日期, not with a voucher number.
    const QString where = rangeCondition(column, from, to, q.params);
    q.sql = QStringLiteral("SELECT 傳票單號, 異動日期, 序, 會計科目, 科目名稱, 說明, 金額 FROM %1%2 ORDER BY %3")
                .arg(view, where,
                     byDate ? db::nullsAsEmbedded({QStringLiteral("異動日期")}) + QStringLiteral(", 傳票單號, 序")
                            : QStringLiteral("傳票單號, 序"));
    return q;
}
