// The sales detail statistics layouts: each priced sales line costed at the purchase list price,
// returns negative, over all or per customer.
#include "CostAnalysisFixture.h"
#include "ReportCapture.h"
#include "analysis/SalesLineFilter.h"
#include "analysis/rpt銷貨明細統計.h"
#include "common/core/RocDate.h"
#include "support/EditLogin.h"

namespace {

// These tests run the statistics both as a printed report and as a bare SQL statement on a freshly
// seeded database. The layout is run into a document whose texts, positions and page numbers are
// compared. SalesStatisticsStatementOf gives the statement and its parameters, which are queried
// directly where only rows and their order matter. One request type feeds both paths, and its
// byCustomer switch changes the report's name, paging and sort order. Tests that need unusual
// shipments insert them on top of the seeded lines, so a change to the seed shifts the expected
// figures in nearly every test.
class SalesStatistics : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        cost_fixture::Seed(c());
    }
    // A member, so the date is already fixed when SetUp seeds and stays so until the fixture is
    // destroyed. 5 December 2024 is 1131205 in ROC dates (2024 - 1911 = 113), which makes 1131101
    // to 1131130 the month before.
    ScopedToday today{QDate(2024, 12, 5)};
};

// Costs at the list prices (A 50, B 150): 2 reams 100, 4 reams 200, the return's 250 sheets
// (unit 張, so sheets) -12,500, B's 1,500 packs (another unit, so 張) 225,000.
TEST_F(SalesStatistics, EachLineCostedAtTheListPriceReturnsNegative)
{
    rpt銷貨明細統計 report({S("1131101"), S("1131130")});
    const report::Document d = report.run();
    EXPECT_EQ(d.name, S("rpt銷貨明細統計"));
    // Four lines but three numbers: one line puts out no sale number of its own.
    EXPECT_EQ(d.texts(S("txt銷貨單號")), QStringList({S("S1"), S("S2"), S("S3")}));
    EXPECT_EQ(d.texts(S("txt單價1")), QStringList({S("200"), S("200"), S("200")}));   // the return's 0 prints blank
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("2令0張"), S("4令250張"), S("250張"), S("1,500包")}));
    EXPECT_EQ(d.texts(S("txt小計")), QStringList({S("400"), S("800"), S("-200"), S("400")}));
    // The list price is multiplied by the quantity without converting units: 250 × 50 = 12,500 and
    // 1,500 × 150 = 225,000. The second line counts its 4 reams only, 4 × 50 = 200, although 250張
    // is printed beside them.
    EXPECT_EQ(d.texts(S("txt成本")), QStringList({S("100"), S("200"), S("-12,500"), S("225,000")}));
    // Amount less cost, signs kept: the return gives -200 - (-12,500) = 12,300, and the packs 400
    // - 225,000 = -224,600.
    EXPECT_EQ(d.texts(S("txt銷貨毛利")), QStringList({S("300"), S("600"), S("12,300"), S("-224,600")}));
    // The return lowers both totals: 400 + 800 - 200 + 400 = 1,400, and 100 + 200 - 12,500 +
    // 225,000 = 212,800.
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("1,400")});
    EXPECT_EQ(d.texts(S("txt成本1")), QStringList{S("212,800")});
    EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("-211,400")});
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("4")});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
}

