// The sales detail list and the purchase daily detail: one row per document line, the document's
// columns on its first line, the quantity text, the filters, and their windows.
#include "DbFixture.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "analysis/frm進貨日報明細.h"
#include "analysis/frm銷貨日報明細.h"
#include "analysis/rpt進貨日報明細.h"
#include "analysis/rpt銷貨日報明細.h"
#include "common/FormRegistry.h"
#include "master/Forms.h"
#include "report/LayoutRegistry.h"
#include "common/core/RocDate.h"
#include "support/EditLogin.h"
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// S1 (銷貨, C1 東信, 王大明, ship-to 林記, 總倉): 道林 2令0張 (基重 80, 令重 0), 道林 4令250張, 銅版 1,500包
// S2 (銷退, C2 大同, 李四): 道林 250張
// S3 (寄入, C1 東信, 李四): a line without a product name
void SeedDetailSales(db::Connection& c)
{
    // The customers are stored first, then the three documents, then their five lines. Tests of
    // the lists and of the windows share these rows, so a change here shifts the line counts they
    // expect.
    for (const auto& [code, name] : {std::pair{"C1", "東信"}, {"C2", "大同"}}) test::InsertRow(c, "客戶資料", Values{{"客戶代號", code}, {"客戶簡稱", name}});
    // The fields are number, date, kind, customer, salesman code, salesman name, ship-to and
    // warehouse. The last two are filled for S1 alone, so a list that prints the ship-to shows it
    // exactly once.
    const std::tuple<const char*, const char*, const char*, const char*, const char*, const char*, const char*, const char*> docs[] = {
        {"S1", "1131105", "銷貨", "C1", "E1", "王大明", "林記", "總倉"},
        {"S2", "1131106", "銷退", "C2", "E2", "李四", "", ""},
        {"S3", "1131107", "寄入", "C1", "E2", "李四", "", ""}};
    for (const auto& [no, date, kind, customer, salesman, name, shipTo, warehouse] : docs)
        test::InsertRow(c, "銷貨資料", Values{{"銷貨單號", no}, {"銷貨日期", date}, {"單別", kind}, {"客戶代號", customer},
                                              {"業務員代號", salesman}, {"業務員名稱", name}, {"廠商簡稱", shipTo}, {"倉別", warehouse}});
    struct Line {
        const char* no;
        int seq;
        // A QVariant, unlike the other texts, so that the line of S3 can store a null name. An
        // empty product filter has to keep that line.
        QVariant name;
        const char *unit, *reams, *sheets, *weight;
    };
    // The quantities cover the ways the text is built: reams with their sheets (2令0張, 4令250張),
    // another unit whose count stands in 張 and gets a thousands separator (1,500包), and sheets
    // alone (250張).
    const Line lines[] = {{"S1", 1, S("道林"), "令", "2", "0", "80"}, {"S1", 2, S("道林"), "令", "4", "250", "0"},
                          {"S1", 3, S("銅版"), "包", "0", "1500", "0"}, {"S2", 1, S("道林"), "張", "0", "250", "0"},
                          {"S3", 1, QVariant(), "令", "1", "0", "0"}};
    for (const Line& l : lines)
        test::InsertRow(c, "銷貨明細", Values{{"銷貨單號", l.no}, {"序", l.seq}, {"紙品代號", "A"}, {"紙品名稱", l.name}, {"單位", l.unit},
                                              {"令", l.reams}, {"張", l.sheets}, {"基重", l.weight}, {"令重", "0"}});
}

