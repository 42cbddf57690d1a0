// The consignment movement report: the ledger rebuilt from the documents of a range, opening rows
// per item or per customer, the report's lines, and its window.
#include "ConsignmentTestSupport.h"
#include "common/core/RocDate.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include "master/MasterTest.h"
#include "stock/Forms.h"
#include "stock/frm寄庫異動明細.h"
#include "stock/rpt寄庫異動明細.h"
#include "report/LayoutRegistry.h"
#include <QPushButton>

namespace {

class ConsignmentMovementTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        cs::prepare(c());
        auto doc = [&](ConsignmentDirection d, const char* customer, const char* product, double reams, const char* date) {
            SaveDocument(c(), ConsignmentDocument(d), cs::document(c(), S(customer), S(product), reams, 0, S(date)));
        };
        doc(ConsignmentDirection::Intake, "C01", "P01", 10, "1131105");
        doc(ConsignmentDirection::Intake, "C02", "P01", 4, "1131202");
        doc(ConsignmentDirection::Withdrawal, "C01", "P01", 2.5, "1131210");
        doc(ConsignmentDirection::Intake, "C02", "P03", 1234, "1131215");
    }
    QStringList rows(const ConsignmentMovementFilter& f)
    {
        RepairConsignmentBalances(c());
        const ConsignmentMovementStatement st = ConsignmentMovementRows(f);
        QStringList out;
        for (const db::Row& r : c().query(st.sql, st.params))
            out << S("%1 %2 %3 %4").arg(r.text(S("紙品代號")).trimmed(), r.text(S("單別")), NumberToText(r.number(S("數量"))),
                                       NumberToText(r.number(S("庫存"))));
        return out;
    }
};

