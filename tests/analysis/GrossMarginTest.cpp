// The gross margin analysis: each sales line against its cost at the purchase list price, returns
// negative, over all or per salesman or customer, and its window.
#include "DbFixture.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "analysis/frm銷貨毛利分析.h"
#include "analysis/rpt銷貨毛利分析.h"
#include "common/core/RocDate.h"
#include "support/EditLogin.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// S1 (銷貨, C1 東信, 王大明): A 2 reams, 5,000 at 1800.4 a ream (cost 3,601, margin 1,399); B 1,250
// sheets, 1,200 at 0.75 (cost 938, margin 262). S2 (銷退, C2 大同, 李四): A 2 reams, 5,000 (all negative).
// S3 (寄入) is no sale.
void SeedSales(db::Connection& c)
{
    test::InsertRow(c, "紙品資料", Values{{"紙品代號", "A"}, {"類別", "模造"}, {"進貨牌價", "1800.4"}});
    test::InsertRow(c, "紙品資料", Values{{"紙品代號", "B"}, {"類別", "銅版"}, {"進貨牌價", "0.75"}});
    for (const auto& [code, name] : {std::pair{"C1", "東信"}, {"C2", "大同"}}) test::InsertRow(c, "客戶資料", Values{{"客戶代號", code}, {"客戶簡稱", name}});
    const std::tuple<const char*, const char*, const char*, const char*, const char*, const char*> docs[] = {
        {"S1", "1131105", "銷貨", "C1", "E1", "王大明"}, {"S2", "1131106", "銷退", "C2", "E2", "李四"}, {"S3", "1131107", "寄入", "C1", "E1", "王大明"}};
    for (const auto& [no, date, kind, customer, salesman, name] : docs)
        test::InsertRow(c, "銷貨資料", Values{{"銷貨單號", no}, {"銷貨日期", date}, {"單別", kind}, {"客戶代號", customer},
                                              {"業務員代號", salesman}, {"業務員名稱", name}});
    const std::tuple<const char*, int, const char*, const char*, const char*, const char*, const char*> lines[] = {
        {"S1", 1, "A", "令", "2", "0", "5000"}, {"S1", 2, "B", "張", "0", "1250", "1200"}, {"S2", 1, "A", "令", "2", "0", "5000"},
        {"S3", 1, "A", "令", "1", "0", "100"}};
    for (const auto& [no, seq, code, unit, reams, sheets, amount] : lines)
        test::InsertRow(c, "銷貨明細", Values{{"銷貨單號", no}, {"序", seq}, {"紙品代號", code}, {"紙品名稱", code}, {"單位", unit},
                                              {"令數", reams}, {"張", sheets}, {"小計", amount}});
}

class GrossMargin : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        SeedSales(c());
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(GrossMargin, EachLineAgainstItsCostReturnsNegative)
{
    rpt銷貨毛利分析 report({S("1131101"), S("1131130")});
    const report::Document d = report.run();
    EXPECT_EQ(d.name, S("rpt銷貨毛利分析"));
    EXPECT_EQ(d.texts(S("txt銷貨單號")), QStringList({S("S1"), S("S2")}));
    EXPECT_EQ(d.texts(S("txt小計")), QStringList({S("5,000"), S("1,200"), S("-5,000")}));
    EXPECT_EQ(d.texts(S("txt成本")), QStringList({S("3,601"), S("938"), S("-3,601")}));
    EXPECT_EQ(d.texts(S("txt銷貨毛利")), QStringList({S("1,399"), S("262"), S("-1,399")}));
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("1,200")});
    EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("262")});
    // The whole list's count is the engine's count of its lines, under its form's name.
    EXPECT_EQ(d.texts(S("Field1")), QStringList{S("3")});
    EXPECT_TRUE(d.texts(S("txt筆數")).isEmpty());
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(report, S("rpt銷貨毛利分析"));
}

