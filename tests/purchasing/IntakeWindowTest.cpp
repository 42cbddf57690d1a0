// The intake pricing window in both layouts, driven as a clerk drives it: the vendor's Enter adds
// the open purchase lines priced from the vendor's list, the save stores what the window showed and
// the document opened again shows the same.
#include "purchasing/Forms.h"
#include "FormTest.h"
#include "HourglassReads.h"
#include "LookupAnswer.h"
#include "PurchaseTestSupport.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "accounting/Vouchers.h"
#include "pricing/Forms.h"
#include "common/ReportDialog.h"
#include "purchasing/IntakeDocument.h"
#include "purchasing/IntakeForm.h"
#include "purchasing/IntakeLookups.h"
#include "support/EditLogin.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "IntakeTestSupport.h"
#include "support/DocumentTemplates.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include "common/FormInput.h"
#include "common/LineDialog.h"

namespace {

class IntakeWindowFixture : public test::FormTest<IntakeForm> {
protected:
    void SetUp() override
    {
        test::FormTest<IntakeForm>::SetUp();
        SetTodayFunction([] { return QDate(2024, 12, 2); });
        pt::prepare(c());
        registerPricingForms();
        if (!hasForm(S("frm未入庫查詢"))) registerPurchasingForms();
        EditLogin([](LoginSettings& s) {
            s.switches.autoPricing = S("0");
            s.switches.autoPricingAccumulate = S("0");
        });
        c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5202', '進貨退出折讓')"));
    }
    void TearDown() override
    {
        SetTodayFunction({});
        test::FormTest<IntakeForm>::TearDown();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    // The column Enter or Tab moves to from `col`.
    int nextShownColumn(int col)
    {
        do ++col;
        while (grid()->isColHidden(col));
        return col;
    }
    // Every line as "heading=value" texts of the columns it stores, and the header; what only a
    // stored line holds (確認, 已付金額, its own 序 and 入庫單號) is left out.
    QStringList shown()
    {
        QStringList out;
        for (const char* name : {"txt入庫單號", "txt入庫日期", "txt廠商代號", "txt付款年月", "txt總計", "txt稅額", "txt稅後金額"})
            out << S(name) + S("=") + edit(name)->text();
        out << ui::find<QLabel>(form, S("lbl廠商簡稱"))->text();
        SheetGrid* g = grid();
        const QList<int> storedOnly{IntakeForm::kConfirmed, IntakeForm::kPaid, IntakeForm::kOwnLine, IntakeForm::kOwnNumber};
        for (int row = 1; row <= g->lineCount(); ++row)
            for (int col = IntakeForm::kPurchase; col <= IntakeForm::kRemark; ++col)
                if (!storedOnly.contains(col) && col != IntakeForm::kLoadedCount)
                    out << S("%1/%2=%3").arg(row).arg(g->heading(col), g->textRC(row, col));
        return out;
    }
    // Types `text` into a cell as a clerk does (the cursor onto it, the keys, Enter).
    void typeCell(int row, int col, const QString& text)
    {
        SheetGrid* g = grid();
        ui::focus(g);
        g->setActiveCell(row, col);
        ui::settle();
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    void moveTo(int row, int col)
    {
        ui::focus(grid());
        grid()->setActiveCell(row, col);
        ui::settle();
    }
    QString cell(int row, int col) { return grid()->textRC(row, col); }
    // Add mode with the vendor V01 entered: its open purchase lines come in.
    void enterVendorV01()
    {
        ui::click(tool("add"));
        ui::retype(edit("txt廠商代號"), S("V01"));
        ui::focus(edit("txt廠商代號"));
        key(Qt::Key_Return);
    }
    // Add mode for V01 at 5 % without its open lines, ready for lines typed in.
    void addForV01()
    {
        ui::click(tool("add"));
        ui::retype(edit("txt付款年月"), pt::kMonth);
        ui::retype(edit("txt發票稅率"), S("5"));
        ui::retype(edit("txt廠商代號"), S("V01"));
    }
    // V01's open lines saved as one document, money paid on its second line, and the document
    // shown again in a new window.
    void saveWithTheSecondLinePaid(bool wide)
    {
        open(new IntakeForm(wide));
        enterVendorV01();
        key(Qt::Key_F8);
        const QString number = edit("txt入庫單號")->text();
        ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
        c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 50 WHERE 序 = 2"));
        delete form.data();
        auto* again = new IntakeForm(wide);
        again->openOn({.key = number});
        open(again);
    }
};

class IntakeWindowTest : public IntakeWindowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(IntakeWindowTest, VendorEnterAddsTheOpenLinesAtTheVendorsPricesAndTheSavedDocumentShowsAgain)
{
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P02", 2, 250}, {"P04", 0, 40, 5}}));
    open(new IntakeForm(GetParam()));
    EXPECT_EQ(form->objectName(), GetParam() ? S("frm進料入庫作業1") : S("frm進料入庫作業"));
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    QStringList kinds;
    for (int i = 0; i < combo("cbo單別")->count(); ++i) kinds << combo("cbo單別")->itemText(i);
    EXPECT_EQ(kinds, (QStringList{S("進貨"), S("退貨"), QString()}));
    // With the delete and save keys off, F3 and F8 do nothing.
    rec.clear();
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_F8}) key(k);
    ui::settle();
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    ui::click(tool("add"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_FALSE(IsLocked(combo("cbo單別"))) << "the empty table's lock is gone";
    EXPECT_EQ(combo("cbo單別")->currentText(), QString());
    ui::retype(edit("txt廠商代號"), S("v01"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    EXPECT_EQ(rec.lastText(), S("整批新增 3 筆明細資料!"));
    EXPECT_EQ(edit("txt付款年月")->text(), pt::kMonth);
    EXPECT_EQ(edit("txt發票稅率")->text(), S("5"));
    SheetGrid* g = grid();
    ASSERT_EQ(g->lineCount(), 3);
    struct Expected {
        const char* product;
        const char* count;
        const char* list;
        const char* discount;
        const char* price;
        const char* subtotal;
        const char* tax;
    } const expected[] = {
        // V01's ream list row: 1000 at 90 %.
        {"P01", "3", "1000", "90", "900", "2700", "135"},
        // No list row per pound: (8 + 0.5) per pound x 20 pounds a ream; 2 reams and 250 sheets.
        {"P02", "2.5", "0", "0", "170", "425", "21"},
        // Another unit: the purchase line's own price.
        {"P04", "40", "0", "0", "5", "200", "10"},
    };
    for (int row = 1; row <= 3; ++row) {
        const Expected& e = expected[row - 1];
        SCOPED_TRACE(e.product);
        EXPECT_EQ(g->textRC(row, IntakeForm::kPurchase), purchase);
        EXPECT_EQ(g->textRC(row, IntakeForm::kCode), S(e.product));
        EXPECT_EQ(g->textRC(row, IntakeForm::kCount), S(e.count));
        EXPECT_EQ(g->textRC(row, IntakeForm::kListPrice), S(e.list));
        EXPECT_EQ(g->textRC(row, IntakeForm::kDiscount), S(e.discount));
        EXPECT_EQ(g->textRC(row, IntakeForm::kUnitPrice), S(e.price));
        EXPECT_EQ(g->textRC(row, IntakeForm::kSubtotal), S(e.subtotal));
        EXPECT_EQ(g->textRC(row, IntakeForm::kTax), S(e.tax));
    }
    EXPECT_EQ(edit("txt稅後金額")->text(), S("3491"));
    // The ream line's list price: the discount to 80 % gives 800 a ream.
    ui::whenModal([&](QWidget* dialog) {
        auto* discount = ui::find<QLineEdit>(dialog, S("txt折扣"));
        ui::retype(discount, S("80"));
        ui::key(discount, Qt::Key_Return);
        ui::click(ui::find<QPushButton>(dialog, S("scmd確定")));
    });
    ui::click(g->viewport(), Qt::LeftButton, g->visualRect(g->model()->index(0, IntakeForm::kPick - 1)).center());
    EXPECT_EQ(g->textRC(1, IntakeForm::kUnitPrice), S("800"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kSubtotal), S("2400"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kTax), S("120"));
    EXPECT_EQ(edit("txt稅後金額")->text(), S("3176"));
    // A line priced per pound has no list-price dialog.
    bool listPriceAsked = false;
    ui::whenModal(
        [&](QWidget* dialog) {
            listPriceAsked = true;
            dialog->close();
        },
        500);
    ui::click(g->viewport(), Qt::LeftButton, g->visualRect(g->model()->index(1, IntakeForm::kPick - 1)).center());
    ui::dropPendingModals();
    EXPECT_FALSE(listPriceAsked);
    EXPECT_EQ(g->textRC(2, IntakeForm::kUnitPrice), S("170"));
    const QStringList before = shown();

    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    const QString number = edit("txt入庫單號")->text();
    EXPECT_EQ(number, S("1131202001"));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 稅後金額 FROM 進料入庫資料 WHERE 入庫單號 = ?"), {number})), 3176);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 進貨批價查詢 WHERE 進貨單號 = ? AND 令數 <> 已入數量"), {purchase})), 0);
    EXPECT_FALSE(FindAutomaticVoucher(c(), kVoucherTagIntake, number).isEmpty());
    EXPECT_TRUE(pt::intakeMatchesLines(c()).isEmpty()) << pt::intakeMatchesLines(c()).toStdString();

    delete form.data();
    ui::settle();
    auto* again = new IntakeForm(GetParam());
    again->openOn({.key = number});
    open(again);
    QStringList after = shown();
    after.replace(0, S("txt入庫單號=") + number);
    QStringList expectedShown = before;
    expectedShown.replace(0, S("txt入庫單號=") + number);
    EXPECT_EQ(after, expectedShown);
    // A stored line: confirmed, nothing paid, its own line number and document, 令數 as loaded.
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid()->textRC(row, IntakeForm::kConfirmed), S("Y"));
        EXPECT_EQ(grid()->textRC(row, IntakeForm::kPaid), S("0"));
        EXPECT_EQ(grid()->textRC(row, IntakeForm::kOwnLine), QString::number(row));
        EXPECT_EQ(grid()->textRC(row, IntakeForm::kOwnNumber), number);
        EXPECT_EQ(grid()->textRC(row, IntakeForm::kLoadedCount), grid()->textRC(row, IntakeForm::kCount));
    }
    // Nothing is left to add for the vendor.
    rec.clear();
    bool asked = false;
    ui::whenModal([&](QWidget* lookup) {
        asked = lookup->objectName() == S("frm未入庫查詢");
        ui::key(lookup, Qt::Key_Escape);
    });
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    EXPECT_TRUE(asked) << "no open lines: the vendors with open lines are offered";
    EXPECT_EQ(grid()->lineCount(), 3);
}

// The back buttons return to the mode of the last toolbar click: the function keys note none.
TEST_P(IntakeWindowTest, TheBackButtonsFollowTheToolbarNotTheKeys)
{
    open(new IntakeForm(GetParam()));
    expectBackFollowsTheToolbarNotTheKeys("print", Qt::Key_F2, "scmd回前畫面_查詢");
}

// A click into the remark puts the cursor where it lands, so that what is typed adds to the remark;
// the payment month selects its text and what is typed replaces it.
TEST_P(IntakeWindowTest, AClickIntoTheRemarkAddsToIt)
{
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    const std::pair<const char*, const char*> cases[] = {{"txt備註", "AB1"}, {"txt付款年月", "1"}};
    for (const auto& [box, typed] : cases)
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt入庫日期"), S("AB"), QStringLiteral("1")), S(typed)) << box;
}

// A product typed into a free line takes the vendor's list price, then the quantity prices it.
TEST_P(IntakeWindowTest, AProductTypedIntoAFreeLineTakesTheVendorsPrice)
{
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    ui::retype(edit("txt付款年月"), pt::kMonth);
    ui::retype(edit("txt發票稅率"), S("5"));
    SheetGrid* g = grid();
    auto typeCell = [&](int row, int col, const QString& text) {
        ui::focus(g);
        g->setActiveCell(row, col);
        ui::settle();
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    };
    ui::retype(edit("txt廠商代號"), S("V01"));
    typeCell(1, IntakeForm::kCode, S("p01"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kCode), S("P01"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kName), S("道林紙"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kPurchaseLine), S("1"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kKind), S("進貨"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kUnitPrice), S("900"));
    typeCell(1, IntakeForm::kReams, S("2"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kCount), S("2"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kSubtotal), S("1800"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kTax), S("90"));
    // No such product and none chosen: the entry is cancelled.
    ui::whenModal([](QWidget* lookup) { ui::key(lookup, Qt::Key_Escape); });
    typeCell(2, IntakeForm::kCode, S("ZZ9"));
    EXPECT_TRUE(g->textRC(2, IntakeForm::kName).isEmpty());
    EXPECT_EQ(g->lineCount(), 1);
    if (!QApplication::focusWidget()) ui::focus(g);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ui::settle();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 稅後金額 FROM 進料入庫資料"))), 1890);
}

