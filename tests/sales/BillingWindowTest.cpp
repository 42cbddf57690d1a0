// The sales pricing window in both layouts, driven as a clerk drives it: a customer chosen by its
// code, the month's unpriced lines brought in and picked, lines re-priced in the grid and through
// the line dialogs, saved with the credit questions, edited, queried, printed, deleted; the account
// dialog against this window; after every save the billing invariants hold.
#include "BillingTestSupport.h"
#include "DocumentTemplates.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "LookupAnswer.h"
#include "FormTest.h"
#include "support/EditLogin.h"
#include "accounting/Forms.h"
#include "accounting/Vouchers.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/NamedForms.h"
#include "admin/Permissions.h"
#include "common/FormInput.h"
#include "common/core/RocDate.h"
#include "common/WideScreen.h"
#include "master/Forms.h"
#include "pricing/Forms.h"
#include "sales/BackfillDocument.h"
#include "sales/Forms.h"
#include "sales/frm銷貨出庫作業.h"
#include "sales/frm銷貨輔助視窗_銷貨.h"
#include <QCheckBox>
#include <cmath>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using C = frm銷貨出庫作業;

namespace {

// Closes the next window shown modally within `timeoutMs` with Esc and notes in `opened` that it
// came (ui::dropPendingModals() afterwards drops the wait when none came).
void escapeNextModal(bool& opened, int timeoutMs)
{
    opened = false;
    ui::whenModal(
        [&opened](QWidget* d) {
            opened = true;
            QTest::keyClick(d, Qt::Key_Escape);
        },
        timeoutMs);
}

class BillingWindow : public test::FormTest<QWidget>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 31));
        registerMasterForms();
        registerPricingForms();
        registerAccountingForms();
        registerSalesForms();
        bt::billingSwitches(false);
        st::prepare(c());
        // Two sales of C01 in 11312 (three lines, one of them a return) and one of C02.
        sale1 = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}, {"P02", 3}}));
        sale2 = SaveDocument(c(), SalesDocument(), st::sale("銷退", {{"P01", 1}}));
        other = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}, "C02"));
    }
    void TearDown() override
    {
        FormTest::TearDown();
        today.reset();
    }
    void openWindow() { openNamed(GetParam() ? S("frm銷貨出庫作業1") : S("frm銷貨出庫作業")); }
    void openNamed(const QString& name) { open(createForm(name)); }
    C* w() { return dynamic_cast<C*>(form.data()); }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, S(name)); }
    void activate()
    {
        if (QApplication::activeWindow() == form) return;
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    void press(Qt::Key k)
    {
        activate();
        key(k);
    }
    void typeCell(int row, int col, const QString& text)
    {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // The customer typed and resolved with Enter.
    void typeCustomer(const QString& code)
    {
        activate();
        edit("txt客戶代號")->setFocus();
        ui::retype(edit("txt客戶代號"), code);
        QTest::keyClick(edit("txt客戶代號"), Qt::Key_Return);
        ui::settle();
    }
    QString cell(int row, int col) { return grid()->textRC(row, col); }
    // F9 in the 銷貨單號 cell of `row`, the lookup's rows `listRows` marked and confirmed; the lines it
    // listed (sales number/line).
    QStringList pickWithF9(int row, std::initializer_list<int> listRows)
    {
        QStringList listed;
        ui::whenModal([&](QWidget* d) {
            auto* lookup = dynamic_cast<frm銷貨輔助視窗_銷貨*>(d);
            auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
            ui::settle();
            for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 3) + S("/") + list->textMatrix(r, 4);
            for (int r : listRows) {
                list->setRow(r);
                lookup->ToggleMark();
            }
            lookup->ConfirmMarks();
        });
        activate();
        grid()->setFocus();
        grid()->setActiveCell(row, C::kSale);
        press(Qt::Key_F9);
        ui::settle();
        return listed;
    }
    QStringList lineKeys()
    {
        QStringList keys;
        for (int r = 1; r <= grid()->lineCount(); ++r) keys << cell(r, C::kSale) + S("/") + cell(r, C::kSaleLine);
        return keys;
    }
    void expectSound()
    {
        const QStringList b = bt::broken(c());
        EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
    }
    // The tables a scenario leaves, for comparing the two layouts.
    QString dump()
    {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 出庫單號, 出庫日期, 客戶代號, 客戶簡稱, 請款年月, 備註, 總計, 稅額, 稅後金額, 借方會計科目, "
                                            "貸方會計科目, 審核 FROM 銷貨出庫資料 ORDER BY 出庫單號")))
            for (int i = 0; i < r.size(); ++i) out << r.text(i);
        for (const db::Row& r : c().query(S("SELECT * FROM 銷貨出庫明細 ORDER BY 出庫單號, 序")))
            for (int i = 0; i < r.size(); ++i) out << r.text(i);
        for (const db::Row& r : c().query(S("SELECT d.借方代號, d.借方金額, d.貸方代號, d.貸方金額 FROM 轉帳傳票作業明細 d ORDER BY d.ID, d.NO")))
            for (int i = 0; i < r.size(); ++i) out << r.text(i);
        return out.join(S("|"));
    }

    std::unique_ptr<ScopedToday> today;
    QString sale1, sale2, other;
};

// A new document: the customer by its code, the month's lines brought in, one re-priced by hand,
// saved after the credit question; then edited, queried, printed and deleted.
TEST_P(BillingWindow, AClerkPricesACustomersMonthEditsFindsAndDeletesIt)
{
    c().exec(S("UPDATE 客戶資料 SET 單筆上限 = 100 WHERE 客戶代號 = 'C01'"));
    openWindow();
    EXPECT_EQ(form->windowTitle(), S("銷貨批價作業"));
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    rec.clear();
    press(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt出庫日期")->text(), S("1131231"));
    EXPECT_EQ(edit("txt會計科目(0)")->text(), S("1201"));
    EXPECT_EQ(label("lbl科目名稱(1)")->text(), S("銷貨收入"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號"));

    typeCustomer(S("c01"));   // one customer and one month with unpriced lines: no lookup
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(edit("txt請款年月")->text(), st::kMonth);
    EXPECT_EQ(edit("txt發票稅率")->text(), S("5"));
    ui::click(button("scmd整批新增"));
    EXPECT_EQ(rec.lastText(), S("整批新增 3 筆明細資料!"));
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale1 + S("/2"), sale2 + S("/1")}));
    // P01 from C01's ream list (900), P02 per pound (9 + 0.5) x 20, the return marked and subtracted.
    EXPECT_EQ(cell(1, C::kUnitPrice), S("900"));
    EXPECT_EQ(cell(1, C::kSubtotal), S("1800"));
    EXPECT_EQ(cell(1, C::kTax), S("90"));
    EXPECT_EQ(cell(2, C::kPoundPrice), S("9.5"));
    EXPECT_EQ(cell(2, C::kUnitPrice), S("190"));
    EXPECT_EQ(cell(2, C::kSubtotal), S("570"));
    EXPECT_EQ(cell(3, C::kReturnMark), S("‧"));
    EXPECT_EQ(edit("txt總計")->text(), S("1470"));   // 1800 + 570 - 900
    ui::click(button("scmd整批新增"));
    EXPECT_EQ(rec.lastText(), S("整批新增 0 筆明細資料!"));   // nothing twice
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(grid()->lineCount(), 3);

    // 單價 typed: the line and the totals follow; below the product's list price it warns.
    c().exec(S("UPDATE 紙品資料 SET 銷貨牌價 = 950 WHERE 紙品代號 = 'P01'"));
    rec.clear();
    typeCell(1, C::kUnitPrice, S("920"));
    EXPECT_EQ(rec.lastText(), S("單價低於成本價！"));
    // The warning read, Enter moves on as after any entry: to the next shown column.
    int next = C::kUnitPrice + 1;
    while (grid()->isColHidden(next)) ++next;
    EXPECT_FALSE(grid()->isEditing());
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, next));
    EXPECT_EQ(cell(1, C::kSubtotal), S("1840"));
    EXPECT_EQ(cell(1, C::kTax), S("92"));
    EXPECT_EQ(cell(1, C::kTotal), S("1932"));
    EXPECT_EQ(edit("txt總計")->text(), S("1510"));
    typeCell(1, C::kRemark, S("OK"));

    // The single-document limit asks first; No leaves everything unsaved, Yes saves.
    rec.clear();
    rec.answer(msg::Answer::No);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("此筆已超出單筆上限「100」, 確定要儲存?"));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(count("銷貨出庫資料"), 0);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = S("1131231001");
    EXPECT_EQ(edit("txt出庫單號")->text(), number);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(c().scalar(S("SELECT 稅後金額 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {number}).toDouble(), 1586.0);
    EXPECT_EQ(c().scalar(S("SELECT 說明 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 銷貨序 = 1 AND 銷貨單號 = ?"), {number, sale1}).toString(), S("OK"));
    // Blank surcharges stay blank: shown again, no line carries the surcharge mark.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 令價加價 IS NOT NULL OR 議價 IS NOT NULL")).toInt(), 0);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(cell(r, C::kCutMark), QString()) << r;
    EXPECT_FALSE(button("scmd客戶代號")->isEnabled());
    expectSound();

    // Edit: the return removed, an invoice number typed on the first line.
    c().exec(S("UPDATE 客戶資料 SET 單筆上限 = 0 WHERE 客戶代號 = 'C01'"));
    activate();
    grid()->setFocus();
    grid()->setActiveCell(3, C::kCode);
    ui::click(button("scmd刪除"));
    typeCell(1, C::kInvoice, S("AB12345678"));
    rec.clear();
    rec.answer(msg::Answer::Yes);   // 確定更新此筆資料?
    press(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(c().scalar(S("SELECT 總計 FROM 銷貨出庫資料")).toDouble(), 2410.0);
    EXPECT_EQ(c().scalar(S("SELECT 發票號碼 FROM 銷貨出庫明細 WHERE 銷貨序 = 1 AND 銷貨單號 = ?"), {sale1}).toString(), S("AB12345678"));
    expectSound();

    // Query: the lines of the document by its number, one opens it.
    press(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(listedKeys(), QStringList({number, number}));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk未填發票")));
    EXPECT_EQ(listedKeys(), QStringList({number}));   // the P02 line has no invoice
    ui::clickBox(ui::find<QCheckBox>(form, S("chk未填發票")));
    ui::find<QLineEdit>(form, S("txt查詢(0)"))->setText(S("乙"));   // as the input method writes it
    EXPECT_TRUE(listedKeys().isEmpty());

    // Print page: no salesman line in the range says so; with lines the listing opens by name.
    ui::click(tool("print"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(2)")), S("S99"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    // With the customer's salesman the range has lines: the listing is opened by its name.
    c().exec(S("UPDATE 客戶資料 SET 業務員代號 = 'S01', 業務員名稱 = '王業務' WHERE 客戶代號 = 'C01'"));
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(2)")), S("S01"));
    rec.clear();
    ui::click(button("ssc列印"));
    EXPECT_EQ(rec.lastText(), S("此功能尚未提供"));
    ui::click(button("ssc回前畫面_列印"));

    // Delete: refused with money received (read in the transaction), then done.
    ui::click(tool("edit"));
    EXPECT_EQ(edit("txt出庫單號")->text(), number);
    c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 出庫單號, 銷貨序, 原本次沖帳, 原折讓金額, 原折讓稅額) "
               "VALUES ('R1', 1, ?, ?, 1, 100, 0, 0)"),
             {sale1, number});
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("有銷帳紀錄故無法刪除!"));
    EXPECT_EQ(count("銷貨出庫資料"), 1);
    c().exec(S("DELETE FROM 收款銷帳明細"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(count("銷貨出庫資料"), 0);
    EXPECT_EQ(count("轉帳傳票作業"), 0);
    expectSound();
}

// Over the credit limit and over the single-document limit the save asks twice, each time under
// 警告 with the exclamation icon, Yes and No; a No at either ends the save with nothing written.
// A customer removed after it was taken over is refused as none, nothing written, the cursor in
// the customer box.
TEST_P(BillingWindow, ACustomerRemovedSinceItWasTakenOverIsRefusedAtItsBox)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("c01"));
    ui::click(button("scmd整批新增"));
    ASSERT_GT(grid()->lineCount(), 0);
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'"));
    const QString before = dump();
    ui::focus(edit("txt備註"));
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「客戶代號」欄位不可為空白!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號"));
}

TEST_P(BillingWindow, ACreditWarningAnsweredNoEndsTheSave)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("c01"));
    ui::click(button("scmd整批新增"));
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = edit("txt出庫單號")->text();
    c().exec(S("UPDATE 客戶資料 SET 授信額度 = 1, 單筆上限 = 1 WHERE 客戶代號 = 'C01'"));
    const QString update = S("確定更新此筆資料?"), done = S("資料更新完畢!");
    const struct {
        std::vector<msg::Answer> answers;   // to the update question, then the warnings
        int warnings;
        bool saved;
    } cases[] = {{{msg::Answer::Yes, msg::Answer::No}, 1, false},
                 {{msg::Answer::Yes, msg::Answer::Yes, msg::Answer::No}, 2, false},
                 {{msg::Answer::Yes, msg::Answer::Yes, msg::Answer::Yes}, 2, true}};
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(++n);
        const QString remark = S("R%1").arg(n);
        ui::retype(edit("txt備註"), remark);
        rec.clear();
        for (const msg::Answer a : k.answers) rec.answer(a);
        press(Qt::Key_F8);
        const auto shown = rec.messages();
        ASSERT_EQ(int(shown.size()), 1 + k.warnings + (k.saved ? 1 : 0));
        EXPECT_EQ(shown.front().text, update);
        for (int i = 1; i <= k.warnings; ++i) {
            EXPECT_TRUE(shown[i].text.endsWith(S("確定要儲存?"))) << shown[i].text.toStdString();
            EXPECT_EQ(shown[i].title, S("警告"));
            EXPECT_EQ(shown[i].icon, msg::Icon::Warning);
            EXPECT_EQ(shown[i].buttons, msg::Buttons::YesNo);
        }
        EXPECT_TRUE(shown[1].text.startsWith(S("此客戶未收金額: ")));
        if (k.warnings == 2) EXPECT_EQ(shown[2].text, S("此筆已超出單筆上限「1」, 確定要儲存?"));
        if (k.saved) EXPECT_EQ(shown.back().text, done);
        EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {number}).toString().trimmed(),
                  k.saved ? remark : QString());
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    }
    expectSound();
}

// The back buttons return to the mode of the last toolbar click: the function keys note none.
TEST_P(BillingWindow, TheBackButtonsFollowTheToolbarNotTheKeys)
{
    openWindow();
    expectBackFollowsTheToolbarNotTheKeys();
}

