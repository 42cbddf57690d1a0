#pragma once
// Memos and announcements (備忘錄): a code of today's ROC date and a two-digit serial, a date, an
// addressee and a free text.
#include "common/core/Record.h"
#include "db/Database.h"
#include <QString>

// The code of a new memo of `today` (a RocDate): the day's last code in text order plus 1 in its
// last two characters ("01" for the day's first; 0 when those are not digits).
QString NextMemoCode(db::Connection& c, const QString& today);

// Stores a memo, every value trimmed, in one transaction: a new one (`oldKey` empty) or the one
// shown under `oldKey`. A memo without a code gets NextMemoCode of `today` inside the
// transaction. Returns the code stored. A duplicate code throws db::Error.
QString WriteMemo(db::Connection& c, const Record& memo, const QString& oldKey, const QString& today);