// Typed quantities and prices are rounded by their decimal form, halves away from zero, also where
// the binary value lies below the half (33227.5635 sheets are 33227.564), and saved so.
TEST_P(IntakeWindowTest, HalfWayEntriesRoundAwayFromZeroAndAreSavedSo)
{
    open(new IntakeForm(GetParam()));
    addForV01();
    typeCell(1, IntakeForm::kCode, S("P03"));   // priced per sheet
    typeCell(1, IntakeForm::kSheets, S("33227.5635"));
    EXPECT_EQ(cell(1, IntakeForm::kSheets), S("33227.564"));
    EXPECT_EQ(cell(1, IntakeForm::kCount), S("33227.564"));
    typeCell(1, IntakeForm::kUnitPrice, S("0.005"));
    EXPECT_EQ(cell(1, IntakeForm::kUnitPrice), S("0.01"));
    EXPECT_EQ(cell(1, IntakeForm::kSubtotal), S("332"));
    EXPECT_EQ(cell(1, IntakeForm::kTax), S("17"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Row r = c().query(S("SELECT 張, 令數, 單價, 小計, 稅額, 合計 FROM 進料入庫明細")).front();
    QStringList saved;
    for (int i = 0; i < 6; ++i) saved << NumberToText(r.number(i));
    EXPECT_EQ(saved.join(S(" ")), S("33227.564 33227.564 0.01 332 17 349"));
}

// A lookup as the window meets it (the purchase lines, the vendors): what it was asked, and the row chosen.
class PickOf : public LookupWindow {
public:
    explicit PickOf(const char* name) { setObjectName(S(name)); }
    db::Rows ReadList(const QString&) override { return {}; }
};

// F9 in a purchase-number cell adds the chosen open purchase line after the last line.
TEST_P(IntakeWindowTest, F9AddsTheChosenPurchaseLine)
{
    registerForm(S("frm進貨輔助視窗_進料"), [] { return new PickOf("frm進貨輔助視窗_進料"); });
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P04", 0, 40, 5}}));
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::retype(edit("txt發票稅率"), S("5"));
    LookupRequest asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupRequest(w);
        test::answerLookup(w, {pt::kDate, S("進貨"), purchase, S("2")});
    });
    SheetGrid* g = grid();
    ui::focus(g);
    g->setActiveCell(1, IntakeForm::kPurchase);
    QTest::keyClick(g, Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(asked.partyCode, S("V01"));
    ASSERT_EQ(g->lineCount(), 1);
    EXPECT_EQ(g->textRC(1, IntakeForm::kCode), S("P04"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kSubtotal), S("200"));
    EXPECT_EQ(std::pair(g->activeRow(), g->activeCol()), std::pair(1, int(IntakeForm::kKind))) << "on, as after an Enter";
    // A second F9 offers the lines not in the grid.
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupRequest(w);
        test::answerLookup(w, {});
    });
    g->setActiveCell(2, IntakeForm::kPurchase);
    QTest::keyClick(g, Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(asked.exclude, QStringList{purchase + S("2")});
    EXPECT_EQ(g->lineCount(), 1);
}

// F9 or the lookup button on a purchase number or product code being typed searches with the typed
// text; the choice fills the line, and leaving the cell after it starts no second lookup.
TEST_P(IntakeWindowTest, F9OrTheButtonOnATextBeingTypedSearchesWithItOnce)
{
    registerForm(S("frm進貨輔助視窗_進料"), [] { return new PickOf("frm進貨輔助視窗_進料"); });
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P04", 0, 40, 5}}));
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "F9");
        open(new IntakeForm(GetParam()));
        ui::click(tool("add"));
        ui::retype(edit("txt廠商代號"), S("V01"));
        ui::retype(edit("txt發票稅率"), S("5"));
        moveTo(1, IntakeForm::kPurchase);
        for (QChar ch : purchase.left(3).toLower()) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        ui::settle();
        ASSERT_TRUE(grid()->isEditing());
        QSet<QWidget*> shown;
        QString searched = S("-");
        ui::whenModal([&](QWidget* w) {
            shown << w;
            searched = test::lookupKey(w);
            test::answerLookup(w, {pt::kDate, S("進貨"), purchase, S("2")});
        });
        ui::whenModal([&](QWidget* w) {
            shown << w;
            test::answerLookup(w, {});
        }, 1000);
        if (button) ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ui::settle();
        QTest::keyClick(grid(), Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(searched, purchase.left(3));
        ASSERT_EQ(grid()->lineCount(), 1);
        EXPECT_EQ(cell(1, IntakeForm::kPurchase), purchase);
        EXPECT_EQ(cell(1, IntakeForm::kCode), S("P04"));
        delete form.data();
        ui::settle();
    }
    // So on a product code being typed into a free line.
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "product, button" : "product, F9");
        open(new IntakeForm(GetParam()));
        ui::click(tool("add"));
        ui::retype(edit("txt廠商代號"), S("V01"));
        moveTo(1, IntakeForm::kCode);
        for (QChar ch : S("p0")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        ui::settle();
        ASSERT_TRUE(grid()->isEditing());
        QSet<QWidget*> shown;
        QString searched = S("-");
        ui::whenModal([&](QWidget* w) {
            shown << w;
            searched = test::lookupKey(w);
            auto* lookup = dynamic_cast<LookupWindow*>(w);
            ui::settle();
            for (int r = 1; r <= lookup->grid()->dataRows(); ++r)
                if (lookup->grid()->textMatrix(r, 0) == S("P02")) lookup->grid()->setRow(r);
            lookup->TakeLookupRow();
        });
        ui::whenModal([&](QWidget* w) {
            shown << w;
            test::answerLookup(w, {});
        }, 1000);
        if (button) ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ui::settle();
        QTest::keyClick(grid(), Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(searched, S("P0"));
        EXPECT_EQ(cell(1, IntakeForm::kCode), S("P02"));
        EXPECT_EQ(grid()->lineCount(), 1);
        delete form.data();
        ui::settle();
    }
}

// A deposit priced automatically keeps its kind through the window's save.
TEST_P(IntakeWindowTest, TheStoredKindIsShownAndKept)
{
    DocumentModel d;
    d.header[S("入庫日期")] = pt::kDate;
    d.header[S("付款年月")] = pt::kMonth;
    d.header[S("廠商代號")] = S("V01");
    d.header[S("單別")] = S("寄存");
    d.addLine({{S("進貨單號"), QString()}, {S("進貨序"), 1}, {S("單別"), S("寄存")}, {S("紙品代號"), S("P04")}, {S("令數"), 2.0},
               {S("單價"), 10.0}, {S("單位"), S("支")}, {S("計價單位"), S("支")}, {S("小計"), 20.0}, {S("稅額"), 1.0}, {S("合計"), 21.0}});
    const QString number = SaveDocument(c(), IntakeDocument(), d);
    open(new IntakeForm(GetParam()));
    EXPECT_EQ(edit("txt入庫單號")->text(), number);
    EXPECT_EQ(combo("cbo單別")->currentText(), S("寄存"));
    ui::retype(edit("txt備註"), S("remark"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 單別 || '/' || 備註 FROM 進料入庫資料")).toString(), S("寄存/remark"));
    // The saved document is shown again as stored, taken up at its date.
    EXPECT_EQ(QApplication::focusWidget(), edit("txt入庫日期"));
    EXPECT_EQ(edit("txt入庫日期")->selectedText(), edit("txt入庫日期")->text());
    EXPECT_EQ(edit("txt備註")->text(), S("remark"));
}

// The vendor button opens the lookup of the vendors with lines still to receive: a vendor whose
// purchase is received in full is not listed; the one taken fills the header and brings its line.
TEST_P(IntakeWindowTest, TheVendorButtonListsTheVendorsWithLinesToReceive)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    const QString received = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2}}, "V02"));
    DocumentModel x = it::intake({}, "V02");
    DocumentValues line = it::lineValues({"P01", 2, 900}, 1, 0);
    line[S("進貨單號")] = received;
    x.addLine(line);
    SaveDocument(c(), IntakeDocument(), x);
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    QString name;
    QStringList listed;
    ui::whenModal([&](QWidget* w) {
        auto* lookup = dynamic_cast<LookupWindow*>(w);
        ASSERT_NE(lookup, nullptr);
        name = w->objectName();
        for (int row = 1; row <= lookup->grid()->dataRows(); ++row)
            listed << lookup->grid()->textMatrix(row, 0).trimmed() + S("/") + lookup->grid()->textMatrix(row, 2).trimmed();
        lookup->TakeLookupRow();
    });
    ui::click(ui::find<QPushButton>(form, S("scmd廠商代號")));
    EXPECT_EQ(name, S("frm未入庫查詢"));
    EXPECT_EQ(listed, QStringList{S("V01/") + pt::kMonth});
    EXPECT_EQ(edit("txt廠商代號")->text().trimmed(), S("V01"));
    EXPECT_EQ(grid()->lineCount(), 1);
}

// A shown document keeps its vendor: Enter in its read-only vendor box offers the vendors with lines
// to receive, and neither another vendor chosen there nor none changes the document.
TEST_P(IntakeWindowTest, AShownDocumentKeepsItsVendorWhateverItsVendorBoxLooksUp)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2}}, "V02"));
    const QString number = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}));
    auto* w = new IntakeForm(GetParam());
    w->openOn({.key = number});
    open(w);
    ASSERT_EQ(edit("txt廠商代號")->text().trimmed(), S("V01"));
    const QStringList before = shown();
    for (const char* answer : {"V02", ""}) {
        SCOPED_TRACE(answer);
        bool asked = false;
        ui::whenModal([&](QWidget* lookup) {
            asked = true;
            auto* l = dynamic_cast<LookupWindow*>(lookup);
            if (*answer && l) l->choose(LookupChoice{{S(answer), S("乙紙業"), pt::kMonth, QString(), S("0")}});
            else ui::key(lookup, Qt::Key_Escape);
        });
        ui::focus(edit("txt廠商代號"));
        key(Qt::Key_Return);
        ui::settle();
        EXPECT_TRUE(asked);
        EXPECT_EQ(shown(), before);
    }
}

// A vendor taken over on a new document in place of another, or whose lines are brought in for a code
// typed without Enter, leaves none of the other vendor's lines: the lines are those of the vendor in
// the header. Taking the same vendor again keeps what was typed.
TEST_P(IntakeWindowTest, AnotherVendorTakenLeavesNoneOfTheFirstVendorsLines)
{
    const QString first = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    const QString second = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2}, {"P01", 1}}, "V02"));
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    const auto take = [&](const char* vendor, int way) {
        if (way == 2) {
            ui::retype(edit("txt廠商代號"), S(vendor));
            ui::click(ui::find<QPushButton>(form, S("scmd整批新增")));
            return;
        }
        const bool byButton = way == 0;
        ui::whenModal([&](QWidget* w) {
            auto* lookup = dynamic_cast<LookupWindow*>(w);
            ASSERT_NE(lookup, nullptr);
            for (int row = 1; row <= lookup->grid()->dataRows(); ++row)
                if (lookup->grid()->textMatrix(row, 0).trimmed() == S(vendor)) lookup->grid()->setRow(row);
            lookup->TakeLookupRow();
        });
        if (byButton) {
            ui::click(ui::find<QPushButton>(form, S("scmd廠商代號")));
        } else {
            edit("txt廠商代號")->setText(S("V"));
            ui::focus(edit("txt廠商代號"));
            key(Qt::Key_Return);
        }
        ui::settle();
    };
    const auto purchases = [&] {
        QStringList out;
        for (int row = 1; row <= grid()->lineCount(); ++row) out << grid()->textRC(row, IntakeForm::kPurchase).trimmed();
        return out;
    };
    for (int way : {0, 1, 2}) {
        SCOPED_TRACE(way == 0 ? "button" : way == 1 ? "Enter" : "typed");
        ui::click(tool("add"));
        take("V01", way);
        ASSERT_EQ(purchases(), QStringList{first});
        grid()->setTextRC(1, IntakeForm::kUnitPrice, S("777"));
        take("V01", way);
        EXPECT_EQ(purchases(), QStringList{first});
        EXPECT_EQ(grid()->textRC(1, IntakeForm::kUnitPrice), S("777"));
        take("V02", way);
        EXPECT_EQ(edit("txt廠商代號")->text().trimmed(), S("V02"));
        EXPECT_EQ(purchases(), (QStringList{second, second}));
    }
}

// The cursor keys leave a line, but not a paid one nor a row below an empty one; Enter and Tab
// leave a stored line's purchase number neither, though they pass its other locked cells.
TEST_P(IntakeWindowTest, APaidLineAndARowBelowAGapKeepTheCursor)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P01", 2}, {"P01", 1}}));
    ASSERT_NO_FATAL_FAILURE(saveWithTheSecondLinePaid(GetParam()));
    ASSERT_EQ(grid()->lineCount(), 3);
    constexpr int price = IntakeForm::kUnitPrice, purchase = IntakeForm::kPurchase;
    const struct {
        int row, col;
        Qt::Key pressed;
        int rowAfter, colAfter;
    } cases[] = {
        {1, price, Qt::Key_Down, 2, price}, {3, price, Qt::Key_Up, 2, price}, {2, price, Qt::Key_Down, 2, price},
        {2, price, Qt::Key_Up, 2, price}, {2, price, Qt::Key_Return, 2, price}, {4, price, Qt::Key_Down, 5, price},
        {6, price, Qt::Key_Up, 6, price},
        {1, purchase, Qt::Key_Return, 1, purchase}, {1, purchase, Qt::Key_Tab, 1, purchase},
        {3, purchase, Qt::Key_Backtab, 3, purchase}, {3, purchase, Qt::Key_Down, 4, purchase},
        {1, IntakeForm::kCode, Qt::Key_Return, 1, IntakeForm::kCode + 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + " " + std::to_string(k.col) + " key " + std::to_string(int(k.pressed)));
        moveTo(k.row, k.col);
        QTest::keyClick(QApplication::focusWidget(), k.pressed);
        ui::settle();
        EXPECT_EQ(grid()->activeRow(), k.rowAfter);
        EXPECT_EQ(grid()->activeCol(), k.colAfter);
    }
}

