/*
 * Checks uniform invoice numbers and periods, works out the next free number of a period, and
 * reads or replaces the range table 發票月份資料. A range is stored as its first number alone, and its
 * end is computed at every read. Proposal and hand-out share one search and differ in what an
 * empty result becomes: an empty text or a FieldRuleViolation that names the field. Nothing is
 * reserved here: a number counts as used once it stands in 發票列印作業, so NextInvoiceNumber and the
 * storing of the invoice belong in one transaction.
 */
#include "invoicing/InvoiceNumbers.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"

namespace {

// Tests the half-open span from `from` up to but not including `to`. The length is not checked, so
// callers must do that first. Only ASCII digits pass; full-width digits are refused.
bool digitsAt(const QString& s, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9')) return false;
    return true;
}

const QString kTitle = QStringLiteral("錯誤");
// The boxes a refusal sends the cursor to: the number refused, or the period without numbers left.
const QString kNumberColumn = QStringLiteral("發票號碼"), kPeriodColumn = QStringLiteral("發票月份");

} // namespace

bool IsUniformInvoiceNumber(const QString& number)
{
    // The length goes first because the indexing below relies on ten characters. Nothing is
    // trimmed here, so a number with a blank around it fails.
    if (number.size() != 10) return false;
    for (int i = 0; i < 2; ++i)
        if (number[i] < QLatin1Char('A') || number[i] > QLatin1Char('Z')) return false;
    return digitsAt(number, 2, 10);
}

bool IsInvoicePeriod(const QString& period)
{
    if (period.size() != 7 || !digitsAt(period, 0, 7)) return false;
    const int first = period.mid(3, 2).toInt(), second = period.mid(5, 2).toInt();
    // "1131112" gives 11 and 12 and passes; "1131213" fails because 12 is even, and "1131101"
    // because a period never runs into the next year.
    return first >= 1 && first <= 11 && first % 2 == 1 && second == first + 1;
}

bool BookletRange::contains(const QString& number) const
{
    // With the form checked, both texts have equal length, so text order equals numeric order.
    // Without that check "AB000001005" would count as lying between AB00000001 and AB00000250.
    return IsUniformInvoiceNumber(number) && number.left(2) == first.left(2) && number >= first && number <= last;
}

QString BookletRangeEnd(const QString& first)
{
    // The first number is itself part of the range, hence the minus one: AB00000001 ends at
    // AB00000250. The cap keeps eight digits: AB99999900 ends at AB99999999 instead of running
    // into a ninth digit.
    const qlonglong end = std::min<qlonglong>(first.mid(2).toLongLong() + kBookletSize - 1, 99999999);
    return first.left(2) + QString::number(end).rightJustified(8, QLatin1Char('0'));
}

db::Command BookletRangesRead(const QString& period)
{
    return {QStringLiteral("SELECT 發票號碼 FROM 發票月份資料 WHERE 發票月份 = ? ORDER BY 發票號碼"), {period.trimmed()}};
}

std::vector<BookletRange> BookletRangesOf(const db::Rows& rows)
{
    // Column 0 must hold the number, so a statement whose rows come here has to select 發票號碼 first.
    std::vector<BookletRange> out;
    for (const db::Row& r : rows) {
        const QString first = r.text(0).trimmed();
        if (IsUniformInvoiceNumber(first)) out.push_back({first, BookletRangeEnd(first)});
    }
    return out;
}

std::vector<BookletRange> ReadBookletRanges(db::Connection& c, const QString& period)
{
    const db::Command read = BookletRangesRead(period);
    return BookletRangesOf(c.query(read.sql, read.params));
}

namespace {

// The number after the highest one stored in the range; "" when the range is used up.
QString nextInRange(db::Connection& c, const BookletRange& range)
{
    const db::Rows used = c.query(QStringLiteral("SELECT 發票號碼 FROM 發票列印作業 WHERE 發票號碼 >= ? AND 發票號碼 <= ? "
                                                 "ORDER BY 發票號碼 DESC"),
                                  {range.first, range.last});
    // Rows come highest first, so the first well-formed one decides. With AB00000120 as the
    // highest stored, the result is AB00000121 even if AB00000050 is absent; gaps below are not
    // refilled.
    for (const db::Row& r : used) {
        const QString n = r.text(0);
        if (!range.contains(n)) continue;   // a stored text of another form between the two
        // Once the last number is stored the range counts as used up, and the caller moves on to
        // the next range.
        if (n == range.last) return {};
        return n.left(2) + QString::number(n.mid(2).toLongLong() + 1).rightJustified(8, QLatin1Char('0'));
    }
    return range.first;
}

// "" with `hasRange` telling whether the period has any range at all.
QString nextNumber(db::Connection& c, const QString& period, bool& hasRange)
{
    const std::vector<BookletRange> ranges = ReadBookletRanges(c, period);
    // Set before the search, so that an empty result can be told apart: no range registered, or
    // all of them used up.
    hasRange = !ranges.empty();
    for (const BookletRange& r : ranges) {
        const QString n = nextInRange(c, r);
        if (!n.isEmpty()) return n;
    }
    return {};
}

} // namespace

