// Document numbers: daily and monthly series, only numbers of the exact form counting, a full
// series refused, back-dated documents numbered in their own date's series.
#include "DbFixture.h"
#include "common/core/Numbering.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include "db/Schema.h"

namespace {

// Asks for the next number of a document series against a table that holds numbers and nothing
// else. A test fills the table through store(), then next() passes a series and a date to
// NextSerialNumber. Stored rows and date decide the answer, so a test that runs several cases
// empties the table before each. Dates are seven digits, three for the year, then month and day:
// 1131201 is shown to the user as 113/12/01.
class NumberSeriesTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 單號測試 (單號 TEXT NOT NULL PRIMARY KEY)"), c().engine()));
    }
    // The column is the primary key, so the numbers given must differ from each other and from
    // those already stored.
    void store(const QStringList& numbers)
    {
        for (const QString& n : numbers) c().exec(QStringLiteral("INSERT INTO 單號測試 (單號) VALUES (?)"), {n});
    }
    QString next(const NumberSeries& s, const QString& date)
    {
        // The transaction spans this one call. The number is returned and not inserted here, so a
        // second call with the same rows starts from the same highest number.
        db::Transaction tx(c());
        return NextSerialNumber(c(), QStringLiteral("單號測試"), QStringLiteral("單號"), s, date);
    }
};

struct SeriesCase {
    const char* what;
    NumberSeries series;
    QStringList stored;
    const char* date;
    const char* expected;
};

TEST_F(NumberSeriesTest, NextNumberOfEachSeries)
{
    // The highest serial of the exact form counts, and gaps are not filled: 001 and 007 give 008.
    // A wrong length is passed over: beside 1131201004, the eleven characters of 11312010015 do
    // not count, so 005 follows. In the daily number with a monthly serial, the whole month
    // competes: for 1131212 the highest serial of 11312 is the 020 of 1131205020, not the day's
    // own 016, which gives 1131212021.
    const SeriesCase cases[] = {
        {"first of the day", kDailySerial, {}, "1131201", "1131201001"},
        {"after the day's highest", kDailySerial, {"1131201001", "1131201007", "1131130999"}, "1131201", "1131201008"},
        {"other days do not count", kDailySerial, {"1131202005", "1131130004"}, "1131201", "1131201001"},
        {"typed numbers of another form do not count", kDailySerial,
         {"1131201004", "11312010015", "1131201ABC", "1131201-09", "113120100", "1131201 99"}, "1131201", "1131201005"},
        {"the longer number after 999 does not restart the day", kDailySerial, {"1131201998", "11312011000"}, "1131201",
         "1131201999"},
        {"back-dated: its own date's series", kDailySerial, {"1131201003", "1131115002"}, "1131115", "1131115003"},
        {"first of the month", kMonthlySerial, {"113110042"}, "1131205", "113120001"},
        {"0999 is followed by 1000", kMonthlySerial, {"113120999", "113120998"}, "1131231", "113121000"},
        {"monthly: a 9-character form only", kMonthlySerial, {"113120005", "1131200099", "11312ZZZZ"}, "1131201",
         "113120006"},
        {"voucher serial of four digits", kVoucherSerial, {"11312010009", "1131201999"}, "1131201", "11312010010"},
        {"daily number, serial through the month", kDailyNumberMonthlySerial,
         {"1131210015", "1131205020", "1131130050", "1131212016"}, "1131212", "1131212021"},
        {"monthly serial, first of a new day", kDailyNumberMonthlySerial, {"1131203002"}, "1131209", "1131209003"},
    };
    for (const SeriesCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Rows left from the case before would count: its 1131201007 would turn the 001 expected
        // by "other days do not count" into 008.
        c().exec(QStringLiteral("DELETE FROM 單號測試"));
        store(k.stored);
        EXPECT_EQ(next(k.series, QString::fromUtf8(k.date)), QString::fromUtf8(k.expected));
    }
}