TEST_F(ConsignmentMovementTest, TheLedgerHoldsTheRangesMovementsAndEachItemsOpening)
{
    const struct {
        const char* name;
        ConsignmentMovementFilter filter;
        QStringList expected;
    } cases[] = {
        {"December, every customer",
         {S("1131201"), S("1131231")},
         {S("P01 起初 0 11.5"), S("P01 入庫 4 11.5"), S("P01 出庫 -2.5 11.5"), S("P02 起初 0 0"), S("P03 起初 0 1234"),
          S("P03 入庫 1234 1234"), S("P04 起初 0 0")}},
        {"items without stock left out",
         {S("1131201"), S("1131231"), {}, {}, {}, true},
         {S("P01 起初 0 11.5"), S("P01 入庫 4 11.5"), S("P01 出庫 -2.5 11.5"), S("P03 起初 0 1234"), S("P03 入庫 1234 1234")}},
        {"one customer by its short name, no end date",
         {S("1131101"), QString(), {}, {}, S("大同")},
         {S("P01 起初 0 7.5"), S("P01 入庫 10 11.5"), S("P01 出庫 -2.5 11.5")}},
        {"an item by a part of its name",
         {QString(), QString(), {}, S("牛皮"), {}},
         {S("P03 起初 0 1234"), S("P03 入庫 1234 1234")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(rows(k.filter), k.expected);
    }
}

// A year and month alone (five characters) pass the date check and are compared as text: as the
// first date the month is in, as the last date every day of it is out.
TEST_F(ConsignmentMovementTest, AYearAndMonthAloneBoundTheRangeAsText)
{
    const struct {
        const char *from, *to;
        QStringList movements;
    } cases[] = {
        {"11312", "1131231", {S("P01 入庫 4 11.5"), S("P01 出庫 -2.5 11.5"), S("P03 入庫 1234 1234")}},
        {"1131101", "11312", {S("P01 入庫 10 11.5")}},
        {"11311", "11311", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " " + k.to);
        EXPECT_NE(CheckRocDate(S(k.from)), 9);
        QStringList moved = rows({S(k.from), S(k.to)});
        moved.erase(std::remove_if(moved.begin(), moved.end(), [](const QString& r) { return r.contains(S("起初")); }), moved.end());
        EXPECT_EQ(moved, k.movements);
    }
}

// Each movement row carries what the consignment views give for its document line: the signed
// quantity in the item's unit (sheets as reams in 令, units as they are otherwise), the customer,
// the remark and, on a withdrawal, its delivery place; for every customer and for one.
TEST_F(ConsignmentMovementTest, EachMovementIsItsDocumentLineAsTheViewsGiveIt)
{
    auto doc = [&](ConsignmentDirection d, const char* customer, const char* product, double reams, double sheets, const char* date) {
        SaveDocument(c(), ConsignmentDocument(d), cs::document(c(), S(customer), S(product), reams, sheets, S(date)));
    };
    doc(ConsignmentDirection::Intake, "C01", "P01", 2, 250, "1131206");
    doc(ConsignmentDirection::Withdrawal, "C02", "P03", 0, 34, "1131220");
    c().exec(S("UPDATE 寄庫出庫資料 SET 廠商代號 = 'V1', 廠商簡稱 = '永豐倉' WHERE 紙品代號 = 'P03'"));
    const QString columns = S("紙品代號, 紙品名稱, 單號, 日期, 數量, 客戶代號, 客戶簡稱, 備註, 廠商代號, 廠商簡稱");
    auto text = [](const db::Rows& rows) {
        QStringList out;
        for (const db::Row& r : rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << (r.columns()[i] == S("數量") ? NumberToText(r.number(i)) : r.text(i).trimmed());
            out << cells.join('|');
        }
        out.sort();
        return out;
    };
    for (const char* customer : {"", "大同"}) {
        SCOPED_TRACE(customer);
        ConsignmentMovementFilter f{S("1131201"), S("1131231")};
        f.customer = S(customer);
        RepairConsignmentBalances(c());
        const ConsignmentMovementStatement st = ConsignmentMovementRows(f);
        const db::Rows got = c().query(S("SELECT ") + columns + S(" FROM (") + st.sql + S(") m WHERE 單別 <> '起初'"), st.params);
        QString views = S("SELECT 紙品代號, 紙品名稱, 單號, 日期, 數量, COALESCE(客戶代號, '') AS 客戶代號, COALESCE(客戶簡稱, '') AS 客戶簡稱, "
                          "COALESCE(備註, '') AS 備註, COALESCE(廠商代號, '') AS 廠商代號, COALESCE(廠商簡稱, '') AS 廠商簡稱 FROM 盤點記錄表_寄庫入庫 "
                          "WHERE 日期 BETWEEN '1131201' AND '1131231' %1 UNION ALL SELECT 紙品代號, 紙品名稱, 單號, 日期, 0 - 數量, "
                          "COALESCE(客戶代號, ''), COALESCE(客戶簡稱, ''), COALESCE(備註, ''), COALESCE(廠商代號, ''), COALESCE(廠商簡稱, '') "
                          "FROM 盤點記錄表_寄庫出庫 WHERE 日期 BETWEEN '1131201' AND '1131231' %1");
        views = views.arg(*customer ? S("AND 客戶簡稱 LIKE '%大同%'") : QString());
        const QStringList expected = text(c().query(views));
        EXPECT_EQ(text(got), expected);
        EXPECT_EQ(expected.size(), *customer ? 2 : 5);
    }
    EXPECT_TRUE(text(c().query(S("SELECT 廠商簡稱 FROM 寄庫出庫資料 WHERE 紙品代號 = 'P03'"))).contains(S("永豐倉")));
}

TEST_F(ConsignmentMovementTest, TheReportPrintsMovementsUnderTheirItem)
{
    const ConsignmentMovementFilter f{S("1131201"), S("1131231")};
    rpt寄庫異動明細 report(f);
    const report::Document d = report.run();
    EXPECT_EQ(d.texts(S("txt紙品代號")), (QStringList{S("P01"), S("P02"), S("P03"), S("P04")}));
    EXPECT_EQ(d.texts(S("txt目前數量")).value(0), S("11.5 令"));
    EXPECT_EQ(d.texts(S("txt目前數量")).value(2), S("1,234 張"));
    EXPECT_EQ(d.texts(S("txt數量")), (QStringList{S("4"), S("-2.5"), S("1,234")})) << "opening rows print no line";
    EXPECT_EQ(d.texts(S("txt日期起迄")).value(0), S("113/12/01～113/12/31"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(report, S("rpt寄庫異動明細"));
}

// Both layouts head every page with the company, the title, the customer searched, the date range
// and the print date; they print no page number.
TEST_F(ConsignmentMovementTest, TheHeadingNamesTheCustomerAndTheRangeAndNoPageNumber)
{
    const ConsignmentMovementFilter f{S("1131201"), S(""), {}, {}, S("中華")};
    rpt寄庫異動明細 report(f);
    rpt寄庫異動明細1 older(f);
    for (report::Layout* layout : {static_cast<report::Layout*>(&report), static_cast<report::Layout*>(&older)}) {
        SCOPED_TRACE(layout->name().toStdString());
        const report::Document d = layout->run();
        ASSERT_FALSE(d.pages.empty());
        const report::Page& page = d.pages.front();
        EXPECT_EQ(page.text(S("lbl表名")), S("寄庫異動明細"));
        EXPECT_EQ(page.text(S("lbl客戶")), S("客        戶："));
        EXPECT_EQ(page.text(S("txt客戶")), S("中華"));
        EXPECT_EQ(page.text(S("txt日期起迄")), S("113/12/01～999/99/99"));
        EXPECT_EQ(page.text(S("lbl印表日期")), S("印表日期："));
        EXPECT_TRUE(page.find(S("txt頁次")).empty());
        EXPECT_FALSE(page.containsText(S("頁　　次：")));
    }
}

// Movements over three pages and more: both layouts head every page, print each movement once and
// close the report with its rule on the last page only.
TEST_F(ConsignmentMovementTest, ALongReportHeadsEveryPage)
{
    for (int i = 0; i < 120; ++i)
        SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P02"), 1, 0, S("1131220")));
    RepairConsignmentBalances(c());
    const ConsignmentMovementFilter f{S("1131201"), S("1131231")};
    rpt寄庫異動明細 report(f);
    rpt寄庫異動明細1 older(f);
    for (report::Layout* layout : {static_cast<report::Layout*>(&report), static_cast<report::Layout*>(&older)}) {
        SCOPED_TRACE(layout->name().toStdString());
        const report::Document d = layout->run();
        ASSERT_GE(d.pageCount(), 3);
        int lines = 0;
        for (const report::Page& page : d.pages) {
            SCOPED_TRACE(page.number);
            EXPECT_EQ(page.text(S("lbl表名")), S("寄庫異動明細"));
            EXPECT_EQ(page.text(S("txt日期起迄")), S("113/12/01～113/12/31"));
            EXPECT_FALSE(page.texts(S("txt數量")).isEmpty());
            EXPECT_EQ(page.find(S("lin報表")).size(), page.number == d.pageCount() ? 1u : 0u);
            lines += page.texts(S("txt數量")).size();
        }
        EXPECT_EQ(lines, 123);
        // Each item's line once, where the item begins.
        QStringList items = d.texts(S("txt紙品代號"));
        const qsizetype printed = items.size();
        items.removeDuplicates();
        EXPECT_EQ(items.size(), printed);
        EXPECT_TRUE(items.contains(S("P02")));
    }
}

// However many movements the report's first item has, an item's line stands on the page of its first
// movement that prints, opening rows before it or not: never alone at the foot of a page with its
// movements on the next.
TEST_F(ConsignmentMovementTest, AnItemsLineIsNeverLeftAloneAtAPagesFoot)
{
    for (int n = 1; n <= 30; ++n)
        c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES (?, '紙', '令')"), {S("Q%1").arg(n, 2, 10, QLatin1Char('0'))});
    ImportProductsAsConsignmentItems(c());
    // Every other item brings stock from before the range: its opening row prints no line; one item
    // brings nothing else.
    for (int n = 1; n <= 30; ++n) {
        const QString item = S("Q%1").arg(n, 2, 10, QLatin1Char('0'));
        if (n % 2) SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), item, 1, 0, S("1131105")));
        if (n != 15) SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), item, 1, 0, S("1131220")));
    }
    const ConsignmentMovementFilter f{S("1131201"), S("1131231")};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 1, 0, S("1131220")));
        RepairConsignmentBalances(c());
        const report::Document d = rpt寄庫異動明細(f).run();
        ASSERT_GE(d.pageCount(), 2);
        for (const report::Page& page : d.pages) {
            SCOPED_TRACE(page.number);
            double lastItem = -1, lastLine = -1;
            for (const report::Item* i : page.find(S("txt紙品代號")))
                if (i->text != S("Q15")) lastItem = std::max(lastItem, i->rect.top());   // Q15 has no line to print
            for (const report::Item* i : page.find(S("txt數量"))) lastLine = std::max(lastLine, i->rect.top());
            if (lastItem >= 0) EXPECT_LT(lastItem, lastLine) << "the page's last item has a movement under it";
        }
    }
}

