// The intake pricing window in both layouts, driven as a clerk drives it: the vendor's Enter adds
// the open purchase lines priced from the vendor's list, the save stores what the window showed and
// the document opened again shows the same.
#include "purchasing/Forms.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "PurchaseTestSupport.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "accounting/Vouchers.h"
#include "pricing/Forms.h"
#include "purchasing/IntakeDocument.h"
#include "purchasing/IntakeForm.h"
#include "support/EditLogin.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "IntakeTestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>
#include <QPushButton>

using pt::u;

namespace {

class IntakeWindowTest : public test::FormTest<IntakeForm>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        test::FormTest<IntakeForm>::SetUp();
        SetTodayFunction([] { return QDate(2024, 12, 2); });
        pt::prepare(c());
        registerPricingForms();
        if (!hasForm(u("frm未入庫查詢"))) registerPurchasingForms();
        EditLogin([](LoginSettings& s) {
            s.switches.autoPricing = u("0");
            s.switches.autoPricingAccumulate = u("0");
        });
        c().exec(u("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5202', '進貨退出折讓')"));
    }
    void TearDown() override
    {
        SetTodayFunction({});
        test::FormTest<IntakeForm>::TearDown();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, u("fml明細")); }
    // Every line as "heading=value" texts of the columns a clerk sees, and the header.
    QStringList shown()
    {
        QStringList out;
        for (const char* name : {"txt入庫單號", "txt入庫日期", "txt廠商代號", "txt付款年月", "txt總計", "txt稅額", "txt稅後金額"})
            out << u(name) + u("=") + edit(name)->text();
        out << ui::find<QLabel>(form, u("lbl廠商簡稱"))->text();
        SheetGrid* g = grid();
        for (int row = 1; row <= g->lineCount(); ++row)
            for (int col = IntakeForm::kPurchase; col <= IntakeForm::kPaid; ++col)
                out << u("%1/%2=%3").arg(row).arg(g->heading(col), g->textRC(row, col));
        return out;
    }
};

TEST_P(IntakeWindowTest, VendorEnterAddsTheOpenLinesAtTheVendorsPricesAndTheSavedDocumentShowsAgain)
{
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P02", 2, 250}, {"P04", 0, 40, 5}}));
    open(new IntakeForm(GetParam()));
    EXPECT_EQ(form->objectName(), GetParam() ? u("frm進料入庫作業1") : u("frm進料入庫作業"));
    EXPECT_EQ(rec.lastText(), u("資料庫無任何資料, 請先新增資料!"));
    ui::click(tool("add"));
    EXPECT_EQ(rf()->currentMode(), u("新增"));
    ui::retype(edit("txt廠商代號"), u("v01"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    EXPECT_EQ(rec.lastText(), u("整批新增 3 筆明細資料!"));
    EXPECT_EQ(edit("txt付款年月")->text(), pt::kMonth);
    EXPECT_EQ(edit("txt發票稅率")->text(), u("5"));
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
        EXPECT_EQ(g->textRC(row, IntakeForm::kCode), u(e.product));
        EXPECT_EQ(g->textRC(row, IntakeForm::kCount), u(e.count));
        EXPECT_EQ(g->textRC(row, IntakeForm::kListPrice), u(e.list));
        EXPECT_EQ(g->textRC(row, IntakeForm::kDiscount), u(e.discount));
        EXPECT_EQ(g->textRC(row, IntakeForm::kUnitPrice), u(e.price));
        EXPECT_EQ(g->textRC(row, IntakeForm::kSubtotal), u(e.subtotal));
        EXPECT_EQ(g->textRC(row, IntakeForm::kTax), u(e.tax));
    }
    EXPECT_EQ(edit("txt稅後金額")->text(), u("3491"));
    // The ream line's list price: the discount to 80 % gives 800 a ream.
    ui::whenModal([&](QWidget* dialog) {
        auto* discount = ui::find<QLineEdit>(dialog, u("txt折扣"));
        ui::retype(discount, u("80"));
        ui::key(discount, Qt::Key_Return);
        ui::click(ui::find<QPushButton>(dialog, u("scmd確定")));
    });
    ui::click(g->viewport(), Qt::LeftButton, g->visualRect(g->model()->index(0, IntakeForm::kPick - 1)).center());
    EXPECT_EQ(g->textRC(1, IntakeForm::kUnitPrice), u("800"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kSubtotal), u("2400"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kTax), u("120"));
    EXPECT_EQ(edit("txt稅後金額")->text(), u("3176"));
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
    EXPECT_EQ(g->textRC(2, IntakeForm::kUnitPrice), u("170"));
    const QStringList before = shown();

    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), u("修改"));
    const QString number = edit("txt入庫單號")->text();
    EXPECT_EQ(number, u("1131202001"));
    EXPECT_EQ(db::jetVal(c().scalar(u("SELECT 稅後金額 FROM 進料入庫資料 WHERE 入庫單號 = ?"), {number})), 3176);
    EXPECT_EQ(db::jetVal(c().scalar(u("SELECT COUNT(*) FROM 進貨批價查詢 WHERE 進貨單號 = ? AND 令數 <> 已入數量"), {purchase})), 0);
    EXPECT_FALSE(FindAutomaticVoucher(c(), kVoucherTagIntake, number).isEmpty());
    EXPECT_TRUE(pt::intakeMatchesLines(c()).isEmpty()) << pt::intakeMatchesLines(c()).toStdString();

    delete form.data();
    ui::settle();
    auto* again = new IntakeForm(GetParam());
    again->openOn({.key = number});
    open(again);
    QStringList after = shown();
    after.replace(0, u("txt入庫單號=") + number);
    QStringList expectedShown = before;
    expectedShown.replace(0, u("txt入庫單號=") + number);
    EXPECT_EQ(after, expectedShown);
    // Nothing is left to add for the vendor.
    rec.clear();
    bool asked = false;
    ui::whenModal([&](QWidget* lookup) {
        asked = lookup->objectName() == u("frm未入庫查詢");
        ui::key(lookup, Qt::Key_Escape);
    });
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    EXPECT_TRUE(asked) << "no open lines: the vendors with open lines are offered";
    EXPECT_EQ(grid()->lineCount(), 3);
}

