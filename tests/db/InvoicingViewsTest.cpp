// The saved queries of the invoicing area, over small fixtures, on both engines.
#include "DbFixture.h"
#include "db/Schema.h"
#include "db/schema/areas.h"
#include <utility>

namespace {


using ValueList = std::initializer_list<std::pair<const char*, QVariant>>;

// Each test starts from a schema completed by SetUp: tables borrowed from other areas first, then
// the invoicing views if any of them is missing. A test then writes its own small set of rows
// through put, reads a view back through rows or a direct query, and compares the result with
// figures worked out by hand. Nothing but the database passes from the writing half of a test to
// the reading half, so the fixture rows and the expected numbers have to be changed together.
class InvoicingViewsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the calls below already use the connection.
        DbTest::SetUp();
        // Tables of other areas that the views read, with the columns they use, for as long as their own
        // areas do not create them.
        need("客戶資料", "客戶代號 TEXT, 客戶簡稱 TEXT, 客戶全銜 TEXT, 統一編號 TEXT, 電話1 TEXT, 聯絡人 TEXT, 收款日期 TEXT, "
                         "月數 TEXT, 授信額度 REALNUM, 業務員代號 TEXT, 業務員名稱 TEXT");
        need("紙品資料", "紙品代號 TEXT, 計價單位 TEXT, 進貨牌價 REALNUM");
        need("銷貨資料", "銷貨單號 TEXT, 銷貨日期 TEXT");
        need("銷貨出庫資料", "出庫單號 TEXT, 客戶代號 TEXT, 請款年月 TEXT, 總計 REALNUM, 稅額 REALNUM, 稅後金額 REALNUM");
        need("銷貨出庫明細", "出庫單號 TEXT, 序 INTEGER, 銷貨單號 TEXT, 銷貨序 INTEGER, 單別 TEXT, 紙品代號 TEXT, "
                             "紙品名稱 TEXT, 基重 TEXT, 長 TEXT, 寬 TEXT, 令重 REALNUM, 令數 REALNUM, 計價單位 TEXT, "
                             "小計 REALNUM, 稅額 REALNUM, 合計 REALNUM, 發票號碼 TEXT, 確認 TEXT");
        need("收款銷帳明細", "銷帳單號 TEXT, 序 INTEGER, 單號 TEXT, 出庫單號 TEXT, 銷貨序 INTEGER, 折讓金額 REALNUM, "
                             "折讓稅額 REALNUM, 本次沖帳 REALNUM");
        need("進貨資料", "進貨單號 TEXT, 進貨日期 TEXT");
        need("進料入庫資料", "入庫單號 TEXT, 廠商代號 TEXT");
        need("進料入庫明細", "入庫單號 TEXT, 序 INTEGER, 進貨單號 TEXT, 進貨序 INTEGER, 紙品代號 TEXT, 紙品名稱 TEXT, "
                             "基重 TEXT, 長 TEXT, 寬 TEXT, 小計 REALNUM, 稅額 REALNUM, 合計 REALNUM, 發票號碼 TEXT, 確認 TEXT");
        // One absent view is enough to trigger the whole set of migrations below. The borrowed
        // tables are created before this point, so the views find the tables and columns they
        // name.
        bool missing = false;
        for (const char* v : {"每月請款", "發票列印作業查詢", "發票庫存表", "進貨進項查詢", "銷貨銷項查詢"})
            missing = missing || !c().hasTable(S(v));
        if (missing)
            for (const db::Migration& m : db::schema::invoicingViews()) m.code(c());
    }

    void need(const char* table, const char* columns)
    {
        if (c().hasTable(S(table))) return;
        // The column list is written once and goes through translateDdl with the current engine,
        // which lets the same text serve whichever engine the test runs on.
        c().execScript(db::translateDdl(S("CREATE TABLE %1 (%2)").arg(S(table), S(columns)), c().engine()));
    }

    // Inserts one row from column and value pairs. Tests name just the columns that matter to
    // them; the initializer list lives only for the call, so it is copied into a vector here.
    void put(const char* table, ValueList values)
    {
        test::InsertRow(c(), S(table), std::vector<std::pair<const char*, QVariant>>(values));
    }

    db::Rows rows(const char* sql, const db::Params& params = {}) { return c().query(S(sql), params); }
};

