#pragma once
// Uniform invoice numbers and the booklet ranges they come from.
//
//   UniformInvoiceNumber  two capital letters (the track) and eight digits: "AB12345678"
//   InvoicePeriod         YYY + the two months of the period: "1131112"
//   booklet range         a row of 發票月份資料: the first number of 250 consecutive numbers of a period
//
// A new invoice takes the next number of its period's ranges, handed out inside the save's
// transaction: the ranges in the order of their first numbers, in each one past the highest number
// stored in it, so that no number is handed out twice and none inside a range is passed over. A
// typed number must have the form and lie in one of the period's ranges.
#include "db/Database.h"
#include <QString>
#include <vector>

namespace db { class Connection; }

inline constexpr int kBookletSize = 250;

// Two capital letters A-Z and eight digits.
bool IsUniformInvoiceNumber(const QString& number);
// Three digits of a year, then an odd month and the month after it (01-02 ... 11-12).
bool IsInvoicePeriod(const QString& period);

struct BookletRange {
    QString first, last;   // both included
    bool contains(const QString& number) const;
};

// The last number of the range that starts at `first` (a well-formed number).
QString BookletRangeEnd(const QString& first);
// The period's ranges in the order of their first numbers; rows that are no well-formed number
// are passed over. Throws db::Error.
std::vector<BookletRange> ReadBookletRanges(db::Connection& c, const QString& period);
// The same read as a statement (to go with others), and the ranges of its rows.
db::Command BookletRangesRead(const QString& period);
std::vector<BookletRange> BookletRangesOf(const db::Rows& rows);

// The number a new invoice of the period would get now; "" when the period has no range or every
// range is used up. For the window's proposal; the save hands the number out itself. Throws db::Error.
QString ProposeInvoiceNumber(db::Connection& c, const QString& period);
// The next number of the period, for a save inside its transaction (which holds the write lock).
// Throws RuleViolation when the period has no range or its ranges are used up; db::Error.
QString NextInvoiceNumber(db::Connection& c, const QString& period);
// A typed number: refuses (RuleViolation) one that is not two capital letters and eight digits, or
// that lies in none of the period's ranges. Throws db::Error.
void CheckInvoiceNumber(db::Connection& c, const QString& number, const QString& period);
// The same against the period's ranges already read.
void CheckInvoiceNumber(const QString& number, const QString& period, const std::vector<BookletRange>& ranges);

// The messages.
QString InvoiceNumberFormMessage();
QString InvoiceNumberOutsideMessage(const QString& number, const QString& period);
QString NoBookletMessage(const QString& period);
QString BookletUsedUpMessage(const QString& period);

// ---- the booklet table ---------------------------------------------------------------------------

struct BookletRow {
    QString period, first;
};
// Every row of 發票月份資料 by period and first number. Throws db::Error.
std::vector<BookletRow> ReadBooklets(db::Connection& c);
// Replaces the whole table by `rows` in one transaction. Refuses (RuleViolation, nothing written)
// a row whose period or first number is not well formed. Throws db::Error.
void WriteBooklets(db::Connection& c, const std::vector<BookletRow>& rows);
