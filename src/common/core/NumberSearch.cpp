#include "common/core/NumberSearch.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include <algorithm>

namespace {

bool letter(QChar ch) { return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')); }

// Printable ASCII: one byte and one character each, so that a number containing more of them than
// the width is longer than the width; with `letters` false also without case.
bool plain(const QString& text, bool letters)
{
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e || (!letters && letter(ch))) return false;
    return true;
}

QString likePattern(const QString& t) { return QStringLiteral("%") + LikeEscaped(t) + QStringLiteral("%"); }

// What the numbers found are read as: the number column alone, in a condition "outer IN (...)",
// or rows of the table with their columns, each once.
struct Reading {
    QString outer;            // the condition's expression; empty: rows
    QStringList columns;      // read from the table (the number column first)

    bool rows() const { return outer.isEmpty(); }
    // The columns as `table` gives them, qualified where another table stands beside it.
    QString list(const QString& table = {}) const
    {
        if (table.isEmpty()) return columns.join(QStringLiteral(", "));
        QStringList out;
        for (const QString& c : columns) out << table + QLatin1Char('.') + c;
        return out.join(QStringLiteral(", "));
    }
    // Parts that may find a number twice: for rows each once, for the condition kept as they come.
    QString then() const { return rows() ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL "); }
    NumberCondition make(const QString& source, db::Params params) const
    {
        if (rows()) return {source, std::move(params), false};
        return {QStringLiteral("%1 IN (%2)").arg(outer, source), std::move(params), false};
    }
};

// The numbers longer than the width that `like` finds: the partial index holds them.
QString longerNumbers(const Reading& r, const QString& table, const QString& column, int width, const QString& like)
{
    return QStringLiteral("SELECT %2 FROM %1 WHERE length(%3) > %4 AND %5").arg(table, r.list(), column, QString::number(width), like.arg(column));
}

// The spellings of `t` in either case of its letters (at most 16).
QStringList caseVariants(const QString& t)
{
    QStringList out{t.toUpper()};
    for (int i = 0; i < t.size(); ++i)
        if (letter(t[i]))
            for (qsizetype n = out.size(), j = 0; j < n; ++j) {
                QString v = out[j];
                v[i] = v[i].toLower();
                out << v;
            }
    return out;
}

// The numbers containing the whole-width text `t`: found by equality (in any of `spellings`), plus
// the longer numbers.
NumberCondition whole(const Reading& r, const QString& table, const QString& column, const QString& t, int width, const QString& like,
                      const QStringList& spellings)
{
    QStringList marks;
    db::Params params;
    for (const QString& s : spellings) {
        marks << QStringLiteral("?");
        params.push_back(s);
    }
    params.push_back(likePattern(t));
    return r.make(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)%5%6")
                      .arg(r.list(), table, column, marks.join(QStringLiteral(", ")), r.then(), longerNumbers(r, table, column, width, like)),
                  params);
}

// The numbers containing the plain text `t`, shorter than the width: those beginning with it by a
// range of the index; those holding it after k characters (k from 1 to m = width - length) by a
// range after each distinct k-character beginning; plus the longer numbers. The beginnings are
// those of the distinct m-character beginnings, found by leaping through the index: a number
// holding the text after k characters is at least k + length >= m characters long, as the text is
// at least half the width. Worth it while the beginnings are few: for such texts.
// Read as rows, each number once, the parts are kept apart rather than merged as a whole (a sort of
// every number found): the longer numbers only from their own index, a number holding the text
// after a beginning only when it does not begin with it (its characters there are the text).
NumberCondition ranges(const Reading& r, const QString& table, const QString& column, const QString& t, int width, const QString& like)
{
    QString after = t;
    after.back() = QChar(after.back().unicode() + 1);
    const int m = width - int(t.size());
    // Above every number beginning with a given text, save those going on with this very character,
    // which the leap passes by comparing the beginnings.
    const QString top = QString::fromUcs4(U"\U0010FFFF", 1);
    const QString n = QString::number(m);
    QStringList starts;
    for (int k = 1; k <= m; ++k) starts << QStringLiteral("SELECT substr(x, 1, %1) FROM 頭").arg(k);
    const QString shorter = r.rows() ? QStringLiteral(" AND length(%1) <= %2").arg(column, QString::number(width)) : QString();
    const QString notAtStart = r.rows() ? QStringLiteral("%3 AND substr(%1.%2, 1, %4) <> substr(%1.%2, length(前.x) + 1, %4)")
                                              .arg(table, column, shorter, QString::number(t.size()))
                                        : QString();
    const QString source =
        QStringLiteral("WITH RECURSIVE 頭(x) AS (SELECT (SELECT substr(%2, 1, %3) FROM %1 WHERE length(%2) >= %3 ORDER BY %2 LIMIT 1) "
                       "UNION ALL SELECT (SELECT substr(%2, 1, %3) FROM %1 WHERE %2 > 頭.x || ? AND length(%2) >= %3 "
                       "AND substr(%2, 1, %3) > 頭.x ORDER BY %2 LIMIT 1) FROM 頭 WHERE 頭.x IS NOT NULL), 前(x) AS (%4) "
                       "SELECT %5 FROM %1 WHERE %2 >= ? AND %2 < ?%6 UNION ALL "
                       "SELECT %7%8 FROM 前 JOIN %1 ON %1.%2 >= 前.x || ? AND %1.%2 < 前.x || ?%9")
            .arg(table, column, n, starts.join(QStringLiteral(" UNION ")), r.list(), shorter,
                 r.rows() ? QStringLiteral("DISTINCT ") : QString(), r.list(table), notAtStart) +
        QStringLiteral(" UNION ALL ") + longerNumbers(r, table, column, width, like);
    return r.make(source, {top, t, after, t, after, likePattern(t)});
}

NumberCondition search(const Reading& r, const QString& table, const QString& column, const QString& text)
{
    const QString like = QStringLiteral("%1 LIKE ? ESCAPE '!'");
    const QString t = text.trimmed();
    const int width = NumberWidth(table, column);
    if (width > 0 && !t.isEmpty()) {
        if (t.size() >= width && plain(t, false)) return whole(r, table, column, t, width, like, {t});
        if (t.size() >= width && plain(t, true) && std::count_if(t.begin(), t.end(), letter) <= 4)
            return whole(r, table, column, t, width, like, caseVariants(t));
        if (t.size() < width && 2 * t.size() >= width && plain(t, false)) return ranges(r, table, column, t, width, like);
    }
    if (r.rows()) return {QString(), {}, true};
    return {like.arg(r.outer), {likePattern(t)}, true};
}

} // namespace

NumberCondition NumberContains(const QString& outer, const QString& table, const QString& column, const QString& text)
{
    return search({outer, {column}}, table, column, text);
}

NumberCondition NumberRows(const QString& table, const QString& column, const QStringList& columns, const QString& text)
{
    return search({QString(), QStringList{column} + columns}, table, column, text);
}

NumberCondition MonthContains(const QString& outer, const QString& table, const QString& column, const QString& text)
{
    const QString t = text.trimmed();
    const int width = NumberWidth(table, column);
    const bool digits = std::all_of(t.begin(), t.end(), [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
    if (width > 0 && t.size() >= width && digits)
        return {QStringLiteral("(%1 = ? OR length(%1) > %2 AND %1 LIKE ? ESCAPE '!')").arg(outer, QString::number(width)), {t, likePattern(t)},
                false};
    return {QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(outer), {likePattern(t)}, true};
}

int NumberWidth(const QString& table, const QString& column)
{
    const db::Table* t = db::findTable(table);
    const db::Column* c = t ? t->column(column) : nullptr;
    return c && c->isText() ? c->bytes : 0;
}