// Billing documents of two customers and two months, a return, receipts with an allowance and one month
// paid in full.
TEST_F(InvoicingViewsTest, MonthlyBillingSumsBillingReceiptsAndAllowancesPerCustomerAndMonth)
{
    put("客戶資料", {{"客戶代號", S("C1")}, {"客戶簡稱", S("甲公司")}, {"電話1", S("02-1234")}, {"聯絡人", S("王小明")},
                     {"收款日期", S("10")}, {"月數", S("1")}, {"授信額度", 50000.0}, {"業務員代號", S("S01")},
                     {"業務員名稱", S("張三")}});
    put("客戶資料", {{"客戶代號", S("C2")}, {"客戶簡稱", S("乙公司")}});
    put("紙品資料", {{"紙品代號", S("P1")}, {"計價單位", S("令")}, {"進貨牌價", 100.0}});
    put("紙品資料", {{"紙品代號", S("P2")}, {"計價單位", S("磅")}, {"進貨牌價", 2.0}});
    // In each document net plus tax equals total, and the return carries negative amounts. C1 in
    // 11301 therefore sums to 1000 - 200 = 800 net, 50 - 10 = 40 tax and 840 in total.
    struct Doc { const char* no; const char* customer; const char* month; double net, tax, total; };
    for (const Doc& d : {Doc{"1130105001", "C1", "11301", 1000, 50, 1050}, Doc{"1130120001", "C1", "11301", -200, -10, -210},
                         Doc{"1130205001", "C1", "11302", 2000, 100, 2100}, Doc{"1130106001", "C2", "11301", 300, 15, 315}})
        put("銷貨出庫資料", {{"出庫單號", S(d.no)}, {"客戶代號", S(d.customer)}, {"請款年月", S(d.month)}, {"總計", d.net},
                             {"稅額", d.tax}, {"稅後金額", d.total}});
    put("銷貨出庫資料", {{"出庫單號", S("1130107001")}, {"客戶代號", S("C2")}, {"總計", 999.0}});   // no billing month
    // Unlike the document amounts, the reams of the return are stored positive, so the view has to
    // take the direction from 單別. The product X9 has no row in 紙品資料, which covers a line without a
    // purchase price.
    struct Line { const char* doc; const char* kind; const char* product; const char* unit; double reams, weight; };
    for (const Line& l : {Line{"1130105001", "銷貨", "P1", "令", 5, 0}, Line{"1130120001", "銷退", "P1", "令", 1, 0},
                          Line{"1130205001", "銷貨", "P2", "磅", 2, 50}, Line{"1130106001", "銷貨", "X9", "令", 3, 0}})
        put("銷貨出庫明細", {{"出庫單號", S(l.doc)}, {"序", 1}, {"銷貨單號", S(l.doc)}, {"銷貨序", 1}, {"單別", S(l.kind)},
                             {"紙品代號", S(l.product)}, {"計價單位", S(l.unit)}, {"令數", l.reams}, {"令重", l.weight}});
    struct Paid { int seq; const char* doc; double allowance, allowanceTax, paid; };
    // One receipt settles documents of two different months. Both amounts are expected in the
    // month of the billing document they pay, not in a month of the receipt: 600 in 11301 and 2100
    // in 11302.
    for (const Paid& p : {Paid{1, "1130105001", 100, 5, 600}, Paid{2, "1130205001", 0, 0, 2100}})
        put("收款銷帳明細", {{"銷帳單號", S("1130301001")}, {"序", p.seq}, {"單號", S(p.doc)}, {"出庫單號", S(p.doc)},
                             {"銷貨序", 1}, {"折讓金額", p.allowance}, {"折讓稅額", p.allowanceTax}, {"本次沖帳", p.paid}});

    const QStringList cols = c().columnsOf(S("每月請款"));
    // Stops the test here if the view has too few columns, since indexing the list below would
    // otherwise run past its end.
    ASSERT_GE(cols.size(), 2);
    EXPECT_EQ(cols[0], S("客戶代號"));   // the aging layout reads the customer from column 0
    struct Expect {
        const char* customer; const char* month; const char* name;
        double net, tax, total, cost, allowance, allowanceTax, due, received, open;
    };
    // First row: cost is 5 x 100 for the sale less 1 x 100 for the return = 400; due is 840 - 100
    // - 5 = 735; open is 735 - 600 = 135. Second row: P2 is priced by 磅, so cost is 2 reams x 50
    // weight x 2.0 = 200, and the full payment leaves 0 open. Third row: the unknown product costs
    // 0 instead of dropping the customer, and missing receipts count as 0 rather than null.
    const std::vector<Expect> expected = {
        {"C1", "11301", "甲公司", 800, 40, 840, 400, 100, 5, 735, 600, 135},
        {"C1", "11302", "甲公司", 2000, 100, 2100, 200, 0, 0, 2100, 2100, 0},
        {"C2", "11301", "乙公司", 300, 15, 315, 0, 0, 0, 315, 0, 315},
    };
    // The sort order has to match the order of the expected list, because the two are compared by
    // index. The document of C2 without a billing month must not add a fourth row.
    const db::Rows r = rows("SELECT * FROM 每月請款 ORDER BY 客戶代號, 請款年月");
    ASSERT_EQ(r.size(), int(expected.size()));
    for (int i = 0; i < r.size(); ++i) {
        const Expect& e = expected[size_t(i)];
        SCOPED_TRACE(std::string(e.customer) + " " + e.month);
        EXPECT_EQ(r[i].text(S("客戶代號")), S(e.customer));
        EXPECT_EQ(r[i].text(S("請款年月")), S(e.month));
        EXPECT_EQ(r[i].text(S("客戶簡稱")), S(e.name));
        EXPECT_DOUBLE_EQ(r[i].number(S("合計")), e.net);
        EXPECT_DOUBLE_EQ(r[i].number(S("稅額")), e.tax);
        EXPECT_DOUBLE_EQ(r[i].number(S("總計")), e.total);
        EXPECT_DOUBLE_EQ(r[i].number(S("成本")), e.cost);
        EXPECT_DOUBLE_EQ(r[i].number(S("折讓")), e.allowance);
        EXPECT_DOUBLE_EQ(r[i].number(S("折讓稅額")), e.allowanceTax);
        EXPECT_DOUBLE_EQ(r[i].number(S("實收金額")), e.due);
        EXPECT_DOUBLE_EQ(r[i].number(S("已收金額")), e.received);
        EXPECT_DOUBLE_EQ(r[i].number(S("未收金額")), e.open);
    }
    // Customer master data is checked on the first row alone, as C1 is the customer given a full
    // record.
    EXPECT_EQ(r[0].text(S("電話1")), S("02-1234"));
    EXPECT_EQ(r[0].text(S("聯絡人")), S("王小明"));
    EXPECT_EQ(r[0].text(S("收款日期")), S("10"));
    EXPECT_EQ(r[0].text(S("月數")), S("1"));
    EXPECT_DOUBLE_EQ(r[0].number(S("授信額度")), 50000);
    EXPECT_EQ(r[0].text(S("業務員代號")), S("S01"));
    EXPECT_EQ(r[0].text(S("業務員名稱")), S("張三"));

    // The prior-period open amount of a statement: the open amounts of the earlier months.
    const db::Rows prior = rows("SELECT SUM(未收金額) AS 前期未收 FROM 每月請款 WHERE 客戶代號 = ? AND 請款年月 < ?",
                                {S("C1"), S("11303")});
    // Both months of C1 sort before 11303 as text, which works because the months have equal
    // length. The sum is 135 + 0.
    EXPECT_DOUBLE_EQ(prior[0].number(0), 135);
}