// For tests that run the report directly, without a window. The company name is therefore set in
// the login settings, from where the portrait list's heading shows it; the window tests store it
// in 公司基本資料 instead.
class SalesDetailList : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        SeedDetailSales(c());
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(SalesDetailList, OneRowPerLineTheDocumentOnItsFirstRow)
{
    // Dates are compared as text, so an empty start and 9999999 take in every document. The second
    // argument picks the landscape list (true) or the portrait one (false), and with it the
    // layout's name.
    rpt銷貨日報明細 wide({S(""), S("9999999")}, true);
    const report::Document d = wide.run();
    EXPECT_EQ(d.name, S("rpt銷貨日報明細1"));
    ASSERT_EQ(d.pageCount(), 1);
    // Three numbers against five quantities: the document's columns print on its first line only.
    // 寄入 is marked (銷) like a sale; just 銷退 gets (退).
    EXPECT_EQ(d.texts(S("txt銷貨單號")), QStringList({S("S1 (銷)"), S("S2 (退)"), S("S3 (銷)")}));
    EXPECT_EQ(d.texts(S("txt銷貨日期")), QStringList({S("11/05"), S("11/06"), S("11/07")}));
    EXPECT_EQ(d.texts(S("txt業務員名稱")), QStringList({S("王大明"), S("李四"), S("李四")}));
    EXPECT_EQ(d.texts(S("txt廠商簡稱")), QStringList{S("林記")});
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("2令0張"), S("4令250張"), S("1,500包"), S("250張"), S("1令0張")}));
    EXPECT_EQ(d.texts(S("txt基重")), QStringList{S("80")});   // 0 prints blank
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("5")});
    // One rule for each document, not for each line.
    EXPECT_EQ(d.pages[0].find(S("lin單據")).size(), 3u);
    EXPECT_EQ(d.pages[0].text(S("txt日期1")), S(""));
    // The end date goes through the same formatting as a real one, so the open end of 9999999
    // prints as 999/99/99.
    EXPECT_EQ(d.pages[0].text(S("txt日期2")), S("999/99/99"));
    EXPECT_EQ(d.pages[0].text(S("txt公司名稱")), S(""));   // not printed on the landscape list
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();

    rpt銷貨日報明細 narrow({S("1131101"), S("1131130")}, false);
    const report::Document p = narrow.run();
    EXPECT_EQ(p.name, S("rpt銷貨日報明細1_1"));
    EXPECT_EQ(p.pages[0].text(S("txt公司名稱")), S("中興紙業"));
    // The portrait list does without the salesman and product code columns; the count of 5 shows
    // that it still covers the same lines.
    EXPECT_TRUE(p.texts(S("txt業務員名稱")).isEmpty());
    EXPECT_TRUE(p.texts(S("txt紙品代號")).isEmpty());
    EXPECT_EQ(p.texts(S("txt筆數")), QStringList{S("5")});
    EXPECT_TRUE(p.cutTexts().isEmpty()) << p.cutTexts().join('\n').toStdString();
    ExpectPdfExport(narrow, S("rpt銷貨日報明細1_1"));
}

// A document whose lines run over three pages prints its number, date and salesman on its first
// line only, not again at the top of the next pages; every page repeats the heading with its
// number, and the line count prints once, after the last line.
TEST_F(SalesDetailList, ADocumentOverThreePagesPrintsItsColumnsOnceAndTheCountAtTheEnd)
{
    {
        // One transaction for the 87 inserts. The block ends it before the lists are run.
        db::Transaction tx(c());
        for (int seq = 4; seq <= 90; ++seq)
            test::InsertRow(c(), "銷貨明細", Values{{"銷貨單號", "S1"}, {"序", seq}, {"紙品代號", "A"}, {"紙品名稱", "道林"}, {"單位", "令"},
                                                   {"令", "1"}, {"張", "0"}, {"基重", "0"}, {"令重", "0"}});
        tx.commit();
    }
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide);
        rpt銷貨日報明細 list({S(""), S("9999999")}, wide);
        const report::Document d = list.run();
        // Fatal, because the second page is read below and must lie in the middle of S1.
        ASSERT_GE(d.pageCount(), 3);
        QStringList pages, expected;
        for (const report::Page& p : d.pages) {
            pages << p.texts(S("txt頁次")).join(S(","));
            // Each page must print exactly one page number, its own. Joining a page's texts makes
            // a missing or doubled number show up as a different entry.
            expected << QString::number(p.number);
            EXPECT_EQ(p.texts(S("Label1")).size(), 1) << p.number;
            // The count belongs to the end of the list, so it is wanted on the last page and
            // nowhere else.
            EXPECT_EQ(p.texts(S("txt筆數")).size(), p.number == d.pageCount() ? 1 : 0) << p.number;
        }
        EXPECT_EQ(pages, expected);
        // value(0) gives an empty text when the page has no number at all, so the check fails
        // instead of reading past the end.
        EXPECT_EQ(d.pages[0].texts(S("txt銷貨單號")).value(0), S("S1 (銷)"));
        EXPECT_TRUE(d.pages[1].texts(S("txt銷貨單號")).isEmpty()) << "S1 goes on without its number";
        EXPECT_TRUE(d.pages[1].texts(S("txt銷貨日期")).isEmpty());
        // Over all pages together each number still comes once, so it is not repeated on the third
        // page or later either.
        EXPECT_EQ(d.texts(S("txt銷貨單號")), QStringList({S("S1 (銷)"), S("S2 (退)"), S("S3 (銷)")}));
        EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("92")});
    }
}

