#pragma once
// The query pages' search for a document number containing what the clerk typed.
#include "db/Database.h"
#include <QString>

struct NumberCondition {
    QString sql;        // the condition, with one "?"
    QString value;      // its bound value
};

// `column` (a document number of at most `width` CP950 bytes) containing `text` (trimmed; a "%" or
// "_" in it is looked for as itself), case ignored. A number can contain a text as long as the
// column only by being that text: such a text, when case cannot matter to it, is looked up by
// equality in the number's index instead of a scan of every number.
NumberCondition NumberContains(const QString& column, const QString& text, int width, db::Engine engine);
// The same with the case compared as the engine's LIKE compares it.
NumberCondition NumberLike(const QString& column, const QString& text, int width);
// The width of `table`.`column` as the schema declares it (0 when unknown or unlimited).
int NumberWidth(const QString& table, const QString& column);
