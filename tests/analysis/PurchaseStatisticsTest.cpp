// The purchase detail statistics: each purchase line against its value at the sales list price
// (表1) or with its unit price (表2), per vendor or over all, and the window.
#include "DbFixture.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "analysis/frm進貨明細統計.h"
#include "analysis/rpt進貨明細統計.h"
#include "analysis/rpt進貨日報明細.h"
#include "common/core/RocDate.h"
#include "support/EditLogin.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// P1 (進貨, V1 永豐): A 2令0張 at 400, 800 (value 2 × 600 = 1,200, margin 400); K 1,500.5KG, 2,000
// (value 1500.5 × 2 = 3,001, margin 1,001). P2 (退貨, V2 華紙): A 250張 (0.5 ream), 250 (cost -250,
// value -300, margin -50).
void SeedPurchases(db::Connection& c)
{
    test::InsertRow(c, "紙品資料", Values{{"紙品代號", "A"}, {"紙品名稱", "道林"}, {"類別", "模造"}, {"銷貨牌價", "600"}});
    test::InsertRow(c, "紙品資料", Values{{"紙品代號", "K"}, {"紙品名稱", "牛皮"}, {"類別", "牛皮"}, {"銷貨牌價", "2"}});
    test::InsertRow(c, "進貨資料", Values{{"進貨單號", "P1"}, {"進貨日期", "1131105"}, {"單別", "進貨"}, {"廠商代號", "V1"}, {"廠商簡稱", "永豐"}});
    test::InsertRow(c, "進貨資料", Values{{"進貨單號", "P2"}, {"進貨日期", "1131106"}, {"單別", "退貨"}, {"廠商代號", "V2"}, {"廠商簡稱", "華紙"}});
    const std::tuple<const char*, int, const char*, const char*, const char*, const char*, const char*, const char*, const char*> lines[] = {
        {"P1", 1, "A", "令", "2", "0", "2", "400", "800"},
        {"P1", 2, "K", "KG", "0", "1500.5", "0", "1.25", "2000"},
        {"P2", 1, "A", "令", "0", "250", "0.5", "500", "250"}};
    for (const auto& [no, seq, code, unit, reams, sheets, count, price, amount] : lines)
        // A purchase line keeps its size unit in 單位 and counts in 計價單位.
        test::InsertRow(c, "進貨明細", Values{{"進貨單號", no}, {"序", seq}, {"紙品代號", code}, {"紙品名稱", code}, {"單位", "英吋"},
                                              {"計價單位", unit}, {"令", reams}, {"張", sheets}, {"令數", count}, {"單價", price},
                                              {"小計", amount}});
}

class PurchaseStatistics : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        SeedPurchases(c());
    }
    ScopedToday today{QDate(2024, 12, 5)};
    PurchaseStatisticsRequest request{S("1131101"), S("1131130")};
};

TEST_F(PurchaseStatistics, EachLineAgainstItsValueAtTheSalesListPrice)
{
    rpt進貨明細統計 report(request, false);
    const report::Document d = report.run();
    EXPECT_EQ(d.name, S("rpt進貨明細統計"));
    EXPECT_EQ(d.texts(S("txt進貨單號")), QStringList({S("P1"), S("P2")}));
    EXPECT_EQ(d.texts(S("txt廠商簡稱")), QStringList({S("永豐"), S("華紙")}));
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("2令0張"), S("1,500.5KG"), S("250張")}));
    EXPECT_EQ(d.texts(S("txt成本")), QStringList({S("800"), S("2,000"), S("-250")}));
    EXPECT_EQ(d.texts(S("txt小計")), QStringList({S("1,200"), S("3,001"), S("-300")}));
    EXPECT_EQ(d.texts(S("txt銷貨毛利")), QStringList({S("400"), S("1,001"), S("-50")}));
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("3,901")});
    EXPECT_EQ(d.texts(S("txt成本1")), QStringList{S("2,550")});
    EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("1,351")});
    EXPECT_EQ(d.texts(S("Field1")), QStringList{S("3")});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(report, S("rpt進貨明細統計"));
}

