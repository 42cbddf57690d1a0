// Saves of several workstations at once: what a save waits for (on the server only the saves of what
// it shares), a save that cannot have its lock in time, two saves taking one number when the number
// series is not locked, the recount of every product while the saves go on.
#include "StockFormTest.h"
#include "Patience.h"
#include "common/core/Numbering.h"
#include "common/core/RuleViolation.h"
#include "db/Locks.h"
#include "master/StockPosting.h"
#include "stock/frm出庫調整作業.h"
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

namespace save_locking_test {

// The wait for a lock another workstation holds cut short (the server's is set as a connection opens).
class ShortLockWait {
public:
    explicit ShortLockWait(int ms) : m_was(db::writeLockWait())
    {
        db::setWriteLockWait(ms);
        db::closeCached();
    }
    ~ShortLockWait()
    {
        db::setWriteLockWait(m_was);
        db::closeCached();
    }

private:
    int m_was;
};

// A save on a workstation of its own that waits long for its locks, under way until it waits for one.
class PatientSave {
public:
    PatientSave(const db::ConnectionInfo& info, db::Connection& watch, const DocumentType& type, DocumentModel doc) : m_c(db::open(info))
    {
        m_thread = std::thread([this, &type, doc] {
            try {
                number = SaveDocument(*m_c, type, doc);
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            done = true;
        });
        QElapsedTimer waited;
        waited.start();
        while (watch.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'")).toInt() == 0 &&
               waited.elapsed() < test::kPatienceMs)
            QThread::msleep(5);
    }
    ~PatientSave() { join(); }
    void join()
    {
        if (m_thread.joinable()) m_thread.join();
    }
    std::atomic<bool> done{false};
    QString number, error;

private:
    std::unique_ptr<db::Connection> m_c;
    std::thread m_thread;
};

class StockOutLockWindowTest : public StockFormTest<frm出庫調整作業> {};

TEST_F(StockOutLockWindowTest, ASaveThatCannotHaveItsLockSaysSoAndKeepsTheDocument)
{
    open();
    typeCell(1, 1, S("P01"));
    typeCell(1, 6, S("2"));
    ShortLockWait wait(300);
    // Another workstation's write holds what the save needs (on the server, the whole database).
    auto other = db::open(info);
    db::Transaction held(*other);
    other->exec(S("UPDATE 紙品資料 SET 庫存數量 = 庫存數量 WHERE 紙品代號 = 'P01'"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_TRUE(rec.lastText().contains(S("資料庫正由其他工作站使用中, 請稍後再試。"))) << rec.lastText().toStdString();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(text(1, "紙品代號"), S("P01"));
    EXPECT_EQ(text(1, "數量"), S("2"));
    EXPECT_TRUE(number("txt出庫單號").isEmpty());
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 出庫資料")).toInt(), 0);
    held.rollback();
    // Once the other write is done the same document saves.
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-2"));
}

class SaveLockingTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        sk::prepare(c());
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 5));
    }
    void TearDown() override
    {
        db::setLockFault({});
        today.reset();
        test::DbTest::TearDown();
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(SaveLockingTest, OnTheServerASaveWaitsOnlyForTheSavesOfWhatItShares)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    const DocumentType& stockOut = AdjustmentDocument(AdjustmentKind::Out);
    const struct {
        const char* what;
        std::function<void(db::Connection&)> hold;   // what another workstation's save under way holds
        std::function<DocumentModel()> save;
        bool waits;
    } cases[] = {
        {"a product's stock: a stock-out of another product", [](db::Connection& o) { LockStock(o, {S("P01")}); },
         [] { return sk::adjustment(AdjustmentKind::Out, {{S("P02"), 1}}); }, false},
        {"a product's stock: a stock-out of it", [](db::Connection& o) { LockStock(o, {S("P01")}); },
         [] { return sk::adjustment(AdjustmentKind::Out, {{S("P02"), 1}, {S("P01"), 1}}); }, true},
        {"a product's stock: a transfer of it", [](db::Connection& o) { LockStock(o, {S("P02")}); },
         [] { return sk::transfer({{S("P02"), S("A"), S("B"), 1}}); }, true},
        {"the stock-outs' number series: a transfer", [](db::Connection& o) { NextSerialNumber(o, S("出庫資料"), S("出庫單號"), kMonthlySerial, S("1131205")); },
         [] { return sk::transfer({{S("P03"), S("A"), S("B"), 1}}); }, false},
        {"the stock-outs' number series: a stock-out", [](db::Connection& o) { NextSerialNumber(o, S("出庫資料"), S("出庫單號"), kMonthlySerial, S("1131205")); },
         [] { return sk::adjustment(AdjustmentKind::Out, {{S("P03"), 1}}); }, true},
    };
    ShortLockWait wait(300);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto other = db::open(info);
        db::Transaction held(*other, db::Writes::Declared);
        k.hold(*other);
        other->query(S("SELECT 1"));   // what it locks is sent with its next statement
        const DocumentModel doc = k.save();
        const DocumentType& type = doc.header.contains(S("日期")) ? TransferDocument() : stockOut;
        try {
            SaveDocument(c(), type, doc);
            EXPECT_FALSE(k.waits) << "saved beside a save of what it shares";
        } catch (const db::Error& e) {
            EXPECT_TRUE(k.waits) << e.what();
            EXPECT_EQ(e.kind(), db::Error::Kind::Busy) << e.what();
        }
        held.rollback();
    }
}