// The landscape list's heading and columns where its form has them, its texts at 11 points; the
// portrait list's at 10.
TEST_F(SalesDetailList, TheHeadingAndColumnsStandWhereTheFormHasThem)
{
    rpt銷貨日報明細 wide({S("1131101"), S("1131130")}, true);
    const report::Document d = wide.run();
    ASSERT_FALSE(d.pages.empty());
    // Each entry gives a name, its left and top measured from the origin, the font size and, where
    // it matters, the width. The first row's fields stand at 1365 + 60 = 1425, below the captions
    // at 1050.
    ExpectPlaced(d.pages[0], QPointF(400, 400),
                 {{"Label1", 6300, 90, 18, 2340},   {"lbl頁次", 12780, 405, 11},        {"txt頁次", 13860, 405, 11, 990},
                  {"lbl日期", 90, 675, 11},         {"txt日期1", 1170, 675, 11, 900},   {"lbl至", 2070, 675, 11},
                  {"txt日期2", 2340, 675, 11, 900}, {"lbl列表日期", 12780, 675, 11},    {"txt列印日期", 13860, 675, 11, 990},
                  {"lbl銷貨單號", 720, 1050, 11},   {"lbl業務員名稱", 14040, 1050, 11}, {"txt銷貨單號", 720, 1365 + 60, 11, 1530},
                  {"txt數量", 9720, 1365 + 60, 11, 1170}});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    EXPECT_TRUE(d.touchingTexts().isEmpty()) << d.touchingTexts().join('\n').toStdString();
    const auto rule = d.pages[0].find(S("lin表頭"));
    ASSERT_FALSE(rule.empty());
    // The rule runs from 90 to 14850 at a height of 990, both shifted by the same origin of 400 as
    // the texts.
    EXPECT_EQ(rule.front()->line, QLineF(400 + 90, 400 + 990, 400 + 14850, 400 + 990));
    // The count line: its caption at 90, the count in 1260 to 1980, then "筆" (from the band's top).
    const report::Page& last = d.pages.back();
    ASSERT_FALSE(last.find(S("lbl合計")).empty());
    // The count line moves down with the number of rows, so its origin is worked out from the
    // caption found on the page: 90 above the caption's top is where the band begins.
    ExpectPlaced(last, QPointF(400, last.find(S("lbl合計")).front()->rect.top() - 90),
                 {{"lbl合計", 90, 90, 11}, {"txt筆數", 1260, 90, 11, 720}, {"lbl筆", 1980, 90, 11}});

    rpt銷貨日報明細 narrow({S("1131101"), S("1131130")}, false);
    const report::Document p = narrow.run();
    ASSERT_FALSE(p.pages.empty());
    ExpectPlaced(p.pages[0], QPointF(400, 400),
                 {{"txt公司名稱", 90, 0, 20}, {"lbl頁次", 11175 - 2160, 945, 10}, {"lbl日期", 90, 1215, 10},
                  {"lbl銷貨單號", 645, 1590, 10}, {"txt銷貨單號", 645, 1905 + 60, 10}});
}

