/*
 * Checks the functions that turn days into Republic of China dates and back, validate them and
 * derive billing months and invoice periods. Such a date is text: the Gregorian year less 1911 in
 * three digits, then month and day, so 23 November 2010 is 0991123, and a month alone is 09911.
 * Most checks run from tables of cases, each a small struct fed to one parameterised test.
 * Functions that depend on the current day are run under a ScopedToday, which fixes the day until
 * it goes out of scope.
 */
#include "common/core/RocDate.h"

#include <gtest/gtest.h>

namespace {

// A day and the four texts expected on it. The slashed form drops the year's leading zero, and the
// invoice period is the year followed by both months of a pair: 0991112 is November and December
// of year 99.
struct TodayCase {
    QDate today;
    const char* rocDate;
    const char* slashed;
    const char* monthEnd;
    const char* invoicePeriod;
};

class TodayProcedures : public ::testing::TestWithParam<TodayCase> {};

TEST_P(TodayProcedures, FollowTheClock)
{
    const TodayCase& c = GetParam();
    // Must stay alive through all the checks below, since the functions take the day from it and
    // not from an argument.
    ScopedToday today(c.today);
    EXPECT_EQ(TodayRocDate(), c.rocDate);
    EXPECT_EQ(TodayRocDateSlashed(), c.slashed);
    EXPECT_EQ(MonthEndRocDate(), c.monthEnd);
    EXPECT_EQ(CurrentInvoicePeriod(), c.invoicePeriod);
}

// For 5 January 2011 the year is 2011 - 1911 = 100, which gives 1000105, a month end of 1000131
// and the period 1000102. The February cases set leap years (2012, 2020, 2024: the 29th) against
// common ones (2010, 2023: the 28th), and 1921 gives year 10, whose slashed form has two digits.
INSTANTIATE_TEST_SUITE_P(
    Days, TodayProcedures,
    ::testing::Values(TodayCase{QDate(2010, 11, 23), "0991123", "99/11/23", "0991130", "0991112"},
                      TodayCase{QDate(2010, 12, 31), "0991231", "99/12/31", "0991231", "0991112"},
                      TodayCase{QDate(2011, 1, 5), "1000105", "100/01/05", "1000131", "1000102"},
                      TodayCase{QDate(2010, 2, 10), "0990210", "99/02/10", "0990228", "0990102"},
                      TodayCase{QDate(2012, 2, 1), "1010201", "101/02/01", "1010229", "1010102"},
                      TodayCase{QDate(2020, 2, 29), "1090229", "109/02/29", "1090229", "1090102"},
                      TodayCase{QDate(2023, 2, 14), "1120214", "112/02/14", "1120228", "1120102"},
                      TodayCase{QDate(2024, 2, 3), "1130203", "113/02/03", "1130229", "1130102"},
                      TodayCase{QDate(2024, 4, 30), "1130430", "113/04/30", "1130430", "1130304"},
                      TodayCase{QDate(2024, 9, 9), "1130909", "113/09/09", "1130930", "1130910"},
                      TodayCase{QDate(1921, 6, 1), "0100601", "10/06/01", "0100630", "0100506"}));

struct DaysAgoCase {
    QDate today;
    int days;
    const char* expected;
};

class DaysAgo : public ::testing::TestWithParam<DaysAgoCase> {};

TEST_P(DaysAgo, CrossMonthAndYearBoundaries)
{
    const DaysAgoCase& c = GetParam();
    ScopedToday today(c.today);
    QString got;
    // Each distance has a function of its own. A case with another number of days would leave the
    // text empty and fail the comparison.
    switch (c.days) {
    case 30: got = RocDateDaysAgo30(); break;
    case 60: got = RocDateDaysAgo60(); break;
    case 90: got = RocDateDaysAgo90(); break;
    case 180: got = RocDateDaysAgo180(); break;
    }
    EXPECT_EQ(got, c.expected);
}

// Sixty days back from 1 March 2012 are the 29 days of February and the 31 of January, which lands
// on 1 January. In 2011 February has 28, so the same step goes one day further, to 31 December of
// year 99.
INSTANTIATE_TEST_SUITE_P(Cases, DaysAgo,
                         ::testing::Values(DaysAgoCase{QDate(2011, 1, 15), 30, "0991216"},
                                           DaysAgoCase{QDate(2012, 3, 1), 60, "1010101"},    // 2012 leap
                                           DaysAgoCase{QDate(2011, 3, 1), 60, "0991231"},    // 2011 not
                                           DaysAgoCase{QDate(2020, 3, 30), 30, "1090229"},
                                           DaysAgoCase{QDate(2023, 3, 30), 30, "1120228"},
                                           DaysAgoCase{QDate(2024, 3, 31), 90, "1130101"},
                                           DaysAgoCase{QDate(2024, 6, 30), 180, "1130102"}));

// The check answers with a code: 0 for a text that is accepted, 9 for one that is refused.
struct CheckCase {
    const char* text;
    int expected;
};

class CheckRocDateCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckRocDateCases, ValidOrNine)
{
    EXPECT_EQ(CheckRocDate(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// An empty text is accepted, so a blank date is no error here. Seven characters are a full date,
// six a date without the leading zero and five a month; lengths 1, 3, 4 and 8 are refused, as are
// a letter or a blank among the digits. Month and day must exist: 09913 has month 13, 0990431 is
// 31 April. For leap years the Gregorian year counts: 189 + 1911 = 2100 has no 29 February, 89 +
// 1911 = 2000 has one.
INSTANTIATE_TEST_SUITE_P(Cases, CheckRocDateCases,
                         ::testing::Values(CheckCase{"", 0}, CheckCase{"0991123", 0}, CheckCase{"991123", 0},
                                           CheckCase{"09911", 0}, CheckCase{"09913", 9}, CheckCase{"0991131", 9},
                                           CheckCase{"0990229", 9}, CheckCase{"1010229", 0},
                                           CheckCase{"1090229", 0}, CheckCase{"1130229", 0},
                                           CheckCase{"1120229", 9}, CheckCase{"1120228", 0},
                                           CheckCase{"1890229", 9},   // 2100 is not a leap year...
                                           CheckCase{"1890228", 0},
                                           CheckCase{"0890229", 0},   // ...2000 is
                                           CheckCase{"0990000", 9}, CheckCase{"0991100", 9},
                                           CheckCase{"0990431", 9}, CheckCase{"0991231", 0},
                                           CheckCase{"099", 9}, CheckCase{"0991", 9}, CheckCase{"1", 9},
                                           CheckCase{"09911230", 9}, CheckCase{"09A1123", 9},
                                           CheckCase{"0991A23", 9}, CheckCase{"09911 3", 9},
                                           CheckCase{"-121123", 0}, CheckCase{"99 123", 9},
                                           CheckCase{"00000", 9}, CheckCase{"00001", 0}));

TEST(RocDate, ZeroPaddedSixDigitEntryChecksTheSameDay)
{
    // A date typed without its leading zero is checked as the same day it becomes after padding.
    EXPECT_EQ(DateOfRocDate("990101"), QDate(2010, 1, 1));
    EXPECT_EQ(DateOfRocDate("0990101"), QDate(2010, 1, 1));
    // A month without a day stands for its first day.
    EXPECT_EQ(DateOfRocDate("09901"), QDate(2010, 1, 1));
    // 30 February gives an invalid QDate; it does not roll over into March.
    EXPECT_FALSE(DateOfRocDate("0990230").isValid());
    EXPECT_EQ(RocDateOf(QDate(2011, 1, 5)), "1000105");
    EXPECT_EQ(RocMonthOf(QDate(2010, 11, 23)), "09911");
}

// The input here is a Gregorian date with slashes, while the result is in the seven-digit form:
// 2012/02/01 becomes 1010229, the last day of that leap February.
TEST(RocDate, MonthEndOfGregorianDate)
{
    EXPECT_EQ(MonthEndRocDateOf("2010/12/15"), "0991231");
    EXPECT_EQ(MonthEndRocDateOf("2012/02/01"), "1010229");
    EXPECT_EQ(MonthEndRocDateOf("2010/02/28"), "0990228");
    EXPECT_EQ(MonthEndRocDateOf("2024/02/10"), "1130229");
    EXPECT_EQ(MonthEndRocDateOf("2023/02/10"), "1120228");
    EXPECT_EQ(MonthEndRocDateOf("2024/11/30"), "1131130");
}

// The closing day is text and may be empty or not a number; the expected value is a five-digit
// month.
struct BillingCase {
    const char* closingDay;
    const char* saleDate;
    const char* expected;
};

class BillingMonth : public ::testing::TestWithParam<BillingCase> {};

// A sale up to and including the closing day is billed in its own month, a later one in the next.
TEST_P(BillingMonth, MovesOnAfterTheClosingDay)
{
    const BillingCase& c = GetParam();
    EXPECT_EQ(BillingMonthForClosingDay(c.closingDay, c.saleDate), c.expected)
        << "closing " << c.closingDay << " sale " << c.saleDate;
}

// With closing day 25, a sale on 0991226 moves from December 99 to January 100, 10001. Closing
// days "0", "" and "abc" leave the sale in its own month. A closing day past the month's end, such
// as 31 in November, is never exceeded, so nothing moves on.
INSTANTIATE_TEST_SUITE_P(Cases, BillingMonth,
                         ::testing::Values(BillingCase{"25", "0991125", "09911"},   // on the closing day
                                           BillingCase{"25", "0991126", "09912"},
                                           BillingCase{"25", "0991226", "10001"},   // year turns
                                           BillingCase{"0", "0991231", "09912"},
                                           BillingCase{"", "0991231", "09912"},
                                           BillingCase{"31", "0991231", "09912"},
                                           BillingCase{"abc", "0991231", "09912"},
                                           BillingCase{"5日", "0990106", "09902"},   // leading digits
                                           BillingCase{"20", "1130221", "11303"},
                                           // short months and the leap day: only a day after the closing day moves on
                                           BillingCase{"28", "1130229", "11303"},   // leap day after the 28th
                                           BillingCase{"29", "1130229", "11302"},
                                           BillingCase{"29", "1140228", "11402"},
                                           BillingCase{"30", "1130430", "11304"},
                                           BillingCase{"30", "1131231", "11401"},   // 31st after the 30th: next year
                                           BillingCase{"31", "1131130", "11311"},
                                           BillingCase{"1", "0991201", "09912"}, BillingCase{"1", "0991202", "10001"}));

TEST(RocDate, BillingMonthOfAnEmptySaleDateUsesToday)
{
    ScopedToday today(QDate(2010, 11, 26));
    // The 26th is after the 25th, so today's month, 09911, moves on to 09912; with closing day 0
    // it stays.
    EXPECT_EQ(BillingMonthForClosingDay("25", ""), "09912");
    EXPECT_EQ(BillingMonthForClosingDay("0", ""), "09911");
    // Takes over from the guard above, which is still alive. Guards in one scope are destroyed in
    // reverse order, this one first.
    ScopedToday later(QDate(2010, 12, 28));
    EXPECT_EQ(BillingMonthForClosingDay("25", ""), "10001");
}

// The count is applied as steps of 30 days from the 10th of the billing month, and just the month
// of the day reached is kept. A negative count steps back the same way, and 0 leaves the month as
// it is.
TEST(RocDate, BillingMonthAfterTheCustomersMonthCount)
{
    // Closing day 25, month count 1, sale 0991126: December, plus 30 days from the 10th -> January.
    EXPECT_EQ(BillingMonthAfterMonthCount(BillingMonthForClosingDay("25", "0991126"), 1), "10001");
    EXPECT_EQ(BillingMonthAfterMonthCount("09912", 0), "09912");
    EXPECT_EQ(BillingMonthAfterMonthCount("09912", 2), "10002");   // 10 Dec + 60 = 8 Feb
    EXPECT_EQ(BillingMonthAfterMonthCount("11301", 1), "11302");   // 10 Jan + 30 = 9 Feb
    EXPECT_EQ(BillingMonthAfterMonthCount("11212", 3), "11303");   // 10 Dec + 90 = 9 Mar 2024
    EXPECT_EQ(BillingMonthAfterMonthCount("09912", -1), "09911");   // 10 Dec - 30 = 10 Nov
    EXPECT_EQ(BillingMonthAfterMonthCount("10001", -1), "09912");   // 10 Jan - 30 = 11 Dec
}

// Up to 17 months the 30-day steps from the 10th land in the month that many calendar months on,
// from any month; from 18 on they may fall one month short.
TEST(RocDate, MonthCountsUpToSeventeenMoveByWholeCalendarMonths)
{
    // The two start years place the leap day of February 2024 at varying distances from the start.
    // The 10th leaves 9 days of slack: 17 calendar months have at most 519 days against 17 * 30 =
    // 510, which still reaches the 1st, while 18 can have 550 against 540 and miss the month by a
    // day.
    for (int year : {2023, 2024})
        for (int month = 1; month <= 12; ++month)
            for (int count = 0; count <= 17; ++count) {
                // Counting from the 1st keeps addMonths from shortening the day in a short month,
                // so the expected month is exact.
                const QDate start(year, month, 1), expected = start.addMonths(count);
                // Year and month are padded with zeros to three and two digits: January 2023
                // becomes 11201.
                const QString from = QStringLiteral("%1%2").arg(year - 1911, 3, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
                const QString to = QStringLiteral("%1%2").arg(expected.year() - 1911, 3, 10, QLatin1Char('0')).arg(expected.month(), 2, 10, QLatin1Char('0'));
                EXPECT_EQ(BillingMonthAfterMonthCount(from, count), to) << from.toStdString() << " + " << count;
            }
    // Two calendar years from 10 January 2024 are 731 days, 11 more than 24 * 30, so the result
    // falls in December and not in January 2026.
    EXPECT_EQ(BillingMonthAfterMonthCount("11301", 24), "11412");   // 10 Jan 2024 + 720 days = 30 Dec 2025
}

// A full date and the period it belongs to, written as the year and the two months of the pair.
struct PeriodCase {
    const char* date;
    const char* period;
};

class InvoicePeriod : public ::testing::TestWithParam<PeriodCase> {};

// An odd month opens a pair and an even one closes it: March gives 0304 and August 0708, with the
// year in front.
TEST_P(InvoicePeriod, PairsTheMonths)
{
    EXPECT_EQ(InvoicePeriodOfDate(GetParam().date), GetParam().period) << GetParam().date;
}

INSTANTIATE_TEST_SUITE_P(Cases, InvoicePeriod,
                         ::testing::Values(PeriodCase{"0990723", "0990708"}, PeriodCase{"0990831", "0990708"},
                                           PeriodCase{"0990101", "0990102"}, PeriodCase{"0990228", "0990102"},
                                           PeriodCase{"1130315", "1130304"}, PeriodCase{"1130630", "1130506"},
                                           PeriodCase{"1131001", "1130910"}, PeriodCase{"1131231", "1131112"}));

// The last two digits are the day, the two before them the month, and the rest is the year without
// its leading zero, which is why six and seven characters both work. Nothing is validated: 9999999
// comes out as 999/99/99.
TEST(RocDate, ReportDisplayPatterns)
{
    EXPECT_EQ(RocDateDisplay("0991123"), "99/11/23");
    EXPECT_EQ(RocDateDisplay("1000105"), "100/01/05");
    // An empty date stays empty and does not turn into bare slashes.
    EXPECT_EQ(RocDateDisplay(""), "");
    EXPECT_EQ(RocMonthDisplay("09911"), "99/11");
    EXPECT_EQ(RocMonthDisplay("11301"), "113/01");
    // Six characters (a year below 100 typed short), and the open ends a heading prints.
    EXPECT_EQ(RocDateDisplay("991231"), "99/12/31");
    EXPECT_EQ(RocDateDisplay("9999999"), "999/99/99");
    EXPECT_EQ(RocMonthDisplay("99999"), "999/99");
    EXPECT_EQ(RocMonthDisplay("09912"), "99/12");
}

// The inner block ends the guard's life, after which the functions must follow the real clock
// again. Inside it the year 2000 - 1911 = 89 is padded to 089.
TEST(RocDate, ClockCanBeRestored)
{
    {
        ScopedToday today(QDate(2000, 1, 1));
        EXPECT_EQ(TodayRocDate(), "0890101");
    }
    EXPECT_EQ(TodayRocDate(), RocDateOf(QDate::currentDate()));
}

} // namespace
