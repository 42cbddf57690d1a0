// The invoice backfill window driven as a clerk drives it.
#include "BillingTestSupport.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "invoicing/Forms.h"
#include "sales/BackfillDocument.h"
#include "sales/ReceiptDocument.h"
#include "support/DocumentTemplates.h"
#include "sales/Forms.h"
#include "sales/frm補填發票號碼.h"
#include "support/EditLogin.h"
#include <QSet>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

using namespace bt;

namespace {

class BackfillWindowTest : public test::FormTest<frm補填發票號碼> {
protected:
    void SetUp() override
    {
        test::FormTest<frm補填發票號碼>::SetUp();
        registerSalesForms();
        registerInvoicingForms();
        today = std::make_unique<ScopedToday>(QDate(2025, 1, 10));
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = S("");
            s.switches.autoPricingAccumulate = S("");
            s.switches.noAutoVoucher = S("");
            s.switches.custPriceWriteBack = S("");
        });
        st::prepare(c());
        SaveDocument(c(), BillingDocument(),
                     billing("C01", {{"銷貨", "P01", 1, 1000, 5, "令", S("S1"), 1}, {"銷退", "P01", 0.5, 1000, 5, "令", S("S1"), 2},
                                     {"銷貨", "P01", 2, 1000, 5, "令", S("S1"), 3}}));
    }
    void TearDown() override
    {
        test::FormTest<frm補填發票號碼>::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    // `count` backfills of C01, one line each (S1's line n, invoice AB0000000n).
    void saveBackfills(int count)
    {
        for (int line = 1; line <= count; ++line) {
            DocumentModel d;
            d.header[S("客戶代號")] = S("C01");
            d.header[S("發票號碼")] = S("AB0000000%1").arg(line);
            d.addLine({{S("出庫單號"), kBillDate + S("001")}, {S("銷貨單號"), S("S1")}, {S("銷貨序"), line}, {S("小計"), 1000.0},
                       {S("稅額"), 50.0}, {S("合計"), 1050.0}});
            SaveDocument(c(), BackfillDocument(), d);
        }
    }
    // A backfill of C01 invoicing S1's line `line` (AB0000000<line>): 1000 before tax, 50 tax.
    static DocumentModel backfillOfLine(int line)
    {
        DocumentModel d;
        d.header[S("發票日期")] = S("1140110");
        d.header[S("客戶代號")] = S("C01");
        d.header[S("發票號碼")] = S("AB0000000%1").arg(line);
        d.header[S("合計")] = 1000.0;
        d.header[S("稅額")] = 50.0;
        d.header[S("總計")] = 1050.0;
        d.addLine({{S("出庫單號"), kBillDate + S("001")}, {S("銷貨單號"), S("S1")}, {S("銷貨序"), line}, {S("單別"), S("銷貨")},
                   {S("小計"), 1000.0}, {S("稅額"), 50.0}, {S("合計"), 1050.0}});
        return d;
    }
    // 合計, 稅額, 總計 as the header shows them.
    QStringList totals() { return {edit("txt合計")->text(), edit("txt稅額")->text(), edit("txt總計")->text()}; }
    QString invoiceOf(int line)
    {
        return c().scalar(S("SELECT 發票號碼 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 序 = ?"), {kBillDate + S("001"), line}).toString().trimmed();
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(BackfillWindowTest, ACustomersLinesTakeTheInvoice)
{
    open();
    EXPECT_EQ(form->windowTitle(), S("補填發票號碼"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt發票日期")->text(), S("1140110"));
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶簡稱"))->text(), S("甲紙行"));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(edit("txt合計")->text(), S("2500"));   // 1000 - 500 + 2000
    EXPECT_EQ(edit("txt總計")->text(), S("2625"));
    // The return line is taken off; the picker brings it back.
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(edit("txt合計")->text(), S("3000"));
    QStringList offered;
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), S("frm銷貨輔助視窗_補填發票"));
        EXPECT_EQ(test::lookupRequest(w).partyCode, S("C01"));
        EXPECT_EQ(test::lookupRequest(w).exclude.size(), 2);
        test::answerLookup(w, {kBillDate + S("001"), S("S1"), S("2"), S("銷退"), S("P01"), S("道林紙"), S(""), S(""), S(""), S("令"),
                               S("0.5"), S("1000"), S("500"), S("25"), S("525")});
    });
    grid()->setFocus(Qt::OtherFocusReason);
    grid()->setActiveCell(3, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(3, 2), S("S1"));
    EXPECT_EQ(edit("txt合計")->text(), S("2500"));
    ui::retype(edit("txt發票號碼"), S("AB1234567"));
    ui::focus(grid());
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("發票號碼不是10碼, 是否繼續?"));
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(count("補填發票資料"), 0);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt發票號碼")) << "No puts the cursor into the number";
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("1140110001"));
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(invoiceOf(line), S("AB12345678")) << line;
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(invoiceOf(line), S("")) << line;
}

// The invoice totals its lines as the billing does: only a return subtracts, a consignment intake
// the customer is billed for adds.
TEST_F(BackfillWindowTest, OnlyAReturnSubtractsFromTheTotals)
{
    SaveDocument(c(), BillingDocument(),
                 billing("C02", {{"寄入", "P01", 1, 1000, 0, "令", S("S2"), 1}, {"銷退", "P01", 0.5, 1000, 0, "令", S("S2"), 2},
                                 {"銷貨", "P01", 2, 1000, 0, "令", S("S2"), 3}}));
    open();
    ui::retype(edit("txt客戶代號"), S("C02"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(edit("txt合計")->text(), S("2500"));   // 1000 - 500 + 2000
    EXPECT_EQ(edit("txt總計")->text(), S("2500"));
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 合計 FROM 補填發票資料")).toDouble(), 2500.0);
    EXPECT_EQ(c().scalar(S("SELECT 稅後金額 FROM 銷貨出庫資料 WHERE 客戶代號 = 'C02'")).toDouble(), 2500.0) << "as the billing totals them";
}

// A customer whose lines cannot be read shows none, not the lines of the customer chosen before,
// and a save of it writes nothing.
TEST_F(BackfillWindowTest, ACustomerWhoseLinesCannotBeReadShowsNoneOfTheCustomerBefore)
{
    SaveDocument(c(), BillingDocument(), billing("C02", {{"銷貨", "P01", 1, 1000, 0, "令", S("S2"), 1}}));
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    const QString stored = test::DumpDatabase(c());
    c().execScript(S("ALTER TABLE 銷貨出庫資料 RENAME TO 銷貨出庫資料_gone"));
    rec.clear();
    ui::retype(edit("txt客戶代號"), S("C02"));
    key(Qt::Key_Return);
    c().execScript(S("ALTER TABLE 銷貨出庫資料_gone RENAME TO 銷貨出庫資料"));
    EXPECT_EQ(rec.lastTitle(), S("依客戶代號取得批價資料錯誤"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C02"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_TRUE(grid()->textRC(1, 1).isEmpty());
    EXPECT_EQ(edit("txt合計")->text(), S("0"));
    EXPECT_EQ(test::DumpDatabase(c()), stored);
}

// 輔助(F9) picks into an empty billing-number cell below a filled row: it is off on a filled line,
// also the one its pick has just filled, and F9 there still replaces the line.
TEST_F(BackfillWindowTest, TheLookupButtonServesAnEmptyLineOnly)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    auto* pick = ui::find<QPushButton>(form, S("scmd輔助"));
    const auto at = [&](int row, int col) {
        ui::focus(grid());
        grid()->setActiveCell(row, col);
        ui::settle();
        return pick->isEnabled();
    };
    EXPECT_FALSE(at(2, 1)) << "a filled line";
    EXPECT_TRUE(at(4, 1)) << "the first free line";
    EXPECT_FALSE(at(4, 2)) << "another column";
    EXPECT_FALSE(at(5, 1)) << "below an empty row";
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 2);
    const QStringList returned = {kBillDate + S("001"), S("S1"), S("2"), S("銷退"), S("P01"), S("道林紙"), S(""), S(""), S(""),
                                  S("令"), S("0.5"), S("1000"), S("500"), S("25"), S("525")};
    ui::whenModal([&](QWidget* w) { test::answerLookup(w, returned); });
    ASSERT_TRUE(at(3, 1));
    ui::click(pick);
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_FALSE(pick->isEnabled()) << "the line just picked is filled";
    // F9 on a filled line picks its replacement.
    QStringList third = returned;
    third[2] = S("4");
    third[3] = S("銷貨");
    ui::whenModal([&](QWidget* w) { test::answerLookup(w, third); });
    grid()->setActiveCell(1, 1);
    ui::settle();
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(1, 3), S("4"));
}

// A billing number typed into the first free line's cell opens the picker on it: a line chosen
// fills the row, none chosen leaves the row empty; either way the typed text is gone with the edit.
TEST_F(BackfillWindowTest, ABillingNumberTypedOnlySearches)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 2);
    const QStringList returned = {kBillDate + S("001"), S("S1"), S("2"), S("銷退"), S("P01"), S("道林紙"), S(""), S(""), S(""),
                                  S("令"), S("0.5"), S("1000"), S("500"), S("25"), S("525")};
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        QString asked;
        ui::whenModal([&](QWidget* w) {
            asked = test::lookupKey(w);
            test::answerLookup(w, choose ? returned : QStringList{});
        });
        ui::focus(grid());
        grid()->setActiveCell(3, 1);
        QTest::keyClicks(grid(), S("11"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(asked, S("11"));
        EXPECT_EQ(grid()->editor(), nullptr);
        EXPECT_EQ(grid()->textRC(3, 1), choose ? kBillDate + S("001") : QString());
        EXPECT_EQ(grid()->textRC(3, 2), choose ? S("S1") : QString());
        EXPECT_EQ(grid()->lineCount(), choose ? 3 : 2);
    }
}

