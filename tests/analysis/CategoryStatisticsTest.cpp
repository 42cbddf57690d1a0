// The category statistics: the line list with its brand and the category range, the summary per
// category and unit, and the window.
#include "CostAnalysisFixture.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "analysis/frm分類統計分析.h"
#include "analysis/rpt分類統計分析1.h"
#include "analysis/rpt銷貨業績統計.h"
#include "analysis/PurchaseCost.h"
#include "common/core/RocDate.h"
#include "common/core/WorkTable.h"
#include "support/EditLogin.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class CategoryStatistics : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        cost_fixture::Seed(c());
    }
    CostAnalysisRequest built()
    {
        CostAnalysisRequest r{S("1131101"), S("1131130")};
        r.grouping = CostGrouping::CategoryLines;
        BuildPurchaseCostTable(c(), CostFilterOf(r), BatchOrder::DateNumberAndPurchase);
        return r;
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(CategoryStatistics, TheLineListWithTheBrandAndTheCategoryRange)
{
    CostAnalysisRequest r = built();
    r.categoryTo = S("01");   // from the lowest code
    rpt銷貨業績統計 report(r);
    const report::Document d = report.run();
    EXPECT_EQ(d.name, S("rpt分類統計分析"));
    EXPECT_EQ(d.pages[0].text(S("lbl標題")), S("分類統計分析"));
    // The heading's title and right-hand block where the list's form has them (the left margin is 400).
    ExpectPlaced(d.pages[0], QPointF(400, 400),
                 {{"lbl標題", 6120, 45, 18, 2700}, {"lbl頁次", 13590, 405, 10}, {"lbl列表日期", 13590, 675, 10}, {"txt列印日期", 14625, 675, 10, 900}});
    EXPECT_EQ(d.texts(S("txt廠牌")), QStringList({S("永豐"), S("永豐"), S("永豐")}));
    EXPECT_EQ(d.texts(S("txt成本")), QStringList({S("240"), S("440"), S("120")}));
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("1,400")});
    EXPECT_EQ(d.texts(S("txt毛利率1")), QStringList{S("42.86")});   // 600 / 1400
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    // The count line: its caption at 90, the count from 1080, then "筆" (from the band's top).
    const report::Page& last = d.pages.back();
    ASSERT_FALSE(last.find(S("lbl合計")).empty());
    ExpectPlaced(last, QPointF(400, last.find(S("lbl合計")).front()->rect.top() - 90),
                 {{"lbl合計", 90, 90, 10}, {"txt筆數", 1080, 90, 10, 720}, {"lbl筆", 1800, 90, 10}});

    struct Case {
        const char* what;
        void (*set)(CostAnalysisRequest&);
        int lines;
    };
    const Case cases[] = {
        {"an empty end of the range is zzz", [](CostAnalysisRequest& q) { q.categoryFrom = S("02"); }, 1},
        {"a product code", [](CostAnalysisRequest& q) { q.productCode = S("B"); }, 1},
        {"a product name", [](CostAnalysisRequest& q) { q.productName = S("道"); }, 3},
        {"the sheet size is compared whole", [](CostAnalysisRequest& q) { q.length = S("31"); }, 0},
        {"the margin ceiling", [](CostAnalysisRequest& q) { q.threshold = S("0"); }, 0},
    };
    for (const Case& k : cases) {
        CostAnalysisRequest q = built();
        k.set(q);
        const AnalysisStatement st = CostAnalysisStatementOf(q);
        EXPECT_EQ(c().query(st.sql, st.params).size(), k.lines) << k.what;
    }
}

TEST_F(CategoryStatistics, TheSummaryRanksEachCategoryAndUnitByAmount)
{
    rpt分類統計分析1 report(built());
    const report::Document d = report.run();
    EXPECT_EQ(d.texts(S("txt名次")), QStringList({S("1"), S("2"), S("3")}));
    EXPECT_EQ(d.texts(S("txt類別")), QStringList({S("模造"), S("銅版"), S("模造")}));
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("6令250張"), S("2包"), S("1張")}));
    EXPECT_EQ(d.texts(S("txt金額")), QStringList({S("1,200"), S("400"), S("200")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("2"), S("1"), S("1")}));
    EXPECT_EQ(d.texts(S("txt平均數量")), QStringList({S("3令"), S("2包"), S("1張")}));
    EXPECT_EQ(d.texts(S("txt平均金額")), QStringList({S("600"), S("400"), S("200")}));
    EXPECT_EQ(d.texts(S("txt筆數1")), QStringList{S("4")});
    EXPECT_EQ(d.texts(S("txt金額1")), QStringList{S("1,800")});
    EXPECT_FALSE(d.pages[0].containsText(S("中興紙業")));
    EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
    EXPECT_EQ(std::tuple(d.setup.marginLeft, d.setup.marginTop, d.setup.marginRight, d.setup.marginBottom), std::tuple(400, 500, 400, 400));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(report, S("rpt分類統計分析1"));
}

