// The paper in/out analysis: one product's purchases and sales with their totals and balance.
#include "HourglassReads.h"
#include "DbFixture.h"
#include "FormTest.h"
#include "Ui.h"
#include "analysis/AnalysisListings.h"
#include "analysis/frm紙品進銷分析.h"
#include "LookupAnswer.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// Product A: bought 1250.5 (P1, 11/05), returned 0.5 to the vendor (P2, 11/10), sold 1000 (S1,
// 11/06) and taken back 10 (S2, 11/12): purchased 1250, sold 990. Product B sold 5 (S3).
void SeedMovements(db::Connection& c)
{
    test::InsertRow(c, "紙品資料", Values{{"紙品代號", "A"}, {"紙品名稱", "道林"}});
    for (const auto& [code, name] : {std::pair{"C1", "東信"}, {"C2", "大同"}}) test::InsertRow(c, "客戶資料", Values{{"客戶代號", code}, {"客戶簡稱", name}});
    const std::tuple<const char*, const char*, const char*, const char*, const char*> purchases[] = {
        {"P1", "1131105", "進貨", "A", "1250.5"}, {"P2", "1131110", "退貨", "A", "0.5"}};
    for (const auto& [no, date, kind, code, qty] : purchases) {
        test::InsertRow(c, "進貨資料", Values{{"進貨單號", no}, {"進貨日期", date}, {"單別", kind}, {"廠商代號", "V1"}, {"廠商簡稱", "永豐"}});
        // A purchase line keeps its size unit in 單位 and counts in 計價單位.
        test::InsertRow(c, "進貨明細",
                        Values{{"進貨單號", no}, {"序", 1}, {"紙品代號", code}, {"令數", qty}, {"單位", "英吋"}, {"計價單位", "令"}});
    }
    const std::tuple<const char*, const char*, const char*, const char*, const char*, const char*> sales[] = {
        {"S1", "1131106", "銷貨", "C1", "A", "1000"}, {"S2", "1131112", "銷退", "C2", "A", "10"}, {"S3", "1131107", "銷貨", "C1", "B", "5"}};
    for (const auto& [no, date, kind, customer, code, qty] : sales) {
        test::InsertRow(c, "銷貨資料", Values{{"銷貨單號", no}, {"銷貨日期", date}, {"單別", kind}, {"客戶代號", customer}});
        test::InsertRow(c, "銷貨明細", Values{{"銷貨單號", no}, {"序", 1}, {"紙品代號", code}, {"令數", qty}, {"單位", "令"}});
    }
}

TEST(PaperMovementBalance, PurchasedLessSoldToCents)
{
    // 100.125 less 100.12 is just below 0.005 in binary: the half cent still rounds away from zero.
    const std::tuple<double, double, const char*> cases[] = {{1250.5, 1000, "250.5"}, {10, 3.333, "6.67"}, {0, 0, "0"}, {3, 5, "-2"},
                                                             {100.125, 100.12, "0.01"}, {100.12, 100.125, "-0.01"},
                                                             {9999999.125, 0.12, "9999999.01"}};
    for (const auto& [purchased, sold, text] : cases) EXPECT_EQ((PaperMovementTotals{purchased, sold}.balanceText()), S(text));
}

class PaperMovementTotalsTest : public test::DbTest {};

