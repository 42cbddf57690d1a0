#include "common/core/Numbering.h"
#include "db/Database.h"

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