// The totals of many lines are the sums of their figures: 1005 amounts of 2.3 add up to just below
// 2311.5 in binary, which printed as 2,311.
TEST_F(GrossMargin, TheTotalsOfManyLinesAreTheSumsOfTheirFigures)
{
    {
        db::Transaction tx(c());
        test::InsertRow(c(), "紙品資料", Values{{"紙品代號", "D"}, {"類別", "模造"}, {"進貨牌價", "0"}});
        test::InsertRow(c(), "銷貨資料", Values{{"銷貨單號", "S4"}, {"銷貨日期", "1131201"}, {"單別", "銷貨"}, {"客戶代號", "C1"},
                                                {"業務員代號", "E1"}, {"業務員名稱", "王大明"}});
        for (int seq = 1; seq <= 1005; ++seq)
            test::InsertRow(c(), "銷貨明細", Values{{"銷貨單號", "S4"}, {"序", seq}, {"紙品代號", "D"}, {"紙品名稱", "D"}, {"單位", "令"},
                                                    {"令數", "1"}, {"張", "0"}, {"小計", "2.3"}});
        tx.commit();
    }
    rpt銷貨毛利分析 report({S("1131201"), S("1131231")});
    const report::Document d = report.run();
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("2,312")});
    EXPECT_EQ(d.texts(S("txt成本1")), QStringList{S("0")});
    EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("2,312")});
    EXPECT_EQ(d.texts(S("Field1")), QStringList{S("1005")});
}

TEST_F(GrossMargin, PerSalesmanOrCustomerOnTheirOwnPages)
{
    GrossMarginRequest r{S(""), S("9999999")};
    r.grouping = MarginGrouping::ByCustomer;
    rpt銷貨毛利分析 byCustomer(r);
    const report::Document d = byCustomer.run();
    EXPECT_EQ(d.name, S("rpt銷貨毛利分析_客戶"));
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList({S("1"), S("1")}));
    // The customer's code in brackets of its own, the short name after them.
    const QPointF corner(400, 400);
    ExpectPlaced(d.pages[0], corner,
                 {{"lbl客戶", 90, 1215, 10}, {"lbl客戶左", 1170, 1215, 10}, {"txt客戶代號", 1320, 1215, 10, 945},
                  {"lbl客戶右", 2280, 1215, 10}, {"txt客戶簡稱", 2460, 1215, 10, 2040}});
    EXPECT_EQ(d.pages[0].text(S("txt客戶代號")), S("C1"));
    EXPECT_EQ(d.pages[0].text(S("txt客戶簡稱")), S("東信"));
    EXPECT_EQ(d.texts(S("txt業務員名稱")), QStringList({S("王大明"), S("李四")}));
    EXPECT_TRUE(d.touchingTexts().isEmpty()) << d.touchingTexts().join('\n').toStdString();
    ExpectPdfExport(byCustomer, S("rpt銷貨毛利分析_客戶"));
    EXPECT_EQ(d.texts(S("txt成本1")), QStringList({S("4,539"), S("-3,601")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("2"), S("1")}));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    r.grouping = MarginGrouping::BySalesman;
    r.category = S("銅");
    rpt銷貨毛利分析 bySalesman(r);
    const report::Document e = bySalesman.run();
    EXPECT_EQ(e.name, S("rpt銷貨毛利分析_業務"));
    EXPECT_EQ(e.pages[0].find(S("txt業務員名稱")).size(), 1u);   // the heading's; no line prints the salesman
    EXPECT_EQ(e.pages[0].text(S("txt業務員名稱")), S("王大明"));
    EXPECT_EQ(e.texts(S("txt小計1")), QStringList{S("1,200")});
}

// The heading of a salesman's or customer's block holds the salesman's code, unprinted; the whole
// list's heading holds none.
TEST_F(GrossMargin, TheBlockHeadingsHoldTheSalesmanCodeUnprinted)
{
    for (const MarginGrouping g : {MarginGrouping::BySalesman, MarginGrouping::ByCustomer, MarginGrouping::None}) {
        GrossMarginRequest r{S(""), S("9999999")};
        r.grouping = g;
        rpt銷貨毛利分析 report(r);
        SCOPED_TRACE(report.name().toStdString());
        const report::Control* code = report.groupHeader(1).find(S("txt業務員代號"));
        if (g == MarginGrouping::None) {
            EXPECT_FALSE(code);
            continue;
        }
        ASSERT_TRUE(code);
        EXPECT_FALSE(code->visible);
        EXPECT_EQ(code->dataField, S("業務員代號"));
        const report::Document d = report.run();
        EXPECT_TRUE(d.texts(S("txt業務員代號")).isEmpty());
        EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("2"), S("1")}));
    }
}

