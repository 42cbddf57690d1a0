#pragma once
// Codes of the reference masters (the proposal of the next code, the highest stored key) and the
// numbers of documents (daily and monthly serial series).
#include "db/Database.h"
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

// The code after `highest`: the characters before the first digit are kept as the prefix, the
// rest from the first digit on is read by its leading digits, 1 is added and the sum is written
// with at least as many digits as the rest has characters ("A12B" -> "A013", "9999" -> "10000").
// A code without a digit comes back unchanged.
QString NextMasterCode(const QString& highest);

// The highest value of `column` in `table` in text order, trimmed; empty when the table is
// empty (found = false). Throws db::Error.
QString HighestKey(db::Connection& c, const QString& table, const QString& column, bool* found = nullptr);
// Its statement, for a read sent with others, and the key its rows give.
db::Command HighestKeyRead(const QString& table, const QString& column);
QString HighestKeyOf(const db::Rows& rows, bool* found = nullptr);

// ---- document numbers ----------------------------------------------------------------------------

// A series of document numbers: a date part taken from the document's date, then a zero-padded
// serial that starts at 1 in every day or month.
struct NumberSeries {
    enum class Period { Day, Month };
    Period prefix = Period::Day;   // the number begins with the RocDate (7) or its RocMonth (5)
    Period counts = Period::Day;   // the serial restarts every day, or runs on through the month
    int digits = 3;                // serial width; serials 1 .. 10^digits - 1
};

// RocDate + "001".."999" (10 characters).
inline constexpr NumberSeries kDailySerial{NumberSeries::Period::Day, NumberSeries::Period::Day, 3};
// RocMonth + "0001".."9999" (9 characters).
inline constexpr NumberSeries kMonthlySerial{NumberSeries::Period::Month, NumberSeries::Period::Month, 4};
// RocDate + "0001".."9999" (11 characters; vouchers).
inline constexpr NumberSeries kVoucherSerial{NumberSeries::Period::Day, NumberSeries::Period::Day, 4};
// RocDate + a serial of 3 digits running through the month (sales under the monthly serial switch).
inline constexpr NumberSeries kDailyNumberMonthlySerial{NumberSeries::Period::Day, NumberSeries::Period::Month, 3};

// The length of the series' numbers.
int SerialNumberLength(const NumberSeries& series);

// The next number of `series` for a document dated `rocDate` (7-character RocDate) among the values
// of `column` in `table`: the date part, then one more than the highest serial of that day (or month).
// Only numbers of the series' exact form count (the date part, digits only, the full length), so a
// typed number of another form never moves or shortens the serial; a back-dated document takes the
// next number of its own date. Call it inside the save's transaction and write the number in the
// same transaction: on a server it locks the series first (db/Locks.h), to the transaction's end.
// `kind` restricts the numbers read to the rows holding these column values (documents of several
// kinds in one table, each kind with a series of its own).
// Throws RuleViolation when the series of that day or month is full, or when the date is not a real
// day; db::Error when the database fails.
QString NextSerialNumber(db::Connection& c, const QString& table, const QString& column, const NumberSeries& series,
                         const QString& rocDate, const QMap<QString, QVariant>& kind = {});
// On a server, the series of `table`'s `column` for the documents dated `rocDates` locked as
// NextSerialNumber locks it (to the transaction's end): for a caller that takes them before locks
// that must come after them (the vouchers' month sums).
void LockSerialNumbers(db::Connection& c, const QString& table, const QString& column, const NumberSeries& series, const QStringList& rocDates,
                       const QMap<QString, QVariant>& kind = {});
// The same in two steps, for a caller that sends the read with its own: the read (none when the
// date is not a real day or the series is not decided by its highest number; the series locked
// ahead of it), then the number from its rows (none when the highest has another form: ask
// NextSerialNumber). The read answers only while nothing in the series was written or removed since it.
std::optional<db::Command> SerialNumberRead(db::Connection& c, const QString& table, const QString& column, const NumberSeries& series,
                                            const QString& rocDate, const QMap<QString, QVariant>& kind = {});
std::optional<QString> SerialNumberFrom(const db::Rows& read, const QString& table, const QString& column, const NumberSeries& series,
                                        const QString& rocDate, const QMap<QString, QVariant>& kind = {});
// For reads of other tables naming numbers of the series, sent ahead of its lock in one statement:
// the read of its highest number as SerialNumberRead sends it (none where that gives none); the
// statement's common tables (for its WITH), `series_top` that highest (column `column`) and
// `series_range` the series' bounds, their values appended to `params`; and a condition on another
// table's `otherColumn` finding the numbers of the series above that highest. The bounds reach the
// condition as values the planner does not see, so the server keeps one plan for the statement
// rather than planning it for every day's values. The number handed out later is among those found
// unless the highest went since.
std::optional<db::Command> SerialNumberReadAhead(const QString& table, const QString& column, const NumberSeries& series, const QString& rocDate,
                                                 const QMap<QString, QVariant>& kind = {});
QString SeriesReadAheadTables(const db::Command& readAhead, db::Params& params);
QString AboveSeriesHighest(const QString& column, const QString& otherColumn);
