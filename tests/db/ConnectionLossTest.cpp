// A workstation whose session with the server is lost (the server restarted, an administrator
// ending it, the network): the work under way is reported failed with nothing of it stored, the next
// statement opens a new session, and no save reports success before its commit is acknowledged.
#include "DbFixture.h"
#include "db/Batch.h"
#include "db/CommitFault.h"
#include "db/Locks.h"
#include <QElapsedTimer>
#include <QThread>
#include <optional>
#include <thread>

namespace connection_loss_test {

using test::DbTest;

const QString kInsert = QStringLiteral("INSERT INTO 斷線 (號, 名) VALUES (?, ?)");

class ConnectionLossTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "a server's sessions only";
        c().execScript(QStringLiteral("CREATE TABLE 斷線 (號 INTEGER PRIMARY KEY, 名 TEXT)"));
    }
    // The rows' numbers as another workstation reads them.
    QStringList stored()
    {
        QStringList out;
        for (const db::Row& r : db::open(info)->query(QStringLiteral("SELECT 號 FROM 斷線 ORDER BY 號"))) out << r.text(0);
        return out;
    }
    // Waits until `done` holds, as long as it takes (each look a statement of another session).
    static void waitUntil(const std::function<bool()>& done)
    {
        while (!done()) QThread::msleep(5);
    }
};

TEST_F(ConnectionLossTest, TheNextStatementAfterTheSessionEndedOpensANewOne)
{
    const int before = test::ServerProcessOf(c());
    test::EndServerProcess(before);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    EXPECT_NE(test::ServerProcessOf(c()), before);
    db::Transaction tx(c());
    c().exec(kInsert, {1, QStringLiteral("甲")});
    tx.commit();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1")});
}

// A read outside a transaction whose session the server ends while it runs is read again on a new
// session: the clerk sees its rows, not a lost connection.
TEST_F(ConnectionLossTest, AReadWhoseSessionEndsUnderItIsReadAgainOnANewOne)
{
    const int pid = test::ServerProcessOf(c());
    std::thread ender([&] {
        std::unique_ptr<db::Connection> other = db::open(info);
        waitUntil([&] {
            return other->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND state = 'active'"), {pid}).toInt() == 1;
        });
        other->query(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER))"), {pid});
    });
    QVariant read;
    QString failure;
    try {
        read = c().scalar(QStringLiteral("SELECT 7 FROM (SELECT pg_sleep(0.5)) s"));
    } catch (const db::Error& e) {
        failure = e.message();
    }
    ender.join();
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(read.toInt(), 7);
    EXPECT_NE(test::ServerProcessOf(c()), pid);
}

// A save that meets the lost session at any of its statements either gets through on a new session
// or fails as lost with nothing stored; the next save on the connection gets through either way. The
// saves write only through held-back statements, as the month posting does, and one reads between.
TEST_F(ConnectionLossTest, EverySaveAroundALostSessionReportsWhatItStored)
{
    for (const bool reads : {false, true}) {
        for (int n = 0;; ++n) {
            SCOPED_TRACE(testing::Message() << (reads ? "with a read, " : "writes alone, ") << "ended at statement " << n);
            const int key = (reads ? 1000 : 0) + 10 * n + 1;
            std::optional<db::Error> failure;
            const bool ended = test::WithServerProcessEndedAt(c(), n, [&] {
                try {
                    db::Transaction tx(c());
                    db::execLater(c(), {{kInsert, {key, QStringLiteral("一")}}});
                    if (reads) c().query(QStringLiteral("SELECT COUNT(*) FROM 斷線"));
                    db::execLater(c(), {{kInsert, {key + 1, QStringLiteral("二")}}});
                    tx.commit();
                } catch (const db::Error& e) {
                    failure = e;
                }
            });
            const QStringList rows = stored();
            const bool first = rows.contains(QString::number(key)), second = rows.contains(QString::number(key + 1));
            EXPECT_EQ(first, second) << "a save stored in part";
            if (failure) {
                EXPECT_EQ(failure->kind(), db::Error::Kind::Lost) << failure->what();
                EXPECT_TRUE(failure->message().contains(QStringLiteral("資料沒有存入"))) << failure->what();
                EXPECT_FALSE(first) << "reported failed, but stored";
            } else {
                EXPECT_TRUE(first) << "reported saved, but not stored";
            }
            db::Transaction tx(c());
            db::execLater(c(), {{kInsert, {key + 5, QStringLiteral("後")}}});
            tx.commit();
            EXPECT_TRUE(stored().contains(QString::number(key + 5))) << "the next save after the loss";
            if (!ended) break;
        }
    }
}