// A value at the sales list price that falls on a half rounds away from zero, on a return as well
// (0.7 ream at 5 is 3.5, 10 sheets at 1.05 is 10.5); the margin of a half-priced purchase does too.
TEST_F(PurchaseStatistics, HalfWayValuesRoundAwayFromZero)
{
    test::InsertRow(c(), "紙品資料", Values{{"紙品代號", "H"}, {"紙品名稱", "半令"}, {"類別", "模造"}, {"銷貨牌價", "5"}});
    test::InsertRow(c(), "紙品資料", Values{{"紙品代號", "J"}, {"紙品名稱", "半張"}, {"類別", "模造"}, {"銷貨牌價", "1.05"}});
    for (const char* kind : {"進貨", "退貨"}) {
        SCOPED_TRACE(kind);
        c().exec(S("DELETE FROM 進貨明細"));
        c().exec(S("DELETE FROM 進貨資料"));
        test::InsertRow(c(), "進貨資料", Values{{"進貨單號", "P7"}, {"進貨日期", "1131107"}, {"單別", S(kind)}, {"廠商代號", "V1"}, {"廠商簡稱", "永豐"}});
        test::InsertRow(c(), "進貨明細", Values{{"進貨單號", "P7"}, {"序", 1}, {"紙品代號", "H"}, {"計價單位", "令"}, {"令", "0"}, {"張", "350"},
                                                {"令數", "0.7"}, {"小計", "1.5"}});
        test::InsertRow(c(), "進貨明細", Values{{"進貨單號", "P7"}, {"序", 2}, {"紙品代號", "J"}, {"計價單位", "張"}, {"令", "0"}, {"張", "10"},
                                                {"令數", "0.02"}, {"小計", "2.5"}});
        rpt進貨明細統計 report(request, false);
        const report::Document d = report.run();
        const QString sign = S(kind) == S("退貨") ? S("-") : QString();
        auto signed_ = [&](QStringList texts) {
            for (QString& t : texts) t.prepend(sign);
            return texts;
        };
        EXPECT_EQ(d.texts(S("txt小計")), signed_({S("4"), S("11")}));
        EXPECT_EQ(d.texts(S("txt成本")), signed_({S("2"), S("3")}));
        EXPECT_EQ(d.texts(S("txt銷貨毛利")), signed_({S("3"), S("9")}));
        EXPECT_EQ(d.texts(S("txt小計1")), signed_({S("15")}));
        EXPECT_EQ(d.texts(S("txt成本1")), signed_({S("4")}));
        EXPECT_EQ(d.texts(S("txt銷貨毛利1")), signed_({S("11")}));
    }
}

