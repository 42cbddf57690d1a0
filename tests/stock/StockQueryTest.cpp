// The stock query: its statement over a small fixture, the window driven as a user drives it (on
// recounted stock), the option dialog, and the stock listing's page model.
#include "ReportCapture.h"
#include "StockTestSupport.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "master/MasterTest.h"
#include "master/StockFixture.h"
#include "master/Forms.h"
#include "master/ProductForms.h"
#include "support/EditLogin.h"
#include "stock/Forms.h"
#include "stock/StockQuery.h"
#include "stock/frm庫存查詢作業.h"
#include "stock/rpt紙品庫存明細表.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Stock through documents: P01 A 10 B 5, P02 A -2, P03 B 0 (in and out again); P04 none.
void addStock(db::Connection& c)
{
    // P01 gets 12.5 into A, gives 5 to B and loses 2.5 below, which leaves 5 in A and 5 in B, 10
    // in total. Where no warehouse is passed, the documents use A.
    SaveDocument(c, AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P01"), 12.5}, {S("P03"), 3}}));
    SaveDocument(c, TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 5}, {S("P03"), S("A"), S("B"), 3}}));
    // Takes out of B the 3 that the transfer brought there. P03 keeps a row of 0 in A and in B,
    // unlike P04, which has no warehouse row at all.
    SaveDocument(c, AdjustmentDocument(AdjustmentKind::Out), sk::adjustment(AdjustmentKind::Out, {{S("P03"), 3}}, S("B")));
    SaveDocument(c, AdjustmentDocument(AdjustmentKind::Out), sk::adjustment(AdjustmentKind::Out, {{S("P02"), 2}, {S("P01"), 2.5}}));
}

// The rows of a filter as "code warehouse balance total"; with `products`, read by those codes.
QStringList stockRows(db::Connection& c, const StockQueryFilter& f, const std::optional<QStringList>& products = {})
{
    // Rows come one per product and warehouse, with the product's total repeated on each. Without
    // `products` the filter alone selects; with it, the given codes are used as well.
    const StockStatement st = StockQueryStatement(f, products);
    QStringList out;
    for (const db::Row& r : c.query(st.sql, st.params))
        out << S("%1 %2 %3 %4").arg(r.text(S("紙品代號")), r.text(S("倉別")), r.text(S("倉別庫存")), r.text(S("庫存")));
    return out;
}

class StockQueryTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sk::prepare(c());
        addStock(c());
    }
};

TEST_F(StockQueryTest, FiltersSelectProductsAndWarehouseRows)
{
    // Starts from a default filter, so each case sets only the conditions it is about. The code
    // matches in part and regardless of case ("p0" finds P01), while length, width and basis
    // weight must be equal: "3" doesn't find 31.
    const auto filter = [](std::function<void(StockQueryFilter&)> set) {
        StockQueryFilter f;
        set(f);
        return f;
    };
    const struct {
        // In the warehouse case P01 shows 5 and 10: the filter narrows the rows, but the total
        // still covers the other warehouses.
        const char* name;
        StockQueryFilter f;
        QStringList expected;
    } cases[] = {
        {"everything", {}, {S("P01 A 5 10"), S("P01 B 5 10"), S("P02 A -2 -2"), S("P03 A 0 0"), S("P03 B 0 0"), S("P04  0 0")}},
        {"code part", filter([](auto& f) { f.code = S("p0"); f.sign = StockQueryFilter::NonZero; }),
         {S("P01 A 5 10"), S("P01 B 5 10"), S("P02 A -2 -2")}},
        {"negative only", filter([](auto& f) { f.sign = StockQueryFilter::Negative; }), {S("P02 A -2 -2")}},
        {"a warehouse", filter([](auto& f) { f.warehouse = S("b"); }), {S("P01 B 5 10"), S("P03 B 0 0")}},
        {"name, brand and category", filter([](auto& f) { f.name = S("紙"); f.brand = S("永豐"); f.category = S("道林"); }),
         {S("P04  0 0")}},
        {"exact size and basis weight", filter([](auto& f) { f.length = S("31"); f.width = S("43"); f.basisWeight = S("120"); }),
         {S("P03 A 0 0"), S("P03 B 0 0")}},
        {"a length is not a part of another", filter([](auto& f) { f.length = S("3"); }), {}},
    };
    for (const auto& k : cases) {
        // Read before the recount, from balances the documents themselves have kept, so agreement
        // with the second reading also shows that the recount changes nothing here.
        EXPECT_EQ(stockRows(c(), k.f), k.expected) << k.name;
        // Read by the codes the recount found (the window's way), the rows are the same.
        EXPECT_EQ(stockRows(c(), k.f, RecountStockQueryProducts(c(), k.f)), k.expected) << k.name << " (found codes)";
    }
}