// F9 in the 銷貨單號 cell opens the lookup of the customer's unpriced lines without those on the
// sheet; the marked rows come in priced; a line another workstation priced meanwhile is refused
// by the save.
TEST_P(BillingWindow, PickedLinesComePricedAndALineIsNeverPricedTwice)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    // Part of a sales number typed in the cell: the lookup lists that sale's lines; Esc adds none.
    QStringList listed;
    ui::whenModal([&](QWidget* d) {
        auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 3);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    typeCell(1, C::kSale, sale2.right(3));
    ui::settle();
    EXPECT_EQ(listed, QStringList({sale2}));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(cell(1, C::kSale), QString());
    listed.clear();
    ui::whenModal([&](QWidget* d) {
        auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 3) + S("/") + list->textMatrix(r, 4);
        list->setFocus();
        list->setRow(2);
        QTest::keyClick(list, Qt::Key_Return);   // marks the second
        EXPECT_EQ(list->textMatrix(2, 0), S("Ⅴ"));
        dynamic_cast<frm銷貨輔助視窗_銷貨*>(d)->ConfirmMarks();
    });
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, C::kSale);
    press(Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(listed, QStringList({sale1 + S("/1"), sale1 + S("/2"), sale2 + S("/1")}));
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/2")}));
    // The cursor moves on from the picked line as after an Enter, and the line may be deleted.
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, int(C::kCode)));
    EXPECT_TRUE(button("scmd刪除")->isEnabled());
    EXPECT_EQ(cell(1, C::kUnitPrice), S("190"));
    EXPECT_EQ(cell(1, C::kSubtotal), S("570"));

    // The next pick leaves out the line on the sheet.
    listed.clear();
    ui::whenModal([&](QWidget* d) {
        auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 3) + S("/") + list->textMatrix(r, 4);
        list->setRow(1);
        dynamic_cast<frm銷貨輔助視窗_銷貨*>(d)->ToggleMark();
        dynamic_cast<frm銷貨輔助視窗_銷貨*>(d)->ConfirmMarks();
    });
    grid()->setActiveCell(2, C::kSale);
    ui::click(button("scmd輔助"));
    ui::settle();
    EXPECT_EQ(listed, QStringList({sale1 + S("/1"), sale2 + S("/1")}));
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/2"), sale1 + S("/1")}));
    EXPECT_EQ(grid()->activeRow(), 2);
    EXPECT_EQ(grid()->activeCol(), C::kCode);

    // A sales number typed on the first free row picks the same way and moves on from that row.
    ui::whenModal([&](QWidget* d) {
        auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
        ui::settle();
        list->setRow(1);
        dynamic_cast<frm銷貨輔助視窗_銷貨*>(d)->ToggleMark();
        dynamic_cast<frm銷貨輔助視窗_銷貨*>(d)->ConfirmMarks();
    });
    typeCell(3, C::kSale, sale2.right(3));
    ui::settle();
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/2"), sale1 + S("/1"), sale2 + S("/1")}));
    EXPECT_EQ(grid()->activeRow(), 3);
    EXPECT_EQ(grid()->activeCol(), C::kCode);

    // Another workstation prices sale1/1 first: this save is refused and leaves nothing, the cursor
    // on that line's sales number.
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    const QString before = dump();
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_TRUE(rec.lastText().contains(S("已批價於出庫單號"))) << rec.lastText().toStdString();
    EXPECT_TRUE(rec.lastText().startsWith(S("明細第 2 筆"))) << rec.lastText().toStdString();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(2, int(C::kSale)));
    expectSound();
}

// F9 or 新增(F9) on a sales number being typed looks up that number, and one lookup opens: leaving
// the cell after it starts no second pick.
TEST_P(BillingWindow, F9OnASalesNumberBeingTypedLooksItUpOnce)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "新增(F9)" : "F9");
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, C::kSale);
        for (QChar ch : sale2.right(3)) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        ui::settle();
        ASSERT_TRUE(grid()->isEditing());
        QSet<QWidget*> shown;
        int picks = 0;
        QStringList listed;
        // (The first handler runs no events: the second would take the first picker from inside it.)
        ui::whenModal([&](QWidget* d) {
            shown << d;
            ++picks;
            auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
            for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 3);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ui::whenModal([&](QWidget* d) {
            shown << d;
            ++picks;
            QTest::keyClick(d, Qt::Key_Escape);
        }, 1000);
        if (byButton) ui::click(button("scmd輔助"));
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ui::settle();
        QTest::keyClick(grid(), Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(picks, 1);
        EXPECT_EQ(listed, QStringList({sale2}));
        EXPECT_EQ(grid()->lineCount(), 0);
    }
}

// The surcharge and list-price dialogs re-price a line; re-typing 單價 keeps its surcharges.
TEST_P(BillingWindow, LineDialogsAndRetypedPricesKeepTheSurcharges)
{
    c().exec(S("UPDATE 銷貨明細 SET 令價加價 = 10, 小量加價 = 5 WHERE 銷貨單號 = ? AND 序 = 1"), {sale1});
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    // 2 reams at 900: 1800, +10 % 1980, +5 % 2079.
    EXPECT_EQ(cell(1, C::kSubtotal), S("2079"));
    EXPECT_EQ(cell(1, C::kCutMark), S("‧"));
    typeCell(1, C::kUnitPrice, S("1000"));
    EXPECT_EQ(cell(1, C::kSubtotal), S("2310"));   // 2000, 2200, 2310
    EXPECT_EQ(cell(1, C::kTax), S("116"));
    // The surcharge dialog keeps a typed price: cancelled it changes nothing, a typed amount
    // included; confirmed it prices the line at the price it shows.
    const auto closeWith = [&](const char* button) {
        ui::whenModal([button](QWidget* d) { ui::click(ui::find<QPushButton>(d, S(button))); });
        w()->ClickCell(1, C::kCutMark);
        ui::settle();
    };
    closeWith("scmd取消");
    EXPECT_EQ(cell(1, C::kUnitPrice), S("1000"));
    EXPECT_EQ(cell(1, C::kSubtotal), S("2310"));
    typeCell(1, C::kSubtotal, S("2300"));
    closeWith("scmd取消");
    EXPECT_EQ(cell(1, C::kSubtotal), S("2300"));
    EXPECT_EQ(edit("txt總計")->text(), S("1970"));   // 2300 + 570 - 900
    closeWith("scmd確定");
    EXPECT_EQ(cell(1, C::kUnitPrice), S("1000"));
    EXPECT_EQ(cell(1, C::kSubtotal), S("2310"));
    EXPECT_EQ(cell(1, C::kTotal), S("2426"));
    EXPECT_EQ(edit("txt總計")->text(), S("1980"));

    // The list price dialog: 1000 at 80 % gives 800.
    ui::whenModal([](QWidget* d) {
        ui::settle();
        ui::retype(ui::find<QLineEdit>(d, S("txt折扣")), S("80"));
        QTest::keyClick(ui::find<QLineEdit>(d, S("txt折扣")), Qt::Key_Return);
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    });
    w()->ClickCell(1, C::kChoose);
    ui::settle();
    EXPECT_EQ(cell(1, C::kDiscount), S("80"));
    EXPECT_EQ(cell(1, C::kUnitPrice), S("800"));
    EXPECT_EQ(cell(1, C::kSubtotal), S("1848"));   // 1600, 1760, 1848

    // The surcharge dialog cancelled changes nothing; a pound line's surcharge replaces the old one.
    ui::whenModal([](QWidget* d) { ui::click(ui::find<QPushButton>(d, S("scmd取消"))); });
    w()->ClickCell(1, C::kCutMark);
    ui::settle();
    EXPECT_EQ(cell(1, C::kSubtotal), S("1848"));
    ui::whenModal([](QWidget* d) {
        ui::settle();
        ui::retype(ui::find<QLineEdit>(d, S("txt磅價")), S("1"));
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    });
    w()->ClickCell(2, C::kCutMark);
    ui::settle();
    EXPECT_EQ(cell(2, C::kPoundPrice), S("10.5"));
    EXPECT_EQ(cell(2, C::kUnitPrice), S("210"));
    EXPECT_EQ(cell(2, C::kSubtotal), S("630"));
    EXPECT_EQ(cell(2, C::kCutMark), S("‧"));

    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    expectSound();
}

// ▼ of a pound line opens nothing; 裁 of a pound line cancelled leaves its prices and amounts; 裁
// of a line of another unit opens nothing and keeps its mark; an invoice number typed on the first
// free row makes it a line.
TEST_P(BillingWindow, LineClicksThatOpenNothingOrAreCancelledChangeNothing)
{
    DocumentModel d = bt::billing("C01", {{"銷貨", "P02", 3, 190, 5, "磅", sale1, 2}, {"銷貨", "P03", 2, 50, 5, "才", sale1, 1}});
    d.line(d.lines()[0].number)->values[S("磅價")] = 9.5;
    d.line(d.lines()[1].number)->values[S("令價加價")] = 5.0;
    SaveDocument(c(), BillingDocument(), d);
    openWindow();
    ASSERT_EQ(grid()->lineCount(), 2);
    const auto figures = [&](int row) {
        QStringList out;
        for (int col : {int(C::kPoundPrice), int(C::kUnitPrice), int(C::kSubtotal), int(C::kTax), int(C::kTotal), int(C::kCutMark)})
            out << cell(row, col);
        return out;
    };
    const QStringList pound = figures(1), other = figures(2);
    EXPECT_EQ(pound, QStringList({S("9.5"), S("190"), S("570"), S("29"), S("599"), QString()}));
    EXPECT_EQ(other.last(), S("‧"));
    for (const auto& [row, col] : {std::pair{1, int(C::kChoose)}, std::pair{2, int(C::kCutMark)}, std::pair{2, int(C::kChoose)}}) {
        bool opened = false;
        escapeNextModal(opened, 300);
        w()->ClickCell(row, col);
        ui::settle(50);
        ui::dropPendingModals();
        EXPECT_FALSE(opened) << row << "/" << col;
    }
    ui::whenModal([](QWidget* dialog) { ui::click(ui::find<QPushButton>(dialog, S("scmd取消"))); });
    w()->ClickCell(1, C::kCutMark);
    ui::settle();
    EXPECT_EQ(figures(1), pound);
    EXPECT_EQ(figures(2), other);

    typeCell(3, C::kInvoice, S("AB12345678"));
    EXPECT_EQ(grid()->lineCount(), 3);
    grid()->setActiveCell(3, C::kCode);
    ui::settle();
    EXPECT_TRUE(button("scmd刪除")->isEnabled());
}

// Typed cells re-price their line as the column says; a line with money received takes nothing.
TEST_P(BillingWindow, TypedCellsRepriceTheLineAndAPaidLineTakesNothing)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    struct Case {
        int row, col;
        const char* typed;
        const char* shown;                 // the cell afterwards
        const char *unitPrice, *subtotal, *tax, *total;
        const char* message;
    } const cases[] = {
        // 磅價 to 3 decimals; 單價 = 令重 20 x 磅價; 小計 = 3 reams x 單價; tax 5 %.
        {2, C::kPoundPrice, "10.1234", "10.123", "202.46", "607", "30", "637", ""},
        {2, C::kSubtotal, "600", "600", "202.46", "600", "30", "630", ""},
        {2, C::kTax, "31", "31", "202.46", "600", "31", "631", ""},
        {2, C::kSubtotal, "12345678901", "1234567890", "202.46", "1234567890", "61728395", "1296296285", "最多只可輸入10個字!"},
        {1, C::kUnitPrice, "950.555", "950.56", "950.56", "1901", "95", "1996", ""},
        // A 令 line priced from a pound price: 令重 20 x 5.
        {3, C::kPoundPrice, "5", "5", "100", "100", "5", "105", ""},
        // A half-way tax and amount after tax go away from zero, below zero too: 30.5, 640.5.
        {2, C::kSubtotal, "-610", "-610", "202.46", "-610", "-31", "-641", ""},
        {2, C::kSubtotal, "610", "610", "202.46", "610", "31", "641", ""},
        // The amount and the tax are whole: a point typed into them is dropped.
        {2, C::kSubtotal, "6.10", "610", "202.46", "610", "31", "641", ""},
        {2, C::kTax, "3.2", "32", "202.46", "610", "32", "642", ""},
        {2, C::kSubtotal, "610", "610", "202.46", "610", "31", "641", ""},
        // An invoice number: ten characters stand, an eleventh is cut off; nothing is reckoned again.
        {2, C::kInvoice, "AB12345670", "AB12345670", "202.46", "610", "31", "641", ""},
        {2, C::kInvoice, "AB123456789", "AB12345678", "202.46", "610", "31", "641", "最多只可輸入10個字!"},
    };
    for (const Case& k : cases) {
        rec.clear();
        typeCell(k.row, k.col, S(k.typed));
        EXPECT_EQ(cell(k.row, k.col), S(k.shown)) << k.typed;
        EXPECT_EQ(cell(k.row, C::kUnitPrice), S(k.unitPrice)) << k.typed;
        EXPECT_EQ(cell(k.row, C::kSubtotal), S(k.subtotal)) << k.typed;
        EXPECT_EQ(cell(k.row, C::kTax), S(k.tax)) << k.typed;
        EXPECT_EQ(cell(k.row, C::kTotal), S(k.total)) << k.typed;
        EXPECT_EQ(rec.lastText(), S(k.message)) << k.typed;
    }
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    expectSound();

    // Money received on the first line: shown, the month and date locked, the line takes nothing.
    const QString number = edit("txt出庫單號")->text();
    c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 出庫單號, 銷貨序, 原本次沖帳, 原折讓金額, 原折讓稅額) VALUES ('R1', 1, ?, ?, 1, 500, 0, 0)"),
             {sale1, number});
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 500 WHERE 出庫單號 = ? AND 銷貨序 = 1 AND 銷貨單號 = ?"), {number, sale1});
    ui::click(tool("reload"));   // 確定要還原此筆資料? answered Yes by default
    ui::settle();
    EXPECT_EQ(edit("txt已收金額")->text(), S("500"));
    EXPECT_TRUE(IsLocked(edit("txt請款年月")));
    EXPECT_TRUE(IsLocked(edit("txt出庫日期")));
    typeCell(1, C::kUnitPrice, S("1"));
    EXPECT_EQ(cell(1, C::kUnitPrice), S("950.56"));
    grid()->setActiveCell(1, C::kCode);
    ui::settle();
    EXPECT_FALSE(button("scmd刪除")->isEnabled());
    rec.clear();
    w()->ClickCell(1, C::kCutMark);   // no dialog opens
    EXPECT_TRUE(rec.empty());
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("有銷帳紀錄故無法刪除!"));
    EXPECT_EQ(count("銷貨出庫資料"), 1);
}

// An over-long 單價 is cut for the line's amounts, but the list price is weighed against the whole
// entry: 12345678901 is not below a list price of 2 000 000 000, though the 1234567890 kept is.
TEST_P(BillingWindow, AnOverLongUnitPriceIsWeighedWhole)
{
    c().exec(S("UPDATE 紙品資料 SET 銷貨牌價 = 2000000000 WHERE 紙品代號 = 'P01'"));
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    rec.clear();
    typeCell(1, C::kUnitPrice, S("12345678901"));
    EXPECT_EQ(cell(1, C::kUnitPrice), S("1234567890"));
    EXPECT_EQ(rec.texts(), QStringList({S("最多只可輸入10個字!")}));
    rec.clear();
    typeCell(1, C::kUnitPrice, S("1999999999"));
    EXPECT_EQ(rec.texts(), QStringList({S("單價低於成本價！")}));
}

// Keys typed into the pound price by the line's pricing unit: digits, minus and point on a line
// priced by the pound or the ream; on one priced by the sheet in the wide layout only, where the
// line's unit price and amount follow it and the save stores them.
TEST_P(BillingWindow, ThePoundPriceTakesKeysByTheLinesPricingUnit)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P03", 2}}));
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    auto rowOf = [&](const char* code) {
        for (int r = 1; r <= grid()->lineCount(); ++r)
            if (cell(r, C::kCode) == S(code)) return r;
        return 0;
    };
    const bool wide = GetParam();
    struct Case {
        const char* code;
        bool takes;
    } const cases[] = {{"P01", true}, {"P02", true}, {"P03", wide}};
    for (const Case& k : cases) {
        const int row = rowOf(k.code);
        ASSERT_GT(row, 0) << k.code;
        const QString before = cell(row, C::kPoundPrice);
        typeCell(row, C::kPoundPrice, S("a7.5*Y"));
        EXPECT_EQ(cell(row, C::kPoundPrice), k.takes ? S("7.5") : before) << k.code;
    }
    if (!wide) return;
    // The sheet line is repriced from it as a pound line is, and the save keeps both prices.
    const int sheetRow = rowOf("P03");
    const double count = cell(sheetRow, C::kCount).toDouble();
    EXPECT_EQ(cell(sheetRow, C::kUnitPrice), S("150"));   // 令重 20 x 7.5
    EXPECT_EQ(cell(sheetRow, C::kSubtotal).toDouble(), std::round(count * 150));
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Row r = c().query(S("SELECT 磅價, 單價, 小計 FROM 銷貨出庫明細 WHERE 紙品代號 = 'P03'"))[0];
    EXPECT_DOUBLE_EQ(r[0].toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 150);
    EXPECT_DOUBLE_EQ(r[2].toDouble(), std::round(count * 150));
}

