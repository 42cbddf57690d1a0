// The cost analysis: every priced sales line with its cost, margin and margin rate, the low-margin
// threshold, the kinds, the three layouts, and its window.
#include "CostAnalysisFixture.h"
#include "PrintedParties.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "analysis/frm銷貨業績統計.h"
#include "analysis/rpt銷貨業績統計.h"
#include "analysis/rpt分類統計分析1.h"
#include "analysis/rpt客戶比重分析.h"
#include "analysis/rpt業務客戶分析.h"
#include "analysis/rpt銷貨日報明細.h"
#include "analysis/rpt銷貨明細統計.h"
#include "analysis/rpt銷貨毛利分析.h"
#include "analysis/PurchaseCost.h"
#include "common/core/RocDate.h"
#include "support/EditLogin.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

class CostAnalysis : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        cost_fixture::Seed(c());
    }
    CostAnalysisRequest built(CostGrouping g = CostGrouping::ByDate)
    {
        CostAnalysisRequest r{S("1131101"), S("1131130")};
        r.grouping = g;
        BuildPurchaseCostTable(c(), CostFilterOf(r), BatchOrder::DateAndNumber);
        return r;
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(CostAnalysis, ListsEveryLineWithItsCostMarginAndTheTotals)
{
    rpt銷貨業績統計 report(built());
    const report::Document d = report.run();
    EXPECT_EQ(d.name, S("rpt銷貨業績統計"));
    ASSERT_EQ(d.pageCount(), 1);
    // The document columns on a document's first line only, with the kind.
    EXPECT_EQ(d.texts(S("txt銷貨單號")), QStringList({S("S1 (銷)"), S("S2 (退)"), S("S3 (銷)")}));
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), QStringList({S("東信"), S("大同"), S("東信")}));
    EXPECT_EQ(d.texts(S("txt業務員名稱")), QStringList({S("王大明"), S("李四"), S("李四")}));
    EXPECT_EQ(d.texts(S("txt紙品代號")), QStringList({S("A"), S("A"), S("A"), S("B")}));
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("2令0張"), S("4令250張"), S("250張"), S("1,500包")}));
    EXPECT_EQ(d.texts(S("txt單價")), QStringList({S("200"), S("200"), S("200")}));   // the return's 0 prints blank
    EXPECT_EQ(d.texts(S("txt小計")), QStringList({S("400"), S("800"), S("200"), S("400")}));
    EXPECT_EQ(d.texts(S("txt成本")), QStringList({S("240"), S("440"), S("120"), S("300")}));
    EXPECT_EQ(d.texts(S("txt銷貨毛利")), QStringList({S("160"), S("360"), S("80"), S("100")}));
    EXPECT_EQ(d.texts(S("txt毛利率")), QStringList({S("40.00"), S("45.00"), S("40.00"), S("25.00")}));
    EXPECT_EQ(d.pages[0].find(S("lin單據")).size(), 3u);   // a rule under each document
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("1,800")});
    EXPECT_EQ(d.texts(S("txt成本1")), QStringList{S("1,100")});
    EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("700")});
    EXPECT_EQ(d.texts(S("txt毛利率1")), QStringList{S("38.89")});
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("4")});
    EXPECT_EQ(d.pages[0].text(S("txt日期1")), S("113/11/01"));
    EXPECT_EQ(d.pages[0].text(S("lbl標題")), S("成本分析(含異常)"));
    EXPECT_FALSE(d.pages[0].containsText(S("毛利：")));   // no threshold asked
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(report, S("rpt銷貨業績統計"));
}

TEST_F(CostAnalysis, TheThresholdKindsAndCostSourceNarrowTheLines)
{
    const CostAnalysisRequest base = built();
    struct Case {
        const char* what;
        QString threshold;
        SalesSource source;
        bool movingAverage;
        QStringList costs;
    };
    const Case cases[] = {
        {"a line at exactly the threshold is left out", S("40"), SalesSource::All, true, {S("300")}},
        {"a threshold read by its leading number", S("45.5%"), SalesSource::All, true, {S("240"), S("440"), S("120"), S("300")}},
        {"sales only", S(""), SalesSource::Sales, true, {S("240"), S("440"), S("300")}},
        {"returns only", S(""), SalesSource::Returns, true, {S("120")}},
        {"last transaction cost: the newest batch, else the list price", S(""), SalesSource::All, false,
         {S("240"), S("480"), S("120"), S("300")}},
    };
    for (const Case& k : cases) {
        CostAnalysisRequest r = base;
        r.threshold = k.threshold;
        r.source = k.source;
        r.movingAverage = k.movingAverage;
        rpt銷貨業績統計 report(r);
        const report::Document d = report.run();
        EXPECT_EQ(d.texts(S("txt成本")), k.costs) << k.what;
        if (!k.threshold.isEmpty()) EXPECT_EQ(d.pages[0].text(S("txt百分比")), k.threshold + S("   ％以下")) << k.what;
    }
}