TEST_F(StockQueryTest, TheStockListingIsBuiltFromItsRequestAlone)
{
    const struct {
        const char* name;
        // The request's general fields carry the stock filters here: rptFrom the code part,
        // rptDateFrom the warehouse, rptDateTo the basis weight, rptFilter4 and rptFilter5 length
        // and width. rptOption1 is the sign: 1 not zero, 2 below zero, 3 no restriction.
        PrintRequest request;
        QStringList codes;
        const char* codeShown;
        // Length and width are printed with a full-width star between them, and the star stays
        // when both are empty.
        const char* sizeShown;
    } cases[] = {
        {"every product", {.rptOption1 = 3}, {S("P01"), S("P02"), S("P03"), S("P04")}, "", "＊"},
        {"code part, stock not zero", {.rptFrom = S("p0"), .rptOption1 = 1}, {S("P01"), S("P02")}, "p0", "＊"},
        {"below zero", {.rptOption1 = 2}, {S("P02")}, "", "＊"},
        {"a warehouse", {.rptDateFrom = S("b"), .rptOption1 = 3}, {S("P01"), S("P03")}, "", "＊"},
        {"exact size and basis weight", {.rptDateTo = S("120"), .rptFilter4 = S("31"), .rptFilter5 = S("43"), .rptOption1 = 3},
         {S("P03")}, "", "31＊43"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        rpt紙品庫存明細表 listing(k.request);
        const report::Document d = listing.run();
        EXPECT_EQ(d.texts(S("txt紙品代號")), k.codes);
        ASSERT_FALSE(d.pages.empty());
        EXPECT_EQ(d.pages[0].text(S("txt紙品代號條件")), S(k.codeShown));
        EXPECT_EQ(d.pages[0].text(S("txt長度寬度條件")), S(k.sizeShown));
    }
    // The query window's filters travel unchanged.
    StockQueryFilter f;
    f.code = S("P0");
    f.sign = StockQueryFilter::Negative;
    // Checks the translation from filter to request. P0 alone would match four products; with the
    // negative sign only P02, at -2, remains.
    rpt紙品庫存明細表 fromFilter(StockListingRequest(f));
    EXPECT_EQ(fromFilter.run().texts(S("txt紙品代號")), QStringList{S("P02")});
}

// Below zero takes a product with one negative warehouse row, whatever its total; the value is
// 進貨牌價 × stock rounded half away from zero, 0 for an empty price, and the total sums the rounded
// values.
TEST_F(StockQueryTest, TheListingsSignValueAndTotal)
{
    // The figures are written straight into the tables so that they no longer follow from the
    // documents. The listing must take them as stored, for a recount would replace them.
    c().exec(S("UPDATE 紙品倉別 SET 庫存數量 = '-1' WHERE 紙品代號 = 'P01' AND 倉別 = 'B'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 12.5, 進貨牌價 = 3 WHERE 紙品代號 = 'P01'"));
    // 0.5 × 1 is exactly a half and must round up to 1; for P01, 12.5 × 3 = 37.5 becomes 38.
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 0.5, 進貨牌價 = 1 WHERE 紙品代號 = 'P03'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 4, 進貨牌價 = NULL WHERE 紙品代號 = 'P04'"));
    rpt紙品庫存明細表 below({.rptOption1 = 2});
    EXPECT_EQ(below.run().texts(S("txt紙品代號")), (QStringList{S("P01"), S("P02")})) << "P01 totals 12.5 with B below zero";
    rpt紙品庫存明細表 all({.rptOption1 = 3});
    const report::Document d = all.run();
    EXPECT_EQ(d.texts(S("txt紙品代號")), (QStringList{S("P01"), S("P02"), S("P03"), S("P04")}));
    EXPECT_EQ(d.texts(S("txt庫存價值")), (QStringList{S("38"), S("-60"), S("1"), S("0")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("4筆")});
    // Tells the two ways of adding apart: the exact values 37.5 - 60 + 0.5 would give -22.
    EXPECT_EQ(d.texts(S("txt合計")), QStringList{S("-21")}) << "38 - 60 + 1 + 0";
}

// A listing of several pages: the heading with its page number on every page; the count and the
// value total once, on the last page, over every line.
TEST_F(StockQueryTest, ALongListingRepeatsItsHeadingAndTotalsOnce)
{
    // The number is padded to three digits, Q001 to Q100, so that the codes sort in numeric order
    // as text. Each product is worth 2 × 3 = 6, which makes the expected total 600.
    for (int i = 1; i <= 100; ++i)
        c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量, 進貨牌價, 計價單位) VALUES (?, '模造紙', 2, 3, '令')"),
                 {S("Q%1").arg(i, 3, 10, QLatin1Char('0'))});
    rpt紙品庫存明細表 listing({.rptFrom = S("Q"), .rptOption1 = 3});
    const report::Document d = listing.run();
    // Three pages guarantee one that is neither first nor last, where the heading must repeat and
    // the total must be absent.
    ASSERT_GE(d.pageCount(), 3);
    int lines = 0;
    for (const report::Page& p : d.pages) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(p.number));
        EXPECT_EQ(p.text(S("lbl標題")), S("紙品庫存明細表"));
        EXPECT_EQ(p.text(S("txt紙品代號條件")), S("Q"));
        EXPECT_EQ(p.texts(S("txt合計")).size(), p.number == d.pageCount() ? 1 : 0);
        // Lines are added up page by page, so one lost or printed twice at a page break would make
        // the sum differ from 100.
        lines += p.texts(S("txt紙品代號")).size();
    }
    EXPECT_EQ(lines, 100);
    EXPECT_EQ(d.pages.back().text(S("txt筆數")), S("100筆"));
    EXPECT_EQ(d.pages.back().text(S("txt合計")), S("600"));
}

