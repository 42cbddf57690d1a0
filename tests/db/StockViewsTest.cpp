// The saved queries of stock, consignment, peer lending and dispatch over small sets of documents.
#include "DbFixture.h"
#include "db/Table.h"
#include <map>
#include <tuple>

using test::DbTest;

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// Each test writes its documents straight into the tables with these helpers, then reads the saved
// queries back. The helpers fill just the columns the queries need, so a query that starts reading
// another column may need it added here.
class StockViewsTest : public DbTest {
protected:
    void insert(const QString& table, const Values& values) { test::InsertRow(c(), table, values); }

    // Quantities of other areas' tables go in as text, which their columns take whatever their kind.
    static QVariant q(const char* number) { return QString::fromLatin1(number); }

    // The stock given here is the figure kept on the product's own record. The balance queries
    // work from movements instead: A is given 99 here, yet its balance comes out as 113.5.
    void product(const char* code, const char* name, double stock)
    {
        insert("紙品資料", {{"紙品代號", code}, {"紙品名稱", name}, {"庫存數量", QString::number(stock)}});
    }
    // The table argument is a prefix for both table and column names: 出庫 writes 出庫資料 and 出庫明細
    // under 出庫單號. It is also stored as the header's 單別. One call makes one header and numbers its
    // lines from 1.
    void stockIn(const char* no, const char* warehouse, std::vector<std::pair<const char*, double>> lines, const char* table = "入庫")
    {
        const QString t = QString::fromUtf8(table);
        insert(t + "資料", {{t + "單號", no}, {t + "日期", "1130105"}, {"倉別", warehouse}, {"單別", table}});
        int seq = 0;
        for (const auto& [code, qty] : lines)
            insert(t + "明細", {{"紙品代號", code}, {"數量", qty}, {"時間", "10:00:00"}, {"序", ++seq}, {t + "單號", no}});
    }
    // One call adds one line, so a document of several lines takes several calls with the same
    // number, direction and kind. Those three together are the document's key. The original number
    // reaches the header alone, and so counts just on the call that creates it.
    void peer(const char* no, const char* direction, const char* lendOrReturn, const char* code, const char* warehouse,
              double reams, const char* peerCode = "V1", const char* original = "")
    {
        const db::Params key = {no, direction, lendOrReturn};
        // The header is written on the first call for a key; a second one, as for L1's line of B,
        // finds it there and adds its line alone.
        if (c().query(QStringLiteral("SELECT 1 FROM 紙品借入借出資料 WHERE 單號 = ? AND 借入借出 = ? AND 借還 = ?"), key).empty())
            insert("紙品借入借出資料", {{"單號", no}, {"借入借出", direction}, {"借還", lendOrReturn}, {"日期", "1130110"},
                                        {"原單號", original}, {"同業代號", peerCode}});
        // The next line number is the count of lines already under the key plus one: L1's line of
        // A gets 1 and its line of B gets 2.
        const int seq = c().scalar(QStringLiteral("SELECT COUNT(*) FROM 紙品借入借出明細 WHERE 單號 = ? AND 借入借出 = ? AND 借還 = ?"),
                                   {no, direction, lendOrReturn})
                            .toInt() + 1;
        insert("紙品借入借出明細", {{"紙品代號", code}, {"同業代號", peerCode}, {"同業名稱", "同業甲"}, {"倉別", warehouse},
                                    {"令數", reams}, {"序", seq}, {"單號", no}, {"借入借出", direction}, {"借還", lendOrReturn}});
    }

    // Relies on the query giving one row per product and warehouse; a second row for the same pair
    // would replace the first here, not add to it.
    std::map<std::pair<QString, QString>, double> byWarehouse()
    {
        std::map<std::pair<QString, QString>, double> out;
        for (const db::Row& r : c().query(QStringLiteral("SELECT 紙品代號, 倉別, 數量 FROM 紙品倉別數量")))
            out[{r.text(0), r.text(1)}] = r.number(2);
        return out;
    }
    std::map<QString, double> byProduct()
    {
        std::map<QString, double> out;
        for (const db::Row& r : c().query(QStringLiteral("SELECT 紙品代號, 數量 FROM 紙品數量"))) out[r.text(0)] = r.number(1);
        return out;
    }
};

