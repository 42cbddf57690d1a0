#pragma once
// How the books and statements show their figures and dates.
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include <QString>

// An amount with thousands separators and the decimals it has (at most six): 1,234.5, -800, 0. The
// books' amounts are sums: taken as they add up in decimals (0.1 and 0.2 less 0.3 is 0, not 0.000000).
inline QString LedgerAmountText(double v) { return FormatAmountAuto(NumberToText(SumWithoutNoise(v))); }
// An amount in whole units with thousands separators ("#,##0").
inline QString LedgerWholeText(double v) { return db::jetFormat(v, QStringLiteral("#,##0")); }
// As LedgerWholeText, blank for 0.
inline QString LedgerEntryText(double v) { return v == 0 ? QString() : LedgerWholeText(v); }
// Dates and months through their masks "###/##/##" and "###/##".
inline QString LedgerDateText(const QString& rocDate) { return RocDateDisplay(rocDate); }
inline QString LedgerMonthText(const QString& rocMonth) { return RocMonthDisplay(rocMonth); }