// Delete empties a line's invoice number and remark and nothing else.
TEST_P(BillingWindow, DeleteEmptiesOnlyTheInvoiceAndTheRemark)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ASSERT_GE(grid()->lineCount(), 1);
    typeCell(1, C::kInvoice, S("AB12345678"));
    typeCell(1, C::kRemark, S("x"));
    const struct {
        int col;
        bool cleared;
    } cases[] = {{C::kInvoice, true}, {C::kRemark, true}, {C::kUnitPrice, false}, {C::kSubtotal, false}, {C::kPoundPrice, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.col);
        const QString before = cell(1, k.col);
        ASSERT_FALSE(before.isEmpty());
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, k.col);
        press(Qt::Key_Delete);
        ui::settle();
        EXPECT_EQ(cell(1, k.col), k.cleared ? QString() : before);
    }
}

// An invoice number emptied with Delete is saved empty, on a new document as on a stored one.
TEST_P(BillingWindow, AnInvoiceNumberDeletedIsSavedEmpty)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ASSERT_GE(grid()->lineCount(), 2);
    const auto clear = [this](int row) {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, C::kInvoice);
        press(Qt::Key_Delete);
        ui::settle();
        ASSERT_EQ(cell(row, C::kInvoice), QString());
    };
    const auto stored = [this](int line) {
        return c().scalar(S("SELECT 發票號碼 FROM 銷貨出庫明細 WHERE 銷貨序 = ? AND 銷貨單號 = ?"), {line, sale1}).toString().trimmed();
    };
    typeCell(1, C::kInvoice, S("AB12345678"));
    typeCell(2, C::kInvoice, S("AB12345679"));
    clear(1);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    ASSERT_EQ(count("銷貨出庫資料"), 1);
    EXPECT_EQ(stored(1), QString());
    EXPECT_EQ(stored(2), S("AB12345679"));
    // Stored, the number cleared again is cleared in the document too, and shown so.
    clear(2);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(stored(2), QString());
    EXPECT_EQ(cell(2, C::kInvoice), QString());
}

// The remark of a line takes twenty bytes: ten Chinese characters pass unsaid, an eleventh is cut off
// with the limit's message.
TEST_P(BillingWindow, ALinesRemarkKeepsItsFirstTwentyBytes)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ASSERT_GT(grid()->lineCount(), 0);
    const struct {
        QString typed, kept;
        const char* message;
    } cases[] = {{QString(10, QChar(0x4E00)), QString(10, QChar(0x4E00)), nullptr},
                 {QString(11, QChar(0x4E8C)), QString(10, QChar(0x4E8C)), "最多只可輸入20個字!"}};
    for (const auto& k : cases) {
        rec.clear();
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, C::kRemark);
        grid()->beginEdit();
        grid()->editor()->setText(k.typed);
        QTest::keyClick(grid()->editor(), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(cell(1, C::kRemark), k.kept);
        if (!k.message) {
            EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
    }
}

// A remark typed in digits and a name in digits stay at the left; a negotiated price written as
// words stays at the right.
TEST_P(BillingWindow, TextColumnsKeepTheirSideWhateverTheyHold)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ASSERT_GT(grid()->lineCount(), 0);
    const auto side = [this](int col) {
        return grid()->model()->index(0, col - 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    typeCell(1, C::kRemark, S("123"));
    EXPECT_EQ(cell(1, C::kRemark), S("123"));
    EXPECT_EQ(side(C::kRemark), Qt::AlignLeft);
    grid()->setTextRC(1, C::kName, S("700"));
    EXPECT_EQ(side(C::kName), Qt::AlignLeft);
    grid()->setTextRC(1, C::kNegotiated, S("另議"));
    EXPECT_EQ(side(C::kNegotiated), Qt::AlignRight);
}

// A line with money received that a deleted line above brings into the active row keeps the
// delete-line and lookup buttons off, as when the cursor moves onto it.
TEST_P(BillingWindow, APaidLineMovedUpByADeletionIsNeitherRemovedNorLookedUpInto)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = edit("txt出庫單號")->text();
    c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 出庫單號, 銷貨序, 原本次沖帳, 原折讓金額, 原折讓稅額) VALUES ('R1', 1, ?, ?, 2, 500, 0, 0)"),
             {sale1, number});
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 500 WHERE 出庫單號 = ? AND 銷貨序 = 2 AND 銷貨單號 = ?"), {number, sale1});
    ui::click(tool("reload"));
    ui::settle();
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, C::kSale);
    ui::settle();
    ASSERT_TRUE(button("scmd刪除")->isEnabled());
    ui::click(button("scmd刪除"));
    ui::settle();
    ASSERT_EQ(lineKeys().value(0), sale1 + S("/2"));
    EXPECT_FALSE(button("scmd刪除")->isEnabled());
    EXPECT_FALSE(button("scmd輔助")->isEnabled());
}

// The other windows open by name, the masters after their feature check.
TEST_P(BillingWindow, ToolbarWindowsOpenByNameAfterTheFeatureCheck)
{
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    openWindow();
    EditLogin([&](LoginSettings& s) { featureStringIn(s, PermissionModule::基本) = S("0"); });
    rec.clear();
    ui::click(ui::find<QToolButton>(form, S("客戶")));
    EXPECT_EQ(rec.lastText(), S("你的權限無法使用該項功能!"));
    EXPECT_EQ(OpenNamedForm(S("frm客戶管理系統")), nullptr);
    EditLogin([&](LoginSettings& s) { featureStringIn(s, PermissionModule::基本) = S("1"); });
    activate();
    ui::click(ui::find<QToolButton>(form, S("客戶")));
    ui::settle();
    QWidget* master = OpenNamedForm(S("frm客戶管理系統"));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(ui::find<QLineEdit>(master, S("txt客戶代號"))->text(), S("C01"));
    delete master;
    activate();
    rec.clear();
    // The bulk price-list chooser, modal over this window; no right is checked before it opens.
    EditLogin([&](LoginSettings& s) { featureStringIn(s, PermissionModule::績效) = QString(); });
    QString chooser;
    ui::whenModal([&](QWidget* w) {
        chooser = w->objectName();
        ui::click(ui::find<QPushButton>(w, S("scmd回前畫面")));
    });
    ui::click(ui::find<QToolButton>(form, S("整批調整")));
    EXPECT_EQ(chooser, S("frm整批調整"));
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(OpenNamedForm(S("frm整批調整")), nullptr);
}

// F3 and F8 act only while their toolbar keys are on; Enter in the remark goes to the grid's first
// cell; the product key asks for its right (none, or one beginning with 0, is refused) and opens the
// product master on the current line's product; Esc closes at once over unsaved changes.
TEST_P(BillingWindow, TheWindowsKeysActAsItsToolbarAndTheProductKeyAsksItsRight)
{
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    openWindow();
    const QString before = test::DumpDatabase(c());
    press(Qt::Key_F2);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    press(Qt::Key_F8);
    ui::settle();
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(test::DumpDatabase(c()), before);

    ui::click(ui::find<QToolButton>(form, S("edit")));
    ui::settle();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    activate();
    ui::focus(edit("txt備註"));
    QTest::keyClick(edit("txt備註"), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(form->focusWidget(), grid()) << (form->focusWidget() ? qPrintable(form->focusWidget()->objectName()) : "none");
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);

    for (const char* right : {"", "0", "01"}) {
        EditLogin([&](LoginSettings& s) { featureStringIn(s, PermissionModule::紙品) = S(right); });
        rec.clear();
        activate();
        ui::click(ui::find<QToolButton>(form, S("紙品")));
        ui::settle();
        EXPECT_EQ(rec.lastText(), S("你的權限無法使用該項功能!")) << "'" << right << "'";
        EXPECT_EQ(OpenNamedForm(S("frm紙品基本資料")), nullptr) << "'" << right << "'";
    }
    EditLogin([&](LoginSettings& s) { featureStringIn(s, PermissionModule::紙品) = S("1"); });
    activate();
    grid()->setActiveCell(1, C::kCode);
    ui::click(ui::find<QToolButton>(form, S("紙品")));
    ui::settle();
    QWidget* master = OpenNamedForm(S("frm紙品基本資料"));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(ui::find<QLineEdit>(master, S("txt紙品代號"))->text(), S("P01"));
    delete master;

    activate();
    ui::commitText(edit("txt備註"), S("改過"));
    rec.clear();
    press(Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

// A new document after a shown one starts on an empty grid, with no totals shown.
TEST_P(BillingWindow, AddModeAfterADocumentLeavesNoAmountsBehind)
{
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}, {"銷貨", "P02", 3, 190, 5, "磅", sale1, 2}}));
    openWindow();
    ASSERT_EQ(grid()->lineCount(), 2);
    press(Qt::Key_F1);
    EXPECT_EQ(grid()->lineCount(), 0);
    for (int r = 1; r <= 2; ++r)
        for (int col = 1; col <= 39; ++col) EXPECT_EQ(cell(r, col), QString()) << r << "/" << col;
    // Its totals stay empty until it has lines.
    for (const char* box : {"txt總計", "txt稅額", "txt稅後金額"}) EXPECT_EQ(edit(box)->text(), QString()) << box;
    // Nor its number: the print page of the new document names none.
    press(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(label("lbl列印單筆")->text(), QString());
}

// A document saved again keeps the customer's name it shows, in its header and in its voucher's
// descriptions, after the name was changed on file.
TEST_P(BillingWindow, ASavedDocumentKeepsTheCustomerNameItShows)
{
    DocumentModel d = bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}});
    d.header[S("客戶簡稱")] = S("甲紙行");
    const QString number = SaveDocument(c(), BillingDocument(), d);
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = '甲紙業' WHERE 客戶代號 = 'C01'"));
    openWindow();
    ASSERT_EQ(edit("txt出庫單號")->text(), number);
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    ui::retype(edit("txt備註"), S("again"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(c().scalar(S("SELECT 客戶簡稱 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {number}).toString(), S("甲紙行"));
    QStringList texts;
    for (const db::Row& r : c().query(S("SELECT d.說明, d.貸方說明 FROM 轉帳傳票作業明細 d JOIN 轉帳傳票作業 h ON h.ID = d.ID "
                                        "WHERE h.單號 = ? ORDER BY d.NO"),
                                      {S("銷貨") + number}))
        texts << r.text(0) + S("|") + r.text(1);
    EXPECT_EQ(texts, QStringList({number + S(",甲紙行|") + number + S(",甲紙行"), S("|") + number + S(",甲紙行")}));
}

// A new document taking another customer drops the lines of the customer taken before, whether by
// Enter, by the customer button or by its lines brought in for a code typed without Enter; the same
// customer again keeps the lines and what was typed.
TEST_P(BillingWindow, AnotherCustomerTakenLeavesNoneOfTheFirstCustomersLines)
{
    openWindow();
    const auto takeByButton = [&](const char* code) {
        ui::whenModal([&](QWidget* w) {
            auto* lookup = dynamic_cast<LookupWindow*>(w);
            ASSERT_NE(lookup, nullptr);
            for (int row = 1; row <= lookup->grid()->dataRows(); ++row)
                if (lookup->grid()->textMatrix(row, 0).trimmed() == S(code)) lookup->grid()->setRow(row);
            lookup->TakeLookupRow();
        });
        ui::click(button("scmd客戶代號"));
        ui::settle();
    };
    for (const char* way : {"Enter", "button", "typed"}) {
        SCOPED_TRACE(way);
        press(Qt::Key_F1);
        const auto take = [&](const char* code) {
            if (way == std::string("button")) {
                takeByButton(code);
                return;
            }
            if (way == std::string("Enter")) {
                typeCustomer(S(code));
            } else {
                ui::retype(edit("txt客戶代號"), S(code));
                edit("txt請款年月")->setText(st::kMonth);
            }
            ui::click(button("scmd整批新增"));
        };
        take("C01");
        ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale1 + S("/2"), sale2 + S("/1")}));
        typeCell(1, C::kRemark, S("OK"));
        take("C01");
        EXPECT_EQ(grid()->lineCount(), 3);
        EXPECT_EQ(cell(1, C::kRemark), S("OK"));
        take("C02");
        EXPECT_EQ(edit("txt客戶代號")->text(), S("C02"));
        EXPECT_EQ(lineKeys(), QStringList{other + S("/1")});
        EXPECT_EQ(edit("txt總計")->text(), cell(1, C::kSubtotal));   // the totals are those of C02's line alone
    }
}

// A bulk add without a customer brings in no line, not even those of a sale stored with an empty
// customer code: a billing document needs its customer to be saved.
TEST_P(BillingWindow, ABulkAddWithoutACustomerBringsInNoLine)
{
    c().exec(S("UPDATE 銷貨資料 SET 客戶代號 = '' WHERE 銷貨單號 = ?"), {other});
    openWindow();
    press(Qt::Key_F1);
    ASSERT_TRUE(edit("txt客戶代號")->text().isEmpty());
    edit("txt請款年月")->setText(st::kMonth);
    rec.clear();
    ui::click(button("scmd整批新增"));
    EXPECT_EQ(rec.texts(), QStringList{S("整批新增 0 筆明細資料!")});
    EXPECT_EQ(grid()->lineCount(), 0);
}

// A click into the remark puts the cursor where it lands, so that what is typed adds to the remark;
// the billing month selects its text and what is typed replaces it.
TEST_P(BillingWindow, AClickIntoTheRemarkAddsToIt)
{
    openWindow();
    press(Qt::Key_F1);
    const std::pair<const char*, const char*> cases[] = {{"txt備註", "AB1"}, {"txt請款年月", "1"}};
    for (const auto& [box, typed] : cases)
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt出庫日期"), S("AB"), QStringLiteral("1")), S(typed)) << box;
}

// The account dialog opened from Toolbar2 reads and writes this window's account fields, and the
// next save writes the voucher with them.
TEST_P(BillingWindow, TheAccountDialogWorksOnThisWindow)
{
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1102', '銀行存款')"));
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    openWindow();
    const QString number = edit("txt出庫單號")->text();
    ASSERT_FALSE(number.isEmpty());
    QString shownVoucher;
    ui::whenModal([&](QWidget* d) {
        ui::settle();
        shownVoucher = ui::find<QLabel>(d, S("lbl傳票單號"))->text();
        EXPECT_EQ(ui::find<QLineEdit>(d, S("txt會計科目(0)"))->text(), S("1201"));
        QLineEdit* code = ui::find<QLineEdit>(d, S("txt會計科目(0)"));
        code->setFocus();
        code->setText(S("1102"));
        QTest::keyClick(code, Qt::Key_Return);
        ui::settle();
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    });
    activate();
    ui::click(ui::find<QToolButton>(form, S("會計科目")));
    ui::settle();
    EXPECT_EQ(shownVoucher, FindAutomaticVoucher(c(), kVoucherTagSales, number));
    EXPECT_EQ(edit("txt會計科目(0)")->text(), S("1102"));
    EXPECT_EQ(label("lbl科目名稱(0)")->text(), S("銀行存款"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 借方會計科目 FROM 銷貨出庫資料")).toString(), S("1102"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE 借方代號 = '1102'")).toInt(), 1);
}

// The lines lookup refuses a confirmation with no line marked and stays open for the clerk to
// mark one.
TEST_P(BillingWindow, TheLinesLookupRefusesAConfirmationWithNoLineMarked)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    rec.clear();
    bool openAfterRefusal = false;
    ui::whenModal([&](QWidget* d) {
        auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
        ui::settle();
        const QPoint second = list->visualRect(list->model()->index(1, 1)).center();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, second);
        openAfterRefusal = d->isVisible();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, second);
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, second);
    });
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, C::kSale);
    press(Qt::Key_F9);
    ui::settle();
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(rec.texts(), QStringList({S("至少要點選一筆明細！")}));
    EXPECT_EQ(rec.last().title, S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(lineKeys(), QStringList({sale1 + S("/2")}));
}

