/*
 * Builds the SQL that turns voucher lines into double entries. One fixed list of six sides, two
 * for each of transfer, receipt and payment lines, is the single source. BookEntryArms walks it
 * and writes one SELECT per side, joined by UNION ALL, with the caller's columns and extra
 * conditions. BookEntriesView uses that walk to list the entries, while CashBookView goes through
 * the list itself and pairs a cash side with its opposite one. Both views take an account's name
 * from 會計科目資料 first and from the voucher line second.
 */
#include "db/BookEntries.h"
#include <QStringList>

namespace db {

const std::vector<BookEntrySide>& BookEntrySides()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // returned reference.
    static const std::vector<BookEntrySide> sides = [] {
        // Each kind's lines, header and the link between them.
        struct Tables {
            const char *lines, *header, *link, *indexedVoucher;
        };
        const Tables transfer{"轉帳傳票作業明細", "轉帳傳票作業", "h.ID = d.ID", "ID"};
        const Tables receipt{"現金收入明細", "現金收入資料", "h.傳票單號 = d.傳票單號", ""};
        const Tables payment{"現金支出明細", "現金支出資料", "h.傳票單號 = d.傳票單號", ""};
        // Has to stay equal to kCashAccount: CashBookView compares this expression with that
        // constant, and a difference would leave its receipt and payment arms without rows.
        const char* const cash = "CAST('1101' AS TEXT)";   // kCashAccount
        const char* const cashName = "CAST('現金' AS TEXT)";
        const char* const amount = "COALESCE(d.金額, 0)";
        const char* const zero = "0";
        auto side = [](const Tables& from, const char* kind, const char* date, const char* number, const char* line, int order,
                       const char* account, const char* name, const char* debit, const char* credit, const char* text,
                       const char* creditText, const char* condition, bool isCash, int pair) {
            auto u = [](const char* t) { return QString::fromUtf8(t); };
            return BookEntrySide{QStringLiteral("%1 d JOIN %2 h ON %3").arg(u(from.lines), u(from.header), u(from.link)),
                                 u(kind), u(date), u(number), u(line), order, u(account), u(name), u(debit), u(credit), u(text),
                                 u(creditText), u(condition), isCash, pair, u(from.lines), u(from.header), u(from.link),
                                 u(from.indexedVoucher)};
        };
        const char* const t = "'3.轉帳'";
        const char* const r = "'1.現收'";
        const char* const p = "'2.現支'";
        // The last argument is the position of the opposite side in this list: 0 pairs with 1, 2
        // with 3, 4 with 5. Inserting or moving a side means renumbering, as CashBookView indexes
        // the list with it.
        return std::vector<BookEntrySide>{
            // A transfer side is cash when it names 1101.
            side(transfer, t, "h.DATE", "h.ID", "d.NO", 1, "d.借方代號", "d.借方科目", "COALESCE(d.借方金額, 0)", zero, "d.說明",
                 "d.貸方說明", "d.借方代號 <> ''", true, 1),
            side(transfer, t, "h.DATE", "h.ID", "d.NO", 2, "d.貸方代號", "d.貸方科目", zero, "COALESCE(d.貸方金額, 0)", "d.說明",
                 "d.貸方說明", "d.貸方代號 <> ''", true, 0),
            side(receipt, r, "h.異動日期", "h.傳票單號", "d.序", 1, cash, cashName, amount, zero, "d.說明", "d.說明", "", true, 3),
            side(receipt, r, "h.異動日期", "h.傳票單號", "d.序", 2, "d.會計科目", "d.科目名稱", zero, amount, "d.說明", "d.說明",
                 "d.會計科目 <> ''", false, 2),
            side(payment, p, "h.異動日期", "h.傳票單號", "d.序", 1, "d.會計科目", "d.科目名稱", amount, zero, "d.說明", "d.說明",
                 "d.會計科目 <> ''", false, 5),
            side(payment, p, "h.異動日期", "h.傳票單號", "d.序", 2, cash, cashName, zero, amount, "d.說明", "d.說明", "", true, 4),
        };
    }();
    return sides;
}

