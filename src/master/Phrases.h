#pragma once
// The phrase table 片語資料: the sixteen categories, the code proposal, reading and writing one
// phrase, and the read contract the rest of the system relies on.
#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Connection; }

// The sixteen PhraseCategory values, in list order ("01-計價單位" … "20-議價說明").
const QStringList& PhraseCategories();

// The 內容 of the rows of one category (the full value, e.g. "03-倉別"), trimmed, in 代號 order:
// what a drop-down list of that category holds. Throws db::Error.
QStringList PhraseTexts(db::Connection& c, const QString& category);

// The proposed code of a new phrase of `category`: its first three characters and the serial
// after that of the category's highest code (the number its last three characters begin with,
// 0 when none) as three digits; "001" when the category has no rows. Throws db::Error.
QString ProposePhraseCode(db::Connection& c, const QString& category);

struct PhraseRecord {
    QString code, category, content, remark;
};

std::optional<PhraseRecord> ReadPhrase(db::Connection& c, const QString& code);
// One transaction: with `oldCode` set (an edit) the row under it is deleted first; then the
// record is inserted, every value trimmed. A duplicate code throws db::Error (isUniqueViolation).
void WritePhrase(db::Connection& c, const PhraseRecord& r, const QString& oldCode = {});
void RemovePhrase(db::Connection& c, const QString& code);
