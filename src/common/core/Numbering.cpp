#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include "db/Locks.h"
#include "db/Table.h"
#include <algorithm>
#include <stdexcept>

QString NextMasterCode(const QString& highest)
{
    int first = -1;
    for (int i = 0; i < highest.size(); ++i)
        if (highest[i] >= QLatin1Char('0') && highest[i] <= QLatin1Char('9')) {
            first = i;
            break;
        }
    if (first < 0) return highest;
    const QString prefix = highest.left(first);
    const QString rest = highest.mid(first);
    int end = first;
    while (end < highest.size() && highest[end] >= QLatin1Char('0') && highest[end] <= QLatin1Char('9')) ++end;
    // Decimal increment on the digits themselves: no overflow whatever their number.
    QString digits = highest.mid(first, end - first);
    int i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    if (i < 0) digits.prepend(QLatin1Char('1'));
    while (digits.size() > 1 && digits[0] == QLatin1Char('0')) digits.remove(0, 1);
    return prefix + digits.rightJustified(rest.size(), QLatin1Char('0'));
}

QString HighestKey(db::Connection& c, const QString& table, const QString& column, bool* found)
{
    const db::Command read = HighestKeyRead(table, column);
    return HighestKeyOf(c.query(read.sql, read.params), found);
}

db::Command HighestKeyRead(const QString& table, const QString& column)
{
    return {QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(column, table), {}};
}

QString HighestKeyOf(const db::Rows& rows, bool* found)
{
    if (found) *found = !rows.empty();
    return rows.empty() ? QString() : rows.front().text(0).trimmed();
}

// ---- document numbers ----------------------------------------------------------------------------

namespace {

bool digitsOnly(const QString& s, int from)
{
    for (int i = from; i < s.size(); ++i)
        if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9')) return false;
    return true;
}

} // namespace

int SerialNumberLength(const NumberSeries& series)
{
    return (series.prefix == NumberSeries::Period::Day ? 7 : 5) + series.digits;
}

namespace {

// The numbers of one series for one date, as NextSerialNumber reads them.
struct SeriesRange {
    QString datePart, countPart;
    int length = 0;
    QString sql;   // the series' numbers, highest first
    db::Params params;

    SeriesRange(const QString& table, const QString& column, const NumberSeries& series, const QString& rocDate,
                const QMap<QString, QVariant>& kind)
    {
        using Period = NumberSeries::Period;
        datePart = series.prefix == Period::Day ? rocDate : rocDate.left(5);
        countPart = series.counts == Period::Day ? rocDate : rocDate.left(5);
        length = int(datePart.size()) + series.digits;
        const int fill = length - int(countPart.size());
        params = {countPart + QString(fill, QLatin1Char('0')), countPart + QString(fill, QLatin1Char('9'))};
        // A range on the column itself, so the key's index serves it on both engines.
        QString kindCondition;
        for (auto it = kind.begin(); it != kind.end(); ++it) {
            kindCondition += QStringLiteral(" AND %1 = ?").arg(db::sqlName(it.key()));
            params.push_back(it.value());
        }
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 <= ?%3 ORDER BY %1 DESC").arg(db::sqlName(column), db::sqlName(table), kindCondition);
    }
    bool isSeriesNumber(const QString& n) const { return n.size() == length && n.startsWith(countPart) && digitsOnly(n, int(countPart.size())); }
    // The serial a number of the series ends with; -1 for a number of another form.
    qlonglong serialOf(const QString& n) const { return isSeriesNumber(n) ? n.right(length - datePart.size()).toLongLong() : -1; }
    // The highest number of the range is the answer unless it has another form.
    bool decidedByHighest() const { return countPart == datePart; }
};

bool realDay(const QString& rocDate) { return rocDate.size() == 7 && DateOfRocDate(rocDate).isValid(); }

// The series' locks on a server, held to the save's end: a save of the same table and day (a serial
// counted by the day) or month (one counted by the month), and kind, waits while another one reads
// its highest number and writes the next. A serial counted by the day shares its month besides, one
// counted by the month holds it alone, so that a daily and a monthly series of one table (a switch
// changed) never hand out one number twice, while the saves of two days do not wait for each other.
// The months before the days, each in their text order.
QString seriesKey(const QString& table, const QString& column, const QString& period, const QMap<QString, QVariant>& kind)
{
    QStringList key{table, column, period};
    for (auto it = kind.begin(); it != kind.end(); ++it) key << it.key() << it.value().toString();
    return key.join(QChar(0x1F)).toLower();
}

void lockSeries(db::Connection& c, const QString& table, const QString& column, const NumberSeries& series, const QStringList& rocDates,
                const QMap<QString, QVariant>& kind)
{
    const bool daily = series.counts == NumberSeries::Period::Day;
    QStringList months, days;
    for (const QString& date : rocDates) {
        // No number is handed out for what is no day; its month and day keys would be one key,
        // taken shared and then alone, where two saves holding it shared wait for each other.
        if (!realDay(date)) continue;
        months << seriesKey(table, column, date.left(5), kind);
        if (daily) days << seriesKey(table, column, date.left(7), kind);
    }
    if (!daily) return db::lockKeys(c, QStringLiteral("單號"), months);
    db::lockKeysShared(c, QStringLiteral("單號"), months);
    db::lockKeys(c, QStringLiteral("單號"), days);
}

bool usableSeries(const NumberSeries& series)
{
    return series.digits >= 1 && series.digits <= 9 && !(series.prefix == NumberSeries::Period::Month && series.counts == NumberSeries::Period::Day);
}


void checkSeries(const NumberSeries& series, const QString& rocDate)
{
    if (!usableSeries(series)) throw std::invalid_argument("NextSerialNumber: unusable number series");
    if (!realDay(rocDate)) throw RuleViolation(QStringLiteral("「日期」日期輸入錯誤!"));
}

QString numberAfter(const SeriesRange& range, const NumberSeries& series, const QString& rocDate, qlonglong highest)
{
    using Period = NumberSeries::Period;
    qlonglong last = 1;
    for (int i = 0; i < series.digits; ++i) last *= 10;
    --last;
    if (highest >= last) {
        const QString when = series.counts == Period::Day
                                 ? QStringLiteral("%1 當日").arg(RocDateDisplay(rocDate))
                                 : QStringLiteral("%1 月份").arg(RocMonthDisplay(rocDate.left(5)));
        throw RuleViolation(QStringLiteral("%1的流水號已用完(最多 %2 號), 無法再取得新單號!").arg(when).arg(last));
    }
    return range.datePart + QString::number(highest + 1).rightJustified(series.digits, QLatin1Char('0'));
}

// The highest serial from the first row of the range (none: 0); -1 when that row has another form.
qlonglong highestOfTop(const SeriesRange& range, const db::Rows& top) { return top.empty() ? 0 : range.serialOf(top[0].text(0)); }

} // namespace