// A number another backfill has is refused under the save's own title: "儲存錯誤" for a new one,
// "更新錯誤" for a stored one renamed to it; nothing is stored either way.
TEST_F(BackfillWindowTest, ANumberAnotherBackfillHasIsRefusedUnderTheSavesTitle)
{
    const auto takeC01 = [&] {
        ui::retype(edit("txt客戶代號"), S("C01"));
        key(Qt::Key_Return);
        ui::retype(edit("txt發票號碼"), S("AB12345678"));
    };
    open();
    takeC01();
    ASSERT_EQ(grid()->lineCount(), 3);
    grid()->setActiveCell(3, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString first = edit("txt單號")->text();

    ui::click(tool("add"));
    takeC01();
    ASSERT_EQ(grid()->lineCount(), 1) << "the line not backfilled yet";
    ui::retype(edit("txt單號"), first);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.lastText(), S("單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("補填發票資料"), 1);

    ui::retype(edit("txt單號"), QString());
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_NE(edit("txt單號")->text(), first);
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt單號"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt單號"), first);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("單號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("補填發票資料"), 2);
}

// A remark typed in digits and a name or unit in digits stay at the left, the amounts at the right.
TEST_F(BackfillWindowTest, TheNameUnitAndRemarkStayAtTheLeftInDigits)
{
    c().exec(S("UPDATE 銷貨出庫明細 SET 紙品名稱 = '700', 單位 = '5'"));
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_GT(grid()->lineCount(), 0);
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, grid()->colOf(S("備註")));
    QTest::keyClicks(QApplication::focusWidget(), S("123"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    const auto side = [&](const char* heading) {
        return grid()->model()->index(0, grid()->colOf(S(heading)) - 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    ASSERT_EQ(grid()->textRC(1, grid()->colOf(S("備註"))), S("123"));
    ASSERT_EQ(grid()->textRC(1, grid()->colOf(S("紙品名稱"))), S("700"));
    for (const char* h : {"紙品名稱", "單位", "備註"}) EXPECT_EQ(side(h), Qt::AlignLeft) << h;
    EXPECT_EQ(side("小計"), Qt::AlignRight);
}

// Amounts typed into a line follow each other at the customer's rate; over-long entries are cut; a
// line's billing number stays the picked line's; F9 in the billing number column opens the picker
// on the customer's lines not held yet; the window asks before it goes.
// A customer whose rate could not be read fails the display as a customer gone does, reported as
// any failed display, and the page is locked: its lines are not taxed at 0.
TEST_F(BackfillWindowTest, ACustomerThatCannotBeReadFailsTheDisplay)
{
    saveBackfills(1);
    open();
    // The customers as a list without their rates.
    c().execScript(S("ALTER TABLE 客戶資料 RENAME TO 客戶資料_away"));
    c().execScript(S("CREATE VIEW 客戶資料 AS SELECT 客戶代號, 客戶簡稱, 索引簡碼 FROM 客戶資料_away"));
    rec.clear();
    ui::click(tool("edit"));
    c().execScript(S("DROP VIEW 客戶資料"));
    c().execScript(S("ALTER TABLE 客戶資料_away RENAME TO 客戶資料"));
    EXPECT_EQ(rec.lastText(), S("依單號顯示資料發生錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
}

// F9 or 輔助(F9) on a billing number being typed opens the picker once, on every line of the customer
// not held yet, as on an empty cell; the typing ends and leaving the cell picks nothing again.
TEST_F(BackfillWindowTest, F9OrTheButtonOnABillingNumberBeingTypedPicksOnce)
{
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "F9");
        open();
        ui::retype(edit("txt客戶代號"), S("C01"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->lineCount(), 3);
        grid()->setActiveCell(2, 1);
        ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
        ASSERT_EQ(grid()->lineCount(), 2);
        QApplication::setActiveWindow(form);
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(3, 1);
        QTest::keyClicks(QApplication::focusWidget(), S("9"));
        ui::settle();
        ASSERT_TRUE(grid()->isEditing());
        QSet<QWidget*> shown;
        QString searched = S("-");
        ui::whenModal([&](QWidget* w) {
            shown << w;
            searched = test::lookupKey(w);
            ui::settle();
            ui::key(ui::find<ResultGrid>(w, S("MSHFlexGrid1")), Qt::Key_Return);
        });
        ui::whenModal([&](QWidget* w) {
            shown << w;
            QTest::keyClick(w, Qt::Key_Escape);
        }, 5000);
        if (button) ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ui::settle();
        QTest::keyClick(grid(), Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(searched, QString());
        EXPECT_EQ(grid()->lineCount(), 3);
        EXPECT_EQ(grid()->textRC(3, grid()->colOf(S("單別"))), S("銷退"));
        rec.answer(msg::Answer::No);
        delete form.data();
        ui::settle();
    }
}

TEST_F(BackfillWindowTest, LineAmountsFollowTheCustomersRate)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    const int net = grid()->colOf(S("小計")), tax = grid()->colOf(S("稅額")), total = grid()->colOf(S("稅後金額")),
              price = grid()->colOf(S("單價")), remark = grid()->colOf(S("備註"));
    auto type = [&](int row, int col, const QString& text) {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    };
    auto amounts = [&](int row) {
        return QStringList({grid()->textRC(row, price), grid()->textRC(row, net), grid()->textRC(row, tax), grid()->textRC(row, total)});
    };
    const struct {
        const char* column;
        const char* typed;
        QStringList after;   // 單價, 小計, 稅額, 稅後金額 of line 3 (2 令)
    } entries[] = {
        {"單價", "500.1236", {S("500.124"), S("1000"), S("50"), S("1050")}},
        {"小計", "1020", {S("500.124"), S("1020"), S("51"), S("1071")}},
        {"稅額", "60", {S("500.124"), S("1020"), S("60"), S("1080")}},
        {"稅後金額", "1085", {S("500.124"), S("1020"), S("60"), S("1085")}},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.column);
        type(3, grid()->colOf(S(e.column)), S(e.typed));
        EXPECT_EQ(amounts(3), e.after);
    }
    EXPECT_EQ(edit("txt合計")->text(), S("1520"));   // 1000 - 500 + 1020
    rec.clear();
    type(1, net, S("123456789012"));
    EXPECT_EQ(rec.lastText(), S("最多只可輸入10個字!"));
    EXPECT_EQ(grid()->textRC(1, net), S("1234567890"));
    type(1, remark, QString(45, QLatin1Char('x')));
    EXPECT_EQ(rec.lastText(), S("最多只可輸入40個字!"));
    EXPECT_EQ(grid()->textRC(1, remark), QString(40, QLatin1Char('x')));
    type(1, net, S("1000"));
    // The billing number of a filled line takes no typing.
    type(1, 1, S("X"));
    EXPECT_EQ(grid()->textRC(1, 1), kBillDate + S("001"));

    // Line 2 taken off comes back from the picker, which lists only it.
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 2);
    QStringList listed;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 0) + S("/") + list->textMatrix(r, 2);
        ui::key(list, Qt::Key_Return);
    });
    grid()->setFocus(Qt::OtherFocusReason);
    grid()->setActiveCell(3, 1);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(listed, QStringList({kBillDate + S("001/2")}));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(3, grid()->colOf(S("單別"))), S("銷退"));
    EXPECT_EQ(grid()->textRC(3, total), S("525"));

    // Enter in the tax id lands in the grid's first cell.
    QApplication::setActiveWindow(form);
    ui::click(edit("txt統一編號"));
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);

    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Row stored = c().query(S("SELECT 小計, 稅額, 合計, 發票號碼 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 序 = 3"), {kBillDate + S("001")})[0];
    EXPECT_EQ(stored.number(0), 1020);
    EXPECT_EQ(stored.number(2), 1085);
    EXPECT_EQ(stored.text(3).trimmed(), S("AB12345678"));

    test::ExpectEachWayOutAsks(rec, form,
                               {{"Esc", [&] { key(Qt::Key_Escape); }},
                                {"exit", [&] { tool("exit")->click(); }},
                                {"close box", [&] { form->close(); }}},
                               S("確定離開補填發票號碼嗎？"),
                               // Left open with what it showed.
                               [&] {
                                   EXPECT_EQ(edit("txt發票號碼")->text(), S("AB12345678"));
                                   EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
                                   EXPECT_EQ(grid()->lineCount(), 3);
                               });
}