// The heading's rows, the vendor line and the count stand where each layout's form has them.
TEST_F(PurchaseStatistics, TheHeadingsAndTheCountStandWhereTheFormsHaveThem)
{
    const QPointF origin(400, 400);
    for (const bool prices : {false, true}) {
        SCOPED_TRACE(prices);
        request.byVendor = false;
        rpt進貨明細統計 all(request, prices);
        const report::Document d = all.run();
        ASSERT_FALSE(d.pages.empty());
        ExpectPlaced(d.pages[0], origin,
                     {{"Label1", 4170, 540, 18, 2700}, {"lbl頁次", 8940, 975, 10}, {"txt頁次", 9990, 975, 10, 810},
                      {"lbl日期", 90, 1245, 10},      {"txt日期1", 1125, 1245, 10, 780}, {"lbl至", 1905, 1245, 10},
                      {"txt日期2", 2175, 1245, 10, 900}, {"lbl列表日期", 8940, 1245, 10}, {"txt列印日期", 9990, 1245, 10, 810}});
        EXPECT_EQ(d.texts(S("Field1")), QStringList{S("3")});
        EXPECT_TRUE(d.texts(S("txt筆數")).isEmpty());
        EXPECT_TRUE(d.touchingTexts().isEmpty()) << d.touchingTexts().join('\n').toStdString();
    }
    request.byVendor = true;
    rpt進貨明細統計 byVendor(request, false);
    const report::Document v = byVendor.run();
    ASSERT_EQ(v.pageCount(), 2);
    ExpectPlaced(v.pages[1], origin,
                 {{"lbl廠商", 90, 1215, 10},      {"lbl廠商左", 1170, 1215, 10},     {"txt廠商代號", 1320, 1215, 10},
                  {"lbl廠商右", 2280, 1215, 10},  {"txt廠商簡稱", 2460, 1215, 10},   {"lbl頁次", 8820, 1215, 10},
                  {"txt頁次", 9900, 1215, 10, 900}, {"lbl日期", 90, 1485, 10},        {"txt日期1", 1170, 1485, 10, 900},
                  {"lbl至", 2070, 1485, 10},      {"txt日期2", 2340, 1485, 10, 900}, {"lbl列表日期", 8820, 1485, 10}});
    EXPECT_EQ(v.pages[1].text(S("txt廠商代號")), S("V2"));
    EXPECT_EQ(v.pages[1].text(S("txt廠商簡稱")), S("華紙"));
    EXPECT_EQ(v.pages[1].text(S("lbl廠商右")), S("]"));
    EXPECT_TRUE(v.touchingTexts().isEmpty()) << v.touchingTexts().join('\n').toStdString();
    ExpectPdfExport(byVendor, S("rpt進貨明細統計_廠商"));
}

// Without vendor paging each line holds its vendor's code, unprinted; paged by vendor the heading
// prints it and the line holds none.
TEST_F(PurchaseStatistics, TheLinesWithoutVendorPagingHoldTheVendorCodeUnprinted)
{
    for (const bool byVendor : {false, true})
        for (const bool prices : {false, true}) {
            request.byVendor = byVendor;
            rpt進貨明細統計 report(request, prices);
            SCOPED_TRACE(report.name().toStdString());
            const report::Control* code = report.detail().find(S("txt廠商代號"));
            if (byVendor) {
                EXPECT_FALSE(code);
                continue;
            }
            ASSERT_TRUE(code);
            EXPECT_FALSE(code->visible);
            EXPECT_EQ(code->dataField, S("廠商代號"));
            const report::Document d = report.run();
            EXPECT_TRUE(d.texts(S("txt廠商代號")).isEmpty());
            EXPECT_EQ(d.texts(S("Field1")), QStringList{S("3")});
        }
}

// The line's remark prints in Field2 in the lists of the window's two column sets and in
// the vendor list without prices, as their forms name it; the vendor list with prices has txt說明.
TEST_F(PurchaseStatistics, TheRemarkPrintsInTheFieldEachFormNames)
{
    c().exec(S("UPDATE 進貨明細 SET 說明 = '急件' WHERE 進貨單號 = 'P1' AND 序 = 1"));
    const struct {
        bool byVendor, prices;
        const char* field;
    } cases[] = {{false, false, "Field2"}, {false, true, "Field2"}, {true, false, "Field2"}, {true, true, "txt說明"}};
    for (const auto& k : cases) {
        request.byVendor = k.byVendor;
        rpt進貨明細統計 report(request, k.prices);
        SCOPED_TRACE(report.name().toStdString());
        const report::Document d = report.run();
        EXPECT_TRUE(d.texts(S(k.field)).contains(S("急件"))) << d.texts(S(k.field)).join('|').toStdString();
        EXPECT_TRUE(d.texts(S(QByteArray(k.field) == "Field2" ? "txt說明" : "Field2")).isEmpty());
    }
}

