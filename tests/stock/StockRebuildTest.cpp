// The stock rebuild from movements: every kind of movement counted with its sign, the movement
// ledger of this workstation, the repair of missing sales stock deductions, one product at a time,
// and a failure at any statement leaving everything as it was.
#include "FailingConnection.h"
#include "StockTestSupport.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Batch.h"
#include "master/StockFixture.h"
#include "Invariants.h"

namespace {

// Documents of every kind that moves stock, written as their own windows leave them.
void addMovements(db::Connection& c)
{
    const auto exec = [&](const char* sql, const db::Params& p) { c.exec(S(sql), p); };
    // I1 brings 10 of P01 into A. The warehouse stands on the header while product and quantity
    // stand on the line, so a recount needs both rows to place the movement.
    exec("INSERT INTO 入庫資料 (入庫單號, 入庫日期, 倉別, 備註, 單別) VALUES ('I1', '1131105', 'A', '', '入庫')", {});
    exec("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P01', '道林紙', 10, '09:00:00', 1, 'I1')", {});
    // O1 takes 3 of P01 out of A, again with the warehouse on the header. After these two
    // documents the movements leave 7 in A.
    exec("INSERT INTO 出庫資料 (出庫單號, 出庫日期, 倉別, 備註, 單別) VALUES ('O1', '1131110', 'A', '', '盤損')", {});
    exec("INSERT INTO 出庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 出庫單號) VALUES ('P01', '道林紙', 3, '', 1, 'O1')", {});
    // A transfer carries both warehouses on its line: 2 reams leave A and enter B. It gives two
    // ledger rows, one of -2 and one of 2, and does not change the total of P01.
    exec("INSERT INTO 紙品撥入撥出資料 (單號, 日期, 備註) VALUES ('T1', '1131115', '')", {});
    exec("INSERT INTO 紙品撥入撥出明細 (紙品代號, 紙品名稱, 令, 張, 單位, 撥出倉別, 撥入倉別, 令數, 時間, 序, 單號) "
         "VALUES ('P01', '道林紙', 2, 0, '令', 'A', 'B', 2, '', 1, 'T1')",
         {});
    // The sign follows from the direction and from lending or returning together: borrowed +5 and
    // given back -1 leave 4 in A, lent -2 and got back +0.5 leave -1.5 in B.
    const struct {
        const char *number, *direction, *lendOrReturn, *warehouse;
        double reams;
    } peers[] = {{"L1", "借入", "借", "A", 5}, {"L2", "借入", "還", "A", 1}, {"L3", "借出", "借", "B", 2}, {"L4", "借出", "還", "B", 0.5}};
    // Header and line both hold the direction, the lend-or-return flag and the peer's name. The
    // marks test further down changes the header alone or the two together, so both copies have to
    // start equal.
    for (const auto& p : peers) {
        exec("INSERT INTO 紙品借入借出資料 (單號, 借入借出, 借還, 日期, 同業名稱) VALUES (?, ?, ?, '1131116', '同業甲')",
             {S(p.number), S(p.direction), S(p.lendOrReturn)});
        exec("INSERT INTO 紙品借入借出明細 (紙品代號, 紙品名稱, 令數, 倉別, 時間, 同業名稱, 序, 單號, 借入借出, 借還) "
             "VALUES ('P02', '銅版紙', ?, ?, '', '同業甲', 1, ?, ?, ?)",
             {p.reams, S(p.warehouse), S(p.number), S(p.direction), S(p.lendOrReturn)});
    }
    // PA is the one purchase with a header, and the header holds the supplier's short name. That
    // is why the expected ledger shows 紙廠 for PA and nothing for PB and PD.
    exec("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 單別, 廠商簡稱) VALUES ('PA', '1131120', '進貨', '紙廠')", {});
    // Purchases count from this log; no purchase lines are written at all. For P03 in C that gives
    // 1000 - 100 + 50 = 950: the 70 of kind 寄庫 moves nothing and has no ledger row either.
    for (const auto& [number, kind, qty] : std::vector<std::tuple<const char*, const char*, double>>{
             {"PA", "進貨", 1000}, {"PB", "退貨", 100}, {"PC", "寄庫", 70}, {"PD", "寄存", 50}})
        exec("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 進貨序, 日期, 倉別, 時間, 單別, 序, 數量) "
             "VALUES (?, 'P03', 1, '1131120', 'C', '', ?, 1, ?)",
             {S(number), S(kind), qty});
    exec("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C1', '客甲')", {});
    // A sale, a return and a consignment, each with its warehouse on the header. A deduction row
    // that the recount adds takes its warehouse from there: A for S1, B for S2.
    for (const auto& [number, date, warehouse, kind] : std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"S1", "1131125", "A", "銷貨"}, {"S2", "1131126", "B", "銷退"}, {"S3", "1131127", "A", "寄入"}})
        exec("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 倉別, 單別, 客戶代號) VALUES (?, ?, ?, ?, 'C1')",
             {S(number), S(date), S(warehouse), S(kind)});
    for (const auto& [number, line, product, reams] : std::vector<std::tuple<const char*, int, const char*, double>>{
             {"S1", 1, "P01", 1}, {"S1", 2, "P04", 2}, {"S2", 1, "P04", 0.25}, {"S3", 1, "P01", 4}})
        exec("INSERT INTO 銷貨明細 (紙品代號, 紙品代號1, 單位, 令, 張, 令數, 序, 銷貨單號) VALUES (?, ?, '令', ?, 0, ?, ?, ?)",
             {S(product), S(product), reams, reams, line, S(number)});
    // The second line of S1 was deducted from two warehouses.
    for (const auto& [warehouse, qty] : std::vector<std::pair<const char*, double>>{{"A", 1.5}, {"B", 0.5}})
        exec("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
             "VALUES ('S1', 2, 2, '銷貨', '1131125', '', 'P04', '令', ?, ?, 0, ?)",
             {S(warehouse), qty, qty});
}

const test::Balances kExpected = {
    {S("倉 P01 A"), 4},    {S("倉 P01 B"), 2},     {S("總 P01"), 6},   {S("倉 P02 A"), 4},     {S("倉 P02 B"), -1.5},
    {S("總 P02"), 2.5},    {S("倉 P03 C"), 950},   {S("總 P03"), 950}, {S("倉 P04 A"), -1.5},  {S("倉 P04 B"), -0.25},
    {S("總 P04"), -1.75},
};

// The ledger rows of this workstation as "kind number product warehouse quantity counterparty stock".
QStringList ledger(db::Connection& c)
{
    QStringList out;
    // The condition and its one parameter, the session key, limit the rows to one workstation.
    // Within a product the rows are sorted by the text of the kind, so the expected lists do not
    // follow the order of StockMovementKinds.
    for (const db::Row& r : c.query(S("SELECT 單別, 單號, 紙品代號, 倉別, 數量, 客戶簡稱, 庫存 FROM 盤點記錄表 WHERE ") + WorkRowsCondition() +
                                        S(" ORDER BY 紙品代號, 單別, 單號, 倉別"),
                                    {WorkSessionKey()}))
        out << S("%1 %2 %3 %4 %5 %6 %7").arg(r.text(0), r.text(1), r.text(2), r.text(3), NumberToText(r.number(4)), r.text(5),
                                                NumberToText(r.number(6)));
    return out;
}

// The `columns` (紙品代號 first) of this workstation's ledger rows, a row's cells joined by "|", in
// an order that leaves no two rows of the fixtures tied.
QStringList ledgerCells(db::Connection& c, const QString& columns)
{
    QStringList out;
    // Quantity and date join the sort because some tests add several rows with the same product,
    // kind, number and warehouse. Without them such rows could come back in a different order in
    // two otherwise equal ledgers.
    for (const db::Row& r : c.query(S("SELECT %1 FROM 盤點記錄表 WHERE %2 ORDER BY 紙品代號, 單別, 單號, 倉別, 數量, 日期")
                                        .arg(columns, WorkRowsCondition()),
                                    {WorkSessionKey()})) {
        QStringList cells;
        // NULL gets a text of its own, so that a ledger holding NULL where another holds an empty
        // text compares as different.
        for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? S("(null)") : r.text(i));
        out << cells.join(S("|"));
    }
    return out;
}

// Starts each test with movements and with stored figures that contradict them. A figure found
// right afterwards was therefore written by the recount, and one found still wrong shows that the
// recount left it alone.
class StockRebuildTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sk::prepare(c());
        addMovements(c());
        // Stored figures gone wrong: a wrong balance, a balance of a warehouse nothing moved, totals.
        st::setBalance(c(), S("P01"), S("A"), 99);
        // No movement touches P03 in Z, so a recount that includes P03 has to delete this balance,
        // while a recount of another product has to leave the 5 in place.
        st::setBalance(c(), S("P03"), S("Z"), 5);
        // 42 is the total of no product here, so it tells a total that was not written from one
        // that was.
        c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 42"));
    }
    int deductions(const char* number, int line)
    {
        // Counts the rows by sale and line alone, whatever product or warehouse they name. A line
        // split over two warehouses therefore gives 2.
        return c().scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 銷貨序 = ?"), {S(number), line}).toInt();
    }
};

