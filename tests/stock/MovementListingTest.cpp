// The product movement listing (window and page model) and the cost carry-forward (domain and dialog).
#include "DocumentTemplates.h"
#include "ReportCapture.h"
#include "StockTestSupport.h"
#include "master/MasterTest.h"
#include "master/StockFixture.h"
#include "stock/CostCarryForward.h"
#include "common/core/WorkTable.h"
#include "stock/ProductMovement.h"
#include "stock/frm紙品異動明細.h"
#include "stock/frm紙品結轉成本.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <utility>
#include <QProgressBar>
#include <QPushButton>

namespace {

DocumentModel dated(DocumentModel d, const char* column, const char* date)
{
    d.header[S(column)] = S(date);
    return d;
}

class MovementListingTest : public mt::FormTest<frm紙品異動明細> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 5));
        sk::prepare(c());
        sk::registerProductLookup();
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('大華紙業')"));
        // P01: in A 10 on 1131105, out A 3 on 1131203, A -> B 2 on 1131210, in A 1 on 1250105 (after the month).
        SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In),
                     dated(sk::adjustment(AdjustmentKind::In, {{S("P01"), 10}}), "入庫日期", "1131105"));
        SaveDocument(c(), AdjustmentDocument(AdjustmentKind::Out),
                     dated(sk::adjustment(AdjustmentKind::Out, {{S("P01"), 3}, {S("P02"), 1}}), "出庫日期", "1131203"));
        SaveDocument(c(), TransferDocument(), dated(sk::transfer({{S("P01"), S("A"), S("B"), 2}}), "日期", "1131210"));
        SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In),
                     dated(sk::adjustment(AdjustmentKind::In, {{S("P01"), 1}}), "入庫日期", "1140105"));
    }
    void TearDown() override
    {
        FormTest::TearDown();
        today.reset();
    }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(MovementListingTest, PrintsTheMovementsOfTheChosenProducts)
{
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131201"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1131231"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt產品代號"));
    sk::chooseInLookup(S("P01"));
    ui::click(button("scmd產品代號"));
    EXPECT_EQ(edit("txt產品代號")->text(), S("P01"));
    EXPECT_EQ(edit("txt產品名稱")->text(), S("道林紙"));

    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt紙品異動明細"));
    EXPECT_EQ(doc.texts(S("txt紙品代號")), QStringList({S("P01")}));
    EXPECT_EQ(doc.texts(S("txt庫存")), QStringList({S("8")})) << "the product's stock now";
    // The movement before the start date takes no space; the one after the end date is not read.
    EXPECT_EQ(doc.texts(S("txt單別")), QStringList({S("調整出"), S("撥入"), S("撥出")}));
    EXPECT_EQ(doc.texts(S("txt數量")), QStringList({S("-3"), S("2"), S("-2")}));
    EXPECT_EQ(doc.texts(S("txt日期")), QStringList({S("113/12/03"), S("113/12/10"), S("113/12/10")}));
    EXPECT_EQ(doc.texts(S("txt件數")), QStringList({S("4")})) << "the hidden row counts";
    EXPECT_EQ(doc.pages[0].text(S("txt日期起")), S("113/12/01"));
    EXPECT_EQ(doc.pages[0].text(S("txt公司名稱")), S("大華紙業"));
    // The detail columns and their captions stand where the form has them (left edge counted from
    // the product code's, and width).
    const report::Page& page = doc.pages[0];
    const double origin = page.find(S("txt紙品代號")).front()->rect.left() - 90;
    for (const auto& [name, left, width] : {std::tuple{"txt日期", 7230, 855}, {"lbl倉別", 8100, 750}, {"txt數量", 8865, 990},
                                            {"lbl客戶簡稱", 9870, 855}}) {
        const std::vector<const report::Item*> found = page.find(S(name));
        ASSERT_FALSE(found.empty()) << name;
        const QRectF r = found.back()->rect;   // the column's, after the heading's warehouse
        EXPECT_EQ(r.left() - origin, left) << name;
        EXPECT_EQ(r.width(), width) << name;
    }

    // One warehouse: its rows, and its balance as the stock.
    ui::retype(edit("txt日期_起"), S(""));
    ui::retype(edit("txt日期_末"), S(""));
    combo("cbo倉別")->setEditText(S("B"));
    ui::click(button("ssc列印"));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    EXPECT_EQ(cap.last().doc.texts(S("txt單別")), QStringList({S("撥入")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt庫存")), QStringList({S("2")}));
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt日期迄")), S("999/99/99"));
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt倉別")), S("B"));
}

// However many movements the listing's first product has, a product's line stands on the page of its
// first movement that prints: never alone at the foot of a page with its movements on the next.
TEST_F(MovementListingTest, AProductsLineIsNeverLeftAloneAtAPagesFoot)
{
    std::vector<std::pair<QString, QVariant>> lines;
    for (int n = 1; n <= 40; ++n) {
        const QString code = S("Q%1").arg(n, 2, 10, QLatin1Char('0'));
        c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES (?, '紙', '令')"), {code});
        lines.push_back({code, 1});
    }
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), dated(sk::adjustment(AdjustmentKind::In, lines), "入庫日期", "1131205"));
    open();
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In),
                     dated(sk::adjustment(AdjustmentKind::In, {{S("P01"), 1}}), "入庫日期", "1131206"));
        ReportCapture cap;
        ui::click(button("ssc預覽列印"));
        ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        const report::Document& doc = cap.last().doc;
        ASSERT_GE(doc.pageCount(), 2);
        for (const report::Page& page : doc.pages) {
            SCOPED_TRACE(page.number);
            double lastProduct = -1, lastLine = -1;
            for (const report::Item* i : page.find(S("txt紙品代號"))) lastProduct = std::max(lastProduct, i->rect.top());
            for (const report::Item* i : page.find(S("txt數量"))) lastLine = std::max(lastLine, i->rect.top());
            if (lastProduct >= 0) EXPECT_LT(lastProduct, lastLine) << "the page's last product has a movement under it";
        }
    }
}