// On the last transaction's cost the lines are those 銷貨業績統計3 lists for no workstation, under
// every selection and in every layout's order, whatever costs workstations have built: here this
// one's and another's, and a shipment's line without its sale at a cost of near terms (3 less
// 0.9 x 3).
TEST_F(CostAnalysis, TheLastTransactionCostListsWhatTheMarginViewListsForNoWorkstation)
{
    CostAnalysisRequest base = built();
    base.movingAverage = false;
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c(), table, values); };
    row("紙品進貨單價_tmp", {{"工作站", "OTHER"}, {"紙品代號", "A"}, {"銷貨單號", "S1"}, {"序", 1}, {"進貨單價", 7}});
    row("紙品資料", {{"紙品代號", "P1"}, {"紙品名稱", "道林"}, {"進貨牌價", "0.9"}, {"類別", "模造"}, {"類別代號", "01"}});
    row("銷貨出庫資料", {{"出庫單號", "O9"}, {"出庫日期", "1131110"}, {"客戶代號", "C2"}});
    row("銷貨出庫明細", {{"出庫單號", "O9"}, {"序", 1}, {"銷貨單號", "S9"}, {"銷貨序", 1}, {"單別", "銷貨"}, {"紙品代號", "P1"},
                                         {"紙品名稱", "道林"}, {"令數", "3"}, {"小計", "3"}, {"單位", "令"}, {"令", "3"}, {"張", "0"},
                                         {"單價", "1"}, {"磅價", "0"}});
    const QString columns = S("銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 類別, 紙品代號, 紙品名稱, 廠牌, "
                              "磅價, 單價, 長, 寬, 基重, 令重, 令, 張, 單位, 小計, 成本, 毛利, 毛利率");
    const auto rows = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params)) {
            QStringList cells;
            for (int i = 0; i < 25; ++i) cells << (r[i].isNull() ? S("-") : r.text(i));
            out << cells.join('|');
        }
        return out;
    };
    struct Case {
        const char* what;
        std::function<void(CostAnalysisRequest&)> ask;
        QString where, order;
        db::Params params;
        int lines;
    };
    const Case cases[] = {
        {"every line by date", [](CostAnalysisRequest&) {}, {}, S("銷貨單號, 序"), {}, 5},
        {"below a margin rate", [](CostAnalysisRequest& r) { r.threshold = S("40"); }, S(" AND 毛利率 < ?"), S("銷貨單號, 序"), {40.0}, 2},
        {"a rate of 10 is not below 10", [](CostAnalysisRequest& r) { r.threshold = S("10"); }, S(" AND 毛利率 < ?"), S("銷貨單號, 序"), {10.0}, 0},
        {"a category range and a kind by customer",
         [](CostAnalysisRequest& r) {
             r.categoryFrom = S("01");
             r.categoryTo = S("01");
             r.source = SalesSource::Sales;
             r.grouping = CostGrouping::ByCustomer;
         },
         S(" AND 類別代號 BETWEEN ? AND ? AND COALESCE(單別, '') <> '銷退'"), S("客戶代號, 銷貨單號, 序"), {S("01"), S("01")}, 3},
        {"a salesman's text by salesman",
         [](CostAnalysisRequest& r) {
             r.salesman = S("李");
             r.grouping = CostGrouping::BySalesman;
         },
         S(" AND 業務員名稱 LIKE '%李%'"), S("業務員代號, 銷貨單號, 序"), {}, 2},
    };
    for (const Case& k : cases) {
        CostAnalysisRequest r = base;
        k.ask(r);
        const AnalysisStatement st = CostAnalysisStatementOf(r);
        const QStringList got = rows(st.sql, st.params);
        db::Params params{S("1131101"), S("1131130")};
        params.insert(params.end(), k.params.begin(), k.params.end());
        EXPECT_EQ(got, rows(S("SELECT ") + columns + S(" FROM 銷貨業績統計3 WHERE 工作站 = '' AND 銷貨日期 BETWEEN ? AND ?") + k.where +
                                 S(" ORDER BY ") + k.order,
                            params))
            << k.what;
        EXPECT_EQ(got.size(), k.lines) << k.what;
    }
    // The near terms' margin as its figures give it.
    const AnalysisStatement st = CostAnalysisStatementOf(base);
    const db::Rows all = c().query(st.sql, st.params);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[4].text(1), S("S9"));
    EXPECT_DOUBLE_EQ(all[4].number(23), 0.3);
    EXPECT_DOUBLE_EQ(all[4].number(24), 10);
}

// A sale without a customer or salesman and billing lines without a sale (or a product on file)
// list first, as the embedded engine sorts a missing key, on either engine; two such lines of one
// billing document come in its order, and two groups of one amount in their category's order.
TEST_F(CostAnalysis, ListingsSortMissingKeysFirstAndTiedLinesByTheBillingLine)
{
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c(), table, values); };
    row("銷貨資料", {{"銷貨單號", "S4"}, {"銷貨日期", "1131108"}, {"單別", "銷貨"}});
    row("銷貨出庫資料", {{"出庫單號", "OS4"}, {"出庫日期", "1131130"}});
    row("銷貨出庫明細", {{"出庫單號", "OS4"}, {"序", 1}, {"銷貨單號", "S4"}, {"銷貨序", 1}, {"單別", "銷貨"}, {"紙品代號", "A"},
                         {"令數", "1"}, {"小計", "200"}, {"單位", "令"}, {"令", "1"}, {"張", "0"}});
    row("銷貨出庫資料", {{"出庫單號", "OX"}, {"出庫日期", "1131110"}, {"客戶代號", "C1"}});
    for (const auto& [seq, amount] : {std::pair{2, "50"}, {1, "150"}})
        row("銷貨出庫明細", {{"出庫單號", "OX"}, {"序", seq}, {"單別", "銷貨"}, {"紙品代號", "Z"}, {"令數", "1"}, {"小計", amount},
                             {"單位", "令"}, {"令", "1"}, {"張", "0"}});
    const auto lines = [&](const AnalysisStatement& st) {
        QStringList out;
        for (const db::Row& r : c().query(st.sql, st.params))
            out << (r.text(S("銷貨單號")).isEmpty() ? S("-") : r.text(S("銷貨單號"))) + '|' + QString::number(r.number(S("小計")));
        return out;
    };
    CostAnalysisRequest cost{S("1131101"), S("1131130")};
    BuildPurchaseCostTable(c(), CostFilterOf(cost), BatchOrder::DateAndNumber);
    const std::pair<CostGrouping, QStringList> costCases[] = {
        {CostGrouping::ByDate, {S("-|150"), S("-|50"), S("S1|400"), S("S1|800"), S("S2|200"), S("S3|400"), S("S4|200")}},
        {CostGrouping::BySalesman, {S("-|150"), S("-|50"), S("S4|200"), S("S1|400"), S("S1|800"), S("S2|200"), S("S3|400")}},
        {CostGrouping::ByCustomer, {S("S4|200"), S("-|150"), S("-|50"), S("S1|400"), S("S1|800"), S("S3|400"), S("S2|200")}},
    };
    // On the costs built and on the last transaction's.
    for (const bool built : {true, false})
        for (const auto& [grouping, expected] : costCases) {
            cost.movingAverage = built;
            cost.grouping = grouping;
            EXPECT_EQ(lines(CostAnalysisStatementOf(cost)), expected) << int(grouping) << built;
        }
    cost.movingAverage = false;
    cost.grouping = CostGrouping::ByDate;
    SalesStatisticsRequest statistics{S("1131101"), S("1131130")};
    statistics.byCustomer = true;
    EXPECT_EQ(lines(SalesStatisticsStatementOf(statistics)),
              (QStringList{S("S4|200"), S("S1|400"), S("S1|800"), S("S3|400"), S("-|150"), S("-|50"), S("S2|200")}));
    // Per category and unit: 200 of no category and 200 of 模造 in sheets.
    QStringList groups;
    const AnalysisStatement summary = CategorySummaryStatementOf(cost);
    for (const db::Row& r : c().query(summary.sql, summary.params))
        groups << (r[0].isNull() ? S("-") : r.text(0)) + '|' + r.text(1) + '|' + QString::number(r.number(S("小計1")));
    EXPECT_EQ(groups, (QStringList{S("模造|令|1400"), S("銅版|包|400"), S("-|令|200"), S("模造|張|200")}));
}