// The output register and its vendor twin: an invoice with two lines, an allowance entry on the same number
// with one line, and an entry typed without lines.
TEST_F(InvoicingViewsTest, TaxRegistersCarryTheEntryOnEveryLineAndListEveryEntryOnce)
{
    // Names the tables, views, columns and entry kinds of one side, so the same checks run over
    // the sales and the purchase register. The two sides use different tables, so rows of the
    // first pass do not disturb the counts of the second.
    struct Side { const char* header; const char* lines; const char* party; const char* partyName; const char* sale;
                  const char* allowance; const char* byLine; const char* byEntry; const char* picker; const char* signedQty; };
    for (const Side& s : {Side{"銷項發票資料", "銷項發票明細", "客戶代號", "客戶簡稱", "銷貨", "銷貨折讓", "銷項稅額表",
                               "銷項稅額表1", "銷項折讓查詢", "銷項數量"},
                          Side{"進項發票資料", "進項發票明細", "廠商代號", "廠商簡稱", "進貨", "進貨折讓", "進項稅額表",
                               "進項稅額表1", "進項折讓查詢", "進項數量"}}) {
        SCOPED_TRACE(s.byLine);
        struct Entry { const char* no; const char* kind; double net; };
        for (const Entry& e : {Entry{"AB12345678", s.sale, 3000}, Entry{"AB12345678", s.allowance, 500},
                               Entry{"CD00000001", s.sale, 700}}) {
            // The entry key is the invoice number followed by the kind. A sale and an allowance on
            // the same number thus stay two separate entries, each with its own lines.
            const QString key = S(e.no) + S(e.kind);
            // Tax is 5 % of the net amount: 3000 gives 150 and 3150, 500 gives 25 and 525, 700
            // gives 35 and 735.
            put(s.header, {{"單號", key}, {"發票號碼", S(e.no)}, {"單別", S(e.kind)}, {"發票日期", S("1130115")},
                           {"發票月份", S("1130102")}, {s.party, S("C1")}, {s.partyName, S("甲公司")}, {"合計", e.net},
                           {"稅額", e.net * 0.05}, {"總計", e.net * 1.05}});
        }
        // The two sale lines, 1000 and 2000, add up to the net 3000 of their header.
        put(s.lines, {{"單號", S("AB12345678") + S(s.sale)}, {"序", 1}, {"產品代號", S("P1")}, {"產品名稱", S("道林紙")},
                      {"數量", 10.0}, {"單位", S("令")}, {"單價", 100.0}, {"金額", 1000.0}, {s.signedQty, 10.0}});
        put(s.lines, {{"單號", S("AB12345678") + S(s.sale)}, {"序", 2}, {"產品代號", S("P2")}, {"產品名稱", S("銅版紙")},
                      {"數量", 20.0}, {"單位", S("令")}, {"單價", 100.0}, {"金額", 2000.0}, {s.signedQty, 20.0}});
        // The allowance keeps 數量 positive at 5 and holds the direction in the signed quantity
        // column, -5.
        put(s.lines, {{"單號", S("AB12345678") + S(s.allowance)}, {"序", 1}, {"產品代號", S("P1")}, {"產品名稱", S("道林紙")},
                      {"數量", 5.0}, {"單位", S("令")}, {"單價", 100.0}, {"金額", 500.0}, {s.signedQty, -5.0}});

        const db::Rows lines = c().query(S("SELECT * FROM %1 ORDER BY 單號, 序").arg(S(s.byLine)));
        // Two sale lines and one allowance line. The entry CD00000001 has no lines and so gives no
        // row in this view.
        ASSERT_EQ(lines.size(), 3);
        // 單號 sorts the sale before the allowance of the same number.
        EXPECT_EQ(lines[1].text(S("單號")), S("AB12345678") + S(s.sale));
        EXPECT_EQ(lines[1].integer(S("序")), 2);
        EXPECT_EQ(lines[1].text(S("產品代號")), S("P2"));
        EXPECT_DOUBLE_EQ(lines[1].number(S("金額")), 2000);
        // This is the header's net amount, repeated beside a line whose own 金額 is 2000. Adding up
        // 合計 over the rows of this view would count the sale twice, as 6000.
        EXPECT_DOUBLE_EQ(lines[1].number(S("合計")), 3000);
        EXPECT_EQ(lines[1].text(S(s.partyName)), S("甲公司"));
        EXPECT_EQ(lines[1].text(S("發票月份")), S("1130102"));
        EXPECT_EQ(lines[2].text(S("單別")), S(s.allowance));
        EXPECT_DOUBLE_EQ(lines[2].number(S("數量")), 5);   // positive: the layouts negate allowances
        EXPECT_DOUBLE_EQ(lines[2].number(S("合計")), 500);

        const db::Rows entries = c().query(S("SELECT * FROM %1 ORDER BY 發票號碼, 單別").arg(S(s.byEntry)));
        // One row per header: the two-line sale appears once, and the entry without lines, absent
        // from the line view, appears here.
        ASSERT_EQ(entries.size(), 3);
        EXPECT_EQ(entries[2].text(S("發票號碼")), S("CD00000001"));
        EXPECT_DOUBLE_EQ(entries[2].number(S("總計")), 735);

        // The query takes the view and party column as text, while the search patterns and the
        // excluded kind are bound values. AB% leaves out CD00000001 and the kind filter leaves out
        // the allowance, so the two sale lines remain, P1 before P2.
        const db::Rows offered =
            c().query(S("SELECT 發票號碼, 發票月份 AS 發票年月, 發票日期, 產品代號, 產品名稱, 合計, 稅額, 總計 FROM %1 "
                        "WHERE 發票號碼 LIKE ? AND %2 LIKE ? AND 單別 <> ? ORDER BY 發票號碼, 發票月份, 發票日期, 產品代號, 序")
                          .arg(S(s.picker), S(s.party)),
                      {S("AB%"), S("%C1%"), S(s.allowance)});
        ASSERT_EQ(offered.size(), 2);
        EXPECT_EQ(offered[0].text(S("產品名稱")), S("道林紙"));
        EXPECT_EQ(offered[1].text(S("產品代號")), S("P2"));
        EXPECT_EQ(offered[1].text(S("發票年月")), S("1130102"));
        // The total of the whole invoice, 3000 + 150, is shown even on its second line.
        EXPECT_DOUBLE_EQ(offered[1].number(S("總計")), 3150);
    }
}