// What is pressed while the ledger is made (預覽列印 again, 離開, Esc) is dropped: one report, and
// the window stays open.
TEST_F(MovementListingTest, InputQueuedWhileTheLedgerIsMadeIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc回前畫面_列印"))); }},
        {"Esc", [](QWidget* f) { ui::queueKey(ui::find<QPushButton>(f, S("ssc預覽列印")), Qt::Key_Escape); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        ReportCapture cap;
        k.queue(form);
        ui::click(button("ssc預覽列印"));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        delete form.data();
        ui::settle();
    }
}

TEST_F(MovementListingTest, RefusesBadDatesAndReportsNothingFound)
{
    open();
    ui::retype(edit("txt日期_末"), S("1131301"));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.lastText(), S("「日期」日期輸入錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_末"));
    ui::retype(edit("txt日期_末"), S("1131231"));
    ui::retype(edit("txt產品代號"), S("P03"));
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_TRUE(cap.empty());
    key(Qt::Key_Escape);
    ui::settle();
    EXPECT_FALSE(form);
}

// Enter moves on from every box as Tab does; the product boxes keep what is typed as it is typed, and a
// code in small letters still finds its product.
TEST_F(MovementListingTest, EnterMovesOnAsTabAndTheProductBoxesKeepTheirLetters)
{
    open();
    // The warehouse box is typed in: its own text box holds the focus.
    for (const char* name : {"txt日期_起", "txt日期_末", "txt產品代號", "txt產品名稱", "cbo倉別"}) {
        SCOPED_TRACE(name);
        QWidget* box = ui::find<QWidget>(form, S(name));
        ui::focus(box);
        QWidget* typed = QApplication::focusWidget();
        ui::key(typed, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, typed);
        ui::focus(box);
        ui::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    ui::retype(edit("txt產品代號"), S("p01"));
    ui::retype(edit("txt產品名稱"), S("paper"));
    EXPECT_EQ(edit("txt產品代號")->text(), S("p01"));
    EXPECT_EQ(edit("txt產品名稱")->text(), S("paper"));
    ui::retype(edit("txt產品名稱"), S(""));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList({S("P01")}));
}

// The period opens on the first and the last day of this month, however long the month is.
TEST_F(MovementListingTest, ThePeriodOpensOnTheCurrentMonth)
{
    for (const auto& [day, from, to] : {std::tuple{QDate(2024, 2, 10), "1130201", "1130229"},
                                         {QDate(2023, 2, 28), "1120201", "1120228"},
                                         {QDate(2024, 1, 31), "1130101", "1130131"}}) {
        SCOPED_TRACE(from);
        ScopedToday at(day);
        auto* w = new frm紙品異動明細;
        w->show();
        ui::settle();
        EXPECT_EQ(ui::find<QLineEdit>(w, S("txt日期_起"))->text(), S(from));
        EXPECT_EQ(ui::find<QLineEdit>(w, S("txt日期_末"))->text(), S(to));
        delete w;
        ui::settle();
    }
}

