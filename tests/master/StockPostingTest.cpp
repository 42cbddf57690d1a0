// Stock posting: balances per warehouse rounded to three decimals, the product's total kept as the
// sum of its balances, unknown products refused.
#include "DbFixture.h"
#include "StockFixture.h"
#include "common/core/RuleViolation.h"
#include "db/Batch.h"
#include "master/StockPosting.h"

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
