#include "common/core/NumberSearch.h"
#include "common/core/Text.h"
#include "db/Table.h"

namespace {

// Digits and signs: characters without case, one byte and one character each, so that a number
// containing more of them than the width is longer than the width.
bool plain(const QString& text)
{
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
            (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')))
            return false;
    return true;
}

// `like` applied to the column: the numbers containing the whole-width text `t`.
NumberCondition whole(const QString& outer, const QString& table, const QString& column, const QString& t, int width,
                      const QString& like)
{
    return {QStringLiteral("%1 IN (SELECT %3 FROM %2 WHERE %3 = ? UNION ALL SELECT %3 FROM %2 WHERE length(%3) > %4 AND %5)")
                .arg(outer, table, column, QString::number(width), like.arg(column)),
            {t, QStringLiteral("%") + LikeEscaped(t) + QStringLiteral("%")}};
}

bool isWhole(const QString& t, int width) { return width > 0 && t.size() >= width && plain(t); }

NumberCondition search(const QString& outer, const QString& table, const QString& column, const QString& text, const QString& like)
{
    const QString t = text.trimmed();
    const int width = NumberWidth(table, column);
    if (isWhole(t, width)) return whole(outer, table, column, t, width, like);
    return {like.arg(outer), {QStringLiteral("%") + LikeEscaped(t) + QStringLiteral("%")}};
}

} // namespace

NumberCondition NumberContains(const QString& outer, const QString& table, const QString& column, const QString& text,
                               db::Engine engine)
{
    // SQLite's LIKE already ignores the case of ASCII letters, the only ones its upper() changes.
    return search(outer, table, column, text,
                  engine == db::Engine::SQLite ? QStringLiteral("%1 LIKE ? ESCAPE '!'") : QStringLiteral("upper(%1) LIKE upper(?) ESCAPE '!'"));
}

NumberCondition NumberLike(const QString& outer, const QString& table, const QString& column, const QString& text)
{
    return search(outer, table, column, text, QStringLiteral("%1 LIKE ? ESCAPE '!'"));
}

int NumberWidth(const QString& table, const QString& column)
{
    const db::Table* t = db::findTable(table);
    const db::Column* c = t ? t->column(column) : nullptr;
    return c && c->isText() ? c->bytes : 0;
}