// The older members print the kind in its own column, select by dates and customer only and
// show the document's fields on its first line.
TEST_F(SalesDetailList, TheOlderListsPrintTheKindInItsOwnColumn)
{
    // If this request were followed in full, one line would be left: 王 selects S1 and 銅 its third
    // line. A count of 5 below therefore proves that the older members ignore these filters.
    const SalesDetailRequest r{S(""), S("9999999"), S(""), S("王"), S("銅"), SalesSource::Sales};
    rpt銷貨日報明細 older(r, rpt銷貨日報明細::Member::Older);
    const report::Document d = older.run();
    EXPECT_EQ(d.name, S("rpt銷貨日報明細"));
    EXPECT_EQ(d.pages[0].text(S("Label1")), S("銷貨日報明細"));
    EXPECT_EQ(d.pages[0].text(S("txt公司名稱")), S("中興紙業"));
    // The kind has its own column here, so the number must not carry (銷) or (退) as it does in the
    // newer lists.
    EXPECT_EQ(d.texts(S("txt銷貨單號")), QStringList({S("S1"), S("S2"), S("S3")})) << "no kind after the number";
    EXPECT_EQ(d.texts(S("txt單別")).size(), 3);
    EXPECT_TRUE(d.texts(S("txt單別")).contains(S("銷退")));
    EXPECT_EQ(d.texts(S("txt紙品代號")).size(), 5);
    EXPECT_TRUE(d.texts(S("txt令重")).isEmpty());
    // S1 does have a warehouse, 總倉, so its absence shows that this member has no such column.
    EXPECT_TRUE(d.texts(S("txt倉別")).isEmpty());
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("5")}) << "the salesman, product and kind filters are not its own";
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();

    rpt銷貨日報明細 older2(r, rpt銷貨日報明細::Member::Older2);
    const report::Document d2 = older2.run();
    EXPECT_EQ(d2.name, S("rpt銷貨日報明細2"));
    EXPECT_EQ(d2.texts(S("txt廠商簡稱")), QStringList{S("林記")});
    // The second older member prints the ship-to and a remarks heading and leaves the product code
    // out, the reverse of the first for the code.
    EXPECT_TRUE(d2.texts(S("txt紙品代號")).isEmpty());
    EXPECT_EQ(d2.pages[0].text(S("lbl備註")), S("備註"));
    EXPECT_EQ(d2.texts(S("txt數量")), QStringList({S("2令0張"), S("4令250張"), S("1,500包"), S("250張"), S("1令0張")}));
    EXPECT_TRUE(d2.cutTexts().isEmpty()) << d2.cutTexts().join('\n').toStdString();
    ExpectPdfExport(older2, S("rpt銷貨日報明細2"));

    // Each of the four names a list can run under must also be known to the registry after this
    // call.
    RegisterSalesDetailLayouts();
    for (const char* name : {"rpt銷貨日報明細", "rpt銷貨日報明細1", "rpt銷貨日報明細1_1", "rpt銷貨日報明細2"})
        EXPECT_TRUE(report::registeredLayoutNames().contains(S(name))) << name;
}

TEST_F(SalesDetailList, FiltersAndKinds)
{
    struct Case {
        const char* what;
        // Fields left out of a case keep their defaults: the text filters are empty and the source
        // takes in both sales and returns, as the first case shows with all 5 lines.
        SalesDetailRequest r;
        int lines;
    };
    const QString from = S("1131101"), to = S("1131130");
    // The customer filter looks in the code and in the short name, so "1" finds C1 and with it the
    // 3 lines of S1 and the 1 of S3. As an end, "11311" sorts before "1131101", because a text
    // comes before any longer one that begins with it, so no day of November passes.
    const Case cases[] = {
        {"every box empty keeps a line without a product name", {from, to}, 5},
        {"customer by short name", {from, to, S("大同")}, 1},
        {"customer by part of the code", {from, to, S("1")}, 4},
        {"salesman by name", {from, to, S(""), S("王")}, 3},
        {"product name", {from, to, S(""), S(""), S("銅")}, 1},
        {"sales: every kind but returns", {from, to, S(""), S(""), S(""), SalesSource::Sales}, 4},
        {"returns", {from, to, S(""), S(""), S(""), SalesSource::Returns}, 1},
        {"a five-character end month admits none of its days", {from, S("11311")}, 0},
        {"start after end", {to, from}, 0},
    };
    for (const Case& k : cases) {
        // The statement is run by itself, without a layout, so the count is that of the rows
        // selected and not of what a page shows.
        const AnalysisStatement st = SalesDetailStatementOf(k.r);
        EXPECT_EQ(c().query(st.sql, st.params).size(), k.lines) << k.what;
    }
}