// In the lines lookup a double click marks its row once, as the click it starts does; a click
// below the rows marks nothing; Enter marks the current row.
TEST_P(BillingWindow, TheLinesLookupMarksOnePressOneToggle)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    rec.clear();
    QStringList marks;
    bool open = false;
    ui::whenModal([&](QWidget* d) {
        auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
        ui::settle();
        ASSERT_GE(list->dataRows(), 2);
        const auto markTexts = [&] {
            QStringList t;
            for (int r = 1; r <= list->dataRows(); ++r) t << list->textMatrix(r, 0);
            return t.join(S("|"));
        };
        ui::doubleClickCell(list, list->model()->index(0, 1));
        marks << markTexts();
        ui::click(list->viewport(), Qt::LeftButton, QPoint(20, list->viewport()->height() - 5));
        marks << markTexts();
        list->setRow(2);
        list->setFocus();
        ui::key(list, Qt::Key_Return);
        marks << markTexts();
        open = d->isVisible();
        ui::key(list, Qt::Key_Escape);
    });
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, C::kSale);
    press(Qt::Key_F9);
    ui::settle();
    ASSERT_EQ(marks.size(), 3);
    EXPECT_TRUE(marks[0].startsWith(S("Ⅴ|"))) << marks[0].toStdString();
    EXPECT_FALSE(marks[0].mid(2).contains(S("Ⅴ"))) << marks[0].toStdString();
    EXPECT_EQ(marks[1], marks[0]);
    EXPECT_TRUE(marks[2].startsWith(S("Ⅴ|Ⅴ"))) << marks[2].toStdString();
    EXPECT_TRUE(open);
    EXPECT_TRUE(rec.empty());
}

// In the lines lookup a second Enter takes a row's mark off again; the marked lines come in list
// order whatever order they were marked in; Esc after marking brings none; over a list without
// lines Enter leaves it open and the right button says that none is marked.
TEST_P(BillingWindow, TheLinesLookupHandsBackItsMarkedRowsInListOrder)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    const auto inLookup = [&](const std::function<void(QWidget*, ResultGrid*)>& act) {
        ui::whenModal([act](QWidget* d) {
            auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
            ui::settle();
            list->setFocus();
            act(d, list);
        });
    };
    const auto pressF9 = [&] {
        activate();
        grid()->setFocus();
        grid()->setActiveCell(grid()->lineCount() + 1, C::kSale);
        press(Qt::Key_F9);
        ui::settle();
    };
    inLookup([](QWidget*, ResultGrid* list) {
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
        EXPECT_EQ(list->textMatrix(1, 0), S("Ⅴ"));
        ui::key(list, Qt::Key_Escape);
    });
    pressF9();
    EXPECT_EQ(grid()->lineCount(), 0);

    QStringList marks;
    inLookup([&](QWidget*, ResultGrid* list) {
        ASSERT_EQ(list->dataRows(), 3);
        for (int row : {3, 2, 2, 1}) {
            list->setRow(row);
            ui::key(list, Qt::Key_Return);
        }
        for (int r = 1; r <= 3; ++r) marks << list->textMatrix(r, 0);
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    });
    pressF9();
    EXPECT_EQ(marks, QStringList({S("Ⅴ"), QString(), S("Ⅴ")}));
    EXPECT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale2 + S("/1")}));

    bool openAfterEnter = false, openAfterRefusal = false;
    int listed = -1;
    inLookup([&](QWidget* d, ResultGrid* list) {
        listed = list->dataRows();
        ui::key(list, Qt::Key_Return);
        openAfterEnter = d->isVisible();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        openAfterRefusal = d->isVisible();
        ui::key(list, Qt::Key_Escape);
    });
    rec.clear();
    typeCell(3, C::kSale, S("ZZ"));
    ui::settle();
    EXPECT_EQ(listed, 0);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(rec.texts(), QStringList({S("至少要點選一筆明細！")}));
    EXPECT_EQ(grid()->lineCount(), 2);
}

// F9 on a stored line lists the unpriced lines of the sale in its cell and puts the picked one in
// its place; the save prices the new sales line and leaves the old one to be priced again.
TEST_P(BillingWindow, APickOnAStoredLineTakesItsPlace)
{
    const QString number = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    openWindow();
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/1")}));
    EXPECT_EQ(pickWithF9(1, {1}), QStringList({sale1 + S("/2")}));   // the lines of the sale in the cell
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/2")}));
    EXPECT_EQ(grid()->lineCount(), 1);
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 銷貨序 FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {number}).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨明細查詢 WHERE 銷貨單號 = ? AND 序 = 1"), {sale1}).toInt(), 1);
    expectSound();
}

// A sales line picked over a stored line keeps that line's choice, invoice number, confirmation and
// document number, on the grid as in the save; the cell of its sales number then takes no typing.
TEST_P(BillingWindow, APickOverAStoredLineKeepsTheLinesOwnColumns)
{
    const QString number = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB12345678', 確認 = 'Y', 選 = 'X' WHERE 出庫單號 = ?"), {number});
    openWindow();
    pickWithF9(1, {1});
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/2")}));
    const auto own = [&] {
        return QStringList{cell(1, C::kChoose), cell(1, C::kInvoice), cell(1, C::kConfirmed), cell(1, C::kBillingNo)};
    };
    EXPECT_EQ(own(), QStringList({S("X"), S("AB12345678"), S("Y"), number}));
    bool opened = false;
    escapeNextModal(opened, 300);
    typeCell(1, C::kSale, S("x9"));
    ui::settle(50);
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(lineKeys(), QStringList({sale1 + S("/2")}));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    const db::Row stored = c().query(S("SELECT 選, 發票號碼, 確認 FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {number}).front();
    EXPECT_EQ((QStringList{stored.text(0), stored.text(1), stored.text(2)}), (QStringList{S("X"), S("AB12345678"), S("Y")}));
    EXPECT_EQ(own(), QStringList({S("X"), S("AB12345678"), S("Y"), number}));
    expectSound();
}

// A sales number typed on the free row comes in upper case and starts the pick with it; on a stored
// line the cell takes no character and nothing is looked up.
TEST_P(BillingWindow, ASalesNumberIsTypedOnlyOnALineNotYetStored)
{
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    openWindow();
    ASSERT_EQ(grid()->lineCount(), 1);
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, C::kSale);
    QTest::keyClicks(QApplication::focusWidget(), S("x"));
    ui::settle();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), S("X"));
    bool lookupOpened = false;
    escapeNextModal(lookupOpened, 2000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle(50);
    ui::dropPendingModals();
    EXPECT_TRUE(lookupOpened);
    EXPECT_EQ(grid()->lineCount(), 1);

    const QString stored = cell(1, C::kSale);
    escapeNextModal(lookupOpened, 300);
    typeCell(1, C::kSale, S("x9"));
    ui::settle(50);
    ui::dropPendingModals();
    EXPECT_FALSE(lookupOpened);
    EXPECT_EQ(cell(1, C::kSale), stored);
    EXPECT_EQ(lineKeys(), QStringList({sale1 + S("/1")}));
}

// Several lines picked on the free row fill it and the rows below it; one picked on a stored line
// takes that row alone and the line count stays.
TEST_P(BillingWindow, PickedLinesFillFromTheActiveRowAndAStoredLineIsReplacedAlone)
{
    const QString sale3 = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}, {"P02", 1}, {"P01", 2}}));
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 1, 900, 5, "令", sale3, 1}}));
    openWindow();
    ASSERT_EQ(lineKeys(), QStringList({sale3 + S("/1")}));
    EXPECT_EQ(pickWithF9(2, {1, 2, 3}), QStringList({sale1 + S("/1"), sale1 + S("/2"), sale2 + S("/1"), sale3 + S("/2"), sale3 + S("/3")}));
    ASSERT_EQ(lineKeys(), QStringList({sale3 + S("/1"), sale1 + S("/1"), sale1 + S("/2"), sale2 + S("/1")}));
    EXPECT_EQ(grid()->lineCount(), 4);
    EXPECT_EQ(grid()->activeRow(), 2);
    EXPECT_TRUE(button("scmd刪除")->isEnabled());
    // The return comes marked, its amounts positive.
    EXPECT_EQ(cell(4, C::kReturnMark), S("‧"));
    EXPECT_EQ(cell(2, C::kReturnMark), QString());
    EXPECT_GT(grid()->numberRC(4, C::kSubtotal), 0);

    EXPECT_EQ(pickWithF9(1, {2}), QStringList({sale3 + S("/2"), sale3 + S("/3")}));
    EXPECT_EQ(lineKeys(), QStringList({sale3 + S("/3"), sale1 + S("/1"), sale1 + S("/2"), sale2 + S("/1")}));
    EXPECT_EQ(grid()->lineCount(), 4);
}

// The invoice number and the remark take any character as typed; the columns closed to typing take
// none, Backspace neither, while Enter and Tab move on.
TEST_P(BillingWindow, EachColumnTakesItsOwnCharacters)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ASSERT_GE(grid()->lineCount(), 1);
    typeCell(1, C::kInvoice, S("ab-1.x*"));
    EXPECT_EQ(cell(1, C::kInvoice), S("ab-1.x*"));
    typeCell(1, C::kRemark, S("a.b-c Z*"));
    EXPECT_EQ(cell(1, C::kRemark), S("a.b-c Z*"));
    for (const int col : {int(C::kReams), int(C::kSheets), int(C::kCode), int(C::kUnit)}) {
        SCOPED_TRACE(col);
        const QString before = cell(1, col);
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, col);
        QTest::keyClicks(QApplication::focusWidget(), S("5a."));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        ui::settle();
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(cell(1, col), before);
        EXPECT_EQ(grid()->activeCol(), col);
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
            grid()->setActiveCell(1, col);
            QTest::keyClick(QApplication::focusWidget(), k);
            ui::settle();
            EXPECT_NE(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, col)) << k;
        }
    }
}

// The discount panel comes up on the unit price of a line priced by the ream, not on a pound-priced
// one; the delete button stands on lines only.
TEST_P(BillingWindow, TheDiscountPanelAndTheDeleteButtonFollowTheCursor)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ASSERT_EQ(grid()->lineCount(), 3);
    ASSERT_EQ(cell(1, C::kPricingUnit), S("令"));
    ASSERT_EQ(cell(2, C::kPricingUnit), S("磅"));
    QWidget* panel = ui::find<QWidget>(form, S("pic折扣單價"));
    const struct {
        int row, col;
        bool panel, deletable;
    } cases[] = {{1, C::kUnitPrice, true, true}, {2, C::kUnitPrice, false, true}, {1, C::kCode, false, true},
                 {3, C::kSale, false, true},     {4, C::kSale, false, false},    {4, C::kUnitPrice, false, false}};
    for (const auto& k : cases) {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(k.row, k.col);
        ui::settle();
        EXPECT_EQ(panel->isVisibleTo(form), k.panel) << k.row << "," << k.col;
        EXPECT_EQ(button("scmd刪除")->isEnabled(), k.deletable) << k.row << "," << k.col;
    }
}

// A line with money received takes no key: the cursor stays on it, Enter included, and F9 opens
// no lookup.
TEST_P(BillingWindow, ALineWithMoneyReceivedTakesNoKey)
{
    const QString number = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 出庫單號, 銷貨序, 原本次沖帳, 原折讓金額, 原折讓稅額) VALUES ('R1', 1, ?, ?, 1, 500, 0, 0)"),
             {sale1, number});
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 500 WHERE 出庫單號 = ?"), {number});
    openWindow();
    ASSERT_EQ(grid()->lineCount(), 1);
    bool lookupOpened = false;
    escapeNextModal(lookupOpened, 300);
    for (const int col : {int(C::kSale), int(C::kUnitPrice)}) {
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return, Qt::Key_Tab, Qt::Key_F9, Qt::Key_Delete}) {
            activate();
            grid()->setFocus(Qt::MouseFocusReason);
            grid()->setActiveCell(1, col);
            QTest::keyClick(QApplication::focusWidget(), k);
            ui::settle();
            EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, col)) << col << " " << k;
        }
    }
    ui::settle(50);
    ui::dropPendingModals();
    EXPECT_FALSE(lookupOpened);
    EXPECT_EQ(lineKeys(), QStringList({sale1 + S("/1")}));
}

// Below an empty row a typed character, Backspace and Enter are refused with the message and F9
// opens no lookup.
TEST_P(BillingWindow, NothingIsTypedOrPickedBelowAnEmptyRow)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, C::kSale);
    rec.clear();
    QTest::keyClicks(QApplication::focusWidget(), S("1"));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList({S("前一列資料尚未輸入!")}));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    for (const Qt::Key k : {Qt::Key_Backspace, Qt::Key_Return}) {
        rec.clear();
        QTest::keyClick(QApplication::focusWidget(), k);
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList({S("前一列資料尚未輸入!")})) << k;
        EXPECT_EQ(grid()->activeRow(), 2) << k;
    }
    bool lookupOpened = false;
    escapeNextModal(lookupOpened, 300);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ui::settle(50);
    ui::dropPendingModals();
    EXPECT_FALSE(lookupOpened);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(cell(2, C::kSale), QString());
}

// First, previous, next and last run by billing month, customer, date and number; at either end
// the document stays with its notice; edit goes back to the document the window opened on; after the shown document was removed elsewhere, previous
// lands on the last document and next stays with the notice.
TEST_P(BillingWindow, TheMovesRunInTheDocumentOrderAndStopAtItsEnds)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    const QString b = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P02", 3, 190, 5, "磅", sale1, 2}}));
    const QString z = SaveDocument(c(), BillingDocument(), bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}}));
    openWindow();
    EXPECT_EQ(edit("txt出庫單號")->text(), b);   // the newest document of the first customer
    struct Step {
        const char* key;
        QString shown;
        const char* notice;
    } const steps[] = {
        {"first", a, ""},
        {"previous", a, "目前的資料錄位置在第一筆!"},
        {"next", b, ""},
        {"next", z, ""},
        {"edit", b, ""},   // the document the window opens on, not the one on show
        {"next", z, ""},
        {"next", z, "目前的資料錄位置在最後一筆!"},
        {"previous", b, ""},
        {"last", z, ""},
    };
    for (const Step& k : steps) {
        rec.clear();
        activate();
        ui::click(tool(k.key));
        EXPECT_EQ(edit("txt出庫單號")->text(), k.shown) << k.key;
        EXPECT_EQ(rec.texts(), *k.notice ? QStringList{S(k.notice)} : QStringList()) << k.key;
        EXPECT_TRUE(IsLocked(edit("txt出庫單號"))) << k.key;
    }
    RemoveDocument(c(), BillingDocument(), z);
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(edit("txt出庫單號")->text(), b);
    EXPECT_TRUE(rec.empty());
    RemoveDocument(c(), BillingDocument(), b);
    ui::click(tool("next"));
    EXPECT_EQ(edit("txt出庫單號")->text(), b);
    EXPECT_EQ(rec.texts(), QStringList({S("目前的資料錄位置在最後一筆!")}));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// Quick find by the billing number, the sales number or both: a sales number priced in two
