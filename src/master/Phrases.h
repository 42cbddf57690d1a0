#pragma once
// The phrase table 片語資料: the sixteen categories, the code proposal and the read contract
// the rest of the system relies on. Reading, writing and deleting one phrase is the generic
// store's (common/core/Record.h) over the table's description.
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <optional>

// The sixteen PhraseCategory values, in list order ("01-計價單位" … "20-議價說明").
const QStringList& PhraseCategories();

// The rows of one category (代號, 類別, 內容, 備註) in 代號 order: a grid's drop-down list. Throws db::Error.
db::Rows PhraseRows(db::Connection& c, const QString& category);

// The 內容 of the rows of one category (the full value, e.g. "03-倉別"), trimmed, in 代號 order:
// what a drop-down list of that category holds. Throws db::Error.
QStringList PhraseTexts(db::Connection& c, const QString& category);
// The same for several categories read at once, in the order of `categories`.
QList<QStringList> PhraseTexts(db::Connection& c, const QStringList& categories);
QList<db::Rows> PhraseRows(db::Connection& c, const QStringList& categories);
// The same with reads of the caller's own sent with them (one round trip); their rows, in that
// order, in `alongsideRows`.
QList<db::Rows> PhraseRows(db::Connection& c, const QStringList& categories, const std::vector<db::Command>& alongside,
                           std::vector<db::Rows>& alongsideRows);
// The same where the caller's reads only save it a round trip: if they fail, the phrases are read
// alone and `alongsideRows` is left empty (the caller reads for itself what it still needs).
QList<db::Rows> PhraseRowsWithOptionalReads(db::Connection& c, const QStringList& categories,
                                            const std::vector<db::Command>& optional, std::vector<db::Rows>& alongsideRows);
// The warehouses (03-倉別) as their drop-down lists them, read with `optional` when it is given:
// its rows in `optionalRows`, which is left empty when it failed or is not given.
QStringList WarehouseTextsWith(db::Connection& c, const std::optional<db::Command>& optional, std::optional<db::Rows>& optionalRows);
// The 內容 of rows that PhraseRows gave.
QStringList PhraseTextsOf(const db::Rows& rows);

// The proposed code of a new phrase of `category`: its first three characters and the serial
// after that of the category's highest code (the number its last three characters begin with,
// 0 when none) as three digits; "001" when the category has no rows. Throws db::Error.
QString ProposePhraseCode(db::Connection& c, const QString& category);