// Every kind of movement counts with its sign in the stock per product and warehouse, deposits (寄存)
// as purchases; sales of other kinds (寄出) do not; equal document numbers of different lending kinds stay apart.
TEST_F(StockViewsTest, StockPerWarehouseCountsEveryMovementWithItsSign)
{
    // C gets no product record on purpose: it is sold further down and must still show up in the
    // balances, at -1.
    product("A", "銅版紙", 99);
    product("B", "模造紙", 0);
    product("D", "道林紙", 0);
    stockIn("113010001", "W1", {{"A", 10}, {"B", 5.5}});
    stockIn("113010002", "W2", {{"A", 2}});
    // Two lines of the same product in one document must both count. Their sum in floating point
    // is not exactly 0.3, which is why the balances are compared with EXPECT_DOUBLE_EQ.
    stockIn("113010003", "W1", {{"D", 0.1}, {"D", 0.2}});
    // The same number as the first 入庫 document, but in the 出庫 tables: it takes 3 off A in W1.
    stockIn("113010001", "W1", {{"A", 3}}, "出庫");

    insert("紙品撥入撥出資料", {{"單號", "113010001"}, {"日期", "1130106"}});
    // One transfer line makes two movements: 4 off W1 and 4 onto W2, so the product's total stays
    // the same.
    insert("紙品撥入撥出明細", {{"紙品代號", "A"}, {"撥出倉別", "W1"}, {"撥入倉別", "W2"}, {"令數", 4.0}, {"序", 1}, {"單號", "113010001"}});
    insert("紙品撥入撥出明細", {{"紙品代號", "B"}, {"撥出倉別", "W1"}, {"撥入倉別", "W2"}, {"令數", 1.25}, {"序", 2}, {"單號", "113010001"}});

    // Four documents share the number P001 and differ in direction and kind. Borrowing adds 1 and
    // giving it back takes 0.5; lending takes 2 and getting it back adds 1.
    peer("P001", "借入", "借", "A", "W2", 1);
    peer("P001", "借入", "還", "A", "W2", 0.5);
    peer("P001", "借出", "借", "B", "W1", 2);
    peer("P001", "借出", "還", "B", "W1", 1);

    insert("進貨資料", {{"進貨單號", "1130107001"}, {"廠商簡稱", "紙廠甲"}});
    const std::vector<std::pair<const char*, const char*>> purchases = {{"進貨", "7"}, {"退貨", "2"}, {"寄存", "100"}};
    for (const auto& [kind, qty] : purchases)
        insert("進貨加庫存記錄", {{"進貨單號", "1130107001"}, {"紙品代號", "A"}, {"日期", "1130107"}, {"倉別", "W1"},
                                  {"單別", kind}, {"數量", q(qty)}});

    insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "客戶甲"}});
    insert("銷貨資料", {{"銷貨單號", "1130108001"}, {"客戶代號", "C1"}});
    // The 寄出 row of 50 is the one that must not count: with it, A in W1 would come to 57 instead
    // of 107.
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> deductions = {
        {"A", "銷貨", "W1", "1.5"}, {"A", "銷退", "W1", "0.5"}, {"A", "寄出", "W1", "50"}, {"C", "銷貨", "W2", "1"}};
    for (const auto& [code, kind, warehouse, qty] : deductions)
        insert("銷貨扣庫存記錄", {{"銷貨單號", "1130108001"}, {"紙品代號", code}, {"日期", "1130108"}, {"倉別", warehouse},
                                  {"單別", kind}, {"數量", q(qty)}});

    const auto w = byWarehouse();
    // Written as sums so that each term can be matched to a document above. A comes to 107 in W1
    // and 6.5 in W2, B to 3.25 and 1.25.
    const std::map<std::pair<QString, QString>, double> expected = {
        {{"A", "W1"}, 10 - 3 - 4 + 7 - 2 + 100 - 1.5 + 0.5}, {{"A", "W2"}, 2 + 4 + 1 - 0.5},
        {{"B", "W1"}, 5.5 - 1.25 - 2 + 1},            {{"B", "W2"}, 1.25},
        {{"C", "W2"}, -1},                             {{"D", "W1"}, 0.3},
    };
    // The size is checked first because the loop looks up expected pairs only and would pass over
    // an extra one.
    ASSERT_EQ(w.size(), expected.size());
    for (const auto& [key, qty] : expected) {
        SCOPED_TRACE((key.first + ' ' + key.second).toStdString());
        ASSERT_TRUE(w.count(key));
        EXPECT_DOUBLE_EQ(w.at(key), qty);
    }
    const auto p = byProduct();
    EXPECT_EQ(p.size(), 4u);
    // Both warehouses together: 107 + 6.5.
    EXPECT_DOUBLE_EQ(p.at("A"), 113.5);
    EXPECT_DOUBLE_EQ(p.at("B"), 4.5);
    EXPECT_DOUBLE_EQ(p.at("C"), -1);
    EXPECT_DOUBLE_EQ(p.at("D"), 0.3);
    // One product's movements, grouped by the reader, give its balances as well.
    std::map<QString, double> a;
    for (const db::Row& r :
         c().query(QStringLiteral("SELECT 倉別, SUM(數量) FROM 紙品異動數量 WHERE 紙品代號 = ? GROUP BY 倉別"), {"A"}))
        a[r.text(0)] = r.number(1);
    // Exact comparison works here because these quantities are all whole or half numbers, which a
    // double holds without rounding.
    EXPECT_EQ(a, (std::map<QString, double>{{"W1", 107}, {"W2", 6.5}}));

    // The movements carry the product's name and stock and their counterparty.
    const db::Rows sales = c().query(QStringLiteral("SELECT 紙品名稱, 庫存數量, 出庫單號, 出庫日期, 客戶簡稱 FROM 盤點記錄表_銷貨 "
                                                    "WHERE 單別 = '銷貨' AND 紙品代號 = 'A'"));
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales[0].text(0), "銅版紙");
    // The stock on the product's record, not the 113.5 that the movements add up to.
    EXPECT_DOUBLE_EQ(sales[0].number(1), 99);
    EXPECT_EQ(sales[0].text(2), "1130108001");
    EXPECT_EQ(sales[0].text(3), "1130108");
    EXPECT_EQ(sales[0].text(4), "客戶甲");
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT 廠商簡稱 FROM 盤點記錄表_進貨 WHERE 單別 = '進貨'")).toString(), "紙廠甲");
    // One row for each of the four P001 lines. Matching lines to headers by number alone would
    // pair every line with all four headers and give 16.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM 盤點記錄表_借入借出 WHERE 單號 = 'P001'")).toInt(), 4);
}