class SalesDetailWindow : public test::FormTest<frm銷貨日報明細> {
protected:
    // Mid-November makes the window open on the whole month that holds the seeded documents,
    // 1131101 to 1131130.
    ScopedToday today{QDate(2024, 11, 15)};
};

TEST_F(SalesDetailWindow, PrintsTheChosenLayoutOrSaysThereIsNothing)
{
    SeedDetailSales(c());
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131101"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1131130"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    // Nothing has been chosen yet, so this is the default: the portrait list.
    EXPECT_EQ(cap.last().doc.name, S("rpt銷貨日報明細1_1"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    // The second source option selects returns, which leaves S2 alone. It stays chosen for the
    // rest of the test, and the later checks count on that.
    ui::click(ui::find<QRadioButton>(form, S("sopt來源(1)")));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.name, S("rpt銷貨日報明細1"));
    EXPECT_EQ(cap.last().doc.texts(S("txt銷貨單號")), QStringList{S("S2 (退)")});
    ui::retype(edit("txt紙品名稱"), S("XYZ"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // Month 13 is refused by its own message, before the product filter that matches nothing gets
    // its turn.
    ui::retype(edit("txt日期_起"), S("1131301"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts().last(), S("「銷貨日期」輸入錯誤!"));
    // Still 2: neither the empty result nor the refused date may print a report.
    EXPECT_EQ(cap.count(), 2);
    // A five-character month passes as typed: as a start it takes in November, as an end it leaves it out.
    ui::retype(edit("txt紙品名稱"), QString());
    // As text "11311" comes before "1131106", so S2 is inside the range.
    ui::retype(edit("txt日期_起"), S("11311"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 3);
    EXPECT_EQ(cap.last().doc.texts(S("txt銷貨單號")), QStringList{S("S2 (退)")});
    // The five characters must not be completed to a full date in the box.
    EXPECT_EQ(edit("txt日期_起")->text(), S("11311"));
    rec.clear();
    // Now both ends are 11311, and "1131106" sorts after the end, so nothing is found.
    ui::retype(edit("txt日期_末"), S("11311"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
}

// The customer lookup opens on the typed text and writes the chosen short name. An empty end date
// bounds nothing; a six-digit date gains its leading zero; a date refused keeps the focus in its box.
TEST_F(SalesDetailWindow, TheCustomerLookupTheOpenEndAndTheDateMessage)
{
    SeedDetailSales(c());
    // Form registration outlives a single test, so the master forms are registered only if nothing
    // earlier in the process has done it.
    if (!hasForm(S("frm客戶輔助視窗"))) registerMasterForms();
    open();
    ui::retype(edit("txt客戶代號"), S("c2"));
    QString key;
    // Has to be set up before the click, as the lookup is modal and the click does not return
    // until it is answered. The key is read first, while the dialog is still open.
    ui::whenModal([&key](QWidget* w) {
        key = test::lookupKey(w);
        test::answerLookup(w, {S("C2"), S(" 大同 ")});
    });
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    // Typed as c2, the text reaches the lookup in capitals. The answer " 大同 " comes with blanks,
    // which must be gone when it is written to the box.
    EXPECT_EQ(key, S("C2"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("大同"));
    EXPECT_EQ(form->focusWidget(), edit("txt客戶代號"));
    ui::retype(edit("txt日期_起"), S("1131106"));
    // With the end open, S2 of 1131106 and S3 of 1131107 are both late enough; the customer chosen
    // above leaves S2 alone.
    ui::retype(edit("txt日期_末"), QString());
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(cap.last().doc.texts(S("txt銷貨單號")), QStringList{S("S2 (退)")});
    ui::retype(edit("txt日期_起"), S("991101"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    // The zero matters because dates are compared as text: "991101" sorts after "1131106" and
    // would exclude S2, while "0991101" sorts before it. The report printed by this click counts
    // as the second one.
    EXPECT_EQ(edit("txt日期_起")->text(), S("0991101"));
    EXPECT_EQ(cap.count(), 2);
    // Seven characters long but not a date, so checking the length alone would let it pass.
    ui::retype(edit("txt日期_末"), S("1-31130"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("「銷貨日期」輸入錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    // The start date is valid by now, so the focus has to go to the end box, where the mistake is.
    EXPECT_EQ(form->focusWidget(), edit("txt日期_末"));
    EXPECT_EQ(cap.count(), 2);
}

// P1 (進貨, V1 永豐) 1131105: priced in 令 3令0張; priced in 磅, 1,500磅. P2 (退貨, V2 華紙) 1131106: 250張.
// A purchase line keeps its size unit in 單位 and its counting unit in 計價單位.
void SeedDetailPurchases(db::Connection& c)
{
    // The vendor's short name is stored with the document itself, so no vendor record is needed.
    test::InsertRow(c, "進貨資料", Values{{"進貨單號", "P1"}, {"進貨日期", "1131105"}, {"單別", "進貨"}, {"廠商代號", "V1"}, {"廠商簡稱", "永豐"}});
    test::InsertRow(c, "進貨資料", Values{{"進貨單號", "P2"}, {"進貨日期", "1131106"}, {"單別", "退貨"}, {"廠商代號", "V2"}, {"廠商簡稱", "華紙"}});
    // The fields are number, line, counting unit, size unit, reams and sheets. 英吋 and 台尺 are there
    // to be kept out of the quantity text: the first line must read 3令0張, and the third, with no
    // reams, 250張.
    const std::tuple<const char*, int, const char*, const char*, const char*, const char*> lines[] = {
        {"P1", 1, "令", "英吋", "3", "0"}, {"P1", 2, "磅", "英吋", "0", "1500"}, {"P2", 1, "令", "台尺", "0", "250"}};
    for (const auto& [no, seq, pricing, unit, reams, sheets] : lines)
        test::InsertRow(c, "進貨明細", Values{{"進貨單號", no}, {"序", seq}, {"紙品代號", "A"}, {"紙品名稱", "道林"}, {"計價單位", pricing},
                                              {"單位", unit}, {"令", reams}, {"張", sheets}});
}

class PurchaseDaily : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        // Purchases only. A test that also needs sales has to seed them itself.
        SeedDetailPurchases(c());
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(PurchaseDaily, EveryKindOfLineTheDocumentOnItsFirstRow)
{
    // One line gets a remark, so that Field2 has exactly one text to print.
    c().exec(S("UPDATE 進貨明細 SET 說明 = '急件' WHERE 進貨單號 = 'P1' AND 序 = 1"));
    rpt進貨日報明細 report({S("1131101"), S("1131130")});
    const report::Document d = report.run();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.texts(S("Field2")), QStringList{S("急件")});
    EXPECT_EQ(d.texts(S("txt進貨單號")), QStringList({S("P1"), S("P2")}));
    EXPECT_EQ(d.texts(S("txt單別")), QStringList({S("進貨"), S("退貨")}));
    EXPECT_EQ(d.texts(S("txt進貨日期")), QStringList({S("11/05"), S("11/06")}));
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("3令0張"), S("1,500磅"), S("250張")}));
    // Field1 is the number of lines in this report: two of P1 and one of P2.
    EXPECT_EQ(d.texts(S("Field1")), QStringList{S("3")});
    EXPECT_EQ(d.pages[0].text(S("Label1")), S("採購日報明細"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(report, S("rpt進貨日報明細"));
    // The vendor filter takes part of the name, and 華 matches 華紙 with its single line.
    const AnalysisStatement st = PurchaseDailyStatementOf({S(""), S("9999999"), S("華")});
    EXPECT_EQ(c().query(st.sql, st.params).size(), 1);
}

// A document of older data without a date prints no month and day in the daily lists.
TEST_F(PurchaseDaily, ADocumentWithoutADatePrintsNoDate)
{
    SeedDetailSales(c());
    // An empty date still lies in the range from empty to 9999999, since the bounds are compared
    // as text. With a real start date P2 would not be selected and the check would prove nothing.
    c().exec(S("UPDATE 進貨資料 SET 進貨日期 = '' WHERE 進貨單號 = 'P2'"));
    c().exec(S("UPDATE 銷貨資料 SET 銷貨日期 = '' WHERE 銷貨單號 = 'S2'"));
    rpt進貨日報明細 purchases({S(""), S("9999999")});
    rpt銷貨日報明細 sales({S(""), S("9999999")}, true);
    // Both reports are reached through their common base, so one loop can run them. They are
    // declared above and outlive the pointers.
    const struct {
        report::Layout* layout;
        const char* field;
        QStringList dates;
    } cases[] = {
        {&purchases, "txt進貨日期", {S("11/05")}},
        {&sales, "txt銷貨日期", {S("11/05"), S("11/07")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.field);
        const report::Document d = k.layout->run();
        EXPECT_EQ(d.texts(S(k.field)), k.dates);
    }
}

class PurchaseDailyWindow : public test::FormTest<frm進貨日報明細> {
protected:
    // The window opens on the month of this date, and both purchases are in it.
    ScopedToday today{QDate(2024, 11, 15)};
};

TEST_F(PurchaseDailyWindow, PrintsTheVendorsLinesOrSaysThereIsNothing)
{
    SeedDetailPurchases(c());
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131101"));
    ReportCapture cap;
    ui::retype(edit("txt廠商代號"), S("V1"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("Field1")), QStringList{S("2")});
    ui::retype(edit("txt廠商代號"), S("V9"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // A five-character month passes and is compared as text: as a start it takes in the month, as an
    // end it leaves the month out; a month that is none is refused.
    ui::retype(edit("txt廠商代號"), QString());
    // When refused is set it names the box that must get the focus, and the line count is not
    // looked at. In the third range "11312" sorts after "1131106", because the fifth character
    // decides, so all 3 lines are found. Months 13 and 00 are refused, once at each end.
    const struct {
        const char *from, *to;
        int lines;   // 0: nothing found
        const char* refused;
    } ranges[] = {{"11311", "1131130", 3, nullptr}, {"1131101", "11311", 0, nullptr}, {"11310", "11312", 3, nullptr},
                  {"11313", "1131130", 0, "txt日期_起"}, {"1131101", "11300", 0, "txt日期_末"}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::string(r.from) + "~" + r.to);
        ui::retype(edit("txt日期_起"), S(r.from));
        ui::retype(edit("txt日期_末"), S(r.to));
        rec.clear();
        // Captured reports pile up over the loop, so the count is taken before the click and must
        // grow by one.
        const int printed = cap.count();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (r.refused) {
            EXPECT_EQ(rec.texts(), QStringList{S("「採購日期」輸入錯誤!")});
            EXPECT_EQ(QApplication::focusWidget(), edit(r.refused));
        } else if (r.lines == 0) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
        } else {
            ASSERT_EQ(cap.count(), printed + 1);
            EXPECT_EQ(cap.last().doc.texts(S("Field1")), QStringList{QString::number(r.lines)});
        }
        // Checked after every outcome, also when the date was refused: the window must not rewrite
        // the start.
        EXPECT_EQ(edit("txt日期_起")->text(), S(r.from)) << "a month stays as typed";
    }
}

} // namespace