TEST_F(PurchaseStatistics, PerVendorPagesAndThePriceColumns)
{
    request.byVendor = true;
    rpt進貨明細統計 byVendor(request, false);
    const report::Document d = byVendor.run();
    EXPECT_EQ(d.name, S("rpt進貨明細統計_廠商"));
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList({S("1"), S("1")}));
    EXPECT_EQ(d.pages[1].text(S("txt廠商代號")), S("V2"));
    EXPECT_EQ(d.pages[1].text(S("txt廠商簡稱")), S("華紙"));
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList({S("4,201"), S("-300")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("2"), S("1")}));
    EXPECT_EQ(d.texts(S("txt廠商簡稱")), QStringList({S("永豐"), S("華紙")}));   // the vendor stands in the heading alone

    for (const bool vendors : {false, true}) {
        request.byVendor = vendors;
        rpt進貨明細統計 prices(request, true);
        const report::Document p = prices.run();
        EXPECT_EQ(p.name, vendors ? S("rpt進貨明細統計_廠商1") : S("rpt進貨明細統計1"));
        EXPECT_EQ(p.texts(S("txt單價")), QStringList({S("400"), S("1.25"), S("500")}));
        EXPECT_TRUE(p.texts(S("txt小計")).isEmpty());
        EXPECT_EQ(p.texts(S("txt成本1")), vendors ? QStringList({S("2,800"), S("-250")}) : QStringList{S("2,550")});
        EXPECT_TRUE(p.cutTexts().isEmpty()) << p.cutTexts().join('\n').toStdString();
    }
    // The vendor by part of its short name, the category by part of its name.
    EXPECT_EQ(c().query(PurchaseStatisticsStatementOf({S(""), S("9999999"), S("華")}).sql,
                        PurchaseStatisticsStatementOf({S(""), S("9999999"), S("華")}).params).size(), 1);
    EXPECT_EQ(c().query(PurchaseStatisticsStatementOf({S(""), S("9999999"), S(""), S("牛")}).sql,
                        PurchaseStatisticsStatementOf({S(""), S("9999999"), S(""), S("牛")}).params).size(), 1);
}

// A vendor whose lines fill three pages numbers them 1, 2, 3 with the vendor in each heading and
// its total line on its last page only; the next vendor starts a page of its own at 1.
TEST_F(PurchaseStatistics, AVendorOverThreePagesNumbersThemAndTheNextStartsAtOne)
{
    {
        db::Transaction tx(c());
        for (int seq = 3; seq <= 110; ++seq)
            test::InsertRow(c(), "進貨明細", Values{{"進貨單號", "P1"}, {"序", seq}, {"紙品代號", "A"}, {"紙品名稱", "A"}, {"計價單位", "令"},
                                                   {"令", "1"}, {"張", "0"}, {"令數", "1"}, {"單價", "100"}, {"小計", "100"}});
        tx.commit();
    }
    request.byVendor = true;
    for (const bool prices : {false, true}) {
        SCOPED_TRACE(prices);
        rpt進貨明細統計 byVendor(request, prices);
        const report::Document d = byVendor.run();
        ASSERT_GE(d.pageCount(), 4);
        const int first = d.pageCount() - 1;
        QStringList pages, expected, vendors, counts, expectedCounts;
        for (const report::Page& p : d.pages) {
            pages << p.texts(S("txt頁次")).join(S(","));
            expected << QString::number(p.number <= first ? p.number : 1);
            vendors << p.texts(S("txt廠商代號")).join(S(","));
            counts << p.texts(S("txt筆數")).join(S(","));
            expectedCounts << (p.number < first ? QString() : p.number == first ? S("110") : S("1"));
        }
        EXPECT_EQ(pages, expected);
        EXPECT_EQ(vendors, QStringList(first, S("V1")) << S("V2"));
        EXPECT_EQ(counts, expectedCounts);
    }
}