// The totals summed from the lines read, against the database's sums of the same selection: both
// kinds of return, the range's first and last day, another product, the party filters.
TEST_F(PaperMovementTotalsTest, AreTheDatabasesSumsOfTheLines)
{
    SeedMovements(c());
    for (const PaperMovementRequest& r : {PaperMovementRequest{S("1131101"), S("1131130"), S("A")},
                                          PaperMovementRequest{S("1131106"), S("1131110"), S("A")},
                                          PaperMovementRequest{S("1131107"), S("1131111"), S("A")},
                                          PaperMovementRequest{S("1131101"), S("1131130"), S("B")},
                                          PaperMovementRequest{S("1131101"), S("1131130"), S("A"), S("大")},
                                          PaperMovementRequest{S("1131101"), S("1131130"), S("A"), S(""), S("永")}}) {
        const AnalysisStatement st = PaperMovementStatementOf(r);
        const PaperMovementTotals got = PaperMovementTotalsOf(c().query(st.sql, st.params));
        const db::Rows sums = c().query(S("SELECT SUM(進貨數量), SUM(銷貨數量) FROM (") + st.sql + S(") x"), st.params);
        EXPECT_DOUBLE_EQ(got.purchased, sums[0].number(0)) << r.dateFrom.toStdString() << " " << r.product.toStdString();
        EXPECT_DOUBLE_EQ(got.sold, sums[0].number(1)) << r.dateFrom.toStdString() << " " << r.product.toStdString();
    }
}

class PaperMovementWindow : public test::FormTest<frm紙品進銷分析> {
protected:
    ScopedToday today{QDate(2024, 11, 15)};
    ResultGrid* grid() { return ui::find<ResultGrid>(form, S("MSHFlexGrid1")); }
};

// Every caption stands beside the box it names.
TEST_F(PaperMovementWindow, EachCaptionStandsBesideItsBox)
{
    open();
    const std::pair<const char*, const char*> pairs[] = {{"異動日期:", "txt異動日期_起"}, {"客戶:", "txt客戶代號"}, {"廠商:", "txt廠商代號"},
                                                         {"紙品代號:", "txt紙品代號"}, {"採購數量:", "txt進貨數量"},
                                                         {"銷貨數量:", "txt銷貨數量"}, {"結餘:", "txt結餘"}};
    for (const auto& [text, name] : pairs) {
        SCOPED_TRACE(text);
        QLabel* caption = nullptr;
        for (QLabel* l : form->findChildren<QLabel*>())
            if (l->text() == S(text)) caption = l;
        ASSERT_TRUE(caption);
        const int advance = caption->fontMetrics().horizontalAdvance(caption->text());
        const QRect r(caption->mapTo(form, QPoint(0, 0)), caption->size());
        const int textEnd = r.left() + QStyle::alignedRect(Qt::LeftToRight, caption->alignment(), QSize(advance, 1), caption->contentsRect()).right();
        const int gap = edit(name)->mapTo(form, QPoint(0, 0)).x() - textEnd;
        EXPECT_GE(gap, 0);
        EXPECT_LE(gap, 16);
    }
}

// The lines sit in a frame of their own, Frame1, inside the window's frame.
TEST_F(PaperMovementWindow, TheLinesSitInTheirOwnFrame)
{
    open();
    QWidget* frame = grid()->parentWidget();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->objectName(), S("Frame1"));
    EXPECT_EQ(ui::find<QWidget>(form, S("Frame1")), frame);
    EXPECT_TRUE(frame->isVisible());
}