// A sale without a salesman or customer comes first per salesman or customer, alike on both engines.
TEST_F(GrossMargin, ASaleWithoutAPartyComesFirstInItsGrouping)
{
    test::InsertRow(c(), "銷貨資料", Values{{"銷貨單號", "S4"}, {"銷貨日期", "1131108"}, {"單別", "銷貨"}});
    test::InsertRow(c(), "銷貨明細", Values{{"銷貨單號", "S4"}, {"序", 1}, {"紙品代號", "A"}, {"紙品名稱", "A"}, {"單位", "令"}, {"令數", "1"},
                                          {"小計", "100"}});
    const auto keys = [&](MarginGrouping g, const char* column) {
        GrossMarginRequest r{S("1131101"), S("1131130")};
        r.grouping = g;
        const AnalysisStatement st = GrossMarginStatementOf(r, c().engine());
        QStringList out;
        for (const db::Row& l : c().query(st.sql, st.params)) out << (l.isNull(QString::fromUtf8(column)) ? S("-") : l.text(QString::fromUtf8(column)));
        return out;
    };
    EXPECT_EQ(keys(MarginGrouping::BySalesman, "業務員代號"), QStringList({S("-"), S("E1"), S("E1"), S("E2")}));
    EXPECT_EQ(keys(MarginGrouping::ByCustomer, "客戶代號"), QStringList({S("-"), S("C1"), S("C1"), S("C2")}));
}