TEST_F(NumberSeriesTest, AFullSeriesIsRefusedNeverRepeatedOrShortened)
{
    // `mentions` is the period the message must name: the day for a daily serial, the month for a
    // serial that runs through the month. So 1131203999 uses up December for a document of 1131220
    // too.
    struct Full {
        NumberSeries series;
        QStringList stored;
        const char* date;
        const char* mentions;
    } cases[] = {
        {kDailySerial, {"1131201999", "1131201998"}, "1131201", "113/12/01"},
        {kMonthlySerial, {"113129999"}, "1131231", "113/12"},
        {kDailyNumberMonthlySerial, {"1131203999"}, "1131220", "113/12"},
    };
    for (const Full& k : cases) {
        SCOPED_TRACE(k.date);
        c().exec(QStringLiteral("DELETE FROM 單號測試"));
        store(k.stored);
        try {
            next(k.series, QString::fromUtf8(k.date));
            // Reached only when next() returns a number instead of throwing.
            FAIL() << "a number beyond the full series";
        } catch (const RuleViolation& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(k.mentions))) << e.what();
            EXPECT_TRUE(e.text().contains(QStringLiteral("流水號已用完"))) << e.what();
        }
    }
    // The next day starts afresh.
    EXPECT_EQ(next(kDailySerial, QStringLiteral("1131221")), "1131221001");
}

TEST_F(NumberSeriesTest, ADateThatIsNoDayIsRefused)
{
    // An empty text, a thirteenth month, six digits, letters, and the thirtieth of February: seven
    // digits alone do not make a day.
    for (const char* bad : {"", "1131301", "113120", "abcdefg", "1130230"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(next(kDailySerial, QString::fromUtf8(bad)), RuleViolation);
    }
}

// The locks a save of a daily series holds on the server: its month shared, its day alone, and
// nothing for what is no day (a key taken shared and then alone makes two saves wait for each other).
TEST_F(NumberSeriesTest, TheSeriesLocksAreTheMonthSharedAndTheDayAloneOfRealDaysOnly)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    db::Transaction tx(c(), db::Writes::Declared);
    // Three entries are no day and the real day comes twice, yet one lock on the month and one on
    // the day must result.
    LockSerialNumbers(c(), QStringLiteral("單號測試"), QStringLiteral("單號"), kDailySerial,
                      {QString(), QStringLiteral("abc"), QStringLiteral("1131301"), QStringLiteral("1131201"), QStringLiteral("1131201")});
    // For advisory locks taken with two integer keys, pg_locks shows objsubid 2, the first key in
    // classid and the second in objid. Both columns are unsigned while hashtext is signed, so the
    // mask brings the hash to the same form: -1 becomes 4294967295. The second key hashes table,
    // column and period, joined by chr(31). Any other key would show as 'other' and fail the
    // comparison.
    const db::Rows held = c().query(QStringLiteral(
        "SELECT CASE l.objid::bigint WHEN hashtext(lower(? || chr(31) || ? || chr(31) || ?))::bigint & 4294967295 THEN 'month' "
        "WHEN hashtext(lower(? || chr(31) || ? || chr(31) || ?))::bigint & 4294967295 THEN 'day' ELSE 'other' END, l.mode "
        "FROM pg_locks l WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.objsubid = 2 "
        "AND l.classid::bigint = hashtext(?)::bigint & 4294967295 ORDER BY 1, 2"),
        {QStringLiteral("單號測試"), QStringLiteral("單號"), QStringLiteral("11312"), QStringLiteral("單號測試"), QStringLiteral("單號"),
         QStringLiteral("1131201"), QStringLiteral("單號")});
    QStringList got;
    for (const db::Row& r : held) got << r.text(0) + QLatin1Char(' ') + r.text(1);
    // A day locked both shared and alone would give two "day" rows, so the exact list also rules
    // out that upgrade.
    EXPECT_EQ(got, (QStringList{QStringLiteral("day ExclusiveLock"), QStringLiteral("month ShareLock")}));
}

// The date part plus the serial: 7 + 3, 5 + 4, 7 + 4 and 7 + 3 digits.
TEST(SerialNumberLength, OfEachSeries)
{
    EXPECT_EQ(SerialNumberLength(kDailySerial), 10);
    EXPECT_EQ(SerialNumberLength(kMonthlySerial), 9);
    EXPECT_EQ(SerialNumberLength(kVoucherSerial), 11);
    EXPECT_EQ(SerialNumberLength(kDailyNumberMonthlySerial), 10);
}

} // namespace