TEST_F(CostAnalysis, GroupedLayoutsTotalEachPartyOnItsOwnPages)
{
    rpt銷貨業績統計 bySalesman(built(CostGrouping::BySalesman));
    const report::Document d = bySalesman.run();
    EXPECT_EQ(d.name, S("rpt銷貨業績統計_業務"));
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.pages[0].text(S("txt業務員")), S("王大明"));
    EXPECT_EQ(d.pages[1].text(S("txt業務員")), S("李四"));
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList({S("1"), S("1")}));   // numbered per salesman
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList({S("1,200"), S("600")}));
    EXPECT_EQ(d.texts(S("txt毛利率1")), QStringList({S("43.33"), S("30")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("2"), S("2")}));
    EXPECT_TRUE(d.pages[0].find(S("txt業務員名稱")).empty());   // no salesman column

    rpt銷貨業績統計 byCustomer(built(CostGrouping::ByCustomer));
    const report::Document e = byCustomer.run();
    ASSERT_EQ(e.pageCount(), 2);
    EXPECT_EQ(e.pages[0].text(S("txt客戶")), S("[C1]東信"));
    EXPECT_EQ(e.texts(S("txt銷貨單號")), QStringList({S("S1 (銷)"), S("S3 (銷)"), S("S2 (退)")}));
    EXPECT_EQ(e.texts(S("txt小計1")), QStringList({S("1,600"), S("200")}));
    EXPECT_TRUE(e.cutTexts().isEmpty()) << e.cutTexts().join('\n').toStdString();
}

// A line without a salesman (nor one of its customer's) and a shipment's line without a customer
// come first in the block order, alike on both engines.
TEST_F(CostAnalysis, ALineWithoutAPartyComesFirstInItsGrouping)
{
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c(), table, values); };
    row("銷貨資料", {{"銷貨單號", "S4"}, {"銷貨日期", "1131108"}, {"單別", "銷貨"}, {"客戶代號", "C1"}});
    row("銷貨出庫資料", {{"出庫單號", "O4"}, {"出庫日期", "1131130"}, {"客戶代號", "C1"}});
    row("銷貨出庫資料", {{"出庫單號", "O5"}, {"出庫日期", "1131112"}});
    for (const char* o : {"O4", "O5"})
        row("銷貨出庫明細", {{"出庫單號", o}, {"序", 1}, {"銷貨單號", QString::fromUtf8(o).replace('O', 'S')}, {"銷貨序", 1}, {"單別", "銷貨"},
                             {"紙品代號", "B"}, {"紙品名稱", "銅版"}, {"令數", "1"}, {"小計", "100"}, {"單位", "令"}, {"令", "1"}, {"張", "0"},
                             {"單價", "100"}, {"磅價", "0"}});
    const auto keys = [&](CostGrouping g, const char* column) {
        CostAnalysisRequest r{S("1131101"), S("1131130")};
        r.grouping = g;
        r.movingAverage = false;
        const AnalysisStatement st = CostAnalysisStatementOf(r);
        QStringList out;
        for (const db::Row& l : c().query(st.sql, st.params)) out << (l.isNull(QString::fromUtf8(column)) ? S("-") : l.text(QString::fromUtf8(column)));
        return out;
    };
    EXPECT_EQ(keys(CostGrouping::BySalesman, "業務員代號"), QStringList({S("-"), S("-"), S("E1"), S("E1"), S("E2"), S("E2")}));
    EXPECT_EQ(keys(CostGrouping::ByCustomer, "客戶代號"), QStringList({S("-"), S("C1"), S("C1"), S("C1"), S("C1"), S("C2")}));
}

// A salesman whose lines run over two pages numbers them 1 and 2, the next salesman starts again
// at 1; each block's total line counts and sums its own lines only.
TEST_F(CostAnalysis, EachSalesmansPagesAreNumberedFromOne)
{
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c(), table, values); };
    {
        db::Transaction tx(c());
        for (int seq = 3; seq <= 42; ++seq)
            row("銷貨出庫明細", {{"出庫單號", "OS1"}, {"序", seq}, {"銷貨單號", "S1"}, {"銷貨序", seq}, {"單別", "銷貨"}, {"紙品代號", "B"},
                                 {"紙品名稱", "銅版"}, {"令數", "1"}, {"小計", "10"}, {"單位", "令"}, {"令", "1"}, {"張", "0"},
                                 {"單價", "10"}, {"磅價", "0"}});
        tx.commit();
    }
    rpt銷貨業績統計 report(built(CostGrouping::BySalesman));
    const report::Document d = report.run();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList({S("1"), S("2"), S("1")}));
    EXPECT_EQ(d.pages[2].text(S("txt業務員")), S("李四"));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("42"), S("2")}));
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList({S("1,600"), S("600")}));
}

TEST(CostAnalysisTotals, MarginRateOfTheTotals)
{
    const std::tuple<double, double, double> cases[] = {{10000, 1234, 12.34}, {0, 500, 0}, {-5000, -600, -12}, {-5000, 600, -12}, {3, 1, 33.33},
                                                          {10000, 1234.5, 12.35}, {-10000, -1234.5, -12.35}};
    for (const auto& [amount, margin, rate] : cases) EXPECT_DOUBLE_EQ(TotalMarginRate(amount, margin), rate) << amount << " " << margin;
}