// A purchase without a vendor code lists first per vendor, as the embedded engine sorts a missing
// code, on either engine.
TEST_F(PurchaseStatistics, APurchaseWithoutAVendorListsFirstPerVendor)
{
    test::InsertRow(c(), "進貨資料", Values{{"進貨單號", "P9"}, {"進貨日期", "1131120"}, {"單別", "進貨"}});
    test::InsertRow(c(), "進貨明細", Values{{"進貨單號", "P9"}, {"序", 1}, {"紙品代號", "A"}, {"計價單位", "令"}, {"令數", "1"}, {"小計", "10"}});
    request.byVendor = true;
    const AnalysisStatement st = PurchaseStatisticsStatementOf(request);
    QStringList purchases;
    for (const db::Row& r : c().query(st.sql, st.params)) purchases << r.text(S("進貨單號"));
    EXPECT_EQ(purchases, (QStringList{S("P9"), S("P1"), S("P1"), S("P2")}));
}

// The vendor layout with prices draws its rule where 銷貨單號 changes, so documents of one 銷貨單號
// (none included) stand without a rule between them; the other layouts rule off every document.
TEST_F(PurchaseStatistics, TheVendorLayoutWithPricesRulesOffRunsOfOneSalesNumber)
{
    const std::tuple<const char*, const char*, QVariant> documents[] = {
        {"P3", "1131107", QVariant()}, {"P4", "1131108", S("S9")}, {"P5", "1131109", S("S9")}};
    for (const auto& [no, date, sale] : documents) {
        test::InsertRow(c(), "進貨資料", Values{{"進貨單號", no}, {"進貨日期", date}, {"單別", "進貨"}, {"廠商代號", "V1"}, {"廠商簡稱", "永豐"},
                                                {"銷貨單號", sale}});
        test::InsertRow(c(), "進貨明細", Values{{"進貨單號", no}, {"序", 1}, {"紙品代號", "A"}, {"紙品名稱", "A"}, {"計價單位", "令"}, {"令", "1"},
                                                {"張", "0"}, {"令數", "1"}, {"單價", "400"}, {"小計", "400"}});
    }
    request.byVendor = true;
    const struct {
        bool prices;
        const char* name;
        size_t rules[2];   // on V1's page and on V2's
    } cases[] = {{true, "rpt進貨明細統計_廠商1", {2, 1}}, {false, "rpt進貨明細統計_廠商", {4, 1}}};
    for (const auto& k : cases) {
        rpt進貨明細統計 report(request, k.prices);
        const report::Document d = report.run();
        EXPECT_EQ(d.name, S(k.name));
        ASSERT_EQ(d.pageCount(), 2);
        EXPECT_EQ(d.texts(S("txt進貨單號")), QStringList({S("P1"), S("P3"), S("P4"), S("P5"), S("P2")})) << k.name;
        for (int page = 0; page < 2; ++page) EXPECT_EQ(d.pages[page].find(S("lin單據")).size(), k.rules[page]) << k.name << " page " << page;
    }
    request.byVendor = false;
    rpt進貨明細統計 all(request, true);
    EXPECT_EQ(all.run().pages[0].find(S("lin單據")).size(), 5u) << "every document ruled off";
}

// A purchase without a vendor comes first per vendor, alike on both engines.
TEST_F(PurchaseStatistics, APurchaseWithoutAVendorComesFirst)
{
    test::InsertRow(c(), "進貨資料", Values{{"進貨單號", "P3"}, {"進貨日期", "1131107"}, {"單別", "進貨"}});
    test::InsertRow(c(), "進貨明細", Values{{"進貨單號", "P3"}, {"序", 1}, {"紙品代號", "A"}, {"紙品名稱", "A"}, {"計價單位", "令"}, {"令", "1"},
                                          {"張", "0"}, {"令數", "1"}, {"單價", "400"}, {"小計", "400"}});
    request.byVendor = true;
    const AnalysisStatement st = PurchaseStatisticsStatementOf(request);
    QStringList vendors;
    for (const db::Row& l : c().query(st.sql, st.params)) vendors << (l.isNull(S("廠商代號")) ? S("-") : l.text(S("廠商代號")));
    EXPECT_EQ(vendors, QStringList({S("-"), S("V1"), S("V1"), S("V2")}));
}

