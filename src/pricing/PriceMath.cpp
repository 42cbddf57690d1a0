/*
 * Turns typed price text into its displayed and stored forms and builds escaped LIKE patterns; the
 * product listing in ProductBulkAdjust.cpp binds those patterns as parameters beside its own
 * ESCAPE '!' clause.
 */
#include "pricing/PriceMath.h"
#include "common/core/Text.h"
#include "db/Database.h"

namespace pricing {

QString FormatFixed(double value, int decimals) { return QString::number(RoundTo(value, decimals), 'f', decimals); }

QString FormatEntry(const QString& text, int decimals)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? FormatFixed(v, decimals) : text;
}

QString PlainNumber(const QString& text) { return NumberToText(db::jetVal(text)); }

QString LikePrefix(const QString& text) { return LikeEscaped(UpperAscii(text)) + '%'; }
QString LikeContains(const QString& text) { return '%' + LikeEscaped(UpperAscii(text)) + '%'; }

} // namespace pricing
