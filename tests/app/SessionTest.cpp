// The session register SYSUSER and the session list.
#include "AppTestSupport.h"
#include "support/EditLogin.h"
#include "Ui.h"
#include "app/frm登入人數.h"
#include "common/core/RocDate.h"
#include <QHeaderView>
#include <QTreeWidget>

using namespace apptest;

namespace {

// Checks how RegisterSession keeps the table SYSUSER and how frm登入人數 lists it. A login writes one
// row under gSessionId, with the date, time and user name, and the first login of a new day clears
// the earlier rows; leaving deletes the row again. Tests put rows in directly with addRow, set the
// clock through now, and read the outcome with rows or listLines. Dates are ROC texts: 2010 less
// 1911 is 99, so 23 November 2010 is stored as 0991123.
class SessionTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        gSessionId = QStringLiteral("PC01\\clerk1");
        EditLogin([&](LoginSettings& s) { s.user.name = QStringLiteral("王小明"); });
    }
    // Bypasses RegisterSession, so a test can place rows of other workstations and earlier days.
    // USER is quoted because it is a reserved word in PostgreSQL.
    void addRow(const QString& id, const QString& date, const QString& time, const QString& user)
    {
        c().exec(QStringLiteral("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, ?, ?, ?)"),
                 {id, date, time, user});
    }
    // Sorting by ID gives the tests fixed indexes, whatever order the rows were inserted in.
    std::vector<QStringList> rows()
    {
        std::vector<QStringList> out;
        for (const db::Row& r : c().query(QStringLiteral("SELECT ID, IDATE, ITIME, \"USER\" FROM SYSUSER ORDER BY ID")))
            out.push_back({r.text(0), r.text(1), r.text(2), r.text(3)});
        return out;
    }
    // Joins the four cells of a line with a bar, so one comparison covers both the column order
    // and the line order.
    static QStringList listLines(frm登入人數& w)
    {
        QStringList lines;
        auto* list = ui::find<QTreeWidget>(&w, "ListView1");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int col = 0; col < 4; ++col) cells << list->topLevelItem(i)->text(col);
            lines << cells.join('|');
        }
        return lines;
    }
};

// Hours 0 and 12 both print as 12 and differ only in the prefix: 00:30 gives AM 12:30:00 and 12:30
// gives PM 12:30:00.
TEST(SessionTimeText, TwelveHourClockWithAmPm)
{
    const std::pair<QTime, QString> cases[] = {
        {QTime(8, 5, 9), "AM 08:05:09"},  {QTime(0, 30, 0), "AM 12:30:00"}, {QTime(11, 59, 59), "AM 11:59:59"},
        {QTime(12, 30, 0), "PM 12:30:00"}, {QTime(13, 0, 0), "PM 01:00:00"}, {QTime(23, 59, 59), "PM 11:59:59"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(app::SessionTimeText(time), text) << time.toString().toStdString();
}

// The workstation's own row from the day before goes too, leaving just the new one. The last check
// makes sure no wait cursor is left behind.
TEST_F(SessionTest, FirstLoginOfTheDayEmptiesTheTable)
{
    addRow("PC02\\a", "0991122", "PM 05:00:00", "甲");
    addRow("PC03\\b", "0991122", "AM 09:00:00", "乙");
    addRow(gSessionId, "0991122", "AM 08:00:00", "王小明");
    now = QDateTime(QDate(2010, 11, 23), QTime(14, 7, 3));
    EXPECT_EQ(RegisterSession(true), 0);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (QStringList{"PC01\\clerk1", "0991123", "PM 02:07:03", "王小明"}));
    EXPECT_TRUE(rec.empty());
    EXPECT_FALSE(QApplication::overrideCursor());
}

// A row with today's date means the day has already begun, so PC02 stays. The own row is replaced
// rather than doubled, and takes the current user name in place of 舊名.
TEST_F(SessionTest, SecondLoginOnTheSameDayReplacesTheWorkstationsRow)
{
    addRow("PC02\\a", "0991123", "AM 07:00:00", "甲");
    addRow(gSessionId, "0991123", "AM 08:00:00", "舊名");
    now = QDateTime(QDate(2010, 11, 23), QTime(9, 0, 0));
    EXPECT_EQ(RegisterSession(true), 0);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (QStringList{"PC01\\clerk1", "0991123", "AM 09:00:00", "王小明"}));
    EXPECT_EQ(r[1][0], "PC02\\a");
}

// Sets no time itself, so it depends on the fixture's clock standing on 0991123; on a later day
// the login would clear PC02's row as well.
TEST_F(SessionTest, LeavingRemovesOnlyThisWorkstationsRow)
{
    addRow("PC02\\a", "0991123", "AM 07:00:00", "甲");
    EXPECT_EQ(RegisterSession(true), 0);
    EXPECT_EQ(RegisterSession(false), 0);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0], "PC02\\a");
    EXPECT_EQ(RegisterSession(false), 0);   // no row: nothing to do
    EXPECT_EQ(rows().size(), 1u);
}

