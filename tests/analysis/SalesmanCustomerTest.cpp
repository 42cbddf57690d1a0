// The salesman-customer analysis: turnover, cost and margin per salesman and customer on the
// moving-average costs of this workstation or the last transaction's, and its window.
#include "FormTest.h"
#include "ReportCapture.h"
#include "SalesLinesFixture.h"
#include "Ui.h"
#include "analysis/frm業務客戶分析.h"
#include "analysis/rpt業務客戶分析.h"
#include "common/core/RocDate.h"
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
    EXPECT_DOUBLE_EQ(SalesmanCustomerTotal(c(), r), 2000);
    rpt業務客戶分析 report(r, SalesmanCustomerTotal(c(), r));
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
    rpt業務客戶分析 last(r, SalesmanCustomerTotal(c(), r));
    EXPECT_EQ(last.run().texts(S("txt成本")), QStringList({S("720"), S("120"), S("360")}));
    // Filters: the salesman's name, the customer's short name.
    r.salesman = S("李");
    const SalesmanCustomerStatement st = SalesmanCustomerStatementOf(r);
    EXPECT_EQ(c().query(st.sql, st.params).size(), 1);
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
    ui::retype(edit("txt日期_末"), S("1131131"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("「銷貨日期」日期輸入錯誤!")});
    form->close();
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT 結轉成本 FROM 公司基本資料")).toInt(), 0);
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