// A product's purchases and sales move its stock as they list here: a deposit (寄存) put away in
// two warehouses comes in as a purchase, and the totals are the stock logs' of the product and dates.
TEST_F(PaperMovementWindow, TheTotalsAreWhatThePurchasesAndSalesMoveInStock)
{
    SeedMovements(c());
    test::InsertRow(c(), "進貨資料", Values{{"進貨單號", "P3"}, {"進貨日期", "1131115"}, {"單別", "寄存"}, {"廠商代號", "V2"}, {"廠商簡稱", "正隆"}});
    test::InsertRow(c(), "進貨明細", Values{{"進貨單號", "P3"}, {"序", 1}, {"紙品代號", "A"}, {"令數", "20"}, {"單位", "英吋"}, {"計價單位", "令"}});
    // The stock logs the saves write: one row per warehouse a line moved.
    const std::tuple<const char*, const char*, const char*, const char*, double> purchaseLogs[] = {
        {"P1", "1131105", "進貨", "本倉", 1250.5}, {"P2", "1131110", "退貨", "本倉", 0.5}, {"P3", "1131115", "寄存", "本倉", 12}, {"P3", "1131115", "寄存", "二倉", 8}};
    for (const auto& [no, date, kind, warehouse, qty] : purchaseLogs)
        test::InsertRow(c(), "進貨加庫存記錄", Values{{"進貨單號", no}, {"進貨序", 1}, {"紙品代號", "A"}, {"日期", date}, {"單別", kind},
                                                    {"倉別", warehouse}, {"數量", qty}});
    const std::tuple<const char*, const char*, const char*, double> saleLogs[] = {{"S1", "1131106", "銷貨", 1000}, {"S2", "1131112", "銷退", 10}};
    for (const auto& [no, date, kind, qty] : saleLogs)
        test::InsertRow(c(), "銷貨扣庫存記錄", Values{{"銷貨單號", no}, {"銷貨序", 1}, {"紙品代號", "A"}, {"日期", date}, {"單別", kind},
                                                    {"倉別", "本倉"}, {"數量", qty}});
    auto moved = [&](const char* sql, const QString& from, const QString& to) {
        return NumberToText(db::jetVal(c().scalar(S(sql), {from, to})));
    };
    open();
    ui::type(edit("txt紙品代號"), S("a"));
    const struct {
        const char *from, *to;
        QStringList kinds;
    } ranges[] = {{"1131101", "1131130", {S("進貨"), S("銷貨"), S("退貨"), S("銷退"), S("寄存")}},
                  {"1131111", "1131115", {S("銷退"), S("寄存")}},
                  {"1131116", "1131130", {}}};
    for (const auto& k : ranges) {
        SCOPED_TRACE(std::string(k.from) + ".." + k.to);
        ui::retype(edit("txt異動日期_起"), S(k.from));
        ui::retype(edit("txt異動日期_末"), S(k.to));
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("cmd確定")));
        const QString purchased = moved("SELECT COALESCE(SUM(CASE WHEN 單別 = '退貨' THEN 0 - 數量 ELSE 數量 END), 0) FROM 盤點記錄表_進貨 "
                                        "WHERE 紙品代號 = 'A' AND 日期 BETWEEN ? AND ? AND 單別 IN ('進貨', '退貨', '寄存')", S(k.from), S(k.to));
        const QString sold = moved("SELECT COALESCE(SUM(CASE WHEN 單別 = '銷退' THEN 0 - 數量 ELSE 數量 END), 0) FROM 盤點記錄表_銷貨 "
                                   "WHERE 紙品代號 = 'A' AND 出庫日期 BETWEEN ? AND ? AND 單別 IN ('銷貨', '銷退')", S(k.from), S(k.to));
        EXPECT_EQ(edit("txt進貨數量")->text(), purchased);
        EXPECT_EQ(edit("txt銷貨數量")->text(), sold);
        EXPECT_EQ(edit("txt結餘")->text(), NumberToText(purchased.toDouble() - sold.toDouble()));
        QStringList kinds;
        for (int row = 1; row <= grid()->dataRows(); ++row) kinds << grid()->textMatrix(row, grid()->colOf(S("單別")));
        if (k.kinds.isEmpty()) EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
        else EXPECT_EQ(kinds, k.kinds);
    }
    EXPECT_EQ(S("1270"), moved("SELECT SUM(CASE WHEN 單別 = '退貨' THEN 0 - 數量 ELSE 數量 END) FROM 盤點記錄表_進貨 WHERE 日期 BETWEEN ? AND ?",
                               S("1131101"), S("1131130")));
}

