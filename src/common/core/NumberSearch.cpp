#include "common/core/NumberSearch.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include <optional>

namespace {

bool caseless(const QString& text)
{
    for (const QChar ch : text)
        if (ch.toUpper() != ch || ch.toLower() != ch) return false;
    return true;
}

// The equality when `text` fills the width, else nothing.
std::optional<NumberCondition> whole(const QString& column, const QString& t, int width)
{
    if (width > 0 && !t.isEmpty() && LenBytes(t) >= width && caseless(t)) return NumberCondition{QStringLiteral("%1 = ?").arg(column), t};
    return std::nullopt;
}

QString containing(const QString& t) { return QStringLiteral("%") + LikeEscaped(t) + QStringLiteral("%"); }

} // namespace

NumberCondition NumberContains(const QString& column, const QString& text, int width, db::Engine engine)
{
    const QString t = text.trimmed();
    if (auto w = whole(column, t, width)) return *w;
    // SQLite's LIKE already ignores the case of ASCII letters, the only ones its upper() changes.
    if (engine == db::Engine::SQLite) return {QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(column), containing(t)};
    return {QStringLiteral("upper(%1) LIKE upper(?) ESCAPE '!'").arg(column), containing(t)};
}

NumberCondition NumberLike(const QString& column, const QString& text, int width)
{
    const QString t = text.trimmed();
    if (auto w = whole(column, t, width)) return *w;
    return {QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(column), containing(t)};
}

int NumberWidth(const QString& table, const QString& column)
{
    const db::Table* t = db::findTable(table);
    const db::Column* c = t ? t->column(column) : nullptr;
    return c && c->isText() ? c->bytes : 0;
}
