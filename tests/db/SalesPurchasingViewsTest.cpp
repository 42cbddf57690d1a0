// The saved queries of sales and purchasing deliver the rows and columns their readers rely on.
#include "DbFixture.h"
#include "db/Table.h"

using test::DbTest;

namespace {

using ColumnValues = std::vector<std::pair<const char*, QVariant>>;

// Tests write base-table rows through the short helpers and read the saved queries back by name
// with rows(). Each helper takes what a test varies and fixes the rest, so expected values such as
// 9.5, 1100, 42 or "B7" come from the helpers: changing a literal here changes what the tests
// below must expect.
class SalesPurchasingViewsTest : public DbTest {
protected:
    void insert(const char* table, const ColumnValues& values) { test::InsertRow(c(), S(table), values); }

    // The full name is the short name plus a fixed suffix, so 甲公司 also gives 甲公司股份有限公司 and a test
    // can tell which of the two a query delivered.
    void customer(const QString& code, const QString& shortName, double taxRate)
    {
        insert("客戶資料", {{"客戶代號", code}, {"客戶簡稱", shortName}, {"客戶全銜", shortName + "股份有限公司"},
                            {"發票稅率", taxRate}, {"電話1", "02-1234"}});
    }
    // As with customers, the full name differs from the short one: 甲紙廠 becomes 甲紙廠紙業. The
    // telephone 03-5555 belongs to the vendor alone, apart from numbers a test puts on a purchase
    // document.
    void vendor(const QString& code, const QString& shortName, double taxRate)
    {
        insert("廠商資料", {{"廠商代號", code}, {"廠商簡稱", shortName}, {"廠商全銜", shortName + "紙業"},
                            {"統一編號", "12345678"}, {"聯絡人", "王小明"}, {"發票稅率", taxRate}, {"電話1", "03-5555"}});
    }
    // The name is built from the code alone, whatever the category, so P2 in 銅版紙 is still 道林P2.
    // Selling and buying figures differ (9.5 against 8.0, 1100 against 900, 90 against 95), so a
    // query that takes the wrong side fails its test.
    void product(const QString& code, const QString& category, double reamWeight)
    {
        insert("紙品資料", {{"紙品代號", code}, {"紙品名稱", "道林" + code}, {"類別", category}, {"認定類別", "文化"},
                            {"令重", reamWeight}, {"規格單位", "英吋"}, {"計價單位", "令"}, {"絲向", "順"},
                            {"每磅售價", 9.5}, {"每磅進價", 8.0}, {"每磅加價", 0.5}, {"銷貨牌價", 1000.0},
                            {"折扣前銷貨牌價", 1100.0}, {"銷貨牌價折扣", 90.0}, {"折扣前進貨牌價", 900.0},
                            {"進貨牌價折扣", 95.0}, {"庫存數量", 42.0}, {"批號", "B7"}, {"每束張數", 250.0}});
    }
    // The number has to begin with a seven-digit date, because the date and the billing month are
    // cut from it: 1131005001 gives 1131005 and 11310.
    void sale(const QString& no, const QString& kind, const QString& cust, int noPricing = 0)
    {
        insert("銷貨資料", {{"銷貨單號", no}, {"銷貨日期", no.left(7)}, {"請款年月", no.left(5)}, {"單別", kind},
                            {"客戶代號", cust}, {"不批價", noPricing}, {"倉別", "總倉"}, {"備註1", "備註一"},
                            {"總噸數", 1.25}, {"業務員代號", "S01"}});
    }
    // The quantity goes into both 令 and 令數, and the amount follows from it at a price of 1000: 2
    // reams make 2000. The product code need not exist in 紙品資料, which one test uses on purpose.
    void saleLine(const QString& no, int seq, const QString& code, double reams)
    {
        insert("銷貨明細", {{"銷貨單號", no}, {"序", seq}, {"紙品代號", code}, {"紙品名稱", "道林" + code}, {"基重", 80.0},
                            {"長", 31.0}, {"寬", 43.0}, {"令重", 20.0}, {"單位", "令"}, {"令", reams}, {"令數", reams},
                            {"單價", 1000.0}, {"小計", reams * 1000}, {"令價加價", 10.0}, {"批價", "N"}});
    }
    // billNo and seq name the priced line itself, saleNo and saleSeq the sales line it prices. Its
    // price of 900 differs from the 1000 on the sales line, so the source of a price shows. The
    // received amount is a QVariant so that a test can store a null.
    void pricedLine(const QString& billNo, int seq, const QString& saleNo, int saleSeq, const QVariant& received)
    {
        insert("銷貨出庫明細", {{"出庫單號", billNo}, {"序", seq}, {"銷貨單號", saleNo}, {"銷貨序", saleSeq},
                                {"計價單位", "令"}, {"單價", 900.0}, {"令價加價", 10.0}, {"小量加價", 5.0},
                                {"已收金額", received}});
    }