// A product whose movements all precede the start prints its band with no visible row, and the
// closing count takes in every hidden row. The heading shows the warehouse chosen, none without one.
// A two-digit year is padded when the box is left, and again when it was not left.
TEST_F(MovementListingTest, RowsBeforeTheStartAreHiddenButCounted)
{
    open();
    ui::retype(edit("txt日期_起"), S("1131204"));
    ui::retype(edit("txt產品代號"), S("P0"));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.texts(S("txt紙品代號")), QStringList({S("P01"), S("P02")}));
    EXPECT_EQ(doc.texts(S("txt單別")), QStringList({S("撥入"), S("撥出")}));
    EXPECT_EQ(doc.texts(S("txt件數")), QStringList({S("5")}));
    const auto headingWarehouse = [](const report::Page& page) {
        QStringList shown;
        for (const report::Item* i : page.find(S("txt倉別")))
            if (i->section != S("Detail")) shown << i->text;
        return shown;
    };
    EXPECT_EQ(headingWarehouse(doc.pages[0]), QStringList());

    combo("cbo倉別")->setEditText(S("A"));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 2) << rec.lastText().toStdString();
    EXPECT_EQ(headingWarehouse(cap.last().doc.pages[0]), QStringList{S("A")});
    EXPECT_EQ(cap.last().doc.texts(S("txt倉別")).count(S("A")), 2) << "the heading's and the transfer's";
    combo("cbo倉別")->setEditText(S(""));

    edit("txt日期_起")->setFocus();
    ui::retype(edit("txt日期_起"), S("991201"));
    ui::focus(edit("txt產品名稱"));
    EXPECT_EQ(edit("txt日期_起")->text(), S("0991201"));
    edit("txt日期_起")->setText(S("991201"));   // not left
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 3) << rec.lastText().toStdString();
    EXPECT_EQ(edit("txt日期_起")->text(), S("0991201"));
    EXPECT_EQ(cap.last().doc.texts(S("txt單別")).size(), 5);
}

// Each warehouse chosen alone lists its rows of the listing of every warehouse, and its products'
// stock in it: the warehouses add up to every row and to each product's stock.
TEST_F(MovementListingTest, EachWarehouseReadAloneIsItsShareOfTheWhole)
{
    open();
    ui::retype(edit("txt日期_起"), S(""));
    ui::retype(edit("txt日期_末"), S(""));
    ReportCapture cap;
    const auto listing = [&](const char* warehouse) {
        combo("cbo倉別")->setEditText(S(warehouse));
        ui::click(button("ssc預覽列印"));
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        std::map<QString, double> stock;
        QStringList rows;
        QString product;
        for (const report::Page& p : cap.last().doc.pages)
            for (const report::Item& i : p.items) {
                if (i.name == S("txt紙品代號")) product = i.text;
                else if (i.name == S("txt庫存")) stock[product] = db::jetVal(QString(i.text).remove(QLatin1Char(',')));
                else if (i.name == S("txt數量")) rows << product + S(" ") + i.text;
            }
        return std::pair{stock, rows};
    };
    const auto [stock, rows] = listing("");
    std::map<QString, double> added;
    QStringList shared;
    for (const char* w : {"A", "B"}) {
        const auto [mine, lines] = listing(w);
        for (const auto& [product, q] : mine) added[product] += q;
        shared += lines;
    }
    EXPECT_EQ(added, stock);
    std::sort(shared.begin(), shared.end());
    QStringList all = rows;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(shared, all);
    EXPECT_EQ(stock.at(S("P01")), 8);
    // A warehouse nothing moved through lists nothing.
    combo("cbo倉別")->setEditText(S("C"));
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
}