// The listing's rows against those of the statement it replaced (銷貨成本分析 itself), cell by cell
// and in order, on rows at the edges: a sale without a date, a customer and a product no longer on
// file, a return, 令數 0, sales on the range's first and last day and just outside it, lines and
// sales of one day written out of their order (the row ids against the numbers).
TEST_F(GrossMargin, SameRowsAsTheSavedQuery)
{
    test::InsertRow(c(), "紙品資料", Values{{"紙品代號", "C"}, {"類別", "模造"}, {"進貨牌價", "0"}, {"計價單位", "令"}});
    const std::tuple<const char*, QVariant, const char*, const char*, const char*> docs[] = {
        {"S9", S("1131101"), "銷貨", "C9", "E2"}, {"S5", S("1131130"), "銷貨", "C2", "E1"}, {"S4", S("1131130"), "銷退", "C1", "E2"},
        {"S6", QVariant(), "銷貨", "C1", "E1"},   {"S7", S("1131201"), "銷貨", "C1", "E1"}, {"S8", S("1131031"), "銷退", "C2", "E1"}};
    for (const auto& [no, date, kind, customer, salesman] : docs)
        test::InsertRow(c(), "銷貨資料", Values{{"銷貨單號", no}, {"銷貨日期", date}, {"單別", kind}, {"客戶代號", customer},
                                                {"業務員代號", salesman}, {"業務員名稱", salesman}});
    const std::tuple<const char*, int, const char*, const char*> lines[] = {
        {"S9", 3, "Z", "0"}, {"S9", 1, "C", "0"}, {"S9", 2, "A", "3"}, {"S5", 2, "B", "1"}, {"S5", 1, "A", "2"},
        {"S4", 1, "C", "1"}, {"S6", 1, "A", "1"}, {"S7", 1, "A", "1"}, {"S8", 1, "B", "1"}};
    for (const auto& [no, seq, code, reams] : lines)
        test::InsertRow(c(), "銷貨明細", Values{{"銷貨單號", no}, {"序", seq}, {"紙品代號", code}, {"紙品名稱", code}, {"單位", "令"},
                                                {"令數", reams}, {"小計", "100"}});
    // Products matched to their lines apart from the read (the embedded engine): a code equal but
    // for a trailing space or a leading zero, an empty code, codes past the short packed ones and
    // not in ASCII, a product without a price or unit, a line without a code.
    const std::tuple<const char*, const char*, QVariant, QVariant> products[] = {
        {"", "模造", S("5"), S("張")},         {"07", "模造", S("7"), S("令")},   {"N", "銅版", QVariant(), QVariant()},
        {"ABCDEFGHIJKLMNO", "模造", S("15"), S("令")}, {"ABCDEFGHIJKLMNOP", "模造", S("16"), S("磅")}, {"銅版紙-特級", "銅版", S("2.5"), S("令")}};
    for (const auto& [code, category, price, unit] : products)
        test::InsertRow(c(), "紙品資料", Values{{"紙品代號", code}, {"類別", category}, {"進貨牌價", price}, {"計價單位", unit}});
    test::InsertRow(c(), "銷貨資料", Values{{"銷貨單號", "S10"}, {"銷貨日期", "1131115"}, {"單別", "銷貨"}, {"客戶代號", "C1"},
                                            {"業務員代號", "E1"}, {"業務員名稱", "E1"}});
    const QVariant codes[] = {S("A "), S(""), QVariant(), S("7"), S("07"), S("N"), S("ABCDEFGHIJKLMNO"), S("ABCDEFGHIJKLMNOP"), S("銅版紙-特級")};
    for (int i = 0; i < int(std::size(codes)); ++i)
        test::InsertRow(c(), "銷貨明細", Values{{"銷貨單號", "S10"}, {"序", i + 1}, {"紙品代號", codes[i]}, {"單位", "令"}, {"令數", "1"},
                                                {"小計", "100"}});
    struct Case {
        const char* from;
        const char* to;
        MarginGrouping grouping;
        const char* customer;
        const char* category;
        int rows;
    } cases[] = {
        {"1131101", "1131130", MarginGrouping::None, "", "", 18},
        {"", "9999999", MarginGrouping::None, "", "", 20},
        {"1131101", "1131130", MarginGrouping::BySalesman, "", "", 18},
        {"1131101", "1131130", MarginGrouping::ByCustomer, "", "", 18},
        {"1131101", "1131130", MarginGrouping::None, "C", "模造", 10},
        {"1131101", "1131130", MarginGrouping::None, "C1", "", 12},
        {"1131101", "1131130", MarginGrouping::None, "大同", "", 3},
        {"1131130", "1131130", MarginGrouping::None, "", "", 3},
    };
    // The saved query's columns but those the listing does not show (序, 類別, PO).
    const QStringList shown = {S("銷貨日期"), S("銷貨單號"), S("單別"),   S("客戶代號"), S("客戶簡稱"), S("業務員代號"),
                               S("業務員名稱"), S("紙品代號"), S("紙品名稱"), S("小計"),   S("進貨牌價"), S("單位"),
                               S("令數"),     S("令"),       S("張"),       S("計價單位")};
    const QString saved = S("SELECT 銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 類別, 紙品代號, 紙品名稱, "
                            "小計, 進貨牌價, 單位, 令數, 令, 張, 計價單位, \"PO\" FROM 銷貨成本分析 WHERE 銷貨日期 BETWEEN ? AND ?");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + ".." + k.to + " " + k.customer + " " + k.category + " " + std::to_string(int(k.grouping)));
        GrossMarginRequest r{S(k.from), S(k.to), S(k.customer), S(k.category), k.grouping};
        const AnalysisStatement st = GrossMarginStatementOf(r, c().engine());
        db::Params params{r.dateFrom, r.dateTo};
        QString old = saved;
        for (const auto& [text, columns] : {std::pair{r.customer, QStringList{S("客戶代號"), S("客戶簡稱")}}, {r.category, QStringList{S("類別")}}})
            if (!text.isEmpty()) {
                QStringList parts;
                for (const QString& column : columns) {
                    parts << column + S(" LIKE ? ESCAPE '!'");
                    params.push_back(S("%") + text + S("%"));
                }
                old += S(" AND (") + parts.join(S(" OR ")) + S(")");
            }
        old += k.grouping == MarginGrouping::BySalesman ? S(" ORDER BY 業務員代號, 銷貨日期, 銷貨單號, 序")
             : k.grouping == MarginGrouping::ByCustomer ? S(" ORDER BY 客戶代號, 銷貨日期, 銷貨單號, 序")
                                                         : S(" ORDER BY 銷貨日期, 銷貨單號, 序");
        const db::Rows want = c().query(old, params);
        EXPECT_EQ(want.size(), k.rows);
        // The statement's rows, and the listing's as it reads them.
        for (const db::Rows& got : {c().query(st.sql, st.params), ReadGrossMarginRows(c(), r)}) {
            EXPECT_EQ(got.columns(), shown);
            ASSERT_EQ(got.size(), want.size());
            for (int i = 0; i < want.size(); ++i)
                for (int j = 0; j < got[i].size(); ++j) {
                    const int w = int(want.columns().indexOf(shown[j]));
                    SCOPED_TRACE(shown[j].toStdString() + " of row " + std::to_string(i + 1));
                    EXPECT_EQ(got[i].isNull(j), want[i].isNull(w));
                    EXPECT_EQ(got[i][j].typeId(), want[i][w].typeId());
                    EXPECT_EQ(got[i][j], want[i][w]);
                }
        }
    }
    EXPECT_EQ(ReadGrossMarginRows(c(), {S("1121201"), S("1121231")}).columns(), shown);   // none read
}

class GrossMarginWindow : public test::FormTest<frm銷貨毛利分析> {
protected:
    ScopedToday today{QDate(2024, 11, 15)};
};