TEST_F(StockRebuildTest, EveryKindOfMovementCountsWithItsSign)
{
    // The four values are the products (none given means every product), whether to fill the
    // ledger, the end date of the ledger, and whether to look up counterparties.
    RebuildStockFromMovements(c(), {std::nullopt, true, {}, true});
    EXPECT_EQ(test::StockBalances(c()), kExpected);
    EXPECT_EQ(st::balance(c(), S("P03"), S("Z")), S("(none)"));
    // Sale and return lines without a deduction got one for the whole line in the document's
    // warehouse; a consignment line (寄入) never moves warehouse stock and gets none.
    EXPECT_EQ(deductions("S1", 1), 1);
    EXPECT_EQ(deductions("S1", 2), 2);
    EXPECT_EQ(deductions("S2", 1), 1);
    EXPECT_EQ(deductions("S3", 1), 0);
    // The last cell is the product's total over all warehouses, the same on each of its rows: 6
    // for P01 even on the row of B. Two spaces in a row mark a movement without a counterparty.
    // The repaired lines S1 1 and S2 1 are listed like the deductions that were there before.
    EXPECT_EQ(ledger(c()), QStringList({
                               S("撥入 T1 P01 B 2  6"),        S("撥出 T1 P01 A -2  6"),      S("調整入 I1 P01 A 10  6"),
                               S("調整出 O1 P01 A -3  6"),     S("銷貨 S1 P01 A -1 客甲 6"),  S("借入 L1 P02 A 5 同業甲 2.5"),
                               S("借入還 L2 P02 A -1 同業甲 2.5"), S("借出 L3 P02 B -2 同業甲 2.5"), S("借出還 L4 P02 B 0.5 同業甲 2.5"),
                               S("寄存 PD P03 C 50  950"), S("進貨 PA P03 C 1000 紙廠 950"), S("進貨退 PB P03 C -100  950"), S("銷貨 S1 P04 A -1.5 客甲 -1.75"),
                               S("銷貨 S1 P04 B -0.5 客甲 -1.75"), S("銷退 S2 P04 B 0.25 客甲 -1.75"),
                           }));
    // A second run finds everything in place.
    const QString before = test::DumpDatabase(c());
    RebuildStockFromMovements(c(), {std::nullopt, true, {}, true});
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST_F(StockRebuildTest, OnlyTheBalancesThatDifferAreWritten)
{
    // Right already, without a figure, right but for the rounding, and of a product nothing moves.
    st::setBalance(c(), S("P01"), S("B"), 2);
    // A row that exists with NULL as its quantity has to be brought to 4 and not duplicated; the
    // count of rows below would show a second one.
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('A', NULL, 'P02')"));
    st::setBalance(c(), S("P04"), S("B"), -0.2500001);
    st::setBalance(c(), S("P08"), S("A"), 3);
    // With P01 the total is right before the recount, while the totals of the other products are
    // still 42.
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 6 WHERE 紙品代號 = 'P01'"));
    RebuildStockFromMovements(c(), {});
    EXPECT_EQ(test::StockBalances(c()), kExpected);
    EXPECT_EQ(st::balance(c(), S("P08"), S("A")), S("(none)"));
    EXPECT_EQ(st::balance(c(), S("P03"), S("Z")), S("(none)"));
    // Seven rows are left: two each for P01, P02 and P04 and one for P03. The balances of P08 in A
    // and P03 in Z are gone, and none of the others was inserted a second time.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品倉別")).toInt(), 7);
    const QString before = test::DumpDatabase(c());
    // The stored figures now equal the recounted ones. If a rounded figure were compared with an
    // unrounded sum, this run would write again.
    RebuildStockFromMovements(c(), {});
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST_F(StockRebuildTest, ABalanceMovedByEveryKindOfDocumentIsSummedOnceAndRoundedAsEachProductsRecountRoundsIt)
{
    // P01 in A from four tables, in fractions whose binary sum is not the decimal one.
    c().exec(S("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P01', '道林紙', 0.1, '', 2, 'I1')"));
    // PE has no purchase header, and its log row counts towards the balance all the same.
    c().exec(S("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 進貨序, 日期, 倉別, 時間, 單別, 序, 數量) "
               "VALUES ('PE', 'P01', 1, '1131121', 'A', '', '進貨', 1, 0.2)"));
    c().exec(S("INSERT INTO 紙品借入借出明細 (紙品代號, 紙品名稱, 令數, 倉別, 時間, 同業名稱, 序, 單號, 借入借出, 借還) "
               "VALUES ('P01', '道林紙', 1.2344, 'A', '', '同業甲', 2, 'L1', '借入', '借')"));
    c().exec(S("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
               "VALUES ('S1', 9, 9, '銷退', '1131125', '', 'P01', '令', 'A', 0, 0, 0.0004)"));
    RebuildStockFromMovements(c(), {});
    const test::Balances whole = test::StockBalances(c());
    // 10 + 0.1 + 0.2 + 1.2344 + 0.0004 - 3 - 2 - 1 = 5.5348, which rounds to 5.535. The 0.0004
    // decides it: rounding each movement first would drop it and end at 5.534, so the rounding has
    // to come after the sum.
    EXPECT_DOUBLE_EQ(whole.at(S("倉 P01 A")), 5.535);
    // The rounded 5.535 of A and the 2 of B.
    EXPECT_DOUBLE_EQ(whole.at(S("總 P01")), 7.535);
    const QString after = test::DumpDatabase(c());
    RebuildStockFromMovements(c(), {});
    EXPECT_EQ(test::DumpDatabase(c()), after) << "a second recount writes nothing";
    // Each product recounted alone comes to the same figures.
    c().exec(S("UPDATE 紙品倉別 SET 庫存數量 = 0"));
    // Setting the balances to 0 first makes each product's own recount write them again. A
    // different order of summing or rounding on that path would show in the comparison with the
    // figures of the whole recount.
    for (const char* product : {"P01", "P02", "P03", "P04"}) RecountProductStock(c(), S(product));
    EXPECT_EQ(test::StockBalances(c()), whole);
}

TEST_F(StockRebuildTest, TheEndDateAndTheCounterpartiesShapeOnlyTheLedger)
{
    // O1 is dated on the end date itself and is still listed, so the date is inclusive. The
    // balances and the stock column count every movement, later ones too: the rows up to 1131110
    // add up to 7, yet the stock shown is 6.
    RebuildStockFromMovements(c(), {std::nullopt, true, S("1131110"), false});
    EXPECT_EQ(test::StockBalances(c()), kExpected);
    EXPECT_EQ(ledger(c()), QStringList({S("調整入 I1 P01 A 10  6"), S("調整出 O1 P01 A -3  6")}));
    // The two rows left by the previous rebuild must still be there: without the ledger option the
    // old rows are neither cleared nor refilled.
    RebuildStockFromMovements(c(), {std::nullopt, false, {}, false});
    EXPECT_EQ(ledger(c()).size(), 2) << "a rebuild without the ledger leaves it alone";
}

TEST_F(StockRebuildTest, AProductsRecountTouchesThatProductOnly)
{
    RecountProductStock(c(), S("P01"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("4"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("2"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), 6);
    EXPECT_DOUBLE_EQ(st::total(c(), S("P02")), 42);
    EXPECT_EQ(st::balance(c(), S("P03"), S("Z")), S("5"));
    EXPECT_EQ(deductions("S1", 1), 1);
    EXPECT_EQ(deductions("S2", 1), 0);
    for (const QString& row : ledger(c())) EXPECT_TRUE(row.contains(S(" P01 "))) << row.toStdString();
    // One row each for the stock-in, the stock-out, the two sides of the transfer and the sale
    // whose deduction was just added.
    EXPECT_EQ(ledger(c()).size(), 5);
}

TEST_F(StockRebuildTest, AProductsRecountRepairsTheLinesSoldUnderItsCodeAndThoseOfItsStockItem)
{
    // Without deductions: a line sold as P05 from the stock item P01, one sold as P08 from P06.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 倉別, 單別, 客戶代號) VALUES ('S4', '1131128', 'A', '銷貨', 'C1')"));
    c().exec(S("INSERT INTO 銷貨明細 (紙品代號, 紙品代號1, 單位, 令, 張, 令數, 序, 銷貨單號) "
               "VALUES ('P05', 'P01', '令', 1, 0, 1, 1, 'S4'), ('P08', 'P06', '令', 2, 0, 2, 2, 'S4')"));
    const auto deducted = [&](int line) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 倉別, 數量 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = 'S4' AND 銷貨序 = ?"), {line}))
            out << S("%1 %2 %3").arg(r.text(0), r.text(1), NumberToText(r.number(2)));
        return out;
    };
    RecountProductStock(c(), S("P05"));
    EXPECT_EQ(deducted(1), QStringList{S("P01 A 1")});
    EXPECT_EQ(deducted(2), QStringList{});
    EXPECT_EQ(deductions("S1", 1), 0);
    RecountProductStock(c(), S("P06"));
    EXPECT_EQ(deducted(1), QStringList{S("P01 A 1")});
    EXPECT_EQ(deducted(2), QStringList{S("P06 A 2")});
    // Nothing else moves P06, so the newly added deduction of 2 is its whole balance. It also
    // shows that the repair comes before the summing within the same recount.
    EXPECT_EQ(st::balance(c(), S("P06"), S("A")), S("-2"));
}

// A line counts as deducted by a row of its own sale and line number, whatever product the row
// names; a row of the same product under another sale or another line number does not count. Each
// case holds one line: the only one the recount could find lacking.
TEST_F(StockRebuildTest, AProductsRecountFindsEachLinesDeductionByItsSaleAndLineNumber)
{
    // A sale in A and a return in B, so that the warehouse of an added row shows which header it
    // came from.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 倉別, 單別, 客戶代號) VALUES ('S5', '1131129', 'A', '銷貨', 'C1'), "
               "('S6', '1131130', 'B', '銷退', 'C1')"));
    struct Case {
        const char* what;
        const char* sale;
        const char *code, *item;   // the line's 紙品代號, 紙品代號1
        const char* rowSale;       // a deduction row already there: its sale, line number and product
        int rowLine;
        const char* rowProduct;
        QStringList expected;      // the line's rows after P02's recount: "product warehouse quantity"
    };
    const std::vector<Case> cases{
        {"deducted", "S5", "P02", "P02", "S5", 1, "P02", {S("P02 A 3")}},
        {"deducted under another product", "S5", "P02", "P02", "S5", 1, "P03", {S("P03 A 3")}},
        {"the product's row of another sale", "S5", "P02", "P02", "S9", 1, "P02", {S("P02 A 3")}},
        {"the product's row of another line", "S5", "P02", "P02", "S5", 2, "P02", {S("P02 A 3")}},
        {"without a row", "S5", "P02", "P02", nullptr, 0, nullptr, {S("P02 A 3")}},
        {"a return without a row", "S6", "P02", "P02", nullptr, 0, nullptr, {S("P02 B 3")}},
        {"sold as P02 from P05, deducted", "S5", "P02", "P05", "S5", 1, "P05", {S("P05 A 3")}},
        {"sold as P02 from P05, without a row", "S5", "P02", "P05", nullptr, 0, nullptr, {S("P05 A 3")}},
        {"sold as P07 from P02, deducted", "S5", "P07", "P02", "S5", 1, "P02", {S("P02 A 3")}},
        {"sold as P07 from P02, the item's row of another line", "S5", "P07", "P02", "S5", 2, "P02", {S("P02 A 3")}},
    };
    // Takes the condition as text, so that the same query serves for the rows of the tested line
    // and for all the others.
    const auto rows = [&](const QString& where) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 倉別, 數量, 銷貨單號, 銷貨序 FROM 銷貨扣庫存記錄 WHERE ") + where +
                                          S(" ORDER BY 銷貨單號, 銷貨序, 紙品代號")))
            out << S("%1 %2 %3").arg(r.text(0), r.text(1), NumberToText(r.number(2)));
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Nothing commits this transaction, so leaving the loop body takes back the line, its rows
        // and the recounts. Each case starts again from the same movements.
        db::Transaction undone(c());
        c().exec(S("INSERT INTO 銷貨明細 (紙品代號, 紙品代號1, 單位, 令, 張, 令數, 序, 銷貨單號) VALUES (?, ?, '令', 3, 0, 3, 1, ?)"),
                 {S(k.code), S(k.item), S(k.sale)});
        // A null sale stands for a case without any row beforehand.
        if (k.rowSale)
            c().exec(S("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
                       "VALUES (?, ?, ?, ?, '1131129', '', ?, '令', ?, 3, 0, 3)"),
                     {S(k.rowSale), k.rowLine, k.rowLine, S(k.sale) == S("S6") ? S("銷退") : S("銷貨"), S(k.rowProduct),
                      S(k.sale) == S("S6") ? S("B") : S("A")});
        const QString line = S("銷貨單號 = '%1' AND 銷貨序 = 1").arg(S(k.sale));
        // Taken before the recount, this includes the split deduction of S1 and, in some cases,
        // the planted row of another sale or line.
        const QStringList before = rows(S("NOT (") + line + S(")"));
        RecountProductStock(c(), S("P02"));
        EXPECT_EQ(rows(line), k.expected);
        // Only this line's rows were added to.
        EXPECT_EQ(rows(S("NOT (") + line + S(")")), before);
        // The recount from every movement finds nothing more to repair on the line and comes to the
        // same figures for P02.
        const test::Balances recounted = test::StockBalances(c());
        StockRebuild every;
        every.everyMovement = true;
        RebuildStockFromMovements(c(), every);
        EXPECT_EQ(rows(line), k.expected);
        const test::Balances whole = test::StockBalances(c());
        // A balance that is absent counts as 0, so the comparison is about quantities and not
        // about whether a row exists.
        for (const char* b : {"倉 P02 A", "倉 P02 B", "總 P02"})
            EXPECT_EQ(whole.count(S(b)) ? whole.at(S(b)) : 0, recounted.count(S(b)) ? recounted.at(S(b)) : 0) << b;
    }
}