// What the clerk presses while the bulk add runs, before it ends (queued as the window system
// queues a user's input), is dropped: the open lines come in once, the window stays open and shows
// them, and its one message is the count.
TEST_P(IntakeWindowTest, InputQueuedWhileTheBulkAddRunsIsDropped)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P01", 2}}));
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
             ui::find<QLineEdit>(form, S("txt廠商代號"))->setFocus();
             ui::queueSystemKey(form, Qt::Key_X, S("X"));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open(new IntakeForm(GetParam()));
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
        addForV01();
        rec.clear();
        QPushButton* add = ui::find<QPushButton>(form, S("scmd整批新增"));
        k.queue(form, add);
        ui::click(add);
        ui::settle(50);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(rec.texts(), QStringList({S("整批新增 2 筆明細資料!")}));
        EXPECT_EQ(grid()->lineCount(), 2);
        EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
        form->close();
        ui::settle();
    }
}

// A line with money paid keeps the delete-line button off when a deleted line above brings it under
// the cursor and after a bulk add made on it, as when the cursor moves onto it.
TEST_P(IntakeWindowTest, APaidLineUnderTheCursorIsNeverOfferedForRemoval)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P01", 2}, {"P01", 1}}));
    ASSERT_NO_FATAL_FAILURE(saveWithTheSecondLinePaid(GetParam()));
    QPushButton* remove = ui::find<QPushButton>(form, S("scmd刪除"));
    moveTo(2, IntakeForm::kUnitPrice);
    ASSERT_FALSE(remove->isEnabled());
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd整批新增")));
    ASSERT_EQ(rec.lastText(), S("整批新增 0 筆明細資料!"));
    EXPECT_FALSE(remove->isEnabled());
    moveTo(1, IntakeForm::kUnitPrice);
    ASSERT_TRUE(remove->isEnabled());
    ui::click(remove);
    ui::settle();
    ASSERT_EQ(cell(1, IntakeForm::kPaid), S("50"));
    EXPECT_FALSE(remove->isEnabled());
}

// A vendor text naming more than one vendor-and-month with open lines (one vendor in two payment
// months, a short name two vendors share) is asked for in the lookup in both layouts, never taken
// as the first of them; the chosen one's open lines come in.
TEST_P(IntakeWindowTest, AVendorTextNamingSeveralOpenMonthsOrVendorsIsAskedForInTheLookup)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* secondVendor;   // the other vendor-and-month's vendor
        const char* secondMonth;
        QStringList listed;
        int lines;   // the chosen vendor's open lines
    };
    const Case cases[] = {
        {"one vendor in two payment months", "V01", "V01", "11401", {S("V01/") + pt::kMonth, S("V01/11401")}, 2},
        {"a short name two vendors share", "甲紙廠", "V02", "11312", {S("V01/") + pt::kMonth, S("V02/11312")}, 1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        c().exec(S("DELETE FROM 進貨明細"));
        c().exec(S("DELETE FROM 進貨資料"));
        c().exec(S("UPDATE 廠商資料 SET 廠商簡稱 = '甲紙廠' WHERE 廠商代號 IN ('V01', ?)"), {S(t.secondVendor)});
        SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
        DocumentModel second = pt::purchase("進貨", {{"P01", 2}}, t.secondVendor);
        second.header[S("付款年月")] = S(t.secondMonth);
        second.header[S("廠商簡稱")] = S("甲紙廠");
        SaveDocument(c(), PurchaseDocument(), second);
        open(new IntakeForm(GetParam()));
        QStringList listed;
        bool asked = false;
        ui::whenModal([&](QWidget* w) {
            asked = true;
            auto* lookup = dynamic_cast<LookupWindow*>(w);
            ASSERT_NE(lookup, nullptr);
            for (int row = 1; row <= lookup->grid()->dataRows(); ++row)
                listed << lookup->grid()->textMatrix(row, 0).trimmed() + S("/") + lookup->grid()->textMatrix(row, 2).trimmed();
            lookup->TakeLookupRow();
        }, 2000);
        ui::click(tool("add"));
        ui::focus(edit("txt廠商代號"));
        edit("txt廠商代號")->setText(S(t.typed));
        key(Qt::Key_Return);
        ui::dropPendingModals();
        EXPECT_TRUE(asked);
        EXPECT_EQ(listed, t.listed);
        EXPECT_EQ(edit("txt廠商代號")->text().trimmed(), S("V01"));
        EXPECT_EQ(edit("txt付款年月")->text().trimmed(), pt::kMonth);
        EXPECT_EQ(grid()->lineCount(), t.lines);
        delete form.data();
    }
}

// A deposit is never priced in: its open lines make no vendor-and-month of their own, so the
// vendor's one month with purchases is found without the lookup, and the lookup lists no vendor
// whose only open lines are deposits.
TEST_P(IntakeWindowTest, ADepositsOpenLinesNameNoVendorOrMonthToPrice)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    for (const char* vendor : {"V01", "V02"}) {
        DocumentModel deposit = pt::purchase("寄存", {{"P01", 2}}, vendor);
        deposit.header[S("付款年月")] = S("11401");
        SaveDocument(c(), PurchaseDocument(), deposit);
    }
    open(new IntakeForm(GetParam()));
    bool asked = false;
    test::closeNextLookup(asked);
    ui::click(tool("add"));
    ui::focus(edit("txt廠商代號"));
    edit("txt廠商代號")->setText(S("V01"));
    key(Qt::Key_Return);
    ui::dropPendingModals();
    EXPECT_FALSE(asked);
    EXPECT_EQ(edit("txt付款年月")->text().trimmed(), pt::kMonth);
    EXPECT_EQ(grid()->lineCount(), 1);
    QStringList listed;
    for (const db::Row& r : ReadUnpricedVendors(c(), QString())) listed << r.text(0).trimmed() + S("/") + r.text(2).trimmed();
    EXPECT_EQ(listed, QStringList{S("V01/") + pt::kMonth});
}

// A vendor text with no open lines opens the lookup on it; left without a choice, the vendor, its
// name, month and tax rate are emptied and the bulk add still runs, adding nothing. Enter in the
// remark goes to the first cell of the lines, past the approval box.
TEST_P(IntakeWindowTest, AnUnknownVendorLeftInItsLookupEmptiesTheVendorAndStillRunsTheBulkAdd)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    edit("txt付款年月")->setText(S("11311"));
    edit("txt發票稅率")->setText(S("5"));
    ui::find<QLabel>(form, S("lbl廠商簡稱"))->setText(S("x"));
    ui::focus(edit("txt廠商代號"));
    edit("txt廠商代號")->setText(S("ZZ"));
    QString searched;
    bool asked = false;
    ui::whenModal(
        [&](QWidget* m) {
            asked = true;
            searched = test::lookupKey(m);
            ui::key(m, Qt::Key_Escape);
        },
        2000);
    rec.clear();
    key(Qt::Key_Return);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_TRUE(asked);
    EXPECT_EQ(searched, S("ZZ"));
    for (const char* box : {"txt廠商代號", "txt付款年月", "txt發票稅率"}) EXPECT_TRUE(edit(box)->text().isEmpty()) << box;
    EXPECT_TRUE(ui::find<QLabel>(form, S("lbl廠商簡稱"))->text().isEmpty());
    EXPECT_EQ(rec.texts(), QStringList{S("整批新增 0 筆明細資料!")});
    EXPECT_EQ(grid()->lineCount(), 0);
    ui::focus(edit("txt備註"));
    key(Qt::Key_Return);
    ui::settle();
    EXPECT_TRUE(grid()->hasFocus() || grid()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);
}

// scmd未入庫查詢, in add mode only, takes the vendor, its tax rate and this month, and adds no line.
TEST_P(IntakeWindowTest, TheNotReceivedButtonTakesTheVendorAndThisMonthOnly)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}));
    open(new IntakeForm(GetParam()));
    auto* button = ui::find<QPushButton>(form, S("scmd未入庫查詢"));
    EXPECT_FALSE(button->isEnabled()) << "a stored document on show";
    ui::click(tool("add"));
    ASSERT_TRUE(button->isEnabled());
    LookupRequest asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupRequest(w);
        test::answerLookup(w, {S(" V01 "), S("甲紙廠"), S("11310"), QString(), S("5")});
    });
    ui::click(button);
    EXPECT_TRUE(asked.key.isEmpty());
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl廠商簡稱"))->text(), S("甲紙廠"));
    EXPECT_EQ(edit("txt發票稅率")->text(), S("5"));
    EXPECT_EQ(edit("txt付款年月")->text(), pt::kMonth) << "this month, not the chosen row's";
    EXPECT_EQ(grid()->lineCount(), 0);
    // Nothing chosen: the header stays.
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {}); });
    ui::click(button);
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
}

// Toolbar2: 整批調整 opens the chooser modally; 廠商 is refused without the vendor right.
TEST_P(IntakeWindowTest, Toolbar2OpensTheChooserAndChecksTheVendorRight)
{
    if (!hasForm(S("frm整批調整")))
        registerForm(S("frm整批調整"), [] {
            auto* d = new QDialog;
            d->setObjectName(S("frm整批調整"));
            return d;
        });
    open(new IntakeForm(GetParam()));
    QString shown;
    ui::whenModal([&](QWidget* w) {
        shown = w->objectName();
        w->close();
    });
    ui::click(tool("整批調整"));
    EXPECT_EQ(shown, S("frm整批調整"));
    EXPECT_TRUE(ui::find<QWidget>(form, S("Toolbar2"))->isEnabled());
    EditLogin([](LoginSettings& s) { s.features.basic = S("10"); });
    rec.clear();
    ui::click(tool("廠商"));
    EXPECT_EQ(rec.texts(), QStringList{S("你的權限無法使用該項功能!")});
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), S("frm廠商管理系統"));
}

// The query page's check boxes narrow the list, each alone and together.
TEST_P(IntakeWindowTest, TheQueryCheckBoxesNarrowTheList)
{
    DocumentModel plain = it::intake({{"P01", 2, 900}, {"P04", 1, 12}});
    plain.header[S("審核")] = 1;
    plain.line(plain.lines().front().number)->values[S("發票號碼")] = S("AB123");
    DocumentModel other = it::intake({{"P01", 1, 900}, {"P04", 1, 0}}, "V02");
    other.line(other.lines().front().number)->values[S("議價")] = 880;
    const QString a = SaveDocument(c(), IntakeDocument(), plain);
    const QString b = SaveDocument(c(), IntakeDocument(), other);
    open(new IntakeForm(GetParam()));
    key(Qt::Key_F2);
    auto listed = [&] {
        QStringList out;
        auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
        for (int r = 1; r <= list->rowCount(); ++r) out << list->textMatrix(r, list->cols() - 1).trimmed();
        return out;
    };
    ASSERT_EQ(listed(), (QStringList{a, a, b, b})) << "by vendor";
    const struct {
        const char* box;
        QStringList found;
    } cases[] = {{"chk未審核", {b, b}}, {"chk議價查詢", {b}}, {"chk未填發票", {a, b, b}}, {"chk未請款", {b}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        auto* box = ui::find<QCheckBox>(form, S(k.box));
        ui::clickBox(box);
        EXPECT_EQ(listed(), k.found);
        ui::clickBox(box);
    }
    ui::clickBox(ui::find<QCheckBox>(form, S("chk未填發票")));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk議價查詢")));
    EXPECT_EQ(listed(), QStringList{b}) << "both at once";
    ui::clickBox(ui::find<QCheckBox>(form, S("chk議價查詢")));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk未審核")));
    EXPECT_EQ(listed(), (QStringList{b, b}));
}

// 查詢1 lists by vendor within the payment months, 查詢2 and 查當日 by purchase number, newest first;
// 查當日 looks at today's documents only. The pressed button shows the mode.
TEST_P(IntakeWindowTest, TheThreeQueryModesOrderAndDateTheList)
{
    const QString a = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 2, 900}}, "V02"));
    const QString b = SaveDocument(c(), IntakeDocument(), it::intake({{"P04", 1, 12}}));
    const QString o = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}, "V01", RocDateDaysAgo30()));
    open(new IntakeForm(GetParam()));
    const QString monthStart = RocDateDaysAgo30().left(5) + S("01");
    const struct {
        const char* button;
        RecordMode mode;
        QString from, to;
        QStringList listed;
    } cases[] = {
        {"search", RecordMode::Query, monthStart, MonthEndRocDate(), {b, o, a}},   // V01 newest first, then V02
        {"search1", RecordMode::Query1, monthStart, MonthEndRocDate(), {b, a, o}},
        {"查當日", RecordMode::QueryToday, TodayRocDate(), TodayRocDate(), {b, a}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.button);
        ui::click(tool(k.button));
        EXPECT_EQ(qobject_cast<RecordForm*>(form)->currentMode(), k.mode);
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), k.from);
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), k.to);
        for (const char* pressed : {"search", "search1", "查當日"})
            EXPECT_EQ(form->findChild<QAction*>(S(pressed))->isChecked(), std::string(pressed) == k.button) << pressed;
        EXPECT_EQ(listedKeys(), k.listed);
        // A change of the query kind presets the mode's dates again.
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        edit("txt查詢內容(2)")->setText(S("1000101"));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(3)")));
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), k.from);
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), k.to);
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(0)")));
        ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    }
}

// A query mode's key shows pressed while its mode lasts: leaving it for another mode, or the back
// button returning from 查當日 to 查詢, releases it, and the dates a condition presets are then 查詢's.
TEST_P(IntakeWindowTest, AQueryModesKeyIsReleasedWithItsMode)
{
    open(new IntakeForm(GetParam()));
    const auto pressed = [&] {
        QStringList out;
        for (const char* k : {"add", "edit", "search", "search1", "查當日", "print"})
            if (tool(k)->isChecked()) out << S(k);
        return out;
    };
    const struct {
        const char* query;
        std::function<void()> leave;
        QStringList after;
    } cases[] = {
        {"查當日", [&] { key(Qt::Key_F1); }, {S("add")}},
        {"search1", [&] { ui::click(tool("edit")); }, {S("edit")}},
        {"查當日", [&] { ui::click(tool("print")); }, {S("print")}},
        {"search1", [&] { ui::click(tool("search")); }, {S("search")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.query);
        ui::click(tool(k.query));
        EXPECT_EQ(pressed(), QStringList{S(k.query)});
        k.leave();
        EXPECT_EQ(pressed(), k.after);
    }
    // 查當日 clicked on 查詢's page: the back button returns to 查詢.
    ui::click(tool("search"));
    ui::click(tool("查當日"));
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(pressed(), QStringList{S("search")});
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(3)")));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), RocDateDaysAgo30().left(5) + S("01"));
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), MonthEndRocDate());
}