// documents opens the newer; a pair that no document holds, or an unknown number, leaves the shown
// document with "找不到資料!". A new document starts with the accounts of the newest document, by
// date and then number, whoever its customer.
TEST_P(BillingWindow, QuickFindOpensTheNewestDocumentHoldingTheSaleAndAddTakesTheNewestAccounts)
{
    DocumentModel older = bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}});
    older.header[S("出庫日期")] = S("1131220");
    const QString a = SaveDocument(c(), BillingDocument(), older);
    const QString b = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P02", 3, 190, 5, "磅", sale1, 2}}));
    DocumentModel last = bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}});
    for (const auto& [column, value] : {std::pair{"借方會計科目", "1203"}, {"借方科目名稱", "應收帳款－其他"}, {"貸方會計科目", "4102"},
                                        {"貸方科目名稱", "銷貨收入－其他"}})
        last.header[S(column)] = S(value);
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1203', '應收帳款－其他'), ('4102', '銷貨收入－其他')"));
    const QString z = SaveDocument(c(), BillingDocument(), last);
    ASSERT_LT(b, z);
    openWindow();
    ui::click(tool("first"));
    ASSERT_EQ(edit("txt出庫單號")->text(), a);
    const struct {
        QString billing, sales, shown;
        const char* notice;
    } cases[] = {
        {QString(), sale1, b, ""},
        {a, sale1, a, ""},
        {z, QString(), z, ""},
        {a, other, z, "找不到資料!"},
        {S("1139999999"), QString(), z, "找不到資料!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE((k.billing + S("/") + k.sales).toStdString());
        rec.clear();
        ui::whenModal([&k](QWidget* d) {
            ui::settle();
            ui::retype(ui::find<QLineEdit>(d, S("txt批價單號")), k.billing);
            ui::retype(ui::find<QLineEdit>(d, S("txt銷貨單號")), k.sales);
            ui::click(ui::find<QPushButton>(d, S("scmd確定")));
        });
        activate();
        ui::click(tool("速查"));
        ui::settle();
        EXPECT_EQ(edit("txt出庫單號")->text(), k.shown);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(rec.texts(), *k.notice ? QStringList{S(k.notice)} : QStringList());
        if (*k.notice) {
            EXPECT_EQ(rec.last().title, S("訊息"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        }
    }
    // Cancelled, with a number typed: nothing happens.
    rec.clear();
    ui::whenModal([&a](QWidget* d) {
        ui::settle();
        ui::retype(ui::find<QLineEdit>(d, S("txt批價單號")), a);
        ui::click(ui::find<QPushButton>(d, S("scmd取消")));
    });
    ui::click(tool("速查"));
    ui::settle();
    EXPECT_EQ(edit("txt出庫單號")->text(), z);
    EXPECT_TRUE(rec.empty());
    press(Qt::Key_F1);
    EXPECT_EQ(edit("txt會計科目(0)")->text(), S("1203"));
    EXPECT_EQ(label("lbl科目名稱(0)")->text(), S("應收帳款－其他"));
    EXPECT_EQ(edit("txt會計科目(1)")->text(), S("4102"));
    EXPECT_EQ(label("lbl科目名稱(1)")->text(), S("銷貨收入－其他"));
}

// A shown document takes its customer's tax rate and the money its lines received; one whose
// customer has gone from the master is not shown.
TEST_P(BillingWindow, AShownDocumentTakesItsCustomersRateAndNeedsTheCustomer)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    const QString z = SaveDocument(c(), BillingDocument(), bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}}));
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 300 WHERE 出庫單號 = ?"), {z});
    openWindow();
    const struct {
        const char* key;
        QString shown;
        const char *rate, *received;
    } steps[] = {{"first", a, "5", "0"}, {"last", z, "0", "300"}, {"first", a, "5", "0"}};
    for (const auto& k : steps) {
        ui::click(tool(k.key));
        EXPECT_EQ(edit("txt出庫單號")->text(), k.shown) << k.key;
        EXPECT_EQ(edit("txt發票稅率")->text(), S(k.rate)) << k.key;
        EXPECT_EQ(edit("txt已收金額")->text(), S(k.received)) << k.key;
    }
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C02'"));
    rec.clear();
    ui::click(tool("last"));
    EXPECT_EQ(rec.texts(), QStringList({S("依出庫單號顯示資料發生錯誤!")}));
}

// A new document dated by a year and month alone, which name no day to number it by, is refused as
// a date that is no day, the cursor in the date, and nothing is written.
TEST_P(BillingWindow, ANewDocumentDatedByAYearAndMonthAloneIsRefusedAtItsDate)
{
    openWindow();
    const QString before = test::DumpDatabase(c());
    expectChecksInOrder({{"a year and month alone", [&] { edit("txt出庫日期")->setText(S("11312")); }, "「出庫日期」日期輸入錯誤!", "錯誤",
                          msg::Icon::Warning, "txt出庫日期"}},
                        [this] {
                            press(Qt::Key_F1);
                            typeCustomer(S("c01"));
                            ui::click(button("scmd整批新增"));
                            ASSERT_GT(grid()->lineCount(), 0);
                        });
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The save's checks of a stored document, each shown under 錯誤 before anything is asked, the
// cursor in the box refused; a later check only once the earlier ones pass.
TEST_P(BillingWindow, TheSaveChecksComeInTheirOrderBeforeTheQuestion)
{
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    openWindow();
    ASSERT_EQ(grid()->lineCount(), 1);
    const auto set = [this](const char* box, const char* value) { edit(box)->setText(S(value)); };
    const auto removeTheLine = [this] {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, C::kCode);
        ui::settle();
        ui::click(button("scmd刪除"));
        ASSERT_EQ(grid()->lineCount(), 0);
        EXPECT_FALSE(button("scmd刪除")->isEnabled()) << "no line left to delete";
    };
    expectChecksInOrder(
        {
            {"number",
             [&] {
                 set("txt出庫單號", "");
                 set("txt出庫日期", "1131340");
             },
             "「出庫單號」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt出庫單號"},
            {"date",
             [&] {
                 set("txt出庫日期", "1131340");
                 set("txt請款年月", "11313");
             },
             "「出庫日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt出庫日期"},
            {"month",
             [&] {
                 set("txt請款年月", "11313");
                 removeTheLine();
             },
             "「請款年月」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt請款年月"},
            {"empty month", [&] { set("txt請款年月", ""); }, "「請款年月」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt請款年月"},
            {"no line", removeTheLine, "至少要有一筆紙品出庫資料才可儲存!", "錯誤", msg::Icon::Critical, nullptr},
        },
        [this] {
            rec.answer(msg::Answer::Yes);
            ui::click(tool("reload"));
            ui::settle();
        });
    EXPECT_EQ(count("銷貨出庫明細"), 1);
}

// The number of a shown document changes only after its question, asked until answered Yes; the
// document saved under the new number keeps its voucher. 還原 asks before it drops the edits.
TEST_P(BillingWindow, TheNumberChangesOnlyAfterItsQuestionAndReloadAsksFirst)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    const QString voucher = FindAutomaticVoucher(c(), kVoucherTagSales, a);
    ASSERT_FALSE(voucher.isEmpty());
    openWindow();
    QLineEdit* number = edit("txt出庫單號");
    ASSERT_EQ(number->text(), a);
    rec.clear();
    rec.answer(msg::Answer::No);
    QTest::mousePress(number, Qt::LeftButton);
    EXPECT_EQ(rec.texts(), QStringList({S("確定修改出庫單號?")}));
    EXPECT_EQ(rec.lastTitle(), S("詢問"));
    EXPECT_TRUE(IsLocked(number));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    QTest::mousePress(number, Qt::LeftButton);
    QTest::mousePress(number, Qt::LeftButton);
    EXPECT_EQ(rec.count(), 1);   // asked once
    EXPECT_FALSE(IsLocked(number));

    // 還原 answered No keeps the typed price, Yes shows the stored document again.
    typeCell(1, C::kUnitPrice, S("950"));
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::click(tool("reload"));
    EXPECT_EQ(rec.texts(), QStringList({S("確定要還原此筆資料?")}));
    EXPECT_EQ(rec.lastTitle(), S("還原詢問"));
    EXPECT_EQ(cell(1, C::kUnitPrice), S("950"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(cell(1, C::kUnitPrice), S("900"));
    EXPECT_TRUE(IsLocked(number));

    // Shown again, the number asks again.
    rec.clear();
    rec.answer(msg::Answer::Yes);
    QTest::mousePress(number, Qt::LeftButton);
    EXPECT_EQ(rec.texts(), QStringList({S("確定修改出庫單號?")}));
    ui::retype(number, S("1131231050"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(number->text(), S("1131231050"));
    EXPECT_TRUE(IsLocked(number));
    EXPECT_EQ(c().scalar(S("SELECT 出庫單號 FROM 銷貨出庫資料")).toString(), S("1131231050"));
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagSales, S("1131231050")), voucher);
    expectSound();
}

// A document renumbered takes its invoice backfill along: the backfill still names its priced
// line, and deleting the backfill frees the line's invoice number.
TEST_P(BillingWindow, ARenumberedDocumentKeepsItsInvoiceBackfill)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    DocumentModel fill;
    fill.header[S("發票日期")] = S("1131231");
    fill.header[S("客戶代號")] = S("C01");
    fill.header[S("發票號碼")] = S("AB12345678");
    fill.addLine({{S("出庫單號"), a}, {S("銷貨單號"), sale1}, {S("銷貨序"), 1}, {S("單別"), S("銷貨")}, {S("紙品代號"), S("P01")},
                  {S("小計"), 1800.0}, {S("稅額"), 90.0}, {S("合計"), 1890.0}});
    const QString backfill = SaveDocument(c(), BackfillDocument(), fill);
    openWindow();
    QLineEdit* number = edit("txt出庫單號");
    ASSERT_EQ(number->text(), a);
    rec.answer(msg::Answer::Yes);
    QTest::mousePress(number, Qt::LeftButton);
    ui::retype(number, S("1131231050"));
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 出庫單號 FROM 補填發票明細")).toString(), S("1131231050"));
    EXPECT_EQ(c().scalar(S("SELECT 發票號碼 FROM 銷貨出庫明細")).toString(), S("AB12345678"));
    RemoveDocument(c(), BackfillDocument(), backfill);
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(發票號碼, '') FROM 銷貨出庫明細")).toString(), S(""));
    expectSound();
}

// A shown document renamed to another document's number is refused under the update's title,
// and both documents stay as they were.
TEST_P(BillingWindow, ANumberAnotherDocumentHasIsRefusedUnderTheUpdateTitle)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    const QString z = SaveDocument(c(), BillingDocument(), bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}}));
    openWindow();
    ui::click(tool("first"));
    QLineEdit* number = edit("txt出庫單號");
    ASSERT_EQ(number->text(), a);
    rec.answer(msg::Answer::Yes);
    QTest::mousePress(number, Qt::LeftButton);
    ui::retype(number, z);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.lastText(), S("批價單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫資料 WHERE 出庫單號 IN (?, ?)"), {a, z}).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT 客戶代號 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {z}).toString(), S("C02"));
}

// Answered No, the update question leaves the database as it was and the window with what was
// typed; the credit limits are not even read.
TEST_P(BillingWindow, NoToTheUpdateQuestionWritesNothingAndKeepsTheEdits)
{
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    c().exec(S("UPDATE 客戶資料 SET 授信額度 = 1, 單筆上限 = 1 WHERE 客戶代號 = 'C01'"));
    openWindow();
    typeCell(1, C::kUnitPrice, S("950"));
    ui::commitText(edit("txt備註"), S("改過"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::No);
    press(Qt::Key_F8);
    ASSERT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?")}));
    EXPECT_EQ(rec.last().title, S("詢問"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(cell(1, C::kUnitPrice), S("950"));
    EXPECT_EQ(edit("txt備註")->text(), S("改過"));
}

// A document shown with money received is refused at once, before the question; an approved
// document without a voucher goes like any other.
TEST_P(BillingWindow, AShownReceivedAmountRefusesTheDeleteBeforeTheQuestion)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    const QString z = SaveDocument(c(), BillingDocument(), bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}}));
    c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 出庫單號, 銷貨序, 原本次沖帳, 原折讓金額, 原折讓稅額) "
               "VALUES ('R1', 1, ?, ?, 1, 100, 0, 0)"),
             {sale1, a});
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 100 WHERE 出庫單號 = ?"), {a});
    c().exec(S("UPDATE 銷貨出庫資料 SET 審核 = 1 WHERE 出庫單號 = ?"), {z});
    RemoveAutomaticVoucher(c(), kVoucherTagSales, z);
    openWindow();
    ASSERT_EQ(edit("txt出庫單號")->text(), a);
    ASSERT_EQ(edit("txt已收金額")->text(), S("100"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    ASSERT_EQ(rec.texts(), QStringList({S("有銷帳紀錄故無法刪除!")}));
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(count("銷貨出庫資料"), 2);
    EXPECT_EQ(edit("txt出庫單號")->text(), a);

    ui::click(tool("next"));
    ASSERT_EQ(edit("txt出庫單號")->text(), z);
    ASSERT_TRUE(ui::find<QCheckBox>(form, S("chk審核"))->isChecked());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.all().front().text, S("確定要刪除此筆資料?"));
    EXPECT_EQ(rec.all().front().title, S("刪除詢問"));
    EXPECT_EQ(rec.texts().value(1), S("資料刪除完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {z}).toInt(), 0);
    EXPECT_EQ(edit("txt出庫單號")->text(), a);
}

// A document a line of which an invoice backfill invoices is kept: the delete asks, then names the
// backfill window under 刪除警告 and changes nothing. A backfill line naming a line the document
// does not hold does not keep it.
TEST_P(BillingWindow, ADocumentWhoseLineAnInvoiceBackfillInvoicesIsNotDeleted)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    c().exec(S("INSERT INTO 補填發票資料 (單號, 客戶代號, 發票號碼) VALUES ('1131202001', 'C01', 'AB12345678')"));
    c().exec(S("INSERT INTO 補填發票明細 (單號, 序, 出庫單號, 銷貨單號, 銷貨序) VALUES ('1131202001', 1, ?, ?, 1)"), {a, sale1});
    c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB12345678' WHERE 出庫單號 = ?"), {a});
    openWindow();
    ASSERT_EQ(edit("txt出庫單號")->text(), a);
    const QString dump = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("『補填發票號碼』中\r\n包含此筆相關資料, 故無法刪除資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt出庫單號")->text(), a);

    c().exec(S("UPDATE 補填發票明細 SET 銷貨序 = 2"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts().mid(0, 2), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {a}).toInt(), 0);
}

// A line an invoice backfill invoices stays on its document: a save without it names the backfill
// window under 刪除警告 and changes nothing, so no later pricing of the sales line brings a line the
// backfill names under the document's number without the invoice. The other line goes.
TEST_P(BillingWindow, ALineAnInvoiceBackfillInvoicesIsNotTakenOff)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}, {"銷貨", "P01", 1, 900, 5, "令", sale1, 2}}));
    c().exec(S("INSERT INTO 補填發票資料 (單號, 客戶代號, 發票號碼) VALUES ('1131202001', 'C01', 'AB12345678')"));
    c().exec(S("INSERT INTO 補填發票明細 (單號, 序, 出庫單號, 銷貨單號, 銷貨序) VALUES ('1131202001', 1, ?, ?, 1)"), {a, sale1});
    c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB12345678' WHERE 出庫單號 = ? AND 銷貨序 = 1"), {a});
    openWindow();
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale1 + S("/2")}));
    const QString dump = test::DumpDatabase(c());
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, C::kCode);
    ui::click(button("scmd刪除"));
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/2")}));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("『補填發票號碼』中\r\n包含此筆相關資料, 故無法刪除資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
    EXPECT_EQ(test::DumpDatabase(c()), dump);

    ui::click(tool("reload"));
    ui::settle();
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale1 + S("/2")}));
    activate();
    grid()->setFocus();
    grid()->setActiveCell(2, C::kCode);
    ui::click(button("scmd刪除"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {a}).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT 發票號碼 FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {a}).toString().trimmed(), S("AB12345678"));
}

// Nor is its price or amount changed: the backfill holds them. The save names the backfill window
// under 更新錯誤 with the cursor on the cell changed and changes nothing; an amount of the other line
// saves, and so does the line as it was.
TEST_P(BillingWindow, ALineAnInvoiceBackfillInvoicesKeepsItsAmounts)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}, {"銷貨", "P01", 1, 900, 5, "令", sale1, 2}}));
    c().exec(S("INSERT INTO 補填發票資料 (單號, 客戶代號, 發票號碼) VALUES ('1131202001', 'C01', 'AB12345678')"));
    c().exec(S("INSERT INTO 補填發票明細 (單號, 序, 出庫單號, 銷貨單號, 銷貨序) VALUES ('1131202001', 1, ?, ?, 1)"), {a, sale1});
    openWindow();
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale1 + S("/2")}));
    const QString dump = test::DumpDatabase(c());
    const auto save = [&] {
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        return rec.lastText();
    };
    for (const int col : {int(C::kUnitPrice), int(C::kTax)}) {
        SCOPED_TRACE(col);
        ui::click(tool("reload"));
        ui::settle();
        typeCell(1, col, S("95"));
        EXPECT_EQ(save(), S("『補填發票號碼』中\r\n包含明細第 1 筆相關資料, 故無法變更金額!"));
        EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
        EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, col));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
    }
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_EQ(save(), S("資料更新完畢!"));
    typeCell(2, C::kUnitPrice, S("950"));
    EXPECT_EQ(save(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 單價 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 銷貨序 = 2"), {a}).toDouble(), 950);

    // Its quantity, changed by a caller other than the window, neither.
    DocumentModel d = *LoadDocument(c(), BillingDocument(), a);
    d.line(d.lines().front().number)->values[S("令數")] = 3;
    try {
        SaveDocument(c(), BillingDocument(), d);
        ADD_FAILURE() << "saved";
    } catch (const LineRuleViolation& v) {
        EXPECT_EQ(v.text(), S("『補填發票號碼』中\r\n包含明細第 1 筆相關資料, 故無法變更數量!"));
        EXPECT_EQ(v.column(), S("令"));
    }
}

// A stored line shows 裁 when any of its surcharges is given and 退 when it is a return; the number
// and the customer take capitals as typed.
TEST_P(BillingWindow, AStoredLineShowsItsSurchargeAndReturnMarks)
{
    DocumentModel d = bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}, {"銷退", "P01", 1, 900, 5, "令", sale2, 1}});
    d.line(d.lines().front().number)->values[S("令價加價")] = 10.0;
    SaveDocument(c(), BillingDocument(), d);
    openWindow();
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(cell(1, C::kReamSurcharge), S("10"));
    EXPECT_EQ(QStringList({cell(1, C::kCutMark), cell(1, C::kReturnMark)}), QStringList({S("‧"), QString()}));
    EXPECT_EQ(QStringList({cell(2, C::kCutMark), cell(2, C::kReturnMark)}), QStringList({QString(), S("‧")}));

    press(Qt::Key_F1);
    for (const char* box : {"txt客戶代號", "txt出庫單號"}) {
        ui::focus(edit(box));
        QTest::keyClicks(edit(box), S("abc"));
        EXPECT_EQ(edit(box)->text(), S("ABC")) << box;
    }
}