// The dates as typed (keys, then Tab), previewed: the movements shown by their dates and the
// heading's ends. The rows up to the end are read and those before the start hidden, so a start
// after the end shows the products without a movement; open ends, a year end, one day, a year-99 date.
TEST_F(MovementListingTest, PreviewsTheTypedDatesWithTheirMovementsAndHeading)
{
    open();
    ui::retype(edit("txt產品代號"), S("P0"));
    const struct {
        const char *from, *to;
        QStringList dates;   // of the movements shown; null: nothing found
        const char *shownFrom, *shownTo;
        bool found = true;
    } cases[] = {
        {"1131210", "", {S("113/12/10"), S("113/12/10"), S("114/01/05")}, "113/12/10", "999/99/99"},
        {"", "1131203", {S("113/11/05"), S("113/12/03"), S("113/12/03")}, "", "113/12/03"},
        {"", "", {S("113/11/05"), S("113/12/03"), S("113/12/10"), S("113/12/10"), S("114/01/05"), S("113/12/03")}, "", "999/99/99"},
        {"1131204", "1131203", {}, "113/12/04", "113/12/03"},
        {"1131225", "1140105", {S("114/01/05")}, "113/12/25", "114/01/05"},
        {"1131203", "1131203", {S("113/12/03"), S("113/12/03")}, "113/12/03", "113/12/03"},
        {"991231", "1131105", {S("113/11/05")}, "99/12/31", "113/11/05"},
        {"", "1131104", {}, "", "", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt日期_起"), S(k.from));
        ui::key(edit("txt日期_起"), Qt::Key_Tab);
        ui::retype(edit("txt日期_末"), S(k.to));
        ui::key(edit("txt日期_末"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        ui::click(button("ssc預覽列印"));
        if (!k.found) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        const report::Document& d = cap.last().doc;
        EXPECT_EQ(d.texts(S("txt日期")), k.dates);
        EXPECT_EQ((QStringList{d.pages[0].text(S("txt日期起")), d.pages[0].text(S("txt日期迄"))}), (QStringList{S(k.shownFrom), S(k.shownTo)}));
    }
}

// The lookup closed without a choice leaves both boxes and moves on to the name. Nothing found up
// to the end date still recounts the product asked for from all its movements, and says so under 訊息.
TEST_F(MovementListingTest, ALookupWithoutChoiceAndNothingFound)
{
    open();
    ui::retype(edit("txt產品代號"), S("P02"));
    edit("txt產品名稱")->setText(S("銅"));
    sk::chooseInLookup(S(""));
    ui::click(button("scmd產品代號"));
    ui::settle();
    EXPECT_EQ(edit("txt產品代號")->text(), S("P02"));
    EXPECT_EQ(edit("txt產品名稱")->text(), S("銅"));
    EXPECT_EQ(form->focusWidget(), edit("txt產品名稱"));

    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 99 WHERE 紙品代號 = 'P02'"));
    ui::retype(edit("txt日期_起"), S(""));
    ui::retype(edit("txt日期_末"), S("1131130"));
    rec.clear();
    ReportCapture cap;
    ui::click(button("ssc列印"));
    EXPECT_TRUE(cap.empty());
    ASSERT_EQ(rec.messages().size(), 1u) << rec.texts().join(S(" / ")).toStdString();
    EXPECT_EQ(rec.last().text, S("查無任何資料!"));
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(c().scalar(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'P02'")).toDouble(), -1);
}

TEST_F(MovementListingTest, TheListingStatementReadsThisWorkstationsLedger)
{
    MovementListingFilter f{S(""), S("1131231"), S("p0"), S(""), S("")};
    RebuildMovementLedger(c(), f);
    const StockStatement st = MovementListingStatement(f);
    QStringList rows;
    for (const db::Row& r : c().query(st.sql, st.params)) rows << r.text(S("紙品代號")) + S(" ") + r.text(S("單別"));
    EXPECT_EQ(rows, QStringList({S("P01 調整入"), S("P01 調整出"), S("P01 撥入"), S("P01 撥出"), S("P02 調整出")}));
    gSessionId = S("OTHERPC\\clerk");
    EXPECT_TRUE(c().query(MovementListingStatement(f).sql, MovementListingStatement(f).params).empty());
}

// An undated movement reads first in its product, as the embedded engine sorts a missing date, on
// either engine.
TEST_F(MovementListingTest, AnUndatedMovementReadsFirstInItsProduct)
{
    MovementListingFilter f{S(""), S("1131231"), S("p0"), S(""), S("")};
    RebuildMovementLedger(c(), f);
    c().exec(S("UPDATE 盤點記錄表 SET 日期 = NULL WHERE 單別 = '撥出'"));
    const StockStatement st = MovementListingStatement(f);
    QStringList rows;
    for (const db::Row& r : c().query(st.sql, st.params)) rows << r.text(S("紙品代號")) + S(" ") + r.text(S("單別"));
    EXPECT_EQ(rows, QStringList({S("P01 撥出"), S("P01 調整入"), S("P01 調整出"), S("P01 撥入"), S("P02 調整出")}));
}

// A movement without its warehouse reads first among its document's; two alike but for their party
// by the party, also after the first was rewritten (to the end of the server's table).
TEST_F(MovementListingTest, AMovementWithoutItsWarehouseOrAlikeButForItsPartyReadsInOneOrder)
{
    MovementListingFilter f{S(""), S("1131231"), S("p0"), S(""), S("")};
    RebuildMovementLedger(c(), f);
    const auto listed = [&] {
        const StockStatement st = MovementListingStatement(f);
        QStringList rows;
        for (const db::Row& r : c().query(st.sql, st.params))
            if (r.text(S("單別")) == S("撥入")) rows << r.text(S("倉別")) + S(" ") + r.text(S("數量")) + S(" ") + r.text(S("客戶簡稱"));
        return rows;
    };
    c().exec(S("UPDATE 盤點記錄表 SET 單別 = '撥入', 倉別 = NULL WHERE 單別 = '撥出'"));
    EXPECT_EQ(listed(), (QStringList{S(" -2 "), S("B 2 ")}));
    c().exec(S("UPDATE 盤點記錄表 SET 倉別 = 'B', 數量 = 2, 客戶簡稱 = CASE WHEN 倉別 IS NULL THEN '乙' ELSE '甲' END WHERE 單別 = '撥入'"));
    for (const QString& station : {S("OTHERPC"), WorkSessionKey()})
        c().exec(S("UPDATE 盤點記錄表 SET 工作站 = ? WHERE 客戶簡稱 = '乙'"), {station});
    EXPECT_EQ(listed(), (QStringList{S("B 2 乙"), S("B 2 甲")}));
}

TEST_F(MovementListingTest, TheLedgerHoldsTheProductsWhoseCodeAndNameContainTheTexts)
{
    const struct {
        const char* code;
        const char* name;
        QStringList products;
    } cases[] = {
        {"p01", "", {S("P01")}},            // either case of a letter
        {"", "銅版", {S("P02")}},
        {"P0", "紙", {S("P01"), S("P02")}},  // only products that moved
        {"P01", "銅版", {}},
        {"0%", "", {}},                     // the text taken literally
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code + std::string(" / ") + k.name);
        RebuildMovementLedger(c(), {S(""), S("1131231"), S(k.code), S(k.name), S("")});
        QStringList products;
        for (const db::Row& r : c().query(S("SELECT DISTINCT 紙品代號 FROM 盤點記錄表 WHERE 工作站 = ? ORDER BY 1"), {gSessionId}))
            products << r.text(0);
        EXPECT_EQ(products, k.products);
    }
}

// ---- cost carry-forward ----------------------------------------------------------------------------------

void addIntake(db::Connection& c, const char* number, const char* date, const std::vector<std::tuple<const char*, double, double, const char*>>& lines)
{
    c.exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期) VALUES (?, ?)"), {S(number), S(date)});
    int n = 0;
    for (const auto& [product, reams, amount, kind] : lines)
        c.exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 紙品代號, 令數, 小計, 單別) VALUES (?, ?, ?, ?, ?, ?)"),
               {S(number), ++n, S(product), reams, amount, S(kind)});
}

class CostCarryForwardTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sk::prepare(c());
        addIntake(c(), "R1", "1131010", {{"P01", 1, 10000, "進貨"}, {"P02", 2, 100, "進貨"}, {"P09", 1, 5, "進貨"}});
        addIntake(c(), "R2", "1131020", {{"P01", 2, 10000, "進貨"}, {"P02", -2, -100, "進貨"}});
        addIntake(c(), "R3", "1130901", {{"P03", 4, 100, "進貨"}});
    }
    double price(const char* product)
    {
        return c().scalar(S("SELECT 進貨牌價 FROM 紙品資料 WHERE 紙品代號 = ?"), {S(product)}).toDouble();
    }
};