// Back into 查詢 keeps the query page under every later back: 查詢 stays the mode to go back to,
// and the print page, which prints nothing here, is reached by the print key alone.
TEST_P(IntakeWindowTest, TheQueryPagesBackIntoItsOwnModeStaysThere)
{
    open(new IntakeForm(GetParam()));
    ui::click(tool("search"));
    ui::click(tool("search1"));
    auto* back = ui::find<QPushButton>(form, S("scmd回前畫面_查詢"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ui::click(back);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
        EXPECT_TRUE(ui::find<QWidget>(form, S("pic查詢明細表"))->isVisible());
        EXPECT_FALSE(ui::find<QWidget>(form, S("pic列印"))->isVisible());
    }
}

// A rerun keeps the selected row, or takes the last one of a shorter list; a list of nothing shows
// the header alone with 看此資料 off and a count of 0.
TEST_P(IntakeWindowTest, ARerunKeepsTheSelectedRowOrTakesTheLast)
{
    for (const char* vendor : {"V01", "V02"})
        SaveDocument(c(), IntakeDocument(), it::intake(std::vector<it::Line>(5, it::Line{"P01", 1, 900}), vendor));
    open(new IntakeForm(GetParam()));
    ui::click(tool("search"));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd確定"))->text(), S("確 定"));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd取消"))->text(), S("取 消"));
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    ASSERT_EQ(list->dataRows(), 10);
    list->setRow(7);
    ui::click(ui::find<QRadioButton>(form, S("opt排序(1)")));
    EXPECT_EQ(list->row(), 7);
    ui::retype(edit("txt查詢(0)"), S("V02"));
    ui::settle();
    ASSERT_EQ(list->dataRows(), 5);
    EXPECT_EQ(list->row(), 5);
    ui::retype(edit("txt查詢(0)"), S("V09"));
    ui::settle();
    EXPECT_EQ(list->dataRows(), 0);
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd看此資料"))->isEnabled());
    EXPECT_EQ(rf()->panelText(2), S("0"));
}

// The vendor and month filters: the page opens on this payment month; typing in a filter reruns the list.
TEST_P(IntakeWindowTest, TheVendorAndMonthFiltersNarrowTheList)
{
    const QString a = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 2, 900}}));
    const QString b = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}, "V02"));
    DocumentModel earlier = it::intake({{"P04", 1, 12}});
    earlier.header[S("付款年月")] = S("11311");
    const QString e = SaveDocument(c(), IntakeDocument(), earlier);
    open(new IntakeForm(GetParam()));
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢(1)")->text(), pt::kMonth);
    EXPECT_EQ(listedKeys(), (QStringList{a, b}));
    ui::focus(edit("txt查詢(1)"));
    edit("txt查詢(1)")->selectAll();
    key(Qt::Key_Delete);
    EXPECT_EQ(listedKeys(), (QStringList{a, b, e})) << "every month, the newest first";
    // Typed through the input method.
    edit("txt查詢(0)")->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(S("甲"));
    QCoreApplication::sendEvent(edit("txt查詢(0)"), &typed);
    EXPECT_EQ(listedKeys(), (QStringList{a, e}));
    ui::retype(edit("txt查詢(0)"), S("v02"));
    EXPECT_EQ(listedKeys(), QStringList{b}) << "the code, as typed in any case";
    ui::retype(edit("txt查詢(1)"), S("11311"));
    EXPECT_TRUE(listedKeys().isEmpty());
}

// The two filters above the list take a text of any length, as typed or as the vendor lookup
// hands back a short name longer than a code.
TEST_P(IntakeWindowTest, TheFiltersAboveTheListTakeAnyLength)
{
    SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 2, 900}}));
    open(new IntakeForm(GetParam()));
    key(Qt::Key_F2);
    const QString longer = S("V01V01V01V01V01V01V01V01"), month = S("11312011");
    ui::retype(edit("txt查詢(0)"), longer);
    ui::retype(edit("txt查詢(1)"), month);
    EXPECT_EQ(edit("txt查詢(0)")->text(), longer);
    EXPECT_EQ(edit("txt查詢(1)")->text(), month);
    EXPECT_TRUE(listedKeys().isEmpty());
}

// The save's checks in the order the clerk meets them, each with its own text, title and icon,
// before anything is asked or written.
TEST_P(IntakeWindowTest, TheSaveChecksComeInTheirOrderWithTheirOwnTexts)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    open(new IntakeForm(GetParam()));
    enterVendorV01();
    ASSERT_EQ(grid()->lineCount(), 1);
    const struct {
        const char* date;
        const char* month;
        bool lines;
        const char* text;
        msg::Icon icon;
        const char* focus;   // where the cursor is put; none for a check that leaves it
    } cases[] = {
        {"", "11312", true, "「入庫日期」日期輸入錯誤!", msg::Icon::Warning, "txt入庫日期"},   // the date numbers the document
        {"1131332", "", false, "「入庫日期」日期輸入錯誤!", msg::Icon::Warning, "txt入庫日期"},
        {"1130230", "", false, "「入庫日期」日期輸入錯誤!", msg::Icon::Warning, "txt入庫日期"},
        {"0000000", "", false, "「入庫日期」日期輸入錯誤!", msg::Icon::Warning, "txt入庫日期"},
        {"1131202", "", false, "「付款年月」日期輸入錯誤!", msg::Icon::Warning, "txt付款年月"},
        {"1131202", "11313", true, "「付款年月」日期輸入錯誤!", msg::Icon::Warning, "txt付款年月"},
        {"1131202", "113", true, "「付款年月」日期輸入錯誤!", msg::Icon::Warning, "txt付款年月"},   // a year alone
        {"1131202", "11312", false, "至少要有一筆紙品入庫資料才可儲存!", msg::Icon::Critical, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.date) + "/" + k.month + (k.lines ? "" : " without lines"));
        if (k.lines && grid()->lineCount() == 0) ui::click(ui::find<QPushButton>(form, S("scmd整批新增")));
        if (!k.lines && grid()->lineCount() > 0) {
            moveTo(1, IntakeForm::kCode);
            ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
        }
        ASSERT_EQ(grid()->lineCount(), k.lines ? 1 : 0);
        edit("txt入庫日期")->setText(S(k.date));
        edit("txt付款年月")->setText(S(k.month));
        edit("txt備註")->setFocus();
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rec.last().title, S("錯誤"));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus ? k.focus : "txt備註"));
        EXPECT_EQ(count("進料入庫資料"), 0);
    }
    ui::click(ui::find<QPushButton>(form, S("scmd整批新增")));
    edit("txt付款年月")->setText(pt::kMonth);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(rec.last().title, S("資料儲存"));
    const QString number = edit("txt入庫單號")->text();
    // A shown document: the checks still come before the question.
    for (const QString& month : {QString(), S("113")}) {
        edit("txt付款年月")->setText(month);
        edit("txt備註")->setFocus();
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("「付款年月」日期輸入錯誤!")}) << month.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), edit("txt付款年月"));
    }
    edit("txt付款年月")->setText(pt::kMonth);
    edit("txt入庫單號")->clear();
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「入庫單號」欄位不可為空白!")});
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt入庫單號"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進料入庫資料 WHERE 入庫單號 = ?"), {number}).toInt(), 1);
    edit("txt入庫單號")->setText(number);
    edit("txt備註")->setText(S("改"));
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("確定更新此筆資料?")});
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 進料入庫資料")).toString(), QString()) << "No writes nothing";
}

// What may be typed where: by the column and by the line (taken from a purchase line or typed with
// a product, stored, paid), and what each entry prices.
TEST_P(IntakeWindowTest, TheGridTakesKeysByColumnAndLine)
{
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P01", 2}}));
    const QByteArray purchaseText = purchase.toUtf8();
    ASSERT_NO_FATAL_FAILURE(saveWithTheSecondLinePaid(GetParam()));
    typeCell(3, IntakeForm::kCode, S("P01"));   // a free line priced per ream: 900
    typeCell(4, IntakeForm::kCode, S("P03"));   // a free line priced per sheet
    ASSERT_EQ(grid()->lineCount(), 4);
    using C = IntakeForm;
    const struct {
        int row, col;
        const char* typed;
        std::vector<std::pair<int, const char*>> after;
    } cases[] = {
        {1, C::kPurchase, "X", {{C::kPurchase, purchaseText.constData()}}},   // a stored line keeps its purchase line ...
        {1, C::kCode, "P", {{C::kCode, "P01"}}},          // ... and its product
        {1, C::kReams, "5", {{C::kReams, "3"}}},          // a purchase line's quantity is the purchase's
        {1, C::kUnitPrice, "1.5", {{C::kUnitPrice, "1.5"}, {C::kSubtotal, "5"}, {C::kTax, "0"}}},
        {1, C::kSubtotal, "1.9", {{C::kSubtotal, "19"}, {C::kTax, "1"}}},   // whole units: "." refused
        {1, C::kInvoice, "ab12", {{C::kInvoice, "AB12"}}},
        {2, C::kUnitPrice, "9", {{C::kUnitPrice, "900"}}},   // paid: nothing changes
        {2, C::kInvoice, "Z", {{C::kInvoice, ""}}},
        {3, C::kReams, "2", {{C::kCount, "2"}, {C::kItemCount, "2"}, {C::kSubtotal, "1800"}, {C::kTax, "90"}}},
        {3, C::kSheets, "250", {{C::kSheets, "250.000"}, {C::kCount, "2.5"}, {C::kSubtotal, "2250"}, {C::kTax, "113"}}},
        {4, C::kReams, "3", {{C::kReams, ""}}},           // counted in sheets: no reams
        {4, C::kSheets, "1000", {{C::kSheets, "1000.000"}, {C::kCount, "1000"}}},
        {4, C::kUnitPrice, "2.345", {{C::kUnitPrice, "2.35"}, {C::kSubtotal, "2350"}, {C::kTax, "118"}}},
        {4, C::kPoundPrice, "3", {{C::kPoundPrice, "3"}, {C::kUnitPrice, "60"}, {C::kSubtotal, "60000"}}},   // 令重 20
        {4, C::kUnitPrice, "123456789012", {{C::kUnitPrice, "1234567890"}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + "/" + grid()->heading(k.col).toStdString() + " " + k.typed);
        rec.clear();
        typeCell(k.row, k.col, S(k.typed));
        for (const auto& [col, text] : k.after) EXPECT_EQ(cell(k.row, col), S(text)) << grid()->heading(col).toStdString();
    }
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字!")}) << "the last entry, cut";
    // Delete clears the invoice number only; F9 on a stored line's product opens nothing.
    moveTo(1, IntakeForm::kInvoice);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(cell(1, IntakeForm::kInvoice), QString());
    moveTo(3, IntakeForm::kUnitPrice);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(cell(3, IntakeForm::kUnitPrice), S("900"));
    bool opened = false;
    ui::whenModal(
        [&](QWidget* w) {
            opened = true;
            w->close();
        },
        300);
    moveTo(1, IntakeForm::kCode);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle(350);
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    // The totals: every line's 稅後金額 is its 小計 + 稅額.
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(grid()->numberRC(row, IntakeForm::kTotal), grid()->numberRC(row, IntakeForm::kSubtotal) + grid()->numberRC(row, IntakeForm::kTax));
}

// The panels over the grid follow the cursor; a typed line's kind comes from the drop-down, a
// return counting against the totals.
TEST_P(IntakeWindowTest, TheActiveLinesFactsAndKindFollowTheCursor)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P02", 2}}));
    open(new IntakeForm(GetParam()));
    enterVendorV01();
    ASSERT_EQ(grid()->lineCount(), 2);
    auto label = [&](const char* name) { return ui::find<QLabel>(form, S(name))->text(); };
    QWidget* discount = ui::find<QWidget>(form, S("pic折扣單價"));
    moveTo(1, IntakeForm::kUnitPrice);
    EXPECT_TRUE(discount->isVisible());
    EXPECT_EQ(label("lbl折扣前單價"), S("1000"));
    EXPECT_EQ(label("lbl折扣"), S("90"));
    EXPECT_EQ(label("lbl計價單位"), S("令"));
    EXPECT_EQ(label("lbl令重"), S("20"));
    EXPECT_EQ(label("lbl單別"), S("進貨"));
    moveTo(2, IntakeForm::kUnitPrice);
    EXPECT_FALSE(discount->isVisible()) << "a line priced per pound";
    EXPECT_EQ(label("lbl計價單位"), S("磅"));
    auto* lookup = ui::find<QPushButton>(form, S("scmd輔助"));
    moveTo(3, IntakeForm::kPurchase);
    EXPECT_TRUE(lookup->isEnabled());
    moveTo(1, IntakeForm::kCode);
    EXPECT_FALSE(lookup->isEnabled()) << "a purchase line keeps its product";
    // A line of the kind's drop-down: none on a purchase line.
    SheetGrid* g = grid();
    moveTo(1, IntakeForm::kKind);
    const int none = g->dropDownFind(g->objectName());
    EXPECT_TRUE(none == 0 || !g->dropDownVisible(none));
    typeCell(3, IntakeForm::kCode, S("P04"));
    typeCell(3, IntakeForm::kSheets, S("10"));
    typeCell(3, IntakeForm::kUnitPrice, S("10"));
    EXPECT_EQ(edit("txt稅後金額")->text(), S("3297")) << "2835 + 357 + 105";
    moveTo(3, IntakeForm::kKind);
    const int id = g->dropDownFind(g->objectName());
    ASSERT_NE(id, 0);
    EXPECT_TRUE(g->dropDownVisible(id));
    EXPECT_EQ(g->dropDownItems(id), (QStringList{S("進貨"), S("退貨")}));
    g->dropDownPick(id, 1);
    ui::settle();
    EXPECT_EQ(cell(3, IntakeForm::kKind), S("退貨"));
    EXPECT_EQ(edit("txt總計")->text(), S("2940")) << "2700 + 340 - 100";
    EXPECT_EQ(edit("txt稅後金額")->text(), S("3087")) << "2835 + 357 - 105";
    // Below an empty row the list is offered too, and a choice there takes nothing.
    moveTo(5, IntakeForm::kKind);
    EXPECT_TRUE(g->dropDownVisible(id));
    g->dropDownPick(id, 1);
    ui::settle();
    EXPECT_EQ(cell(5, IntakeForm::kKind), QString());
    EXPECT_EQ(g->lineCount(), 3);
    // On the first free row the blank cell offers both kinds after its own empty text; a choice
    // there starts a line.
    moveTo(4, IntakeForm::kKind);
    ASSERT_TRUE(g->dropDownVisible(id));
    EXPECT_EQ(g->dropDownItems(id), (QStringList{QString(), S("進貨"), S("退貨")}));
    g->dropDownPick(id, 2);
    ui::settle();
    EXPECT_EQ(cell(4, IntakeForm::kKind), S("退貨"));
    EXPECT_EQ(g->lineCount(), 4);
    EXPECT_TRUE(ui::find<QPushButton>(form, S("scmd刪除"))->isEnabled());
}