// The invoice stock rebuild over every register, cut off at a date, for one workstation; another
// workstation's rows stay apart.
TEST_F(InvoicingViewsTest, InvoiceStockMovesQuantityAndAmountTheSameWayPerWorkstation)
{
    put("紙品資料", {{"紙品代號", S("P1")}, {"計價單位", S("令")}, {"進貨牌價", 100.0}});
    // Writes an invoice header without amounts, which the stock figures take from the lines. The
    // key passed in must be the number plus the kind, and the lines must repeat it exactly to be
    // joined.
    auto header = [&](const char* table, const char* key, const char* no, const char* kind, const char* date) {
        put(table, {{"單號", S(key)}, {"發票號碼", S(no)}, {"單別", S(kind)}, {"發票日期", S(date)},
                    {"發票月份", S("1130102")}});
    };
    header("進項發票資料", "XY00000001進貨", "XY00000001", "進貨", "1130105");
    put("進項發票明細", {{"單號", S("XY00000001進貨")}, {"序", 1}, {"產品代號", S("P1")}, {"產品名稱", S("道林紙")},
                         {"數量", 10.0}, {"金額", 1000.0}, {"進項數量", 10.0}});
    header("銷項發票資料", "AB00000001銷貨", "AB00000001", "銷貨", "1130110");
    put("銷項發票明細", {{"單號", S("AB00000001銷貨")}, {"序", 1}, {"產品代號", S("P1")}, {"產品名稱", S("道林紙")},
                         {"數量", 4.0}, {"金額", 600.0}, {"銷項數量", 4.0}});
    header("銷項發票資料", "AB00000001銷貨折讓", "AB00000001", "銷貨折讓", "1130115");
    // An allowance recorded within the sales register: quantity and amount are stored positive and
    // the signed quantity is -1. It must end up as stock coming back.
    put("銷項發票明細", {{"單號", S("AB00000001銷貨折讓")}, {"序", 1}, {"產品代號", S("P1")}, {"產品名稱", S("道林紙")},
                         {"數量", 1.0}, {"金額", 150.0}, {"銷項數量", -1.0}});
    // The allowance documents are dated by 作業日期 and not by an invoice date, so the rebuild below
    // needs a date column per source.
    put("銷項折讓資料", {{"單號", S("113010001")}, {"作業日期", S("1130120")}, {"客戶代號", S("C1")}});
    put("銷項折讓明細", {{"單號", S("113010001")}, {"序", 1}, {"發票號碼", S("AB00000001")}, {"發票年月", S("1130102")},
                         {"產品代號", S("P1")}, {"產品名稱", S("道林紙")}, {"數量", 2.0}, {"折讓金額", 300.0}});
    // Dated 1130301, just after the cut-off 1130228, so this purchase allowance must not reach the
    // stock table.
    put("進項折讓資料", {{"單號", S("113030001")}, {"作業日期", S("1130301")}});
    put("進項折讓明細", {{"單號", S("113030001")}, {"序", 1}, {"發票號碼", S("XY00000001")}, {"發票年月", S("1130102")},
                         {"產品代號", S("P1")}, {"產品名稱", S("道林紙")}, {"數量", 1.0}, {"折讓金額", 100.0}});

    const QString ws = S("WS1"), cutOff = S("1130228");
    struct Source { const char* view; const char* kind; const char* date; const char* period; const char* qty;
                    const char* amount; const char* sign; };
    // Purchases and sales allowances add to stock; sales and purchase allowances are subtracted by
    // the prefix 0 - on both quantity and amount. For the allowance inside the sales register the
    // signed quantity gives 0 - (-1) = 1, and the expected amount of +150 likewise requires the
    // view to deliver its amount as -150. The bound values follow the order of the question marks:
    // kind, workstation, cut-off date.
    for (const Source& s : {Source{"發票庫存表_進項", "進項", "發票日期", "發票月份", "進項數量", "金額", ""},
                            Source{"發票庫存表_銷項", "銷項", "發票日期", "發票月份", "銷項數量", "金額", "0 - "},
                            Source{"發票庫存表_進項折讓", "進項折讓", "作業日期", "發票年月", "數量", "折讓金額", "0 - "},
                            Source{"發票庫存表_銷項折讓", "銷項折讓", "作業日期", "發票年月", "數量", "折讓金額", ""}})
        c().exec(S("INSERT INTO 發票庫存表_暫存 (產品代號, 產品名稱, 單號, 單別, 日期, 發票號碼, 發票月份, 數量, 金額, 工作站) "
                   "SELECT 產品代號, 產品名稱, 單號, ?, %2, 發票號碼, %3, %6jet_val(%4), %6jet_val(%5), ? FROM %1 "
                   "WHERE %2 <= ?")
                     .arg(S(s.view), S(s.date), S(s.period), S(s.qty), S(s.amount), S(s.sign)),
                 {S(s.kind), ws, cutOff});
    // A large row of another workstation for the same product. If the view summed across
    // workstations, the stock below would be 109 instead of 9.
    put("發票庫存表_暫存", {{"產品代號", S("P1")}, {"單別", S("進項")}, {"數量", 100.0}, {"金額", 9000.0}, {"工作站", S("WS2")}});

    const db::Rows r = rows("SELECT * FROM 發票庫存表 WHERE 工作站 = ? ORDER BY 日期", {ws});
    struct Expect { const char* kind; double qty, amount; };
    // In date order: the purchase, the sale, the allowance in the sales register and the sales
    // allowance document. The third keeps the kind 銷項, because the rebuild writes one fixed kind
    // per source rather than the kind of the entry.
    const std::vector<Expect> expected = {{"進項", 10, 1000}, {"銷項", -4, -600}, {"銷項", 1, 150}, {"銷項折讓", 2, 300}};
    ASSERT_EQ(r.size(), int(expected.size()));
    for (int i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].text(S("單別")), S(expected[size_t(i)].kind));
        EXPECT_DOUBLE_EQ(r[i].number(S("數量")), expected[size_t(i)].qty);
        EXPECT_DOUBLE_EQ(r[i].number(S("金額")), expected[size_t(i)].amount);
        // The stock figure is the total over all rows of the product at this workstation, 10 - 4 +
        // 1 + 2 = 9, and is repeated on each row; it is not a running balance.
        EXPECT_DOUBLE_EQ(r[i].number(S("庫存")), 9);
        EXPECT_EQ(r[i].text(S("計價單位")), S("令"));
    }
}