// A hundred lines of 0.1 roll and a hundred of 0.1 sheet more of 模造 in 令: their sums are 10 and
// 260, though added up in binary they are 9.99999999999998 and 260.000000000001.
TEST_F(CategoryStatistics, TheSummarysQuantitiesAreTheLinesSumsWithoutBinaryNoise)
{
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別, 客戶代號) VALUES ('S4', '1131108', '銷貨', 'C1')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('OS4', '1131130', 'C1')"));
    for (int seq = 1; seq <= 200; ++seq)
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 紙品名稱, 令數, 小計, 單位, 令, 張, 單價, 磅價) "
                   "VALUES ('OS4', ?, 'S4', ?, '銷貨', ?, '紙', ?, 1, ?, 0, 0.1, 1, 0)"),
                 {seq, seq, seq <= 100 ? S("B") : S("A"), seq <= 100 ? 0.1 : 0.0, seq <= 100 ? S("捲") : S("令")});
    const report::Document d = rpt分類統計分析1(built()).run();
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("6令260張"), S("2包"), S("1張"), S("10捲")}));
}

// Equal amounts share a rank and come in the order of their categories: 雜項's lines of 0.1 and
// 0.2 add up to 0.3, though in binary just above the 0.3 of 紙板's line (and 0.7 and 0.1 below 0.8).
TEST_F(CategoryStatistics, TheSummaryRanksAmountsAddedUpInBinaryAsTheirSums)
{
    auto product = [&](const char* code, const char* category) {
        test::InsertRow(c(), "紙品資料", std::vector<std::pair<QString, QVariant>>{{"紙品代號", code}, {"紙品名稱", "紙"}, {"進貨牌價", "1"}, {"類別", category}});
    };
    product("C", "雜項");
    product("D", "紙板");
    product("E", "捲筒");
    product("F", "牛皮");
    const std::tuple<const char*, int, const char*> lines[] = {{"C", 2, "0.1"}, {"C", 3, "0.2"}, {"D", 4, "0.3"},
                                                               {"E", 5, "0.7"}, {"E", 6, "0.1"}, {"F", 7, "0.8"}};
    for (const auto& [code, seq, amount] : lines)
        test::InsertRow(c(), "銷貨出庫明細", std::vector<std::pair<QString, QVariant>>{{"出庫單號", "OS3"}, {"序", seq}, {"銷貨單號", "S3"}, {"銷貨序", seq}, {"單別", "銷貨"},
                                              {"紙品代號", code}, {"紙品名稱", "紙"}, {"令數", "1"}, {"小計", amount}, {"單位", "令"},
                                              {"令", "1"}, {"張", "0"}, {"單價", amount}, {"磅價", "0"}});
    const report::Document d = rpt分類統計分析1(built()).run();
    EXPECT_EQ(d.texts(S("txt類別")), QStringList({S("模造"), S("銅版"), S("模造"), S("捲筒"), S("牛皮"), S("紙板"), S("雜項")}));
    EXPECT_EQ(d.texts(S("txt名次")), QStringList({S("1"), S("2"), S("3"), S("4"), S("4"), S("5"), S("5")}));
    EXPECT_EQ(d.texts(S("txt金額")), QStringList({S("1,200"), S("400"), S("200"), S("1"), S("1"), S("0"), S("0")}));
}