TEST_F(PaperMovementWindow, EnterOnAProductListsItsLinesAndTotals)
{
    SeedMovements(c());
    open();
    EXPECT_EQ(edit("txt異動日期_起")->text(), S("1130901"));   // the month 60 days back
    EXPECT_EQ(edit("txt異動日期_末")->text(), S("1131130"));
    for (const char* total : {"txt進貨數量", "txt銷貨數量", "txt結餘"}) EXPECT_EQ(BackColor(edit(total)), kReadOnlyColor) << total;
    ui::type(edit("txt紙品代號"), S("a"));
    ui::key(edit("txt紙品代號"), Qt::Key_Return);
    EXPECT_EQ(edit("txt紙品名稱")->text(), S("道林"));
    EXPECT_EQ(edit("txt進貨數量")->text(), S("1250"));
    EXPECT_EQ(edit("txt銷貨數量")->text(), S("990"));
    EXPECT_EQ(edit("txt結餘")->text(), S("260"));
    ASSERT_EQ(grid()->dataRows(), 4);
    QStringList order;
    for (int row = 1; row <= 4; ++row) order << grid()->textMatrix(row, grid()->colOf(S("單別")));
    EXPECT_EQ(order, QStringList({S("進貨"), S("銷貨"), S("退貨"), S("銷退")}));   // by date
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(grid()->textMatrix(row, grid()->colOf(S("單位"))), S("令")) << row;
    EXPECT_EQ(grid()->colWidthTwips(grid()->colOf(S("單號"))), 0);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl查詢筆數"))->text(), S("4"));
    // The status bar also shows the system date beside its caption.
    QStringList status;
    for (const QLabel* l : ui::find<QStatusBar>(form, S("StatusBar1"))->findChildren<QLabel*>()) status << l->text();
    EXPECT_TRUE(status.contains(S("系統日期"))) << status.join('|').toStdString();
    EXPECT_TRUE(status.contains(S("2024/11/15"))) << status.join('|').toStdString();

    // The customer text matches the partner's code or name, on both sides.
    ui::retype(edit("txt客戶代號"), S("C1"));
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    EXPECT_EQ(grid()->dataRows(), 1);
    EXPECT_EQ(edit("txt結餘")->text(), S("-1000"));
    ui::retype(edit("txt客戶代號"), S("C9"));
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    for (const char* total : {"txt進貨數量", "txt銷貨數量", "txt結餘"}) EXPECT_EQ(edit(total)->text(), S("0")) << total;
    EXPECT_EQ(grid()->dataRows(), 0);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl查詢筆數"))->text(), S("0"));
}

// A product lookup standing in for the purchasing area's.
class ProductLookupStandIn : public LookupWindow {
protected:
    void LoadLookupList(const QString& key) override
    {
        bindList(db::conn().query(S("SELECT 紙品代號, 紙品名稱 FROM 紙品資料 WHERE 紙品代號 LIKE ? ORDER BY 紙品代號"), {key + S("%")}), {1200, 2000});
    }
};