// A print run's rows: the header, customer and company beside every line, in the positions the invoice
// layouts read, for the printing workstation only.
TEST_F(InvoicingViewsTest, InvoicePrintRowsKeepThePositionsTheLayoutsRead)
{
    // Customer and company get different values for 統一編號, so the checks below can tell which of
    // the two a column delivers.
    put("客戶資料", {{"客戶代號", S("C1")}, {"客戶簡稱", S("甲")}, {"客戶全銜", S("甲紙業股份有限公司")},
                     {"統一編號", S("12345678")}});
    put("公司基本資料", {{"公司名稱", S("本公司")}, {"公司地址", S("台北市")}, {"電話", S("02-1")}, {"統一編號", S("87654321")}});
    put("發票列印作業", {{"發票號碼", S("AB00000001")}, {"建檔日期", S("113-01-05")}, {"建檔時間", S("09:30")},
                         {"發票月份", S("1130102")}, {"客戶代號", S("C1")}, {"課稅別", S("應稅")}, {"作廢", S("N")},
                         {"合計", 1000.0}, {"稅額", 50.0}, {"總計", 1050.0}, {"備註1", S("一")}, {"備註2", S("二")},
                         {"備註3", S("三")}});
    put("發票明細報表", {{"發票號碼", S("AB00000001")}, {"序", 1}, {"品名代號", S("P1")}, {"發票品名", S("道林紙")},
                         {"數量", 2.0}, {"單位", S("令")}, {"單價", 500.0}, {"金額", 1000.0}, {"工作站", S("WS1")}});
    // A form row with nothing but its number and workstation, to show that an empty line is still
    // returned.
    put("發票明細報表", {{"發票號碼", S("AB00000001")}, {"序", 2}, {"工作站", S("WS1")}});
    // Same invoice and same 序 as the first row, but from another workstation. Without the
    // workstation filter it would be a third row.
    put("發票明細報表", {{"發票號碼", S("AB00000001")}, {"序", 1}, {"發票品名", S("別台")}, {"工作站", S("WS2")}});

    const db::Rows r = rows("SELECT * FROM 發票列印作業查詢 WHERE 工作站 = ? ORDER BY 發票號碼, 序", {S("WS1")});
    ASSERT_EQ(r.size(), 2);
    // The index in this list is the column position in the view, so inserting or moving a view
    // column breaks the comparison. Position 4 expects the full customer name, not the short one,
    // and position 5 the customer's 統一編號.
    const QStringList first = {S("AB00000001"), S("113-01-05"), S("09:30"), QString(), S("甲紙業股份有限公司"),
                               S("12345678"), S("應稅"), S("道林紙"), S("2"), S("令"), S("500"), S("1000"), S("一"),
                               S("二"), S("三"), S("1000"), S("50"), S("1050")};
    for (int p = 0; p < first.size(); ++p) {
        if (p == 3) continue;   // not read by the layouts
        SCOPED_TRACE(p);
        const QVariant& v = r[0][p];
        // Numeric columns are compared as numbers, whether the engine returns them as integer or
        // floating point, so the result does not depend on how a value such as 500 is turned into
        // text. Everything else must match as text.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
            EXPECT_DOUBLE_EQ(v.toDouble(), first[p].toDouble());
        else
            EXPECT_EQ(v.toString(), first[p]);
    }
    EXPECT_EQ(r[0].text(S("作廢")), S("N"));
    EXPECT_EQ(r[0].text(S("公司名稱")), S("本公司"));
    // Asked for by name, 統一編號 gives the company's number; the customer's was checked by position
    // above.
    EXPECT_EQ(r[0].text(S("統一編號")), S("87654321"));
    // A blank row of the form: no line values, the header's all the same.
    EXPECT_TRUE(r[1].isNull(S("發票品名")));
    EXPECT_DOUBLE_EQ(r[1].number(S("總計")), 1050);
}