// The history reads an undated document (converted) first in its item, as the embedded engine
// sorts a missing date, on either engine.
TEST_F(ConsignmentMovementTest, TheHistoryReadsAnUndatedDocumentFirstInItsItem)
{
    c().exec(S("UPDATE 寄庫入庫資料 SET 日期 = NULL WHERE 客戶代號 = 'C02' AND 紙品代號 = 'P01'"));
    const ConsignmentMovementStatement st = ConsignmentHistoryRows({S(""), S("1131231"), S("P01")});
    QStringList quantities;
    for (const db::Row& r : c().query(st.sql, st.params)) quantities << NumberToText(r.number(S("數量")));
    EXPECT_EQ(quantities, (QStringList{S("4"), S("10"), S("-2.5")}));
}

// The older report (no window opens it): the whole history up to the last date, the movements
// before the first date silent, the item's consigned quantity without a unit.
TEST_F(ConsignmentMovementTest, TheOlderReportPrintsTheHistoryFromTheFirstDate)
{
    if (!report::createLayout(S("rpt寄庫異動明細1"))) registerStockForms();
    RepairConsignmentBalances(c());
    const struct {
        ConsignmentMovementFilter filter;
        QStringList items, lines;
    } cases[] = {
        {{S("1131201"), S("1131231")}, {S("P01"), S("P03")}, {S("4"), S("-2.5"), S("1,234")}},
        {{S("1131101"), S("1131210")}, {S("P01")}, {S("10"), S("4"), S("-2.5")}},
        {{S("1131201"), S("1131231"), S("P03")}, {S("P03")}, {S("1,234")}},
        {{S(""), S(""), {}, {}, S("中華")}, {S("P01"), S("P03")}, {S("4"), S("1,234")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.filter.dateFrom.toStdString() + " " + k.filter.customer.toStdString());
        rpt寄庫異動明細1 report(k.filter);
        const report::Document d = report.run();
        EXPECT_EQ(d.texts(S("txt紙品代號")), k.items);
        EXPECT_EQ(d.texts(S("txt數量")), k.lines);
        EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
        EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    }
    rpt寄庫異動明細1 report({S("1131201"), S("1131231")});
    const report::Document d = report.run();
    EXPECT_EQ(d.texts(S("txt目前數量")).value(0), S("11.5"));
    EXPECT_FALSE(d.pages.front().containsText(S("送貨地")));
    EXPECT_EQ(report::createLayout(S("rpt寄庫異動明細1"))->run().texts(S("txt數量")).size(), 4) << "every movement";
    ExpectPdfExport(report, S("rpt寄庫異動明細1"));
}

using MovementWindowTest = mt::FormTest<frm寄庫異動明細>;

TEST_F(MovementWindowTest, PreviewsTheMonthAndSaysWhenNothingMatches)
{
    ScopedToday today(QDate(2024, 12, 5));
    cs::prepare(c());
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P02"), 3, 0, S("1131204")));
    c().exec(S("UPDATE 寄庫客戶庫存明細 SET 令數 = 1"));   // repaired before the report
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131201"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1131231"));
    ReportCapture capture;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().doc.texts(S("txt數量")), QStringList{S("3")});
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 令數 FROM 寄庫客戶庫存明細"))), 3);
    edit("txt產品代號")->setText(S("ZZ"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    edit("txt日期_起")->setText(S("1131345"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.lastText(), S("「日期」日期輸入錯誤!"));
    EXPECT_EQ(capture.count(), 1);
}

// What is pressed while the ledger is made (預覽列印 again, 列印, 離開, Esc, the close box) is dropped:
// one report, and the window stays open.
TEST_F(MovementWindowTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    ScopedToday today(QDate(2024, 12, 5));
    cs::prepare(c());
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P02"), 3, 0, S("1131204")));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    auto button = [](QWidget* f, const char* name) { return ui::find<QPushButton>(f, S(name)); };
    const Case cases[] = {
        {"預覽列印 again", [&](QWidget* f) { ui::queueClick(button(f, "ssc預覽列印")); }},
        {"列印", [&](QWidget* f) { ui::queueClick(button(f, "ssc列印")); }},
        {"離開", [&](QWidget* f) { ui::queueClick(button(f, "ssc回前畫面_列印")); }},
        {"Esc", [&](QWidget* f) { ui::queueKey(button(f, "ssc預覽列印"), Qt::Key_Escape); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        ReportCapture capture;
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(capture.count(), 1) << rec.lastText().toStdString();
    }
}

// The dates as typed (keys, then Tab), previewed: the movements' quantities and the heading's range;
// open ends, a start after the end, a year end, one day, a year-99 date, a month as the start.
TEST_F(MovementWindowTest, PreviewsTheTypedDatesWithTheirMovementsAndHeading)
{
    ScopedToday today(QDate(2024, 12, 5));
    cs::prepare(c());
    auto doc = [&](ConsignmentDirection d, const char* customer, const char* product, double reams, const char* date) {
        SaveDocument(c(), ConsignmentDocument(d), cs::document(c(), S(customer), S(product), reams, 0, S(date)));
    };
    doc(ConsignmentDirection::Intake, "C01", "P01", 10, "1131105");
    doc(ConsignmentDirection::Intake, "C02", "P01", 4, "1131202");
    doc(ConsignmentDirection::Withdrawal, "C01", "P01", 2.5, "1131210");
    doc(ConsignmentDirection::Intake, "C02", "P03", 1234, "1131215");
    doc(ConsignmentDirection::Intake, "C01", "P02", 3, "0991231");
    doc(ConsignmentDirection::Intake, "C01", "P02", 1, "1140105");
    open();
    const struct {
        const char *from, *to;
        QStringList quantities;   // of the movements, by product and date
        const char* shown;
    } cases[] = {
        {"1131210", "", {S("-2.5"), S("1"), S("1,234")}, "113/12/10～999/99/99"},
        {"", "1131202", {S("10"), S("4"), S("3")}, "～113/12/02"},
        {"", "", {S("10"), S("4"), S("-2.5"), S("3"), S("1"), S("1,234")}, "～999/99/99"},
        {"1131211", "1131210", {}, "113/12/11～113/12/10"},
        {"1131225", "1140105", {S("1")}, "113/12/25～114/01/05"},
        {"1131210", "1131210", {S("-2.5")}, "113/12/10～113/12/10"},
        {"991231", "1131105", {S("10"), S("3")}, "99/12/31～113/11/05"},
        {"11312", "1131231", {S("4"), S("-2.5"), S("1,234")}, "1/13/12～113/12/31"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt日期_起"), S(k.from));
        ui::key(edit("txt日期_起"), Qt::Key_Tab);
        ui::retype(edit("txt日期_末"), S(k.to));
        ui::key(edit("txt日期_末"), Qt::Key_Tab);
        ReportCapture capture;
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(capture.count(), 1);
        EXPECT_EQ(capture.last().doc.texts(S("txt數量")), k.quantities);
        EXPECT_EQ(capture.last().doc.texts(S("txt日期起迄")).value(0), S(k.shown));
    }
}


// The product button fills code and name and goes on to the name, chosen or not; the customer
// button writes the chosen customer's short name, not its code, and stays in the box; Esc there
// changes nothing. Enter goes from field to field.
TEST_F(MovementWindowTest, TheLookupsFillTheFiltersAndEnterMovesOn)
{
    cs::prepare(c());
    registerStockForms();
    registerMasterForms();
    open();
    EXPECT_EQ(form->focusWidget(), edit("txt產品代號"));
    const auto pick = [this](const char* button, const QStringList& answer) {
        QString asked;
        ui::whenModal([&asked, answer](QWidget* w) {
            asked = w->objectName() + S("/") + test::lookupKey(w);
            test::answerLookup(w, answer);
        });
        ui::click(ui::find<QPushButton>(form, S(button)));
        ui::settle();
        return asked;
    };
    edit("txt產品代號")->setText(S(" p0 "));
    ui::focus(edit("txt日期_末"));
    EXPECT_EQ(pick("scmd產品代號", {S("P01"), S("道林 ")}), S("frm紙品輔助視窗_寄庫/p0"));
    EXPECT_EQ(edit("txt產品代號")->text() + S("|") + edit("txt產品名稱")->text(), S("P01|道林"));
    EXPECT_EQ(form->focusWidget(), edit("txt產品名稱"));
    ui::focus(edit("txt日期_末"));
    pick("scmd產品代號", {});
    EXPECT_EQ(edit("txt產品代號")->text() + S("|") + edit("txt產品名稱")->text(), S("P01|道林"));
    EXPECT_EQ(form->focusWidget(), edit("txt產品名稱"));

    edit("txt客戶代號")->setText(S("C"));
    ui::focus(edit("txt日期_末"));
    pick("scmd客戶代號", {});
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C"));
    EXPECT_NE(form->focusWidget(), edit("txt客戶代號"));
    EXPECT_EQ(pick("scmd客戶代號", {S("C02"), S("中華")}), S("frm客戶輔助視窗/C"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("中華"));
    EXPECT_EQ(form->focusWidget(), edit("txt客戶代號"));

    ui::focus(edit("txt產品代號"));
    for (const char* next : {"txt產品名稱", "txt日期_起", "txt日期_末", "txt客戶代號"}) {
        ui::key(form->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(form->focusWidget()->objectName(), S(next));
    }
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" | ")).toStdString();
}

} // namespace