// The heading's rows and the columns where the list's form has them, every text at 11 points but
// the company name and the title; per customer, the customer on the page number's row.
TEST_F(SalesStatistics, TheHeadingAndColumnsStandWhereTheFormHasThem)
{
    const QPointF corner(400, 400);   // the margins
    {
        rpt銷貨明細統計 report({S("1131101"), S("1131130")});
        const report::Document d = report.run();
        // ASSERT rather than EXPECT, as pages[0] is indexed next; the same holds for rule.front()
        // further down.
        ASSERT_FALSE(d.pages.empty());
        ExpectPlaced(d.pages[0], corner,
                     {{"txt公司名稱", 90, 0, 20},        {"Label1", 6105, 540, 18, 2550}, {"lbl頁次", 12705, 870, 11},
                      {"txt頁次", 13785, 870, 11},       {"lbl日期", 90, 1140, 11},        {"txt日期1", 1170, 1140, 11, 900},
                      {"lbl至", 2070, 1140, 11},         {"txt日期2", 2340, 1140, 11, 900}, {"lbl列表日期", 12705, 1140, 11},
                      {"txt列印日期", 13785, 1140, 11},  {"lbl銷貨單號", 615, 1515, 11},   {"lbl數量", 10515, 1515, 11},
                      {"txt銷貨日期", 90, 1830 + 60, 11}, {"txt單價1", 8310, 1830 + 60, 11}, {"txt小計", 11655, 1830 + 60, 11}});
        const auto rule = d.pages[0].find(S("lin表頭"));
        ASSERT_FALSE(rule.empty());
        // Lines on the page are stored with the margin included, so it is taken off before
        // comparing with the form's own position.
        EXPECT_DOUBLE_EQ(rule.front()->line.y1() - corner.y(), 1455);
        EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
        EXPECT_TRUE(d.touchingTexts().isEmpty()) << d.touchingTexts().join('\n').toStdString();
    }
    // Dates are text and compare as text: an empty start sorts before every date and 9999999 after
    // any real one, so no dated line is left out.
    SalesStatisticsRequest r{S(""), S("9999999")};
    r.byCustomer = true;
    rpt銷貨明細統計 report(r);
    const report::Document d = report.run();
    ASSERT_FALSE(d.pages.empty());
    // From the page number's row down this form stands 15 units higher than the other: 870 becomes
    // 855, 1140 becomes 1125, 1515 becomes 1500 and 1830 becomes 1815. Positions can't be shared
    // between the two lists.
    ExpectPlaced(d.pages[0], corner,
                 {{"Label1", 6090, 540, 18, 2595}, {"lbl客戶", 90, 855, 11},       {"lbl客戶左", 1170, 855, 11},
                  {"txt客戶代號", 1320, 855, 11},  {"lbl客戶右", 2280, 855, 11},   {"txt客戶簡稱", 2460, 855, 11},
                  {"lbl頁次", 12705, 855, 11},     {"lbl至", 2070, 1125, 11},      {"lbl列表日期", 12705, 1125, 11},
                  {"lbl銷貨單號", 630, 1500, 11},  {"txt銷貨日期", 90, 1815 + 60, 11}});
    EXPECT_TRUE(d.touchingTexts().isEmpty()) << d.touchingTexts().join('\n').toStdString();
}

TEST_F(SalesStatistics, PerCustomerPagesAndTotals)
{
    SalesStatisticsRequest r{S(""), S("9999999")};
    r.byCustomer = true;
    rpt銷貨明細統計 report(r);
    const report::Document d = report.run();
    EXPECT_EQ(d.name, S("rpt銷貨明細統計_客戶"));
    ASSERT_EQ(d.pageCount(), 2);
    // Page numbers start again at 1 with each customer.
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList({S("1"), S("1")}));
    EXPECT_EQ(d.pages[1].text(S("txt客戶代號")), S("C2"));
    EXPECT_EQ(d.pages[1].text(S("txt客戶簡稱")), S("大同"));
    EXPECT_EQ(d.pages[1].text(S("lbl客戶左")), S("["));
    ExpectPdfExport(report, S("rpt銷貨明細統計_客戶"));
    // The overall 1,400 split by customer: 400 + 800 + 400 for the first, the return alone for the
    // second.
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList({S("1,600"), S("-200")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("3"), S("1")}));
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), QStringList({S("東信"), S("大同")}));   // in the heading only, no column of its own
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    r.byCustomer = false;
    r.category = S("銅");
    const AnalysisStatement st = SalesStatisticsStatementOf(r);
    EXPECT_EQ(c().query(st.sql, st.params).size(), 1);
}

// A shipment's line without a customer comes first per customer, alike on both engines.
TEST_F(SalesStatistics, ALineWithoutACustomerComesFirst)
{
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c(), table, values); };
    // 客戶代號 is left out on purpose, so that the line reaches the statement with a null customer.
    row("銷貨出庫資料", {{"出庫單號", "O5"}, {"出庫日期", "1131112"}});
    row("銷貨出庫明細", {{"出庫單號", "O5"}, {"序", 1}, {"銷貨單號", "S5"}, {"銷貨序", 1}, {"單別", "銷貨"}, {"紙品代號", "B"},
                         {"紙品名稱", "銅版"}, {"令數", "1"}, {"小計", "100"}, {"單位", "令"}, {"令", "1"}, {"張", "0"}});
    SalesStatisticsRequest r{S("1131101"), S("1131130")};
    r.byCustomer = true;
    const AnalysisStatement st = SalesStatisticsStatementOf(r);
    QStringList customers;
    for (const db::Row& l : c().query(st.sql, st.params)) customers << (l.isNull(S("客戶代號")) ? S("-") : l.text(S("客戶代號")));
    // PostgreSQL sorts nulls last in ascending order by default, so the statement has to put them
    // first itself.
    EXPECT_EQ(customers, QStringList({S("-"), S("C1"), S("C1"), S("C1"), S("C2")}));
}