// The movement listing's second view shows the balance of the row's warehouse, and each workstation
// reads only its own ledger rows.
TEST_F(StockViewsTest, LedgerViewsKeepWorkstationsApart)
{
    insert("紙品倉別", {{"紙品代號", "A"}, {"倉別", "W1"}, {"庫存數量", q("12.5")}});
    insert("紙品倉別", {{"紙品代號", "A"}, {"倉別", "W2"}, {"庫存數量", q("3")}});
    // Both workstations get the same row apart from 單號 and the session column, so the number read
    // back tells whose row it is. Its stored 庫存 of 15.5 is the two warehouses together, 12.5 + 3.
    for (const char* ws : {"WS1", "WS2"})
        insert("盤點記錄表", {{"紙品代號", "A"}, {"庫存", 15.5}, {"單號", ws}, {"單別", "調整入"}, {"日期", "1130101"},
                              {"數量", 1.0}, {"倉別", "W2"}, {db::kSessionColumn, ws}});
    const db::Rows rows = c().query(QStringLiteral("SELECT 單號, 庫存 FROM 紙品異動明細1 WHERE 工作站 = ?"), {"WS2"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), "WS2");
    // The row is for W2, so this view gives that warehouse's 3 in place of the stored 15.5, which
    // the first view still shows below.
    EXPECT_DOUBLE_EQ(rows[0].number(1), 3);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT 庫存 FROM 紙品異動明細 WHERE 工作站 = 'WS1'")).toDouble(), 15.5);
}