TEST_F(CostCarryForwardTest, ThePeriodsAverageCostBecomesThePurchasePrice)
{
    ScopedToday today(QDate(2024, 12, 5));
    const CostCarryForwardResult r = CarryForwardPurchaseCost(c(), S("1131001"), S("1131031"));
    EXPECT_EQ(r.products, 3) << "a product missing from the master counts";
    EXPECT_DOUBLE_EQ(price("P01"), 6666.667);   // 20000 / 3
    EXPECT_DOUBLE_EQ(price("P02"), 0) << "quantities that cancel out";
    EXPECT_DOUBLE_EQ(price("P03"), 2.5) << "outside the period";
    EXPECT_TRUE(r.stamp.startsWith(S("2024/12/05 ")));
    EXPECT_EQ(c().scalar(S("SELECT 紙品成本結轉時間 FROM 系統資料")).toString(), r.stamp);

    const CostCarryForwardResult none = CarryForwardPurchaseCost(c(), S("1131201"), S("1131101"));
    EXPECT_EQ(none.products, 0);
    EXPECT_TRUE(none.stamp.isEmpty());
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 系統資料")).toInt(), 1);
}

// Quantities of 0.1 and 0.2 less a correction of 0.3 sum to 0, in binary to 5.55e-17: the price
// is 0, not the amounts' 1 divided by that.
TEST_F(CostCarryForwardTest, QuantitiesThatCancelOutInDecimalsGiveNoPrice)
{
    addIntake(c(), "R4", "1131015", {{"P03", 0.1, 10, "進貨"}, {"P03", 0.2, 20, "進貨"}, {"P03", -0.3, -29, "進貨"}});
    CarryForwardPurchaseCost(c(), S("1131001"), S("1131031"));
    EXPECT_DOUBLE_EQ(price("P03"), 0);
    EXPECT_DOUBLE_EQ(price("P01"), 6666.667);
}