TEST_F(StockRebuildTest, AProductsRecountWritesOnlyTheFiguresThatDiffer)
{
    // The stock figures' writes of each recount, as sent.
    QStringList writes;
    db::setStatementLog(c(), [&](const QString& sql) {
        // Matches a statement by how it begins, so reads of the two tables and writes to the
        // ledger or the deductions are not noted. The space at the end keeps out longer table
        // names with the same start.
        static const QRegularExpression write(S("^\\s*(INSERT INTO|UPDATE|DELETE FROM) (紙品倉別|紙品資料) "));
        // The first three words are enough to tell the kind of write and the table, as in "UPDATE
        // 紙品倉別 SET" or "DELETE FROM 紙品倉別", without tying the test to the rest of the statement.
        if (write.match(sql).hasMatch()) writes << sql.simplified().section(u' ', 0, 2);
    });
    struct Step {
        const char* change;   // made before the recount
        QStringList expected;
    };
    // The steps build on one another, each damaging one thing in the state the previous recount
    // left. A balance of 3 instead of 2 must not bring a write of the total, which is still 6. A
    // balance of 0 in Z adds nothing to any sum and is still deleted, since no movement belongs to
    // it. A total of NULL is not taken as equal to 6.
    const std::vector<Step> steps{
        // A wrong balance (A 99), a missing one (B) and a wrong total.
        {"DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'B'",
         {S("UPDATE 紙品倉別 SET"), S("INSERT INTO 紙品倉別"), S("UPDATE 紙品資料 SET")}},
        {"", {}},
        {"UPDATE 紙品倉別 SET 庫存數量 = 3 WHERE 紙品代號 = 'P01' AND 倉別 = 'B'", {S("UPDATE 紙品倉別 SET")}},
        {"INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('Z', 0, 'P01')", {S("DELETE FROM 紙品倉別")}},
        {"UPDATE 紙品資料 SET 庫存數量 = NULL WHERE 紙品代號 = 'P01'", {S("UPDATE 紙品資料 SET")}},
    };
    for (const Step& step : steps) {
        if (*step.change) c().exec(S(step.change));
        // The change above runs on the same connection and would be noted too, so the list is
        // emptied after it and before the recount.
        writes.clear();
        RecountProductStock(c(), S("P01"));
        EXPECT_EQ(writes, step.expected) << step.change;
        EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("4")) << step.change;
        EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("2")) << step.change;
        EXPECT_EQ(st::balance(c(), S("P01"), S("Z")), S("(none)")) << step.change;
        EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), 6) << step.change;
        // Five rows after every step, although each recount fills the ledger: the old rows of this
        // workstation are replaced and not added to.
        EXPECT_EQ(ledger(c()).size(), 5) << step.change;
    }
    // The log holds a reference to the local list of writes, so it has to be taken off before that
    // list goes out of scope while the connection lives on.
    db::setStatementLog(c(), {});
}