// Consigned quantities count reams plus sheets / 500 for items in 令 or 磅, units otherwise; the
// mismatch query names exactly the balances the documents contradict.
TEST_F(StockViewsTest, ConsignedBalancesFollowTheDocuments)
{
    insert("寄庫庫存資料", {{"紙品代號", "X"}, {"紙品名稱", "銅版"}, {"計價單位", "令"}, {"重量", 0.02}});
    insert("寄庫庫存資料", {{"紙品代號", "Y"}, {"紙品名稱", "卡紙"}, {"計價單位", "張"}});
    // X is counted in 令, so this is 2 + 250 / 500 = 2.5; the 1 that O1 takes out leaves 1.5.
    insert("寄庫入庫資料", {{"單號", "I1"}, {"日期", "1130101"}, {"客戶代號", "C1"}, {"紙品代號", "X"}, {"令", 2.0}, {"張", 250.0}});
    insert("寄庫入庫資料", {{"單號", "I2"}, {"日期", "1130102"}, {"客戶代號", "C1"}, {"紙品代號", "Y"}, {"令", 0.0}, {"張", 300.0}});
    insert("寄庫出庫資料", {{"單號", "O1"}, {"日期", "1130103"}, {"客戶代號", "C1"}, {"紙品代號", "X"}, {"令", 1.0}, {"張", 0.0},
                            {"廠商簡稱", "指送甲"}});
    // Agrees with the documents and must not be reported. The next two do not: C2 has no documents
    // at all, and C1's Y is kept as 100 against 300 received.
    insert("寄庫客戶庫存明細", {{"客戶代號", "C1"}, {"紙品代號", "X"}, {"令數", 1.5}});
    insert("寄庫客戶庫存明細", {{"客戶代號", "C2"}, {"紙品代號", "X"}, {"令數", 5.0}});
    insert("寄庫客戶庫存明細", {{"客戶代號", "C1"}, {"紙品代號", "Y"}, {"令數", 100.0}});

    std::map<QString, double> wrong;
    for (const db::Row& r : c().query(QStringLiteral("SELECT 客戶代號, 紙品代號, 庫存 FROM 寄庫庫存不符合")))
        wrong[r.text(0) + r.text(1)] = r.number(2);
    // The quantity reported is what the documents give, not the balance that was kept: 300 for
    // C1's Y and 0 for C2's X.
    EXPECT_EQ(wrong, (std::map<QString, double>{{"C1Y", 300}, {"C2X", 0}}));

    std::map<QString, double> movements;
    for (const db::Row& r : c().query(QStringLiteral("SELECT 單號, 數量, 庫存 FROM 寄庫異動明細")))
        movements[r.text(0)] = r.number(1);
    EXPECT_EQ(movements, (std::map<QString, double>{{"I1", 2.5}, {"I2", 300}, {"O1", -1}}));
    // This view adds up the kept balances of all customers, 1.5 + 5, wrong ones included.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT 庫存 FROM 寄庫異動明細5 WHERE 紙品代號 = 'X'")).toDouble(), 6.5);
    // One ream at 0.02 tons per ream.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT 總噸數 FROM 寄庫出庫明細表 WHERE 單號 = 'O1'")).toString(), "0.0200");
}

