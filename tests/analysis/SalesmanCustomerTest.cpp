// The salesman-customer analysis: turnover, cost and margin per salesman and customer on the
// moving-average costs of this workstation or the last transaction's, and its window.
#include "FormTest.h"
#include "ReportCapture.h"
#include "SalesLinesFixture.h"
#include "Ui.h"
#include "analysis/frm業務客戶分析.h"
#include "analysis/rpt業務客戶分析.h"
#include "analysis/rpt銷貨業績統計.h"
#include "analysis/rpt分類統計分析1.h"
#include "analysis/PurchaseCost.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "support/EditLogin.h"
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class SalesmanCustomers : public sl::SalesLines {
protected:
    void SetUp() override
    {
        SalesLines::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        insert("紙品資料", {{"紙品代號", "A"}, {"進貨牌價", n(50)}});
        batch("R1", "1131101", "A", 10, 1000);   // 100 a ream
        batch("R2", "1131120", "A", 2, 240);     // 120, the newest
        for (const auto& [code, name] : {std::pair{"C1", "東信"}, {"C2", "大同"}, {"C3", "新光"}})
            insert("客戶資料", {{"客戶代號", code}, {"客戶簡稱", name}});
        insert("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1131130"}, {"客戶代號", "C1"}});
        insert("銷貨出庫資料", {{"出庫單號", "O2"}, {"出庫日期", "1131130"}, {"客戶代號", "C2"}});
        insert("銷貨出庫資料", {{"出庫單號", "O3"}, {"出庫日期", "1131130"}, {"客戶代號", "C3"}});
        sale("S1", "1131105", "C1", "E1", "王大明");
        sale("S2", "1131106", "C2", "E1", "王大明");
        sale("S3", "1131107", "C3", "E2", "李四");
        line("S1", 1, "A", 2, "O1");   // 400, costs 2 × 120 = 240 on moving averages
        line("S1", 2, "A", 4, "O1");   // 800, 2 × 120 + 2 × 100 = 440
        line("S2", 1, "A", 1, "O2");   // 200, 120
        line("S3", 1, "A", 3, "O3");   // 600, 2 × 120 + 100 = 340 (113.33 a ream)
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(SalesmanCustomers, MarginsPerSalesmanAndCustomerOnTheBuiltCosts)
{
    SalesmanCustomerRequest r{S("1131101"), S("1131130")};
    BuildPurchaseCostTable(c(), CostFilterOf(r), BatchOrder::DateNumberAndPurchase);
    EXPECT_DOUBLE_EQ(ReadSalesmanCustomerAnalysis(c(), r).total, 2000);
    rpt業務客戶分析 report(r, ReadSalesmanCustomerAnalysis(c(), r));
    const report::Document d = report.run();
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("C1"), S("C2"), S("C3")}));
    EXPECT_EQ(d.texts(S("txt業務員名稱")), QStringList({S("王大明"), S("李四")}));   // once per salesman
    EXPECT_EQ(d.texts(S("txt合計")), QStringList({S("1,200"), S("200"), S("600")}));
    EXPECT_EQ(d.texts(S("txt成本")), QStringList({S("680"), S("120"), S("340")}));
    EXPECT_EQ(d.texts(S("txt毛利")), QStringList({S("520"), S("80"), S("260")}));
    EXPECT_EQ(d.texts(S("txt比重")), QStringList({S("60.00"), S("10.00"), S("30.00")}));
    EXPECT_EQ(d.texts(S("txt合計1")), QStringList{S("2,000")});
    EXPECT_EQ(d.texts(S("txt毛利1")), QStringList{S("860")});
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("3")});
    EXPECT_EQ(d.pages[0].text(S("txt日期_起")), S("113/11/01"));
    EXPECT_EQ(d.pages[0].find(S("lin業務員")).size(), 2u);
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    // The last transaction's cost: every line at the newest batch's 120.
    r.movingAverage = false;
    rpt業務客戶分析 last(r, ReadSalesmanCustomerAnalysis(c(), r));
    EXPECT_EQ(last.run().texts(S("txt成本")), QStringList({S("720"), S("120"), S("360")}));
    // Filters: the salesman's name, the customer's short name.
    r.salesman = S("李");
    EXPECT_EQ(ReadSalesmanCustomerAnalysis(c(), r).rows.size(), 1);
}