class CostAnalysisWindow : public test::FormTest<frm銷貨業績統計> {
protected:
    ScopedToday today{QDate(2024, 11, 15)};
};

TEST_F(CostAnalysisWindow, BuildsTheCostsPrintsTheChosenLayoutAndKeepsTheCostSource)
{
    cost_fixture::Seed(c());
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 結轉成本) VALUES ('中興紙業', 1)"));
    c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('01', '模造'), ('02', '銅版')"));
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131101"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1131130"));
    auto* category = ui::find<QComboBox>(form, S("cbo類別"));
    EXPECT_EQ(category->count(), 2);
    EXPECT_EQ(category->currentText(), S(""));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt成本結轉(1)"))->isChecked());   // as stored
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt來源(2)"))->isChecked());
    ReportCapture cap;
    // The last transaction's costs leave the work table alone.
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品進貨單價_tmp")).toInt(), 0);
    EXPECT_EQ(cap.last().doc.texts(S("txt成本1")), QStringList{S("1,140")});

    ui::clickBox(ui::find<QCheckBox>(form, S("schk選項")));
    ui::click(ui::find<QRadioButton>(form, S("opt成本結轉(0)")));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    ui::retype(edit("txt百分比"), S("41"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.name, S("rpt銷貨業績統計_業務"));
    EXPECT_EQ(cap.last().doc.texts(S("txt毛利率")), QStringList({S("40.00"), S("40.00"), S("25.00")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品進貨單價_tmp")).toInt(), 4);   // the build ran, on every line

    ui::retype(edit("txt百分比"), S("-5"));
    c().exec(S("DELETE FROM 紙品進貨單價_tmp"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品進貨單價_tmp")).toInt(), 4);   // built first, the threshold aside
    EXPECT_EQ(cap.count(), 2);
    ui::retype(edit("txt日期_末"), S("1131131"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts().last(), S("「銷貨日期」輸入錯誤!"));
    form->close();
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT 結轉成本 FROM 公司基本資料")).toInt(), 0);
}

// Margins of amounts near their costs (SeedNearTerms): the rates of 10 are not below 10, the
// margin of 0.5 prints as 1.
TEST_F(CostAnalysisWindow, AMarginOfNearTermsIsWhatItsFiguresGive)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 結轉成本) VALUES ('中興紙業', 1)"));
    cost_fixture::SeedNearTerms(c());
    open();
    ReportCapture cap;
    ui::retype(edit("txt百分比"), S("10"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList{S("P2")});   // the rates of 10 are not below 10

    ui::retype(edit("txt百分比"), S("10.0000001"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.texts(S("txt紙品代號")), QStringList({S("P1"), S("P2"), S("P3")}));
    EXPECT_EQ(d.texts(S("txt銷貨毛利")), QStringList({S("0"), S("1"), S("0")}));
    EXPECT_EQ(d.texts(S("txt毛利率")), QStringList({S("10.00"), S("6.10"), S("10.00")}));
    EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("1")});
    QStringList stored;
    for (const db::Row& r : c().query(S("SELECT 毛利, 毛利率 FROM 銷貨業績統計3 WHERE 工作站 = '' ORDER BY 序")))
        stored << NumberToText(r.number(0)) + S(" ") + NumberToText(r.number(1));
    EXPECT_EQ(stored, QStringList({S("0.3 10"), S("0.5 6.09756097560976"), S("0.29 10")}));
}

// The totals of many lines are the sums of their figures: 1005 margins of 2.3 add up to just
// below 2311.5 in binary, which printed as 2,311.
TEST_F(CostAnalysisWindow, TheTotalsOfManyLinesAreTheSumsOfTheirFigures)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 結轉成本) VALUES ('中興紙業', 1)"));
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c(), table, values); };
    {
        db::Transaction tx(c());
        row("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "東信"}});
        row("紙品資料", {{"紙品代號", "P1"}, {"紙品名稱", "道林"}, {"進貨牌價", "1"}, {"類別代號", "01"}});
        row("銷貨資料", {{"銷貨單號", "S1"}, {"銷貨日期", "1131105"}, {"單別", "銷貨"}, {"客戶代號", "C1"}});
        row("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1131105"}, {"客戶代號", "C1"}});
        for (int seq = 1; seq <= 1005; ++seq)
            row("銷貨出庫明細", {{"出庫單號", "O1"}, {"序", seq}, {"銷貨單號", "S1"}, {"銷貨序", seq}, {"單別", "銷貨"}, {"紙品代號", "P1"},
                                 {"紙品名稱", "道林"}, {"令數", "1"}, {"小計", "3.3"}, {"單位", "令"}, {"令", "1"}, {"張", "0"}, {"單價", "3.3"},
                                 {"磅價", "0"}});
        tx.commit();
    }
    open();
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("3,317")});
    EXPECT_EQ(d.texts(S("txt成本1")), QStringList{S("1,005")});
    EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("2,312")});
    EXPECT_EQ(d.texts(S("txt毛利率1")), QStringList{S("69.7")});
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("1005")});
}

TEST_F(CostAnalysisWindow, AFailedCostBuildPrintsNothing)
{
    cost_fixture::Seed(c());
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    c().exec(S("DROP VIEW 銷貨業績統計2"));
    c().exec(S("DROP VIEW 銷貨業績統計3"));
    c().exec(S("DROP TABLE 紙品進貨單價_tmp"));
    open();
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastTitle(), S("移動加權平均錯誤"));
    EXPECT_TRUE(cap.empty());
}