// The window opens on the newest document of the newest payment month's first vendor and moves by
// payment month (newest first), vendor, date and number.
TEST_P(IntakeWindowTest, TheWindowOpensAndMovesByPaymentMonthVendorAndDate)
{
    const auto store = [&](const char* vendor, const char* date, const char* month) {
        DocumentModel d = it::intake({{"P01", 1, 900}}, vendor, S(date));
        d.header[S("付款年月")] = S(month);
        return SaveDocument(c(), IntakeDocument(), d);
    };
    const QString a = store("V01", "1131202", "11312"), b = store("V01", "1131205", "11312"), v = store("V02", "1131210", "11312"),
                  older = store("V01", "1131110", "11311");
    open(new IntakeForm(GetParam()));
    EXPECT_EQ(edit("txt入庫單號")->text(), b) << "V01's newest of 11312, not the highest number";
    ui::click(tool("first"));
    // At either end the document stays with its notice, the number box read-only again though its
    // change was confirmed.
    for (const char* step : {"previous", "next"}) {
        SCOPED_TRACE(step);
        if (*step == 'n') ui::click(tool("last"));
        const QString shown = edit("txt入庫單號")->text();
        rec.clear();
        rec.answer(msg::Answer::Yes);
        QTest::mousePress(edit("txt入庫單號"), Qt::LeftButton);
        ui::settle();
        ASSERT_EQ(rec.texts(), QStringList{S("確定修改入庫單號?")});
        ASSERT_FALSE(IsLocked(edit("txt入庫單號")));
        rec.clear();
        ui::click(tool(step));
        EXPECT_EQ(rec.texts(), QStringList{*step == 'p' ? S("目前的資料錄位置在第一筆!") : S("目前的資料錄位置在最後一筆!")});
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        EXPECT_EQ(edit("txt入庫單號")->text(), shown);
        EXPECT_TRUE(IsLocked(edit("txt入庫單號")));
    }
    ui::click(tool("first"));
    // Each document with its own vendor's tax rate (V01 5 %, V02 none).
    QStringList order{edit("txt入庫單號")->text()}, rates{edit("txt發票稅率")->text()};
    for (int i = 0; i < 3; ++i) {
        ui::click(tool("next"));
        order << edit("txt入庫單號")->text();
        rates << edit("txt發票稅率")->text();
    }
    EXPECT_EQ(order, (QStringList{a, b, v, older}));
    EXPECT_EQ(rates, (QStringList{S("5"), S("5"), S("0"), S("5")}));
    rec.clear();
    ui::click(tool("next"));
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在最後一筆!")});
    EXPECT_EQ(edit("txt入庫單號")->text(), older);
    ui::click(tool("previous"));
    EXPECT_EQ(edit("txt入庫單號")->text(), v);
    ui::click(tool("last"));
    EXPECT_EQ(edit("txt入庫單號")->text(), older);
    // PageUp, PageDown, Ctrl+Home and Ctrl+End move nothing here.
    ui::focus(edit("txt入庫日期"));
    key(Qt::Key_PageUp);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    ui::settle();
    EXPECT_EQ(edit("txt入庫單號")->text(), older);
    ui::click(tool("first"));
    ui::focus(edit("txt入庫日期"));
    key(Qt::Key_PageDown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    ui::settle();
    EXPECT_EQ(edit("txt入庫單號")->text(), a);
    // Edit mode looks for the opening document again: one of a newer month stored since is found.
    const QString newer = store("V02", "1140105", "11401");
    ui::click(tool("edit"));
    EXPECT_EQ(edit("txt入庫單號")->text(), newer);
    EXPECT_EQ(edit("txt發票稅率")->text(), S("0"));
}

// After the shown document was removed elsewhere, previous lands on the last document of the
// order and next stays with the last-record notice.
TEST_P(IntakeWindowTest, AMoveFromADocumentRemovedElsewhereStartsFromTheEnd)
{
    QStringList numbers;
    for (const char* date : {"1131202", "1131203", "1131204"})
        numbers << SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}, "V01", S(date)));
    open(new IntakeForm(GetParam()));
    test::ExpectStepsFromARemovedRecordStartFromTheEnd(
        rec, numbers, [&] { return edit("txt入庫單號")->text(); }, [&](const char* key) { ui::click(tool(key)); },
        [&](const QString& number) { RemoveDocument(c(), IntakeDocument(), number); });
}

// Over an empty query list 看此資料 opens nothing until 取消 turns it on; it then opens the blank
// number, which no document has.
TEST_P(IntakeWindowTest, TheViewButtonAfterCancelOverAnEmptyListOpensTheBlankNumber)
{
    SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}));
    open(new IntakeForm(GetParam()));
    ui::click(tool("search"));
    test::ExpectViewOverAnEmptyListOpensTheBlankNumber(rf(), rec, S("依入庫單號顯示資料發生錯誤!"), S("txt入庫單號"));
}

// A document whose vendor is gone from the vendor master is not shown: its header stays, its lines
// are not listed, and the inputs lock.
TEST_P(IntakeWindowTest, ADocumentWhoseVendorIsGoneShowsItsHeaderWithoutLines)
{
    const QString number = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}, {"P04", 2, 100}}));
    c().exec(S("DELETE FROM 廠商資料 WHERE 廠商代號 = 'V01'"));
    open(new IntakeForm(GetParam()));
    EXPECT_EQ(rec.texts(), QStringList{S("依入庫單號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(edit("txt入庫單號")->text(), number);
    EXPECT_EQ(edit("txt總計")->text(), NumberToText(db::jetVal(c().scalar(S("SELECT 總計 FROM 進料入庫資料")))));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(cell(1, IntakeForm::kCode), QString());
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd刪除"))->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Totals longer than the ten characters of their boxes show whole (twelve digits, a return's sign),
// never cut to a number a tenth of it.
TEST_P(IntakeWindowTest, TotalsLongerThanTheirBoxesShowWhole)
{
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 廠商簡稱, 付款年月, 總計, 稅額, 稅後金額, 單別, 審核) "
               "VALUES ('X1', '1131202', 'V01', '甲紙廠', ?, -999999999999, -49999999999, -999999999999, '退貨', 0)"),
             {pt::kMonth});
    open(new IntakeForm(GetParam()));
    ASSERT_EQ(rf()->currentKey(), S("X1"));
    EXPECT_EQ(edit("txt總計")->text(), S("-999999999999"));
    EXPECT_EQ(edit("txt稅額")->text(), S("-49999999999"));
    EXPECT_EQ(edit("txt稅後金額")->text(), S("-999999999999"));
    for (const char* name : {"txt總計", "txt稅額", "txt稅後金額"}) {
        QLineEdit* box = edit(name);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width() - 4) << name;
    }
}

// A document without lines shows an empty grid with nothing paid; totals show as whole numbers, an
// empty one as 0; 審核 1 ticks the box, 0 or nothing leaves it clear.
TEST_P(IntakeWindowTest, AHeaderWithoutLinesShowsItsTotalsAndApproval)
{
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 廠商簡稱, 付款年月, 總計, 稅額, 稅後金額, 單別, 審核) "
               "VALUES ('X1', '1131202', 'V01', '甲紙廠', ?, 1000.0, NULL, 1050, '進貨', 1)"),
             {pt::kMonth});
    open(new IntakeForm(GetParam()));
    ASSERT_EQ(rf()->currentKey(), S("X1"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd刪除"))->isEnabled());
    EXPECT_EQ(edit("txt已付金額")->text(), S("0"));
    EXPECT_EQ(edit("txt總計")->text(), S("1000"));
    EXPECT_EQ(edit("txt稅額")->text(), S("0"));
    EXPECT_EQ(edit("txt稅後金額")->text(), S("1050"));
    EXPECT_TRUE(ui::find<QCheckBox>(form, S("chk審核"))->isChecked());
    for (const QVariant& approved : {QVariant(0), QVariant()}) {
        c().exec(S("UPDATE 進料入庫資料 SET 審核 = ?"), {approved});
        rec.answer(msg::Answer::Yes);
        ui::click(tool("reload"));
        EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk審核"))->isChecked()) << approved.toString().toStdString();
    }
}

// A shown document: its lines with the purchase lines' remarks; paid, it keeps its date and payment
// month and refuses the delete before asking.
TEST_P(IntakeWindowTest, AShownDocumentShowsItsRemarksAndAPaidOneKeepsDateMonthAndRows)
{
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P03", 0, 500}}));
    c().exec(S("UPDATE 進貨明細 SET 說明 = '急件' WHERE 進貨單號 = ? AND 序 = 1"), {purchase});
    open(new IntakeForm(GetParam()));
    enterVendorV01();
    EXPECT_EQ(cell(1, IntakeForm::kRemark), S("急件"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = edit("txt入庫單號")->text();
    EXPECT_EQ(cell(1, IntakeForm::kRemark), S("急件"));
    EXPECT_EQ(cell(2, IntakeForm::kRemark), QString());
    EXPECT_FALSE(IsLocked(edit("txt付款年月")));
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 100 WHERE 入庫單號 = ? AND 序 = 1"), {number});
    rec.clear();
    ui::click(tool("reload"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
    EXPECT_TRUE(IsLocked(edit("txt付款年月")));
    EXPECT_TRUE(IsLocked(edit("txt入庫日期")));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList{S("有銷帳紀錄故無法刪除!")}) << "refused before the question";
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(count("進料入庫明細"), 2);
}

// The delete takes the document's voucher with it also while no voucher is written automatically,
// says so under 資料刪除 and shows the first document of the window's order, not the deleted one's neighbour.
TEST_P(IntakeWindowTest, TheDeleteTakesTheVoucherWithItWhateverTheVoucherSwitch)
{
    // In the window's order: first, gone (the same vendor, dated before), kept (the next vendor).
    const QString kept = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}, "V02"));
    const QString gone = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 2, 900}}, "V01", S("1131201")));
    const QString first = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 3, 900}}));
    const auto vouchers = [&](const QString& number) {
        return c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 = ?"), {kVoucherTagIntake + number}).toInt();
    };
    ASSERT_EQ(vouchers(gone), 1);
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    auto* w = new IntakeForm(GetParam());
    w->openOn({.key = gone});
    open(w);
    ASSERT_EQ(rf()->currentKey(), gone);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    ui::settle();
    EXPECT_EQ(rec.texts(), (QStringList{S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(rec.lastTitle(), S("資料刪除"));
    EXPECT_EQ(count("進料入庫資料"), 2);
    EXPECT_EQ(vouchers(gone), 0);
    EXPECT_EQ(vouchers(kept), 1);
    EXPECT_EQ(vouchers(first), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 d WHERE NOT EXISTS (SELECT 1 FROM 轉帳傳票作業 h WHERE h.ID = d.ID)")).toInt(), 0);
    EXPECT_EQ(rf()->currentKey(), first) << "the first of the order, not a neighbour";
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// Money paid on another workstation after the document was shown refuses the delete as the shown
// total does, after the question: nothing goes and the document stays on the page.
TEST_P(IntakeWindowTest, APaymentBookedSinceTheDocumentWasShownRefusesTheDelete)
{
    const QString number = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}, {"P01", 2, 900}}));
    open(new IntakeForm(GetParam()));
    ASSERT_EQ(rf()->currentKey(), number);
    ASSERT_EQ(db::jetVal(edit("txt已付金額")->text()), 0);
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 30 WHERE 入庫單號 = ? AND 序 = 2"), {number});
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    ui::settle();
    EXPECT_EQ(rec.texts(), (QStringList{S("確定要刪除此筆資料?"), S("有銷帳紀錄故無法刪除!")}));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(count("進料入庫明細"), 2);
    EXPECT_FALSE(FindAutomaticVoucher(c(), kVoucherTagIntake, number).isEmpty());
    EXPECT_EQ(rf()->currentKey(), number);
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_TRUE(tool("del")->isEnabled());
}