    db::Rows rows(const QString& sql, const db::Params& params = {}) { return c().query(sql, params); }
};

TEST_F(SalesPurchasingViewsTest, UnpricedSalesLinesLeaveOutPricedBlockedAndWithdrawalLines)
{
    customer("C1", "甲公司", 5);
    product("P1", "道林紙", 20);
    sale("1131005001", "銷貨", "C1");
    // The two-digit sequence shows that the combined key is joined without padding: 1131005001 and
    // 10 give 113100500110.
    for (int seq : {1, 2, 10}) saleLine("1131005001", seq, "P1", 2.5);
    sale("1131005002", "銷退", "C1");
    saleLine("1131005002", 1, "P1", 1);
    sale("1131005003", "銷貨", "C1", 1);   // marked not to be priced
    saleLine("1131005003", 1, "P1", 1);
    sale("1131005004", "寄出", "C1");
    saleLine("1131005004", 1, "P1", 1);
    insert("銷貨出庫資料", {{"出庫單號", "1131031001"}, {"客戶代號", "C1"}, {"請款年月", "11310"}});
    pricedLine("1131031001", 1, "1131005001", 2, 0.0);

    const db::Rows r = rows("SELECT 銷貨單號, 序, 銷貨單號序, 單別, 客戶代號, 請款年月, 規格單位, 應出數量, 已出數量, "
                            "計價單位, 每磅售價, 折扣前銷貨牌價, 銷貨牌價折扣, 每磅加價, 令價加價, 發票稅率 "
                            "FROM 銷貨明細查詢 ORDER BY 銷貨單號, 序");
    ASSERT_EQ(r.size(), 3);
    struct Expected {
        const char* no;
        int seq;
        const char* key;
        const char* kind;
    } expected[] = {{"1131005001", 1, "11310050011", "銷貨"},
                    {"1131005001", 10, "113100500110", "銷貨"},
                    {"1131005002", 1, "11310050021", "銷退"}};
    // The size assertion above stops the test on any other count, so the index stays within the
    // three expected entries.
    for (int i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].text("銷貨單號"), expected[i].no);
        EXPECT_EQ(r[i].integer("序"), expected[i].seq);
        EXPECT_EQ(r[i].text("銷貨單號序"), expected[i].key);
        EXPECT_EQ(r[i].text("單別"), QString::fromUtf8(expected[i].kind));
    }
    const db::Row& first = r[0];
    EXPECT_EQ(first.text("請款年月"), "11310");
    EXPECT_EQ(first.text("規格單位"), "英吋");
    EXPECT_EQ(first.text("計價單位"), "令");
    // Only the difference is checked: with nothing delivered, the whole 2.5 must still be open.
    EXPECT_DOUBLE_EQ(first.number("應出數量") - first.number("已出數量"), 2.5);
    EXPECT_DOUBLE_EQ(first.number("每磅售價"), 9.5);
    EXPECT_DOUBLE_EQ(first.number("折扣前銷貨牌價"), 1100);
    EXPECT_DOUBLE_EQ(first.number("銷貨牌價折扣"), 90);
    EXPECT_DOUBLE_EQ(first.number("每磅加價"), 0.5);
    EXPECT_DOUBLE_EQ(first.number("令價加價"), 10);
    EXPECT_DOUBLE_EQ(first.number("發票稅率"), 5);

    // The pricing windows exclude the lines on the open document by this key.
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 銷貨明細查詢 WHERE 銷貨單號序 NOT IN (?, ?)",
                         {QString("11310050011"), QString("11310050021")})
                  .toInt(),
              1);
}