QString ProposeInvoiceNumber(db::Connection& c, const QString& period)
{
    bool hasRange = false;
    return nextNumber(c, period.trimmed(), hasRange);
}

QString NextInvoiceNumber(db::Connection& c, const QString& period)
{
    bool hasRange = false;
    const QString n = nextNumber(c, period.trimmed(), hasRange);
    if (n.isEmpty())
        throw FieldRuleViolation(hasRange ? BookletUsedUpMessage(period.trimmed()) : NoBookletMessage(period.trimmed()), kPeriodColumn, kTitle);
    return n;
}

void CheckInvoiceNumber(db::Connection& c, const QString& number, const QString& period)
{
    // Tested before the read, so a malformed number is reported ahead of a missing range and costs
    // no query. The overload below tests again for callers that bring their own ranges.
    if (!IsUniformInvoiceNumber(number)) throw FieldRuleViolation(InvoiceNumberFormMessage(), kNumberColumn, kTitle);
    CheckInvoiceNumber(number, period, ReadBookletRanges(c, period.trimmed()));
}

void CheckInvoiceNumber(const QString& number, const QString& period, const std::vector<BookletRange>& ranges)
{
    if (!IsUniformInvoiceNumber(number)) throw FieldRuleViolation(InvoiceNumberFormMessage(), kNumberColumn, kTitle);
    if (ranges.empty()) throw FieldRuleViolation(NoBookletMessage(period.trimmed()), kPeriodColumn, kTitle);
    for (const BookletRange& r : ranges)
        if (r.contains(number)) return;
    throw FieldRuleViolation(InvoiceNumberOutsideMessage(number, period.trimmed()), kNumberColumn, kTitle);
}

QString InvoiceNumberFormMessage() { return QStringLiteral("「發票號碼」須為兩個大寫英文字母加八位數字!"); }

QString InvoiceNumberOutsideMessage(const QString& number, const QString& period)
{
    // Both texts are filled in by one arg call, so a percent sign inside either is not taken for a
    // placeholder.
    return QStringLiteral("發票號碼「%1」不在發票月份「%2」的發票號碼範圍內!").arg(number, period);
}

QString NoBookletMessage(const QString& period)
{
    return QStringLiteral("發票月份「%1」尚未登錄發票號碼, 請先在「發票月份資料」登錄!").arg(period);
}

QString BookletUsedUpMessage(const QString& period)
{
    return QStringLiteral("發票月份「%1」的發票號碼已用完, 請先在「發票月份資料」登錄新的發票號碼!").arg(period);
}

std::vector<BookletRow> ReadBooklets(db::Connection& c)
{
    std::vector<BookletRow> out;
    // A converted range without its period or number first on both engines.
    const QString order = db::nullsAsEmbedded({QStringLiteral("發票月份"), QStringLiteral("發票號碼")}, c.engine());
    for (const db::Row& r : c.query(QStringLiteral("SELECT 發票月份, 發票號碼 FROM 發票月份資料 ORDER BY ") + order))
        out.push_back({r.text(0).trimmed(), r.text(1).trimmed()});
    return out;
}

void WriteBooklets(db::Connection& c, const std::vector<BookletRow>& rows)
{
    // Every row is checked before the transaction opens, in the same trimmed form that is inserted
    // later. The message counts rows from 1. An empty list passes and leaves the table empty.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!IsInvoicePeriod(rows[i].period.trimmed()) || !IsUniformInvoiceNumber(rows[i].first.trimmed()))
            throw RuleViolation(QStringLiteral("第%1筆資料輸入錯誤: 「發票月份」須為年份加兩個月份(例如1131112), "
                                               "「發票號碼」須為兩個大寫英文字母加八位數字!")
                                    .arg(i + 1),
                                kTitle);
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 發票月份資料"));
    for (const BookletRow& r : rows)
        c.exec(QStringLiteral("INSERT INTO 發票月份資料 (發票月份, 發票號碼) VALUES (?, ?)"), {r.period.trimmed(), r.first.trimmed()});
    tx.commit();
}
