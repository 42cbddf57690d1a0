#pragma once
// Each account's debits and credits per month, kept in 會計科目月計 by triggers on the voucher
// headers and lines, so that every writer keeps them in its own transaction without knowing.
//
// The entries are the book entries of db/BookEntries.h. An entry's month (年月) is its date's first
// five characters, '' for a blank date (before every month); an entry without a date is in no month.
// 筆數 counts a month's entries; a month left without any is removed. For any date T, the entries
// dated before T are the months before T's first five characters plus the entries dated from those
// five characters up to T (the same holds for "up to and including T").
#include "db/Database.h"
#include <QString>

namespace db {

// Every account's months summed afresh from the entries: 會計科目, 年月, 借方金額, 貸方金額, 筆數.
QString AccountMonthsOfEntries();

// The triggers that keep 會計科目月計.
QString AccountMonthTriggersSql(Engine e);

} // namespace db
