// Stock posting: balances per warehouse rounded to three decimals, the product's total kept as the
// sum of its balances, unknown products refused.
#include "DbFixture.h"
#include "StockFixture.h"
#include "common/core/RuleViolation.h"
#include "db/Batch.h"
#include "master/StockPosting.h"
#include <cmath>
#include <functional>

namespace {

const QString P1 = QStringLiteral("P01"), P2 = QStringLiteral("P02");
const QString A = QStringLiteral("A"), B = QStringLiteral("B");

class StockPostingTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        st::addProduct(c(), P1);
        st::addProduct(c(), P2);
    }
};

TEST_F(StockPostingTest, BalanceIsRoundedToThreeDecimals)
{
    struct Case {
        bool row;   // a balance row before the posting
        double stored, quantity;
        const char* expected;
    } cases[] = {
        {false, 0, 5, "5"},           {false, 0, -5, "-5"},         {true, 2.5, 0.1, "2.6"},    {true, 7, 0, "7"},
        {true, 1, 0.0005, "1.001"},   {true, -1, -0.0005, "-1.001"}, {true, 0.1, 0.2, "0.3"},    {true, 1, -2, "-1"},
        {true, 3.25, -3.25, "0"},     {true, 10, 1.23456, "11.235"}, {false, 0, 0.0004, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.stored) + " + " + std::to_string(k.quantity));
        c().exec(QStringLiteral("DELETE FROM 紙品倉別"));
        if (k.row) st::setBalance(c(), P1, A, k.stored);
        PostStock(c(), P1, A, k.quantity);
        EXPECT_EQ(st::balance(c(), P1, A), QString::fromUtf8(k.expected));
        EXPECT_DOUBLE_EQ(st::total(c(), P1), db::jetVal(QString::fromUtf8(k.expected)));
    }
}

TEST_F(StockPostingTest, TotalIsTheSumOfTheProductsBalancesOnly)
{
    st::setBalance(c(), P1, B, 10.5);
    st::setBalance(c(), P2, A, 100);
    PostStock(c(), P1, A, 2);
    PostStock(c(), P1, A, 0.25);
    EXPECT_EQ(st::balance(c(), P1, A), "2.25");
    EXPECT_DOUBLE_EQ(st::total(c(), P1), 12.75);
    EXPECT_DOUBLE_EQ(st::total(c(), P2), 0);   // untouched: no movement of P02 yet
    EXPECT_DOUBLE_EQ(RetotalStock(c(), P2), 100);
    EXPECT_DOUBLE_EQ(st::total(c(), P2), 100);
}

// A balance entered by hand may carry more than three decimals; the total is their plain sum.
TEST_F(StockPostingTest, TotalIsNotRoundedToTheBalancesDecimals)
{
    st::setBalance(c(), P1, B, 12.3456);
    PostStock(c(), P1, A, 0.1);
    PostStock(c(), P1, A, 0.2);
    EXPECT_EQ(st::balance(c(), P1, A), "0.3");
    EXPECT_DOUBLE_EQ(st::total(c(), P1), 12.6456);
}

// The total is written as the balances add up in decimals: 37.873 and -44.84 add up to
// -6.96700000000001 in binary, 100.125 and -100.12 to 0.00499999999999545; posted, taken back or
// retotalled.
TEST_F(StockPostingTest, TotalIsWrittenWithoutTheNoiseOfItsSum)
{
    struct Case {
        double other, posted;
        const char* total;
    } cases[] = {{37.873, -44.84, "-6.967"}, {100.125, -100.12, "0.005"}, {-44.84, 37.873, "-6.967"}};
    const std::pair<const char*, std::function<void(double)>> ways[] = {
        {"posted", [&](double q) { PostStock(c(), P1, A, q); }},
        {"taken back", [&](double q) { st::setBalance(c(), P1, A, 0); ReverseStock(c(), P1, A, -q); }},
        {"retotalled", [&](double q) { st::setBalance(c(), P1, A, q); RetotalStock(c(), P1); }},
    };
    for (const auto& [way, move] : ways)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(way) + " " + std::to_string(k.posted));
            c().exec(QStringLiteral("DELETE FROM 紙品倉別"));
            st::setBalance(c(), P1, B, k.other);
            move(k.posted);
            EXPECT_EQ(c().scalar(QStringLiteral("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = ?"), {P1}).toString(), QString::fromUtf8(k.total));
        }
}

