// Import and conversion killed at random points: the database always opens, passes its check and
// holds the state before or the state after, never a mix.
#include "ImportFixture.h"
#include "import/Conversion.h"
#include "import/LegacyImport.h"
#include <QElapsedTimer>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace importtest;

namespace {

// Starts a child process that repeats a database job in a loop, kills it after a random delay,
// then reopens the database in the parent and checks what was left behind. Each test first times
// one full run of its job to size the delay, then hands killRounds the job and a check that
// accepts exactly two states. The job has to end in the state it began from, because the child
// loops and later rounds start from whatever the previous kill left.
class Killed : public ImportTest {
protected:
    // Runs `work` in a child on its own connection and kills it after a random time up to `spanMs`;
    // then checks the database with `check`.
    void killRounds(int spanMs, const std::function<void(db::Connection&)>& work,
                    const std::function<void(db::Connection&)>& check)
    {
        const db::ConnectionInfo live = db::configured();
        // The fixed seed repeats the same series of delays on every run; where in the job a kill
        // lands still depends on the machine's speed.
        std::mt19937 rng(51);
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(round);
            // Must come before fork: a database connection may not be shared between two
            // processes, so parent and child each open their own afterwards.
            db::closeCached();
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                try {
                    auto own = db::open(live);
                    // The loop has no exit but an exception or the kill, so a child that ends by
                    // itself has hit an error.
                    for (;;) work(*own);
                } catch (const std::exception& e) {
                    fprintf(stderr, "import child: %s\n", e.what());
                }
                // Leaves without running the exit handlers and destructors copied from the parent,
                // which would otherwise act on the test program's state a second time.
                _exit(2);
            }
            ::usleep(useconds_t(1000 * (5 + int(rng() % unsigned(spanMs)))));
            ::kill(pid, SIGKILL);
            // Waiting after the kill makes sure the child is gone, with its file locks, before the
            // database is opened again.
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
            auto again = db::open(live);
            if (live.engine == db::Engine::SQLite) EXPECT_EQ(again->scalar("PRAGMA integrity_check").toString(), "ok");
            check(*again);
        }
    }
    static int rows(db::Connection& c, const char* table)
    {
        return c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
};

constexpr int kRecords = 1500;

TEST_F(Killed, ImportHoldsTheOldOrTheNewRows)
{
    std::vector<DbfRow> records;
    for (int i = 0; i < kRecords; ++i)
        records.push_back({{QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')).toLatin1(), "", "", Big5("客戶公司")}});
    const QString path = WriteDbf(file("C01.dbf"), Fields(22), records);
    QElapsedTimer t;
    t.start();
    ImportLegacyFile(c(), LegacyFile::Customers, path);
    // With an import of 100 ms the span is 220, and the delay falls between 5 and 224 ms, so kills
    // can land in the import as well as in the delete after it.
    const int span = int(t.elapsed()) * 2 + 20;
    c().exec("DELETE FROM 客戶資料");
    // The child imports, then takes the rows out again (one transaction each).
    killRounds(
        span,
        [&](db::Connection& own) {
            ImportLegacyFile(own, LegacyFile::Customers, path);
            db::Transaction tx(own);
            own.exec("DELETE FROM 客戶資料");
            tx.commit();
        },
        [&](db::Connection& c) {
            const int n = rows(c, "客戶資料");
            EXPECT_TRUE(n == 0 || n == kRecords) << n;
        });
}

TEST_F(Killed, ConversionHoldsTheOldOrTheNewDatabase)
{
    c().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '現在')");
    for (int i = 0; i < 20; ++i) c().exec("INSERT INTO 客戶資料 (客戶代號) VALUES (?)", {QStringLiteral("OLD%1").arg(i)});
    FakeSource older;
    auto& customers = older.tables["客戶資料"];
    customers.columns = {"客戶代號", "客戶全銜"};
    for (int i = 0; i < kRecords; ++i) customers.rows.push_back({QStringLiteral("N%1").arg(i), "新"});
    older.tables["銀行資料"] = {{"銀行代號", "銀行名稱"}, {{"0009", "舊"}}};
    FakeSource current;   // converting back: the state before
    auto& back = current.tables["客戶資料"];
    back.columns = {"客戶代號"};
    for (int i = 0; i < 20; ++i) back.rows.push_back({QStringLiteral("OLD%1").arg(i)});
    current.tables["銀行資料"] = {{"銀行代號", "銀行名稱"}, {{"0001", "現在"}}};

    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(ConvertDatabase(c(), older).committed);
    const int span = int(t.elapsed()) * 2 + 20;
    // Converting back here gives the first round its valid "before" state and shows that the way
    // back works at all.
    ASSERT_TRUE(ConvertDatabase(c(), current).committed);
    killRounds(
        span,
        [&](db::Connection& own) {
            ConvertDatabase(own, older);
            ConvertDatabase(own, current);
        },
        [&](db::Connection& c) {
            // Both tables are read because one alone cannot reveal a mix: 20 customers beside bank
            // 0009 would mean half a conversion was kept.
            const int n = rows(c, "客戶資料");
            const QString bank = c.scalar("SELECT 銀行代號 FROM 銀行資料").toString();
            const bool before = n == 20 && bank == "0001";
            const bool after = n == kRecords && bank == "0009";
            EXPECT_TRUE(before || after) << n << " " << bank.toStdString();
        });
}

} // namespace