// The statistics read the priced lines' tables: under every filter and order they list the lines
// 銷貨業績統計1 lists, with its values, a shipment's lines whose sale has no date or is not on
// file dated by the shipment.
TEST_F(SalesStatistics, TheLinesOfTheTablesAreThoseOfThePricedLinesView)
{
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c(), table, values); };
    // No 銷貨日期 here, and S9 below gets no sale record at all; both must fall back on their
    // shipment's date.
    row("銷貨資料", {{"銷貨單號", "S4"}, {"單別", "銷貨"}, {"客戶代號", "C2"}, {"業務員代號", "E1"}, {"業務員名稱", "王大明"}});
    row("銷貨出庫資料", {{"出庫單號", "OS4"}, {"出庫日期", "1131115"}, {"客戶代號", "C2"}, {"客戶簡稱", "大同行"}});
    row("銷貨出庫資料", {{"出庫單號", "OS5"}, {"出庫日期", "1131201"}, {"客戶代號", "C9"}, {"客戶簡稱", "遠東"}});
    const std::tuple<const char*, int, const char*, const char*, const char*, const char*> extra[] = {
        {"OS4", 1, "S4", "A", "3", "600"}, {"OS4", 2, "S9", "B", "1", "150"}, {"OS5", 1, "S4", "A", "5", "900"}};
    for (const auto& [shipment, seq, sale, product, reams, amount] : extra)
        row("銷貨出庫明細", {{"出庫單號", shipment}, {"序", seq}, {"銷貨單號", sale}, {"銷貨序", seq}, {"單別", "銷貨"},
                                              {"紙品代號", product}, {"紙品名稱", S(product) == S("A") ? S("道林") : S("銅版")}, {"令數", reams},
                                              {"小計", amount}, {"單位", "令"}, {"令", reams}, {"張", "250"}, {"磅價", "3.5"}, {"單價", "200"},
                                              {"令重", "12.5"}, {"長", "31"}, {"基重", "80"}});
    // Rows are compared cell by cell in position, so this list must keep the same columns in the
    // same order as the statement's.
    const QString columns = S("銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 類別, 紙品代號, 紙品名稱, 磅價, 單價1, 令重, 基重, 令, 張, 單位, "
                              "令數, 進貨牌價, 小計, 出庫單號, 出庫序");
    auto rows = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params)) {
            QStringList cells;
            // A null is written as a dash, so that it can't pass for an empty text.
            for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? S("-") : r.text(i));
            out << cells.join('|');
        }
        return out;
    };
    struct Case {
        const char* what;
        SalesStatisticsRequest r;
        int lines;
    };
    // Requests are filled by position: first date, last date, customer, category, by customer. The
    // counts are the four seeded lines plus the extra ones: the month adds the two of 1131115 to
    // make 6, and every date adds that of 1131201 to make 7.
    const Case cases[] = {
        {"the month", {S("1131101"), S("1131130")}, 6},
        {"every date", {S(""), S("9999999")}, 7},
        {"a customer's name, the shipment's where the record has none", {S(""), S("9999999"), S("大同")}, 3},
        {"a customer by its code on a shipment without its record", {S(""), S("9999999"), S("C9")}, 1},
        {"a category", {S("1131101"), S("1131130"), {}, S("銅")}, 2},
        {"by customer", {S(""), S("9999999"), {}, {}, true}, 7},
        {"a day", {S("1131115"), S("1131115")}, 2},
    };
    for (const Case& k : cases) {
        // Placeholders are positional: the two dates come first, then the customer's and the
        // category's values in the order their conditions are appended.
        db::Params params{k.r.dateFrom, k.r.dateTo};
        QString view = S("SELECT ") + columns + S(" FROM 銷貨業績統計1 WHERE 銷貨日期 BETWEEN ? AND ?");
        view += ContainsCondition(k.r.customer, {S("客戶代號"), S("客戶簡稱")}, params);
        view += ContainsCondition(k.r.category, {S("類別")}, params);
        // Sorting down to the shipment's line leaves no ties that could come out in a different
        // order. Plain 客戶代號 is enough here because all seven lines have a customer.
        view += k.r.byCustomer ? S(" ORDER BY 客戶代號, 銷貨日期, 銷貨單號, 序, 出庫單號, 出庫序") : S(" ORDER BY 銷貨日期, 銷貨單號, 序, 出庫單號, 出庫序");
        const AnalysisStatement st = SalesStatisticsStatementOf(k.r);
        const QStringList got = rows(st.sql, st.params);
        EXPECT_EQ(got, rows(view, params)) << k.what;
        // The fixed count keeps two equally empty or equally short lists from passing as a match.
        EXPECT_EQ(got.size(), k.lines) << k.what << "\n" << got.join('\n').toStdString();
    }
}

} // namespace