// A shown billing document deleted at another workstation meanwhile is not shown again, and nothing
// of it stays: neither its customer's name and rate, the money received, nor its first line's figures
// under the grid.
TEST_P(BillingWindow, ADocumentGoneMeanwhileLeavesNothingOfItShown)
{
    DocumentModel d = bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}});
    const QString stored = SaveDocument(c(), BillingDocument(), d);
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 100 WHERE 出庫單號 = ?"), {stored});
    openWindow();
    ASSERT_EQ(grid()->lineCount(), 1);
    ASSERT_FALSE(label("lbl客戶簡稱")->text().isEmpty());
    ASSERT_FALSE(label("lbl計價單位")->text().isEmpty());
    ASSERT_EQ(edit("txt已收金額")->text(), S("100"));
    c().exec(S("DELETE FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {stored});
    c().exec(S("DELETE FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {stored});
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("依出庫單號顯示資料發生錯誤!"));
    for (const char* name : {"lbl客戶簡稱", "lbl單別", "lbl令重", "lbl議價", "lbl議價說明", "lbl折扣前單價", "lbl折扣", "lbl計價單位"})
        EXPECT_EQ(label(name)->text(), QString()) << name;
    for (const char* name : {"txt已收金額", "txt發票稅率"}) EXPECT_EQ(edit(name)->text(), QString()) << name;
}

// The product key on a row without a line opens the product master on no product; the account
// dialog of a new document is handed no number, so it shows no voucher.
TEST_P(BillingWindow, TheProductAndAccountKeysHandOverNothingWithoutALineOrANumber)
{
    SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    EditLogin([&](LoginSettings& s) { featureStringIn(s, PermissionModule::紙品) = S("1"); });
    openWindow();
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, C::kCode);
    rec.clear();
    ui::click(ui::find<QToolButton>(form, S("紙品")));
    ui::settle();
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    auto* master = dynamic_cast<RecordForm*>(OpenNamedForm(S("frm紙品基本資料")));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->openRequest().key, QString());
    delete master;

    activate();
    press(Qt::Key_F1);
    QString shownVoucher = S("unset");
    ui::whenModal([&](QWidget* d) {
        ui::settle();
        shownVoucher = ui::find<QLabel>(d, S("lbl傳票單號"))->text();
        ui::click(ui::find<QPushButton>(d, S("scmd取消")));
    });
    activate();
    ui::click(ui::find<QToolButton>(form, S("會計科目")));
    ui::settle();
    EXPECT_EQ(shownVoucher, QString());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

// In the list a double click opens nothing, the right button opens the row's document; over an
// empty list 取消 turns 看此資料 on, which opens the blank number and says that it failed.
TEST_P(BillingWindow, TheListOpensByTheRightButtonNotADoubleClickAndItsViewTakesABlankNumber)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    openWindow();
    activate();
    ui::click(tool("search"));
    ASSERT_EQ(listedKeys(), QStringList{a});
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    ui::doubleClickCell(list, list->model()->index(0, 1));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt出庫單號")->text(), a);

    activate();
    ui::click(tool("search"));
    ui::commitText(edit("txt查詢(0)"), S("丙"));
    ASSERT_TRUE(listedKeys().isEmpty());
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    ui::click(button("scmd查詢條件"));
    ui::click(button("scmd取消"));
    ASSERT_TRUE(button("scmd看此資料")->isEnabled());
    rec.clear();
    ui::click(button("scmd看此資料"));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList({S("依出庫單號顯示資料發生錯誤!")}));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(IsLocked(edit("txt備註")));
}

// A bulk add that fails on a line says so and adds nothing of it; the grid goes on re-pricing
// what the clerk types.
TEST_P(BillingWindow, AFailedBulkAddLeavesTheGridWorking)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    pickWithF9(1, {2});
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/2")}));
    c().exec(S("DROP TABLE 客戶牌價明細_令"));   // the ream lines cannot be priced
    rec.clear();
    ui::click(button("scmd整批新增"));
    EXPECT_EQ(rec.lastTitle(), S("整批新增錯誤"));
    EXPECT_EQ(lineKeys(), QStringList({sale1 + S("/2")}));
    typeCell(1, C::kSubtotal, S("600"));
    EXPECT_EQ(cell(1, C::kTax), S("30"));
    EXPECT_EQ(cell(1, C::kTotal), S("630"));
    EXPECT_EQ(edit("txt總計")->text(), S("600"));
}

// What the clerk presses while the bulk add runs, before it ends (queued as the window system
// queues a user's input), is dropped: the lines come in once, the window stays open and shows them,
// and its one message is the count.
TEST_P(BillingWindow, InputQueuedWhileTheBulkAddRunsIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* form, QPushButton* add)> queue;
    };
    const Case cases[] = {
        {"確定 again", [](QWidget*, QPushButton* add) { ui::queueSystemClick(add); }},
        {"確定 again, posted", [](QWidget*, QPushButton* add) { ui::queueClick(add); }},
        {"離開", [](QWidget* form, QPushButton*) { ui::queueSystemClick(ui::find<QToolButton>(form, S("exit"))); }},
        {"Esc", [](QWidget* form, QPushButton*) { ui::queueSystemKey(form, Qt::Key_Escape); }},
        {"the close box", [](QWidget* form, QPushButton*) { ui::queueSystemClose(form); }},
        {"typing", [](QWidget* form, QPushButton*) {
             ui::find<QLineEdit>(form, S("txt客戶代號"))->setFocus();
             ui::queueSystemKey(form, Qt::Key_X, S("X"));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        openWindow();
        press(Qt::Key_F1);
        typeCustomer(S("C01"));
        rec.clear();
        QPushButton* add = button("scmd整批新增");
        k.queue(form, add);
        ui::click(add);
        ui::settle(50);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(rec.texts(), QStringList({S("整批新增 3 筆明細資料!")}));
        EXPECT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale1 + S("/2"), sale2 + S("/1")}));
        EXPECT_EQ(edit("txt總計")->text(), S("1470"));
        EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
        form->close();
        ui::settle();
    }
}

// The bulk add run again over a month already priced: a new document of the customer and month
// takes only the line sold since, and the stored document keeps its lines and totals; run on the
// stored document itself it adds nothing.
TEST_P(BillingWindow, ABulkAddOverAPricedMonthTakesOnlyWhatIsStillUnpricedAndKeepsTheStoredDocument)
{
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ASSERT_EQ(grid()->lineCount(), 3);
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString first = edit("txt出庫單號")->text();
    const QString stored = dump();
    const QString sale3 = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));

    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    EXPECT_EQ(edit("txt請款年月")->text(), st::kMonth);
    rec.clear();
    ui::click(button("scmd整批新增"));
    EXPECT_EQ(rec.texts(), QStringList({S("整批新增 1 筆明細資料!")}));
    EXPECT_EQ(lineKeys(), QStringList({sale3 + S("/1")}));
    EXPECT_EQ(dump(), stored) << "nothing is written before the save";
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(count("銷貨出庫資料"), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {first}).toInt(), 3);
    EXPECT_EQ(c().scalar(S("SELECT 總計 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {first}).toDouble(), 1470.0);
    expectSound();

    // Back on the first document: its own lines are in the grid, the month has none left.
    ui::click(ui::find<QToolButton>(form, S("first")));
    ASSERT_EQ(edit("txt出庫單號")->text(), first);
    ASSERT_EQ(grid()->lineCount(), 3);
    rec.clear();
    ui::click(button("scmd整批新增"));
    EXPECT_EQ(rec.texts(), QStringList({S("整批新增 0 筆明細資料!")}));
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(edit("txt總計")->text(), S("1470"));
}

// What is pressed while the salesman listing is made (預覽列印 again, 離開) is dropped: it asks for
// the report once and the window stays open on its print page.
TEST_P(BillingWindow, InputQueuedWhileTheListingIsMadeIsDropped)
{
    c().exec(S("UPDATE 客戶資料 SET 業務員代號 = 'S01', 業務員名稱 = '王業務' WHERE 客戶代號 = 'C01'"));
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!form) openWindow();
        ui::click(tool("print"));
        ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
        ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(2)")), S("S01"));
        rec.clear();
        k.queue(form);
        ui::click(button("ssc預覽列印"));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(rec.texts(), QStringList({S("此功能尚未提供")}));
        ui::click(button("ssc回前畫面_列印"));
    }
}

// A picked line whose customer price cannot be read is said so and still comes in, at the
// product's list price and discount; the pick goes on with the next line.
TEST_P(BillingWindow, APickedLineWhosePriceCannotBeReadComesInAtTheProductsListPrice)
{
    c().exec(S("UPDATE 紙品資料 SET 折扣前銷貨牌價 = 1200, 銷貨牌價折扣 = 95 WHERE 紙品代號 = 'P01'"));
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    c().exec(S("DROP TABLE 客戶牌價明細_令"));   // the ream line's price list cannot be read
    ui::whenModal([&](QWidget* d) {
        auto* lookup = dynamic_cast<frm銷貨輔助視窗_銷貨*>(d);
        auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
        ui::settle();
        for (int r : {1, 2}) {
            list->setRow(r);
            lookup->ToggleMark();
        }
        lookup->ConfirmMarks();
    });
    rec.clear();
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, C::kSale);
    press(Qt::Key_F9);
    ui::settle();
    QStringList titles;
    for (const RecordedMessage& m : rec.messages()) titles << m.title;
    EXPECT_EQ(titles, QStringList{S("依紙品代號取得單價錯誤")});
    ASSERT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale1 + S("/2")}));
    EXPECT_EQ(QStringList({cell(1, C::kListPrice), cell(1, C::kDiscount), cell(1, C::kUnitPrice), cell(1, C::kSubtotal)}),
              QStringList({S("1200"), S("95"), S("1140"), S("2280")}));
    EXPECT_EQ(cell(2, C::kUnitPrice), S("190"));   // the pound line as ever
    EXPECT_EQ(edit("txt總計")->text(), S("2850"));
}

// Enter in the customer code fills the header when one customer and month have unpriced lines;
// with two months the lookup opens on the typed code and leaving it empties the header. 未批價查詢
// fills the header only; the button beside the code brings the month's lines in too.
TEST_P(BillingWindow, TheCustomerAndMonthComeFromTheUnpricedLines)
{
    DocumentModel later = st::sale("銷貨", {{"P03", 1}});
    later.header[S("請款年月")] = S("11401");
    SaveDocument(c(), SalesDocument(), later);
    openWindow();
    press(Qt::Key_F1);
    QString searched;
    ui::whenModal([&](QWidget* d) {
        searched = test::lookupKey(d);
        test::answerLookup(d, {});
    });
    typeCustomer(S("C01"));
    EXPECT_EQ(searched, S("C01"));
    for (const char* f : {"txt客戶代號", "txt請款年月", "txt發票稅率"}) EXPECT_EQ(edit(f)->text(), QString()) << f;
    EXPECT_EQ(label("lbl客戶簡稱")->text(), QString());

    const auto pickRow = [](int row) {
        ui::whenModal([row](QWidget* d) {
            auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
            ui::settle();
            list->setFocus();
            list->setRow(row);
            QTest::keyClick(list, Qt::Key_Return);
        });
    };
    pickRow(2);   // C01 in 11401
    ui::click(button("scmd未批價查詢"));
    ui::settle();
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(edit("txt請款年月")->text(), S("11401"));
    EXPECT_EQ(edit("txt發票稅率")->text(), S("5"));
    EXPECT_EQ(grid()->lineCount(), 0);
    rec.clear();
    pickRow(1);   // C01 in 11312
    ui::click(button("scmd客戶代號"));
    ui::settle();
    EXPECT_EQ(edit("txt請款年月")->text(), st::kMonth);
    EXPECT_EQ(lineKeys(), QStringList({sale1 + S("/1"), sale1 + S("/2"), sale2 + S("/1")}));
    EXPECT_EQ(rec.lastText(), S("整批新增 3 筆明細資料!"));
}

// The print page: 列印範圍 alone opens the date range, with the cursor in its start, and shows its
// choice blue, the others grey, the document's number red only under 列印單筆; the salesman
// button writes the chosen name and leaves the cursor in the box, a closed lookup the box as it
// was. A billing month of four digits gains its leading zero when left.
TEST_P(BillingWindow, ThePrintRangeOptionsOpenTheDatesAndTheSalesmanIsPickedByName)
{
    openWindow();
    press(Qt::Key_F1);
    ui::retype(edit("txt請款年月"), S("9911"));
    ui::focus(edit("txt備註"));
    EXPECT_EQ(edit("txt請款年月")->text(), S("09911"));

    ui::click(tool("print"));
    auto* from = edit("txt列印範圍(0)");
    auto* to = edit("txt列印範圍(1)");
    auto* single = label("lbl列印單筆");
    const QColor blue(0, 0, 255), grey(128, 128, 128), red(255, 0, 0);
    const struct {
        int option;
        bool open;
        QColor number;
    } cases[] = {{2, true, grey}, {0, false, red}, {1, false, grey}, {2, true, grey}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::focus(edit("txt列印範圍(2)"));
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(k.option)));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(i))->palette().color(QPalette::ButtonText),
                      i == k.option ? blue : grey);
        EXPECT_EQ(single->palette().color(QPalette::WindowText), k.number);
        EXPECT_EQ(IsLocked(from), !k.open);
        EXPECT_EQ(IsLocked(to), !k.open);
        if (k.open) EXPECT_EQ(QApplication::focusWidget(), from);
    }

    auto* salesman = edit("txt列印範圍(2)");
    salesman->setText(S("S9"));
    LookupRequest asked;
    asked.key = S("unset");
    ui::whenModal([&](QWidget* d) {
        asked = test::lookupRequest(d);
        test::answerLookup(d, {S("S01"), S(" 王業務 ")});
    });
    ui::click(button("scmd業務員"));
    ui::settle();
    EXPECT_EQ(asked.key, QString()) << "the lookup lists every salesman";
    EXPECT_EQ(salesman->text(), S("王業務"));
    EXPECT_EQ(form->focusWidget(), salesman);
    ui::focus(from);
    ui::whenModal([](QWidget* d) { test::answerLookup(d, {}); });
    ui::click(button("scmd業務員"));
    ui::settle();
    EXPECT_EQ(salesman->text(), S("王業務"));
    EXPECT_EQ(form->focusWidget(), salesman);
    // A name longer than the box takes typing to stands whole; typing is held to ten.
    ui::whenModal([](QWidget* d) { test::answerLookup(d, {S("S02"), S("北區業務部第一組陳大文")}); });
    ui::click(button("scmd業務員"));
    ui::settle();
    EXPECT_EQ(salesman->text(), S("北區業務部第一組陳大文"));
    salesman->clear();
    QTest::keyClicks(salesman, S("ABCDEFGHIJKL"));
    EXPECT_EQ(salesman->text(), S("ABCDEFGHIJ"));
}