// A price or amount longer than ten bytes is rounded first and then cut to ten bytes, with the
// message; what follows from it is worked out from the cut value.
TEST_F(BackfillWindowTest, ALongPriceOrAmountIsCutAfterItIsRounded)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    auto type = [&](const char* heading, const QString& text) {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(3, grid()->colOf(S(heading)));
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    };
    auto amounts = [&] {
        QStringList out;
        for (const char* h : {"單價", "小計", "稅額", "稅後金額"}) out << grid()->textRC(3, grid()->colOf(S(h)));
        return out;
    };
    const struct {
        const char* column;
        const char* typed;
        QStringList after;   // 單價, 小計, 稅額, 稅後金額 of line 3 (2 令)
        bool message;
    } entries[] = {
        {"單價", "0000000500.5", {S("500.5"), S("1001"), S("50"), S("1051")}, true},
        {"單價", "000000250.25", {S("250.25"), S("501"), S("25"), S("526")}, true},
        {"小計", "00000001020", {S("250.25"), S("1020"), S("51"), S("1071")}, true},
        {"稅額", "000000000060", {S("250.25"), S("1020"), S("60"), S("1080")}, true},
        {"稅後金額", "00000001085", {S("250.25"), S("1020"), S("60"), S("1085")}, true},
        {"小計", "0000001000", {S("250.25"), S("1000"), S("50"), S("1050")}, false},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(std::string(e.column) + " " + e.typed);
        rec.clear();
        type(e.column, S(e.typed));
        EXPECT_EQ(amounts(), e.after);
        EXPECT_EQ(rec.texts(), e.message ? QStringList{S("最多只可輸入10個字!")} : QStringList());
        if (e.message) {
            EXPECT_EQ(rec.lastTitle(), S("訊息"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        }
    }
}

// Typing below an empty row is refused with the warning and enters nothing; F9 outside the billing
// number opens nothing; taking off every line leaves no line, the delete button off and totals of 0.
TEST_F(BackfillWindowTest, TheLineGridRefusesARowBelowAGapAndEmptiesToNothing)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    const int net = grid()->colOf(S("小計"));
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(5, grid()->colOf(S("備註")));
    rec.clear();
    QTest::keyClicks(QApplication::focusWidget(), S("x"));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(grid()->textRC(5, grid()->colOf(S("備註"))), QString());
    EXPECT_EQ(grid()->lineCount(), 3);
    bool looked = false;
    ui::whenModal([&](QWidget* w) {
        looked = true;
        test::answerLookup(w, {});
    });
    grid()->setActiveCell(1, net);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(grid()->textRC(1, net), S("1000"));
    auto* remove = ui::find<QPushButton>(form, S("scmd刪除"));
    for (int left = 2; left >= 0; --left) {
        grid()->setActiveCell(1, 1);
        ui::settle();
        ui::click(remove);
        ASSERT_EQ(grid()->lineCount(), left);
    }
    ui::settle();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(QStringList({edit("txt合計")->text(), edit("txt稅額")->text(), edit("txt總計")->text()}), QStringList({S("0"), S("0"), S("0")}));
}