// A customer's 1,005 lines of 2.3 add up to 2,311.5, in binary to 2311.49999999999: its turnover,
// its margin and the totals print as the lines' sum rounds, not one unit low.
TEST_F(SalesmanCustomers, ASumOfManyLinesPrintsAsTheLinesAddUp)
{
    insert("紙品資料", {{"紙品代號", "Z"}, {"進貨牌價", n(0)}});
    insert("客戶資料", {{"客戶代號", "C4"}, {"客戶簡稱", "永和"}});
    insert("銷貨出庫資料", {{"出庫單號", "O4"}, {"出庫日期", "1131130"}, {"客戶代號", "C4"}});
    sale("S4", "1131108", "C4", "E2", "李四");
    for (int seq = 1; seq <= 1005; ++seq) line("S4", seq, "Z", 1, "O4", 2.3);
    SalesmanCustomerRequest r{S("1131101"), S("1131130")};
    r.movingAverage = false;
    rpt業務客戶分析 report(r, ReadSalesmanCustomerAnalysis(c(), r));
    const report::Document d = report.run();
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("C1"), S("C2"), S("C3"), S("C4")}));
    EXPECT_EQ(d.texts(S("txt合計")).value(3), S("2,312"));
    EXPECT_EQ(d.texts(S("txt毛利")).value(3), S("2,312"));
    EXPECT_EQ(d.texts(S("txt合計1")), QStringList{S("4,312")});
}

// Figures half-way at the printed place, which the embedded engine sums in the program and the
// server in its statement: a customer's turnover of 2.5 prints 3 and -2.5 prints -3, a cost of
// -1.5 prints -2 and a margin of 1.5 prints 2, a share of 0.125 percent 0.13 and of -0.125 -0.13;
// away from zero on either engine, as the totals' 2,000 and 1,998.
TEST_F(SalesmanCustomers, HalfWayFiguresRoundAwayFromZeroOnEitherEngine)
{
    insert("紙品資料", {{"紙品代號", "H"}, {"進貨牌價", n(1)}});
    for (const auto& [code, name] : {std::pair{"H1", "半甲"}, {"H2", "半乙"}, {"H3", "半丙"}})
        insert("客戶資料", {{"客戶代號", code}, {"客戶簡稱", name}});
    for (const char* no : {"OH1", "OH2", "OH3"})
        insert("銷貨出庫資料", {{"出庫單號", no}, {"出庫日期", "1131215"}, {"客戶代號", QString::fromUtf8(no).mid(1)}});
    sale("SH1", "1131210", "H1", "E9", "趙六");
    sale("SH2", "1131211", "H2", "E9", "趙六");
    sale("SH3", "1131212", "H3", "E9", "趙六");
    line("SH1", 1, "H", 0.5, "OH1", 1.25);
    line("SH1", 2, "H", 0.5, "OH1", 1.25);
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計) VALUES ('OH2', 1, 'SH2', 1, '銷貨', 'H', -1.5, -2.5)"));
    line("SH3", 1, "H", 2.5, "OH3", 2000);
    SalesmanCustomerRequest r{S("1131201"), S("1131231")};
    r.movingAverage = false;
    const report::Document d = rpt業務客戶分析(r, ReadSalesmanCustomerAnalysis(c(), r)).run();
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("H1"), S("H2"), S("H3")}));
    EXPECT_EQ(d.texts(S("txt合計")), QStringList({S("3"), S("-3"), S("2,000")}));
    EXPECT_EQ(d.texts(S("txt成本")), QStringList({S("1"), S("-2"), S("3")}));
    EXPECT_EQ(d.texts(S("txt毛利")), QStringList({S("2"), S("-1"), S("1,998")}));
    EXPECT_EQ(d.texts(S("txt比重")), QStringList({S("0.13"), S("-0.13"), S("100.00")}));
    EXPECT_EQ(d.texts(S("txt合計1")), QStringList{S("2,000")});
    EXPECT_EQ(d.texts(S("txt成本1")), QStringList{S("2")});
    EXPECT_EQ(d.texts(S("txt毛利1")), QStringList{S("1,998")});
}