// Enter in an account code shows its name from the chart, or opens the account lookup on the
// typed code; leaving the lookup empties code and name.
TEST_P(BillingWindow, AnAccountCodeIsResolvedByEnterOrItsLookup)
{
    openWindow();
    press(Qt::Key_F1);
    activate();
    QLineEdit* code = edit("txt會計科目(1)");
    QLabel* name = label("lbl科目名稱(1)");
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('A101', '暫付款')"));
    struct Case {
        const char* typed;
        bool lookup;
        const char *code, *name;
        QStringList chosen;   // in the lookup; none: left without a choice
    } const cases[] = {{"2301", false, "2301", "銷項稅額", {}},
                       {"a101", false, "A101", "暫付款", {}},   // typed in small letters
                       {"9999", true, "", "", {}},
                       {"41", true, "4101", "銷貨收入", {S("4101"), S("銷貨收入")}},
                       {"", true, "", "", {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        activate();
        QString searched;
        bool opened = false;
        ui::whenModal(
            [&](QWidget* d) {
                opened = true;
                searched = test::lookupKey(d);
                test::answerLookup(d, k.chosen);
            },
            k.lookup ? 30000 : 300);
        code->setFocus();
        if (*k.typed) {
            ui::retype(code, S(k.typed));
        } else {
            QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(code, Qt::Key_Backspace);
        }
        EXPECT_EQ(name->text(), QString()) << k.typed;
        QTest::keyClick(code, Qt::Key_Return);
        ui::settle(k.lookup ? 0 : 50);
        ui::dropPendingModals();
        EXPECT_EQ(opened, k.lookup) << k.typed;
        if (k.lookup) EXPECT_EQ(searched, S(k.typed));
        EXPECT_EQ(code->text(), S(k.code)) << k.typed;
        EXPECT_EQ(name->text(), S(k.name)) << k.typed;
    }
}

// 查詢1 lists the lines by customer, 查詢2 by sales number newest first, 查當日 today's documents.
// The wide layout writes its keys' captions without the blanks the normal one puts around them.
TEST_P(BillingWindow, TheToolbarKeysReadAsTheLayoutWritesThem)
{
    openWindow();
    const bool wide = GetParam();
    EXPECT_EQ(tool("add")->text(), wide ? S("新增") : S("新增  "));
    EXPECT_EQ(tool("edit")->text(), wide ? S("修改") : S("修改  "));
    EXPECT_EQ(tool("first")->text(), wide ? S("第一筆") : S("  第一筆  "));
    for (const auto& [k, caption, tip] : {std::tuple{"add", "", "新增(F1)"}, {"search", "查詢1", "查詢1  (依客戶排序)"},
                                          {"search1", "查詢2", "查詢2 (依銷貨單號排序)"}, {"查當日", "查當日", "查當日銷貨批價資料"},
                                          {"first", "", "第一筆(Ctrl-Home)"}, {"exit", "離開", "離開(ESC)"}}) {
        if (*caption) EXPECT_EQ(tool(k)->text(), S(caption)) << k;
        EXPECT_EQ(tool(k)->toolTip(), S(tip)) << k;
    }
}

TEST_P(BillingWindow, EachQueryModeHasItsOrderAndDates)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    DocumentModel earlier = bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}});
    earlier.header[S("出庫日期")] = S("1131215");
    const QString z = SaveDocument(c(), BillingDocument(), earlier);
    openWindow();
    struct Case {
        const char* key;
        RecordMode mode;
        QStringList listed;
        const char *from, *to;
    } const cases[] = {
        {"search", RecordMode::Query, {a, z}, "1131201", "1131231"},
        {"search1", RecordMode::Query1, {z, a}, "1131201", "1131231"},
        {"查當日", RecordMode::QueryToday, {a}, "1131231", "1131231"},
    };
    for (const Case& k : cases) {
        activate();
        ui::click(tool(k.key));
        EXPECT_EQ(rf()->currentMode(), k.mode);
        EXPECT_TRUE(tool(k.key)->isChecked()) << k.key;
        EXPECT_EQ(listedKeys(), k.listed) << k.key;
        // The order options list again in the key's order.
        for (int i : {2, 1, 0}) {
            ui::click(ui::find<QRadioButton>(form, S("opt排序(%1)").arg(i)));
            EXPECT_EQ(listedKeys(), k.listed) << k.key << i;
        }
        EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(2)"))->text(), S(k.from)) << k.key;
        EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(3)"))->text(), S(k.to)) << k.key;
        EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢(1)"))->text(), st::kMonth) << k.key;
        EXPECT_EQ(ui::find<QPushButton>(form, S("scmd確定"))->text(), S("確 定")) << k.key;
        EXPECT_EQ(ui::find<QPushButton>(form, S("scmd取消"))->text(), S("取 消")) << k.key;
    }
}

// 查當日 clicked on 查詢's page and left by the back button: 查詢's key shows pressed, and a condition
// then presets 查詢's dates and the list runs in 查詢's order again.
TEST_P(BillingWindow, TheBackFromTodayToTheQueryDatesAndOrdersAsTheQuery)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    DocumentModel earlier = bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}});
    earlier.header[S("出庫日期")] = S("1131215");
    const QString z = SaveDocument(c(), BillingDocument(), earlier);
    openWindow();
    activate();
    ui::click(tool("search"));
    ASSERT_EQ(listedKeys(), (QStringList{a, z}));
    ui::click(tool("查當日"));
    ASSERT_EQ(listedKeys(), QStringList{a});
    ui::click(button("scmd回前畫面_查詢"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_TRUE(tool("search")->isChecked());
    EXPECT_FALSE(tool("查當日")->isChecked());
    ui::click(button("scmd查詢條件"));
    ui::click(ui::find<QAbstractButton>(form, S("sopt查詢條件(0)")));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131201"));
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("1131231"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(listedKeys(), (QStringList{a, z}));
    ui::click(ui::find<QRadioButton>(form, S("opt排序(2)")));
    EXPECT_EQ(listedKeys(), (QStringList{a, z})) << "the order options only list again";
}

// The filters above the list narrow it at once: the customer box by code or short name, also as
// the customer lookup fills it, and each check box as it is clicked; Esc in the lookup keeps the box.
TEST_P(BillingWindow, TheFiltersAboveTheListNarrowItAtOnce)
{
    DocumentModel first = bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}});
    const QString a = SaveDocument(c(), BillingDocument(), first);
    const QString z = SaveDocument(c(), BillingDocument(), bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}}));
    c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB12345678' WHERE 出庫單號 = ?"), {z});
    openWindow();
    activate();
    ui::click(tool("search"));
    ASSERT_EQ(listedKeys(), (QStringList{a, z}));
    QLineEdit* customer = edit("txt查詢(0)");
    ui::commitText(customer, S("乙"));
    EXPECT_EQ(listedKeys(), QStringList{z});
    ui::retype(customer, S("C01"));
    EXPECT_EQ(listedKeys(), QStringList{a});
    customer->clear();
    ui::settle();
    auto* noInvoice = ui::find<QCheckBox>(form, S("chk未填發票"));
    ui::clickBox(noInvoice);
    EXPECT_EQ(listedKeys(), QStringList{a});
    ui::clickBox(noInvoice);
    EXPECT_EQ(listedKeys(), (QStringList{a, z}));
    // The lookup names the customer by its short name; Esc leaves the box as typed.
    QString asked;
    ui::whenModal([&](QWidget* d) {
        asked = test::lookupKey(d);
        test::answerLookup(d, {S("C02"), S("乙印刷")});
    });
    ui::retype(customer, S("c0"));
    ui::click(button("scmd客戶查詢"));
    ui::settle();
    EXPECT_EQ(asked, S("c0"));
    EXPECT_EQ(customer->text(), S("乙印刷"));
    EXPECT_EQ(form->focusWidget(), customer);
    EXPECT_EQ(listedKeys(), QStringList{z});
    ui::whenModal([&](QWidget* d) { test::answerLookup(d, {}); });
    ui::click(button("scmd客戶查詢"));
    ui::settle();
    EXPECT_EQ(customer->text(), S("乙印刷"));
    // No row: only the heading, the view button off.
    ui::commitText(customer, S("丙"));
    EXPECT_TRUE(listedKeys().isEmpty());
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    EXPECT_EQ(rf()->panelText(2), S("0"));
}

// The two filters above the list take a text of any length, as typed.
TEST_P(BillingWindow, TheFiltersAboveTheListTakeAnyLength)
{
    openWindow();
    activate();
    ui::click(tool("search"));
    const QString longer = S("C01C01C01C01C01C01C01C01"), month = S("11312011");
    ui::retype(edit("txt查詢(0)"), longer);
    ui::retype(edit("txt查詢(1)"), month);
    EXPECT_EQ(edit("txt查詢(0)")->text(), longer);
    EXPECT_EQ(edit("txt查詢(1)")->text(), month);
    EXPECT_TRUE(listedKeys().isEmpty());
}

// The condition of the last query comes back at the next query key, but for the dates each key sets;
// 取 消 keeps the list and forgets what was typed; after add or edit mode the condition starts again
// at the billing number, empty.
TEST_P(BillingWindow, TheLastConditionComesBackUntilAddOrEditMode)
{
    const QString a = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    const QString z = SaveDocument(c(), BillingDocument(), bt::billing("C02", {{"銷貨", "P01", 4, 900, 0, "令", other, 1}}));
    openWindow();
    activate();
    ui::click(tool("search"));
    const auto option = [&](int i) { return ui::find<QAbstractButton>(form, S("sopt查詢條件(%1)").arg(i)); };
    QLineEdit* text = edit("txt查詢內容(0)");
    QLineEdit* month = edit("txt查詢內容(1)");
    QLineEdit* product = edit("txt查詢內容(4)");
    ui::click(button("scmd查詢條件"));
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    EXPECT_FALSE(button("scmd回前畫面_查詢")->isEnabled());
    ui::click(option(2));
    ui::type(text, S("c0"));
    EXPECT_EQ(text->text(), S("C0"));
    ui::type(month, S("11312"));
    ui::type(product, S("p01"));
    EXPECT_EQ(product->text(), S("p01"));
    ui::retype(edit("txt查詢內容(2)"), S("1131201"));
    ui::retype(edit("txt查詢內容(3)"), S("1131231"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(listedKeys(), (QStringList{a, z}));
    ui::click(button("scmd查詢條件"));
    ui::retype(text, S("C02"));
    ui::click(button("scmd確定"));
    ASSERT_EQ(listedKeys(), QStringList{z});
    // 取 消: the list as it was, the typed text not remembered.
    ui::click(button("scmd查詢條件"));
    ui::retype(text, S("C01"));
    ui::click(button("scmd取消"));
    EXPECT_EQ(listedKeys(), QStringList{z});
    EXPECT_TRUE(button("scmd看此資料")->isEnabled());
    EXPECT_TRUE(button("scmd回前畫面_查詢")->isEnabled());
    ui::click(tool("search1"));
    EXPECT_TRUE(option(2)->isChecked());
    EXPECT_EQ(text->text(), S("C02"));
    EXPECT_EQ(month->text(), S("11312"));
    EXPECT_EQ(product->text(), S("p01"));
    EXPECT_EQ(listedKeys(), QStringList{z});
    ui::click(tool("查當日"));
    EXPECT_EQ(text->text(), S("C02"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131231"));
    // Edit mode between: the billing number, nothing typed.
    ui::click(tool("edit"));
    ui::click(tool("search"));
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(listedKeys(), (QStringList{a, z}));
}

// A document as stored: its totals shown whole (a missing one as 0), and one without lines with an
// empty grid whose line delete is off.
TEST_P(BillingWindow, AStoredDocumentShowsItsTotalsWholeAndMayHaveNoLines)
{
    test::InsertRow(c(), S("銷貨出庫資料"), {S("出庫單號"), S("出庫日期"), S("客戶代號"), S("客戶簡稱"), S("請款年月"), S("總計"), S("稅額"), S("稅後金額")},
                    {S("1131231001"), S("1131231"), S("C01"), S("甲紙行"), st::kMonth, 1234.6, QVariant(), -12.5});
    openWindow();
    ASSERT_EQ(rf()->currentKey(), S("1131231001"));
    EXPECT_EQ(edit("txt總計")->text(), S("1235"));
    EXPECT_EQ(edit("txt稅額")->text(), S("0"));
    EXPECT_EQ(edit("txt稅後金額")->text(), S("-13"));
    EXPECT_EQ(edit("txt已收金額")->text(), S("0"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(button("scmd刪除")->isEnabled());
    EXPECT_FALSE(IsLocked(edit("txt請款年月")));
    EXPECT_FALSE(IsLocked(edit("txt出庫日期")));
    EXPECT_TRUE(IsLocked(edit("txt客戶代號")));
    EXPECT_FALSE(button("scmd未批價查詢")->isEnabled());
    EXPECT_FALSE(button("scmd客戶代號")->isEnabled());
    EXPECT_EQ(form->focusWidget(), edit("txt出庫日期"));
}

// A remark stored longer than its box lets a user type (an older program's; the column takes any
// length) is shown whole, takes no more keys, and an edit saved keeps it whole.
TEST_P(BillingWindow, ARemarkLongerThanItsBoxIsShownAndSavedWhole)
{
    const QString number = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    const QString remark = S("長") + QString(89, QLatin1Char('x'));   // the box takes eighty characters
    c().exec(S("UPDATE 銷貨出庫資料 SET 備註 = ? WHERE 出庫單號 = ?"), {remark, number});
    openWindow();
    ASSERT_EQ(rf()->currentKey(), number);
    QLineEdit* box = edit("txt備註");
    EXPECT_EQ(box->text(), remark);
    activate();
    ui::focus(box);
    box->end(false);
    QTest::keyClicks(box, S("y"));
    EXPECT_EQ(box->text(), remark);
    typeCell(1, C::kUnitPrice, S("950"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {number}).toString(), remark);
    EXPECT_EQ(c().scalar(S("SELECT 單價 FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {number}).toDouble(), 950.0);
    EXPECT_EQ(box->text(), remark);
}

// Lines whose receipts cancel out have received nothing, whatever the binary noise of their sum: the
// document shows 0 and keeps its month and date open; a cent received locks them.
TEST_P(BillingWindow, LinesWhoseReceiptsCancelOutShowNothingReceived)
{
    test::InsertRow(c(), S("銷貨出庫資料"), {S("出庫單號"), S("出庫日期"), S("客戶代號"), S("客戶簡稱"), S("請款年月")},
                    {S("1131231001"), S("1131231"), S("C01"), S("甲紙行"), st::kMonth});
    const double received[] = {0.7, 0.1, -0.8};
    for (int i = 0; i < 3; ++i)
        test::InsertRow(c(), S("銷貨出庫明細"), {S("出庫單號"), S("序"), S("單別"), S("紙品代號"), S("已收金額")},
                        {S("1131231001"), i + 1, i < 2 ? S("銷貨") : S("銷退"), S("P01"), received[i]});
    ASSERT_NE(c().scalar(S("SELECT SUM(已收金額) FROM 銷貨出庫明細")).toDouble(), 0.0);
    openWindow();
    ASSERT_EQ(rf()->currentKey(), S("1131231001"));
    EXPECT_EQ(edit("txt已收金額")->text(), S("0"));
    EXPECT_FALSE(IsLocked(edit("txt請款年月")));
    EXPECT_FALSE(IsLocked(edit("txt出庫日期")));
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = -0.79 WHERE 出庫單號 = '1131231001' AND 序 = 3"));
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_EQ(edit("txt已收金額")->text(), S("0.01"));
    EXPECT_TRUE(IsLocked(edit("txt請款年月")));
    EXPECT_TRUE(IsLocked(edit("txt出庫日期")));
}

// Each condition box takes the keys its field calls for: the first in capitals, the dates digits and
// "-" (a six-digit date padded on leaving), the month and the product as typed.
TEST_P(BillingWindow, EachConditionBoxTakesItsOwnKeys)
{
    openWindow();
    activate();
    ui::click(tool("search"));
    ui::click(button("scmd查詢條件"));
    ui::click(ui::find<QAbstractButton>(form, S("sopt查詢條件(2)")));
    const struct {
        int box;
        const char *typed, *kept;
    } cases[] = {{0, "ab-1", "AB-1"}, {1, "1a-2", "1a-2"}, {2, "1a/-2.", "1-2"}, {3, "1a/-2.", "1-2"}, {4, "ab-1", "ab-1"}};
    for (const auto& k : cases) {
        QLineEdit* box = edit(S("txt查詢內容(%1)").arg(k.box).toUtf8().constData());
        ui::retype(box, S(k.typed));
        EXPECT_EQ(box->text(), S(k.kept)) << k.box;
    }
    for (int i : {2, 3}) {
        QLineEdit* box = edit(S("txt查詢內容(%1)").arg(i).toUtf8().constData());
        ui::retype(box, S("931201"));
        ui::focus(edit("txt查詢內容(0)"));
        EXPECT_EQ(box->text(), S("0931201")) << i;
    }
}

// On a screen 1024 pixels wide the grid shows every figure whole, priced by hand and after the
// document is opened again; short of room it scrolls (it once showed "⋯" for every amount).
TEST_P(BillingWindow, LargeFiguresShowWholeOnANarrowScreen)
{
    screen::SetWidthFunction([] { return 1024; });
    screen::SetWorkAreaFunction([] { return QRect(0, 0, 1024, 728); });
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 9999, 499}}));
    const auto cutFigures = [&] {
        QStringList cut;
        for (int r = 1; r <= grid()->lineCount(); ++r)
            for (int col : {int(C::kSale), int(C::kCode), int(C::kReams), int(C::kSheets), int(C::kPoundPrice), int(C::kUnitPrice),
                            int(C::kSubtotal), int(C::kTax), int(C::kTotal), int(C::kInvoice)}) {
                const QString shown = grid()->displayTextRC(r, col);
                if (grid()->fontMetrics().horizontalAdvance(shown) + 8 > grid()->columnWidth(col - 1))
                    cut << grid()->heading(col) + S(" ") + shown;
            }
        return cut;
    };
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ASSERT_EQ(grid()->lineCount(), 4);
    typeCell(4, C::kUnitPrice, S("99999.9"));
    typeCell(4, C::kInvoice, S("AB12345678"));
    ASSERT_EQ(cell(4, C::kSubtotal), S("999998800"));   // 9999.998 reams at 99999.9
    EXPECT_TRUE(cutFigures().isEmpty()) << cutFigures().join(S(", ")).toStdString();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    ASSERT_EQ(count("銷貨出庫資料"), 1);
    delete form.data();
    // Opened again, it shows the stored document.
    openWindow();
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 4);
    EXPECT_TRUE(cutFigures().isEmpty()) << cutFigures().join(S(", ")).toStdString();
    EXPECT_GT(grid()->horizontalScrollBar()->maximum(), 0) << "short of room the grid scrolls";
    screen::SetWidthFunction({});
    screen::SetWorkAreaFunction(ui::testWorkArea);
}

// From the billing window through 整批調整 to the customers' ream lists: the listing of the shown
// customer reprices the shown document's open line in the database; back on the billing window the
// document shows its figures as before until it is shown again.
TEST_P(BillingWindow, ABulkAdjustmentFromTheBillingWindowRepricesItsDocumentShownAgain)
{
    c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('A01', '銅版')"));
    c().exec(S("UPDATE 紙品資料 SET 類別 = '銅版'"));
    const QString bill = SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale1, 1}}));
    openWindow();
    ASSERT_EQ(edit("txt出庫單號")->text(), bill);
    ASSERT_EQ(cell(1, C::kUnitPrice), S("900"));
    const QString subtotal = cell(1, C::kSubtotal);
    EditLogin([&](LoginSettings& s) { featureStringIn(s, PermissionModule::績效) = QString(); });
    rec.clear();
    QStringList opened;
    QString listed;
    ui::whenModal([&](QWidget* chooser) {
        opened << chooser->objectName();
        ui::whenModal([&](QWidget* w) {
            opened << w->objectName();
            const auto box = [w](const char* name) { return ui::find<QLineEdit>(w, S(name)); };
            const auto enter = [&](const char* name, const char* text) {
                ui::retype(box(name), S(text));
                ui::key(box(name), Qt::Key_Return);
            };
            enter("txt客戶廠商代號", "C01");
            enter("txt紙類代號", "A01");
            ui::retype(ui::find<QComboBox>(w, S("cbo基重")), S("80"));
            ui::retype(ui::find<QComboBox>(w, S("cbo尺寸")), S("31*43"));
            ui::retype(box("txt折扣前令價"), S("1200"));
            ui::retype(box("txt折扣"), S("100"));
            ui::retype(box("txt日期(0)"), S("1131201"));
            ui::retype(box("txt日期(1)"), S("1131231"));
            ui::click(ui::find<QPushButton>(w, S("scmd篩選資料")));
            auto* g = ui::find<SheetGrid>(w, S("fml明細"));
            listed = g->textRC(1, 1) + S("/") + g->textRC(1, 11);
            ui::click(ui::find<QPushButton>(w, S("scmd整批調整令價")));
            ui::key(w, Qt::Key_Escape);
        });
        ui::click(ui::find<QPushButton>(chooser, S("scmd整批令價調整")));
        ui::settle();
        ui::click(ui::find<QPushButton>(chooser, S("scmd回前畫面")));
    });
    screen::SetWidthFunction([] { return 800; });
    ui::click(ui::find<QToolButton>(form, S("整批調整")));
    ui::settle();
    screen::SetWidthFunction({});
    // The chooser takes the layout of the screen, whichever layout the billing window has.
    EXPECT_EQ(opened, (QStringList{S("frm整批調整"), S("frm整批令價調整作業")}));
    EXPECT_EQ(listed, S("P01/1200"));
    EXPECT_TRUE(rec.texts().contains(S("資料儲存完畢!"))) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 單價 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 序 = 1"), {bill}).toDouble(), 1200);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(edit("txt出庫單號")->text(), bill);
    EXPECT_EQ(cell(1, C::kUnitPrice), S("900"));
    EXPECT_EQ(cell(1, C::kSubtotal), subtotal);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_EQ(cell(1, C::kUnitPrice), S("1200"));
    EXPECT_EQ(cell(1, C::kSubtotal), S("2400"));
}