// Equal amounts come by category and then unit, a line whose product has no record (no category)
// first, alike on both engines.
TEST_F(CategoryStatistics, EqualAmountsComeByCategoryThenUnit)
{
    for (const char* code : {"G", "H"})
        test::InsertRow(c(), "紙品資料", std::vector<std::pair<QString, QVariant>>{{"紙品代號", code}, {"紙品名稱", "紙"}, {"進貨牌價", "1"}, {"類別", "模造"}});
    const std::tuple<const char*, int, const char*> lines[] = {{"H", 2, "包"}, {"Z", 3, "令"}, {"G", 4, "件"}};
    for (const auto& [code, seq, unit] : lines)
        test::InsertRow(c(), "銷貨出庫明細", std::vector<std::pair<QString, QVariant>>{{"出庫單號", "OS3"}, {"序", seq}, {"銷貨單號", "S3"}, {"銷貨序", seq}, {"單別", "銷貨"},
                                              {"紙品代號", code}, {"紙品名稱", "紙"}, {"令數", "1"}, {"小計", "50"}, {"單位", unit},
                                              {"令", "1"}, {"張", "0"}, {"單價", "50"}, {"磅價", "0"}});
    const report::Document d = rpt分類統計分析1(built()).run();
    EXPECT_EQ(d.texts(S("txt金額")).mid(3), QStringList({S("50"), S("50"), S("50")}));
    EXPECT_EQ(d.texts(S("txt數量")).mid(3), QStringList({S("1令"), S("1件"), S("1包")}));
    EXPECT_EQ(d.texts(S("txt名次")).mid(3), QStringList({S("4"), S("4"), S("4")}));
}

// The average amount per line rounds a half away from zero: 500 and 501 over two lines print 501.
TEST_F(CategoryStatistics, TheSummarysHalfWayAverageAmountRoundsUp)
{
    test::InsertRow(c(), "紙品資料", std::vector<std::pair<QString, QVariant>>{{"紙品代號", "C"}, {"紙品名稱", "紙"}, {"進貨牌價", "1"}, {"類別", "雜項"}});
    for (const auto& [seq, amount] : {std::pair(2, "500"), std::pair(3, "501")})
        test::InsertRow(c(), "銷貨出庫明細", std::vector<std::pair<QString, QVariant>>{{"出庫單號", "OS3"}, {"序", seq}, {"銷貨單號", "S3"}, {"銷貨序", seq}, {"單別", "銷貨"},
                                              {"紙品代號", "C"}, {"紙品名稱", "紙"}, {"令數", "1"}, {"小計", amount}, {"單位", "令"},
                                              {"令", "1"}, {"張", "0"}, {"單價", amount}, {"磅價", "0"}});
    const report::Document d = rpt分類統計分析1(built()).run();
    const QStringList categories = d.texts(S("txt類別"));
    const qsizetype at = categories.indexOf(S("雜項"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(d.texts(S("txt金額")).value(at), S("1,001"));
    EXPECT_EQ(d.texts(S("txt平均金額")).value(at), S("501"));
    EXPECT_EQ(d.texts(S("txt平均數量")).value(at), S("1令"));
}

// The summary's total is its categories' amounts as they add up: 1,005 categories of 2.3 add up to
// 2,311.5, in binary 2311.49999999999, which would print one unit low.
TEST_F(CategoryStatistics, TheSummarysTotalOfManyCategoriesPrintsAsTheyAddUp)
{
    c().exec(S("DELETE FROM 銷貨出庫明細"));
    for (int i = 1; i <= 1005; ++i) {
        const QString code = S("Q%1").arg(i, 4, 10, QLatin1Char('0'));
        test::InsertRow(c(), "紙品資料", std::vector<std::pair<QString, QVariant>>{{"紙品代號", code}, {"紙品名稱", "紙"}, {"進貨牌價", "1"},
                                                                            {"類別", S("類") + code}});
        test::InsertRow(c(), "銷貨出庫明細", std::vector<std::pair<QString, QVariant>>{{"出庫單號", "OS3"}, {"序", i}, {"銷貨單號", "S3"}, {"銷貨序", i},
                                                                              {"單別", "銷貨"}, {"紙品代號", code}, {"紙品名稱", "紙"}, {"令數", "1"},
                                                                              {"小計", "2.3"}, {"單位", "令"}, {"令", "1"}, {"張", "0"},
                                                                              {"單價", "2.3"}, {"磅價", "0"}});
    }
    const report::Document d = rpt分類統計分析1(built()).run();
    EXPECT_EQ(d.texts(S("txt筆數1")), QStringList{S("1005")});
    EXPECT_EQ(d.texts(S("txt金額1")), QStringList{S("2,312")});
}

// The summary counts the lines the margin view lists for the cost source: every line on the last
// transaction cost or under a workstation that has built its costs, none under one that has not.
TEST_F(CategoryStatistics, TheSummaryCountsTheLinesOfTheMarginViewForTheCostSource)
{
    auto rows = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params))
            out << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)}.join('|');
        return out;
    };
    const QString fromView = S("SELECT 類別, 單位, COUNT(*), SUM(令), SUM(張), SUM(令數), SUM(小計) FROM 銷貨業績統計3 "
                               "WHERE 工作站 = ? GROUP BY 類別, 單位 ORDER BY SUM(小計) DESC, 類別");
    struct Case {
        const char* what;
        bool movingAverage, built;
        const char* threshold;
        bool empty;
    };
    const Case cases[] = {{"last transaction cost", false, false, "", false},
                          {"moving average, built", true, true, "", false},
                          {"moving average, not built", true, false, "", true},
                          {"a ceiling above every margin", false, false, "1000", false},
                          {"moving average, built, with a ceiling", true, true, "1000", false}};
    for (const Case& k : cases) {
        CostAnalysisRequest r = built();
        if (!k.built) c().exec(S("DELETE FROM 紙品進貨單價_tmp"));
        r.movingAverage = k.movingAverage;
        r.threshold = S(k.threshold);
        const AnalysisStatement st = CategorySummaryStatementOf(r);
        const QStringList got = rows(st.sql, st.params);
        EXPECT_EQ(got, rows(fromView, {k.movingAverage ? WorkSessionKey() : QString()})) << k.what;
        EXPECT_EQ(got.isEmpty(), k.empty) << k.what;
    }
}