// A month whose only line was sold without reams (a product with batches: nothing to average) is
// built as none costed and still lists on moving averages, as on the last transaction's cost, in
// the salesman-customer analysis, the cost analysis and the category summary alike: its 500 at no
// cost.
TEST_F(SalesmanCustomers, AMonthOfALineWithoutReamsListsOnMovingAveragesToo)
{
    insert("銷貨出庫資料", {{"出庫單號", "OZ"}, {"出庫日期", "1131215"}, {"客戶代號", "C1"}});
    sale("SZ", "1131210", "C1", "E1", "王大明");
    line("SZ", 1, "A", 0, "OZ", 500);
    for (const bool moving : {true, false}) {
        SCOPED_TRACE(moving ? "moving average" : "last transaction");
        SalesmanCustomerRequest r{S("1131201"), S("1131231")};
        r.movingAverage = moving;
        if (moving) {
            const CostBuild b = BuildPurchaseCostTable(c(), CostFilterOf(r), BatchOrder::DateNumberAndPurchase);
            EXPECT_EQ(b.lines, 0);
            EXPECT_EQ(b.skipped, 1);
        }
        const report::Document d = rpt業務客戶分析(r, ReadSalesmanCustomerAnalysis(c(), r)).run();
        EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList{S("C1")});
        EXPECT_EQ(d.texts(S("txt合計")), QStringList{S("500")});
        EXPECT_EQ(d.texts(S("txt成本")), QStringList{S("0")});
        EXPECT_EQ(d.texts(S("txt毛利")), QStringList{S("500")});
        CostAnalysisRequest cost;
        cost.dateFrom = r.dateFrom;
        cost.dateTo = r.dateTo;
        cost.movingAverage = moving;
        const report::Document listing = rpt銷貨業績統計(cost).run();
        EXPECT_EQ(listing.texts(S("txt小計")), QStringList{S("500")});
        EXPECT_EQ(listing.texts(S("txt成本")), QStringList{S("0")});
        cost.grouping = CostGrouping::CategoryLines;
        EXPECT_EQ(rpt分類統計分析1(cost).run().texts(S("txt金額")), QStringList{S("500")});
    }
}