TEST_F(StockRebuildTest, AProductWithoutMovementsLosesItsBalancesAndKeepsItsTotal)
{
    // P09 is on file with a total but no document moves it. Balances are deleted when nothing
    // moved in their warehouse, while the total is left as it is when the product has no movements
    // at all: 7 stays 7 and does not become 0.
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量) VALUES ('P09', '無異動', 7)"));
    st::setBalance(c(), S("P09"), S("A"), 7);
    RecountProductStock(c(), S("P09"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P09")), 7);
    EXPECT_EQ(st::balance(c(), S("P09"), S("A")), S("(none)"));
    // The balance is put back because the product's own recount has just deleted it, and the whole
    // recount has to come to the same result.
    st::setBalance(c(), S("P09"), S("A"), 7);
    RebuildStockFromMovements(c(), {});
    EXPECT_DOUBLE_EQ(st::total(c(), S("P09")), 7);
    EXPECT_EQ(st::balance(c(), S("P09"), S("A")), S("(none)"));
}

TEST_F(StockRebuildTest, MovementsWithoutAWarehouseCountInTheEmptyOne)
{
    // In through an adjustment whose document names no warehouse, out through a sale deducted from
    // "", and a purchase without warehouse or quantity.
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量) VALUES ('P07', '牛皮紙', 0)"));
    // The header exists but its warehouse is NULL, unlike the sale below, which names an empty
    // one. Both have to end in the same balance.
    c().exec(S("INSERT INTO 入庫資料 (入庫單號, 入庫日期, 倉別, 備註, 單別) VALUES ('I7', '1131105', NULL, '', '入庫')"));
    c().exec(S("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P07', '牛皮紙', 3.5, '', 1, 'I7')"));
    c().exec(S("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
               "VALUES ('S9', 1, 1, '銷貨', '1131125', '', 'P07', '令', '', 1, 0, 1)"));
    c().exec(S("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 進貨序, 日期, 倉別, 時間, 單別, 序, 數量) "
               "VALUES ('P9', 'P07', 1, '1131120', NULL, '', '進貨', 1, NULL)"));
    // The whole recount, then the product's own from nothing stored: one balance in "".
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "every product" : "the product alone");
        if (whole) RebuildStockFromMovements(c(), {});
        else {
            c().exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P07'"));
            // Takes back what the first pass stored, so that the second pass has to insert the
            // balance and write the total by itself.
            c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 0 WHERE 紙品代號 = 'P07'"));
            RecountProductStock(c(), S("P07"));
        }
        // 3.5 in, 1 out and a purchase whose missing quantity counts as nothing make 2.5. Two rows
        // here would mean that NULL and the empty warehouse were summed apart.
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品倉別 WHERE 紙品代號 = 'P07'")).toInt(), 1);
        EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P07' AND 倉別 = ''"))), 2.5);
        EXPECT_DOUBLE_EQ(st::total(c(), S("P07")), 2.5);
    }
}