// No sales document or sales line is stored here, so the rows have to come from the priced lines,
// their 銷貨出庫資料 header and the customer that header names. The customers' rates of 5 and 0 show
// whether each line reaches its own customer.
TEST_F(SalesPurchasingViewsTest, PricedLineOfASalesLineCarriesTheCustomersTaxRate)
{
    customer("C1", "甲公司", 5);
    customer("C2", "乙公司", 0);
    insert("銷貨出庫資料", {{"出庫單號", "1131031001"}, {"客戶代號", "C1"}});
    insert("銷貨出庫資料", {{"出庫單號", "1131031002"}, {"客戶代號", "C2"}});
    pricedLine("1131031001", 1, "1131005001", 1, QVariant());   // nothing received yet: no value
    pricedLine("1131031001", 2, "1131005001", 2, 300.0);
    pricedLine("1131031002", 1, "1131006001", 1, 0.0);

    // The save's update finds unpaid lines with 已收金額 = 0; an empty amount counts as 0.
    db::Rows r = rows("SELECT 出庫單號, 序, 已收金額, 計價單位, 單價, 令價加價, 小量加價, 發票稅率 FROM 銷貨批價 "
                      "WHERE 銷貨單號 = ? AND 銷貨序 = ? AND 已收金額 = 0",
                      {QString("1131005001"), 1});
    // In SQL a null never equals 0, so this row is found only if the query turns the empty amount
    // into 0 before the condition is applied.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].text("出庫單號"), "1131031001");
    EXPECT_EQ(r[0].integer("序"), 1);
    EXPECT_DOUBLE_EQ(r[0].number("單價"), 900);
    EXPECT_DOUBLE_EQ(r[0].number("令價加價"), 10);
    EXPECT_DOUBLE_EQ(r[0].number("小量加價"), 5);
    EXPECT_DOUBLE_EQ(r[0].number("發票稅率"), 5);
    EXPECT_TRUE(rows("SELECT 1 FROM 銷貨批價 WHERE 銷貨單號 = ? AND 銷貨序 = ? AND 已收金額 = 0",
                     {QString("1131005001"), 2})
                    .empty());
    // This line belongs to the second customer, so a rate of 5 here would mean that the wrong
    // header or customer was joined.
    r = rows("SELECT 發票稅率 FROM 銷貨批價 WHERE 銷貨單號 = ?", {QString("1131006001")});
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0].number("發票稅率"), 0);
}

TEST_F(SalesPurchasingViewsTest, SalesLineListsCoverEveryLineWithCustomerAndCategory)
{
    customer("C1", "甲公司", 5);
    product("P1", "道林紙", 20);
    sale("1131005001", "銷貨", "C1");
    saleLine("1131005001", 1, "P1", 2);
    saleLine("1131005001", 2, "PX", 3);   // product no longer in the master
    // The sequence alone picks the line, as this test stores a single document.
    c().exec("UPDATE 銷貨明細 SET 批價 = 'Y' WHERE 序 = 2");

    db::Rows r = rows("SELECT * FROM 銷貨批價查詢 ORDER BY 銷貨單號, 序");
    // SELECT * brings the columns in the query's own order, so this fixes their names, number and
    // order together.
    EXPECT_EQ(r.columns(), QStringList({"銷貨單號", "序", "銷貨日期", "客戶代號", "客戶簡稱", "紙品代號", "紙品名稱",
                                         "類別", "認定類別", "基重", "長", "寬", "單位", "令數", "單價", "小計", "批價"}));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].text("客戶簡稱"), "甲公司");
    EXPECT_EQ(r[0].text("類別"), "道林紙");
    EXPECT_EQ(r[0].text("批價"), "N");
    EXPECT_DOUBLE_EQ(r[0].number("小計"), 2000);
    // The category can come only from the product row, which PX lacks, so it is null while the
    // rest of the line is still delivered.
    EXPECT_TRUE(r[1].isNull("類別"));
    EXPECT_EQ(r[1].text("批價"), "Y");

    r = rows("SELECT 銷貨單號, 單別, 銷貨日期, 客戶簡稱 AS 客戶, 紙品代號, 紙品名稱, 令數 FROM 銷貨查詢資料 "
             "WHERE 銷貨單號 LIKE ? ORDER BY 銷貨單號, 序",
             {QString("%0050%")});
    // The pattern matches inside the number, 1131005001 holding 0050 in its middle, so both lines
    // of the document are found.
    ASSERT_EQ(r.size(), 2);
    // The value is read under the alias 客戶 that the statement gives to 客戶簡稱, so the alias has to
    // survive as the column name.
    EXPECT_EQ(r[1].text("客戶"), "甲公司");
    EXPECT_EQ(r[1].text("單別"), "銷貨");
    EXPECT_DOUBLE_EQ(r[1].number("令數"), 3);
}