// The delete takes the document as shown, an approved one too, after its number box was unlocked
// and changed; the number typed names no document and nothing else goes.
TEST_P(IntakeWindowTest, TheDeleteTakesTheShownNumberNotTheTypedOne)
{
    const QString other = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}, "V01", S("1131201")));
    const QString shown = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 2, 900}}));
    c().exec(S("UPDATE 進料入庫資料 SET 審核 = 1 WHERE 入庫單號 = ?"), {shown});
    auto* w = new IntakeForm(GetParam());
    w->openOn({.key = shown});
    open(w);
    ASSERT_EQ(rf()->currentKey(), shown);
    ASSERT_TRUE(ui::find<QCheckBox>(form, S("chk審核"))->isChecked());
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt入庫單號"));
    edit("txt入庫單號")->setText(other);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    ui::settle();
    EXPECT_EQ(rec.texts(), (QStringList{S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進料入庫資料 WHERE 入庫單號 = ?"), {shown}).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進料入庫明細 WHERE 入庫單號 = ?"), {shown}).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進料入庫明細 WHERE 入庫單號 = ?"), {other}).toInt(), 1);
    EXPECT_FALSE(FindAutomaticVoucher(c(), kVoucherTagIntake, other).isEmpty());
    EXPECT_EQ(rf()->currentKey(), other) << "edit mode on the opening document";
}

// Lines whose payments cancel out have been paid nothing, whatever the binary noise of their sum:
// the document keeps its month and date open and the delete asks; a cent paid locks and refuses.
TEST_P(IntakeWindowTest, LinesWhosePaymentsCancelOutShowNothingPaid)
{
    const QString only = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}, {"P01", 2, 900}, {"P01", 3, 900}}));
    const double paid[] = {0.7, 0.1, -0.8};
    for (int i = 0; i < 3; ++i) c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = ? WHERE 入庫單號 = ? AND 序 = ?"), {paid[i], only, i + 1});
    ASSERT_NE(c().scalar(S("SELECT SUM(已付金額) FROM 進料入庫明細")).toDouble(), 0.0);
    open(new IntakeForm(GetParam()));
    ASSERT_EQ(rf()->currentKey(), only);
    EXPECT_FALSE(IsLocked(edit("txt付款年月")));
    EXPECT_FALSE(IsLocked(edit("txt入庫日期")));
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts().value(0), S("確定要刪除此筆資料?"));
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = -0.79 WHERE 入庫單號 = ? AND 序 = 3"), {only});
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_TRUE(IsLocked(edit("txt付款年月")));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList{S("有銷帳紀錄故無法刪除!")});
}

// A negative paid total refuses the delete as a positive one does; deleting the last document
// ends on the empty table.
TEST_P(IntakeWindowTest, TheLastDocumentDeletedEndsOnTheEmptyTableAndANegativePaymentRefuses)
{
    const QString only = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}));
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = -50 WHERE 入庫單號 = ?"), {only});
    open(new IntakeForm(GetParam()));
    ASSERT_EQ(rf()->currentKey(), only);
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList{S("有銷帳紀錄故無法刪除!")}) << "refused before the question";
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(count("進料入庫資料"), 1);
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 0"));
    ui::click(tool("reload"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    ui::settle();
    EXPECT_EQ(rec.texts(), (QStringList{S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(count("進料入庫資料"), 0);
    EXPECT_TRUE(IsLocked(edit("txt入庫日期")));
    EXPECT_FALSE(tool("del")->isEnabled());
}

// A new document has no number until it is saved: after a stored one was shown, add mode's print
// page names no document.
TEST_P(IntakeWindowTest, AddModeStandsOnNoStoredDocument)
{
    const QString stored = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}));
    open(new IntakeForm(GetParam()));
    ASSERT_EQ(rf()->currentKey(), stored);
    ui::click(tool("add"));
    EXPECT_EQ(rf()->currentKey(), QString());
    ui::click(tool("print"));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(rf()->reportDialog()->singleLabel()->text(), QString());
}

// A step that stays (上一筆 at the first document, 下一筆 at the last) leaves a paid document as
// its display left it: the number, vendor, date and payment month read-only, out of the Tab order.
TEST_P(IntakeWindowTest, AStepThatStaysKeepsThePaidDocumentsReadOnlyBoxes)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P01", 2}}));
    ASSERT_NO_FATAL_FAILURE(saveWithTheSecondLinePaid(GetParam()));
    const char* const readOnly[] = {"txt入庫單號", "txt廠商代號", "txt入庫日期", "txt付款年月"};
    const auto expectReadOnly = [&](const char* after) {
        for (const char* name : readOnly) {
            EXPECT_TRUE(IsLocked(edit(name))) << name << " after " << after;
            EXPECT_FALSE(HasTabStop(edit(name))) << name << " after " << after;
        }
        EXPECT_FALSE(IsLocked(edit("txt備註"))) << "after " << after;
    };
    expectReadOnly("the display");
    for (const char* step : {"next", "previous"}) {
        rec.clear();
        ui::click(tool(step));
        ASSERT_EQ(rec.texts().size(), 1) << step;
        expectReadOnly(step);
    }
}

// The back button from 查當日 to 查詢 gives 查詢 its order again: the next run lists by vendor. A
// back into 查詢 from 查詢 keeps the order chosen there.
TEST_P(IntakeWindowTest, TheBackFromTodayToTheQueryListsByVendorAgain)
{
    const auto store = [&](const char* vendor, const char* purchase) {
        DocumentModel d = it::intake({{"P01", 1, 900}}, vendor, TodayRocDate());
        d.line(d.lines().front().number)->values[S("進貨單號")] = S(purchase);
        return SaveDocument(c(), IntakeDocument(), d);
    };
    const QString a = store("V02", "P3"), b = store("V01", "P1"), d = store("V01", "P2");
    const QStringList byVendor{d, b, a};
    open(new IntakeForm(GetParam()));
    ui::click(tool("search"));
    ASSERT_EQ(listedKeys(), byVendor);
    ui::click(tool("查當日"));
    ASSERT_TRUE(ui::find<QRadioButton>(form, S("opt排序(2)"))->isChecked());
    ASSERT_EQ(listedKeys(), (QStringList{a, d, b}));
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt排序(0)"))->isChecked());
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(listedKeys(), byVendor);
    ui::click(ui::find<QRadioButton>(form, S("opt排序(1)")));
    ui::click(tool("search"));
    ui::click(ui::find<QRadioButton>(form, S("opt排序(1)")));
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt排序(1)"))->isChecked());
}

// The query page: 排序方式 orders the list, each mode choosing its own order first; the vendor
// option takes a paper, the invoice number no dates.
TEST_P(IntakeWindowTest, TheQueryPagesOrderAndConditionBoxes)
{
    const auto store = [&](const char* vendor, const char* date, const char* purchase) {
        DocumentModel d = it::intake({{"P01", 1, 900}}, vendor, S(date));
        d.line(d.lines().front().number)->values[S("進貨單號")] = S(purchase);
        return SaveDocument(c(), IntakeDocument(), d);
    };
    const QString late = store("V02", "1131205", "P1"), first = store("V01", "1131202", "P3"), second = store("V01", "1131203", "P2");
    open(new IntakeForm(GetParam()));
    key(Qt::Key_F2);
    auto* byVendor = ui::find<QRadioButton>(form, S("opt排序(0)"));
    EXPECT_TRUE(byVendor->isChecked());
    EXPECT_EQ(listedKeys(), (QStringList{second, first, late})) << "by vendor, the newest intake first";
    const struct {
        int option;
        QStringList listed;
    } cases[] = {{1, {late, second, first}}, {2, {first, second, late}}, {0, {second, first, late}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(ui::find<QRadioButton>(form, S("opt排序(%1)").arg(k.option)));
        EXPECT_EQ(listedKeys(), k.listed);
    }
    ui::click(tool("search1"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt排序(2)"))->isChecked()) << "查詢2: by purchase number";
    EXPECT_EQ(listedKeys(), (QStringList{first, second, late}));
    // The condition frame: the vendor option's paper box, no dates for the invoice number.
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    EXPECT_TRUE(edit("txt查詢內容(1)")->isVisible());
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl查詢名稱(1)"))->text(), S("紙　　品:"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), RocDateDaysAgo30().left(5) + S("01"));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(5)")));
    EXPECT_FALSE(edit("txt查詢內容(1)")->isVisible());
    EXPECT_FALSE(edit("txt查詢內容(2)")->isVisible());
    EXPECT_FALSE(edit("txt查詢內容(3)")->isVisible());
    // The vendor lookup puts the short name into the filter.
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(0)")));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    if (!hasForm(S("frm廠商輔助視窗"))) registerForm(S("frm廠商輔助視窗"), [] { return new PickOf("frm廠商輔助視窗"); });
    // It searches with the filter's text, trimmed; Esc leaves the filter as it was.
    edit("txt查詢(0)")->setText(S(" 乙 "));
    QString searched;
    ui::whenModal([&searched](QWidget* w) {
        searched = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    ui::click(ui::find<QPushButton>(form, S("scmd廠商查詢")));
    EXPECT_EQ(searched, S("乙"));
    EXPECT_EQ(edit("txt查詢(0)")->text(), S(" 乙 "));
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("V02"), S("乙紙業")}); });
    ui::click(ui::find<QPushButton>(form, S("scmd廠商查詢")));
    EXPECT_EQ(edit("txt查詢(0)")->text(), S("乙紙業"));
    EXPECT_EQ(form->focusWidget(), edit("txt查詢(0)"));
    EXPECT_EQ(listedKeys(), QStringList{late});
}

class IntakeLayoutsTest : public IntakeWindowFixture {
protected:
    // The rows an intake save writes or changes, each table's sorted.
    QStringList rowsWritten()
    {
        QStringList out;
        for (const char* sql : {"SELECT * FROM 進料入庫資料", "SELECT * FROM 進料入庫明細", "SELECT * FROM 轉帳傳票作業",
                                "SELECT * FROM 轉帳傳票作業明細", "SELECT * FROM 廠商牌價明細", "SELECT * FROM 廠商牌價明細_令",
                                "SELECT * FROM 廠商牌價明細_張", "SELECT * FROM 廠商牌價明細_其它",
                                "SELECT 紙品代號, 進貨牌價, 每磅進價 FROM 紙品資料", "SELECT 進貨單號, 序, 已入數量 FROM 進貨明細"}) {
            QStringList rows = test::RowTexts(c().query(S(sql)));
            rows.sort();
            out << S(sql) << rows;
        }
        return out;
    }
    // One clerk's work in one layout, on a database of its own: the vendor's lines brought in, one
    // repriced in its list-price dialog, an invoice number, a line typed with a product; saved, then
    // edited (a remark, a line removed) and saved again; then deleted.
    QStringList work(bool wide)
    {
        const db::ConnectionInfo own = test::freshDatabase();
        db::closeCached();
        db::configure(own);
        pt::prepare(c());
        SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P02", 2, 250}, {"P04", 0, 40, 5}}));
        open(new IntakeForm(wide));
        enterVendorV01();
        ui::whenModal([&](QWidget* dialog) {
            auto* discount = ui::find<QLineEdit>(dialog, S("txt折扣"));
            ui::retype(discount, S("80"));
            ui::key(discount, Qt::Key_Return);
            ui::click(ui::find<QPushButton>(dialog, S("scmd確定")));
        });
        SheetGrid* g = grid();
        ui::click(g->viewport(), Qt::LeftButton, g->visualRect(g->model()->index(0, IntakeForm::kPick - 1)).center());
        typeCell(2, IntakeForm::kInvoice, S("ab123"));
        typeCell(4, IntakeForm::kCode, S("P03"));
        typeCell(4, IntakeForm::kSheets, S("1000"));
        typeCell(4, IntakeForm::kUnitPrice, S("2"));
        edit("txt備註")->setText(S("first"));
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        edit("txt備註")->setText(S("second"));
        moveTo(3, IntakeForm::kCode);
        ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        QStringList rows = rowsWritten();
        EXPECT_TRUE(pt::intakeMatchesLines(c()).isEmpty()) << pt::intakeMatchesLines(c()).toStdString();
        // Then deleted: the prices written back stay, the purchase lines are open again.
        rec.clear();
        rec.answer(msg::Answer::Yes);
        key(Qt::Key_F3);
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
        rows << rowsWritten();
        delete form.data();
        ui::settle();
        db::closeCached();
        test::dropDatabase(own);
        return rows;
    }
};

// The two layouts are one window: the same work leaves the same rows.
TEST_F(IntakeLayoutsTest, BothLayoutsLeaveTheSameRows)
{
    EditLogin([](LoginSettings& s) { s.switches.vendPriceWriteBack = S("1"); });
    const QStringList normal = work(false), wide = work(true);
    db::configure(info);
    EXPECT_EQ(normal, wide);
    EXPECT_TRUE(normal.contains(S("SELECT * FROM 進料入庫明細"))) << "the tables were read";
    EXPECT_GT(normal.size(), 20);
}

// A code that names no product opens the lookup; the product chosen there, like one typed, is read
// with its price under the hourglass.
TEST_P(IntakeWindowTest, AProductChosenForAnUnknownCodeIsReadUnderTheHourglass)
{
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {S("P02")});
    });
    HourglassReads reads(c());
    typeCell(1, IntakeForm::kCode, S("ZZ"));
    EXPECT_EQ(asked, S("ZZ"));
    EXPECT_EQ(cell(1, IntakeForm::kCode), S("P02"));
    EXPECT_GE(reads.count(S("FROM 紙品資料")), 2);
    EXPECT_EQ(reads.bare(S("FROM 紙品資料")), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A code is looked for as typed: with a blank after it, it names no product, and the lookup
    // opens on the code without the blank.
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {S("P01")});
    });
    typeCell(2, IntakeForm::kCode, S("P01 "));
    EXPECT_EQ(asked, S("P01"));
    EXPECT_EQ(cell(2, IntakeForm::kCode), S("P01"));
    EXPECT_EQ(cell(2, IntakeForm::kName), S("道林紙"));
}