// Open positions per peer, product and warehouse; a line's returns are those keyed against its document.
TEST_F(StockViewsTest, PeerLendingOpenQuantities)
{
    peer("L1", "借出", "借", "A", "W1", 3);
    peer("L1", "借出", "借", "B", "W1", 2);
    peer("R1", "借出", "還", "A", "W1", 1, "V1", "L1");
    // Names no original document, so it lowers the open quantity of B but is not set against any
    // line of L1.
    peer("R2", "借出", "還", "B", "W1", 2);
    peer("L2", "借出", "借", "A", "W1", 4, "V2");
    // Borrowed, not lent: its 9 must stay out of V1's open quantity of A.
    peer("L3", "借入", "借", "A", "W1", 9);

    std::map<QString, double> open;
    for (const db::Row& r : c().query(QStringLiteral("SELECT 同業代號, 紙品代號, 倉別, 令數 FROM 同業借出歸還查詢")))
        open[r.text(0) + r.text(1) + r.text(2)] = r.number(3);
    // V1 has 3 - 1 = 2 of A still open. B was lent 2 and returned 2, and a position that comes to
    // zero is not listed.
    EXPECT_EQ(open, (std::map<QString, double>{{"V1AW1", 2}, {"V2AW1", 4}}));

    const db::Rows lines = c().query(
        QStringLiteral("SELECT 單號, 紙品代號, 令數, 歸還令數 FROM 同業借入出歸還查詢 WHERE 借入借出 = '借出' ORDER BY 單號, 序"));
    // The lines of L1 and L2 alone: returns do not come out as lines of their own.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].text(1), "A");
    EXPECT_DOUBLE_EQ(lines[0].number(3), 1);
    EXPECT_TRUE(lines[1].isNull(3));   // B was returned without naming L1
    EXPECT_TRUE(lines[2].isNull(3));
}

// A dispatch note: filler rows come out too, with the trip's header; the contact is the ship-to
// party's, else the customer's.
TEST_F(StockViewsTest, DispatchNoteRowsOfOneWorkstation)
{
    insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "客戶甲"}, {"聯絡人", "王先生"}, {"電話1", "02-1"}});
    insert("客戶資料", {{"客戶代號", "S1"}, {"客戶簡稱", "指送甲"}, {"聯絡人", "李小姐"}, {"電話1", "02-2"}});
    insert("運送資料", {{"運送單號", "113010001"}, {"日期", "1130101"}, {"業務員代號", "D01"}, {"備註1", "早班"}});
    insert("運送明細報表", {{"運送單號", "113010001"}, {"序", 1}, {"銷貨單號", "1130101001"}, {"客戶代號", "C1"},
                            {"廠商代號", "S1"}, {db::kSessionColumn, "WS1"}});
    // No ship-to party here, so the contact has to come from customer C1.
    insert("運送明細報表", {{"運送單號", "113010001"}, {"序", 2}, {"銷貨單號", "1130101002"}, {"客戶代號", "C1"},
                            {db::kSessionColumn, "WS1"}});
    // A filler row: just the dispatch number, its place in the order and the workstation.
    insert("運送明細報表", {{"運送單號", "113010001"}, {"序", 3}, {db::kSessionColumn, "WS1"}});
    // The same dispatch number and 序 as WS1's first row; it must not appear among WS1's three.
    insert("運送明細報表", {{"運送單號", "113010001"}, {"序", 1}, {db::kSessionColumn, "WS2"}});

    // The columns are read by position below, so changing their order in the view breaks these
    // checks.
    const db::Rows rows = c().query(QStringLiteral("SELECT * FROM 運送單 WHERE 工作站 = ? ORDER BY 序"), {"WS1"});
    ASSERT_EQ(rows.size(), 3);
    for (const db::Row& r : rows) {
        EXPECT_EQ(r.text(1), "1130101");
        EXPECT_EQ(r.text(4), "早班");
    }
    EXPECT_EQ(rows[0].text(13), "李小姐");
    EXPECT_EQ(rows[0].text(14), "02-2");
    EXPECT_EQ(rows[1].text(13), "王先生");
    EXPECT_TRUE(rows[2].text(7).isEmpty());
}

} // namespace