// The query page lists the documents' lines by each option, the date option's end filled up with
// "z"; a listed document opens for editing. The print key opens nothing; the print page, reached by
// switching between the query and print pages, prints nothing.
TEST_F(BackfillWindowTest, QueryPageListsByEachOptionAndThePrintPagePrintsNothing)
{
    SaveDocument(c(), BillingDocument(), billing("C02", {{"銷貨", "P01", 1, 1000, 0, "令", S("S2"), 1}}));
    auto document = [&](const char* customer, const char* date, const char* invoice, const QString& billingNo, const char* sale, int line) {
        DocumentModel d;
        d.header[S("發票日期")] = S(date);
        d.header[S("客戶代號")] = S(customer);
        d.header[S("發票號碼")] = S(invoice);
        d.addLine({{S("出庫單號"), billingNo}, {S("銷貨單號"), S(sale)}, {S("銷貨序"), line}, {S("單別"), S("銷貨")}, {S("小計"), 1000.0},
                   {S("稅額"), 50.0}, {S("合計"), 1050.0}});
        return SaveDocument(c(), BackfillDocument(), d);
    };
    const QString first = document("C01", "1131215", "AB00000001", kBillDate + S("001"), "S1", 1);
    const QString second = document("C02", "1140105", "AB00000002", kBillDate + S("002"), "S2", 1);
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(listedKeys(), QStringList({second, first}));
    const struct {
        int option;
        const char* box0;
        const char *box1, *box2, *box3;   // nullptr: the option's preset stays
        QStringList listed;
    } cases[] = {
        {0, "002", nullptr, nullptr, nullptr, {second}},
        {1, "c01", nullptr, "1131201", "1131231", {first}},
        {1, "C01", nullptr, "1140101", "1140131", {}},
        {2, "乙", nullptr, "1140101", "1140131", {second}},
        {3, "1131201", "", nullptr, nullptr, {second, first}},
        {3, "1131201", "11312", nullptr, nullptr, {first}},
        {4, "0002", nullptr, nullptr, nullptr, {second}},
        {5, "001", nullptr, nullptr, nullptr, {first}},
        {6, "S2", nullptr, nullptr, nullptr, {second}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        rf()->SetQueryOption(k.option);
        // Keys type the codes and dates; a name is committed as an input method does.
        if (S(k.box0).toLatin1() == QByteArray(k.box0)) ui::retype(edit("txt查詢內容(0)"), S(k.box0));
        else ui::commitText(edit("txt查詢內容(0)"), S(k.box0));
        if (k.box1) ui::retype(edit("txt查詢內容(1)"), S(k.box1));
        if (k.box2) ui::retype(edit("txt查詢內容(2)"), S(k.box2));
        if (k.box3) ui::retype(edit("txt查詢內容(3)"), S(k.box3));
        rf()->RunQuery();
        EXPECT_EQ(listedKeys(), k.listed);
    }
    // The date option's presets and its end filled up with "z"; the customer options' date boxes take digits only.
    rf()->SetQueryOption(3);
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), RocDateDaysAgo60());
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("1140110"));
    ui::retype(edit("txt查詢內容(1)"), S(""));
    rf()->RunQuery();
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("zzzzzzz"));
    rf()->SetQueryOption(1);
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), RocDateDaysAgo90());
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("1140110"));
    ui::retype(edit("txt查詢內容(2)"), S("11a4"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("114"));
    EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), 10);
    rf()->SetQueryOption(2);
    EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), 20);

    // A listed document opens in mode 修改.
    rf()->SetQueryOption(0);
    rf()->RunQuery();
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    list->setFocus(Qt::OtherFocusReason);
    list->setRow(2);
    ui::key(list, Qt::Key_Return);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), first);
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));

    // The print key and F4 leave the record page; search twice, back twice: the print page.
    tool("print")->click();
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    tool("search")->click();
    tool("search")->click();
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(rf()->printPage()->isVisible());
    EXPECT_EQ(ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->text(), S("不含金額"));
    EXPECT_EQ(ui::find<QCheckBox>(form, S("chk報表(2)"))->text(), S("公司電話、傳真"));
    // The report chosen shows blue, the other grey.
    const auto colour = [this](int i) { return ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(i))->palette().color(QPalette::WindowText); };
    const QColor blue(Qt::blue), grey(0x80, 0x80, 0x80);
    EXPECT_EQ(QList<QColor>({colour(0), colour(1)}), QList<QColor>({blue, grey}));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")), Qt::LeftButton, QPoint(8, 8));
    EXPECT_EQ(QList<QColor>({colour(0), colour(1)}), QList<QColor>({grey, blue}));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(0)")), Qt::LeftButton, QPoint(8, 8));
    EXPECT_EQ(QList<QColor>({colour(0), colour(1)}), QList<QColor>({blue, grey}));
    ReportCapture cap;
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.count(), 0);
    EXPECT_TRUE(rec.all().empty());
}

// The query page lists the documents at once and leaves the list to a click or to 確 定: Enter
// right after F2 opens nothing.
TEST_F(BackfillWindowTest, TheQueryPageLeavesTheListToAClickOrToConfirm)
{
    DocumentModel d;
    d.header[S("發票日期")] = S("1131215");
    d.header[S("客戶代號")] = S("C01");
    d.header[S("發票號碼")] = S("AB00000001");
    d.addLine({{S("出庫單號"), kBillDate + S("001")}, {S("銷貨單號"), S("S1")}, {S("銷貨序"), 1}, {S("單別"), S("銷貨")},
               {S("小計"), 1000.0}, {S("稅額"), 50.0}, {S("合計"), 1050.0}});
    const QString first = SaveDocument(c(), BackfillDocument(), d);
    open();
    test::ExpectQueryListFocusedOnlyByConfirm(rf());
    EXPECT_EQ(rf()->currentKey(), first);
}

// The list's count in the status bar, its row kept across runs (or its last row), the invoice date
// option's end box padded with "z" (a month then takes in its days), and the customer options' end
// date taken as typed.
TEST_F(BackfillWindowTest, TheQueryListCountsKeepsItsRowAndPadsTheEndDate)
{
    const auto document = [&](const char* date, int lines) {
        DocumentModel d;
        d.header[S("發票日期")] = S(date);
        d.header[S("客戶代號")] = S("C01");
        d.header[S("發票號碼")] = S("AB0000000%1").arg(lines % 10);
        for (int i = 1; i <= lines; ++i)
            d.addLine({{S("出庫單號"), S("X%1").arg(lines)}, {S("銷貨單號"), S("S%1").arg(lines)}, {S("銷貨序"), i}, {S("單別"), S("銷貨")},
                       {S("小計"), 100.0}, {S("稅額"), 5.0}, {S("合計"), 105.0}});
        return SaveDocument(c(), BackfillDocument(), d);
    };
    const QString many = document("1131215", 20);
    const QString eight = document("1131216", 8);
    open();
    key(Qt::Key_F2);
    const auto panel = [&](int i) { return ui::find<QLabel>(form, S("StatusBar1.Panel%1").arg(i))->text(); };
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    QPushButton* open = ui::find<QPushButton>(form, S("scmd看此資料"));
    const auto run = [&](int option, const char* box0, const char* box1 = nullptr, const char* box2 = nullptr, const char* box3 = nullptr) {
        rf()->SetQueryOption(option);
        if (S(box0).toLatin1() == QByteArray(box0)) ui::retype(edit("txt查詢內容(0)"), S(box0));
        else ui::commitText(edit("txt查詢內容(0)"), S(box0));
        if (box1) ui::retype(edit("txt查詢內容(1)"), S(box1));
        if (box2) ui::retype(edit("txt查詢內容(2)"), S(box2));
        if (box3) ui::retype(edit("txt查詢內容(3)"), S(box3));
        rf()->RunQuery();
        ui::settle();
    };
    run(0, "ZZ");
    EXPECT_EQ(panel(1), S("查詢筆數"));
    EXPECT_EQ(panel(2), S("0"));
    EXPECT_EQ(list->dataRows(), 0);
    EXPECT_FALSE(open->isEnabled());
    run(0, "");
    EXPECT_EQ(panel(2), S("28"));
    EXPECT_EQ(list->row(), 1);
    EXPECT_TRUE(open->isEnabled());
    list->setRow(15);
    run(0, eight.right(3).toUtf8().constData());
    EXPECT_EQ(listedKeys(), QStringList(8, eight));
    EXPECT_EQ(list->row(), 8);

    // A month as the end of the invoice dates takes in that month; the box shows it padded.
    run(3, "1131201", "11312");
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("11312zz"));
    EXPECT_EQ(panel(2), S("28"));
    // Run again as padded, the same invoices.
    rf()->RunQuery();
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("11312zz"));
    EXPECT_EQ(panel(2), S("28"));
    // The customer options take their end date as typed: a month there ends before its days.
    run(1, "C01", nullptr, "1131201", "11312");
    EXPECT_EQ(panel(2), S("0"));
    run(2, "甲", nullptr, "1131201", "1131216");
    EXPECT_EQ(panel(2), S("28"));
    EXPECT_EQ(many, listedKeys().back());
    // Adding empties both panels.
    key(Qt::Key_F1);
    EXPECT_EQ(panel(1) + panel(2), QString());
}