TEST_F(StockQueryTest, TheQueryRecountsWhatItLists)
{
    // Two balances that disagree with the documents: a row for P04 that no document explains, and
    // 99 for P02, whose documents give -2. The first recount may correct only P02, since P04 is
    // outside its filter.
    st::setBalance(c(), S("P04"), S("C"), 7);   // a balance nothing moved
    c().exec(S("UPDATE 紙品倉別 SET 庫存數量 = 99 WHERE 紙品代號 = 'P02'"));
    StockQueryFilter one;
    one.code = S("P02");
    EXPECT_EQ(RecountStockQueryProducts(c(), one), QStringList{S("P02")});
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), S("-2"));
    EXPECT_EQ(st::balance(c(), S("P04"), S("C")), S("7")) << "only the listed products are recounted";
    // An empty filter takes in the whole stock. The P04 balance then reads "(none)" and not 0.
    RecountStockQueryProducts(c(), {});
    EXPECT_EQ(st::balance(c(), S("P04"), S("C")), S("(none)"));
}

// Each category and each warehouse read alone: a category's listing lists its products with the
// values they have in the listing of every category, and the categories add up to it; a warehouse's
// rows are its rows among every warehouse's, and a product's warehouse rows add up to its stock.
TEST_F(StockQueryTest, EachCategoryAndWarehouseReadAloneIsItsShareOfTheWhole)
{
    c().exec(S("UPDATE 紙品資料 SET 進貨牌價 = 3 WHERE 紙品代號 = 'P04'"));
    // Joins code, stock and value of each line by position. value(i) gives an empty text past the
    // end, so a missing field shows up as a difference and not as an access out of range.
    const auto lines = [](const report::Document& d) {
        QStringList out;
        const QStringList codes = d.texts(S("txt紙品代號")), stock = d.texts(S("txt庫存數量")), value = d.texts(S("txt庫存價值"));
        for (qsizetype i = 0; i < codes.size(); ++i) out << codes[i] + S(" ") + stock.value(i) + S(" ") + value.value(i);
        return out;
    };
    const report::Document whole = rpt紙品庫存明細表({.rptOption1 = 3}).run();
    QStringList shared;
    double total = 0, count = 0;
    for (const char* category : {"道林", "銅版", "牛皮"}) {
        const report::Document d = rpt紙品庫存明細表({.rptFilter1 = S(category), .rptOption1 = 3}).run();
        // A category's line must be found unchanged in the full listing, with the same stock and
        // value.
        for (const QString& l : lines(d)) EXPECT_TRUE(lines(whole).contains(l)) << category << ": " << l.toStdString();
        shared += lines(d);
        // The printed total has thousands separators, as in "11,940", which must go before the
        // text is read as a number.
        total += db::jetVal(d.texts(S("txt合計")).value(0).remove(QLatin1Char(',')));
        // The count is printed with its unit, as in "4筆"; jetVal is relied on to read the leading
        // number.
        count += db::jetVal(d.texts(S("txt筆數")).value(0));
    }
    // Together with the check on each line this shows that the three categories cover the listing:
    // a product in none of them makes the sum too small, one in two of them too large.
    EXPECT_EQ(shared.size(), lines(whole).size());
    EXPECT_DOUBLE_EQ(total, db::jetVal(whole.texts(S("txt合計")).value(0).remove(QLatin1Char(','))));
    EXPECT_DOUBLE_EQ(count, db::jetVal(whole.texts(S("txt筆數")).value(0)));

    const QStringList every = stockRows(c(), {});
    QStringList byWarehouse;
    for (const char* warehouse : {"A", "B", "C"}) {
        StockQueryFilter f;
        f.warehouse = S(warehouse);
        for (const QString& r : stockRows(c(), f)) {
            EXPECT_TRUE(every.contains(r)) << warehouse << ": " << r.toStdString();
            byWarehouse << r;
        }
    }
    std::map<QString, double> balances, totals;
    for (const QString& r : byWarehouse) {
        // Splits "code warehouse balance total", so f[2] is the warehouse's balance and f[3] the
        // product's total.
        const QStringList f = r.split(QLatin1Char(' '));
        balances[f[0]] += db::jetVal(f[2]);
        // Assigned and not added, because the total is repeated on each of the product's rows. For
        // P01 the balances 5 + 5 must equal the single total 10.
        totals[f[0]] = db::jetVal(f[3]);
    }
    for (const auto& [product, sum] : balances) EXPECT_DOUBLE_EQ(sum, totals[product]) << product.toStdString();
    // The pattern finds rows whose code is followed by two blanks, meaning an empty warehouse.
    // Only P04 is such a row, so 6 - 1 = 5 rows must come from the three warehouses.
    EXPECT_EQ(byWarehouse.size(), every.size() - every.filter(QRegularExpression(S("^\\S+  "))).size())
        << "every row but those of a product without warehouse rows";
}

