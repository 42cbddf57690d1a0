#pragma once
// Dates of the Republic of China (Minguo) calendar, held as text.
//
//   RocDate        YYYMMDD  "0991123"  (2010-11-23; ROC year = Gregorian year - 1911)
//   RocMonth       YYYMM    "09911"
//   RocDateSlashed Y/MM/DD  "99/11/23" (no leading zeros in the year)
//   BillingMonth   a RocMonth
//   InvoicePeriod  YYYMMMM  "0991112"  (year, first and second month of the two-month period)
//
// Year parts always have three digits, so text order is date order.
// "Today" comes from the workstation's clock unless a test replaced it (SetTodayFunction).
#include <QDate>
#include <QString>
#include <functional>

// ---- today -------------------------------------------------------------------------------------

// Replaces the clock that every date procedure reads; an empty function restores the system clock.
void SetTodayFunction(std::function<QDate()> today);
// Today's local date as the procedures see it.
QDate RocToday();

// Sets "today" for the lifetime of the object (tests).
class ScopedToday {
public:
    explicit ScopedToday(QDate day);
    ~ScopedToday();
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;
};

// ---- conversions -------------------------------------------------------------------------------

// The RocDate of a Gregorian day ("0991123"); "" for an invalid QDate.
QString RocDateOf(QDate day);
// The RocMonth of a Gregorian day ("09911").
QString RocMonthOf(QDate day);
// The Gregorian day of a RocDate in any form CheckRocDate accepts (7, 6 or 5 characters);
// an invalid QDate when it is empty or not a real day.
QDate DateOfRocDate(const QString& rocDate);
// A stored RocDate as reports print it ("###/##/##"): "0991123" -> "99/11/23"; "" stays "".
QString RocDateDisplay(const QString& rocDate);
// A stored RocMonth as reports print it ("###/##"): "09911" -> "99/11".
QString RocMonthDisplay(const QString& rocMonth);

// ---- the date procedures -----------------------------------------------------------------------

QString TodayRocDate();
QString RocDateDaysAgo30();
QString RocDateDaysAgo60();
QString RocDateDaysAgo90();
QString RocDateDaysAgo180();
// Today as printed in report headers: "99/11/23", "100/01/05".
QString TodayRocDateSlashed();

// 0 when the text is empty or a real day as YYYMMDD (7), YYMMDD (6) or YYYMM (5, day 1); else 9.
int CheckRocDate(const QString& text);

// The RocDate of the last day of the current month.
QString MonthEndRocDate();
// The RocDate of the last day of the month of a Gregorian "yyyy/mm/dd".
QString MonthEndRocDateOf(const QString& gregorianDate);

// The sale's RocMonth, one month on when the customer has a closing day (> 0) and the sale's day
// lies after it. An empty sale date means today.
QString BillingMonthForClosingDay(const QString& closingDay, const QString& saleDate);
// The sales entry's second step: day 10 of `billingMonth` plus 30 days per counted month, as a
// RocMonth. A month count of 0 leaves the month as it is; a negative count goes back.
QString BillingMonthAfterMonthCount(const QString& billingMonth, int monthCount);

// Today's invoice period ("0991112").
QString CurrentInvoicePeriod();
// The invoice period of a RocDate ("0990723" -> "0990708").
QString InvoicePeriodOfDate(const QString& rocDate);
