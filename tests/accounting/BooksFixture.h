#pragma once
// Vouchers of two years (ROC 112 and 113) written straight into the voucher tables, with the chart
// of accounts they use and the company, and what the books must show computed here from the same
// list, independently of the saved queries.
#include "DbFixture.h"
#include "db/Database.h"
#include <QString>
#include <map>
#include <vector>

namespace books {


struct Account {
    const char* code;
    const char* name;
    const char* classCode;
    const char* className;
    const char* side;
};

// One account entry: what a voucher line gives one account.
struct Entry {
    QString date, account;
    double debit = 0, credit = 0;
    QString voucher;
};

// Inserts a row of named values.
void insert(db::Connection& c, const char* table, const std::vector<std::pair<const char*, QVariant>>& values);

const std::vector<Account>& chart();
// Writes the chart of accounts and the company.
void writeChart(db::Connection& c);

// The two years of vouchers of every kind; returns their entries.
std::vector<Entry> writeTwoYears(db::Connection& c);

// A transfer voucher with lines (debit account, debit, credit account, credit; "" leaves a side empty).
struct TransferLine {
    const char* debit;
    double debitAmount;
    const char* credit;
    double creditAmount;
};
void transfer(db::Connection& c, std::vector<Entry>& entries, const QString& id, const QString& date,
              const std::vector<TransferLine>& lines);
// A cash receipt (credits the lines' accounts, debits 1101) or payment (the other way round).
void cash(db::Connection& c, std::vector<Entry>& entries, bool receipt, const QString& number, const QString& date,
          const std::vector<std::pair<const char*, double>>& lines);

// The side of an account in the chart ("借方", "貸方"; "" when absent).
QString sideOf(const QString& account);
// Debit - credit for "借方" accounts, credit - debit for the others.
double signedAmount(const QString& account, double debit, double credit);
// Whether an account is a balance-sheet account (code beginning 1, 2 or 3).
bool balanceSheet(const QString& account);
// The opening balance of an account as of a start date by the opening-balance rule.
double opening(const std::vector<Entry>& entries, const QString& account, const QString& start);
// The signed sum of a class's entries over a span of months, with the class's sign.
double classAmount(const std::vector<Entry>& entries, const QString& classCode, const QString& fromMonth,
                   const QString& toMonth);
// Income - expenses of the income-statement classes over a span of months.
double periodResult(const std::vector<Entry>& entries, const QString& fromMonth, const QString& toMonth);

// A page model's number text back as a number ("1,234.5" -> 1234.5, "-800" -> -800, "" -> 0).
double amountOf(const QString& text);

} // namespace books