// A product typed into a free line takes the vendor's list price, then the quantity prices it.
TEST_P(IntakeWindowTest, AProductTypedIntoAFreeLineTakesTheVendorsPrice)
{
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    ui::retype(edit("txt付款年月"), pt::kMonth);
    ui::retype(edit("txt發票稅率"), u("5"));
    SheetGrid* g = grid();
    auto typeCell = [&](int row, int col, const QString& text) {
        ui::focus(g);
        g->setActiveCell(row, col);
        ui::settle();
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    };
    ui::retype(edit("txt廠商代號"), u("V01"));
    typeCell(1, IntakeForm::kCode, u("p01"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kCode), u("P01"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kName), u("道林紙"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kPurchaseLine), u("1"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kKind), u("進貨"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kUnitPrice), u("900"));
    typeCell(1, IntakeForm::kReams, u("2"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kCount), u("2"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kSubtotal), u("1800"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kTax), u("90"));
    // No such product and none chosen: the entry is cancelled.
    ui::whenModal([](QWidget* lookup) { ui::key(lookup, Qt::Key_Escape); });
    typeCell(2, IntakeForm::kCode, u("ZZ9"));
    EXPECT_TRUE(g->textRC(2, IntakeForm::kName).isEmpty());
    EXPECT_EQ(g->lineCount(), 1);
    if (!QApplication::focusWidget()) ui::focus(g);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ui::settle();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("資料儲存完畢!"));
    EXPECT_EQ(db::jetVal(c().scalar(u("SELECT 稅後金額 FROM 進料入庫資料"))), 1890);
}

// The purchase-line lookup as the window meets it: what it was asked, and the line chosen.
class PurchaseLinePick : public LookupWindow {
public:
    PurchaseLinePick() { setObjectName(u("frm進貨輔助視窗_進料")); }
    db::Rows ReadList(const QString&) override { return {}; }
};

// F9 in a purchase-number cell adds the chosen open purchase line after the last line.
TEST_P(IntakeWindowTest, F9AddsTheChosenPurchaseLine)
{
    registerForm(u("frm進貨輔助視窗_進料"), [] { return new PurchaseLinePick; });
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P04", 0, 40, 5}}));
    open(new IntakeForm(GetParam()));
    ui::click(tool("add"));
    ui::retype(edit("txt廠商代號"), u("V01"));
    ui::retype(edit("txt發票稅率"), u("5"));
    LookupRequest asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupRequest(w);
        test::answerLookup(w, {pt::kDate, u("進貨"), purchase, u("2")});
    });
    SheetGrid* g = grid();
    ui::focus(g);
    g->setActiveCell(1, IntakeForm::kPurchase);
    QTest::keyClick(g, Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(asked.partyCode, u("V01"));
    ASSERT_EQ(g->lineCount(), 1);
    EXPECT_EQ(g->textRC(1, IntakeForm::kCode), u("P04"));
    EXPECT_EQ(g->textRC(1, IntakeForm::kSubtotal), u("200"));
    // A second F9 offers the lines not in the grid.
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupRequest(w);
        test::answerLookup(w, {});
    });
    g->setActiveCell(2, IntakeForm::kPurchase);
    QTest::keyClick(g, Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(asked.exclude, QStringList{purchase + u("2")});
    EXPECT_EQ(g->lineCount(), 1);
}