// F9 in the product cell of a typed line opens the intake product lookup on the cell's text; the
// product chosen fills the line, priced per pound from the product (no list row of the vendor).
TEST_P(IntakeWindowTest, F9InAProductCellChoosesInTheIntakeProductLookup)
{
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    moveTo(1, IntakeForm::kCode);
    QStringList listed, handed;
    QString name, filter;
    ui::whenModal([&](QWidget* w) {
        name = w->objectName();
        auto* lookup = dynamic_cast<LookupWindow*>(w);
        ASSERT_NE(lookup, nullptr);
        filter = lookup->filterBox()->text();
        ui::retype(lookup->filterBox(), S("P02"));
        ui::settle();
        for (int row = 1; row <= lookup->grid()->dataRows(); ++row) listed << lookup->grid()->textMatrix(row, 0);
        for (int col = 0; col < lookup->grid()->cols(); ++col) handed << lookup->grid()->textMatrix(1, col);
        lookup->TakeLookupRow();
    });
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(name, S("frm紙品輔助視窗_進料入庫"));
    EXPECT_EQ(filter, QString()) << "the empty cell's text";
    EXPECT_EQ(listed, QStringList{S("P02")});
    ASSERT_EQ(handed.size(), 22);
    for (int i = 16; i < 20; ++i) EXPECT_TRUE(handed[i].isEmpty()) << i;
    EXPECT_EQ(cell(1, IntakeForm::kCode), S("P02"));
    EXPECT_EQ(cell(1, IntakeForm::kPurchaseLine), S("1"));
    EXPECT_EQ(cell(1, IntakeForm::kKind), S("進貨"));
    EXPECT_EQ(cell(1, IntakeForm::kUnit), S("令")) << "priced per pound, counted in reams";
    EXPECT_EQ(cell(1, IntakeForm::kPricingUnit), S("磅"));
    EXPECT_EQ(cell(1, IntakeForm::kPoundPrice), S("8.5")) << "每磅進價 8 + 每磅加價 0.5";
    EXPECT_EQ(cell(1, IntakeForm::kUnitPrice), S("170")) << "令重 20";
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, int(IntakeForm::kName))) << "on, as after an Enter";
}

// The date box takes digits only and pads a six-digit date; the lookup button opens in a product
// cell what F9 opens there; the line delete takes the only line off the screen, not from the table.
TEST_P(IntakeWindowTest, TheDateBoxPadsAndTheLineButtonsActOnTheCursorsLine)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    open(new IntakeForm(GetParam()));
    enterVendorV01();
    ui::retype(edit("txt入庫日期"), S("99a11b01"));
    EXPECT_EQ(edit("txt入庫日期")->text(), S("991101"));
    ui::focus(edit("txt備註"));
    EXPECT_EQ(edit("txt入庫日期")->text(), S("0991101"));
    edit("txt入庫日期")->setText(pt::kDate);
    edit("txt付款年月")->setText(pt::kMonth);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_EQ(grid()->lineCount(), 1);
    moveTo(2, IntakeForm::kCode);
    QString opened;
    ui::whenModal(
        [&opened](QWidget* w) {
            opened = w->objectName();
            ui::key(w, Qt::Key_Escape);
        },
        2000);
    ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
    ui::settle();
    ui::dropPendingModals();
    EXPECT_EQ(opened, S("frm紙品輔助視窗_進料入庫"));
    EXPECT_EQ(grid()->lineCount(), 1);
    moveTo(1, IntakeForm::kCode);
    auto* remove = ui::find<QPushButton>(form, S("scmd刪除"));
    ASSERT_TRUE(remove->isEnabled());
    ui::click(remove);
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(count("進料入庫明細"), 1) << "nothing is written before the save";
    // A save refused at its first check has padded the date and the month, as leaving them does,
    // also where the date box never had the cursor.
    edit("txt入庫日期")->setText(S("991101"));
    edit("txt付款年月")->setText(S("9911"));
    edit("txt入庫單號")->clear();
    ui::focus(edit("txt備註"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「入庫單號」欄位不可為空白!")});
    EXPECT_EQ(edit("txt入庫日期")->text(), S("0991101"));
    EXPECT_EQ(edit("txt付款年月")->text(), S("09911"));
}

// A typed number another document has: "入庫單號重複!" under the operation's title, nothing written.
TEST_P(IntakeWindowTest, ANumberInUseIsRefusedUnderTheSavesTitle)
{
    const QString taken = SaveDocument(c(), IntakeDocument(), it::intake({{"P04", 1, 12}}));
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    open(new IntakeForm(GetParam()));
    enterVendorV01();
    rec.clear();
    ui::click(edit("txt入庫單號"));
    EXPECT_TRUE(rec.empty()) << "a new document's number is typed without a question";
    edit("txt入庫單號")->setText(taken);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.texts(), QStringList{S("入庫單號重複!")});
    EXPECT_EQ(rec.last().title, S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("進料入庫資料"), 1);
    edit("txt入庫單號")->clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    // Renumbered onto the other document.
    rec.clear();
    ui::click(edit("txt入庫單號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改入庫單號?")});
    rec.clear();
    ui::click(edit("txt入庫單號"));
    EXPECT_TRUE(rec.empty()) << "asked once";
    edit("txt入庫單號")->setText(taken);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("入庫單號重複!")}));
    EXPECT_EQ(rec.last().title, S("更新錯誤"));
    EXPECT_EQ(count("進料入庫資料"), 2);
}

// With automatic vouchers off, a document renumbered keeps the voucher it had under its new
// number, and its delete takes it: no voucher books a document that is gone.
TEST_P(IntakeWindowTest, ARenumberedDocumentKeepsItsVoucherWhileVouchersAreOff)
{
    const QString number = SaveDocument(c(), IntakeDocument(), it::intake({{"P04", 1, 12}}));
    const QString voucher = FindAutomaticVoucher(c(), kVoucherTagIntake, number);
    ASSERT_FALSE(voucher.isEmpty());
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    open(new IntakeForm(GetParam()));
    ASSERT_EQ(rf()->currentKey(), number);
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt入庫單號"));
    const QString renamed = pt::kDate + S("077");
    edit("txt入庫單號")->setText(renamed);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagIntake, renamed), voucher);
    EXPECT_TRUE(FindAutomaticVoucher(c(), kVoucherTagIntake, number).isEmpty());
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(count("進料入庫資料"), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '進料%'"))), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = ?"), {voucher})), 0);
}

// The negotiated-price dialog as the window meets it: what it was given, and a note confirmed.
class NegotiationGiven : public LineDialog {
public:
    NegotiationGiven() { setObjectName(S("frm銷貨議價")); }
    void setLine(const QVariantMap& values) override { given = values; }
    QVariantMap line() const override { return {{S("議價"), S("880")}, {S("議價說明"), S("特價")}}; }
    static inline QVariantMap given;
};

// A click in the 議價 cell of a line opens the negotiated-price dialog with the line's note; what it
// confirms goes back into the line (a paid line opens nothing).
TEST_P(IntakeWindowTest, TheNegotiatedPriceCellOpensItsDialog)
{
    registerForm(S("frm銷貨議價"), [] { return new NegotiationGiven; });
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    open(new IntakeForm(GetParam()));
    enterVendorV01();
    ui::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    SheetGrid* g = grid();
    moveTo(1, IntakeForm::kNegotiated);
    ui::click(g->viewport(), Qt::LeftButton, g->visualRect(g->model()->index(0, IntakeForm::kNegotiated - 1)).center());
    ui::settle();
    EXPECT_EQ(NegotiationGiven::given.value(S("議價")).toString(), QString());
    EXPECT_EQ(cell(1, IntakeForm::kNegotiated), S("880"));
    EXPECT_EQ(cell(1, IntakeForm::kNegotiatedNote), S("特價"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl議價說明"))->text(), S("特價"));
    EXPECT_EQ(cell(1, IntakeForm::kUnitPrice), S("900")) << "a note: the price stays";
}

// A product typed into its cell: the line numbered after the highest 進貨序; a pound product in the
// wide layout at the vendor's 磅價 and 令價 as listed (without a list row at the product's 每磅進價),
// in the normal layout as the F9 pick prices it, with the product's 每磅加價 and 令重 x 磅價; a code of
// no product opens the lookup with the typed text.
TEST_P(IntakeWindowTest, ATypedProductTakesTheNextLineNumberAndItsLayoutsPoundPrice)
{
    const bool wide = GetParam();
    c().exec(S("INSERT INTO 廠商牌價明細 (廠商代號, 紙品代號, 磅價, 令價, 日期) VALUES ('V01', 'P02', 8.25, 178, '1130101')"));
    open(new IntakeForm(wide));
    addForV01();
    using C = IntakeForm;
    for (int row = 1; row <= 3; ++row) typeCell(row, C::kCode, S("P01"));
    for (auto [row, number] : {std::pair{1, "3"}, {2, "7"}, {3, "2"}}) grid()->setTextRC(row, C::kPurchaseLine, S(number));
    auto* deleteLine = ui::find<QPushButton>(form, S("scmd刪除"));
    typeCell(4, C::kCode, S("P02"));
    EXPECT_EQ(cell(4, C::kPurchaseLine), S("8"));
    EXPECT_EQ(grid()->lineCount(), 4);
    EXPECT_TRUE(deleteLine->isEnabled());
    const struct {
        int col;
        const char* text;
    } typed[] = {{C::kKind, "進貨"},
                 {C::kUnit, "令"},
                 {C::kPricingUnit, "磅"},
                 {C::kPoundPrice, wide ? "8.25" : "8.75"},   // 8.25 + 每磅加價 0.5
                 {C::kUnitPrice, wide ? "178" : "175"}};     // 令重 20 x 8.75
    for (const auto& t : typed) EXPECT_EQ(cell(4, t.col), S(t.text)) << grid()->heading(t.col).toStdString();
    typeCell(4, C::kReams, S("2"));
    EXPECT_EQ(cell(4, C::kSubtotal), S(wide ? "356" : "350"));
    EXPECT_EQ(grid()->lineCount(), 4) << "an entry on a line adds none";
    // The same product picked with F9, in either layout.
    moveTo(5, C::kCode);
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("P02")}); });
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(cell(5, C::kPoundPrice), S("8.75"));
    EXPECT_EQ(cell(5, C::kUnitPrice), S("175"));
    // No such product: the lookup opens with the typed text; none chosen leaves the row free.
    QString key;
    ui::whenModal([&](QWidget* w) {
        key = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    typeCell(6, C::kCode, S("ZZ9 "));
    EXPECT_EQ(key, S("ZZ9"));
    EXPECT_EQ(grid()->lineCount(), 5);
    EXPECT_TRUE(cell(6, C::kName).isEmpty());
    // A vendor without a pound list row: the product's 每磅進價 8 (+ 0.5), a ream of 20 pounds.
    delete form.data();
    open(new IntakeForm(wide));
    ui::click(tool("add"));
    ui::retype(edit("txt廠商代號"), S("V02"));
    typeCell(1, C::kCode, S("P02"));
    EXPECT_EQ(cell(1, C::kPurchaseLine), S("1")) << "an empty grid";
    EXPECT_EQ(cell(1, C::kPoundPrice), S(wide ? "8" : "8.5"));
    EXPECT_EQ(cell(1, C::kUnitPrice), S(wide ? "160" : "170"));
}

// The tax entered by hand makes the line's total; a subtotal entered again taxes it anew; an
// invoice number is cut to 10 bytes, a double-byte character kept whole, with the message.
TEST_P(IntakeWindowTest, TypedTaxAndInvoiceNumbersKeepTheirLimits)
{
    open(new IntakeForm(GetParam()));
    addForV01();
    using C = IntakeForm;
    typeCell(1, C::kCode, S("P01"));
    const struct {
        int col;
        const char* typed;
        const char* stored;
        const char* tax;
        const char* total;
        bool cut;
    } cases[] = {
        {C::kSubtotal, "1234", "1234", "62", "1296", false},
        {C::kSubtotal, "10", "10", "1", "11", false},   // the half goes up
        {C::kSubtotal, "1000", "1000", "50", "1050", false},
        {C::kTax, "40", "40", "40", "1040", false},
        {C::kSubtotal, "1000", "1000", "50", "1050", false},
        {C::kSubtotal, "12345678901", "1234567890", "61728395", "1296296285", true},
        {C::kInvoice, "AB12345678X", "AB12345678", nullptr, nullptr, true},
        {C::kInvoice, "CD12345678", "CD12345678", nullptr, nullptr, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        rec.clear();
        typeCell(1, k.col, S(k.typed));
        EXPECT_EQ(cell(1, k.col), S(k.stored));
        if (k.tax) EXPECT_EQ(cell(1, C::kTax), S(k.tax));
        if (k.total) EXPECT_EQ(cell(1, C::kTotal), S(k.total));
        EXPECT_EQ(rec.texts(), k.cut ? QStringList{S("最多只可輸入10個字!")} : QStringList());
        if (k.cut) EXPECT_EQ(rec.lastTitle(), S("訊息"));
    }
    rec.clear();
    moveTo(1, C::kInvoice);
    QInputMethodEvent typed;
    typed.setCommitString(S("甲乙丙丁戊己"));
    QCoreApplication::sendEvent(QApplication::focusWidget(), &typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(cell(1, C::kInvoice), S("甲乙丙丁戊"));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字!")});
    EXPECT_EQ(grid()->lineCount(), 1);
}

// A typed line's figures: reams plus sheets / 500 to three places (half a thousandth away from
// zero), the stock item's count with it, the amount and its tax whole (a half tax up), a pound
// price times the ream weight to two places, a tax typed by hand kept and added into the total.
TEST_P(IntakeWindowTest, ATypedLinesCountAmountAndTaxRoundAsTheirFiguresSay)
{
    c().exec(S("UPDATE 紙品資料 SET 令重 = 10.1 WHERE 紙品代號 = 'P02'"));
    open(new IntakeForm(GetParam()));
    addForV01();
    using C = IntakeForm;
    const struct {
        int row, col;
        const char* typed;
        std::vector<std::pair<int, const char*>> after;
    } cases[] = {
        {1, C::kCode, "P01", {{C::kUnitPrice, "900"}}},
        {1, C::kReams, "3", {{C::kCount, "3"}}},
        {1, C::kSheets, "250", {{C::kCount, "3.5"}, {C::kItemCount, "3.5"}}},
        {1, C::kUnitPrice, "1200", {{C::kSubtotal, "4200"}, {C::kTax, "210"}, {C::kTotal, "4410"}}},
        {2, C::kCode, "P01", {}},
        {2, C::kReams, "1", {}},
        {2, C::kSheets, "333", {{C::kCount, "1.666"}}},
        {2, C::kSheets, "0.75", {{C::kCount, "1.002"}}},
        {3, C::kCode, "P03", {}},
        {3, C::kSheets, "10", {{C::kCount, "10"}}},
        {3, C::kUnitPrice, "1", {{C::kSubtotal, "10"}, {C::kTax, "1"}, {C::kTotal, "11"}}},
        {3, C::kTax, "3", {{C::kTax, "3"}, {C::kTotal, "13"}}},
        {4, C::kCode, "P02", {}},
        {4, C::kPoundPrice, "3.125", {{C::kPoundPrice, "3.125"}, {C::kUnitPrice, "31.56"}}},
        {5, C::kCode, "P01", {}},
        {5, C::kReams, "2", {}},
        {5, C::kSheets, "100", {{C::kCount, "2.2"}}},
        {5, C::kPoundPrice, "12.345", {{C::kUnitPrice, "246.9"}}},   // 令重 20
        {6, C::kCode, "P03", {}},
        {6, C::kSheets, "123.4567", {{C::kSheets, "123.457"}, {C::kCount, "123.457"}}},
        // Another product on a line with a quantity counts it by its own unit and prices it so.
        {7, C::kCode, "P01", {}},
        {7, C::kReams, "3", {}},
        {7, C::kSheets, "250", {{C::kCount, "3.5"}, {C::kSubtotal, "3150"}}},
        {7, C::kCode, "P03", {{C::kUnit, "張"}, {C::kCount, "250"}, {C::kItemCount, "250"}, {C::kSubtotal, "0"}}},
        {7, C::kUnitPrice, "3", {{C::kSubtotal, "750"}, {C::kTax, "38"}, {C::kTotal, "788"}}},
        {7, C::kCode, "P01", {{C::kUnit, "令"}, {C::kCount, "3.5"}, {C::kItemCount, "3.5"}, {C::kSubtotal, "3150"}, {C::kTotal, "3308"}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + "/" + grid()->heading(k.col).toStdString() + " " + k.typed);
        typeCell(k.row, k.col, S(k.typed));
        for (const auto& [col, text] : k.after) EXPECT_EQ(cell(k.row, col), S(text)) << grid()->heading(col).toStdString();
    }
    // Saved as shown: the last line and the totals.
    const QString shownTotal = edit("txt稅後金額")->text();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Row r = c().query(S("SELECT 令數, 令數1, 小計, 合計 FROM 進料入庫明細 WHERE 序 = 7")).front();
    EXPECT_EQ(QStringList({r.text(0), r.text(1), r.text(2), r.text(3)}).join(S(" ")), S("3.5 3.5 3150 3308"));
    EXPECT_EQ(NumberToText(db::jetVal(c().scalar(S("SELECT 稅後金額 FROM 進料入庫資料")))), shownTotal);
}

// A new document's accounts: 5201 進貨 and 2201 應付帳款 on an empty table, else the newest
// document's as they are, empty ones too.
TEST_P(IntakeWindowTest, ANewDocumentTakesTheNewestDocumentsAccounts)
{
    open(new IntakeForm(GetParam()));
    const auto accounts = [&] {
        QStringList out;
        for (int i = 0; i < 2; ++i) out << edit(QStringLiteral("txt會計科目(%1)").arg(i).toUtf8().constData())->text();
        return out.join(S("/"));
    };
    ui::click(tool("add"));
    EXPECT_EQ(accounts(), S("5201/2201"));
    const QString older = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}, "V01", S("1131201")));
    const QString newer = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}, "V01", S("1131202")));
    c().exec(S("UPDATE 進料入庫資料 SET 借方會計科目 = '5202', 貸方會計科目 = '2202' WHERE 入庫單號 = ?"), {older});
    c().exec(S("UPDATE 進料入庫資料 SET 借方會計科目 = '', 貸方會計科目 = '' WHERE 入庫單號 = ?"), {newer});
    ui::click(tool("add"));
    EXPECT_EQ(accounts(), S("/"));
    c().exec(S("UPDATE 進料入庫資料 SET 入庫日期 = '1131130' WHERE 入庫單號 = ?"), {newer});
    ui::click(tool("add"));
    EXPECT_EQ(accounts(), S("5202/2202"));
}