class PurchaseStatisticsWindow : public test::FormTest<frm進貨明細統計> {
protected:
    ScopedToday today{QDate(2024, 11, 15)};
};

TEST_F(PurchaseStatisticsWindow, PrintsTheChosenLayout)
{
    SeedPurchases(c());
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131101"));
    // Under the buttons an empty status bar, which a print leaves empty.
    auto* status = ui::find<QStatusBar>(form, S("StatusBar1"));
    EXPECT_TRUE(status->isVisible());
    ReportCapture cap;
    ui::clickBox(ui::find<QCheckBox>(form, S("schk廠商")));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt進貨明細統計_廠商1"));
    ui::retype(edit("txt廠商代號"), S("V9"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    ui::retype(edit("txt日期_起"), S("11313"));   // a month that is none (a real one passes: AnalysisDateRange)
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts().last(), S("「採購日期」輸入錯誤!"));
    EXPECT_TRUE(status->currentMessage().isEmpty());
    EXPECT_TRUE(status->findChildren<QLabel*>().isEmpty());
}

// Purchases over a month's end: P1 (進貨, V1 永豐) on 1131130, P2 (進貨, V2 正隆), P3 (退貨, V1), P4
// (寄存, V2, no amount) and P5 (進貨, V1 without its short name, a line without reams). The daily
// detail lists every line the statistics list, the vendors' blocks add up to the statistics over
// all, November and December to the year; the in/out analysis counts the purchases and returns.
class PurchaseAnalysesAgree : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        auto maybe = [](const char* v) { return v ? QVariant(S(v)) : QVariant(); };
        test::InsertRow(c(), "紙品資料", Values{{"紙品代號", "A"}, {"紙品名稱", "道林"}, {"銷貨牌價", "80"}, {"類別", "模造"}});
        test::InsertRow(c(), "紙品資料", Values{{"紙品代號", "B"}, {"紙品名稱", "銅版"}, {"銷貨牌價", "200"}, {"類別", "銅版"}});
        const std::tuple<const char*, const char*, const char*, const char*, const char*> heads[] = {
            {"P1", "1131130", "進貨", "V1", "永豐"}, {"P2", "1131201", "進貨", "V2", "正隆"}, {"P3", "1131202", "退貨", "V1", "永豐"},
            {"P4", "1131203", "寄存", "V2", "正隆"}, {"P5", "1131231", "進貨", "V1", nullptr}};
        for (const auto& [no, date, kind, vendor, name] : heads)
            test::InsertRow(c(), "進貨資料", Values{{"進貨單號", no}, {"進貨日期", date}, {"單別", kind}, {"廠商代號", vendor}, {"廠商簡稱", maybe(name)}});
        const std::tuple<const char*, int, const char*, const char*, const char*, const char*> lines[] = {
            {"P1", 1, "A", "2", "100", "50"}, {"P1", 2, "B", "1", "150", "150"}, {"P2", 1, "A", "3", "150", "50"},
            {"P3", 1, "A", "1", "50", "50"},  {"P4", 1, "B", "1", "0", "0"},     {"P5", 1, "A", nullptr, "60", "60"}};
        for (const auto& [no, seq, code, reams, amount, price] : lines)
            test::InsertRow(c(), "進貨明細", Values{{"進貨單號", no}, {"序", seq}, {"紙品代號", code}, {"紙品名稱", "紙"}, {"令數", maybe(reams)},
                                                   {"令", maybe(reams)}, {"張", "0"}, {"單位", "令"}, {"計價單位", "令"}, {"小計", amount},
                                                   {"單價", price}});
    }
    static double sum(const report::Document& d, const char* field)
    {
        double total = 0;
        for (const QString& t : d.texts(S(field))) total += db::jetVal(QString(t).remove(QLatin1Char(',')));
        return total;
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(PurchaseAnalysesAgree, TheDailyDetailTheStatisticsAndTheInOutAnalysisCountTheSameLines)
{
    struct Range {
        const char *from, *to;
        double lines, cost, sales, purchasedA;
    };
    const Range ranges[] = {{"1131101", "1131130", 2, 250, 360, 2}, {"1131201", "1131231", 4, 160, 360, 2}, {"1130101", "1131231", 6, 410, 720, 4}};
    std::map<QString, double> months;
    for (const Range& k : ranges) {
        SCOPED_TRACE(std::string(k.from) + ".." + k.to);
        std::map<QString, double> got;
        got[S("daily lines")] = sum(rpt進貨日報明細({S(k.from), S(k.to)}).run(), "Field1");
        for (const bool byVendor : {false, true})
            for (const bool prices : {false, true}) {
                PurchaseStatisticsRequest q{S(k.from), S(k.to)};
                q.byVendor = byVendor;
                const report::Document d = rpt進貨明細統計(q, prices).run();
                const QString name = S("statistics%1%2").arg(byVendor ? S(" by vendor") : QString(), prices ? S(" with prices") : QString());
                got[name + S(" lines")] = d.texts(S("txt數量")).size();
                got[name + S(" cost")] = sum(d, "txt成本1");
                if (!prices) got[name + S(" sales")] = sum(d, "txt小計1");
                if (byVendor) EXPECT_NEAR(sum(d, "txt筆數"), k.lines, 1e-6) << name.toStdString();
                else EXPECT_NEAR(sum(d, "Field1"), k.lines, 1e-6) << name.toStdString();
            }
        const AnalysisStatement st = PaperMovementStatementOf({S(k.from), S(k.to), S("A")});
        got[S("in/out purchased")] = PaperMovementTotalsOf(c().query(st.sql, st.params)).purchased;
        for (const auto& [name, value] : got) {
            const double expected = name.endsWith(S("lines")) ? k.lines : name.endsWith(S("cost")) ? k.cost : name.endsWith(S("sales")) ? k.sales : k.purchasedA;
            EXPECT_NEAR(value, expected, 1e-6) << name.toStdString();
            if (S(k.from) == S("1130101")) EXPECT_NEAR(months[name], value, 1e-6) << "months against the year: " << name.toStdString();
            else months[name] += value;
        }
    }
}

// The daily detail day by day lists the month's lines: the days' counts add up to the month's, and
// the month's twelve statistics to the year's, the return and the deposit among them.
TEST_F(PurchaseAnalysesAgree, TheDaysAddUpToTheMonthAndTheMonthsToTheYear)
{
    const auto lines = [](const char* from, const char* to) {
        return sum(rpt進貨日報明細({S(from), S(to)}).run(), "Field1");
    };
    double days = 0;
    for (int d = 1; d <= 31; ++d) {
        const QByteArray day = QByteArray("11312") + QByteArray::number(d).rightJustified(2, '0');
        days += lines(day.constData(), day.constData());
    }
    EXPECT_NEAR(days, lines("1131201", "1131231"), 1e-6);
    EXPECT_NEAR(days, 4, 1e-6);
    for (const bool byVendor : {false, true}) {
        const auto statistics = [byVendor](const QString& from, const QString& to) {
            PurchaseStatisticsRequest q{from, to};
            q.byVendor = byVendor;
            const report::Document d = rpt進貨明細統計(q, false).run();
            return std::pair{double(d.texts(S("txt數量")).size()), sum(d, "txt成本1")};
        };
        double count = 0, cost = 0;
        for (int m = 1; m <= 12; ++m) {
            const QString month = S("113%1").arg(m, 2, 10, QLatin1Char('0'));
            const auto [n, amount] = statistics(month + S("01"), month + S("31"));
            count += n;
            cost += amount;
        }
        const auto [n, amount] = statistics(S("1130101"), S("1131231"));
        EXPECT_NEAR(count, n, 1e-6) << byVendor;
        EXPECT_NEAR(cost, amount, 1e-6) << byVendor;
        EXPECT_NEAR(n, 6, 1e-6) << byVendor;
    }
}

} // namespace
