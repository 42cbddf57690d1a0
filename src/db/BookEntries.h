#pragma once
// What counts as a book entry, written once for the saved queries and the ledger builds.
//
// A voucher line counts only under its voucher's header, which gives its date and number:
//   transfer  轉帳傳票作業明細 under 轉帳傳票作業: one entry per side that names an account;
//   receipt   現金收入明細 under 現金收入資料: cash 1101 debited, the line's account credited;
//   payment   現金支出明細 under 現金支出資料: the line's account debited, cash 1101 credited.
// Each side is an SQL expression over the line `d` and its header `h`.
#include <QString>
#include <functional>
#include <vector>

namespace db {

inline constexpr const char* kCashAccount = "1101";

struct BookEntrySide {
    QString from;          // "<lines> d JOIN <header> h ON ..."
    QString kind;          // '1.現收', '2.現支', '3.轉帳' (a quoted literal)
    QString date, number, line;
    int order = 1;         // 1 the debit side of the line, 2 its credit side
    QString account, accountName, debit, credit;
    QString text, creditText;
    QString condition;     // the side counts only when true ("" = always)
    bool cash = false;     // the side is the cash account itself (or names it, for a transfer side)
    int pair = -1;         // index of the other side of the same line
    QString lines, header, link;   // `from` in its parts: "<lines> d JOIN <header> h ON <link>"
    QString indexedVoucher;        // the voucher column the lines' index on `account` holds ("" none)
};

// The sides in a fixed order; pair indexes point into this list.
const std::vector<BookEntrySide>& BookEntrySides();

// One SELECT per side joined by UNION ALL: "SELECT <select(side)> FROM <side.from> WHERE <side's
// condition> AND <where(side)>". `select` and `where` are called in side order, so parameters may be
// collected while they run; a `where` answering "" adds nothing. `from`, when given, answers each
// side's FROM in place of `side.from`.
QString BookEntryArms(const std::function<QString(const BookEntrySide&)>& select,
                      const std::function<QString(const BookEntrySide&)>& where = {},
                      const std::function<QString(const BookEntrySide&)>& from = {});

// The saved query 科目餘額表: every entry with its account's name, date, amounts, voucher, kind,
// line, side, texts.
QString BookEntriesView();
// The saved query 現金帳: every movement of cash seen from the account on the other side of the line.
QString CashBookView();

} // namespace db