// A ream counts 500 sheets, so 12.4 gives 12 reams and 0.4 × 500 = 200 sheets. A negative total
// carries the sign on both parts. 0.4 shows sheets only, but -0.4 keeps a "0 令" in front.
TEST(StockQueryCaptions, ReamsAndSheetsOfATotal)
{
    const struct {
        double q;
        const char* caption;
    } cases[] = {{12.4, "12 令 200 張"}, {3, "3 令"}, {0.4, "200 張"}, {0, "0 張"}, {-0.4, "0 令 -200 張"}, {-12.4, "-12 令 -200 張"},
                 {1.002, "1 令 1 張"}};
    for (const auto& k : cases) EXPECT_EQ(StockReamsSheetsCaption(k.q), S(k.caption)) << k.q;
    EXPECT_DOUBLE_EQ(StockValueOf(3, 12.5), 38);
    EXPECT_DOUBLE_EQ(StockValueOf(0, 12.5), 0);
    // -7.5 becomes -8: halves are rounded away from zero on the negative side too.
    EXPECT_DOUBLE_EQ(StockValueOf(2.5, -3), -8);
}

class StockQueryWindowTest : public mt::FormTest<frm庫存查詢作業> {
protected:
    // The stock comes from documents, so the window's recount arrives at the same figures. The
    // brands fill the option dialog's list, and the company name is needed on the printed listing.
    void SetUp() override
    {
        FormTest::SetUp();
        sk::prepare(c());
        addStock(c());
        c().exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('1', '正隆'), ('2', '永豐')"));
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('大華紙業')"));
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    frm庫存查詢作業* window() { return static_cast<frm庫存查詢作業*>(form.data()); }
    // Finds the toolbar's print action by its object name. Returns null when there is none, which
    // the callers don't check.
    QAction* printKey()
    {
        for (QAction* a : ui::find<QWidget>(form, S("Toolbar1"))->actions())
            if (a->objectName() == QLatin1String("print")) return a;
        return nullptr;
    }
};

TEST_F(StockQueryWindowTest, ListsRecountedStockForTheProductItWasOpenedWith)
{
    // Both warehouse rows of P01 are set to a wrong 1. The 5 expected in column 11 appears only if
    // the window recounts before it lists.
    c().exec(S("UPDATE 紙品倉別 SET 庫存數量 = 1 WHERE 紙品代號 = 'P01'"));
    openOn({S("P01")});
    EXPECT_EQ(edit("txt紙品代號")->text(), S("P01"));
    EXPECT_EQ(grid()->textRC(1, 1), S("")) << "nothing is listed before 確 定";
    EXPECT_FALSE(printKey()->isEnabled());
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(window()->rowCount(), 2);
    EXPECT_EQ(ui::find<QLabel>(form, S("StatusBar1.Panel2"))->text(), S("2"));
    // Texts of the columns from 1 on, hence first[col - 1] below. Column 7 is the product's total,
    // column 10 the warehouse and column 11 the balance in it.
    const QStringList first = {S("P01"), S("道林紙"), S("80"), S("31"), S("43"), S("0"), S("10"), S("令"), S("正隆"), S("A"), S("5"), S("")};
    for (int col = 1; col <= 12; ++col) EXPECT_EQ(grid()->textRC(1, col), first[col - 1]) << col;
    EXPECT_EQ(grid()->textRC(2, 10), S("B"));
    EXPECT_TRUE(printKey()->isEnabled());
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic價格視窗"))->isVisible());
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl數量"))->text(), S("10 令"));
    // Nothing can be typed into the list.
    ui::focus(grid());
    // Column 10 already shows A, so a keystroke that got through would change its text.
    grid()->setActiveCell(1, 10);
    QTest::keyClicks(grid(), S("X"));
    EXPECT_EQ(grid()->textRC(1, 10), S("A"));
    // Nothing found: an empty list, a count of 0 and nothing to print.
    ui::retype(edit("txt紙品代號"), S("X9"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(window()->rowCount(), 0);
    EXPECT_EQ(ui::find<QLabel>(form, S("StatusBar1.Panel2"))->text(), S("0"));
    EXPECT_EQ(grid()->textRC(1, 1), S(""));
    EXPECT_FALSE(printKey()->isEnabled());
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic價格視窗"))->isVisible());
}

// The category lookup writes the name of the category chosen and takes the focus back; a row
// without a code, or Esc, is no choice and leaves the box as typed.
TEST_F(StockQueryWindowTest, TheCategoryLookupTakesOnlyACategoryWithACode)
{
    // Registered only if another test in the same process hasn't done so already.
    if (!hasForm(S("frm紙類輔助視窗"))) registerMasterForms();
    c().exec(S("DELETE FROM 紙品類別資料"));
    // The first code consists of blanks only, which has to count as no code. It also sorts before
    // A9 and so stands in row 1.
    c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('  ', '空白類'), ('A9', '銅版類')"));
    open();
    ui::commitText(edit("txt紙類"), S("類"));
    const auto pickRow = [&](int row) {
        // The handler has to be set up before the click, because the click doesn't return until
        // the modal lookup is closed. The row is captured by value, since the handler runs later.
        ui::whenModal([row](QWidget* lookup) {
            auto* list = ui::find<ResultGrid>(lookup, S("MSHFlexGrid1"));
            ui::settle();
            list->setRow(row);
            ui::key(list, Qt::Key_Return);
        });
        ui::click(ui::find<QPushButton>(form, S("scmd紙類")));
        ui::settle();
    };
    pickRow(1);   // ordered by code: the blank one first
    EXPECT_EQ(edit("txt紙類")->text(), S("類"));
    ui::whenModal([](QWidget* lookup) { ui::key(lookup, Qt::Key_Escape); });
    ui::click(ui::find<QPushButton>(form, S("scmd紙類")));
    ui::settle();
    EXPECT_EQ(edit("txt紙類")->text(), S("類"));
    pickRow(2);
    EXPECT_EQ(edit("txt紙類")->text(), S("銅版類"));
    // After the choice the cursor must be back in the category box, so that typing can go on
    // there.
    EXPECT_EQ(form->focusWidget(), edit("txt紙類"));
}

// The product master's 分類查詢 opens the stock query without the product it shows, and asks no
// right of the stock query; closed, it leaves the master on its product.
TEST_F(StockQueryWindowTest, TheProductMastersButtonOpensTheStockQueryWithoutItsProduct)
{
    if (!hasForm(S("frm紙品基本資料"))) registerProductForms();
    if (!hasForm(S("frm庫存查詢作業"))) registerStockForms();
    EditLogin([](LoginSettings& s) { s.features.paper = S("10"); });
    // A QPointer becomes null when its widget is destroyed, which lets the check after closing the
    // stock query tell whether the master is still there.
    QPointer<QWidget> master = createForm(S("frm紙品基本資料"), {S("P01")});
    ASSERT_TRUE(master);
    master->setAttribute(Qt::WA_DeleteOnClose);
    master->show();
    ui::settle();
    ASSERT_EQ(ui::find<QLineEdit>(master, S("txt紙品代號"))->text(), S("P01"));
    // Cleared so that the later rec.empty() speaks only of messages caused by the button.
    rec.clear();
    ui::click(ui::find<QPushButton>(master, S("scmd分類查詢")));
    ui::settle();
    QWidget* stock = OpenNamedForm(S("frm庫存查詢作業"));
    ASSERT_NE(stock, nullptr) << rec.lastText().toStdString();
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    // The query must not block the master, which stays usable beside it.
    EXPECT_FALSE(stock->isModal());
    EXPECT_EQ(ui::find<QLineEdit>(stock, S("txt紙品代號"))->text(), QString());
    stock->close();
    ui::settle();
    ASSERT_TRUE(master);
    EXPECT_EQ(ui::find<QLineEdit>(master, S("txt紙品代號"))->text(), S("P01"));
    master->close();
    ui::settle();
}

// The warehouse list offers the warehouse phrases only, none chosen when the window opens; a
// warehouse picked narrows the list to its rows.
TEST_F(StockQueryWindowTest, TheWarehouseListOffersThePhrasesOnly)
{
    open();
    auto* warehouse = ui::find<QComboBox>(form, S("cbo倉別"));
    QStringList items;
    for (int i = 0; i < warehouse->count(); ++i) items << warehouse->itemText(i);
    EXPECT_EQ(items, (QStringList{S("A"), S("B"), S("C")}));
    EXPECT_EQ(warehouse->currentText(), QString());
    EXPECT_EQ(ui::find<QComboBox>(form, S("cbo基重"))->currentText(), QString());
    ui::retype(edit("txt紙品代號"), S("P01"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    // P01 has rows in A and B, so two are listed first and one once B is chosen.
    const int all = window()->rowCount();
    warehouse->setCurrentIndex(warehouse->findText(S("B")));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_LT(window()->rowCount(), all);
    for (int r = 1; r <= window()->rowCount(); ++r) EXPECT_EQ(grid()->textRC(r, 10), S("B"));
}

TEST_F(StockQueryWindowTest, TheOptionDialogChoosesBrandAndStockSign)
{
    open();
    // Set up before the click that opens the dialog, as the click waits for the dialog to close.
    // The expectations about its first state must run before the handler changes the choices.
    ui::whenModal([](QWidget* dialog) {
        auto* brand = ui::find<QComboBox>(dialog, S("cbo廠牌"));
        EXPECT_EQ(brand->count(), 2) << "the brands only, no empty entry";
        EXPECT_EQ(brand->currentText(), QString()) << "no brand chosen yet";
        EXPECT_TRUE(ui::find<QRadioButton>(dialog, S("opt庫存(2)"))->isChecked());
        brand->setCurrentIndex(brand->findText(S("永豐")));
        ui::find<QRadioButton>(dialog, S("opt庫存(1)"))->setChecked(true);
        ui::click(ui::find<QPushButton>(dialog, S("scmd確定")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd選")));
    EXPECT_EQ(window()->brandFilter(), S("永豐"));
    // Confirming the dialog runs the query by itself; the display button isn't pressed here. Of
    // the 永豐 products only P02, at -2, is below zero; P04 is at 0.
    EXPECT_EQ(window()->rowCount(), 1);
    EXPECT_EQ(grid()->textRC(1, 1), S("P02"));
    EXPECT_EQ(grid()->textRC(1, 8), S("令"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl數量"))->text(), S("-2 令"));
    // Cancelled: the choices stay and nothing is queried again.
    c().exec(S("DELETE FROM 紙品倉別"));
    // Another sign is selected and then cancelled. The window must still hold Negative, the
    // meaning of opt庫存(1) confirmed before.
    ui::whenModal([](QWidget* dialog) {
        ui::find<QRadioButton>(dialog, S("opt庫存(2)"))->setChecked(true);
        ui::click(ui::find<QPushButton>(dialog, S("scmd取消")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd選")));
    EXPECT_EQ(window()->stockSign(), int(StockQueryFilter::Negative));
    EXPECT_EQ(window()->rowCount(), 1);
}

TEST_F(StockQueryWindowTest, TheStockListingValuesEachProductOnce)
{
    open();
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    // Must exist before the print key is triggered, so that the report is captured for the checks
    // below.
    ReportCapture cap;
    printKey()->trigger();
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().output, report::Output::Preview);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt紙品庫存明細表"));
    // P01 and P03 each have two warehouse rows in the window, yet the listing names each product
    // once, with its total stock. Otherwise the value of P01 would be counted twice.
    EXPECT_EQ(doc.texts(S("txt紙品代號")), QStringList({S("P01"), S("P02"), S("P03"), S("P04")}));
    EXPECT_EQ(doc.texts(S("txt庫存數量")), QStringList({S("10"), S("-2"), S("0"), S("0")}));
    EXPECT_EQ(doc.texts(S("txt計價單位")), QStringList({S("令"), S("令"), S("張"), S("令")}));
    // 10 x 1200, -2 x 30, 0 x 2.5, 0 x 0
    EXPECT_EQ(doc.texts(S("txt庫存價值")), QStringList({S("12,000"), S("-60"), S("0"), S("0")}));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("4筆")}));
    // 12,000 - 60 = 11,940.
    EXPECT_EQ(doc.texts(S("txt合計")), QStringList({S("11,940")}));
    EXPECT_EQ(doc.pages[0].text(S("txt公司名稱")), S("大華紙業"));
    // The totals line stands above its rule, the last product's own rule above it.
    const report::Page& last = doc.pages.back();
    ASSERT_EQ(last.find(S("lin合計")).size(), 1u);
    // Positions grow downwards, so a larger y is lower on the page: the rule must lie below the
    // bottom edge of each text in the totals line.
    const double rule = last.find(S("lin合計")).front()->line.y1();
    for (const char* text : {"lbl合計", "txt筆數", "txt合計"}) {
        ASSERT_EQ(last.find(S(text)).size(), 1u) << text;
        EXPECT_GT(rule, last.find(S(text)).front()->rect.bottom()) << text;
    }
    std::vector<double> productRules;
    for (const report::Item* i : last.find(S("lin明細"))) productRules.push_back(i->line.y1());
    ASSERT_FALSE(productRules.empty());
    // The largest y among the product rules is that of the last product on the page, and it must
    // lie above the top of the totals line.
    EXPECT_LT(*std::max_element(productRules.begin(), productRules.end()), last.find(S("lbl合計")).front()->rect.top());
    rpt紙品庫存明細表 listing(StockListingRequest(StockQueryFilter{}));
    ExpectPdfExport(listing, S("rpt紙品庫存明細表"));

    // Filters that select nothing: no listing.
    ui::retype(edit("txt紙品代號"), S("X9"));
    rec.clear();
    printKey()->trigger();
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    // Still the one report from before: the notice takes the place of a second, empty one.
    EXPECT_EQ(cap.count(), 1);
}

TEST(StockForms, EveryWindowOfTheAreaIsRegisteredByItsName)
{
    // Checks the names only and opens no window. Windows are created by these texts elsewhere, as
    // createForm does above, so a changed name would otherwise surface only when a window is
    // called for.
    registerStockForms();
    for (const char* name : {"frm入庫調整作業", "frm出庫調整作業", "frm紙品撥入撥出", "frm庫存查詢作業", "frm庫存查詢作業_選",
                             "frm紙品異動明細", "frm紙品結轉成本"})
        EXPECT_TRUE(hasForm(S(name))) << name;
}

} // namespace
namespace {

TEST_F(StockQueryWindowTest, TheCodeIsKeptAsTypedAndTheListingEchoesTheFilters)
{
    open();
    // Typed key by key in lower case, so a box that changes the text while it is entered would be
    // noticed.
    QTest::keyClicks(edit("txt紙品代號"), S("p0"));
    EXPECT_EQ(edit("txt紙品代號")->text(), S("p0"));
    ui::type(edit("txt長"), S("31"));
    ui::type(edit("txt寬"), S("43"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    // Stops on an empty list, for which the loop below would pass without checking a row.
    ASSERT_GT(window()->rowCount(), 0);
    for (int row = 1; row <= window()->rowCount(); ++row) EXPECT_NE(grid()->textRC(row, 1), S("P02")) << row;
    ReportCapture cap;
    printKey()->trigger();
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    // Size 31 by 43 leaves P01 and P03. The listing repeats the conditions as entered: the code
    // still in lower case, the two sizes joined by the star, and an empty text for the basis
    // weight that wasn't given.
    EXPECT_EQ(doc.texts(S("txt紙品代號")), QStringList({S("P01"), S("P03")}));
    EXPECT_EQ(doc.pages[0].text(S("txt紙品代號條件")), S("p0"));
    EXPECT_EQ(doc.pages[0].text(S("txt長度寬度條件")), S("31＊43"));
    EXPECT_EQ(doc.pages[0].text(S("txt基重條件")), S(""));
}

} // namespace