QString BookEntryArms(const std::function<QString(const BookEntrySide&)>& select,
                      const std::function<QString(const BookEntrySide&)>& where,
                      const std::function<QString(const BookEntrySide&)>& from)
{
    QStringList arms;
    for (const BookEntrySide& s : BookEntrySides()) {
        // Run into a variable before `where`, because the order in which function arguments are
        // evaluated is not fixed and parameters collected by both callbacks have to follow their
        // marks in the text.
        const QString columns = select(s);
        QStringList conditions;
        if (!s.condition.isEmpty()) conditions << s.condition;
        if (where) {
            const QString extra = where(s);
            if (!extra.isEmpty()) conditions << extra;
        }
        arms << QStringLiteral("  SELECT %1\n  FROM %2%3\n")
                    .arg(columns, from ? from(s) : s.from,
                         conditions.isEmpty() ? QString() : QStringLiteral("\n  WHERE ") + conditions.join(QStringLiteral(" AND ")));
    }
    return arms.join(QStringLiteral("  UNION ALL\n"));
}

QString BookEntriesView()
{
    // A receipt of 500 for account 4101 gives two rows: 1101 with debit 500 and 序1 = 1, and 4101
    // with credit 500 and 序1 = 2.
    const QString arms = BookEntryArms([](const BookEntrySide& s) {
        return QStringLiteral("%1 AS 會計科目, %2 AS 科目名稱, %3 AS 日期, %4 AS 借方金額, %5 AS 貸方金額, %6 AS 傳票單號, "
                              "%7 AS 類別, %8 AS 序, %9 AS 序1, %10 AS 說明, %11 AS 貸方說明")
            .arg(s.account, s.accountName, s.date, s.debit, s.credit, s.number, s.kind, s.line, QString::number(s.order))
            .arg(s.text, s.creditText);
    });
    // The left join keeps entries whose account is not in 會計科目資料; they show the name written on
    // the voucher line.
    return QStringLiteral("SELECT e.會計科目, COALESCE(a.科目名稱, e.科目名稱) AS 科目名稱, e.日期, e.借方金額, e.貸方金額, "
                          "e.傳票單號, e.類別,\n       e.序, e.序1, e.說明, e.貸方說明\nFROM (\n%1) e\n"
                          "LEFT JOIN 會計科目資料 a ON a.會計科目 = e.會計科目")
        .arg(arms);
}

QString CashBookView()
{
    // A side that is cash gives one row: the other side's account, this side's text (a credit
    // side's own, 貸方說明 for a transfer line), and this
    // side's debit as the account's credit (cash received) or its credit as the account's debit.
    const std::vector<BookEntrySide>& sides = BookEntrySides();
    QStringList arms;
    for (const BookEntrySide& s : sides) {
        if (!s.cash) continue;
        const BookEntrySide& other = sides[size_t(s.pair)];
        // For a receipt of 500 for 4101 the cash side has debit 500, so the row shows 4101 with
        // 貸方金額 500 and 借方金額 0. The test on 1101 replaces the side's own condition: a transfer code
        // equal to 1101 is not empty, and for receipts and payments it compares a constant that
        // matches.
        arms << QStringLiteral("  SELECT %1 AS 日期, %2 AS 類別, %3 AS 傳票單號, %4 AS 序, %5 AS 會計科目, %6 AS 科目名稱, "
                               "%7 AS 說明, %8 AS 貸方金額, %9 AS 借方金額\n  FROM %10%11\n")
                    .arg(s.date, s.kind, s.number, s.line, other.account, other.accountName, s.order == 2 ? s.creditText : s.text,
                         s.debit, s.credit)
                    .arg(s.from, QStringLiteral("\n  WHERE %1 = '%2'").arg(s.account, QLatin1String(kCashAccount)));
    }
    return QStringLiteral("SELECT e.日期, e.類別, e.傳票單號, e.序, e.會計科目, COALESCE(a.科目名稱, e.科目名稱) AS 科目名稱, e.說明,\n"
                          "       e.貸方金額, e.借方金額\nFROM (\n%1) e\nLEFT JOIN 會計科目資料 a ON a.會計科目 = e.會計科目")
        .arg(arms.join(QStringLiteral("  UNION ALL\n")));
}

} // namespace db