// The summary reads the priced lines' tables: under every filter it sums the lines 銷貨業績統計1 lists,
// a shipment's lines whose sale has no date or is not on file dated by the shipment.
TEST_F(CategoryStatistics, TheSummaryOfTheTablesSumsTheLinesOfThePricedLinesView)
{
    // A sale without a date shipped in the month, one whose shipment falls outside it, and a
    // shipment's line whose sale is not on file.
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c(), table, values); };
    row("銷貨資料", {{"銷貨單號", "S4"}, {"單別", "銷貨"}, {"客戶代號", "C2"}, {"業務員代號", "E1"}, {"業務員名稱", "王大明"}});
    row("銷貨出庫資料", {{"出庫單號", "OS4"}, {"出庫日期", "1131115"}, {"客戶代號", "C2"}, {"客戶簡稱", "大同行"}});
    row("銷貨出庫資料", {{"出庫單號", "OS5"}, {"出庫日期", "1131201"}, {"客戶代號", "C2"}});
    const std::tuple<const char*, int, const char*, const char*, const char*, const char*> extra[] = {
        {"OS4", 1, "S4", "A", "3", "600"}, {"OS4", 2, "S9", "B", "1", "150"}, {"OS5", 1, "S4", "A", "5", "900"}};
    for (const auto& [shipment, seq, sale, product, reams, amount] : extra)
        row("銷貨出庫明細", {{"出庫單號", shipment}, {"序", seq}, {"銷貨單號", sale}, {"銷貨序", seq}, {"單別", "銷貨"},
                                              {"紙品代號", product}, {"紙品名稱", S(product) == S("A") ? S("道林") : S("銅版")}, {"令數", reams},
                                              {"小計", amount}, {"單位", "令"}, {"令", reams}, {"張", "0"}, {"長", "31"}, {"基重", "80"}});
    auto rows = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params))
            out << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)}.join('|');
        return out;
    };
    struct Case {
        const char* what;
        void (*set)(CostAnalysisRequest&);
        int groups;
    };
    const Case cases[] = {
        {"every line", [](CostAnalysisRequest&) {}, 4},
        {"a customer's name, the shipment's where the record has none", [](CostAnalysisRequest& q) { q.customer = S("大同"); }, 3},
        {"a salesman of the sale", [](CostAnalysisRequest& q) { q.salesman = S("王"); }, 1},
        {"a salesman of a line without its sale", [](CostAnalysisRequest& q) { q.salesman = S("E2"); }, 2},
        {"a category", [](CostAnalysisRequest& q) { q.category = S("銅"); }, 2},
        {"a product code", [](CostAnalysisRequest& q) { q.productCode = S("B"); }, 2},
        {"a product name", [](CostAnalysisRequest& q) { q.productName = S("道"); }, 2},
        {"a category range", [](CostAnalysisRequest& q) { q.categoryFrom = S("02"); }, 2},
        {"a length and a basis weight", [](CostAnalysisRequest& q) { q.length = S("31"); q.basisWeight = S("80"); }, 2},
        {"a day", [](CostAnalysisRequest& q) { q.dateFrom = q.dateTo = S("1131115"); }, 2},
    };
    for (const Case& k : cases) {
        CostAnalysisRequest r = built();
        r.movingAverage = false;
        k.set(r);
        db::Params params;
        QString view = S("SELECT 類別, 單位, COUNT(*), SUM(令), SUM(張), SUM(令數), SUM(小計) FROM 銷貨業績統計1 WHERE 1 = 1") +
                       SalesLineConditions(CostFilterOf(r), params);
        if (!r.categoryFrom.isEmpty()) {
            view += S(" AND 類別代號 BETWEEN ? AND 'zzz'");
            params.push_back(r.categoryFrom);
        }
        if (!r.length.isEmpty()) {
            view += S(" AND 長 = ? AND 基重 = ?");
            params.insert(params.end(), {db::jetVal(r.length), db::jetVal(r.basisWeight)});
        }
        const AnalysisStatement st = CategorySummaryStatementOf(r);
        const QStringList got = rows(st.sql, st.params);
        EXPECT_EQ(got, rows(view + S(" GROUP BY 類別, 單位 ORDER BY SUM(小計) DESC, 類別"), params)) << k.what;
        EXPECT_EQ(got.size(), k.groups) << k.what << "\n" << got.join('\n').toStdString();
    }
}