// The balances cover one positive and one zero product for C1, two positive ones for C2 and a
// single negative one for C3. Zero and negative balances must both stay out, which leaves one
// product for C1 and two for C2.
TEST_F(SalesPurchasingViewsTest, ConsignedProductsAreThoseWithAPositiveBalance)
{
    product("P1", "道林紙", 20);
    product("P2", "銅版紙", 25);
    insert("寄庫客戶庫存明細", {{"客戶代號", "C1"}, {"紙品代號", "P1"}, {"令數", 2.2}});
    insert("寄庫客戶庫存明細", {{"客戶代號", "C1"}, {"紙品代號", "P2"}, {"令數", 0.0}});
    insert("寄庫客戶庫存明細", {{"客戶代號", "C2"}, {"紙品代號", "P1"}, {"令數", 1.0}});
    insert("寄庫客戶庫存明細", {{"客戶代號", "C2"}, {"紙品代號", "P2"}, {"令數", 3.0}});
    insert("寄庫客戶庫存明細", {{"客戶代號", "C3"}, {"紙品代號", "P2"}, {"令數", -1.0}});

    db::Rows r = rows("SELECT 紙品代號, 紙品名稱, 令重, 計價單位, 銷貨牌價, 每束張數, 庫存數量, 批號, 庫存數量1 "
                      "FROM 寄庫紙品資料 WHERE 客戶代號 = ? ORDER BY 紙品代號",
                      {QString("C1")});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].text("紙品代號"), "P1");
    EXPECT_EQ(r[0].text("紙品名稱"), "道林P1");
    EXPECT_DOUBLE_EQ(r[0].number("令重"), 20);
    EXPECT_DOUBLE_EQ(r[0].number("銷貨牌價"), 1000);
    EXPECT_DOUBLE_EQ(r[0].number("每束張數"), 250);
    // Two stock figures stand side by side: 庫存數量 is the product's own 42, and 庫存數量1 further down
    // is the 2.2 held for this customer. Swapping them would go unnoticed without different
    // values.
    EXPECT_DOUBLE_EQ(r[0].number("庫存數量"), 42);
    EXPECT_EQ(r[0].text("批號"), "B7");
    EXPECT_DOUBLE_EQ(r[0].number("庫存數量1"), 2.2);
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 寄庫紙品資料 WHERE 客戶代號 = ?", {QString("C2")}).toInt(), 2);

    // One row per customer that holds consigned stock.
    r = rows("SELECT 客戶代號 FROM 客戶寄庫 ORDER BY 客戶代號");
    // C2 holds two products and is still listed once, while C3, with only -1, is not listed.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].text(0), "C1");
    EXPECT_EQ(r[1].text(0), "C2");
}