// Enter on a code no product has asks the product lookup with that text: a choice takes the product
// and runs the query, Esc empties code and name and the query asks for a product. The button asks the
// lookup on every product and, left without a choice, changes nothing.
TEST_F(PaperMovementWindow, EnterOnAnUnknownCodeAsksTheLookupWithIt)
{
    SeedMovements(c());
    if (!hasForm(S("frm紙品輔助視窗_進料入庫")))
        registerForm(S("frm紙品輔助視窗_進料入庫"), [] {
            auto* w = new ProductLookupStandIn;
            w->setObjectName(S("frm紙品輔助視窗_進料入庫"));
            return w;
        });
    open();
    const struct {
        const char* typed;
        QStringList answer;
        const char *code, *name, *message;
        int rows;
    } cases[] = {
        {"X", {S("A"), S("道林")}, "A", "道林", "", 4},
        {"Q", {}, "", "", "請先選擇欲查詢的紙品!", 4},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        ui::retype(edit("txt紙品代號"), S(k.typed));
        QString key = S("unset");
        ui::whenModal([&](QWidget* w) {
            key = test::lookupKey(w);
            test::answerLookup(w, k.answer);
        });
        rec.clear();
        HourglassReads reads(c());
        ui::key(edit("txt紙品代號"), Qt::Key_Return);
        // The typed code is looked for under the hourglass.
        EXPECT_EQ(reads.count(S("FROM 紙品資料 WHERE 紙品代號 = ?")), 1);
        EXPECT_EQ(reads.bare(S("FROM 紙品資料 WHERE 紙品代號 = ?")), QStringList{});
        EXPECT_EQ(key, S(k.typed));
        EXPECT_EQ(edit("txt紙品代號")->text(), S(k.code));
        EXPECT_EQ(edit("txt紙品名稱")->text(), S(k.name));
        EXPECT_EQ(rec.texts(), *k.message ? QStringList{S(k.message)} : QStringList{});
        EXPECT_EQ(grid()->dataRows(), k.rows);
    }
    edit("txt紙品代號")->setText(S("A"));
    edit("txt紙品名稱")->setText(S("道林"));
    QString key = S("unset");
    ui::whenModal([&](QWidget* w) {
        key = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd紙品代號")));
    EXPECT_EQ(key, QString());
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A"));
    EXPECT_EQ(edit("txt紙品名稱")->text(), S("道林"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

// A new query keeps the row selected before it, or selects its last row when it has fewer rows.
TEST_F(PaperMovementWindow, ANewQueryKeepsTheSelectedRowWhereItCan)
{
    SeedMovements(c());
    open();
    ui::type(edit("txt紙品代號"), S("A"));
    ui::key(edit("txt紙品代號"), Qt::Key_Return);
    ASSERT_EQ(grid()->dataRows(), 4);
    grid()->setRow(3);
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    EXPECT_EQ(grid()->row(), 3);
    ui::retype(edit("txt客戶代號"), S("C1"));
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    ASSERT_EQ(grid()->dataRows(), 1);
    EXPECT_EQ(grid()->row(), 1);
}

// Bought 100.125 and sold 100.12: the balance shows the half cent rounded away from zero.
TEST_F(PaperMovementWindow, AHalfCentBalanceRoundsAwayFromZero)
{
    test::InsertRow(c(), "紙品資料", Values{{"紙品代號", "D"}, {"紙品名稱", "模造"}});
    test::InsertRow(c(), "進貨資料", Values{{"進貨單號", "P9"}, {"進貨日期", "1131105"}, {"單別", "進貨"}, {"廠商代號", "V1"}});
    test::InsertRow(c(), "進貨明細", Values{{"進貨單號", "P9"}, {"序", 1}, {"紙品代號", "D"}, {"令數", 100.125}, {"單位", "令"}});
    test::InsertRow(c(), "銷貨資料", Values{{"銷貨單號", "S9"}, {"銷貨日期", "1131106"}, {"單別", "銷貨"}, {"客戶代號", "C1"}});
    test::InsertRow(c(), "銷貨明細", Values{{"銷貨單號", "S9"}, {"序", 1}, {"紙品代號", "D"}, {"令數", 100.12}, {"單位", "令"}});
    open();
    ui::type(edit("txt紙品代號"), S("D"));
    ui::key(edit("txt紙品代號"), Qt::Key_Return);
    EXPECT_EQ(edit("txt進貨數量")->text(), S("100.125"));
    EXPECT_EQ(edit("txt銷貨數量")->text(), S("100.12"));
    EXPECT_EQ(edit("txt結餘")->text(), S("0.01"));
}

TEST_F(PaperMovementWindow, RefusesAMissingProductOrABadDate)
{
    open();
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    EXPECT_EQ(rec.texts(), QStringList{S("請先選擇欲查詢的紙品!")});
    edit("txt紙品代號")->setText(S("A"));
    ui::retype(edit("txt異動日期_末"), S("1131340"));
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    EXPECT_EQ(rec.texts().last(), S("「日期」輸入錯誤!"));
}

// A click into the product name, which the query does not read, puts the cursor where it lands;
// the boxes the query reads select their text, so that what is typed replaces it.
TEST_F(PaperMovementWindow, AClickSelectsTheTextOfTheQueriedBoxesOnly)
{
    open();
    const std::pair<const char*, const char*> cases[] = {{"txt紙品名稱", "ABC"}, {"txt紙品代號", "C"}, {"txt客戶代號", "C"}};
    for (const auto& [box, typed] : cases)
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt異動日期_起"), S("AB"), QStringLiteral("C")), S(typed)) << box;
}

} // namespace