TEST(CategorySummaryTexts, QuantitiesAndAveragesPerUnit)
{
    const std::tuple<const char*, double, double, double, const char*> quantities[] = {
        {"令", 10, 750, 0, "11令250張"}, {"令", 10, 500, 0, "11令"}, {"令", 10, 0, 0, "10令"}, {"張", 0, 0, 12345, "12,345張"},
        {"件", 0, 0, 2.5, "2.5件"}};
    for (const auto& [unit, reams, sheets, count, text] : quantities)
        EXPECT_EQ(CategoryQuantityText(S(unit), reams, sheets, count), S(text)) << text;
    const std::tuple<const char*, double, double, const char*> averages[] = {
        {"令", 10.4, 4, "2令300張"}, {"令", 10.5, 4, "2令313張"}, {"令", 8, 4, "2令"}, {"令", 8.997, 3, "2令500張"},
        {"張", 12345, 3, "4115張"}, {"張", 5, 0, "0張"}, {"件", 7, 2, "4件"},
        // Halves round away from zero: 2.0005 reams to 2.001, its half sheet to 1; 2.5 sheets to 3.
        {"令", 2.0005, 1, "2令1張"}, {"張", 5, 2, "3張"}, {"件", 2.5, 1, "3件"},
        // A return's negative average keeps its whole reams toward zero, its sheets negative too; its
        // halves round away from zero.
        {"令", -10.4, 4, "-2令-300張"}, {"令", -8, 4, "-2令"}, {"令", -2.0005, 1, "-2令-1張"}, {"張", -5, 2, "-3張"}};
    for (const auto& [unit, count, lines, text] : averages) EXPECT_EQ(CategoryAverageText(S(unit), count, lines), S(text)) << text;
}

class CategoryStatisticsWindow : public test::FormTest<frm分類統計分析> {
protected:
    ScopedToday today{QDate(2024, 11, 15)};
};