TEST_F(StockPostingTest, UnknownOrEmptyProductIsRefusedAndNothingMoves)
{
    for (const QString& code : {QStringLiteral("NOPE"), QStringLiteral("  ")}) {
        SCOPED_TRACE(code.toStdString());
        try {
            PostStock(c(), code, A, 5);
            FAIL() << "posted to an unknown product";
        } catch (const RuleViolation& e) {
            EXPECT_FALSE(e.text().isEmpty());
        }
    }
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM 紙品倉別")).toInt(), 0);
}

// Added to a balance, a quantity of 10^12 reams or more would swallow what the balance held (taking
// it out again leaves 0, not the 17 reams there were): such a move is refused, alone or among others.
TEST_F(StockPostingTest, AbsurdQuantityIsRefusedAndNothingMoves)
{
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> move;
    } cases[] = {
        {"posted", [](db::Connection& c) { PostStock(c, P1, A, 1e300); }},
        {"taken out", [](db::Connection& c) { PostStock(c, P1, A, -1e12); }},
        {"not a number", [](db::Connection& c) { PostStock(c, P1, A, std::nan("")); }},
        {"among other moves", [](db::Connection& c) { MoveStock(c, {{P2, A, 3}, {P1, A, 4e300}, {P1, B, 1}}); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c().exec(QStringLiteral("DELETE FROM 紙品倉別"));
        st::setBalance(c(), P1, A, 17);
        db::Transaction tx(c());
        EXPECT_THROW(k.move(c()), RuleViolation);
        tx.rollback();
        EXPECT_EQ(st::balance(c(), P1, A), "17");
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM 紙品倉別")).toInt(), 1);
    }
    // Just below the limit the reams beside it still count.
    PostStock(c(), P1, A, 999999999999.0);
    PostStock(c(), P1, A, -999999999999.0);
    EXPECT_EQ(st::balance(c(), P1, A), "17");
}

TEST_F(StockPostingTest, ReversalTakesBackWhatThePostingAddedWithoutCreatingRows)
{
    PostStock(c(), P1, A, 4.5);
    PostStock(c(), P1, B, 1);
    ReverseStock(c(), P1, A, 4.5);
    EXPECT_EQ(st::balance(c(), P1, A), "0");
    EXPECT_DOUBLE_EQ(st::total(c(), P1), 1);
    // A balance row removed since by a correction is not created again; the total is re-summed.
    c().exec(QStringLiteral("DELETE FROM 紙品倉別 WHERE 倉別 = ?"), {B});
    ReverseStock(c(), P1, B, 1);
    EXPECT_EQ(st::balance(c(), P1, B), "(none)");
    EXPECT_DOUBLE_EQ(st::total(c(), P1), 0);
    // A product removed since still gives its balance back.
    st::setBalance(c(), QStringLiteral("GONE"), A, 3);
    ReverseStock(c(), QStringLiteral(" GONE "), A, 3);
    EXPECT_EQ(st::balance(c(), QStringLiteral("GONE"), A), "0");
}

// A document's moves taken together leave what the same moves one by one leave: a product moved
// twice, a new balance row, a reversal without its row, trimmed codes; and a refusal still refuses.
TEST_F(StockPostingTest, MovesTogetherLeaveWhatMovesOneByOneLeave)
{
    const std::vector<StockMove> moves = {
        {P1, A, 2.5},         {QStringLiteral(" P02 "), QStringLiteral(" B "), 1.0005}, {P1, A, -0.25},
        {P1, B, 7, true},     {P2, A, 3},                                            {P1, QStringLiteral("C"), 0.1},
        {P2, B, 0.0004, true}, {P1, A, 1.75, true},
    };
    const std::vector<std::pair<QString, QString>> places = {{P1, A}, {P1, B}, {P1, QStringLiteral("C")}, {P2, A}, {P2, B}};
    auto state = [&] {
        QStringList out;
        for (const auto& [p, w] : places) out << st::balance(c(), p, w);
        out << QString::number(st::total(c(), P1), 'g', 17) << QString::number(st::total(c(), P2), 'g', 17);
        return out;
    };
    auto start = [&] {
        c().exec(QStringLiteral("DELETE FROM 紙品倉別"));
        st::setBalance(c(), P1, A, 10.125);
        st::setBalance(c(), P2, B, 4);
    };
    start();
    for (const StockMove& m : moves) {
        if (m.reverse) ReverseStock(c(), m.product, m.warehouse, m.quantity);
        else PostStock(c(), m.product, m.warehouse, m.quantity);
    }
    const QStringList oneByOne = state();
    start();
    {
        db::Transaction tx(c());
        MoveStock(c(), moves);
        tx.commit();
    }
    EXPECT_EQ(state(), oneByOne);
    EXPECT_EQ(st::balance(c(), P1, A), "10.625");

    std::vector<StockMove> refused = moves;
    refused.push_back({QStringLiteral("NOPE"), A, 1});
    db::Transaction tx(c());
    EXPECT_THROW(MoveStock(c(), refused), RuleViolation);
}

// Moves from the caller's read of the products (StockReadOf sent with its own reads) leave what
// MoveStock reading them itself leaves, and read nothing more when the read covers every product
// moved (else what MoveStock sends): a balance row without a quantity, a product without rows, a product read but not moved
// (its rows left alone, its total though wrong not written), a product moved but not read (all read
// again), and a refusal still refused.
TEST_F(StockPostingTest, MovesFromTheCallersReadLeaveWhatMovesReadingThemselvesLeave)
{
    const QString P3 = QStringLiteral("P03");
    st::addProduct(c(), P3);
    const std::vector<StockMove> moves = {{P1, A, 2.5}, {P2, A, 3}, {P1, B, 7, true}, {P2, B, 1}, {P1, A, -0.25}};
    const std::vector<std::pair<QString, QString>> places = {{P1, A}, {P1, B}, {P2, A}, {P2, B}, {P3, A}};
    auto state = [&] {
        QStringList out;
        for (const auto& [p, w] : places) out << st::balance(c(), p, w);
        for (const QString& p : {P1, P2, P3}) out << QString::number(st::total(c(), p), 'g', 17);
        return out;
    };
    auto start = [&] {
        c().exec(QStringLiteral("DELETE FROM 紙品倉別"));
        c().exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = 0"));
        st::setBalance(c(), P1, A, 10.125);
        c().exec(QStringLiteral("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES (?, NULL, ?)"), {B, P1});
        st::setBalance(c(), P3, A, 4);   // its total, 0, disagrees with it
    };
    // The statements each sends, but for the transaction's own.
    QStringList sent;
    auto logSent = [&] {
        sent.clear();
        db::setStatementLog(c(), [&](const QString& sql) {
            if (!sql.startsWith(QStringLiteral("BEGIN")) && !sql.startsWith(QStringLiteral("COMMIT")) && !sql.contains(QStringLiteral("SAVEPOINT")) &&
                !sql.contains(QStringLiteral("pg_advisory")) &&
                !sql.contains(QStringLiteral("FOR NO KEY UPDATE")))
                sent << sql;
        });
    };
    start();
    {
        db::Transaction tx(c());
        logSent();
        MoveStock(c(), moves);
        db::setStatementLog(c(), {});
        tx.commit();
    }
    const QStringList reading = state(), readingSent = sent;
    ASSERT_EQ(readingSent.count(StockReadOf({P1, P2}).command->sql), 1);
    EXPECT_EQ(st::balance(c(), P1, A), "12.375");
    EXPECT_EQ(st::balance(c(), P3, A), "4");

    // The caller locks the products before it reads them; on a server a read of products it had not
    // locked may be out of date by the time they move.
    const bool server = c().engine() == db::Engine::Postgres;
    struct Case {
        const char* what;
        QStringList read, locked;
        bool readsAgain;   // MoveStockAsRead reads the products itself
    } cases[] = {
        {"every product moved read", {P1, P2}, {P1, P2}, false},
        {"a product read but not moved", {P3, P1, P2}, {P1, P2, P3}, false},
        {"a product moved but not read", {P1}, {P1}, true},
        {"nothing read", {}, {}, true},
        {"a product moved read but not locked", {P1, P2}, {P1}, server},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        start();
        {
            db::Transaction tx(c(), db::Writes::Declared);
            db::Rows read;
            LockStock(c(), k.locked);
            const StockRead callers = StockReadOf(k.read);
            if (callers.command) read = c().query(callers.command->sql, callers.command->params);
            logSent();
            MoveStockAsRead(c(), moves, callers, read);
            db::setStatementLog(c(), {});
            tx.commit();
        }
        EXPECT_EQ(state(), reading);
        QStringList expected = readingSent;
        if (!k.readsAgain) expected.removeAll(StockReadOf({P1, P2}).command->sql);
        EXPECT_EQ(sent, expected);
    }

    std::vector<StockMove> refused = moves;
    refused.push_back({QStringLiteral("NOPE"), A, 1});
    db::Transaction tx(c());
    const StockRead callers = StockReadOf({P1, P2, QStringLiteral("NOPE")});
    const db::Rows read = c().query(callers.command->sql, callers.command->params);
    EXPECT_THROW(MoveStockAsRead(c(), refused, callers, read), RuleViolation);
}

// However many lines of a document move one balance, it is written once, and each total once: the
// same moves five times over send no more statements, and land five times over.
TEST_F(StockPostingTest, ABalanceMovedByManyLinesIsWrittenOnce)
{
    const std::vector<StockMove> once = {{P1, A, 2}, {P2, B, 1}, {P1, B, 3}, {P2, A, 1, true}};
    std::vector<StockMove> fiveTimes;
    for (int i = 0; i < 5; ++i) fiveTimes.insert(fiveTimes.end(), once.begin(), once.end());
    st::setBalance(c(), P1, A, 1);
    auto sent = [&](const std::vector<StockMove>& moves, bool keep) {
        db::Transaction tx(c());
        const quint64 before = db::traffic(c()).statements;
        MoveStock(c(), moves);
        const quint64 n = db::traffic(c()).statements - before;
        if (keep) tx.commit();
        return n;
    };
    EXPECT_EQ(sent(fiveTimes, false), sent(once, false));
    sent(fiveTimes, true);
    EXPECT_EQ(st::balance(c(), P1, A), "11");
    EXPECT_EQ(st::balance(c(), P1, B), "15");
    EXPECT_EQ(st::balance(c(), P2, B), "5");
    EXPECT_EQ(st::balance(c(), P2, A), "(none)");
    EXPECT_DOUBLE_EQ(st::total(c(), P1), 26);
    EXPECT_DOUBLE_EQ(st::total(c(), P2), 5);
}

TEST_F(StockPostingTest, CodesAndWarehousesAreTakenTrimmed)
{
    PostStock(c(), QStringLiteral(" P01 "), QStringLiteral(" A "), 2);
    EXPECT_EQ(st::balance(c(), P1, A), "2");
    EXPECT_DOUBLE_EQ(st::total(c(), P1), 2);
}

} // namespace