TEST_F(SaveLockingTest, OnTheServerASaveWaitingForItsStockHoldsNoNumberSoTheSavesOfOtherStockGoOn)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    const DocumentType& stockOut = AdjustmentDocument(AdjustmentKind::Out);
    // Another workstation's long work holds P01's stock (a recount's range of products).
    auto other = db::open(info);
    db::Transaction held(*other, db::Writes::Declared);
    LockStock(*other, {S("P01")});
    other->query(S("SELECT 1"));
    // A stock-out of P01 from a workstation that waits long for it, until it waits.
    PatientSave patient(info, c(), stockOut, sk::adjustment(AdjustmentKind::Out, {{S("P01"), 1}}));
    ShortLockWait wait(300);
    QString number;
    try {
        number = SaveDocument(c(), stockOut, sk::adjustment(AdjustmentKind::Out, {{S("P02"), 1}}));
    } catch (const db::Error& e) {
        ADD_FAILURE() << "a stock-out of another product waited for the series: " << e.what();
    }
    EXPECT_FALSE(patient.done) << patient.error.toStdString();
    held.rollback();
    patient.join();
    EXPECT_TRUE(patient.error.isEmpty()) << patient.error.toStdString();
    EXPECT_EQ(number, S("113120001"));
    EXPECT_EQ(patient.number, S("113120002"));
}

// A save's products are locked all together or none: one waiting for a product another workstation
// holds holds none of its others meanwhile, so that a save of one of them goes on.
TEST_F(SaveLockingTest, OnTheServerASaveWaitingForOneOfItsProductsHoldsNoneOfTheOthers)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    const DocumentType& stockOut = AdjustmentDocument(AdjustmentKind::Out);
    auto other = db::open(info);
    db::Transaction held(*other, db::Writes::Declared);
    LockStock(*other, {S("P02")});
    other->query(S("SELECT 1"));
    // A stock-out of P01 and P02 that waits long for P02.
    const double before = st::total(c(), S("P01"));
    PatientSave patient(info, c(), stockOut, sk::adjustment(AdjustmentKind::Out, {{S("P01"), 1}, {S("P02"), 2}}));
    {
        ShortLockWait wait(300);
        try {
            SaveDocument(c(), stockOut, sk::adjustment(AdjustmentKind::Out, {{S("P01"), 4}}));
        } catch (const db::Error& e) {
            ADD_FAILURE() << "a stock-out of P01 alone waited for the save waiting for P02: " << e.what();
        }
    }
    EXPECT_FALSE(patient.done) << patient.error.toStdString();
    held.rollback();
    patient.join();
    EXPECT_TRUE(patient.error.isEmpty()) << patient.error.toStdString();
    EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), before - 5);
}

// A new document is checked before it locks what it shares and takes its number: one its checks
// refuse says so at once, however long another save holds its stock.
TEST_F(SaveLockingTest, OnTheServerANewDocumentItsChecksRefuseIsRefusedWithoutWaitingForItsStock)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    const DocumentType& stockOut = AdjustmentDocument(AdjustmentKind::Out);
    const struct {
        const char* what;
        const DocumentType& type;
        DocumentModel doc;
        const char* refusal;
    } cases[] = {
        {"a stock-out from no warehouse", stockOut, sk::adjustment(AdjustmentKind::Out, {{S("P01"), 1}}, S("Z")), "「倉別」輸入錯誤!"},
        {"a stock-out of no quantity", stockOut, sk::adjustment(AdjustmentKind::Out, {{S("P01"), S("x")}}), "第 [ 1 ] 行明細的數量輸入錯誤!"},
        {"a transfer of nothing", TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 0}}), "第 [ 1 ] 行明細的數量不能為零!"},
    };
    ShortLockWait wait(300);
    auto other = db::open(info);
    db::Transaction held(*other, db::Writes::Declared);
    LockStock(*other, {S("P01")});
    other->query(S("SELECT 1"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            SaveDocument(c(), k.type, k.doc);
            ADD_FAILURE() << "saved";
        } catch (const RuleViolation& e) {
            EXPECT_EQ(e.text(), S(k.refusal));
        } catch (const db::Error& e) {
            ADD_FAILURE() << "waited for the stock another save holds: " << e.what();
        }
    }
    held.rollback();
    // Once it is let go, a valid one saves, numbered first of the month.
    EXPECT_EQ(SaveDocument(c(), stockOut, sk::adjustment(AdjustmentKind::Out, {{S("P01"), 1}})), S("113120001"));
}