// A deposit priced automatically keeps its kind through the window's save.
TEST_P(IntakeWindowTest, TheStoredKindIsShownAndKept)
{
    DocumentModel d;
    d.header[u("入庫日期")] = pt::kDate;
    d.header[u("付款年月")] = pt::kMonth;
    d.header[u("廠商代號")] = u("V01");
    d.header[u("單別")] = u("寄存");
    d.addLine({{u("進貨單號"), QString()}, {u("進貨序"), 1}, {u("單別"), u("寄存")}, {u("紙品代號"), u("P04")}, {u("令數"), 2.0},
               {u("單價"), 10.0}, {u("單位"), u("支")}, {u("計價單位"), u("支")}, {u("小計"), 20.0}, {u("稅額"), 1.0}, {u("合計"), 21.0}});
    const QString number = SaveDocument(c(), IntakeDocument(), d);
    open(new IntakeForm(GetParam()));
    EXPECT_EQ(edit("txt入庫單號")->text(), number);
    EXPECT_EQ(combo("cbo單別")->currentText(), u("寄存"));
    ui::retype(edit("txt備註"), u("remark"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("資料更新完畢!"));
    EXPECT_EQ(c().scalar(u("SELECT 單別 || '/' || 備註 FROM 進料入庫資料")).toString(), u("寄存/remark"));
}

// The vendor button opens the lookup of the vendors with lines still to receive: a vendor whose
// purchase is received in full is not listed; the one taken fills the header and brings its line.
TEST_P(IntakeWindowTest, TheVendorButtonListsTheVendorsWithLinesToReceive)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    const QString received = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2}}, "V02"));
    DocumentModel x = it::intake({}, "V02");
    DocumentValues line = it::lineValues({"P01", 2, 900}, 1, 0);
    line[u("進貨單號")] = received;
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
            listed << lookup->grid()->textMatrix(row, 0).trimmed() + u("/") + lookup->grid()->textMatrix(row, 2).trimmed();
        lookup->TakeLookupRow();
    });
    ui::click(ui::find<QPushButton>(form, u("scmd廠商代號")));
    EXPECT_EQ(name, u("frm未入庫查詢"));
    EXPECT_EQ(listed, QStringList{u("V01/") + pt::kMonth});
    EXPECT_EQ(edit("txt廠商代號")->text().trimmed(), u("V01"));
    EXPECT_EQ(grid()->lineCount(), 1);
}

// scmd未入庫查詢, in add mode only, takes the vendor, its tax rate and this month, and adds no line.
TEST_P(IntakeWindowTest, TheNotReceivedButtonTakesTheVendorAndThisMonthOnly)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}));
    open(new IntakeForm(GetParam()));
    auto* button = ui::find<QPushButton>(form, u("scmd未入庫查詢"));
    EXPECT_FALSE(button->isEnabled()) << "a stored document on show";
    ui::click(tool("add"));
    ASSERT_TRUE(button->isEnabled());
    LookupRequest asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupRequest(w);
        test::answerLookup(w, {u(" V01 "), u("甲紙廠"), u("11310"), QString(), u("5")});
    });
    ui::click(button);
    EXPECT_TRUE(asked.key.isEmpty());
    EXPECT_EQ(edit("txt廠商代號")->text(), u("V01"));
    EXPECT_EQ(ui::find<QLabel>(form, u("lbl廠商簡稱"))->text(), u("甲紙廠"));
    EXPECT_EQ(edit("txt發票稅率")->text(), u("5"));
    EXPECT_EQ(edit("txt付款年月")->text(), pt::kMonth) << "this month, not the chosen row's";
    EXPECT_EQ(grid()->lineCount(), 0);
    // Nothing chosen: the header stays.
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {}); });
    ui::click(button);
    EXPECT_EQ(edit("txt廠商代號")->text(), u("V01"));
}