TEST_F(GrossMarginWindow, OneGroupingAtATime)
{
    SeedSales(c());
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    open();
    auto* salesman = ui::find<QCheckBox>(form, S("schk業務"));
    auto* customer = ui::find<QCheckBox>(form, S("schk客戶"));
    ui::clickBox(customer);
    ui::clickBox(salesman);
    EXPECT_FALSE(customer->isChecked());
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt銷貨毛利分析_業務"));
    ui::retype(edit("txt客戶代號"), S("C9"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
}

// The customer typed so that one customer of one line remains, per customer: one page numbered 1
// under that customer, one total line of that line's figures, and no page after it; printed the
// same as previewed.
TEST_F(GrossMarginWindow, OneCustomerOfOneLineOnAPageOfItsOwn)
{
    SeedSales(c());
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    open();
    ui::clickBox(ui::find<QCheckBox>(form, S("schk客戶")));
    ui::retype(edit("txt日期_起"), S("1131101"));
    ui::retype(edit("txt日期_末"), S("1131130"));
    edit("txt客戶代號")->setText(S("大同"));   // a short name, as the customer lookup leaves it
    ReportCapture cap;
    for (const char* button : {"ssc預覽列印", "ssc列印"}) {
        SCOPED_TRACE(button);
        ui::click(ui::find<QPushButton>(form, S(button)));
        ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
        const report::Document& d = cap.last().doc;
        EXPECT_EQ(d.name, S("rpt銷貨毛利分析_客戶"));
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(d.pages[0].text(S("txt頁次")), S("1"));
        EXPECT_EQ(d.pages[0].text(S("txt客戶代號")), S("C2"));
        EXPECT_EQ(d.texts(S("txt銷貨單號")), QStringList{S("S2")});
        EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("1")});
        EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("-5,000")});
        EXPECT_EQ(d.texts(S("txt成本1")), QStringList{S("-3,601")});
        EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("-1,399")});
        EXPECT_EQ(d.pages[0].find(S("lin單據")).size(), 1u);
        cap.clear();
    }
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
}

// The category box lists the categories and takes a typed part of one too; emptied again it
// lets every category through.
TEST_F(GrossMarginWindow, TheCategoryIsChosenOrTypedAndEmptiedAgain)
{
    SeedSales(c());
    for (const auto& [code, name] : {std::pair{"01", "模造"}, {"02", "銅版"}}) test::InsertRow(c(), "紙品類別資料", Values{{"代號", code}, {"類別", name}});
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    open();
    QComboBox* category = combo("cbo類別");
    ASSERT_EQ(category->count(), 2);
    EXPECT_EQ(category->itemText(1), S("銅版"));
    ReportCapture cap;
    const auto amounts = [&] {
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        return cap.count() ? cap.last().doc.texts(S("txt小計")) : QStringList();
    };
    category->setCurrentIndex(1);
    EXPECT_EQ(amounts(), QStringList{S("1,200")});
    ASSERT_NE(category->lineEdit(), nullptr) << "a chosen category can be typed over and emptied";
    ui::commitText(category->lineEdit(), S("模"));
    EXPECT_EQ(amounts(), QStringList({S("5,000"), S("-5,000")}));
    category->lineEdit()->selectAll();
    ui::key(category->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(amounts(), QStringList({S("5,000"), S("1,200"), S("-5,000")}));
}

// A sale without a salesman or customer lists first in those groupings, as the embedded engine
// sorts a missing key, on either engine.
TEST_F(GrossMargin, ASaleWithoutItsPartyListsFirst)
{
    test::InsertRow(c(), "銷貨資料", Values{{"銷貨單號", "S9"}, {"銷貨日期", "1131108"}, {"單別", "銷貨"}});
    test::InsertRow(c(), "銷貨明細", Values{{"銷貨單號", "S9"}, {"序", 1}, {"紙品代號", "A"}, {"單位", "令"}, {"令數", "1"}, {"小計", "10"}});
    for (const MarginGrouping g : {MarginGrouping::BySalesman, MarginGrouping::ByCustomer}) {
        GrossMarginRequest r{S("1131101"), S("1131130")};
        r.grouping = g;
        QStringList sales;
        for (const db::Row& row : ReadGrossMarginRows(c(), r)) sales << row.text(S("銷貨單號"));
        EXPECT_EQ(sales, (QStringList{S("S9"), S("S1"), S("S1"), S("S2")})) << int(g);
    }
}

} // namespace