TEST_F(StockRebuildTest, TheWholeRecountEndsAsEachProductsOwnAndAsTheMovements)
{
    // Beside the fixture's: movements in "" and in no warehouse of one product, a balance of ""
    // stored right already, one stored wrong, one of "" where nothing moves.
    const auto exec = [&](const char* sql) { c().exec(S(sql)); };
    for (const char* code : {"P05", "P06", "P07"}) c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量) VALUES (?, '', 0)"), {S(code)});
    exec("INSERT INTO 入庫資料 (入庫單號, 入庫日期, 倉別, 備註, 單別) VALUES ('I8', '1131105', NULL, '', '入庫'), ('I9', '1131105', 'A', '', '入庫')");
    exec("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P07', '', 3.5, '', 1, 'I8'), ('P06', '', 1, '', 1, 'I9')");
    exec("INSERT INTO 出庫資料 (出庫單號, 出庫日期, 倉別, 備註, 單別) VALUES ('O8', '1131110', '', '', '盤損')");
    exec("INSERT INTO 出庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 出庫單號) VALUES ('P05', '', 2, '', 1, 'O8')");
    exec("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 進貨序, 日期, 倉別, 時間, 單別, 序, 數量) "
         "VALUES ('P8', 'P07', 1, '1131120', NULL, '', '進貨', 1, 0.25), ('P9', 'P05', 1, '1131120', '', '', '進貨', 1, 10)");
    exec("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
         "VALUES ('S9', 1, 1, '銷貨', '1131125', '', 'P07', '令', '', 1, 0, 1)");
    // Called before each of the two recounts, so that both start from the same wrong figures. The
    // deductions added by the first one stay, and they do not alter the result of the second.
    const auto damage = [&] {
        exec("DELETE FROM 紙品倉別");
        exec("UPDATE 紙品資料 SET 庫存數量 = 42");
        // A mixture on purpose: right already (P01 in B, P07), wrong (P01 in A, P05) and without
        // movements (P03 in Z, P06 in the empty warehouse). The movements come to 10 - 2 = 8 for
        // P05 and 3.5 + 0.25 - 1 = 2.75 for P07.
        for (const auto& [product, warehouse, quantity] : std::vector<std::tuple<const char*, const char*, double>>{
                 {"P01", "A", 99}, {"P01", "B", 2}, {"P03", "Z", 5}, {"P05", "", 1}, {"P06", "", 4}, {"P07", "", 2.75}})
            st::setBalance(c(), S(product), S(warehouse), quantity);
    };
    const auto stored = [&] {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別 ORDER BY 紙品代號, 倉別")))
            out << S("%1/%2 %3").arg(r.text(0), r.text(1), NumberToText(r.number(2)));
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 庫存數量 FROM 紙品資料 ORDER BY 紙品代號")))
            out << S("%1 %2").arg(r.text(0), NumberToText(r.number(1)));
        return out;
    };
    QStringList products;
    for (const db::Row& r : c().query(S("SELECT 紙品代號 FROM 紙品資料"))) products << r.text(0);
    damage();
    // Naming every product on file takes the path for chosen products, the default further down
    // the path for all. The test exists to hold these two together.
    RebuildStockFromMovements(c(), {products, false, {}, false});
    const QStringList eachOwn = stored();
    damage();
    RebuildStockFromMovements(c(), {});
    EXPECT_EQ(stored(), eachOwn);
    // Checks against a source of its own, the movement quantities of 紙品異動數量, so that two recounts
    // wrong in the same way would still be noticed. An empty text means no difference.
    EXPECT_EQ(test::StockMatchesMovements(c(), S("SELECT 紙品代號, 倉別, 數量 FROM 紙品異動數量")), QString());
    EXPECT_EQ(st::balance(c(), S("P07"), S("")), S("2.75"));
    EXPECT_EQ(st::balance(c(), S("P05"), S("")), S("8"));
    EXPECT_EQ(st::balance(c(), S("P06"), S("")), S("(none)"));
    EXPECT_EQ(st::balance(c(), S("P06"), S("A")), S("1"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P07")), 2.75);
}

TEST_F(StockRebuildTest, EachWorkstationKeepsItsOwnLedger)
{
    const QString mine = gSessionId;
    // The ledger is shared by all workstations and each row belongs to a session. Changing the
    // global session id makes this connection act as another workstation.
    gSessionId = S("OTHERPC\\clerk");
    RecountProductStock(c(), S("P02"));
    const QStringList theirs = ledger(c());
    gSessionId = mine;
    // The recount for one workstation clears that workstation's old rows first. If it cleared by
    // table and not by session, the four rows of P02 would be gone below.
    RecountProductStock(c(), S("P01"));
    EXPECT_EQ(ledger(c()).size(), 5);
    gSessionId = S("OTHERPC\\clerk");
    EXPECT_EQ(ledger(c()), theirs);
    EXPECT_EQ(theirs.size(), 4);
    // The id is global and outlives the test, so it has to be put back for the tests that follow.
    gSessionId = mine;
}

TEST_F(StockRebuildTest, TheLedgerWithoutCounterpartiesHoldsTheRowsOfTheOneWithThemAndReadsNoHeader)
{
    // Stock log rows beside those of the documents: a sale without its header, a sale of a customer
    // no longer there, products no longer there, quantities missing or given as text, a purchase
    // without its header.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 倉別, 單別, 客戶代號) VALUES ('S8', '1131128', 'A', '銷貨', 'C9')"));
    // S8 names customer C9, who is not in the customer table, so a lookup of the counterparty
    // finds the sale but no name.
    const struct {
        const char *number, *kind, *product;
        QVariant quantity;
    } sales[] = {{"S8", "銷貨", "P04", 1}, {"S9", "銷退", "P04", QVariant()}, {"S9", "銷貨", "P99", 0}, {"S1", "銷貨", "P04", S("2.5")}};
    int line = 10;
    for (const auto& r : sales)
        c().exec(S("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
                   "VALUES (?, ?, 1, ?, '1131129', '10:00:00', ?, '令', 'A', 0, 0, ?)"),
                 {S(r.number), ++line, S(r.kind), S(r.product), r.quantity});
    c().exec(S("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 紙品名稱, 進貨序, 日期, 倉別, 時間, 單別, 序, 數量) "
               "VALUES ('PZ', 'P98', '舊紙', 1, '1131121', 'C', '', '進貨', 1, NULL), ('PA', 'P03', NULL, 2, '1131121', NULL, '', '退貨', 2, 7)"));
    // Every column but the counterparty, each row once.
    const auto rows = [&] { return ledgerCells(c(), S("紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間")); };
    RebuildStockFromMovements(c(), {std::nullopt, true, {}, true});
    const QStringList named = rows();
    // The fixture gives 15 ledger rows and these additions up to 6 more. The floor keeps the
    // comparison below from passing on two nearly empty ledgers.
    ASSERT_GE(named.size(), 20);
    RebuildStockFromMovements(c(), {std::nullopt, true, {}, false});
    // Leaving out the counterparty must not lose a row either: an inner join to a header would
    // drop the rows of S9 and PZ in one of the two ledgers.
    EXPECT_EQ(rows(), named);

    // The statements are caught as they are sent, so that the plan below is that of the insert
    // really used and not of a copy kept in the test.
    const QStringList sent = test::StatementsSent(c(), [&] { RecountProductStock(c(), S("P04")); });
    QStringList ofP04;
    for (const QString& r : named)
        if (r.startsWith(S("P04|"))) ofP04 << r;
    EXPECT_EQ(rows(), ofP04);
    if (c().engine() != db::Engine::SQLite) return;   // the server leaves unused joins out itself
    const auto insert = std::find_if(sent.begin(), sent.end(), [](const QString& sql) { return sql.startsWith(S("INSERT INTO 盤點記錄表")); });
    ASSERT_NE(insert, sent.end());
    // One empty value for each question mark, since the plan has to be asked for with as many
    // parameters as the statement has.
    const QString plan = test::QueryPlan(c(), *insert, db::Params(size_t(insert->count(QLatin1Char('?')))));   // without the values
    for (const char* header : {"TABLE 銷貨資料", "TABLE 客戶資料", "TABLE 進貨資料"})
        EXPECT_FALSE(plan.contains(S(header))) << header << "\n" << plan.toStdString();
}

TEST_F(StockRebuildTest, TheLedgerOfChosenProductsHoldsTheirRowsOfTheLedgerOfEveryProduct)
{
    // Beside the fixture's: a product on file without a name, one whose stored total is already its
    // movements', products not on file, a sale without its header and one of a customer not on file,
    // a purchase without its header, lines without a name, quantity, warehouse or date, a quantity
    // given as text, a lending of another direction, rows after the end date and on it.
    const auto exec = [&](const char* sql) { c().exec(S(sql)); };
    exec("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量) VALUES ('P05', NULL, NULL), ('P06', '卡紙', 42)");
    exec("INSERT INTO 入庫資料 (入庫單號, 入庫日期, 倉別, 備註, 單別) VALUES ('I7', '1131201', 'A', '', '入庫'), ('I8', NULL, NULL, '', '入庫')");
    // P06 gets 42, which is also its stored total, so its ledger rows come from a product whose
    // total needs no write. P98 is not on file and its quantity is NULL.
    exec("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P05', '舊名', 3, '08:00:00', 1, 'I7'), "
         "('P06', NULL, 42, '', 1, 'I8'), ('P98', '停產紙', NULL, '', 2, 'I8'), ('P01', '道林紙', 7, '', 2, 'I7')");
    exec("INSERT INTO 紙品借入借出資料 (單號, 借入借出, 借還, 日期, 同業名稱) VALUES ('L9', '借入', '退', '1131116', '同業乙')");
    exec("INSERT INTO 紙品借入借出明細 (紙品代號, 紙品名稱, 令數, 倉別, 時間, 同業名稱, 序, 單號, 借入借出, 借還) "
         "VALUES ('P02', '銅版紙', 9, 'A', '', '同業乙', 1, 'L9', '借入', '退'), ('P05', NULL, NULL, 'B', '', NULL, 2, 'L1', '借入', '借')");
    exec("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 倉別, 單別, 客戶代號) VALUES ('S8', '1131125', 'A', '銷貨', 'C9')");
    c().exec(S("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) VALUES "
               "('S8', 1, 1, '銷貨', '1131125', '10:00:00', 'P05', '令', 'A', 0, 0, 1), ('S7', 1, 1, '銷退', NULL, '', 'P05', '令', 'A', 0, 0, ?), "
               "('S7', 2, 2, '銷貨', '1131126', '', 'P99', '令', NULL, 0, 0, 0)"),
             {S("2.5")});
    exec("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 紙品名稱, 進貨序, 日期, 倉別, 時間, 單別, 序, 數量) VALUES "
         "('PZ', 'P98', '舊紙', 1, '1131121', 'C', '', '進貨', 1, NULL), ('PA', 'P05', NULL, 2, '1131124', NULL, '', '退貨', 2, 7), "
         "('PE', 'P05', '舊名', 3, '1131126', 'C', '', '寄存', 3, 4)");
    // Every column, each row once.
    const auto rows = [&] { return ledgerCells(c(), S("紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間, 客戶簡稱")); };
    // P05 is named twice, and each of its rows must still appear once. P98 and P99 are not on file
    // and are chosen all the same.
    const QStringList chosen{S("P05"), S("P02"), S("P98"), S("P06"), S("P99"), S("P01"), S("P05")};
    for (const QString end : {S(""), S("1131125")})
        for (const bool counterparties : {true, false}) {
            SCOPED_TRACE((end + (counterparties ? S(" with counterparties") : S(" without"))).toStdString());
            // Puts the totals back before each of the two rebuilds. The first one writes them, and
            // the second would otherwise start from totals that are right already and not meet the
            // same conditions.
            exec("UPDATE 紙品資料 SET 庫存數量 = 42 WHERE 紙品代號 <> 'P05'");
            exec("UPDATE 紙品資料 SET 庫存數量 = NULL WHERE 紙品代號 = 'P05'");
            RebuildStockFromMovements(c(), {std::nullopt, true, end, counterparties});
            QStringList ofChosen;
            // The product is the first cell of a row, so the rows of the chosen products can be
            // picked out of the full ledger by it.
            for (const QString& r : rows())
                if (chosen.contains(r.section(QLatin1Char('|'), 0, 0))) ofChosen << r;
            // Makes sure that enough rows are compared; with an end date the floor is lower
            // because of the rows dated later.
            ASSERT_GE(ofChosen.size(), end.isEmpty() ? 18 : 15);
            exec("UPDATE 紙品資料 SET 庫存數量 = 42 WHERE 紙品代號 <> 'P05'");
            exec("UPDATE 紙品資料 SET 庫存數量 = NULL WHERE 紙品代號 = 'P05'");
            RebuildStockFromMovements(c(), {chosen, true, end, counterparties});
            // The order is part of the comparison, and so is the stock column: choosing products
            // may change neither the stock shown nor the number of times a row is listed.
            EXPECT_EQ(rows(), ofChosen);
        }
}

TEST_F(StockRebuildTest, AFailureAtAnyStatementLeavesTheStockAsItWasOrEveryProductMarked)
{
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "every product" : "two products");
        StockRebuild what{all ? std::nullopt : std::optional<QStringList>(QStringList{S("P01"), S("P04")}), true, {}, true};
        const QString before = test::DumpDatabase(c());
        int n = 1;
        // Fails the first statement, then the second, and so on, until a run gets through without
        // meeting its failure. Every statement of the rebuild has then failed once, however many
        // there are.
        for (;; ++n) {
            test::FailingConnection f(c(), n);
            try {
                RebuildStockFromMovements(f, what);
            } catch (const db::Error&) {
            }
            if (!f.failed()) break;
            // An error must not leave a transaction open, or the next round would run inside it
            // and its writes would not be on their own.
            ASSERT_FALSE(c().inTransaction());
            // The recount of every product goes in short transactions: a failure after the first
            // leaves every product marked, for the next recount to look at afresh, or (in the ledger
            // filled afterwards) every product recounted.
            const bool everyMarked = c().scalar(S("SELECT COUNT(*) FROM 紙品庫存全部待核")).toInt() == 1;
            const bool recounted = test::StockBalances(c()) == kExpected &&
                                   c().scalar(S("SELECT COUNT(*) FROM 紙品庫存待核")).toInt() == 0;
            // For two products the database has to be unchanged after any failure. For every
            // product that is required just when neither the mark nor the finished figures are
            // found.
            if (!all || (!everyMarked && !recounted))
                ASSERT_EQ(test::DumpDatabase(c()), before) << "failure at statement " << n << ": " << f.lastStatement().toStdString();
        }
        // Guards the loop itself: if the failures were not raised, it would end in the first round
        // and have tested nothing.
        EXPECT_GT(n, 10);
        EXPECT_NE(test::DumpDatabase(c()), before);
        if (all) {
            EXPECT_EQ(test::StockBalances(c()), kExpected);
            // A finished recount takes its marks away. One left behind would make later recounts
            // look at products without need.
            EXPECT_EQ(c().scalar(S("SELECT (SELECT COUNT(*) FROM 紙品庫存全部待核) + (SELECT COUNT(*) FROM 紙品庫存待核)")).toInt(), 0);
        }
    }
}

