#pragma once
// The query pages' search for a document number containing what the clerk typed.
#include "db/Database.h"
#include <QString>

struct NumberCondition {
    QString sql;        // the condition
    db::Params params;  // its bound values
};

// `outer` (an expression holding `table`.`column`, a document number) containing `text` (trimmed;
// a "%" or "_" in it is looked for as itself), case ignored. A text of plain characters as long as
// the column's width is found by equality in the number's index, plus the numbers longer than the
// width (kept in the partial index "<table>_<column>_長單號") that contain it: together exactly the
// numbers containing it, without a scan of every number.
NumberCondition NumberContains(const QString& outer, const QString& table, const QString& column, const QString& text,
                               db::Engine engine);
// The same with the case compared as the engine's LIKE compares it.
NumberCondition NumberLike(const QString& outer, const QString& table, const QString& column, const QString& text);
// The width of `table`.`column` as the schema declares it (0 when unknown or unlimited).
int NumberWidth(const QString& table, const QString& column);