// The analysis read once against the margin view summed by SQL, on lines where the salesman, the
// customer's name or the date come from elsewhere, products without batches or a product record,
// and filters.
TEST_F(SalesmanCustomers, TheSumsAreTheMarginViewsSums)
{
    insert("紙品資料", {{"紙品代號", "B"}, {"進貨牌價", n(70)}});
    batch("R3", "1131201", "B", 4, 500);                             // after the range: still the newest
    insert("進料入庫資料", {{"入庫單號", "R4"}, {"入庫日期", "1131202"}});
    insert("進料入庫明細", {{"入庫單號", "R4"}, {"序", 1}, {"單別", "退貨"}, {"紙品代號", "B"}, {"令數", n(1)}, {"小計", n(900)}});
    insert("客戶資料", {{"客戶代號", "C4"}, {"客戶簡稱", "百%貨"}, {"業務員代號", "E3"}, {"業務員名稱", "張三"}});
    insert("客戶資料", {{"客戶代號", "C5"}, {"客戶簡稱", "無業務"}});
    insert("銷貨出庫資料", {{"出庫單號", "O4"}, {"出庫日期", "1131115"}, {"客戶代號", "C4"}});
    insert("銷貨出庫資料", {{"出庫單號", "O5"}, {"出庫日期", "1131116"}, {"客戶代號", "C9"}, {"客戶簡稱", "散客"}});
    insert("銷貨出庫資料", {{"出庫單號", "O6"}, {"出庫日期", "1131201"}, {"客戶代號", "C5"}});
    insert("銷貨出庫資料", {{"出庫單號", "O7"}, {"出庫日期", "1131117"}, {"客戶代號", "C5"}});
    insert("銷貨資料", {{"銷貨單號", "S4"}, {"銷貨日期", "1131108"}, {"客戶代號", "C4"}});   // no salesman: the customer's
    sale("S5", "1131109", "C9", "E1", "王小明");  // the same code under another name
    insert("銷貨資料", {{"銷貨單號", "S6"}, {"客戶代號", "C5"}});   // no date: the shipment's
    insert("銷貨資料", {{"銷貨單號", "S7"}, {"銷貨日期", "1131110"}, {"客戶代號", "C5"}});   // nobody's
    line("S4", 1, "B", 2, "O4");
    line("S4", 2, "X", 1, "O4", 333);             // no product record, no batch
    line("S5", 1, "B", 1.5, "O5", 310.5);
    line("S6", 1, "A", 1, "O6");                  // shipped after the range
    line("S6", 2, "B", 3, "O7");
    line("S7", 1, "A", 0, "O7", 90);
    // On the range's first and last days: lines whose sale is not on file or has no number, a
    // blank salesman (not the customer's), a return.
    insert("銷貨出庫資料", {{"出庫單號", "O8"}, {"出庫日期", "1131101"}, {"客戶代號", "C4"}});
    insert("銷貨出庫資料", {{"出庫單號", "O9"}, {"出庫日期", "1131130"}, {"客戶代號", "C9"}, {"客戶簡稱", "散客"}});
    line("S99", 1, "B", 2, "O8");
    line("S99", 2, "X", 1, "O9", 50);
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨序, 單別, 紙品代號, 令數, 小計) VALUES ('O9', 3, 1, '銷貨', 'A', 1, 180)"));
    sale("S8", "1131130", "C4", "", "");
    line("S8", 3, "A", 1, "O4", 210);
    sale("S9", "1131101", "C1", "E1", "王大明");
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計) VALUES ('O8', 3, 'S9', 1, '銷退', 'B', -1, -190)"));
    // Read one after the other, a blank salesman and none (the customer's).
    sale("S10", "1131120", "C4", "", "");
    insert("銷貨資料", {{"銷貨單號", "S11"}, {"銷貨日期", "1131120"}, {"客戶代號", "C4"}});
    line("S10", 4, "A", 1, "O4", 220);
    line("S11", 5, "A", 2, "O4", 410);
    line("S10", 6, "A", 1, "O404", 230);   // a shipment not on file
    sale("S12", "1131125", "C5", "E2", "李四");
    line("S12", 7, "A", 1, "O6", 240);     // shipped after the range
    // Codes alike but for one character (the ninth, the sixteenth), not ASCII, empty and none: each
    // priced on its own.
    const std::tuple<QString, double, bool> codes[] = {{S("ABCDEFGH1"), 30, false},        {S("ABCDEFGH2"), 40, true},
                                                       {S("P12345678901234"), 11, true},   {S("P123456789012345"), 13, false},
                                                       {S("紙A"), 17, true},
                                                       {S("紙B"), 23, false},              {QString(), 0, false},
                                                       {S(""), 19, false}};
    int seq = 10;
    for (const auto& [code, price, batched] : codes) {
        if (!code.isNull()) {
            insert("紙品資料", {{"紙品代號", code}, {"進貨牌價", n(price)}});
            if (batched) {
                const QByteArray no = "RB" + QByteArray::number(seq);
                insert("進料入庫資料", {{"入庫單號", no.constData()}, {"入庫日期", "1131001"}});
                insert("進料入庫明細", {{"入庫單號", no.constData()}, {"序", 1}, {"單別", "進貨"}, {"紙品代號", code}, {"令數", n(1)},
                                        {"小計", n(price + 1)}, {"單價", n(1)}});
            }
        }
        insert("銷貨出庫明細", {{"出庫單號", "O4"}, {"序", seq}, {"銷貨單號", "S4"}, {"銷貨序", seq}, {"單別", "銷貨"},
                                {"紙品代號", code.isNull() ? QVariant() : QVariant(code)}, {"令數", n(seq)}, {"小計", n(100)}});
        ++seq;
    }
    const QString reference = S("SELECT 業務員代號, 業務員名稱, 客戶代號, 客戶簡稱, SUM(小計), SUM(成本), SUM(毛利) FROM 銷貨業績統計2 WHERE 工作站 = ?");
    struct Case {
        const char* from;
        const char* to;
        const char* salesman;
        const char* customer;
    };
    for (bool moving : {false, true}) {
        for (const Case& k : {Case{"1131101", "1131130", "", ""}, Case{"1131101", "1131231", "", ""}, Case{"1131109", "1131231", "E1", ""},
                              Case{"1131101", "1131130", "張", "%"}, Case{"1131101", "1131130", "", "散"}, Case{"1131201", "1131231", "", ""}}) {
            const SalesmanCustomerRequest r{S(k.from), S(k.to), S(k.salesman), S(k.customer), moving};
            if (moving) BuildPurchaseCostTable(c(), CostFilterOf(r), BatchOrder::DateNumberAndPurchase);
            db::Params params{moving ? gSessionId : QString()};
            const QString sql = reference + SalesLineConditions(CostFilterOf(r), params) +
                                S(" GROUP BY 業務員代號, 業務員名稱, 客戶代號, 客戶簡稱 ORDER BY 業務員代號 IS NOT NULL, 業務員代號, "
                                  "客戶代號 IS NOT NULL, 客戶代號, 業務員名稱 IS NOT NULL, 業務員名稱");   // a missing one first, on both engines
            const db::Rows want = c().query(sql, params);
            const SalesmanCustomerAnalysis got = ReadSalesmanCustomerAnalysis(c(), r);
            const std::string label = std::string(k.from) + "-" + k.to + " " + k.salesman + "/" + k.customer + (moving ? " moving" : " last");
            ASSERT_EQ(got.rows.size(), want.size()) << label;
            double total = 0;
            for (int i = 0; i < want.size(); ++i) {
                for (int col = 0; col < 4; ++col) {
                    EXPECT_EQ(got.rows[i].isNull(col), want[i].isNull(col)) << label << " row " << i;
                    EXPECT_EQ(got.rows[i].text(col), want[i].text(col)) << label << " row " << i;
                }
                for (int col = 4; col < 7; ++col) EXPECT_NEAR(got.rows[i].number(col), want[i].number(col), 1e-6) << label << " row " << i;
                total += want[i].number(4);
            }
            EXPECT_NEAR(got.total, total, 1e-6) << label;
        }
    }
    // The server plans the connection's later statements as before the read.
    if (c().engine() == db::Engine::Postgres) {
        EXPECT_EQ(c().scalar(S("SELECT current_setting('enable_hashjoin')")).toString(), S("on"));
        EXPECT_EQ(c().scalar(S("SELECT current_setting('enable_mergejoin')")).toString(), S("on"));
    }
    // A workstation that built nothing reads nothing on moving averages, as the view lists it.
    c().exec(S("DELETE FROM 紙品進貨單價_tmp"));
    EXPECT_TRUE(ReadSalesmanCustomerAnalysis(c(), {S("1131101"), S("1131130")}).rows.empty());
}