// The delivery-note layouts read the saved query by position.
TEST_F(SalesPurchasingViewsTest, DeliveryNoteRowsStandAtTheirPositionsPerWorkstation)
{
    customer("C1", "甲公司", 5);
    product("P1", "道林紙", 20);
    sale("1131005001", "銷貨", "C1");
    // The report row carries the line's own data. The document's date, kind and weight, the
    // customer's names and the product's grain and unit are joined to it from the tables filled
    // above.
    insert("銷貨明細報表", {{"工作站", "WS1"}, {"銷貨單號", "1131005001"}, {"序", 1}, {"紙品代號", "P1"},
                            {"紙品名稱", "道林P1"}, {"令", 2.0}, {"張", 100.0}, {"噸數", 0.07}, {"說明", "急件"},
                            {"包裝方式", "4束100張"}, {"紙品代號1", "P9"}, {"令價加價", 10.0}, {"磅價加價", 0.5}});
    insert("銷貨明細報表", {{"工作站", "WS1"}, {"銷貨單號", "1131005001"}, {"序", 2}});   // filler row
    // Same document and sequence as the first row, but another workstation: if the filter or a
    // join let it through, three rows would come back instead of two.
    insert("銷貨明細報表", {{"工作站", "WS2"}, {"銷貨單號", "1131005001"}, {"序", 1}});

    const db::Rows r = rows("SELECT * FROM 送貨單 WHERE 工作站 = ? ORDER BY 銷貨單號, 序", {QString("WS1")});
    ASSERT_EQ(r.size(), 2);
    // Each entry pairs a zero-based position with its expected value. An empty QVariant asks for a
    // null cell, a double for a numeric comparison, anything else for a comparison as text, so a
    // number must be written as 2.0 and not as 2. Positions that are not listed are not checked.
    struct At {
        int position;
        QVariant value;
    } line[] = {{0, "1131005001"}, {1, "1131005"}, {2, "銷貨"}, {3, "C1"}, {4, "甲公司股份有限公司"}, {7, QVariant()},
                {13, "P1"}, {14, "道林P1"}, {21, 2.0}, {22, 100.0}, {27, 0.07}, {28, "急件"}, {29, "備註一"},
                {34, 1.25}, {35, "4束100張"}, {36, "P9"}, {37, "總倉"}, {38, "甲公司"}, {39, "11310"}, {40, "順"},
                {41, 10.0}, {42, 0.5}, {43, "英吋"}, {44, "S01"}};
    for (const At& a : line) {
        SCOPED_TRACE(a.position);
        // The null case comes first because an empty QVariant has no type to choose a comparison
        // by, and its text would be empty.
        if (a.value.isNull())
            EXPECT_TRUE(r[0].isNull(a.position));
        else if (a.value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(r[0].number(a.position), a.value.toDouble());
        else
            EXPECT_EQ(r[0].text(a.position), a.value.toString());
    }
    EXPECT_EQ(r.columns().indexOf("銷貨單號"), 0);
    // indexOf gives -1 for an absent name. The sequence has to be there for the ORDER BY, but its
    // position is left open.
    EXPECT_GE(r.columns().indexOf("序"), 0);
    // A filler row keeps its document's data and names no product.
    EXPECT_EQ(r[1].text(4), "甲公司股份有限公司");
    // Positions 13 and 40 hold the product code and its grain (P1 and 順 in the first row). With no
    // product on the row both must be null, without the row itself being lost.
    EXPECT_TRUE(r[1].isNull(13));
    EXPECT_TRUE(r[1].isNull(40));
}

// The values show which table each position draws on: 5, 6 and 10 come from the vendor, 7 and 8
// from the purchase document, 11 onwards from the report row or the document. The document's 02-1
// at position 7 must not give way to the vendor's 03-5555.
TEST_F(SalesPurchasingViewsTest, PurchaseOrderRowsStandAtTheirPositions)
{
    vendor("V1", "甲紙廠", 5);
    insert("進貨資料", {{"進貨單號", "1131005001"}, {"進貨日期", "1131005"}, {"單別", "退貨"}, {"廠商代號", "V1"},
                        {"聯絡電話", "02-1"}, {"傳真電話", "02-2"}, {"鍵機人員", "陳"}, {"備註5", "五"},
                        {"客戶簡稱", "指送客戶"}, {"送貨地址", "台北"}});
    insert("進貨明細報表", {{"工作站", "WS1"}, {"進貨單號", "1131005001"}, {"序", 1}, {"紙品代號", "P1"},
                            {"紙品名稱", "道林P1"}, {"單位", "英吋"}, {"令", 3.0}, {"說明", "注意"}, {"廠牌", "正隆"}});
    // A row with only its keys, to show that the document and vendor data are filled in even where
    // no product is named.
    insert("進貨明細報表", {{"工作站", "WS1"}, {"進貨單號", "1131005001"}, {"序", 2}});

    const db::Rows r = rows("SELECT * FROM 採購單 WHERE 工作站 = ? ORDER BY 進貨單號, 序", {QString("WS1")});
    ASSERT_EQ(r.size(), 2);
    const std::pair<int, const char*> texts[] = {{0, "1131005001"}, {1, "1131005"},  {2, "退貨"},    {3, "V1"},
                                                 {5, "甲紙廠紙業"},  {6, "12345678"}, {7, "02-1"},    {8, "02-2"},
                                                 {9, "陳"},          {10, "王小明"},  {11, "P1"},     {13, "道林P1"},
                                                 {17, "英吋"},       {25, "注意"},    {32, "五"},     {33, "指送客戶"},
                                                 {34, "台北"},       {35, "正隆"}};
    // The position is added to the message, since the loop would otherwise not show which entry
    // failed.
    for (const auto& [position, value] : texts) EXPECT_EQ(r[0].text(position), QString::fromUtf8(value)) << position;
    EXPECT_DOUBLE_EQ(r[0].number(18), 3);
    EXPECT_TRUE(r[1].isNull(11));
    EXPECT_EQ(r[1].text(5), "甲紙廠紙業");
}

TEST_F(SalesPurchasingViewsTest, PurchaseLineIsOpenUntilIntakeLinesCoverItsQuantity)
{
    vendor("V1", "甲紙廠", 5);
    product("P1", "道林紙", 20);
    insert("進貨資料", {{"進貨單號", "1131005001"}, {"進貨日期", "1131005"}, {"單別", "進貨"}, {"廠商代號", "V1"},
                        {"付款年月", "11310"}});
    const auto line = [&](int seq, const QString& code, double reams) {
        insert("進貨明細", {{"進貨單號", "1131005001"}, {"序", seq}, {"紙品代號", code}, {"紙品名稱", "道林" + code},
                            {"單位", "英吋"}, {"單位1", "令"}, {"令數", reams}, {"計價單位", "令"}, {"單價", 800.0},
                            {"令重1", 18.0}, {"已入數量", reams}});   // the save copies 令數 into 已入數量
    };
    line(1, "P1", 10);
    line(2, "P1", 5);
    line(3, "PX", 4);   // product no longer in the master
    insert("進料入庫資料", {{"入庫單號", "1131031001"}, {"廠商代號", "V1"}});
    const auto intake = [&](int seq, int purchaseSeq, double reams, const QVariant& paid) {
        insert("進料入庫明細", {{"入庫單號", "1131031001"}, {"序", seq}, {"進貨單號", "1131005001"},
                                {"進貨序", purchaseSeq}, {"令數", reams}, {"單價", 780.0}, {"已付金額", paid}});
    };
    intake(1, 1, 4, 0.0);
    // The paid amount is null here, yet the 3 reams still count as received, and the line must
    // later be found as unpaid.
    intake(2, 1, 3, QVariant());
    intake(3, 2, 5, 1000.0);
    // This intake line must not add to any purchase line's quantity, and it must not appear among
    // the priced purchase lines, which number three at the end of the test.
    insert("進料入庫明細", {{"入庫單號", "1131031001"}, {"序", 4}, {"令數", 1.0}});   // no purchase line behind it

    db::Rows r = rows("SELECT 序, 令數, 已入數量, 令重, 單位, 單位1, 每磅進價, 折扣前進貨牌價, 進貨牌價折扣, 發票稅率, "
                      "進貨單號序, 廠商簡稱, 付款年月, 電話1 FROM 進貨批價查詢 ORDER BY 序");
    ASSERT_EQ(r.size(), 3);
    const double received[] = {7, 5, 0};
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(r[i].number("已入數量"), received[i]) << i;
    EXPECT_EQ(r[0].text("進貨單號序"), "11310050011");
    EXPECT_DOUBLE_EQ(r[0].number("令重"), 20);   // the ordered product's
    EXPECT_DOUBLE_EQ(r[2].number("令重"), 18);   // the line's when the product is gone
    EXPECT_EQ(r[0].text("單位"), "英吋");
    EXPECT_EQ(r[0].text("單位1"), "令");
    EXPECT_DOUBLE_EQ(r[0].number("每磅進價"), 8);
    EXPECT_DOUBLE_EQ(r[0].number("折扣前進貨牌價"), 900);
    EXPECT_DOUBLE_EQ(r[0].number("進貨牌價折扣"), 95);
    EXPECT_DOUBLE_EQ(r[0].number("發票稅率"), 5);
    EXPECT_EQ(r[0].text("廠商簡稱"), "甲紙廠");
    EXPECT_EQ(r[0].text("付款年月"), "11310");
    EXPECT_EQ(r[0].text("電話1"), "03-5555");
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 進貨批價查詢 WHERE 令數 <> 已入數量").toInt(), 2);

    // The priced intake lines of a purchase line, unpaid ones found by 已付金額 = 0.
    r = rows("SELECT 入庫單號, 序, 單價, 發票稅率 FROM 進貨批價 WHERE 進貨單號 = ? AND 進貨序 = ? AND 已付金額 = 0 "
             "ORDER BY 序",
             {QString("1131005001"), 1});
    // The first intake line was stored with 0 paid and the second with null; both have to match
    // 已付金額 = 0.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].integer("序"), 2);
    EXPECT_DOUBLE_EQ(r[1].number("單價"), 780);
    EXPECT_DOUBLE_EQ(r[1].number("發票稅率"), 5);
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 進貨批價").toInt(), 3);
}

// Of four purchases the two without an arrival date are listed. An arrival date takes the third
// off the list, and the kind 退貨 the fourth, although that one has no date either.
TEST_F(SalesPurchasingViewsTest, OrderedNotArrivedListsPurchasesWithoutArrivalDate)
{
    product("P1", "道林紙", 20);
    // No vendor row is stored, so the vendor's short name has to come from the purchase document,
    // where this helper writes it.
    const auto purchase = [&](const QString& no, const QString& kind, const QVariant& arrived) {
        insert("進貨資料", {{"進貨單號", no}, {"進貨日期", no.left(7)}, {"預定日期", "1131020"}, {"確認日期", arrived},
                            {"單別", kind}, {"廠商代號", "V1"}, {"廠商簡稱", "甲紙廠"}, {"倉別", "總倉"}});
        insert("進貨明細", {{"進貨單號", no}, {"序", 1}, {"紙品代號", "P1"}, {"紙品名稱", "道林P1"}, {"廠牌", "正隆"},
                            {"基重", 80.0}, {"令重1", 20.0}, {"單位", "英吋"}, {"令數", 6.0}});
    };
    purchase("1131005001", "進貨", QVariant());
    // An empty text counts as no arrival date just as a null does; a plain IS NULL test in the
    // query would miss this purchase.
    purchase("1131005002", "進貨", QString(""));
    purchase("1131005003", "進貨", QString("1131021"));
    purchase("1131005004", "退貨", QVariant());

    const db::Rows r = rows("SELECT * FROM 已採購未到貨 WHERE 類別 LIKE ? AND 廠牌 LIKE ? AND 倉別 LIKE ? AND 基重 = ? "
                            "ORDER BY 預定日期, 進貨單號",
                            {QString("%道林%"), QString("%"), QString("%總%"), 80.0});
    ASSERT_EQ(r.size(), 2);
    // Only the first 13 columns are fixed in name and order. The query has to offer further ones,
    // such as 類別, 廠牌 and 倉別, because the conditions above filter on them.
    EXPECT_EQ(r.columns().mid(0, 13), QStringList({"進貨單號", "進貨日期", "預定日期", "廠商代號", "廠商簡稱", "紙品代號",
                                                   "紙品名稱", "基重", "令重", "長", "寬", "單位", "令數"}));
    EXPECT_EQ(r[0].text("進貨單號"), "1131005001");
    EXPECT_EQ(r[1].text("進貨單號"), "1131005002");
    EXPECT_DOUBLE_EQ(r[0].number("令重"), 20);
    EXPECT_DOUBLE_EQ(r[0].number("令數"), 6);
}

// Writers that leave these out rely on the initial values: nothing received, not on a trip.
TEST_F(SalesPurchasingViewsTest, NewDocumentsStartWithNothingReceivedAndNotDispatched)
{
    // Only the document numbers are given in these two inserts, so what is read back below comes
    // from the tables' own initial values.
    insert("銷貨資料", {{"銷貨單號", "1131005001"}});
    insert("銷貨出庫資料", {{"出庫單號", "1131031001"}});
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 銷貨出庫資料 WHERE 已收金額 = 0").toInt(), 1);
    const db::Row r = rows("SELECT 已收金額, 運送 FROM 銷貨資料")[0];
    // The column must hold a real 0: a null would not satisfy a condition such as 已收金額 = 0.
    EXPECT_FALSE(r.isNull("已收金額"));
    EXPECT_DOUBLE_EQ(r.number("已收金額"), 0);
    EXPECT_EQ(r.text("運送"), "N");
}

} // namespace