// The real clock: the database's. A workstation whose own clock runs a day ahead neither takes
// today for a new day (emptying the others' rows) nor dates its own row by it.
TEST_F(SessionTest, AWorkstationClockADayAheadKeepsTheOthersRows)
{
    app::SetSessionClock({});
    const QDateTime ahead = QDateTime::currentDateTime().addDays(1);
    db::setLocalClock([ahead] { return ahead; });
    // A destructor puts the local clock back even when an ASSERT returns early; otherwise the
    // shifted clock would leak into later tests.
    struct Restore {
        ~Restore() { db::setLocalClock({}); }
    } restore;
    const QString today = RocDateOf(c().serverToday());
    // Only on Postgres must the server's day differ from the shifted local one; other engines go
    // through the remaining checks without that condition.
    if (test::engineUnderTest() == db::Engine::Postgres) EXPECT_NE(today, RocDateOf(ahead.date()));
    addRow("PC02\\a", today, "AM 07:00:00", "甲");
    addRow("PC03\\b", today, "AM 07:30:00", "乙");
    EXPECT_EQ(RegisterSession(true), 0);
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][0], "PC01\\clerk1");
    EXPECT_EQ(r[0][1], today);
    EXPECT_TRUE(rec.empty());
}

// Eight workstations make the first login of a day at the same moment: the day's purge of each
// removes no row another has just added, and every one is listed once.
TEST_F(SessionTest, WorkstationsLoggingInFirstOnANewDayTogetherKeepEachOthersRows)
{
    addRow("PC90\old", "0991122", "PM 05:00:00", "甲");
    now = QDateTime(QDate(2010, 11, 23), QTime(8, 0, 0));
    const int workstations = 8;
    const std::vector<int> status = test::RunWorkstations(workstations, [](db::Connection&, int w) {
        // Must be set before RegisterSession, which files the row under it. Padding to two digits,
        // as in PC03\clerk for 3, makes the order by ID equal the order by number, so r[w] below
        // belongs to workstation w.
        gSessionId = QStringLiteral("PC%1\\clerk").arg(w, 2, 10, QLatin1Char('0'));
        return RegisterSession(true);
    });
    EXPECT_EQ(status, std::vector<int>(workstations, 0));
    const auto r = rows();
    ASSERT_EQ(int(r.size()), workstations);
    for (int w = 0; w < workstations; ++w) {
        EXPECT_EQ(r[size_t(w)][0], QStringLiteral("PC%1\\clerk").arg(w, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(r[size_t(w)][1], "0991123");
    }
}

// With the table gone, login and leaving both return 9. The first failure shows exactly one
// message, and the cursor is restored on the error path too.
TEST_F(SessionTest, FailureIsReportedAndReturnsNine)
{
    c().execScript(QStringLiteral("DROP TABLE SYSUSER"));
    EXPECT_EQ(RegisterSession(true), 9);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), "處理登入人數錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(RegisterSession(false), 9);
    EXPECT_FALSE(QApplication::overrideCursor());
}

// The time is compared as text, not as a time of day: PM 01:00:00 comes before PM 12:30:00,
// although 12:30 is earlier.
TEST_F(SessionTest, ListOrdersByTheStoredDateAndTimeTexts)
{
    addRow("PC04\\d", "0991123", "PM 12:30:00", "丁");
    addRow("PC02\\b", "0991123", "PM 01:00:00", "乙");
    addRow("PC03\\c", "0991123", "AM 11:00:00", "丙");
    addRow("PC01\\a", "0991122", "PM 05:00:00", "甲");
    frm登入人數 w;
    w.show();
    ui::settle();
    EXPECT_EQ(listLines(w), (QStringList{"0991122|PM 05:00:00|甲|PC01\\a", "0991123|AM 11:00:00|丙|PC03\\c",
                                         "0991123|PM 01:00:00|乙|PC02\\b", "0991123|PM 12:30:00|丁|PC04\\d"}));
    // Two sessions begun in one second by workstation.
    addRow("PC06\\f", "0991124", "AM 09:00:00", "己");
    addRow("PC05\\e", "0991124", "AM 09:00:00", "戊");
    frm登入人數 again;
    again.show();
    ui::settle();
    // Skips the four lines of the earlier days. PC06 was inserted first but is listed second, so
    // equal dates and times fall back to the workstation name.
    EXPECT_EQ(listLines(again).mid(4), (QStringList{"0991124|AM 09:00:00|戊|PC05\\e", "0991124|AM 09:00:00|己|PC06\\f"}));
}

TEST_F(SessionTest, EmptyListShowsTheFourHeadings)
{
    frm登入人數 w;
    w.show();
    ui::settle();
    auto* list = ui::find<QTreeWidget>(&w, "ListView1");
    ASSERT_EQ(list->columnCount(), 4);
    QStringList headings;
    for (int i = 0; i < 4; ++i) headings << list->headerItem()->text(i);
    EXPECT_EQ(headings, (QStringList{"登入日期", "登入時間", "使用者名稱", "電腦名稱"}));
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(w.windowTitle(), "登入人數");
}

TEST_F(SessionTest, ListIsReadOncePerOpening)
{
    addRow("PC02\\a", "0991123", "AM 07:00:00", "甲");
    // Created on the heap because WA_DeleteOnClose deletes the window when it closes; a local
    // variable would be destroyed twice.
    auto* w = new frm登入人數;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ui::settle();
    EXPECT_EQ(listLines(*w).size(), 1);
    addRow("PC03\\b", "0991123", "AM 08:00:00", "乙");
    w->activateWindow();
    ui::settle();
    EXPECT_EQ(listLines(*w).size(), 1);   // not refreshed while open
    ui::key(ui::find(w, "ListView1"), Qt::Key_Escape);   // Esc closes
    ui::settle();
    // Carries out the pending deletion now, so the first window is gone before the second opens; w
    // must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frm登入人數 again;
    again.show();
    ui::settle();
    EXPECT_EQ(listLines(again).size(), 2);
}

} // namespace
