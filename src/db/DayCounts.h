#pragma once
// Day numbers counted alike in SQL and in C++: days since 0000-03-01 of a Gregorian date, so that
// the difference of two is a count of days. Over a RocDate's parts (read through jet_val, as a
// stored text may hold anything) the same count as a view computes it, for a day worked out in
// C++ to be compared with or subtracted from.
#include <QDate>
#include <QString>

namespace db {

// The day number of a date given as three integer expressions.
inline QString DayNumberSql(const QString& y, const QString& m, const QString& d)
{
    const QString yy = QStringLiteral("(%1 - CASE WHEN %2 <= 2 THEN 1 ELSE 0 END)").arg(y, m);
    return QStringLiteral("(365 * %1 + %1 / 4 - %1 / 100 + %1 / 400 + (153 * ((%2 + 9) % 12) + 2) / 5 + %3)").arg(yy, m, d);
}

// The integer parts of a RocDate "YYYMMDD" held by the SQL expression `rocDate`: its year (the
// Gregorian one) with 1, its month with 2 and its day with 3. A part is read up to a point
// ("113.9.9" has month 0 and day 0): the server rounds a fraction it casts to an integer, where the
// embedded engine drops it. 64 bits on both, as a year read with an exponent ("1e7") takes them;
// the server's INTEGER would refuse it, or its day count, and the whole statement with it.
inline QString RocDatePartSql(const QString& rocDate, int part)
{
    const int from = part == 1 ? 1 : part == 2 ? 4 : 6, length = part == 1 ? 3 : 2;
    const QString value =
        QStringLiteral("CAST(jet_val(replace(substr(%1, %2, %3), '.', 'x')) AS BIGINT)").arg(rocDate).arg(from).arg(length);
    return part == 1 ? value + QStringLiteral(" + 1911") : value;
}

// DayNumberSql of a day, computed here.
inline qint64 DayNumberOf(QDate day)
{
    const qint64 m = day.month(), yy = day.year() - (m <= 2 ? 1 : 0);
    return 365 * yy + yy / 4 - yy / 100 + yy / 400 + (153 * ((m + 9) % 12) + 2) / 5 + day.day();
}

} // namespace db
