#pragma once
// A statement of the stock windows with its bound values: what a window runs, and what a report of
// it (and a benchmark) runs again.
#include "common/core/Text.h"
#include "db/Database.h"

struct StockStatement {
    QString sql;
    db::Params params;
};

// "%text%", the text taken literally, for a contains test written as "column LIKE ? ESCAPE '!'".
inline QString StockContainsPattern(const QString& text) { return QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%"); }

// " AND COALESCE(column, '') LIKE ? ESCAPE '!'" with its pattern, or nothing when `text` is empty
// (every row contains the empty text; the test would only cost a pass over each row).
inline void AddStockContains(StockStatement& st, const QString& column, const QString& text)
{
    if (text.isEmpty()) return;
    st.sql += QStringLiteral(" AND COALESCE(%1, '') LIKE ? ESCAPE '!'").arg(column);
    st.params.push_back(StockContainsPattern(text));
}

// A document query's test of `column` containing `text`, its pattern added to `params`. With nothing
// typed it asks nothing, a row without the value included; an option on a line column ("d.") still
// needs a line, `lineKey` being one of its never-null columns.
inline QString StockSearchTest(const QString& column, const QString& text, const QString& lineKey, db::Params& params)
{
    if (text.isEmpty()) return column.startsWith(QLatin1String("d.")) ? lineKey + QStringLiteral(" IS NOT NULL") : QStringLiteral("1 = 1");
    params.push_back(StockContainsPattern(text));
    return QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(column);
}

// The contains test of a search for products: the column tested as stored (LIKE ignores the case of
// ASCII letters on both engines), so that a search by code reads the code's index alone.
inline QString StockContainsTest(const QString& column) { return QStringLiteral("COALESCE(%1, '') LIKE ? ESCAPE '!'").arg(column); }