// A salesman of one customer first, one whose customers run onto the next page, one without a name
// or customer names, and one of one customer last: each name on its salesman's first line only (not
// again where the block goes on over the page), a rule after each block, the count and the totals
// once under the last line; one line alone prints and exports on one page.
TEST(SalesmanCustomerBlocks, EachSalesmanOpensOnHisFirstLineAndClosesWithARuleAcrossAPage)
{
    report::installFontSubstitutions();
    auto cols = std::make_shared<QStringList>(QStringList{S("業務員代號"), S("業務員名稱"), S("客戶代號"), S("客戶簡稱"), S("合計"), S("成本"), S("毛利")});
    std::vector<db::Row> rows;
    const auto add = [&](const char* salesman, QVariant name, const QString& customer, QVariant customerName, double amount) {
        rows.emplace_back(cols, std::vector<QVariant>{S(salesman), name, customer, customerName, amount, amount / 2, amount / 2});
    };
    add("E1", S("王大明"), S("C001"), S("東信"), 100);
    for (int i = 0; i < 40; ++i) add("E2", S("李四"), S("C1%1").arg(i, 2, 10, QLatin1Char('0')), S("客"), 10);
    add("E3", QVariant(), S("C300"), QVariant(), 50);
    add("E4", S("張三"), S("C400"), S("大同"), 50);
    SalesmanCustomerAnalysis analysis{db::Rows(cols, rows), 600};
    const SalesmanCustomerRequest r{S("1131101"), S("1131130")};
    rpt業務客戶分析 layout(r, analysis);
    const report::Document d = layout.run();
    ASSERT_EQ(d.pageCount(), 2);
    const auto shown = [&](const char* field, int page = 0) {
        QStringList out;
        for (const report::Page& p : d.pages)
            if (page == 0 || p.number == page)
                for (const QString& t : p.texts(S(field)))
                    if (!t.trimmed().isEmpty()) out << t;
        return out;
    };
    EXPECT_EQ(shown("txt業務員名稱"), QStringList({S("王大明"), S("李四"), S("張三")}));
    EXPECT_EQ(shown("txt業務員名稱", 2), QStringList{S("張三")}) << "李四's customers go on without his name";
    EXPECT_EQ(shown("txt客戶代號").size(), 43);
    EXPECT_EQ(shown("txt客戶代號", 2).mid(shown("txt客戶代號", 2).size() - 2), QStringList({S("C300"), S("C400")}));
    EXPECT_EQ(d.pages[0].find(S("lin業務員")).size(), 1u) << "no rule where 李四's block runs over the page";
    EXPECT_EQ(d.pages[1].find(S("lin業務員")).size(), 3u);
    EXPECT_EQ(shown("txt比重").value(0), S("16.67"));
    EXPECT_EQ(shown("txt頁次"), QStringList({S("1"), S("2")}));
    EXPECT_EQ(shown("txt筆數"), QStringList{S("43")});
    EXPECT_EQ(shown("txt筆數", 1), QStringList{});
    EXPECT_EQ(shown("txt合計1"), QStringList{S("600")});
    EXPECT_EQ(shown("txt毛利1"), QStringList{S("300")});

    rpt業務客戶分析 one(r, SalesmanCustomerAnalysis{db::Rows(cols, {rows.back()}), 50});
    const report::Document single = one.run();
    ASSERT_EQ(single.pageCount(), 1);
    EXPECT_EQ(single.texts(S("txt業務員名稱")), QStringList{S("張三")});
    EXPECT_EQ(single.texts(S("txt比重")), QStringList{S("100.00")});
    EXPECT_EQ(single.texts(S("txt筆數")), QStringList{S("1")});
    EXPECT_EQ(single.pages[0].find(S("lin業務員")).size(), 1u);
    ExpectPdfExport(one, S("rpt業務客戶分析"));
}

