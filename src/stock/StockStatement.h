#pragma once
// A statement of the stock windows with its bound values: what a window runs, and what a report of
// it (and a benchmark) runs again.
#include "common/core/Text.h"
#include "db/Database.h"

struct StockStatement {
    QString sql;
    db::Params params;
};

// "%text%", the text taken literally, for a contains test written as "upper(column) LIKE upper(?) ESCAPE '!'".
inline QString StockContainsPattern(const QString& text) { return QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%"); }

// " AND upper(COALESCE(column, '')) LIKE upper(?) ESCAPE '!'" with its pattern, or nothing when `text` is empty
// (every row contains the empty text; the test would only cost a pass over each row).
inline void AddStockContains(StockStatement& st, const QString& column, const QString& text)
{
    if (text.isEmpty()) return;
    st.sql += QStringLiteral(" AND upper(COALESCE(%1, '')) LIKE upper(?) ESCAPE '!'").arg(column);
    st.params.push_back(StockContainsPattern(text));
}

// The contains test of a search for products, on `engine`: the embedded engine's LIKE already
// ignores the case of ASCII letters (as its upper() does), so there the column is tested as stored
// and a search by code reads the code's index alone.
inline QString StockContainsTest(db::Engine engine, const QString& column)
{
    return engine == db::Engine::SQLite ? QStringLiteral("COALESCE(%1, '') LIKE ? ESCAPE '!'").arg(column)
                                        : QStringLiteral("upper(COALESCE(%1, '')) LIKE upper(?) ESCAPE '!'").arg(column);
}