// A company record without the cost source: the window opens on moving averages with the reading's
// failure under its own title, and closing reports the failed store under its own.
TEST_F(CostAnalysisWindow, AnUnreadableCostSourceIsReportedOnOpeningAndOnClosing)
{
    c().exec(c().engine() == db::Engine::Postgres ? S("DROP TABLE 公司基本資料 CASCADE") : S("DROP TABLE 公司基本資料"));
    c().exec(S("CREATE TABLE 公司基本資料 (公司名稱 TEXT)"));
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    open();
    ASSERT_FALSE(rec.texts().isEmpty());
    EXPECT_EQ(rec.last().title, S("取得結轉成本預設值錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt成本結轉(0)"))->isChecked());
    rec.clear();
    form->close();
    ui::settle();
    ASSERT_FALSE(rec.texts().isEmpty());
    EXPECT_EQ(rec.last().title, S("儲存結轉成本預設值錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
}

// ---- the sales analyses against each other ---------------------------------------------------------

// Sales documents and their priced lines over a month's end: S1 (銷貨, C1 東信, E1) on 1131130, S2
// (銷貨, C2 大同, E2), S3 (銷退, C1, E1), S4 (寄出, C2, not priced), S5 (銷貨, C2 sold by E1, a line
// without a name or reams), S6 (no date, no salesman: priced on the shipment's 1131231) and a priced
// line of a sale not on file for C9 遠東, a customer only the shipment names. The priced amounts add
// up to 700 in November and 1,850 in December, the return's 200 among them as stored.
class SalesAnalysesAgree : public test::DbTest {
protected:
    using Values = std::vector<std::pair<QString, QVariant>>;
    void row(const char* table, const Values& v) { test::InsertRow(c(), table, v); }
    static QVariant maybe(const char* v) { return v ? QVariant(S(v)) : QVariant(); }
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        row("紙品資料", {{"紙品代號", "A"}, {"紙品名稱", "道林"}, {"進貨牌價", "50"}, {"類別", "模造"}, {"類別代號", "01"}, {"計價單位", "令"}});
        row("紙品資料", {{"紙品代號", "B"}, {"紙品名稱", "銅版"}, {"進貨牌價", "150"}, {"類別", "銅版"}, {"類別代號", "02"}, {"計價單位", "令"}});
        row("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "東信"}, {"業務員代號", "E1"}, {"業務員名稱", "王大明"}});
        row("客戶資料", {{"客戶代號", "C2"}, {"客戶簡稱", "大同"}, {"業務員代號", "E2"}, {"業務員名稱", "李四"}});
        const std::tuple<const char*, const char*, const char*, const char*, const char*, const char*> sales[] = {
            {"S1", "1131130", "銷貨", "C1", "E1", "王大明"}, {"S2", "1131201", "銷貨", "C2", "E2", "李四"},
            {"S3", "1131202", "銷退", "C1", "E1", "王大明"}, {"S4", "1131203", "寄出", "C2", "E2", "李四"},
            {"S5", "1131210", "銷貨", "C2", "E1", "王大明"}, {"S6", nullptr, "銷貨", "C1", nullptr, nullptr}};
        for (const auto& [no, date, kind, customer, salesman, name] : sales)
            row("銷貨資料", {{"銷貨單號", no}, {"銷貨日期", maybe(date)}, {"單別", kind}, {"客戶代號", customer}, {"業務員代號", maybe(salesman)},
                             {"業務員名稱", maybe(name)}});
        const std::tuple<const char*, int, const char*, const char*, const char*, const char*> lines[] = {
            {"S1", 1, "A", "道林", "2", "400"}, {"S1", 2, "B", "銅版", "1", "300"}, {"S2", 1, "A", "道林", "3", "600"}, {"S3", 1, "A", "道林", "1", "200"},
            {"S4", 1, "A", "道林", "1", "0"},   {"S5", 1, "B", "銅版", "2", "700"}, {"S5", 2, "A", nullptr, nullptr, "50"}, {"S6", 1, "A", "道林", "1", "210"}};
        for (const auto& [no, seq, code, name, reams, amount] : lines)
            row("銷貨明細", {{"銷貨單號", no}, {"序", seq}, {"紙品代號", code}, {"紙品名稱", maybe(name)}, {"令數", maybe(reams)}, {"令", maybe(reams)},
                             {"張", "0"}, {"單位", "令"}, {"小計", amount}});
        row("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1131231"}, {"客戶代號", "C1"}, {"請款年月", "11312"}});
        row("銷貨出庫資料", {{"出庫單號", "O2"}, {"出庫日期", "1131231"}, {"客戶代號", "C2"}, {"請款年月", "11312"}});
        row("銷貨出庫資料", {{"出庫單號", "O3"}, {"出庫日期", "1131215"}, {"客戶代號", "C9"}, {"客戶簡稱", "遠東"}, {"請款年月", "11312"}});
        const std::tuple<const char*, int, const char*, int, const char*, const char*, const char*, const char*> priced[] = {
            {"O1", 1, "S1", 1, "銷貨", "A", "2", "400"}, {"O1", 2, "S1", 2, "銷貨", "B", "1", "300"}, {"O1", 3, "S3", 1, "銷退", "A", "1", "200"},
            {"O1", 4, "S6", 1, "銷貨", "A", "1", "210"}, {"O2", 1, "S2", 1, "銷貨", "A", "3", "600"}, {"O2", 2, "S5", 1, "銷貨", "B", "2", "700"},
            {"O2", 3, "S5", 2, "銷貨", "A", nullptr, "50"}, {"O3", 1, "S99", 1, "銷貨", "A", "1", "90"}};
        for (const auto& [shipment, seq, sale, saleLine, kind, code, reams, amount] : priced)
            row("銷貨出庫明細", {{"出庫單號", shipment}, {"序", seq}, {"銷貨單號", sale}, {"銷貨序", saleLine}, {"單別", kind}, {"紙品代號", code},
                                 {"紙品名稱", "紙"}, {"令數", maybe(reams)}, {"令", maybe(reams)}, {"張", "0"}, {"單位", "令"}, {"小計", amount},
                                 {"單價", "1"}, {"磅價", "0"}});
        for (const auto& [no, date, code, reams, amount] :
             {std::tuple{"R1", "1131101", "A", "10", "1000"}, {"R2", "1131120", "A", "2", "240"}, {"R3", "1131105", "B", "5", "600"}}) {
            row("進料入庫資料", {{"入庫單號", no}, {"入庫日期", date}});
            row("進料入庫明細", {{"入庫單號", no}, {"序", 1}, {"單別", "進貨"}, {"紙品代號", code}, {"令數", reams}, {"小計", amount},
                                 {"單價", "1"}, {"進貨單號", ""}});
        }
    }
    // The figures of a printed field added up over its blocks.
    static double sum(const report::Document& d, const char* field)
    {
        double total = 0;
        for (const QString& t : d.texts(S(field))) total += db::jetVal(QString(t).remove(QLatin1Char(',')));
        return total;
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

struct Figures {
    double amount = 0, cost = 0, lines = 0;
    Figures& operator+=(const Figures& o)
    {
        amount += o.amount;
        cost += o.cost;
        lines += o.lines;
        return *this;
    }
};

// The cost analysis over all, per salesman and per customer, the salesman-customer analysis and the
// category statistics give one turnover, cost and line count for the priced lines of a range, on
// either cost source; the sales statistics give that turnover with the returns negative, the gross
// margin analysis the signed sales lines, the detail list every sales line and the customer share
// the sales lines' amounts; November and December add up to the year in every one of them.
TEST_F(SalesAnalysesAgree, EveryAnalysisGivesTheFiguresOfTheSameLines)
{
    struct Range {
        const char *from, *to;
        double priced, returns, signedLines, saleLines, salesAmount;
    };
    const Range ranges[] = {{"1131101", "1131130", 700, 0, 700, 2, 700},
                            {"1131201", "1131231", 1850, 200, 1150, 5, 1550},
                            {"1130101", "1131231", 2550, 200, 1850, 7, 2250}};
    for (const bool movingAverage : {false, true}) {
        std::map<QString, Figures> summed;   // per analysis, November and December
        Figures yearCost;
        for (const Range& k : ranges) {
            SCOPED_TRACE(std::string(k.from) + ".." + k.to + (movingAverage ? " moving average" : " last transaction"));
            CostAnalysisRequest r;
            r.dateFrom = S(k.from);
            r.dateTo = S(k.to);
            r.movingAverage = movingAverage;
            SalesmanCustomerRequest sr{S(k.from), S(k.to)};
            sr.movingAverage = movingAverage;
            if (movingAverage) BuildPurchaseCostTable(c(), CostFilterOf(r), BatchOrder::DateAndNumber);
            std::map<QString, Figures> got;
            for (const auto& [name, grouping] : {std::pair{"by date", CostGrouping::ByDate}, {"by salesman", CostGrouping::BySalesman},
                                                 {"by customer", CostGrouping::ByCustomer}, {"category lines", CostGrouping::CategoryLines}}) {
                r.grouping = grouping;
                const report::Document d = rpt銷貨業績統計(r).run();
                got[S(name)] = {sum(d, "txt小計1"), sum(d, "txt成本1"), sum(d, "txt筆數")};
            }
            {
                r.grouping = CostGrouping::CategoryLines;
                const report::Document d = rpt分類統計分析1(r).run();
                got[S("category summary")] = {sum(d, "txt金額1"), got[S("by date")].cost, sum(d, "txt筆數1")};
            }
            if (movingAverage) BuildPurchaseCostTable(c(), CostFilterOf(sr), BatchOrder::DateNumberAndPurchase);
            const SalesmanCustomerAnalysis a = ReadSalesmanCustomerAnalysis(c(), sr);
            const report::Document sc = rpt業務客戶分析(sr, a).run();
            got[S("salesman-customer")] = {sum(sc, "txt合計1"), sum(sc, "txt成本1"), got[S("by date")].lines};
            const Figures& all = got[S("by date")];
            EXPECT_NEAR(all.amount, k.priced, 1e-6);
            for (const auto& [name, f] : got) {
                EXPECT_NEAR(f.amount, all.amount, 1e-6) << name.toStdString();
                EXPECT_NEAR(f.cost, all.cost, 1e-6) << name.toStdString();
                EXPECT_NEAR(f.lines, all.lines, 1e-6) << name.toStdString();
            }
            EXPECT_NEAR(a.total, all.amount, 1e-6);

            for (const bool byCustomer : {false, true}) {
                SalesStatisticsRequest q{S(k.from), S(k.to)};
                q.byCustomer = byCustomer;
                const report::Document d = rpt銷貨明細統計(q).run();
                got[S(byCustomer ? "statistics by customer" : "statistics")] = {sum(d, "txt小計1"), 0, sum(d, "txt筆數")};
                EXPECT_NEAR(sum(d, "txt小計1"), all.amount - 2 * k.returns, 1e-6) << byCustomer;
                EXPECT_NEAR(sum(d, "txt筆數"), all.lines, 1e-6) << byCustomer;
            }
            for (const MarginGrouping g : {MarginGrouping::None, MarginGrouping::BySalesman, MarginGrouping::ByCustomer}) {
                GrossMarginRequest q{S(k.from), S(k.to)};
                q.grouping = g;
                const report::Document d = rpt銷貨毛利分析(q).run();
                got[S("gross margin %1").arg(int(g))] = {sum(d, "txt小計1"), sum(d, "txt成本1"), 0};
                EXPECT_NEAR(sum(d, "txt小計1"), k.signedLines, 1e-6) << int(g);
            }
            {
                const report::Document d = rpt銷貨日報明細(SalesDetailRequest{S(k.from), S(k.to)}, true).run();
                got[S("detail list")] = {0, 0, sum(d, "txt筆數")};
                EXPECT_NEAR(sum(d, "txt筆數"), k.saleLines, 1e-6);
            }
            for (const ShareLayout layout : {ShareLayout::CustomerFirst, ShareLayout::CategoryFirst, ShareLayout::Product}) {
                const ::CustomerShares shares = ReadCustomerShares(c(), CustomerShareRequest{S(k.from), S(k.to)}, layout);
                double rows = 0;
                for (const db::Row& x : shares.rows) rows += x.number(S("小計"));
                got[S("share %1").arg(int(layout))] = {shares.total, 0, 0};
                EXPECT_NEAR(rows, shares.total, 1e-6) << int(layout);
                EXPECT_NEAR(shares.total, k.salesAmount, 1e-6) << int(layout);
            }
            if (S(k.from) == S("1130101")) {
                for (const auto& [name, f] : got) {
                    EXPECT_NEAR(summed[name].amount, f.amount, 1e-6) << "months against the year: " << name.toStdString();
                    EXPECT_NEAR(summed[name].lines, f.lines, 1e-6) << "months against the year: " << name.toStdString();
                }
                yearCost = all;
            } else {
                for (const auto& [name, f] : got) summed[name] += f;
            }
        }
        // The costs of the months are the year's as long as each line's cost is its own.
        if (!movingAverage) EXPECT_NEAR(summed[S("by date")].cost, yearCost.cost, 1e-6);
    }
}

using test::PartyFigures;

void add(std::vector<double>& figures, size_t i, double value)
{
    figures.resize(std::max(figures.size(), i + 1), 0);
    figures[i] += value;
}

void expectSameParties(const PartyFigures& got, const PartyFigures& want, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(got.size(), want.size());
    for (const auto& [party, figures] : want) {
        const auto g = got.find(party);
        ASSERT_TRUE(g != got.end()) << party.toStdString();
        ASSERT_EQ(g->second.size(), figures.size()) << party.toStdString();
        for (size_t i = 0; i < figures.size(); ++i) EXPECT_NEAR(g->second[i], figures[i], 1e-6) << party.toStdString() << " figure " << i;
    }
}

// The salesman-customer analysis per salesman (his block's lines added up) and per customer (its
// lines under every salesman) prints the turnover, cost and margin that the cost analysis per
// salesman and per customer print in that party's block totals, on either cost source; December's
// are the lines added up by hand (the return at its stored 200, the line without reams at no cost,
// the shipment-named customer without a salesman), also per product on the cost analysis's lines,
// and November and December add up to the year party by party.
TEST_F(SalesAnalysesAgree, EachSalesmanAndCustomerHasTheCostAnalysisFigures)
{
    const QStringList lineFields{S("txt合計"), S("txt成本"), S("txt毛利")};
    const QStringList blockFields{S("txt小計1"), S("txt成本1"), S("txt銷貨毛利1")};
    const auto bracketed = [](const QString& t) { return t.mid(1, t.indexOf(QLatin1Char(']')) - 1); };
    const char* const months[][2] = {{"1131101", "1131130"}, {"1131201", "1131231"}, {"1130101", "1131231"}};
    for (const bool movingAverage : {false, true}) {
        PartyFigures salesmenByMonth, customersByMonth, productsByMonth;
        for (const auto& [from, to] : months) {
            SCOPED_TRACE(std::string(from) + ".." + to + (movingAverage ? " moving average" : " last transaction"));
            SalesmanCustomerRequest sr{S(from), S(to)};
            sr.movingAverage = movingAverage;
            if (movingAverage) BuildPurchaseCostTable(c(), CostFilterOf(sr), BatchOrder::DateNumberAndPurchase);
            const report::Document sc = rpt業務客戶分析(sr, ReadSalesmanCustomerAnalysis(c(), sr)).run();
            const PartyFigures salesmen = test::PrintedPerParty(sc, S("txt業務員名稱"), lineFields, S("lin業務員"));
            const PartyFigures customers = test::PrintedPerParty(sc, S("txt客戶代號"), lineFields);
            CostAnalysisRequest r;
            r.dateFrom = S(from);
            r.dateTo = S(to);
            r.movingAverage = movingAverage;
            if (movingAverage) BuildPurchaseCostTable(c(), CostFilterOf(r), BatchOrder::DateAndNumber);
            r.grouping = CostGrouping::BySalesman;
            expectSameParties(salesmen, test::PrintedPerParty(rpt銷貨業績統計(r).run(), S("txt業務員"), blockFields, S("lbl業務員")), "per salesman");
            r.grouping = CostGrouping::ByCustomer;
            expectSameParties(customers, test::PrintedPerParty(rpt銷貨業績統計(r).run(), S("txt客戶"), blockFields, S("lbl客戶"), bracketed), "per customer");
            r.grouping = CostGrouping::ByDate;
            const PartyFigures products =
                test::PrintedPerParty(rpt銷貨業績統計(r).run(), S("txt紙品代號"), {S("txt小計"), S("txt成本"), S("txt銷貨毛利")});
            if (S(from) == S("1131201")) {
                // A at 120 a ream (the newest batch; on moving averages S2's 3 reams 2 at 120 and 1 at 100,
                // 113.33 a ream: 339.99, printed 340), B at 120.
                const double s2 = movingAverage ? 340 : 360;
                expectSameParties(salesmen, {{S("王大明"), {1160, 480, 680}}, {S("李四"), {600, s2, 600 - s2}}, {QString(), {90, 120, -30}}},
                                  "December's salesmen by hand");
                expectSameParties(customers, {{S("C1"), {410, 240, 170}}, {S("C2"), {1350, 240 + s2, 1110 - s2}}, {S("C9"), {90, 120, -30}}},
                                  "December's customers by hand");
                // Per line as printed: S2's 339.99 prints 340.
                expectSameParties(products, {{S("A"), {1150, 120 + 120 + s2 + 0 + 120, 1150 - 360 - s2}}, {S("B"), {700, 240, 460}}},
                                  "December's products by hand");
            }
            if (S(from) == S("1130101")) {
                expectSameParties(salesmen, salesmenByMonth, "the months' salesmen against the year's");
                expectSameParties(customers, customersByMonth, "the months' customers against the year's");
                expectSameParties(products, productsByMonth, "the months' products against the year's");
            } else {
                for (const auto& [party, f] : products)
                    for (size_t i = 0; i < f.size(); ++i) add(productsByMonth[party], i, f[i]);
                for (const auto& [party, f] : salesmen)
                    for (size_t i = 0; i < f.size(); ++i) add(salesmenByMonth[party], i, f[i]);
                for (const auto& [party, f] : customers)
                    for (size_t i = 0; i < f.size(); ++i) add(customersByMonth[party], i, f[i]);
            }
        }
    }
}

// The gross margin analysis per salesman and per customer, month by month: each party's block
// totals of November and December add up to the year's, and December's are the sales lines added
// up by hand at the products' purchase list prices (A 50, B 150), the return negative, the line
// without reams at no cost; the consignment and the undated sale are in no month.
TEST_F(SalesAnalysesAgree, EachSalesmanAndCustomerGrossMarginIsItsMonthsMargins)
{
    const QStringList blockFields{S("txt小計1"), S("txt成本1"), S("txt銷貨毛利1")};
    struct Grouping {
        MarginGrouping grouping;
        const char *key, *caption;
        PartyFigures december;
    };
    const Grouping groupings[] = {{MarginGrouping::BySalesman, "txt業務員名稱", "lbl業務員", {{S("王大明"), {550, 250, 300}}, {S("李四"), {600, 150, 450}}}},
                                  {MarginGrouping::ByCustomer, "txt客戶代號", "lbl客戶", {{S("C1"), {-200, -50, -150}}, {S("C2"), {1350, 450, 900}}}}};
    for (const Grouping& g : groupings) {
        SCOPED_TRACE(g.key);
        PartyFigures byMonth;
        const char* const months[][2] = {{"1131101", "1131130"}, {"1131201", "1131231"}};
        for (const auto& [from, to] : months) {
            GrossMarginRequest q{S(from), S(to)};
            q.grouping = g.grouping;
            const PartyFigures f = test::PrintedPerParty(rpt銷貨毛利分析(q).run(), S(g.key), blockFields, S(g.caption));
            if (S(from) == S("1131201")) expectSameParties(f, g.december, "December by hand");
            for (const auto& [party, figures] : f)
                for (size_t i = 0; i < figures.size(); ++i) add(byMonth[party], i, figures[i]);
        }
        GrossMarginRequest year{S("1130101"), S("1131231")};
        year.grouping = g.grouping;
        expectSameParties(test::PrintedPerParty(rpt銷貨毛利分析(year).run(), S(g.key), blockFields, S(g.caption)), byMonth, "the months against the year");
    }
}

} // namespace