QString NextSerialNumber(db::Connection& c, const QString& table, const QString& column, const NumberSeries& series,
                         const QString& rocDate, const QMap<QString, QVariant>& kind)
{
    checkSeries(series, rocDate);
    const SeriesRange range(table, column, series, rocDate, kind);
    lockSeries(c, table, column, series, {rocDate}, kind);
    qlonglong highest = -1;
    if (range.decidedByHighest()) highest = highestOfTop(range, c.query(range.sql + QStringLiteral(" LIMIT 1"), range.params));
    if (highest < 0) {
        highest = 0;
        for (const db::Row& r : c.query(range.sql, range.params)) highest = std::max(highest, range.serialOf(r.text(0)));
    }
    return numberAfter(range, series, rocDate, highest);
}

void LockSerialNumbers(db::Connection& c, const QString& table, const QString& column, const NumberSeries& series, const QStringList& rocDates,
                       const QMap<QString, QVariant>& kind)
{
    lockSeries(c, table, column, series, rocDates, kind);
}

std::optional<db::Command> SerialNumberRead(db::Connection& c, const QString& table, const QString& column, const NumberSeries& series,
                                            const QString& rocDate, const QMap<QString, QVariant>& kind)
{
    // None where NextSerialNumber refuses the date or reads every number.
    std::optional<db::Command> read = SerialNumberReadAhead(table, column, series, rocDate, kind);
    if (read) lockSeries(c, table, column, series, {rocDate}, kind);
    return read;
}

std::optional<QString> SerialNumberFrom(const db::Rows& read, const QString& table, const QString& column, const NumberSeries& series,
                                        const QString& rocDate, const QMap<QString, QVariant>& kind)
{
    const SeriesRange range(table, column, series, rocDate, kind);
    const qlonglong highest = highestOfTop(range, read);
    if (highest < 0) return std::nullopt;
    return numberAfter(range, series, rocDate, highest);
}

std::optional<db::Command> SerialNumberReadAhead(const QString& table, const QString& column, const NumberSeries& series, const QString& rocDate,
                                                 const QMap<QString, QVariant>& kind)
{
    if (!usableSeries(series) || !realDay(rocDate)) return std::nullopt;
    const SeriesRange range(table, column, series, rocDate, kind);
    if (!range.decidedByHighest()) return std::nullopt;
    return db::Command{range.sql + QStringLiteral(" LIMIT 1"), range.params};
}

QString SeriesReadAheadTables(const db::Command& readAhead, db::Params& params)
{
    // The read's first two values bound the series.
    params.insert(params.end(), readAhead.params.begin(), readAhead.params.end());
    params.insert(params.end(), readAhead.params.begin(), readAhead.params.begin() + 2);
    return QStringLiteral("series_top AS (%1), series_range AS MATERIALIZED (SELECT CAST(? AS TEXT) AS lo, CAST(? AS TEXT) AS hi)").arg(readAhead.sql);
}

QString AboveSeriesHighest(const QString& column, const QString& otherColumn)
{
    return QStringLiteral("%1 > COALESCE((SELECT %2 FROM series_top), '') AND %1 >= (SELECT lo FROM series_range) AND %1 <= (SELECT hi FROM series_range)")
        .arg(db::sqlName(otherColumn), db::sqlName(column));
}