// The bulk add offers the purchase lines still open; one another workstation priced in full into
// its own intake document after they were offered refuses the save, changing nothing, so the goods
// are not priced twice, the cursor then on that line. A part taken meanwhile leaves the line open,
// and the save goes through.
TEST_P(IntakeWindowTest, APurchaseLinePricedElsewhereMeanwhileIsRefused)
{
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P02", 2}}));
    struct Case {
        const char* name;
        double reams;   // of the first line, priced meanwhile by another document
        bool refused;
    };
    const Case cases[] = {{"priced in full", 3, true}, {"priced in part", 1, false}};
    open(new IntakeForm(GetParam()));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        enterVendorV01();
        ASSERT_EQ(grid()->lineCount(), 2);
        auto* window = static_cast<IntakeForm*>(form.data());
        window->ReadDocument();
        const DocumentModel other = window->model();
        DocumentModel meanwhile;
        meanwhile.header = other.header;
        meanwhile.header.remove(S("入庫單號"));
        DocumentValues line = other.lines().front().values;
        line[S("令")] = k.reams;
        line[S("張")] = 0;
        line[S("令數")] = k.reams;
        meanwhile.addLine(line);
        const QString elsewhere = SaveDocument(c(), IntakeDocument(), meanwhile);
        const QString stored = test::DumpDatabase(c());
        ui::focus(edit("txt廠商代號"));
        rec.clear();
        key(Qt::Key_F8);
        if (k.refused) {
            EXPECT_EQ(rec.lastText(), S("明細第 1 筆 (採購單號「%1」第 1 序) 已批價於入庫單號「%2」, 無法儲存!").arg(purchase, elsewhere));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
            EXPECT_EQ(rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(test::DumpDatabase(c()), stored);
            EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
            EXPECT_EQ(QApplication::focusWidget(), grid());
            EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, grid()->colOf(S("採購單號"))));
        } else {
            EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
            EXPECT_EQ(db::jetVal(c().scalar(S("SELECT SUM(令數) FROM 進料入庫明細 WHERE 進貨單號 = ? AND 進貨序 = 1"), {purchase})), k.reams + 3);
        }
        for (const db::Row& r : c().query(S("SELECT 入庫單號 FROM 進料入庫資料 ORDER BY 入庫單號")))
            RemoveDocument(c(), IntakeDocument(), r.text(0));
    }
}

// The bulk add takes the open lines of the kind chosen in 單別, or of both kinds on its empty entry,
// never a deposit's, each for what is still open of it beside its whole 令 and 張; a return's line
// counts against the totals, also as saved.
TEST_P(IntakeWindowTest, TheBulkAddTakesTheChosenKindsOpenLinesAndAReturnCountsAgainst)
{
    const QString sale = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    const QString ret = SaveDocument(c(), PurchaseDocument(), pt::purchase("退貨", {{"P01", 1}}));
    SaveDocument(c(), PurchaseDocument(), pt::purchase("寄存", {{"P01", 1}}));
    // One of the three reams bought is priced already.
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 令數) VALUES ('X1', 1, ?, 1, '進貨', 1)"), {sale});
    KeepReceivedQuantities(c(), {sale});
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    ui::retype(edit("txt付款年月"), pt::kMonth);
    ui::retype(edit("txt發票稅率"), S("5"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    const struct {
        int kind;   // 0 進貨, 1 退貨, 2 the empty entry
        const char* added;
        QStringList purchases;
    } cases[] = {{1, "整批新增 1 筆明細資料!", {ret}}, {2, "整批新增 1 筆明細資料!", {ret, sale}}, {0, "整批新增 0 筆明細資料!", {ret, sale}},
                 {2, "整批新增 0 筆明細資料!", {ret, sale}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        combo("cbo單別")->setCurrentIndex(k.kind);
        ui::click(ui::find<QPushButton>(form, S("scmd整批新增")));
        EXPECT_EQ(rec.lastText(), S(k.added));
        QStringList purchases;
        for (int row = 1; row <= grid()->lineCount(); ++row) purchases << cell(row, IntakeForm::kPurchase);
        EXPECT_EQ(purchases, k.purchases);
    }
    EXPECT_EQ(cell(2, IntakeForm::kCount), S("2"));
    EXPECT_EQ(cell(2, IntakeForm::kReams), S("3"));
    // 2 x 900 bought, 1 x 900 returned.
    EXPECT_EQ(cell(1, IntakeForm::kSubtotal), S("900"));
    EXPECT_EQ(cell(2, IntakeForm::kSubtotal), S("1800"));
    const QStringList totals{edit("txt總計")->text(), edit("txt稅額")->text(), edit("txt稅後金額")->text()};
    EXPECT_EQ(totals, (QStringList{S("900"), S("45"), S("945")}));
    combo("cbo單別")->setCurrentIndex(0);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Row h = c().query(S("SELECT 總計, 稅額, 稅後金額 FROM 進料入庫資料 WHERE 入庫單號 = ?"), {edit("txt入庫單號")->text()}).front();
    EXPECT_EQ(QStringList({VariantText(h[0]), VariantText(h[1]), VariantText(h[2])}), totals);
    EXPECT_TRUE(pt::intakeMatchesLines(c()).isEmpty()) << pt::intakeMatchesLines(c()).toStdString();
}


// A vendor price list that cannot be read is told under its own title, and the line still comes in:
// a product typed or picked at the product's own prices, a purchase line picked at the purchase
// line's.
TEST_P(IntakeWindowTest, AVendorPriceListThatCannotBeReadIsToldAndTheLineComesInAtItsOwnPrices)
{
    registerForm(S("frm進貨輔助視窗_進料"), [] { return new PickOf("frm進貨輔助視窗_進料"); });
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    open(new IntakeForm(GetParam()));
    addForV01();
    c().exec(S("DROP TABLE 廠商牌價明細_令"));   // P01 is priced per ream
    const auto titles = [this] {
        QStringList out;
        for (const RecordedMessage& m : rec.messages()) out << m.title;
        return out;
    };
    const auto prices = [this](int row) {
        return QStringList({cell(row, IntakeForm::kCode), cell(row, IntakeForm::kListPrice), cell(row, IntakeForm::kDiscount),
                            cell(row, IntakeForm::kUnitPrice), cell(row, IntakeForm::kSubtotal)});
    };
    rec.clear();
    typeCell(1, IntakeForm::kCode, S("P01"));
    EXPECT_EQ(titles(), QStringList{S("依紙品代號取得單價錯誤")});
    EXPECT_FALSE(grid()->isEditing());
    EXPECT_EQ(prices(1), QStringList({S("P01"), S("1000"), S("80"), S("0"), S("0")})) << "the product's list price and discount";

    rec.clear();
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("P01"), S("道林紙")}); });
    moveTo(2, IntakeForm::kCode);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_EQ(titles(), QStringList{S("依紙品代號取得單價錯誤")});
    EXPECT_EQ(prices(2), QStringList({S("P01"), S("1000"), S("80"), S("0"), S("0")}));

    rec.clear();
    ui::whenModal([&](QWidget* w) { test::answerLookup(w, {pt::kDate, S("進貨"), purchase, S("1")}); });
    moveTo(3, IntakeForm::kPurchase);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_EQ(titles(), QStringList{S("依紙品代號取得單價錯誤")}) << "once, for the line picked";
    EXPECT_EQ(prices(3), QStringList({S("P01"), S("1000"), S("80"), S("100"), S("300")})) << "the purchase line's own price";
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(edit("txt總計")->text(), S("300"));
}

// A save or a delete the database fails for another reason than a taken number (here the voucher
// lines' table is missing): the database's words under the operation's title with the stop icon,
// nothing of it stored, the window in its mode with what was typed, the pointer the normal one.
TEST_P(IntakeWindowTest, ASaveOrDeleteTheDatabaseFailsLeavesTheWindowAndTheDatabase)
{
    const QString table = S("轉帳傳票作業明細");
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    open(new IntakeForm(GetParam()));
    enterVendorV01();
    edit("txt付款年月")->setText(pt::kMonth);
    test::ExpectFailsWhileTableIsMissing(c(), rec, table, S("儲存錯誤"), [&] { key(Qt::Key_F8); });
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->lineCount(), 1);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = edit("txt入庫單號")->text();

    edit("txt備註")->setText(S("改"));
    test::ExpectFailsWhileTableIsMissing(c(), rec, table, S("更新錯誤"), [&] { key(Qt::Key_F8); });
    test::ExpectFailsWhileTableIsMissing(c(), rec, table, S("刪除錯誤"), [&] { key(Qt::Key_F3); });
    EXPECT_EQ(rec.texts().front(), S("確定要刪除此筆資料?"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt入庫單號")->text(), number);
    EXPECT_EQ(edit("txt備註")->text(), S("改"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, IntakeWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? std::string("Wide") : std::string("Normal"); });

} // namespace