// The invoice date option's boxes 0 and 1 take any key; the customer options' date boxes 2 and 3
// digits and "-" only.
TEST_F(BackfillWindowTest, TheQueryDateBoxesFilterKeysByOption)
{
    open();
    key(Qt::Key_F2);
    const struct {
        int option;
        const char* box;
        const char* kept;
    } cases[] = {{3, "txt查詢內容(0)", "1.a-"}, {3, "txt查詢內容(1)", "1.a-"}, {1, "txt查詢內容(2)", "1-"}, {2, "txt查詢內容(3)", "1-"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        rf()->SetQueryOption(k.option);
        EXPECT_EQ(ui::clickInAndType(edit(k.box), ui::find<ResultGrid>(form, S("MSHFlexGrid1")), QString(), S("1.a-")), S(k.kept));
    }
}

// An option with nothing typed adds no condition: a document without an invoice number is listed
// under the invoice number option, but a document without lines not under the options on the lines
// (billing and sales number); what is typed narrows.
TEST_F(BackfillWindowTest, AnOptionWithNothingTypedListsADocumentWithoutTheValue)
{
    DocumentModel d;
    d.header[S("發票日期")] = S("1131215");
    d.header[S("客戶代號")] = S("C01");
    d.header[S("發票號碼")] = S("AB00000001");
    d.addLine({{S("出庫單號"), kBillDate + S("001")}, {S("銷貨單號"), S("S1")}, {S("銷貨序"), 1}, {S("單別"), S("銷貨")}, {S("小計"), 1000.0},
               {S("稅額"), 50.0}, {S("合計"), 1050.0}});
    const QString lined = SaveDocument(c(), BackfillDocument(), d);
    c().exec(S("INSERT INTO 補填發票資料 (單號, 發票日期, 客戶代號) VALUES ('Q001', '1131216', 'C01')"));
    open();
    key(Qt::Key_F2);
    for (const int option : {4, 5, 6}) {
        SCOPED_TRACE(option);
        rf()->SetQueryOption(option);
        ui::retype(edit("txt查詢內容(0)"), S(""));
        rf()->RunQuery();
        EXPECT_EQ(listedKeys(), (option == 4 ? QStringList{S("Q001"), lined} : QStringList{lined}));
        ui::retype(edit("txt查詢內容(0)"), option == 4 ? S("AB") : option == 5 ? kBillDate : S("S1"));
        rf()->RunQuery();
        EXPECT_EQ(listedKeys(), QStringList{lined});
    }
}

// After the shown document was removed elsewhere, previous lands on the last document and next
// stays with the last-record notice.
TEST_F(BackfillWindowTest, AMoveFromADocumentRemovedElsewhereStartsFromTheEnd)
{
    QStringList numbers;
    for (int line = 1; line <= 3; ++line) {
        DocumentModel d;
        d.header[S("發票日期")] = S("1140110");
        d.header[S("客戶代號")] = S("C01");
        d.header[S("發票號碼")] = S("AB0000000%1").arg(line);
        d.addLine({{S("出庫單號"), kBillDate + S("001")}, {S("銷貨單號"), S("S1")}, {S("銷貨序"), line}, {S("單別"), S("銷貨")},
                   {S("小計"), 1000.0}, {S("稅額"), 50.0}, {S("合計"), 1050.0}});
        numbers << SaveDocument(c(), BackfillDocument(), d);
    }
    open();
    ui::click(tool("edit"));
    test::ExpectStepsFromARemovedRecordStartFromTheEnd(
        rec, numbers, [&] { return edit("txt單號")->text(); }, [&](const char* key) { ui::click(tool(key)); },
        [&](const QString& number) { RemoveDocument(c(), BackfillDocument(), number); });
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// Previous on the first document and next on the last say so and keep the document; edit mode
// on no documents says there are none, with the inputs locked and the record buttons off.
TEST_F(BackfillWindowTest, TheEndsSaySoAndNoDocumentsLockThePage)
{
    open();
    rec.clear();
    ui::click(tool("edit"));
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    for (const char* box : {"txt單號", "txt發票日期", "txt發票號碼", "txt客戶代號", "txt合計"})
        EXPECT_TRUE(IsLocked(edit(box))) << box;
    for (const char* b : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(b)->isEnabled()) << b;

    saveBackfills(2);
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt單號")->text(), S("1140110002"));
    const struct {
        const char *start, *step, *notice, *shown;
    } ends[] = {{"last", "next", "目前的資料錄位置在最後一筆!", "1140110002"}, {"first", "previous", "目前的資料錄位置在第一筆!", "1140110001"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.step);
        ui::click(tool(e.start));
        rec.clear();
        ui::click(tool(e.step));
        EXPECT_EQ(rec.texts(), QStringList{S(e.notice)});
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Information);
        EXPECT_EQ(edit("txt單號")->text(), S(e.shown));
        EXPECT_EQ(edit("txt發票號碼")->text(), S(e.shown).endsWith(QLatin1Char('2')) ? S("AB00000002") : S("AB00000001"));
    }
}

// No key moves through the documents or opens the print page, nor does the print button.
TEST_F(BackfillWindowTest, NoKeyMovesOrPrints)
{
    saveBackfills(3);
    open();
    ui::click(tool("edit"));
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt單號")->text(), S("1140110002"));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F4, Qt::NoModifier},        {Qt::Key_PageUp, Qt::NoModifier},
                                                              {Qt::Key_PageDown, Qt::NoModifier},  {Qt::Key_Home, Qt::ControlModifier},
                                                              {Qt::Key_End, Qt::ControlModifier}};
    rec.clear();
    for (const auto& [k, mods] : keys) {
        SCOPED_TRACE(QKeySequence(int(k) | int(mods)).toString().toStdString());
        key(k, mods);
        EXPECT_EQ(edit("txt單號")->text(), S("1140110002"));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    }
    if (tool("print")->isEnabled()) ui::click(tool("print"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), S("1140110002"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" / ")).toStdString();
}

// A click on the number asks once per document shown in mode 修改, never in mode 新增.
TEST_F(BackfillWindowTest, ANumberClickAsksOncePerDocumentShown)
{
    saveBackfills(2);
    open();
    const auto clickNumber = [&](std::optional<msg::Answer> answer) {
        rec.clear();
        if (answer) rec.answer(*answer);
        QTest::mouseClick(edit("txt單號"), Qt::LeftButton);
        ui::settle();
        return rec.texts();
    };
    EXPECT_EQ(clickNumber(std::nullopt), QStringList());
    ui::click(tool("edit"));
    EXPECT_EQ(clickNumber(msg::Answer::No), QStringList{S("確定修改單號?")});
    EXPECT_EQ(rec.lastTitle(), S("詢問"));
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_TRUE(edit("txt單號")->isReadOnly());
    EXPECT_EQ(clickNumber(msg::Answer::Yes), QStringList{S("確定修改單號?")});
    EXPECT_FALSE(edit("txt單號")->isReadOnly());
    EXPECT_EQ(clickNumber(std::nullopt), QStringList());
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt單號")->text(), S("1140110001"));
    EXPECT_TRUE(edit("txt單號")->isReadOnly());
    EXPECT_EQ(clickNumber(msg::Answer::Yes), QStringList{S("確定修改單號?")});
}

// A stored document's customer is fixed: Enter in its code box looks nothing up and keeps the
// document's own lines, which the customer's uninvoiced lines would replace (its own are invoiced).
TEST_F(BackfillWindowTest, EnterInAStoredDocumentsCustomerKeepsItsLines)
{
    saveBackfills(1);
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(grid()->lineCount(), 1);
    int lookups = 0;
    ui::whenModal([&](QWidget* w) {
        ++lookups;
        test::answerLookup(w, {});
    });
    rec.clear();
    ui::focus(edit("txt客戶代號"));
    key(Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(lookups, 0);
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, 3), S("1"));
    ui::dropPendingModals();
}