// The recount of every product after a write of each kind: it looks only at the products the
// triggers marked, and must end exactly as a recount from every movement would.
class StockMarksTest : public StockRebuildTest {
protected:
    void SetUp() override
    {
        StockRebuildTest::SetUp();
        StockRebuild every;
        // The fixture's figures were damaged on purpose, so the start is a recount that reads all
        // movements and does not rely on marks.
        every.everyMovement = true;
        RebuildStockFromMovements(c(), every);
        ASSERT_EQ(marks(), QStringList{});
    }
    QStringList marks()
    {
        // Marks are kept in three places: by product, by sale, and one for every product. Reading
        // all three makes an empty list mean that nothing at all is waiting.
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 紙品代號 FROM 紙品庫存待核 ORDER BY 紙品代號"))) out << r.text(0);
        for (const db::Row& r : c().query(S("SELECT 銷貨單號 FROM 銷貨扣庫存待核 ORDER BY 銷貨單號"))) out << S("sale ") + r.text(0);
        for (const db::Row& r : c().query(S("SELECT 待核 FROM 紙品庫存全部待核"))) out << S("(every product)") << r.text(0);
        return out;
    }
    // What the recount writes, to the bit: balances, totals, deduction rows (but the time they were added).
    QStringList stockState()
    {
        QStringList out;
        // Seventeen significant digits tell any two different doubles apart, so a sum added up in
        // another order shows even where the shorter text would be the same.
        const auto exact = [](const db::Row& r, int i) { return r.isNull(i) ? S("null") : QString::number(r.number(i), 'g', 17); };
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別 ORDER BY 紙品代號, 倉別")))
            out << S("倉 %1/%2 %3").arg(r.text(0), r.text(1), exact(r, 2));
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 庫存數量 FROM 紙品資料 ORDER BY 紙品代號")))
            out << S("總 %1 %2").arg(r.text(0), exact(r, 1));
        for (const db::Row& r : c().query(S("SELECT 銷貨單號, 銷貨序, 序, 單別, 日期, COALESCE(紙品代號, '(null)'), 單位, 倉別, 令, 張, 數量 "
                                            "FROM 銷貨扣庫存記錄 ORDER BY 銷貨單號, 銷貨序, 倉別, 紙品代號, 數量")))
            out << S("扣 %1/%2/%3 %4 %5 %6 %7 %8 %9").arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7))
                       .arg(exact(r, 8) + S(" ") + exact(r, 9) + S(" ") + exact(r, 10));
        return out;
    }
    QStringList marksBroken()
    {
        test::InvariantChecks only;
        // The cases remove headers and renumber documents without their lines, which would break
        // the other rules on purpose. Just the rule about stock marks is of interest here.
        only.orphanLines = only.vouchers = only.cashTotals = only.uniqueNumbers = only.invoiceNumbers = false;
        only.stockMarks = true;
        return test::CheckInvariants(c(), only);
    }
    void run(const QStringList& statements)
    {
        for (const QString& sql : statements) c().exec(sql);
    }
};