namespace {

// Each paper category read alone (its code as both ends of the range, or its name as the category
// text) gives the figures its groups have among all categories: the category summary's groups, the
// category list's lines, the product and customer shares' rows; the categories add up to the whole.
TEST_F(SalesAnalysesAgree, EachCategoryReadAloneGivesItsGroupsFigures)
{
    struct Category {
        const char *code, *name;
    };
    const Category categories[] = {{"01", "模造"}, {"02", "銅版"}};
    for (const bool movingAverage : {false, true}) {
        SCOPED_TRACE(movingAverage ? "moving average" : "last transaction");
        CostAnalysisRequest all;
        all.dateFrom = S("1131101");
        all.dateTo = S("1131231");
        all.movingAverage = movingAverage;
        all.grouping = CostGrouping::CategoryLines;
        if (movingAverage) BuildPurchaseCostTable(c(), CostFilterOf(all), BatchOrder::DateAndNumber);
        // Per category: the summary's groups as "category unit: amount lines", the list's sums.
        const auto summary = [](const report::Document& d) {
            QStringList groups;
            const QStringList names = d.texts(S("txt類別")), amounts = d.texts(S("txt金額")), lines = d.texts(S("txt筆數"));
            for (qsizetype i = 0; i < names.size(); ++i) groups << names[i] + S(": ") + amounts.value(i) + S(" ") + lines.value(i);
            return groups;
        };
        const report::Document whole = rpt分類統計分析1(all).run();
        const QStringList wholeGroups = summary(whole);
        ASSERT_EQ(wholeGroups.size(), 2) << wholeGroups.join(S(" | ")).toStdString();
        const report::Document wholeList = rpt銷貨業績統計(all).run();
        const ::CustomerShares wholeProducts = ReadCustomerShares(c(), CustomerShareRequest{all.dateFrom, all.dateTo}, ShareLayout::Product);
        const ::CustomerShares wholeCustomers = ReadCustomerShares(c(), CustomerShareRequest{all.dateFrom, all.dateTo}, ShareLayout::CategoryFirst);
        QStringList groups;
        double amount = 0, cost = 0, lines = 0, products = 0, customers = 0;
        for (const Category& k : categories) {
            SCOPED_TRACE(k.code);
            CostAnalysisRequest one = all;
            one.categoryFrom = one.categoryTo = S(k.code);
            const report::Document d = rpt分類統計分析1(one).run();
            const QStringList mine = summary(d);
            for (const QString& g : mine) EXPECT_TRUE(wholeGroups.contains(g)) << g.toStdString() << " in " << wholeGroups.join(S(" | ")).toStdString();
            groups += mine;
            EXPECT_NEAR(sum(d, "txt金額1"), sum(d, "txt金額"), 1e-6);
            const report::Document list = rpt銷貨業績統計(one).run();
            amount += sum(list, "txt小計1");
            cost += sum(list, "txt成本1");
            lines += sum(list, "txt筆數");
            CustomerShareRequest share{all.dateFrom, all.dateTo};
            share.category = S(k.name);
            const ::CustomerShares p = ReadCustomerShares(c(), share, ShareLayout::Product);
            for (const db::Row& x : p.rows) {
                bool found = false;
                for (const db::Row& y : wholeProducts.rows)
                    found = found || (y.text(S("類別")) == x.text(S("類別")) && y.text(S("基重")) == x.text(S("基重")) &&
                                      std::abs(y.number(S("小計")) - x.number(S("小計"))) < 1e-6 && std::abs(y.number(S("令數")) - x.number(S("令數"))) < 1e-6);
                EXPECT_TRUE(found) << x.text(S("類別")).toStdString() << " " << x.number(S("小計"));
            }
            products += p.total;
            customers += ReadCustomerShares(c(), share, ShareLayout::CategoryFirst).total;
        }
        EXPECT_EQ(groups.size(), wholeGroups.size()) << wholeGroups.join(S(" | ")).toStdString();
        EXPECT_NEAR(amount, sum(wholeList, "txt小計1"), 1e-6);
        EXPECT_NEAR(cost, sum(wholeList, "txt成本1"), 1e-6);
        EXPECT_NEAR(lines, sum(wholeList, "txt筆數"), 1e-6);
        EXPECT_NEAR(products, wholeProducts.total, 1e-6);
        EXPECT_NEAR(customers, wholeCustomers.total, 1e-6);
    }
}

} // namespace