// A document whose customer has gone from the customer master is not shown: the failed display is
// named, the page left empty (no number, invoice, line or total) and the inputs locked.
TEST_F(BackfillWindowTest, ADocumentWhoseCustomerIsGoneIsNotShown)
{
    SaveDocument(c(), BackfillDocument(), backfillOfLine(1));
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'"));
    open();
    rec.clear();
    ui::click(tool("edit"));
    EXPECT_EQ(rec.texts(), QStringList{S("依單號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
    EXPECT_TRUE(IsLocked(edit("txt發票號碼")));
    EXPECT_EQ(edit("txt單號")->text() + edit("txt發票號碼")->text(), QString());
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(totals(), QStringList({QString(), QString(), QString()}));
}

// A document that cannot be shown leaves no totals of the document shown before, nor the 0 of the
// emptied grid: opened from the query list after another workstation removed it, stepped to when
// every document was removed, or reloaded.
TEST_F(BackfillWindowTest, ADocumentThatCannotBeShownLeavesNoTotals)
{
    const QString first = SaveDocument(c(), BackfillDocument(), backfillOfLine(1));
    const QString second = SaveDocument(c(), BackfillDocument(), backfillOfLine(2));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), second);
    ASSERT_EQ(totals(), QStringList({S("1000"), S("50"), S("1050")}));
    const auto emptied = [&] {
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(grid()->lineCount(), 0);
        EXPECT_EQ(totals(), QStringList({QString(), QString(), QString()}));
    };

    key(Qt::Key_F2);
    ASSERT_EQ(listedKeys(), QStringList({second, first}));
    RemoveDocument(c(), BackfillDocument(), first);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    list->setFocus(Qt::OtherFocusReason);
    list->setRow(2);
    rec.clear();
    ui::key(list, Qt::Key_Return);
    EXPECT_EQ(rec.texts(), QStringList{S("依單號顯示資料發生錯誤!")});
    emptied();

    rf()->OpenRecordForEdit(second);
    ASSERT_EQ(totals(), QStringList({S("1000"), S("50"), S("1050")}));
    test::ExpectTheStepAndReloadOfARemovedLastRecordFail(
        rec, rf(), S("依單號顯示資料發生錯誤!"), [&] { RemoveDocument(c(), BackfillDocument(), second); }, emptied);
}

// A customer whose invoice tax rate is below 0 is taxed at 0, on a new document and on a stored one.
TEST_F(BackfillWindowTest, ACustomersNegativeRateTaxesNothing)
{
    c().exec(S("UPDATE 客戶資料 SET 發票稅率 = -5 WHERE 客戶代號 = 'C01'"));
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    const int net = grid()->colOf(S("小計")), tax = grid()->colOf(S("稅額")), total = grid()->colOf(S("稅後金額"));
    auto typeNet = [&](const QString& text) {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(3, net);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
        return QStringList({grid()->textRC(3, tax), grid()->textRC(3, total)});
    };
    auto enterHeaderNet = [&](const QString& text) {
        ui::retype(edit("txt合計"), text);
        ui::key(edit("txt合計"), Qt::Key_Return);
        return QStringList({edit("txt稅額")->text(), edit("txt總計")->text()});
    };
    EXPECT_EQ(typeNet(S("1000")), QStringList({S("0"), S("1000")}));
    EXPECT_EQ(enterHeaderNet(S("2000")), QStringList({S("0"), S("2000")}));
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    // The stored document shown again.
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(typeNet(S("1020")), QStringList({S("0"), S("1020")}));
    EXPECT_EQ(enterHeaderNet(S("3000")), QStringList({S("0"), S("3000")}));
}

// Enter in the header's net taxes it at the customer's rate, halves away from zero; a tax typed
// over and entered totals with it, and one left without Enter changes nothing.
TEST_F(BackfillWindowTest, TheHeadersNetAndTaxTotalOnEnter)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    const auto header = [&] { return QStringList({edit("txt稅額")->text(), edit("txt總計")->text()}); };
    const struct {
        const char* net;
        QStringList after;
    } nets[] = {{"1000", {S("50"), S("1050")}}, {"110", {S("6"), S("116")}}, {"-110", {S("-6"), S("-116")}}, {"10", {S("1"), S("11")}}};
    for (const auto& n : nets) {
        SCOPED_TRACE(n.net);
        ui::retype(edit("txt合計"), S(n.net));
        ui::key(edit("txt合計"), Qt::Key_Return);
        EXPECT_EQ(header(), n.after);
    }
    ui::retype(edit("txt合計"), S("1000"));
    ui::key(edit("txt合計"), Qt::Key_Return);
    ui::retype(edit("txt稅額"), S("60"));
    ui::focus(edit("txt總計"));
    EXPECT_EQ(header(), QStringList({S("60"), S("1050")}));
    ui::retype(edit("txt稅額"), S("60"));
    ui::key(edit("txt稅額"), Qt::Key_Return);
    EXPECT_EQ(header(), QStringList({S("60"), S("1060")}));
}

// A shown document has the totals it was saved with, not its lines' sums: a tax typed over them
// comes back after the save, a reload and a step, and a document stored without totals shows 0.
TEST_F(BackfillWindowTest, AShownDocumentHasItsStoredTotals)
{
    saveBackfills(1);   // no totals in its header
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 2);   // line 1 is invoiced by the stored backfill
    const auto totals = [&] { return QStringList({edit("txt合計")->text(), edit("txt稅額")->text(), edit("txt總計")->text()}); };
    ASSERT_EQ(totals(), QStringList({S("1500"), S("75"), S("1575")}));
    ui::retype(edit("txt稅額"), S("80"));
    ui::key(edit("txt稅額"), Qt::Key_Return);
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    ui::focus(grid());
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString saved = rf()->currentKey();
    EXPECT_EQ(c().scalar(S("SELECT 稅額 FROM 補填發票資料 WHERE 單號 = ?"), {saved}).toDouble(), 80);
    const QStringList typed = {S("1500"), S("80"), S("1580")};
    EXPECT_EQ(totals(), typed) << "after the save";
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(totals(), typed) << "after the reload";
    ui::click(tool("first"));
    ASSERT_NE(rf()->currentKey(), saved);
    EXPECT_EQ(totals(), QStringList({S("0"), S("0"), S("0")})) << "a document stored without totals";
    ui::click(tool("last"));
    EXPECT_EQ(totals(), typed) << "after a step";
}

