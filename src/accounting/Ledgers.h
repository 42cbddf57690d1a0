#pragma once
// The books computed at print time from the voucher entries (saved query 科目餘額表, one row per
// account entry of every voucher kind). No balance is stored: the opening balances, the general
// ledger and the trial balance are rebuilt into this workstation's rows of their work tables, each
// rebuild in one transaction, and the prints read them through their saved queries. The general
// ledger and the trial balance take whole months from each account's kept month sums
// (db/AccountMonths.h) and only the edge months' entries from the vouchers.
//
// The opening-balance rule: a balance-sheet account (code beginning 1, 2 or 3) opens with every
// entry before the start date; any other account with the entries from January 1st of the start
// date's year up to the day before. An account whose 借貸 is "借方" counts debit - credit, every
// other account (also one missing from the chart) credit - debit.
//
//   const LedgerRange r = MakeLedgerRange(from, to, account1, account2);
//   const LedgerStatement st = SubsidiaryLedgerStatement(r, c.engine());
//   db::Rows rows = c.query(st.sql, st.params);
//
// The statements read only the database; every value is a bound parameter.
#include "db/Database.h"
#include "report/PrintRequest.h"
#include <QString>

// What a ledger print covers. Dates are RocDate texts compared as text; an empty start date or
// start account opens the range at the bottom.
struct LedgerRange {
    QString dateFrom, dateTo;         // dateTo "9999999" when the dialog's box was empty
    QString accountFrom, accountTo;   // accountTo "zzzzzzzzzz" when the dialog's box was empty
};

inline const QString kLedgerDateEnd = QStringLiteral("9999999");
inline const QString kLedgerAccountEnd = QStringLiteral("zzzzzzzzzz");
inline const QString kCashAccount = QStringLiteral("1101");

// The range as the dialogs hand it over: trimmed, open ends filled in.
LedgerRange MakeLedgerRange(const QString& dateFrom, const QString& dateTo, const QString& accountFrom = {},
                            const QString& accountTo = {});
// A ledger print's request: rptDateFrom / rptDateTo the voucher dates, rptFrom / rptTo the accounts.
PrintRequest LedgerPrintRequest(const LedgerRange& r);
LedgerRange LedgerRangeOf(const PrintRequest& r);

// ---- work tables (this workstation's rows, one transaction each; throw db::Error) --------------

// 科目餘額表_tmp: one row per account of the range that has an entry up to the end date, with its
// opening balance as of the start date (0 when its opening window holds nothing).
void BuildOpeningBalances(db::Connection& c, const LedgerRange& r);
// 總分類帳_tmp: per account its opening balance (the rule above) and its debits and credits within
// the dates; an account with neither an opening-window entry nor a period entry gets no row.
void BuildGeneralLedgerTable(db::Connection& c, const LedgerRange& r);
// 試算表_tmp: per account the plain sums of its debits and credits before the start date (every
// account alike, all years) and within the dates; nothing netted.
void BuildTrialBalanceTable(db::Connection& c, const LedgerRange& r);

// ---- what the prints read ------------------------------------------------------------------------
// Each statement with its parameters; the work tables' readers keep to this workstation.

struct LedgerStatement {
    QString sql;
    db::Params params;
};

// The entries of 科目餘額表 in the range, each with its account's opening balance as of the start
// date (期初餘額, as BuildOpeningBalances computes it) and 借貸, no entry without an account or
// without an amount; ordered by account, date, voucher, kind, line. Read from the vouchers in one
// statement: no work table. The statement is written for `engine`, the same rows on either.
LedgerStatement SubsidiaryLedgerStatement(const LedgerRange& r, db::Engine engine);
// Rows of 總分類帳 of the account range (no empty code), by account.
LedgerStatement GeneralLedgerStatement(const LedgerRange& r);
// Rows of 試算表 of the account range without 3213 and without rows whose six figures are all 0.
LedgerStatement TrialBalanceStatement(const LedgerRange& r);
// Rows of 日記帳 dated within the range, by date, voucher, kind, line, entry.
LedgerStatement JournalStatement(const LedgerRange& r);
// Rows of 現金帳 dated within the range, by date, kind, voucher, line.
LedgerStatement CashMovementStatement(const LedgerRange& r);
// The cash balance from every cash movement before the date (0 when there is none).
double CashOpeningBalance(db::Connection& c, const QString& dateFrom);

// Whether the statement yields at least one row.
bool HasRows(db::Connection& c, const LedgerStatement& st);

// ---- a whole print in one call (the benchmark times these) ---------------------------------------

// The trial balance of the range: rebuilds this workstation's work table, returns its rows.
db::Rows TrialBalanceRows(db::Connection& c, const LedgerRange& r);
// One account's subsidiary ledger over the dates: its entries, every row carrying the opening
// balance in 期初餘額.
db::Rows AccountLedgerRows(db::Connection& c, const QString& account, const QString& dateFrom, const QString& dateTo);

// ---- running balances ----------------------------------------------------------------------------

// The change an entry makes to its account's balance on the account's own side.
double LedgerMovement(const QString& side, double debit, double credit);