// An average half-way at the fourth decimal goes up, though its binary quotient lies just below
// the half (7 / 4.48 is 1.5624999999999998); the quantities added up over two lines too, and a
// return to the vendor takes no part.
TEST_F(CostCarryForwardTest, AHalfWayAverageRoundsAwayFromZero)
{
    const struct {
        std::vector<std::tuple<const char*, double, double, const char*>> lines;
        double price;
    } cases[] = {
        {{{"P03", 4.48, 7, "進貨"}}, 1.563},
        {{{"P03", 1.12, 3, "進貨"}, {"P03", 3.36, 4, "進貨"}}, 1.563},
        {{{"P03", 0.5, 8, "進貨"}, {"P03", 1.676, 9, "進貨"}, {"P03", 3, 100, "退貨"}}, 7.813},   // 17 / 2.176
        {{{"P03", 4.48, 21, "進貨"}}, 4.688},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.price);
        c().exec(S("DELETE FROM 進料入庫明細 WHERE 紙品代號 = 'P03'"));
        addIntake(c(), QByteArray("H").append(QByteArray::number(++n)).constData(), "1131015", k.lines);
        CarryForwardPurchaseCost(c(), S("1131001"), S("1131031"));
        EXPECT_DOUBLE_EQ(price("P03"), k.price);
    }
}