class SalesmanCustomerWindow : public test::FormTest<frm業務客戶分析> {
protected:
    ScopedToday today{QDate(2024, 11, 15)};
};

TEST_F(SalesmanCustomerWindow, BuildsTheCostsPrintsAndKeepsTheCostSource)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 結轉成本) VALUES ('中興紙業', 1)"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C1', '東信')"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 業務員代號, 業務員名稱) VALUES ('S1', '1131105', 'C1', 'E1', '王大明')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('O1', '1131130', 'C1')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計) VALUES ('O1', 1, 'S1', 1, '銷貨', 'A', '2', '400')"));
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131101"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1131130"));
    auto* last = ui::find<QRadioButton>(form, S("opt成本結轉(1)"));
    EXPECT_TRUE(last->isChecked());   // as stored
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic選項"))->isVisible());
    ui::clickBox(ui::find<QCheckBox>(form, S("schk選項")));
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic選項"))->isVisible());
    ui::click(ui::find<QRadioButton>(form, S("opt成本結轉(0)")));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt合計")), QStringList{S("400")});
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品進貨單價_tmp")).toInt(), 1);   // the build ran
    // A five-character month passes as typed: as a start it takes in November, as an end it leaves it out.
    ui::retype(edit("txt日期_起"), S("11311"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.texts(S("txt合計")), QStringList{S("400")});
    EXPECT_EQ(edit("txt日期_起")->text(), S("11311"));
    ui::retype(edit("txt日期_起"), S("1131101"));
    ui::retype(edit("txt日期_末"), S("11311"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品進貨單價_tmp")).toInt(), 0);   // built again first, for no line
    rec.clear();
    ui::retype(edit("txt日期_末"), S("1131131"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("「銷貨日期」日期輸入錯誤!")});
    form->close();
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT 結轉成本 FROM 公司基本資料")).toInt(), 0);
}

// A month whose only line was sold without reams previews on moving averages, where it found nothing.
TEST_F(SalesmanCustomerWindow, AMonthOfALineWithoutReamsPreviewsOnMovingAverages)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 結轉成本) VALUES ('中興紙業', 0)"));
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 進貨牌價) VALUES ('A', 50)"));
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期) VALUES ('R1', '1131101')"));
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 單別, 紙品代號, 令數, 小計, 單價) VALUES ('R1', 1, '進貨', 'A', 10, 1000, 100)"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 業務員代號, 業務員名稱) VALUES ('S1', '1131105', 'C1', 'E1', '王大明')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('O1', '1131130', 'C1')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計) VALUES ('O1', 1, 'S1', 1, '銷貨', 'A', 0, 500)"));
    open();
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt成本結轉(0)"))->isChecked());
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" ")).toStdString();
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt合計")), QStringList{S("500")});
    EXPECT_EQ(cap.last().doc.texts(S("txt成本")), QStringList{S("0")});
}

TEST_F(SalesmanCustomerWindow, AFailedCostBuildPrintsNothing)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES ('S1', '1131105', 'C1')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('O1', '1131130', 'C1')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計) VALUES ('O1', 1, 'S1', 1, '銷貨', 'A', '2', '400')"));
    c().exec(S("DROP VIEW 銷貨業績統計2"));
    c().exec(S("DROP VIEW 銷貨業績統計3"));
    c().exec(S("DROP TABLE 紙品進貨單價_tmp"));
    open();
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastTitle(), S("移動加權平均錯誤"));
    EXPECT_TRUE(cap.empty());
}

} // namespace
