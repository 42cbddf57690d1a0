#include "common/core/NumberSearch.h"
#include "common/core/Text.h"
#include "db/Table.h"

namespace {
bool caseless(const QString& text)
{
    for (const QChar ch : text)
        if (ch.toUpper() != ch || ch.toLower() != ch) return false;
    return true;
}
} // namespace

NumberCondition NumberContains(const QString& column, const QString& text, int width, bool ignoreCase)
{
    const QString t = text.trimmed();
    if (width > 0 && !t.isEmpty() && LenBytes(t) >= width && caseless(t)) return {QStringLiteral("%1 = ?").arg(column), t};
    const QString pattern = QStringLiteral("%") + LikeEscaped(t) + QStringLiteral("%");
    if (ignoreCase) return {QStringLiteral("upper(%1) LIKE upper(?) ESCAPE '!'").arg(column), pattern};
    return {QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(column), pattern};
}

int NumberWidth(const QString& table, const QString& column)
{
    const db::Table* t = db::findTable(table);
    const db::Column* c = t ? t->column(column) : nullptr;
    return c && c->isText() ? c->bytes : 0;
}
