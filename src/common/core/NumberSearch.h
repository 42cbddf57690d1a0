#pragma once
// The query pages' search for a document number containing what the clerk typed.
#include "db/Database.h"
#include <QString>

struct NumberCondition {
    QString sql;        // the condition
    db::Params params;  // its bound values
    bool scan = true;   // a contains-search over every number (else found in the number's index)
};

// `outer` (an expression holding `table`.`column`, a document number) containing `text` (trimmed;
// a "%" or "_" in it is looked for as itself), ASCII letters in either case as LIKE compares them.
// Found without a scan of every number
// when the text is of printable ASCII: one as long as the column's width by equality in the
// number's index (in each spelling of its letters, up to four letters); a shorter one without
// letters, of half the width or more, by ranges of that index (the numbers beginning with it, and
// those holding it after each distinct beginning of the numbers); in both cases plus the numbers
// longer than the width (kept in the partial index "<table>_<column>_長單號") that contain it:
// together exactly the numbers containing it.
NumberCondition NumberContains(const QString& outer, const QString& table, const QString& column, const QString& text);
// The rows of `table` whose key `column` contains `text` as NumberContains finds them, each once,
// as a statement giving `column` and then `columns`: a list can be read from the numbers' index
// without looking each number up again. `scan` (and no statement) where NumberContains would scan.
NumberCondition NumberRows(const QString& table, const QString& column, const QStringList& columns, const QString& text);
// `outer` (an expression holding `table`.`column`, a month column as wide as a RocMonth) containing
// `text` (trimmed; a "%" or "_" in it looked for as itself): a text of digits as long as the width
// or longer by equality, which the column's index serves, plus the values longer than the width
// that hold it (none, as a rule: a conversion keeps an older database's text as it stood), together
// exactly the values containing it; any other text by a contains-search.
NumberCondition MonthContains(const QString& outer, const QString& table, const QString& column, const QString& text);
// The width of `table`.`column` as the schema declares it (0 when unknown or unlimited).
int NumberWidth(const QString& table, const QString& column);