TEST_F(SaveLockingTest, OnTheServerNumbersOfAnotherDayDoNotWaitButThoseOfTheMonthsSeriesDo)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    const struct {
        const char* what;
        NumberSeries held;
        const char* heldDate;
        NumberSeries taken;
        const char* takenDate;
        bool waits;
    } cases[] = {
        {"by the day: the same day", kDailySerial, "1131205", kDailySerial, "1131205", true},
        {"by the day: another day of the month", kDailySerial, "1131205", kDailySerial, "1131206", false},
        {"by the day: another month", kDailySerial, "1131205", kDailySerial, "1140105", false},
        {"by the month: another day", kMonthlySerial, "1131205", kMonthlySerial, "1131220", true},
        {"by the day, then through the month (a switch changed): another day", kDailySerial, "1131205", kDailyNumberMonthlySerial, "1131206", true},
        {"through the month, then by the day: another day", kDailyNumberMonthlySerial, "1131205", kDailySerial, "1131206", true},
        {"through the month, then by the day: another month", kDailyNumberMonthlySerial, "1131205", kDailySerial, "1140106", false},
    };
    ShortLockWait wait(300);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto other = db::open(info);
        db::Transaction held(*other, db::Writes::Declared);
        NextSerialNumber(*other, S("出庫資料"), S("出庫單號"), k.held, S(k.heldDate));
        try {
            db::Transaction tx(c(), db::Writes::Declared);
            NextSerialNumber(c(), S("出庫資料"), S("出庫單號"), k.taken, S(k.takenDate));
            tx.commit();
            EXPECT_FALSE(k.waits) << "numbered beside a save of its series";
        } catch (const db::Error& e) {
            EXPECT_TRUE(k.waits) << e.what();
            EXPECT_EQ(e.kind(), db::Error::Kind::Busy) << e.what();
        }
        held.rollback();
    }
}

TEST_F(SaveLockingTest, WithoutTheNumberSeriesLockedTwoSavesTakeOneNumber)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's file lock covers the series";
    // The fault the series lock keeps out: the workstations' numbers read with no lock held.
    db::setLockFault([](const QString& space) { return space == S("單號"); });
    // Each workstation moves a product of its own, so that nothing else they share puts them in turn.
    const std::vector<int> duplicates = test::RunWorkstations(8, [](db::Connection& c, int w) {
        int met = 0;
        for (int i = 0; i < 15; ++i) {
            try {
                SaveDocument(c, AdjustmentDocument(AdjustmentKind::Out), sk::adjustment(AdjustmentKind::Out, {{S("P0%1").arg(w % 3 + 1), 1}}));
            } catch (const db::Error& e) {
                if (e.isUniqueViolation()) ++met;
            }
        }
        return std::min(met, 100);
    });
    int met = 0;
    for (int d : duplicates) met += d;
    EXPECT_GT(met, 0) << "no two saves took one number";
}

TEST_F(SaveLockingTest, TheRecountOfEveryProductWhileWorkstationsSaveEndsEqualToTheMovements)
{
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P01"), 500}, {S("P02"), 500}, {S("P03"), 500}}));
    const std::vector<int> statuses = test::RunWorkstations(5, [](db::Connection& c, int w) {
        if (w == 0) {
            // A balance put wrong now and then (a write of its own, the product locked), then the
            // whole recount, while the others move the same products.
            StockRebuild every;
            every.everyMovement = true;
            for (int i = 0; i < 8; ++i) {
                {
                    db::Transaction tx(c, db::Writes::Declared);
                    LockStock(c, {S("P01"), S("P02")});
                    c.exec(S("UPDATE 紙品倉別 SET 庫存數量 = 庫存數量 + 77 WHERE 紙品代號 IN ('P01', 'P02') AND 倉別 = 'A'"));
                    tx.commit();
                }
                RebuildStockFromMovements(c, every);
            }
            c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('DONE', '99-測試', '', '')"));
            return 0;
        }
        // Saves until the recounts are done.
        for (int i = 0; i < 2000 && c.query(S("SELECT 1 FROM 片語資料 WHERE 代號 = 'DONE'")).empty(); ++i) {
            const QString p = i % 2 ? S("P01") : S("P02");
            const QString number =
                i % 3 ? SaveDocument(c, AdjustmentDocument(AdjustmentKind::Out), sk::adjustment(AdjustmentKind::Out, {{p, 1 + w}, {S("P03"), 1}}))
                      : SaveDocument(c, TransferDocument(), sk::transfer({{p, S("A"), S("B"), 0.5 * w}}));
            if (i % 3 && i % 4 == 3) RemoveDocument(c, AdjustmentDocument(AdjustmentKind::Out), number);
        }
        return 0;
    });
    for (int s : statuses) EXPECT_EQ(s, 0);
    EXPECT_EQ(test::StockMatchesMovements(c(), sk::documentMovementsSql()), QString());
}

} // namespace save_locking_test