// A date that is no day (or none) is refused before anything is written: the box's text is
// selected for the next entry; Ctrl+A selects it too.
TEST_F(CostCarryForwardTest, ADateThatIsNoDayIsRefusedAndNothingIsWritten)
{
    ScopedToday today(QDate(2024, 10, 25));
    const QString before = test::DumpDatabase(c());
    for (const char* typed : {"1130231", "1131332", "11310", ""}) {
        SCOPED_TRACE(typed);
        rec.clear();
        QWidget master;
        auto* dialog = new frm紙品結轉成本(&master);
        bool selected = false, open = false;
        ui::whenModal([&](QWidget* d) {
            QLineEdit* to = ui::find<QLineEdit>(d, S("txt日期(1)"));
            ui::retype(to, S(typed));
            ui::click(ui::find<QPushButton>(d, S("scmd確定")));
            open = d->isVisible();
            selected = to->hasFocus() && to->selectedText() == to->text();
            ui::click(ui::find<QPushButton>(d, S("scmd取消")));
        });
        EXPECT_EQ(dialog->exec(), QDialog::Rejected);
        EXPECT_EQ(rec.texts(), QStringList{S("「入庫日期」日期輸入錯誤!")});
        EXPECT_TRUE(open);
        EXPECT_TRUE(selected);
        delete dialog;
    }
    EXPECT_EQ(test::DumpDatabase(c()), before);
    // The procedure itself refuses the same.
    EXPECT_EQ(test::RefusalOf([&] { CarryForwardPurchaseCost(c(), S("1131001"), S("1130231")); }), S("「入庫日期」日期輸入錯誤!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The bar moves product by product during the run.
TEST_F(CostCarryForwardTest, TheBarShowsTheProductInHand)
{
    ScopedToday today(QDate(2024, 10, 25));
    QWidget master;
    auto* dialog = new frm紙品結轉成本(&master);
    QStringList shown;
    ui::whenModal([&](QWidget* d) {
        auto* bar = ui::find<QProgressBar>(d, S("ProgressBar1"));
        QObject::connect(bar, &QProgressBar::valueChanged, d, [&shown, bar](int v) { shown << S("%1/%2").arg(v).arg(bar->maximum()); });
        ui::retype(ui::find<QLineEdit>(d, S("txt日期(0)")), S("1131001"));
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_EQ(shown, (QStringList{S("1/3"), S("2/3"), S("3/3")}));
    delete dialog;
}

// What the clerk presses while the carry-forward runs (queued at its first product) is dropped:
// the period is carried forward once, the dialog stays up to the end of the run and then closes
// as a finished run closes it, and its one message is the count.
TEST_F(CostCarryForwardTest, InputQueuedWhileTheRunGoesOnIsDropped)
{
    ScopedToday today(QDate(2024, 10, 25));
    struct Case {
        const char* name;
        std::function<void(QWidget* d)> queue;
    };
    auto button = [](QWidget* d, const char* name) { return ui::find<QPushButton>(d, S(name)); };
    const Case cases[] = {
        {"計 算 again", [&](QWidget* d) { ui::queueSystemClick(button(d, "scmd確定")); }},
        {"計 算 again, posted", [&](QWidget* d) { ui::queueClick(button(d, "scmd確定")); }},
        {"取 消", [&](QWidget* d) { ui::queueSystemClick(button(d, "scmd取消")); }},
        {"取 消, posted", [&](QWidget* d) { ui::queueClick(button(d, "scmd取消")); }},
        {"the close box", [](QWidget* d) { ui::queueSystemClose(d); }},
        {"typing", [](QWidget* d) {
             ui::find<QLineEdit>(d, S("txt日期(1)"))->setFocus();
             ui::queueSystemKey(d, Qt::Key_9, S("9"));
             ui::queueKey(ui::find<QLineEdit>(d, S("txt日期(1)")), Qt::Key_8, Qt::NoModifier, S("8"));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        rec.clear();
        c().exec(S("UPDATE 紙品資料 SET 進貨牌價 = 0"));
        QWidget master;
        auto* dialog = new frm紙品結轉成本(&master);
        bool queued = false, shownThroughout = true;
        QString to;
        ui::whenModal([&](QWidget* d) {
            auto* bar = ui::find<QProgressBar>(d, S("ProgressBar1"));
            QObject::connect(bar, &QProgressBar::valueChanged, d, [&, d](int) {
                shownThroughout = shownThroughout && d->isVisible();
                if (std::exchange(queued, true)) return;
                k.queue(d);
            });
            ui::retype(ui::find<QLineEdit>(d, S("txt日期(0)")), S("1131001"));
            d->activateWindow();
            QApplication::setActiveWindow(d);
            ui::settle();
            ui::click(ui::find<QPushButton>(d, S("scmd確定")));
            to = ui::find<QLineEdit>(d, S("txt日期(1)"))->text();
        });
        EXPECT_EQ(dialog->exec(), QDialog::Accepted);
        ui::settle(20);
        EXPECT_TRUE(queued);
        EXPECT_TRUE(shownThroughout) << "no close under the run";
        EXPECT_EQ(rec.texts(), QStringList({S("已結轉「3」筆資料!")}));
        EXPECT_EQ(to, S("1131025"));
        EXPECT_DOUBLE_EQ(price("P01"), 6666.667);
        delete dialog;
    }
}

// A product refused after another was priced keeps nothing of the run: no price, no stamp in the
// settings or the caller's label, no count; the dialog stays with its period and an empty bar.
TEST_F(CostCarryForwardTest, AProductRefusedPartWayKeepsNothingOfTheRun)
{
    ScopedToday today(QDate(2024, 10, 25));
    if (test::engineUnderTest() == db::Engine::SQLite)
        c().execScript(S("CREATE TRIGGER zt_refuse_p02 BEFORE UPDATE ON 紙品資料 WHEN old.紙品代號 = 'P02' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
    else
        c().execScript(S("CREATE FUNCTION zt_refuse_p02() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "IF OLD.紙品代號 = 'P02' THEN RAISE EXCEPTION 'refused by test'; END IF; RETURN NEW; END $$; "
                         "CREATE TRIGGER zt_refuse_p02 BEFORE UPDATE ON 紙品資料 FOR EACH ROW EXECUTE FUNCTION zt_refuse_p02()"));
    const QString before = test::DumpDatabase(c());
    QWidget master;
    auto* stamp = new QLabel(S("-"), &master);
    stamp->setObjectName(S("lbl上次調整日期"));
    auto* dialog = new frm紙品結轉成本(&master);
    bool open = false;
    int bar = -1;
    ui::whenModal([&](QWidget* d) {
        ui::retype(ui::find<QLineEdit>(d, S("txt日期(0)")), S("1131001"));
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
        open = d->isVisible();
        bar = ui::find<QProgressBar>(d, S("ProgressBar1"))->value();
        ui::click(ui::find<QPushButton>(d, S("scmd取消")));
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_EQ(rec.lastTitle(), S("計算錯誤"));
    EXPECT_TRUE(rec.lastText().contains(S("refused by test"))) << rec.lastText().toStdString();
    EXPECT_FALSE(rec.texts().join(S("|")).contains(S("已結轉")));
    EXPECT_TRUE(open);
    EXPECT_EQ(bar, 0) << "the bar says nothing was carried forward";
    EXPECT_EQ(stamp->text(), S("-"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    delete dialog;
}

TEST_F(CostCarryForwardTest, TheDialogRunsThePeriodAndStampsTheCallersLabel)
{
    ScopedToday today(QDate(2024, 10, 25));
    QWidget master;
    auto* stamp = new QLabel(S("-"), &master);
    stamp->setObjectName(S("lbl上次調整日期"));
    auto* dialog = new frm紙品結轉成本(&master);
    ui::whenModal([](QWidget* d) {
        EXPECT_EQ(ui::find<QLineEdit>(d, S("txt日期(0)"))->text(), S("1130826"));
        EXPECT_EQ(ui::find<QLineEdit>(d, S("txt日期(1)"))->text(), S("1131025"));
        ui::retype(ui::find<QLineEdit>(d, S("txt日期(0)")), S("1131001"));
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_EQ(rec.lastText(), S("已結轉「3」筆資料!"));
    EXPECT_DOUBLE_EQ(price("P01"), 6666.667);
    EXPECT_TRUE(stamp->text().startsWith(S("2024/10/25 ")));
    delete dialog;

    auto* cancelled = new frm紙品結轉成本(&master);
    ui::whenModal([](QWidget* d) { ui::click(ui::find<QPushButton>(d, S("scmd取消"))); });
    EXPECT_EQ(cancelled->exec(), QDialog::Rejected);
    delete cancelled;
}

// A year typed with two digits is padded before the read; a period without intake lines reports 0
// under 訊息 and leaves the prices and the caller's stamp as they were.
TEST_F(CostCarryForwardTest, ASixDigitDateIsPaddedAndAnEmptyPeriodReportsNone)
{
    ScopedToday today(QDate(2024, 10, 25));
    QWidget master;
    auto* stamp = new QLabel(S("-"), &master);
    stamp->setObjectName(S("lbl上次調整日期"));
    struct Case { const char* from; const char* to; const char* padded; int products; };
    for (const Case& k : {Case{"1131201", "1131231", "1131201", 0}, Case{"991001", "1131031", "0991001", 4}}) {
        SCOPED_TRACE(k.from);
        rec.clear();
        auto* dialog = new frm紙品結轉成本(&master);
        QString shown;
        ui::whenModal([&](QWidget* d) {
            QLineEdit* from = ui::find<QLineEdit>(d, S("txt日期(0)"));
            from->setText(S(k.from));   // as typed, without leaving the box
            ui::find<QLineEdit>(d, S("txt日期(1)"))->setText(S(k.to));
            ui::find<QPushButton>(d, S("scmd確定"))->click();
            shown = from->text();
        });
        EXPECT_EQ(dialog->exec(), QDialog::Accepted);
        delete dialog;
        EXPECT_EQ(shown, S(k.padded));
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.last().text, S("已結轉「%1」筆資料!").arg(k.products));
        EXPECT_EQ(rec.last().title, S("訊息"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Information);
        if (k.products == 0) {
            EXPECT_EQ(stamp->text(), S("-"));
            EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 系統資料 WHERE 紙品成本結轉時間 <> ''")).toInt(), 0);
            EXPECT_DOUBLE_EQ(price("P01"), 1200);
            EXPECT_DOUBLE_EQ(price("P03"), 2.5);
        }
    }
    EXPECT_DOUBLE_EQ(price("P03"), 25);   // 100 over 4, from 1130901 on
    EXPECT_TRUE(stamp->text().startsWith(S("2024/10/25 ")));
}


// A listing of three pages: the heading on each page numbered from 1, each product's band where its
// movements begin, the closing count once on the last page.
TEST_F(MovementListingTest, ALongListingRepeatsItsHeadingOnEveryPageAndClosesOnce)
{
    for (int i = 0; i < 45; ++i)
        SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In),
                     dated(sk::adjustment(AdjustmentKind::In, {{S("P01"), 1}, {S("P02"), 1}}), "入庫日期", "1131215"));
    open();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    ASSERT_EQ(doc.pageCount(), 3);
    int rows = 0;
    for (const report::Page& p : doc.pages) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(p.number));
        EXPECT_EQ(p.text(S("lbl標題")), S("紙品異動明細"));
        EXPECT_EQ(p.text(S("txt日期起")), S("113/12/01"));
        EXPECT_EQ(p.texts(S("lbl單別")).size(), 1) << "the column captions";
        EXPECT_EQ(p.texts(S("txt件數")).size(), p.number == 3 ? 1 : 0);
        rows += p.texts(S("txt單別")).size();
    }
    EXPECT_EQ(rows, 94) << "every movement from the start date once";
    EXPECT_EQ(doc.texts(S("txt紙品代號")), QStringList({S("P01"), S("P02")}));
    EXPECT_EQ(doc.pages[1].text(S("txt紙品代號")), S("P02")) << "P02 begins on the second page";
    EXPECT_EQ(doc.pages[2].text(S("txt件數")), S("95"));
}

} // namespace