// The billing window's cutting dialogs never propose the settings' defaults: a line without
// surcharges opens them empty and, confirmed so, keeps its amount and no mark.
TEST_P(BillingWindow, ACuttingDialogOpensEmptyOnALineWithoutSurchargesDespiteTheSettings)
{
    c().exec(S("INSERT INTO 裁工加價資料 (令價, 磅價, 小量加價, 基本量) VALUES (10, 0.5, 5, 500)"));
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    ui::settle();
    const auto rowPricedBy = [&](const char* unit) {
        for (int r = 1; r <= grid()->lineCount(); ++r)
            if (cell(r, C::kPricingUnit).trimmed() == S(unit) && cell(r, C::kKind).trimmed() == S("銷貨")) return r;
        return 0;
    };
    struct Case {
        const char* unit;
        const char* dialog;
    } const cases[] = {{"令", "frm裁工加價"}, {"磅", "frm裁工加價1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.unit);
        const int row = rowPricedBy(k.unit);
        ASSERT_GT(row, 0);
        const QString subtotal = cell(row, C::kSubtotal);
        QStringList seen;
        ui::whenModal([&](QWidget* d) {
            seen << d->objectName();
            for (const char* box : {"txt令價", "txt磅價", "txt小量加價", "txt基本量"})
                if (auto* b = d->findChild<QLineEdit*>(S(box)); b && b->isVisible()) seen << S(box) + S("=") + b->text();
            ui::click(ui::find<QPushButton>(d, S("scmd確定")));
        });
        w()->ClickCell(row, C::kCutMark);
        ui::settle();
        const QStringList expected = S(k.unit) == S("令") ? QStringList{S(k.dialog), S("txt令價="), S("txt小量加價=")}
                                                          : QStringList{S(k.dialog), S("txt磅價=")};
        EXPECT_EQ(seen, expected);
        for (int col : {int(C::kReamSurcharge), int(C::kPoundSurcharge), int(C::kSmallSurcharge), int(C::kBaseQuantity), int(C::kCutMark)})
            EXPECT_EQ(cell(row, col).trimmed(), QString()) << col;
        EXPECT_EQ(cell(row, C::kSubtotal), subtotal);
    }
}

// A save or a delete the database fails for another reason than a taken number (here the voucher
// lines' table is missing): the database's words under the operation's title with the stop icon,
// nothing of it stored, the window in its mode with what was typed, the pointer the normal one.
TEST_P(BillingWindow, ASaveOrDeleteTheDatabaseFailsLeavesTheWindowAndTheDatabase)
{
    const QString table = S("轉帳傳票作業明細");
    openWindow();
    press(Qt::Key_F1);
    typeCustomer(S("C01"));
    ui::click(button("scmd整批新增"));
    test::ExpectFailsWhileTableIsMissing(c(), rec, table, S("儲存錯誤"), [&] { press(Qt::Key_F8); });
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->lineCount(), 3);
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = edit("txt出庫單號")->text();

    typeCell(1, C::kUnitPrice, S("920"));
    test::ExpectFailsWhileTableIsMissing(c(), rec, table, S("更新錯誤"), [&] { press(Qt::Key_F8); });
    test::ExpectFailsWhileTableIsMissing(c(), rec, table, S("刪除錯誤"), [&] { press(Qt::Key_F3); });
    EXPECT_EQ(rec.texts().front(), S("確定要刪除此筆資料?"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt出庫單號")->text(), number);
    EXPECT_EQ(cell(1, C::kUnitPrice), S("920"));
}

INSTANTIATE_TEST_SUITE_P(NormalAndWide, BillingWindow, ::testing::Values(false, true));

class BillingLayouts : public BillingWindow {};

// Pictures to look at by eye (not run by CI):
//   ZELVORA_SHOT_DIR=/tmp/shots xvfb-run -s "-screen 0 1366x768x24" build/tests/test_sales \
//       --gtest_also_run_disabled_tests --gtest_filter='BillingLayouts.DISABLED_*'
TEST_F(BillingLayouts, DISABLED_PicturesOfBothLayoutsWithLines)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOT_DIR", S("/tmp/zelvora-shots"));
    QDir().mkpath(dir);
    for (const char* name : {"frm銷貨出庫作業", "frm銷貨出庫作業1"})
        for (int width : {1024, 1366}) {
            screen::SetWidthFunction([width] { return width; });
            openNamed(S(name));
            form->resize(qMin(form->width(), width - 16), qMin(form->height(), 740));
            press(Qt::Key_F1);
            typeCustomer(S("C01"));
            ui::whenModal([&](QWidget* d) {
                ui::settle(50);
                d->grab().save(S("%1/%2_%3_lines.png").arg(dir, S(name)).arg(width));
                QTest::keyClick(d, Qt::Key_Escape);
            });
            activate();
            grid()->setFocus();
            grid()->setActiveCell(1, C::kSale);
            press(Qt::Key_F9);
            ui::settle();
            ui::click(button("scmd整批新增"));
            grid()->setFocus();
            grid()->setActiveCell(1, C::kUnitPrice);
            ui::settle(50);
            form->grab().save(S("%1/%2_%3.png").arg(dir, S(name)).arg(width));
            rec.answer(msg::Answer::Yes);
            press(Qt::Key_F8);
            press(Qt::Key_F2);
            ui::settle(50);
            form->grab().save(S("%1/%2_%3_query.png").arg(dir, S(name)).arg(width));
            ui::click(tool("print"));
            ui::settle(50);
            form->grab().save(S("%1/%2_%3_print.png").arg(dir, S(name)).arg(width));
            delete form.data();
            screen::SetWidthFunction({});
            // The next picture prices the same lines again.
            for (const db::Row& r : c().query(S("SELECT 出庫單號 FROM 銷貨出庫資料"))) RemoveDocument(c(), BillingDocument(), r.text(0));
        }
}

// The line grid is laid out alike in both layouts: the same columns shown, each as wide.
TEST_F(BillingLayouts, BothLayoutsShowTheSameColumnsAsWide)
{
    QStringList layouts;
    for (const char* name : {"frm銷貨出庫作業", "frm銷貨出庫作業1"}) {
        openNamed(S(name));
        QStringList columns;
        for (int col = 1; col <= 39; ++col)
            if (!grid()->isColHidden(col)) columns << S("%1=%2").arg(grid()->heading(col)).arg(grid()->columnWidth(col - 1));
        layouts << columns.join(S(" "));
        delete form.data();
    }
    EXPECT_EQ(layouts[0], layouts[1]);
    EXPECT_TRUE(layouts[0].startsWith(S("銷貨單號="))) << layouts[0].toStdString();
}

// One scenario through each layout leaves the same tables.
TEST_F(BillingLayouts, BothLayoutsLeaveTheSameTables)
{
    QStringList dumps;
    for (const char* name : {"frm銷貨出庫作業", "frm銷貨出庫作業1"}) {
        openNamed(S(name));
        press(Qt::Key_F1);
        typeCustomer(S("C01"));
        ui::click(button("scmd整批新增"));
        typeCell(1, C::kUnitPrice, S("950"));
        typeCell(2, C::kSubtotal, S("600"));
        typeCell(3, C::kRemark, S("R"));
        press(Qt::Key_F8);
        ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << name;
        activate();
        grid()->setFocus();
        grid()->setActiveCell(2, C::kCode);
        ui::click(button("scmd刪除"));
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        ASSERT_EQ(rec.lastText(), S("資料更新完畢!")) << name;
        expectSound();
        dumps << dump();
        delete form.data();
        for (const db::Row& r : c().query(S("SELECT 出庫單號 FROM 銷貨出庫資料"))) RemoveDocument(c(), BillingDocument(), r.text(0));
        ASSERT_EQ(count("銷貨出庫明細"), 0);
    }
    EXPECT_FALSE(dumps[0].isEmpty());
    EXPECT_EQ(dumps[0], dumps[1]);
}

// Each layout on a database of its own, with the customer's prices written back: a save, an edit
// that removes a line and a delete through the window leave the same rows in every table they
// write, every column but the clock times.
TEST_F(BillingLayouts, BothLayoutsLeaveTheSameRowsThroughASaveAnEditAndADelete)
{
    const auto rows = [this] {
        QStringList out;
        for (const char* table : {"銷貨出庫資料", "銷貨出庫明細", "銷貨資料", "轉帳傳票作業", "轉帳傳票作業明細", "客戶牌價明細",
                                  "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它", "紙品資料", "單號_tmp"}) {
            QStringList lines;
            for (const db::Row& r : c().query(S("SELECT * FROM %1").arg(S(table)))) {
                QStringList cells{S(table)};
                for (int i = 0; i < r.size(); ++i)
                    if (r.columns().at(i).compare(S("時間"), Qt::CaseInsensitive) != 0) cells << VariantText(r[i]).trimmed();
                lines << cells.join(S("|"));
            }
            lines.sort();
            out << lines;
        }
        return out;
    };
    const auto steps = [&](const char* name) {
        bt::billingSwitches(true);
        openNamed(S(name));
        press(Qt::Key_F1);
        typeCustomer(S("C01"));
        ui::click(button("scmd整批新增"));
        typeCell(1, C::kUnitPrice, S("950"));
        typeCell(2, C::kSubtotal, S("600"));
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!")) << name;
        activate();
        grid()->setFocus();
        grid()->setActiveCell(3, C::kCode);
        ui::click(button("scmd刪除"));
        press(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!")) << name;
        expectSound();
        QStringList left = rows();
        rec.clear();
        press(Qt::Key_F3);
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")})) << name;
        expectSound();
        left << rows();
        delete form.data();
        ui::settle();
        return left;
    };
    const QStringList normal = steps("frm銷貨出庫作業");
    EXPECT_TRUE(normal.contains(S("客戶牌價明細_令|C01|P01|1000|90|950|1131231"))) << normal.join(S("\n")).toStdString();
    QStringList wide;
    onAnotherDatabase([&] {
        st::prepare(c());
        SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}, {"P02", 3}}));
        SaveDocument(c(), SalesDocument(), st::sale("銷退", {{"P01", 1}}));
        SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}, "C02"));
        wide = steps("frm銷貨出庫作業1");
    });
    EXPECT_EQ(normal, wide);
}

} // namespace