// A typed number is kept trimmed; a 9-character invoice number goes in after Yes; renaming a
// stored document moves its header and every line, and its priced lines keep the invoice.
TEST_F(BackfillWindowTest, ATypedNumberIsKeptAndARenameMovesTheWholeDocument)
{
    open();
    ui::retype(edit("txt單號"), S(" BF1 "));
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    ui::retype(edit("txt發票號碼"), S("AB1234567"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_TRUE(rec.contains(S("發票號碼不是10碼, 是否繼續?")));
    EXPECT_EQ(c().scalar(S("SELECT 單號 FROM 補填發票資料")).toString(), S("BF1"));
    EXPECT_EQ(rf()->currentKey(), S("BF1"));
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(invoiceOf(line), S("AB1234567")) << line;

    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt單號"), Qt::LeftButton);
    ui::settle();
    ASSERT_TRUE(rec.contains(S("確定修改單號?")));
    ui::retype(edit("txt單號"), S("BF2"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 單號 FROM 補填發票資料")).toString(), S("BF2"));
    EXPECT_EQ(count("補填發票資料"), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 補填發票明細 WHERE 單號 = 'BF2'")).toInt(), 3);
    EXPECT_EQ(count("補填發票明細"), 3);
    EXPECT_EQ(rf()->currentKey(), S("BF2"));
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(invoiceOf(line), S("AB1234567")) << line;
}

// An empty invoice number asks nothing and leaves the lines uninvoiced, so they are offered again.
TEST_F(BackfillWindowTest, AnEmptyInvoiceNumberLeavesTheLinesUninvoiced)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(invoiceOf(line), S("")) << line;
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 發票號碼 = ''")).toInt(), 3);
}

// The invoice date: empty is kept, six digits are padded before the check, month 13 is refused.
TEST_F(BackfillWindowTest, TheInvoiceDateIsPaddedAndChecked)
{
    const struct {
        const char* typed;
        const char* stored;   // nullptr: refused
    } cases[] = {{"", ""}, {"990101", "0990101"}, {"1141310", nullptr}};
    open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        ui::click(tool("add"));
        ui::retype(edit("txt客戶代號"), S("C01"));
        key(Qt::Key_Return);
        ui::retype(edit("txt發票號碼"), S("AB12345678"));
        ui::retype(edit("txt發票日期"), S(k.typed));
        ui::focus(grid());
        rec.clear();
        key(Qt::Key_F8);
        if (k.stored) {
            EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
            EXPECT_EQ(c().scalar(S("SELECT 發票日期 FROM 補填發票資料")).toString().trimmed(), S(k.stored));
            c().exec(S("DELETE FROM 補填發票明細"));
            c().exec(S("DELETE FROM 補填發票資料"));
            c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = ''"));
        } else {
            EXPECT_EQ(rec.texts(), QStringList{S("「發票日期」日期輸入錯誤!")});
            EXPECT_EQ(rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
            EXPECT_EQ(QApplication::focusWidget(), edit("txt發票日期"));
            EXPECT_EQ(count("補填發票資料"), 0);
        }
    }
}

// The invoice date pads six digits to seven when the box is left and when the save is pressed in
// the box; five digits stay as typed. The billing month is read-only here: it stays empty.
TEST_F(BackfillWindowTest, TheInvoiceDateIsPaddedWhenLeftAndWhenSavedFromItsBox)
{
    open();
    EXPECT_TRUE(edit("txt請款年月")->isReadOnly());
    for (const auto& [typed, shown] : {std::pair{"991201", "0991201"}, std::pair{"11312", "11312"}}) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt發票日期"), S(typed));
        ui::focus(edit("txt發票號碼"));
        EXPECT_EQ(edit("txt發票日期")->text(), S(shown));
    }
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    ui::retype(edit("txt發票日期"), S("991201"));
    ASSERT_EQ(QApplication::focusWidget(), edit("txt發票日期"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    const db::Row h = c().query(S("SELECT 發票日期, 請款年月 FROM 補填發票資料")).front();
    EXPECT_EQ(h.text(0).trimmed() + S("|") + h.text(1).trimmed(), S("0991201|"));
}

// A document without lines is kept with its header alone; a line taken off a stored document
// is freed on the next save, while the others take the changed invoice number.
TEST_F(BackfillWindowTest, ALineTakenOffIsFreedAndADocumentMayHaveNone)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));

    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 2);
    ui::retype(edit("txt發票號碼"), S("CD12345678"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(invoiceOf(1), S("CD12345678"));
    EXPECT_EQ(invoiceOf(2), S(""));
    EXPECT_EQ(invoiceOf(3), S("CD12345678"));
    EXPECT_EQ(count("補填發票明細"), 2);

    for (int n = grid()->lineCount(); n > 0; --n) {
        grid()->setActiveCell(1, 1);
        ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    }
    ASSERT_EQ(grid()->lineCount(), 0);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(count("補填發票資料"), 1);
    EXPECT_EQ(count("補填發票明細"), 0);
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(invoiceOf(line), S("")) << line;
}

// A delete frees the lines stored with the document, not what the grid shows unsaved.
TEST_F(BackfillWindowTest, ADeleteFreesTheStoredLines)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    grid()->setActiveCell(3, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    SaveDocument(c(), BackfillDocument(), [] {
        DocumentModel d;
        d.header[S("客戶代號")] = S("C01");
        d.header[S("發票號碼")] = S("ZZ12345678");
        d.addLine({{S("出庫單號"), kBillDate + S("001")}, {S("銷貨單號"), S("S1")}, {S("銷貨序"), 3}, {S("小計"), 2000.0},
                   {S("稅額"), 100.0}, {S("合計"), 2100.0}});
        return d;
    }());
    ASSERT_EQ(invoiceOf(3), S("ZZ12345678"));

    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 1);
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    ASSERT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(invoiceOf(1), S(""));
    EXPECT_EQ(invoiceOf(2), S(""));
    EXPECT_EQ(invoiceOf(3), S("ZZ12345678")) << "the other document's line";
    EXPECT_EQ(count("補填發票資料"), 1);
}

// What other workstations changed after the lines were taken is read when the save runs: a line
// another backfill took since, a paid line whose amounts were changed here, a billing document
// moved to another customer and a customer removed since are refused with nothing written, the
// window keeping its mode and lines, the cursor at the refused line's cell (or at the customer).
TEST_F(BackfillWindowTest, WhatOtherWorkstationsChangedMeanwhileRefusesTheSave)
{
    QString receipt;
    const struct {
        const char* name;
        bool newNet;   // line 1's 小計 typed as 900 before the save
        std::function<void()> meanwhile, undo;
        const char* text;
        const char* focus;
        int row = 0;   // the refused line's cell, by its row and heading
        const char* heading = nullptr;
        msg::Icon icon = msg::Icon::Critical;
    } cases[] = {
        {"a line another backfill took", false, [&] { saveBackfills(1); },
         [&] { RemoveDocument(c(), BackfillDocument(), S("1140110001")); }, "批價單號 1131231001 銷貨單號 S1-1 已在補填單 1140110001!", nullptr, 1,
         "批價單號"},
        {"the third line another backfill took", false,
         [&] {
             DocumentModel d;
             d.header[S("客戶代號")] = S("C01");
             d.header[S("發票號碼")] = S("AB00000003");
             d.addLine({{S("出庫單號"), kBillDate + S("001")}, {S("銷貨單號"), S("S1")}, {S("銷貨序"), 3}, {S("小計"), 2000.0},
                        {S("稅額"), 100.0}, {S("合計"), 2100.0}});
             SaveDocument(c(), BackfillDocument(), d);
         },
         [&] { RemoveDocument(c(), BackfillDocument(), S("1140110001")); }, "批價單號 1131231001 銷貨單號 S1-3 已在補填單 1140110001!", nullptr, 3,
         "批價單號"},
        {"a billing document moved to another customer", false,
         [&] { c().exec(S("UPDATE 銷貨出庫資料 SET 客戶代號 = 'C02' WHERE 出庫單號 = ?"), {kBillDate + S("001")}); },
         [&] { c().exec(S("UPDATE 銷貨出庫資料 SET 客戶代號 = 'C01' WHERE 出庫單號 = ?"), {kBillDate + S("001")}); },
         "批價單號 1131231001 銷貨單號 S1-1 不是此客戶的批價資料!", nullptr, 1, "批價單號"},
        {"a line paid since, its amount changed here", true,
         [&] {
             DocumentModel r;
             r.header[S("日期")] = S("1140110");
             r.header[S("客戶代號")] = S("C01");
             r.header[S("現金")] = 100.0;
             r.header[S("貸方會計科目")] = S("1201");
             r.header[S("現金會計科目")] = S("1201");
             r.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), 1}, {S("本次沖帳"), 100.0}});
             receipt = SaveDocument(c(), ReceiptDocument(), r);
         },
         [&] { RemoveDocument(c(), ReceiptDocument(), receipt); }, "批價單號 1131231001 銷貨單號 S1-1 已收款, 金額不可變更!", nullptr, 1, "小計",
         msg::Icon::Warning},
        {"a customer removed since", false, [&] { c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'")); }, [] {},
         "「客戶」欄位不可為空白!", "txt客戶代號"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        delete form.data();
        open();
        ui::retype(edit("txt客戶代號"), S("C01"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->lineCount(), 3);
        if (k.newNet) {
            grid()->setFocus(Qt::MouseFocusReason);
            grid()->setActiveCell(1, grid()->colOf(S("小計")));
            QTest::keyClicks(QApplication::focusWidget(), S("900"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ui::settle();
            ASSERT_EQ(grid()->textRC(1, grid()->colOf(S("小計"))), S("900"));
        }
        ui::retype(edit("txt發票號碼"), S("AB12345678"));
        k.meanwhile();
        const QString before = test::DumpDatabase(c());
        rec.clear();
        key(Qt::Key_F8);
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(grid()->lineCount(), 3);
        EXPECT_EQ(edit("txt單號")->text(), QString());
        if (k.focus) EXPECT_EQ(QApplication::focusWidget(), edit(k.focus));
        EXPECT_EQ(rec.last().icon, k.icon);
        if (k.row) {
            EXPECT_EQ(QApplication::focusWidget(), grid());
            EXPECT_EQ(grid()->activeRow(), k.row);
            EXPECT_EQ(grid()->activeCol(), grid()->colOf(S(k.heading)));
        }
        k.undo();
    }
}

// A line priced again elsewhere after it was taken gets the amounts shown here, its billing
// document re-totalled; a line whose billing document went meanwhile is stored and writes nothing.
TEST_F(BackfillWindowTest, ALinePricedAgainOrGoneMeanwhileIsStoredAsShown)
{
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    c().exec(S("UPDATE 銷貨出庫明細 SET 小計 = 1200, 稅額 = 60, 合計 = 1260 WHERE 序 = 1"));
    c().exec(S("UPDATE 銷貨出庫資料 SET 稅後金額 = 2835"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 小計 FROM 銷貨出庫明細 WHERE 序 = 1")).toDouble(), 1000);
    EXPECT_EQ(invoiceOf(1), S("AB12345678"));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 稅後金額 FROM 銷貨出庫資料"))), 2625);

    ui::click(tool("add"));
    RemoveDocument(c(), BackfillDocument(), S("1140110001"));
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 3);
    ui::retype(edit("txt發票號碼"), S("AB12345679"));
    RemoveDocument(c(), BillingDocument(), kBillDate + S("001"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(count("補填發票明細"), 3);
    EXPECT_EQ(count("銷貨出庫明細"), 0);
}

// A document another workstation deleted while it was shown is neither updated nor deleted: the
// error names it under the step's title, and nothing is written.
TEST_F(BackfillWindowTest, ADocumentDeletedElsewhereIsNeitherUpdatedNorDeleted)
{
    saveBackfills(1);
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), S("1140110001"));
    RemoveDocument(c(), BackfillDocument(), S("1140110001"));
    const QString before = test::DumpDatabase(c());
    for (Qt::Key action : {Qt::Key_F8, Qt::Key_F3}) {
        const bool save = action == Qt::Key_F8;
        SCOPED_TRACE(save ? "save" : "delete");
        rec.clear();
        rec.answer(msg::Answer::Yes);
        key(action);
        ASSERT_EQ(rec.texts().size(), 2);
        EXPECT_EQ(rec.texts().front(), save ? S("確定更新此筆資料?") : S("確定要刪除此筆資料?"));
        EXPECT_EQ(rec.lastText(), save ? S("單號「1140110001」的資料已不存在(可能已被其他工作站刪除), 無法更新!")
                                       : S("單號「1140110001」的資料已不存在(可能已被其他工作站刪除)!"));
        EXPECT_EQ(rec.lastTitle(), save ? S("更新錯誤") : S("刪除錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentKey(), S("1140110001"));
        EXPECT_EQ(grid()->lineCount(), 1);
    }
}

TEST_F(BackfillWindowTest, NoCustomerNoSave)
{
    open();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「客戶」欄位不可為空白!"));
    EXPECT_EQ(count("補填發票資料"), 0);
}

} // namespace

namespace {

// What a header box takes of typed keys: the number upper-cased, the date, the net amount and the
// tax digits and "-" only, the invoice number and the total as typed.
TEST_F(BackfillWindowTest, EachHeaderBoxTakesTypedKeysByItsOwnRule)
{
    open();
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"txt單號", "ab1-", "AB1-"},         {"txt發票日期", "1a1.-0", "11-0"}, {"txt發票號碼", "ab12.c", "ab12.c"},
        {"txt合計", "1a.2-", "12-"},         {"txt稅額", "1a.2-", "12-"},       {"txt總計", "1a.2-", "1a.2-"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        EXPECT_EQ(ui::clickInAndType(edit(k.box), edit("txt客戶代號"), QString(), S(k.typed)), S(k.kept));
    }
}

} // namespace

// Typed in part, the customer opens the lookup of customers with lines to invoice with the text; the
// chosen row fills code, short name and tax id, brings the customer's lines and taxes them at its
// rate. The button opens it again without text, listing afresh; left with Esc the header, the lines
// and the rate taxing them stay as they were.
TEST_F(BackfillWindowTest, TheCustomerLookupFillsTheHeaderAndEscLeavesItAsItWas)
{
    c().exec(S("UPDATE 客戶資料 SET 統一編號 = '12345678', 索引簡碼 = 'JZ' WHERE 客戶代號 = 'C01'"));
    c().exec(S("UPDATE 客戶資料 SET 統一編號 = '87654321' WHERE 客戶代號 = 'C02'"));
    open();
    test::LookupOpenings seen;
    auto taxOfNet = [&](int r, const QString& net) {
        ui::focus(grid());
        grid()->setActiveCell(r, grid()->colOf(S("小計")));
        QTest::keyClicks(QApplication::focusWidget(), net);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
        return grid()->textRC(r, grid()->colOf(S("稅額")));
    };
    auto header = [&] {
        return QStringList({edit("txt客戶代號")->text(), ui::find<QLabel>(form, S("lbl客戶簡稱"))->text(), edit("txt統一編號")->text()});
    };
    test::pickInList(seen, S("C01"));
    ui::retype(edit("txt客戶代號"), S("C0"));
    key(Qt::Key_Return);
    ui::settle();
    ASSERT_EQ(seen.count(), 1);
    EXPECT_EQ(seen.keys.back(), S("C0"));
    EXPECT_EQ(seen.listed.back(), QStringList({S("C01")}));
    EXPECT_EQ(header(), QStringList({S("C01"), S("甲紙行"), S("12345678")}));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(edit("txt合計")->text(), S("2500"));
    EXPECT_EQ(taxOfNet(1, S("2000")), S("100"));
    // The exact index code takes the customer without the lookup.
    ui::retype(edit("txt客戶代號"), S("JZ"));
    key(Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(seen.count(), 1);
    EXPECT_EQ(header(), QStringList({S("C01"), S("甲紙行"), S("12345678")}));
    // C02 now has a line to invoice: the next opening lists it too.
    SaveDocument(c(), BillingDocument(), billing("C02", {{"銷貨", "P01", 1, 800, 0, "令", S("S2"), 1}}));
    EXPECT_EQ(taxOfNet(1, S("3000")), S("150"));
    test::pickInList(seen, {});
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    ui::settle();
    ASSERT_EQ(seen.count(), 2);
    EXPECT_EQ(seen.keys.back(), S(""));
    EXPECT_EQ(seen.listed.back(), QStringList({S("C01"), S("C02")}));
    EXPECT_EQ(header(), QStringList({S("C01"), S("甲紙行"), S("12345678")}));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(taxOfNet(1, S("4000")), S("200")) << "Esc keeps the shown customer's rate";
    ui::retype(edit("txt合計"), S("1000"));
    ui::key(edit("txt合計"), Qt::Key_Return);
    EXPECT_EQ(edit("txt稅額")->text(), S("50"));
    // A second customer chosen replaces the header, the lines and the rate.
    test::pickInList(seen, S("C02"));
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    ui::settle();
    ASSERT_EQ(seen.count(), 3);
    EXPECT_EQ(seen.currentRows, QList<int>({1, 1, 1})) << "each opening starts on the first customer";
    EXPECT_EQ(header(), QStringList({S("C02"), S("乙印刷"), S("87654321")}));
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, grid()->colOf(S("銷貨單號"))), S("S2"));
    EXPECT_EQ(taxOfNet(1, S("800")), S("0"));
}