TEST_F(ConnectionLossTest, AServerStillAwayIsSaidPlainlyAndTheNextSaveAfterItReturnsGetsThrough)
{
    db::ConnectionInfo server = info;
    server.database = QStringLiteral("postgres");
    auto admin = db::open(server);
    admin->execScript(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(info.database));
    test::EndServerProcess(test::ServerProcessOf(c()));
    try {
        db::Transaction tx(c());
        c().exec(kInsert, {1, QStringLiteral("甲")});
        tx.commit();
        ADD_FAILURE() << "saved without a server";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::CannotOpen);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("與資料庫伺服器的連線中斷, 重新連線也沒有成功, 這項作業沒有完成。\n"
                                                          "請確認伺服器已啟動、網路連線正常後再試一次。\n\n詳細訊息: ")))
            << e.what();
        EXPECT_EQ(e.message().count(QStringLiteral("請確認伺服器已啟動")), 1) << e.what();
    }
    admin->execScript(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(info.database));
    db::Transaction tx(c());
    c().exec(kInsert, {2, QStringLiteral("乙")});
    tx.commit();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2")});
}

// A statement inside a transaction whose session was lost fails as lost, said as a read when
// nothing of the transaction wrote so far, else as a save with nothing stored.
TEST_F(ConnectionLossTest, ALostTransactionIsSaidAsAReadOrAsASave)
{
    const struct {
        bool wrote;
        const char* said;
    } cases[] = {{false, "與資料庫伺服器的連線中斷, 資料讀取沒有完成。\n"}, {true, "與資料庫伺服器的連線中斷, 這項作業沒有完成, 資料沒有存入。\n"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.wrote ? "after a write" : "reads alone");
        const int pid = test::ServerProcessOf(c());
        try {
            db::Transaction tx(c());
            if (k.wrote) c().exec(kInsert, {1, QStringLiteral("甲")});
            else c().query(QStringLiteral("SELECT COUNT(*) FROM 斷線"));
            test::EndServerProcess(pid);
            c().query(QStringLiteral("SELECT 號 FROM 斷線"));
            tx.commit();
            ADD_FAILURE() << "read on a lost session";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::Error::Kind::Lost) << e.what();
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.said))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("請確認伺服器已啟動、網路連線正常"))) << e.what();
        }
        EXPECT_EQ(stored(), QStringList());
    }
}

// A connection the server does not take (no server at that port) says what to look at, with the
// server library's own text as the detail.
TEST_F(ConnectionLossTest, ANewConnectionThatCannotOpenSaysWhatToLookAt)
{
    db::ConnectionInfo away = info;
    away.port = 1;
    try {
        db::open(away);
        ADD_FAILURE() << "opened without a server";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::CannotOpen);
        const QString lead = QStringLiteral("無法連線資料庫。\n請確認伺服器已啟動、網路連線正常後再試一次。\n\n詳細訊息: ");
        EXPECT_TRUE(e.message().startsWith(lead)) << e.what();
        EXPECT_TRUE(e.message().contains(QLatin1String("connection to server"))) << e.what();
    }
}

// The commit reached the server but its reply was lost with the session: the server is asked, and
// the save is reported as the server took it.
TEST_F(ConnectionLossTest, ACommitWhoseReplyWasLostIsReportedAsTheServerTookIt)
{
    db::setCommitReplyLoss([&] {
        waitUntil([&] { return !stored().isEmpty(); });
        return true;
    });
    {
        db::Transaction tx(c());
        c().exec(kInsert, {1, QStringLiteral("甲")});
        db::execLater(c(), {{kInsert, {2, QStringLiteral("乙")}}});
        EXPECT_NO_THROW(tx.commit());
    }
    db::setCommitReplyLoss({});
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // One whose session ended before the server took the commit (it waited at a check made at
    // commit) is reported lost.
    c().execScript(QStringLiteral("CREATE FUNCTION 斷線_等候() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                  "PERFORM pg_advisory_xact_lock(4242); RETURN NULL; END $$; "
                                  "CREATE CONSTRAINT TRIGGER 斷線_提交時 AFTER INSERT ON 斷線 DEFERRABLE INITIALLY DEFERRED "
                                  "FOR EACH ROW EXECUTE FUNCTION 斷線_等候()"));
    auto holder = db::open(info);
    holder->execScript(QStringLiteral("SELECT pg_advisory_lock(4242)"));
    const int pid = test::ServerProcessOf(c());
    db::setCommitReplyLoss([&] {
        waitUntil([&] {
            return holder->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"), {pid})
                       .toInt() == 1;
        });
        test::EndServerProcess(pid);
        return true;
    });
    try {
        db::Transaction tx(c());
        c().exec(kInsert, {3, QStringLiteral("丙")});
        tx.commit();
        ADD_FAILURE() << "reported saved";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Lost) << e.what();
    }
    db::setCommitReplyLoss({});
    holder->execScript(QStringLiteral("SELECT pg_advisory_unlock(4242)"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(ConnectionLossTest, AJobWhoseSessionWasLostStopsAtItsNextStatement)
{
    {
        db::JobLock job(c(), QStringLiteral("斷線測試"));
        test::EndServerProcess(test::ServerProcessOf(c()));
        try {
            c().query(QStringLiteral("SELECT 1"));
            ADD_FAILURE() << "the job went on without its lock";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::Error::Kind::Lost);
        }
    }
    // The lock is free for the next one.
    db::JobLock again(c(), QStringLiteral("斷線測試"));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

} // namespace connection_loss_test