// Toolbar2: 整批調整 opens the chooser modally; 廠商 is refused without the vendor right.
TEST_P(IntakeWindowTest, Toolbar2OpensTheChooserAndChecksTheVendorRight)
{
    if (!hasForm(u("frm整批調整")))
        registerForm(u("frm整批調整"), [] {
            auto* d = new QDialog;
            d->setObjectName(u("frm整批調整"));
            return d;
        });
    open(new IntakeForm(GetParam()));
    QString shown;
    ui::whenModal([&](QWidget* w) {
        shown = w->objectName();
        w->close();
    });
    ui::click(tool("整批調整"));
    EXPECT_EQ(shown, u("frm整批調整"));
    EXPECT_TRUE(ui::find<QWidget>(form, u("Toolbar2"))->isEnabled());
    EditLogin([](LoginSettings& s) { s.features.basic = u("10"); });
    rec.clear();
    ui::click(tool("廠商"));
    EXPECT_EQ(rec.texts(), QStringList{u("你的權限無法使用該項功能!")});
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), u("frm廠商管理系統"));
}

// The query page's check boxes narrow the list, each alone and together.
TEST_P(IntakeWindowTest, TheQueryCheckBoxesNarrowTheList)
{
    DocumentModel plain = it::intake({{"P01", 2, 900}, {"P04", 1, 12}});
    plain.header[u("審核")] = 1;
    plain.line(plain.lines().front().number)->values[u("發票號碼")] = u("AB123");
    DocumentModel other = it::intake({{"P01", 1, 900}, {"P04", 1, 0}}, "V02");
    other.line(other.lines().front().number)->values[u("議價")] = 880;
    const QString a = SaveDocument(c(), IntakeDocument(), plain);
    const QString b = SaveDocument(c(), IntakeDocument(), other);
    open(new IntakeForm(GetParam()));
    key(Qt::Key_F2);
    auto listed = [&] {
        QStringList out;
        auto* list = ui::find<ResultGrid>(form, u("MSHFlexGrid1"));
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
        auto* box = ui::find<QCheckBox>(form, u(k.box));
        ui::clickBox(box);
        EXPECT_EQ(listed(), k.found);
        ui::clickBox(box);
    }
    ui::clickBox(ui::find<QCheckBox>(form, u("chk未填發票")));
    ui::clickBox(ui::find<QCheckBox>(form, u("chk議價查詢")));
    EXPECT_EQ(listed(), QStringList{b}) << "both at once";
    ui::clickBox(ui::find<QCheckBox>(form, u("chk議價查詢")));
    ui::clickBox(ui::find<QCheckBox>(form, u("chk未審核")));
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
    const QString monthStart = RocDateDaysAgo30().left(5) + u("01");
    const struct {
        const char* button;
        const char* mode;
        QString from, to;
        QStringList listed;
    } cases[] = {
        {"search", "查詢", monthStart, MonthEndRocDate(), {b, o, a}},   // V01 newest first, then V02
        {"search1", "查詢1", monthStart, MonthEndRocDate(), {b, a, o}},
        {"查當日", "查當日", TodayRocDate(), TodayRocDate(), {b, a}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.button);
        ui::click(tool(k.button));
        EXPECT_EQ(qobject_cast<RecordForm*>(form)->currentMode(), u(k.mode));
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), k.from);
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), k.to);
        for (const char* pressed : {"search", "search1", "查當日"})
            EXPECT_EQ(form->findChild<QAction*>(u(pressed))->isChecked(), std::string(pressed) == k.button) << pressed;
        EXPECT_EQ(listedKeys(), k.listed);
    }
}

// The vendor and month filters: the page opens on this payment month; typing in a filter reruns the list.
TEST_P(IntakeWindowTest, TheVendorAndMonthFiltersNarrowTheList)
{
    const QString a = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 2, 900}}));
    const QString b = SaveDocument(c(), IntakeDocument(), it::intake({{"P01", 1, 900}}, "V02"));
    DocumentModel earlier = it::intake({{"P04", 1, 12}});
    earlier.header[u("付款年月")] = u("11311");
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
    typed.setCommitString(u("甲"));
    QCoreApplication::sendEvent(edit("txt查詢(0)"), &typed);
    EXPECT_EQ(listedKeys(), (QStringList{a, e}));
    ui::retype(edit("txt查詢(0)"), u("v02"));
    EXPECT_EQ(listedKeys(), QStringList{b}) << "the code, as typed in any case";
    ui::retype(edit("txt查詢(1)"), u("11311"));
    EXPECT_TRUE(listedKeys().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, IntakeWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? std::string("Wide") : std::string("Normal"); });

} // namespace
