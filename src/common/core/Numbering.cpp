#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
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
    const db::Rows rows =
        c.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(column, table));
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

QString NextSerialNumber(db::Connection& c, const QString& table, const QString& column, const NumberSeries& series,
                         const QString& rocDate)
{
    using Period = NumberSeries::Period;
    if (series.digits < 1 || series.digits > 9 || (series.prefix == Period::Month && series.counts == Period::Day))
        throw std::invalid_argument("NextSerialNumber: unusable number series");
    if (rocDate.size() != 7 || !DateOfRocDate(rocDate).isValid())
        throw RuleViolation(QStringLiteral("「日期」日期輸入錯誤!"));

    const QString datePart = series.prefix == Period::Day ? rocDate : rocDate.left(5);
    const QString countPart = series.counts == Period::Day ? rocDate : rocDate.left(5);
    const int length = datePart.size() + series.digits;
    const int fill = length - int(countPart.size());
    const QString low = countPart + QString(fill, QLatin1Char('0'));
    const QString high = countPart + QString(fill, QLatin1Char('9'));
    auto isSeriesNumber = [&](const QString& n) { return n.size() == length && n.startsWith(countPart) && digitsOnly(n, int(countPart.size())); };

    // A range on the column itself, so the key's index serves it on both engines.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 <= ? ORDER BY %1 DESC")
                            .arg(db::sqlName(column), db::sqlName(table));
    qlonglong highest = -1;
    if (countPart == datePart) {
        // The highest number of the range is the answer unless it has another form.
        const db::Rows top = c.query(sql + QStringLiteral(" LIMIT 1"), {low, high});
        if (top.empty()) highest = 0;
        else if (isSeriesNumber(top[0].text(0))) highest = top[0].text(0).right(series.digits).toLongLong();
    }
    if (highest < 0) {
        highest = 0;
        for (const db::Row& r : c.query(sql, {low, high})) {
            const QString n = r.text(0);
            if (isSeriesNumber(n)) highest = std::max(highest, n.right(series.digits).toLongLong());
        }
    }

    qlonglong last = 1;
    for (int i = 0; i < series.digits; ++i) last *= 10;
    --last;
    if (highest >= last) {
        const QString when = series.counts == Period::Day
                                 ? QStringLiteral("%1 當日").arg(RocDateDisplay(rocDate))
                                 : QStringLiteral("%1 月份").arg(RocMonthDisplay(rocDate.left(5)));
        throw RuleViolation(QStringLiteral("%1的流水號已用完(最多 %2 號), 無法再取得新單號!").arg(when).arg(last));
    }
    return datePart + QString::number(highest + 1).rightJustified(series.digits, QLatin1Char('0'));
}