TEST_F(StockMarksTest, TheRecountOfTheMarkedProductsEndsAsTheRecountFromEveryMovement)
{
    struct Case {
        // The writes before the change are recounted first, so that the marks found later come
        // from the change and not from its preparation.
        const char* what;
        QStringList change;
        QStringList before = {};   // written and recounted first
    };
    // Builds the insert of one sales line. A null product or stock item becomes NULL in the
    // statement, and the item is passed on as it is, so that "P02 " keeps its space.
    const auto line = [](const char* number, int n, const char* product, const char* item, double reams) {
        return S("INSERT INTO 銷貨明細 (紙品代號, 紙品代號1, 單位, 令, 張, 令數, 序, 銷貨單號) VALUES (%1, %2, '令', %3, 0, %3, %4, '%5')")
            .arg(product ? S("'%1'").arg(S(product)) : S("NULL"), item ? S("'%1'").arg(S(item)) : S("NULL"))
            .arg(reams)
            .arg(n)
            .arg(S(number));
    };
    const QString s12ToP02 = S("UPDATE 銷貨扣庫存記錄 SET 紙品代號 = 'P02' WHERE 銷貨單號 = 'S1' AND 銷貨序 = 2");
    // Each case is one kind of write to a table the recount reads: lines and headers of the
    // documents, the two stock logs, sales lines, balances and product totals. A change of product
    // or warehouse matters most, since the old and the new one both have to be recounted. Headers
    // stored after their lines are there because the line could not be placed when it was written.
    const std::vector<Case> cases{
        {"stock-in line added", {S("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P02', '', 5, '', 2, 'I1')")}},
        {"stock-in quantity", {S("UPDATE 入庫明細 SET 數量 = 12 WHERE 入庫單號 = 'I1' AND 序 = 1")}},
        {"stock-in product", {S("UPDATE 入庫明細 SET 紙品代號 = 'P03' WHERE 入庫單號 = 'I1'")}},
        {"stock-in line removed", {S("DELETE FROM 入庫明細 WHERE 入庫單號 = 'I1'")}},
        {"stock-in warehouse on its header", {S("UPDATE 入庫資料 SET 倉別 = 'B' WHERE 入庫單號 = 'I1'")}},
        {"stock-in header renumbered without its lines", {S("UPDATE 入庫資料 SET 入庫單號 = 'I2' WHERE 入庫單號 = 'I1'")}},
        {"stock-in header removed", {S("DELETE FROM 入庫資料 WHERE 入庫單號 = 'I1'")}},
        {"stock-in header for lines stored first",
         {S("INSERT INTO 入庫資料 (入庫單號, 入庫日期, 倉別, 備註, 單別) VALUES ('I3', '1131105', 'C', '', '入庫')")},
         {S("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P04', '', 7, '', 1, 'I3')")}},
        {"stock-out quantity", {S("UPDATE 出庫明細 SET 數量 = 1 WHERE 出庫單號 = 'O1'")}},
        {"stock-out warehouse on its header", {S("UPDATE 出庫資料 SET 倉別 = 'C' WHERE 出庫單號 = 'O1'")}},
        {"stock-out header removed", {S("DELETE FROM 出庫資料 WHERE 出庫單號 = 'O1'")}},
        {"transfer line added",
         {S("INSERT INTO 紙品撥入撥出明細 (紙品代號, 紙品名稱, 令, 張, 單位, 撥出倉別, 撥入倉別, 令數, 時間, 序, 單號) "
            "VALUES ('P03', '', 1, 0, '令', 'C', 'A', 1, '', 2, 'T1')")}},
        {"transfer from another warehouse", {S("UPDATE 紙品撥入撥出明細 SET 撥出倉別 = 'C' WHERE 單號 = 'T1'")}},
        {"transfer into another warehouse", {S("UPDATE 紙品撥入撥出明細 SET 撥入倉別 = 'C' WHERE 單號 = 'T1'")}},
        {"transfer quantity", {S("UPDATE 紙品撥入撥出明細 SET 令數 = 3 WHERE 單號 = 'T1'")}},
        {"transfer product", {S("UPDATE 紙品撥入撥出明細 SET 紙品代號 = 'P04' WHERE 單號 = 'T1'")}},
        {"transfer line removed", {S("DELETE FROM 紙品撥入撥出明細 WHERE 單號 = 'T1'")}},
        {"transfer header removed", {S("DELETE FROM 紙品撥入撥出資料 WHERE 單號 = 'T1'")}},
        {"transfer header renumbered with its lines",
         {S("UPDATE 紙品撥入撥出資料 SET 單號 = 'T2' WHERE 單號 = 'T1'"), S("UPDATE 紙品撥入撥出明細 SET 單號 = 'T2', 令數 = 4 WHERE 單號 = 'T1'")}},
        {"peer line quantity", {S("UPDATE 紙品借入借出明細 SET 令數 = 6 WHERE 單號 = 'L1'")}},
        {"peer line warehouse", {S("UPDATE 紙品借入借出明細 SET 倉別 = 'C' WHERE 單號 = 'L3'")}},
        {"peer line product", {S("UPDATE 紙品借入借出明細 SET 紙品代號 = 'P01' WHERE 單號 = 'L2'")}},
        {"peer line removed", {S("DELETE FROM 紙品借入借出明細 WHERE 單號 = 'L4'")}},
        {"peer document and lines turned from lending to return",
         {S("UPDATE 紙品借入借出資料 SET 借還 = '還' WHERE 單號 = 'L1'"), S("UPDATE 紙品借入借出明細 SET 借還 = '還' WHERE 單號 = 'L1'")}},
        {"peer header of another direction", {S("UPDATE 紙品借入借出資料 SET 借入借出 = '借出' WHERE 單號 = 'L1'")}},
        {"purchase log added",
         {S("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 進貨序, 日期, 倉別, 時間, 單別, 序, 數量) "
            "VALUES ('PF', 'P04', 1, '1131121', 'A', '', '進貨', 1, 8)")}},
        {"purchase log quantity", {S("UPDATE 進貨加庫存記錄 SET 數量 = 900 WHERE 進貨單號 = 'PA'")}},
        {"purchase log warehouse", {S("UPDATE 進貨加庫存記錄 SET 倉別 = 'A' WHERE 進貨單號 = 'PA'")}},
        {"purchase log product", {S("UPDATE 進貨加庫存記錄 SET 紙品代號 = 'P01' WHERE 進貨單號 = 'PB'")}},
        {"purchase log kind", {S("UPDATE 進貨加庫存記錄 SET 單別 = '進貨' WHERE 進貨單號 = 'PC'")}},
        {"purchase log removed", {S("DELETE FROM 進貨加庫存記錄 WHERE 進貨單號 = 'PD'")}},
        {"sales deduction added",
         {S("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
            "VALUES ('S2', 1, 2, '銷退', '1131126', '', 'P04', '令', 'A', 0, 0, 1)")}},
        {"sales deduction quantity", {S("UPDATE 銷貨扣庫存記錄 SET 數量 = 1 WHERE 銷貨單號 = 'S1' AND 銷貨序 = 2 AND 倉別 = 'A'")}},
        {"sales deduction warehouse", {S("UPDATE 銷貨扣庫存記錄 SET 倉別 = 'C' WHERE 銷貨單號 = 'S1' AND 銷貨序 = 2 AND 倉別 = 'A'")}},
        {"sales deduction product", {S("UPDATE 銷貨扣庫存記錄 SET 紙品代號 = 'P02' WHERE 銷貨單號 = 'S1' AND 銷貨序 = 2 AND 倉別 = 'B'")}},
        {"sales deduction kind", {S("UPDATE 銷貨扣庫存記錄 SET 單別 = '銷貨' WHERE 銷貨單號 = 'S2'")}},
        {"one of a line's two deductions removed", {S("DELETE FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = 'S1' AND 銷貨序 = 2 AND 倉別 = 'B'")}},
        {"a sales line losing its deduction", {S("DELETE FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = 'S1' AND 銷貨序 = 1")}},
        {"a sales line losing deductions of another product", {S("DELETE FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = 'S1' AND 銷貨序 = 2")}, {s12ToP02}},
        {"deductions moved off their sales line", {S("UPDATE 銷貨扣庫存記錄 SET 銷貨序 = 8 WHERE 銷貨單號 = 'S1' AND 銷貨序 = 2")}, {s12ToP02}},
        {"sales line added", {line("S1", 3, "P03", "P03", 2)}},
        {"sales line of another stock item", {line("S1", 3, "P09", "P03", 2)}},
        {"sales line's stock item changed before a recount", {line("S1", 3, "P01", "P01", 2), S("UPDATE 銷貨明細 SET 紙品代號1 = 'P03' WHERE 銷貨單號 = 'S1' AND 序 = 3")}},
        {"sales line's stock item typed with a space", {line("S1", 3, "P02", "P02 ", 1.5)}},
        {"sales line without a stock item", {line("S1", 3, "P02", nullptr, 1)}},
        {"sales line renumbered", {S("UPDATE 銷貨明細 SET 序 = 4 WHERE 銷貨單號 = 'S2' AND 序 = 1")}},
        {"sales line moved to another sale", {S("UPDATE 銷貨明細 SET 銷貨單號 = 'S1', 序 = 5 WHERE 銷貨單號 = 'S3'")}},
        {"consignment sale turned into a sale", {S("UPDATE 銷貨資料 SET 單別 = '銷貨' WHERE 銷貨單號 = 'S3'")}},
        {"sale renumbered with its lines but not its deductions",
         {S("UPDATE 銷貨資料 SET 銷貨單號 = 'S7' WHERE 銷貨單號 = 'S2'"), S("UPDATE 銷貨明細 SET 銷貨單號 = 'S7' WHERE 銷貨單號 = 'S2'")}},
        {"sale stored after its lines",
         {S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 倉別, 單別, 客戶代號) VALUES ('S8', '1131129', 'C', '銷貨', 'C1')")},
         {line("S8", 1, "P03", "P03", 3)}},
        {"balance edited by hand", {S("UPDATE 紙品倉別 SET 庫存數量 = 50 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'")}},
        {"balance of a warehouse nothing moved in", {S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('Z', 0, 'P01')")}},
        {"balance removed", {S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P02' AND 倉別 = 'B'")}},
        {"balance moved to another warehouse", {S("UPDATE 紙品倉別 SET 倉別 = 'Z' WHERE 紙品代號 = 'P02' AND 倉別 = 'A'")}},
        {"balance moved to another product", {S("UPDATE 紙品倉別 SET 紙品代號 = 'P04' WHERE 紙品代號 = 'P03'")}},
        {"product total edited", {S("UPDATE 紙品資料 SET 庫存數量 = 99 WHERE 紙品代號 = 'P01'")}},
        {"product total emptied", {S("UPDATE 紙品資料 SET 庫存數量 = NULL WHERE 紙品代號 = 'P04'")}},
        {"product stored after its movements",
         {S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量) VALUES ('P09', '', 0)")},
         {S("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P09', '', 5, '', 2, 'I1')")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QStringList whole;
        {
            // The result of the full recount is worked out first and kept in memory; the rollback
            // then gives the marked recount the same start.
            db::Transaction scratch(c());   // rolled back: the same writes recounted from every movement
            run(k.before);
            RebuildStockFromMovements(c(), {});
            run(k.change);
            const QStringList written = stockState();
            StockRebuild every;
            every.everyMovement = true;
            RebuildStockFromMovements(c(), every);
            whole = stockState();
            // Without this a case whose change needs no recount would pass even if no mark were
            // set.
            ASSERT_NE(whole, written) << "the change leaves the recount something to do";
        }
        db::Transaction scratch(c());
        run(k.before);
        RebuildStockFromMovements(c(), {});
        run(k.change);
        // The mark has to be there before the recount, so a right result below cannot come from
        // reading every movement.
        EXPECT_NE(marks(), QStringList{});
        RebuildStockFromMovements(c(), {});
        EXPECT_EQ(stockState(), whole);
        EXPECT_EQ(marks(), QStringList{});
        // Nothing may differ from its movements without a mark. As no marks are left here, this
        // means that nothing differs.
        EXPECT_EQ(marksBroken(), QStringList{});
        const QString after = test::DumpDatabase(c());
        // The recount writes balances and totals itself. If those writes left marks or were made
        // again, this run would change the database.
        RebuildStockFromMovements(c(), {});
        EXPECT_EQ(test::DumpDatabase(c()), after) << "a second recount writes nothing";
    }
}

// The recount from every movement beside the saves sums the products in ranges on readers of its
// own: whatever ranges the products fall in, and with what saves moved while it read, it ends to the
// bit as the same recount inside one transaction.
TEST_F(StockMarksTest, TheRecountBesideTheSavesEndsToTheBitAsTheRecountInOneTransaction)
{
    // Products enough for the ranges to part them: each sold from one to four warehouses' rows (one
    // returned), every third bought, one sold though not on file.
    for (int i = 5; i <= 16; ++i) {
        // The number is padded to two digits, giving P05 to P16.
        const QString p = S("P%1").arg(i, 2, 10, QLatin1Char('0'));
        c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量) VALUES (?, '', 0)"), {p});
        // i % 4 gives one to four rows. Odd n sells from A and even n from B, except that n = 2 is
        // a return to B. For P06 this is 0.6 out of B, 1.6 out of A and 2.6 back into B. Fractions
        // such as 0.1 * i make the order of summing visible in the last bits.
        for (int n = 0; n <= i % 4; ++n)
            c().exec(S("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
                       "VALUES (?, ?, 1, ?, '1131125', '', ?, '令', ?, 1, 0, ?)"),
                     {S("T%1").arg(i), n + 1, n == 2 ? S("銷退") : S("銷貨"), p, n % 2 ? S("A") : S("B"), 0.1 * i + n});
        if (i % 3 == 0)
            c().exec(S("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 進貨序, 日期, 倉別, 時間, 單別, 序, 數量) "
                       "VALUES (?, ?, 1, '1131120', 'C', '', '進貨', 1, ?)"),
                     {S("Q%1").arg(i), p, 10.7 * i});
    }
    // X99 has movements but no product row, so its balance has to be written although there is no
    // total to go with it.
    c().exec(S("INSERT INTO 銷貨扣庫存記錄 (銷貨單號, 銷貨序, 序, 單別, 日期, 時間, 紙品代號, 單位, 倉別, 令, 張, 數量) "
               "VALUES ('T99', 1, 1, '銷貨', '1131125', '', 'X99', '令', 'A', 1, 0, 3)"));
    const auto damage = [&] {
        // Leaves each kind of work to do: balances to correct, to insert and to delete, and totals
        // to correct. P10 and P14 are not touched, which makes them the products the recount finds
        // right.
        run({S("UPDATE 紙品倉別 SET 庫存數量 = 庫存數量 + 0.5 WHERE 紙品代號 IN ('P01', 'P06', 'P11', 'P16')"),
             S("DELETE FROM 紙品倉別 WHERE 紙品代號 IN ('P08', 'P13', 'X99')"),
             S("UPDATE 紙品資料 SET 庫存數量 = 42 WHERE 紙品代號 IN ('P02', 'P07', 'P12')")});
        st::setBalance(c(), S("P09"), S("Z"), 4);
    };
    // The saves during the recount need a connection of their own, as another user's would; on the
    // recount's connection they would not be separate from its work.
    std::unique_ptr<db::Connection> other = db::openAnother(c());
    struct Case {
        const char* what;
        std::function<void()> meanwhile;   // while the recount reads
        bool lacking = false;              // a sale line saved without its deduction row
        std::function<void()> before;      // saved before the recount
        std::function<void()> afresh;      // once, while it reads a product afresh
    };
    // Stock taken into a warehouse where nothing else moves the product: of one the recount finds
    // right, of one it writes (its balances damaged).
    QStringList alone;
    const auto intoC = [&] {
        // Neither P14 nor P11 is a multiple of three, so no purchase put them into C and this
        // document is their one movement there. Removing it later leaves C without any movement.
        // The damage that follows changes P11 and leaves P14 right.
        alone = {SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P14"), 3}}, S("C"))),
                 SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P11"), 4}}, S("C")))};
    };
    // The cases are not rolled back, so each goes on from what the previous one saved. The 2 of
    // P06 taken out in the second case are still part of the figures checked at the end.
    const std::vector<Case> cases{
        {"nothing else", {}},
        {"saves while it reads: of a product it writes, one it finds right, one it adds the balances of",
         [&] {
             SaveDocument(*other, AdjustmentDocument(AdjustmentKind::Out), sk::adjustment(AdjustmentKind::Out, {{S("P06"), 2}, {S("P10"), 1.25}}));
             SaveDocument(*other, AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P13"), 7}}, S("B")));
         }},
        {"a sale line without its deduction row", {}, true},
        {"saves while it reads that take a product's last movement out of a warehouse: of one it finds right, of one it writes",
         [&] {
             for (const QString& n : alone) RemoveDocument(*other, AdjustmentDocument(AdjustmentKind::In), n);
         },
         false, intoC},
        {"the same, and a save of one of them while it reads that product afresh",
         [&] {
             for (const QString& n : alone) RemoveDocument(*other, AdjustmentDocument(AdjustmentKind::In), n);
         },
         false, intoC,
         [&] {
             alone = {SaveDocument(*other, AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P14"), 2.5}}, S("C")))};
         }},
    };
    StockRebuild every;
    every.everyMovement = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.before) k.before();
        // Comes after the save made beforehand, so that the balance of P11 in C is among those
        // damaged.
        damage();
        if (k.lacking) {
            // S7 sells 2 of P15 from B without a deduction row, so the recount has to add a row as
            // well as sum.
            run({S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 倉別, 單別, 客戶代號) VALUES ('S7', '1131128', 'B', '銷貨', 'C1')"),
                 S("INSERT INTO 銷貨明細 (紙品代號, 紙品代號1, 單位, 令, 張, 令數, 序, 銷貨單號) VALUES ('P15', 'P15', '令', 2, 0, 2, 1, 'S7')")});
        }
        QStringList inOne;
        // Only without saves in between do both recounts see the same movements. The transaction
        // is rolled back, so the recount beside the saves starts from the same damage.
        if (!k.meanwhile) {
            db::Transaction tx(c());
            RebuildStockFromMovements(c(), every);
            inOne = stockState();
        }
        // An empty function here means that nothing happens between the reading and the writing.
        SetWholeRecountAfterReads(k.meanwhile);
        int afreshReads = 0;
        if (k.afresh)
            SetAfreshRecountAfterReads([&] {
                // The save is made on the first reading alone. It moves the product again, so the
                // recount must read it a second time; a save on each reading would keep moving it.
                if (afreshReads++ == 0) k.afresh();
            });
        RebuildStockFromMovements(c(), every);
        // Both hooks are set outside the recount and the second holds references to local
        // variables, so they are taken off before the recounts that follow.
        SetWholeRecountAfterReads({});
        SetAfreshRecountAfterReads({});
        if (k.afresh) EXPECT_GE(afreshReads, 2) << "the product moved is read afresh again";
        const QStringList beside = stockState();
        if (!k.meanwhile) EXPECT_EQ(beside, inOne);
        EXPECT_EQ(marks(), QStringList{});
        {
            db::Transaction tx(c());
            RebuildStockFromMovements(c(), every);
            // This is the check for the cases with saves in between: whatever was saved while the
            // recount read, a full recount of the final movements must find each figure in place.
            EXPECT_EQ(stockState(), beside) << "a recount in one transaction afterwards changes nothing";
        }
    }
    // A few figures as the movements give them: 0.6 sold from B and 2.6 returned there, 1.6 sold
    // from A and 2 taken out while the recount read, 64.2 bought into C; the balance of a warehouse
    // nothing moved gone; the balance of a product not on file.
    EXPECT_EQ(st::balance(c(), S("P06"), S("B")), S("2"));
    EXPECT_EQ(st::balance(c(), S("P06"), S("A")), S("-3.6"));
    EXPECT_EQ(st::balance(c(), S("P06"), S("C")), S("64.2"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P06")), 62.6);
    EXPECT_EQ(st::balance(c(), S("P09"), S("Z")), S("(none)"));
    EXPECT_EQ(st::balance(c(), S("X99"), S("A")), S("-3"));
}

TEST_F(StockMarksTest, WritesThatChangeNothingTheRecountReadsLeaveNoMark)
{
    // Prices, names, remarks, dates and times enter no balance. Setting a quantity to itself is a
    // write without a change. The line of S3 is a consignment, which never had a deduction to
    // lose.
    run({S("UPDATE 紙品資料 SET 進貨牌價 = 999, 紙品名稱 = '新名' WHERE 紙品代號 = 'P01'"),
         S("UPDATE 入庫資料 SET 備註 = '改', 入庫日期 = '1131106' WHERE 入庫單號 = 'I1'"),
         S("UPDATE 入庫明細 SET 紙品名稱 = '改', 時間 = '10:00:00' WHERE 入庫單號 = 'I1'"),
         S("UPDATE 銷貨資料 SET 備註1 = '改', 發票號碼 = 'AB12345678' WHERE 銷貨單號 = 'S1'"),
         S("UPDATE 銷貨明細 SET 單價 = 5, 小計 = 5 WHERE 銷貨單號 = 'S1'"),
         S("UPDATE 紙品倉別 SET 庫存數量 = 庫存數量 WHERE 紙品代號 = 'P02'"),
         S("UPDATE 紙品資料 SET 庫存數量 = 庫存數量 WHERE 紙品代號 = 'P02'"),
         S("DELETE FROM 銷貨明細 WHERE 銷貨單號 = 'S3'")});
    EXPECT_EQ(marks(), QStringList{});
}

TEST_F(StockMarksTest, EveryProductIsLookedAtAfterAnUpgradeOrAConversion)
{
    // A difference no trigger saw (its mark taken away), found once every product is marked.
    c().exec(S("UPDATE 紙品倉別 SET 庫存數量 = 1 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'"));
    c().exec(S("DELETE FROM 紙品庫存待核"));
    // With the mark gone the recount does not look at P01, and the wrong 1 stays. This shows that
    // the default recount relies on the marks and does not read every movement.
    RebuildStockFromMovements(c(), {});
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("1"));
    // Called twice to show that a second call neither fails nor adds a second row.
    MarkStockForWholeRecount(c());
    MarkStockForWholeRecount(c());
    EXPECT_EQ(marks(), QStringList({S("(every product)"), S("1")}));
    // The balance of P01 is still wrong here, but the mark for every product covers it, so the
    // rule is kept.
    EXPECT_EQ(marksBroken(), QStringList{}) << "every product marked";
    RebuildStockFromMovements(c(), {});
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("4"));
    EXPECT_EQ(marks(), QStringList{});
    // The migration leaves the same mark on a database it upgrades.
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM schema_migrations WHERE area = 'stock' AND number = 4"))), 1);
}

TEST_F(StockMarksTest, TheInvariantCatchesADifferenceNoMarkNames)
{
    // Each plant breaks one thing. The brackets in the message hold the stored figure and the one
    // from the movements: [1 4] is a stored 1 against 4, and [0 ] a stored 0 where no movement
    // exists.
    const struct {
        const char* plant;
        const char* found;
    } plants[] = {
        {"UPDATE 紙品倉別 SET 庫存數量 = 1 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'", "unmarked balance differs from its movements: P01 A [1 4]"},
        {"INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('Z', 0, 'P01')", "unmarked balance differs from its movements: P01 Z [0 ]"},
        {"DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P02' AND 倉別 = 'B'", "unmarked movements without a balance: P02 B [-1.5]"},
        {"UPDATE 紙品資料 SET 庫存數量 = 5 WHERE 紙品代號 = 'P03'", "unmarked product total differs from its movements: P03 [5 950]"},
        {"INSERT INTO 銷貨明細 (紙品代號, 紙品代號1, 單位, 令, 張, 令數, 序, 銷貨單號) VALUES ('P03', 'P03', '令', 1, 0, 1, 3, 'S2')",
         "sales line without a deduction in an unmarked sale: S2 3 [P03]"},
    };
    for (const auto& p : plants) {
        SCOPED_TRACE(p.plant);
        db::Transaction scratch(c());
        c().exec(S(p.plant));
        // The difference exists already but the write has marked it, which is allowed. The check
        // objects only once the marks are deleted below.
        EXPECT_EQ(marksBroken(), QStringList{}) << "marked by the write";
        c().exec(S("DELETE FROM 紙品庫存待核"));
        c().exec(S("DELETE FROM 銷貨扣庫存待核"));
        // Exactly one message: the planted difference must be found and the untouched figures must
        // not be reported.
        EXPECT_EQ(marksBroken(), QStringList{S(p.found)});
    }
}

TEST(StockMovementKinds, InTheLedgersOrder)
{
    // These are the thirteen kinds found in the fixture's ledger. The document kinds 寄庫 and 寄入 are
    // not among them, as they move no stock here.
    EXPECT_EQ(StockMovementKinds(), QStringList({S("調整入"), S("調整出"), S("撥出"), S("撥入"), S("借入"), S("借入還"), S("借出"),
                                                 S("借出還"), S("進貨"), S("進貨退"), S("寄存"), S("銷貨"), S("銷退")}));
}

} // namespace