TEST_F(CategoryStatisticsWindow, PrintsTheListOrTheSummaryAndKeepsTheCostSource)
{
    cost_fixture::Seed(c());
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('01', '模造'), ('02', '銅版')"));
    open();
    EXPECT_EQ(edit("txt類別代號(1)")->text(), S("02"));   // the highest code
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl類別(1)"))->text(), S("銅版"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt成本結轉(0)"))->isChecked());
    // Enter on a category's name gives its code.
    edit("txt類別代號(1)")->setText(S("模造"));
    ui::key(edit("txt類別代號(1)"), Qt::Key_Return);
    EXPECT_EQ(edit("txt類別代號(1)")->text(), S("01"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl類別(1)"))->text(), S("模造"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt分類統計分析"));
    EXPECT_EQ(cap.last().doc.texts(S("txt筆數")), QStringList{S("3")});
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品進貨單價_tmp")).toInt(), 4);   // built for every line

    // The summary leaves out the product filters even when they hold text.
    ui::retype(edit("txt紙品代號"), S("ZZ"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic明細"))->isVisible());
    EXPECT_FALSE(ui::find<QCheckBox>(form, S("schk選項"))->isVisible());
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    ASSERT_EQ(cap.count(), 2) << rec.texts().join('\n').toStdString();
    EXPECT_EQ(cap.last().doc.name, S("rpt分類統計分析1"));
    EXPECT_EQ(cap.last().doc.texts(S("txt筆數1")), QStringList{S("3")});
    ui::retype(edit("txt百分比"), S("-5"));
    c().exec(S("DELETE FROM 紙品進貨單價_tmp"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // Built first, for every line: neither the ceiling nor the product filters the summary leaves out apply.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品進貨單價_tmp")).toInt(), 4);
    form->close();
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT 結轉成本 FROM 公司基本資料")).toInt(), 0);
}

// The margin ceiling compares the rates as their figures give them (SeedNearTerms): the rates of 10
// are not below 10.
TEST_F(CategoryStatisticsWindow, AMarginOfNearTermsIsNotBelowItsRate)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 結轉成本) VALUES ('中興紙業', 1)"));
    c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('01', '模造')"));
    cost_fixture::SeedNearTerms(c());
    open();
    ASSERT_TRUE(ui::find<QRadioButton>(form, S("opt成本結轉(1)"))->isChecked());   // the last transaction's costs, as stored
    ReportCapture cap;
    const std::pair<const char*, const char*> cases[] = {{"10", "1"}, {"10.0000001", "3"}};
    for (const auto& [threshold, lines] : cases) {
        ui::retype(edit("txt百分比"), S(threshold));
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ASSERT_FALSE(cap.empty()) << rec.texts().join('\n').toStdString();
        EXPECT_EQ(cap.last().doc.texts(S("txt筆數")), QStringList{S(lines)}) << threshold;
    }
}

// Choosing a report unticks the options and hides them; the list's filters come back with the list.
// A changed category code loses its name; a lookup left without a choice empties a box without a name.
TEST_F(CategoryStatisticsWindow, TheReportChoiceHidesTheOptionsAndACategoryLosesItsNameWhenChanged)
{
    c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('01', '模造'), ('02', '銅版')"));
    open();
    auto* tick = ui::find<QCheckBox>(form, S("schk選項"));
    QWidget* options = ui::find<QWidget>(form, S("pic選項"));
    EXPECT_FALSE(options->isVisible());
    ui::clickBox(tick);
    EXPECT_TRUE(options->isVisible());
    for (const char* report : {"sopt選擇報表(1)", "sopt選擇報表(0)"}) {
        SCOPED_TRACE(report);
        if (!tick->isChecked() && tick->isVisible()) ui::clickBox(tick);
        ui::click(ui::find<QRadioButton>(form, S(report)));
        EXPECT_FALSE(tick->isChecked());
        EXPECT_FALSE(options->isVisible());
    }
    EXPECT_TRUE(tick->isVisible());
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic明細"))->isVisible());

    QLabel* name = ui::find<QLabel>(form, S("lbl類別(1)"));
    ASSERT_EQ(name->text(), S("銅版"));
    ui::type(edit("txt類別代號(1)"), S("9"));
    EXPECT_EQ(name->text(), QString());
    ui::whenModal([](QWidget* l) { test::answerLookup(l, {}); });
    ui::key(edit("txt類別代號(1)"), Qt::Key_Return);
    EXPECT_EQ(edit("txt類別代號(1)")->text(), QString());
    EXPECT_EQ(name->text(), QString());
}

// Tab runs through the boxes in the window's order, then through their lookup buttons from top to
// bottom, the customer's before the salesman's, then the options and the print buttons.
TEST_F(CategoryStatisticsWindow, TabRunsThroughTheBoxesThenTheirButtonsTopToBottom)
{
    open();
    ui::focus(edit("txt日期_起"));
    QStringList visited;
    for (int i = 0; i < 17; ++i) {
        ui::key(QApplication::focusWidget(), Qt::Key_Tab);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : S("no focus"));
    }
    EXPECT_EQ(visited, (QStringList{S("txt日期_末"), S("txt百分比"), S("txt客戶代號"), S("txt業務員"), S("txt類別代號(0)"),
                                    S("txt類別代號(1)"), S("txt紙品代號"), S("txt紙品名稱"), S("txt長"), S("txt寬"), S("txt基重"),
                                    S("scmd客戶代號"), S("scmd業務員"), S("scmd類別(0)"), S("scmd類別(1)"), S("schk選項"),
                                    S("sopt選擇報表(0)")}));
}

} // namespace
