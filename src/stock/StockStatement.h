#pragma once
// A statement of the stock windows with its bound values: what a window runs, and what a report of
// it (and a benchmark) runs again.
#include "db/Database.h"

struct StockStatement {
    QString sql;
    db::Params params;
};

// "%text%" for a contains test written as "upper(column) LIKE upper(?)".
inline QString StockContainsPattern(const QString& text) { return QStringLiteral("%") + text + QStringLiteral("%"); }
