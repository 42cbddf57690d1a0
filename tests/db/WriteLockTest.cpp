// Writers of one database meeting each other: the write lock had in turn, a transaction the server
// breaks off run again, work tables written apart from everything else.
#include "DbFixture.h"
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include "db/Locks.h"
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <latch>
#include <thread>

namespace write_lock_test {

class WriteLockTest : public test::DbTest {
protected:
    void phrase(const char* code)
    {
        c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '99-測試', ?, '')"), {S(code), S(code)});
    }
};

TEST_F(WriteLockTest, AWriterWaitingForTheLockHasItBeforeOneThatLetsItGoAndTakesItAgain)
{
    phrase("W0");
    // Another workstation writes one short transaction after another, never pausing in between.
    std::atomic<bool> started{false};
    std::atomic<bool> asking{false};
    std::atomic<bool> mine{false};
    std::atomic<int> aheadOfMe{0};
    std::thread busy([&] {
        auto other = db::open(info);
        for (int i = 0; i < 20; ++i) {
            db::Transaction tx(*other);
            if (asking && !mine) ++aheadOfMe;
            other->exec(S("UPDATE 片語資料 SET 備註 = ? WHERE 代號 = 'W0'"), {QString::number(i)});
            started = true;
            QThread::msleep(30);
            tx.commit();
        }
    });
    while (!started) QThread::msleep(1);
    asking = true;
    {
        db::Transaction tx(c());
        mine = true;
        c().exec(S("UPDATE 片語資料 SET 內容 = 'mine' WHERE 代號 = 'W0'"));
        tx.commit();
    }
    busy.join();
    // Its turn comes after the transaction under way (and at most one more that asked before it did),
    // not after all twenty: counted in the other's transactions begun once it asked, whatever the
    // machine's speed.
    EXPECT_LE(aheadOfMe.load(), 2) << "the waiting writer waited for " << aheadOfMe.load() << " transactions begun after it asked";
}

TEST_F(WriteLockTest, ATransactionTheServerBreaksOffForADeadlockIsRunAgain)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers never meet inside a transaction";
    phrase("D1");
    phrase("D2");
    std::atomic<int> runs{0};
    std::latch bothHoldOne(2);
    // Each locks one row and then the other's: the server breaks one of them off, which runs again.
    auto crossing = [&](const char* first, const char* second) {
        auto own = db::open(info);
        bool firstRun = true;
        db::retryingConflicts(*own, [&] {
            ++runs;
            db::Transaction tx(*own, db::Writes::Declared);
            db::lockRowsNow(*own, S("片語資料"), S("代號"), {S(first)});
            if (firstRun) {
                firstRun = false;
                bothHoldOne.arrive_and_wait();
            }
            db::lockRowsNow(*own, S("片語資料"), S("代號"), {S(second)});
            own->exec(S("UPDATE 片語資料 SET 備註 = 備註 || ? WHERE 代號 = ?"), {S(first), S(second)});
            tx.commit();
        });
    };
    std::thread one(crossing, "D1", "D2");
    std::thread two(crossing, "D2", "D1");
    one.join();
    two.join();
    EXPECT_EQ(runs.load(), 3);
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 片語資料 WHERE 代號 = 'D2'")).toString(), S("D1"));
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 片語資料 WHERE 代號 = 'D1'")).toString(), S("D2"));
}

TEST_F(WriteLockTest, RowsLockedByTheKeysAStatementGivesAreKnownHeldAndHeldAgainstOthers)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine sends no row locks";
    phrase("K1");
    phrase("K2");
    phrase("K3");
    db::Transaction tx(c(), db::Writes::Declared);
    // The keys of a stored document's lines, unknown to the caller, and one named.
    db::lockRows(c(), S("片語資料"), S("代號"), {S("K3")},
                 db::Command{S("SELECT 代號 FROM 片語資料 WHERE 代號 IN ('K1', 'K2')"), {}});
    EXPECT_TRUE(db::rowsLocked(c(), S("片語資料"), {S("K1"), S("K2"), S("K3")}));
    EXPECT_FALSE(db::rowsLocked(c(), S("片語資料"), {S("K1"), S("W0")}));
    auto other = db::open(info);
    db::Transaction theirs(*other, db::Writes::Declared);
    for (const char* key : {"K1", "K2", "K3"})
        EXPECT_TRUE(other->query(S("SELECT 代號 FROM 片語資料 WHERE 代號 = ? FOR NO KEY UPDATE SKIP LOCKED"), {S(key)}).empty()) << key;
    theirs.rollback();
    tx.rollback();
}

TEST_F(WriteLockTest, AWriteLockNotHadInTimeIsRefusedAsBusy)
{
    const int wait = db::writeLockWait();
    db::setWriteLockWait(300);
    db::closeCached();   // the server's wait is set as a connection opens
    auto other = db::open(info);
    db::Transaction held(*other);
    other->exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('B1', '99-測試', 'x', '')"));
    QElapsedTimer waited;
    waited.start();
    try {
        db::Transaction tx(c());
        c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('B2', '99-測試', 'y', '')"));
        tx.commit();
        ADD_FAILURE() << "the write got through while another held the lock";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Busy) << e.what();
    }
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_LT(waited.elapsed(), 30000) << "refused after its own wait, not the default minute";
    held.rollback();
    db::setWriteLockWait(wait);
    db::closeCached();
}

TEST_F(WriteLockTest, AWorkTableTransactionWritesWorkTablesAlone)
{
    gSessionId = S("WS1");
    {
        db::Transaction tx(c(), db::Writes::WorkTables);
        ClearWorkTable(c(), S("總分類帳_tmp"));
        InsertWorkRow(c(), S("總分類帳_tmp"), {{S("會計科目"), S("1101")}});
        EXPECT_THROW(c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('X1', '99-測試', 'x', '')")), db::Error);
        EXPECT_THROW(db::execLater(c(), {{S("UPDATE 片語資料 SET 備註 = 'x'"), {}}}), db::Error);
    }
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 片語資料 WHERE 代號 = 'X1'")).toInt(), 0);
    // Nested in a transaction that may write anything, it writes anything.
    db::Transaction outer(c());
    db::Transaction inner(c(), db::Writes::WorkTables);
    EXPECT_NO_THROW(c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('X2', '99-測試', 'x', '')")));
}

TEST_F(WriteLockTest, AWorkTableIsFilledWithThisWorkstationsRowsAfresh)
{
    const QString other = S("WS2");
    gSessionId = other;
    FillWorkTable(c(), S("總分類帳_tmp"), {S("工作站"), S("會計科目")}, S("SELECT ?, '9999'"), {other});
    gSessionId = S("WS1");
    for (const char* account : {"1101", "1102"}) {
        FillWorkTable(c(), S("總分類帳_tmp"), {S("工作站"), S("會計科目"), S("本期借方")}, S("SELECT ?, ?, 2"), {S("WS1"), S(account)});
        EXPECT_FALSE(c().inTransaction());
        EXPECT_EQ(test::RowTexts(c().query(S("SELECT 工作站, 會計科目, 本期借方 FROM 總分類帳_tmp ORDER BY 工作站, 會計科目"))),
                  QStringList({S("WS1|%1|2").arg(S(account)), S("WS2|9999|")}));
    }
}

} // namespace write_lock_test