// Priced lines still to be invoiced, with the key callers form from a held line.
TEST_F(InvoicingViewsTest, PricedLinePickersOfferUninvoicedLinesWithTheirKey)
{
    put("銷貨資料", {{"銷貨單號", S("1130103001")}, {"銷貨日期", S("1130103")}});
    put("銷貨出庫資料", {{"出庫單號", S("1130131001")}, {"客戶代號", S("C1")}});
    struct Sale { int seq; const char* invoice; const char* confirmed; };
    for (const Sale& l : {Sale{1, "", ""}, Sale{2, "AB00000001", ""}, Sale{3, nullptr, "Y"}})
        put("銷貨出庫明細", {{"出庫單號", S("1130131001")}, {"序", l.seq}, {"銷貨單號", S("1130103001")}, {"銷貨序", l.seq},
                             {"紙品代號", S("P1")}, {"小計", 1234.5}, {"稅額", 61.7}, {"合計", 1296.2},
                             {"發票號碼", l.invoice ? QVariant(S(l.invoice)) : QVariant()}, {"確認", S(l.confirmed)}});
    const db::Rows sales = rows("SELECT * FROM 銷貨銷項查詢 WHERE 客戶代號 = ? ORDER BY 銷貨單號, 銷貨序", {S("C1")});
    ASSERT_EQ(sales.size(), 2);
    // The key joins 出庫單號, 銷貨單號 and the sequence with no separator: 1130131001, 1130103001 and 1.
    // Callers have to build it in exactly this order to find the line again.
    EXPECT_EQ(sales[0].text(S("KEY")), S("11301310011130103001") + S("1"));
    EXPECT_EQ(sales[1].text(S("KEY")), S("11301310011130103001") + S("3"));
    EXPECT_EQ(sales[0].text(S("銷貨日期")), S("1130103"));
    EXPECT_DOUBLE_EQ(sales[0].number(S("小計")), 1234.5);
    EXPECT_EQ(sales[1].text(S("確認")), S("Y"));

    put("進貨資料", {{"進貨單號", S("1130104001")}, {"進貨日期", S("1130104")}});
    put("進料入庫資料", {{"入庫單號", S("1130130001")}, {"廠商代號", S("V1")}});
    // 序 is 1 while 進貨序 is 2, so the key checked below shows which of the two sequences it uses.
    put("進料入庫明細", {{"入庫單號", S("1130130001")}, {"序", 1}, {"進貨單號", S("1130104001")}, {"進貨序", 2},
                         {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}});
    // Already carries an invoice number and therefore must not be offered.
    put("進料入庫明細", {{"入庫單號", S("1130130001")}, {"序", 2}, {"進貨單號", S("1130104001")}, {"進貨序", 3},
                         {"發票號碼", S("XY00000001")}});
    const db::Rows buys = rows("SELECT * FROM 進貨進項查詢 WHERE 廠商代號 = ?", {S("V1")});
    ASSERT_EQ(buys.size(), 1);
    // The key ends in 2, the 進貨序 of the purchase order line, and not in 1, the 序 of the receipt
    // line.
    EXPECT_EQ(buys[0].text(S("KEY")), S("11301300011130104001") + S("2"));
    EXPECT_EQ(buys[0].text(S("進貨日期")), S("1130104"));
    // The purchase view delivers the stored 稅額 and 合計 under the names 稅金 and 稅後金額, so callers must
    // read them by those names.
    EXPECT_DOUBLE_EQ(buys[0].number(S("稅金")), 5);
    EXPECT_DOUBLE_EQ(buys[0].number(S("稅後金額")), 105);
}

} // namespace
