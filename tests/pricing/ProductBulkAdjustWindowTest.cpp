// The bulk adjustment windows of product list prices driven as a user drives them, in the normal
// and the wide layout, and their chooser's choice between the two.
#include "EditLogin.h"
#include "PricingWindows.h"
#include "admin/Permissions.h"
#include "admin/SystemSettings.h"
#include "common/WideScreen.h"
#include "master/ProductForms.h"
#include "pricing/ProductBulkAdjustForm.h"
#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QRegularExpression>
#include <QToolButton>

using namespace pt;

namespace {

class BulkWindowTest : public test::FormTest<QDialog> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
        addCategory(c(), S("A01"), S("銅版"));
        addBrand(c(), S("1"), S("正隆"));
        addPhrase(c(), S("16-001"), S("16-基重"), S("150"));
        addPhrase(c(), S("15-001"), S("15-尺寸"), S("31*43"));
        addPhrase(c(), S("19-001"), S("19-小類"), S("雪銅"));
        auto product = [&](const char* code, const char* unit, double l, double w, double reamWeight) {
            addProduct(c(), S(code), {{"紙品名稱", S("雪銅") + S(code)}, {"廠牌", S("正隆")}, {"類別", S("銅版")},
                                      {"計價單位", S(unit)}, {"長", l}, {"寬", w}, {"基重", 150.0}, {"令重", reamWeight},
                                      {"規格單位", S("英吋")}, {"折扣前銷貨牌價", 1000.0}, {"銷貨牌價折扣", 100.0},
                                      {"銷貨牌價", 1000.0}, {"折扣前進貨牌價", 800.0}, {"進貨牌價折扣", 100.0},
                                      {"進貨牌價", 800.0}, {"每磅售價", 2.0}, {"每磅進價", 1.5}});
        };
        product("R1", "令", 31, 43, 40);
        product("R2", "令", 43, 31, 40);
        product("R4", "令", 25, 35, 40);
        product("S1", "張", 31, 43, 40);
        product("L1", "磅", 31, 43, 20.5);
        product("O1", "支", 31, 43, 0);
    }

    ProductBulkAdjustForm* openWindow(const QString& name)
    {
        auto* w = dynamic_cast<ProductBulkAdjustForm*>(createForm(name));
        open(w);
        ui::settle();
        return w;
    }
    ProductBulkAdjustForm* window() { return static_cast<ProductBulkAdjustForm*>(form.data()); }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    QString cell(int row, int col) { return grid()->textRC(row, col); }
    QString panel() { return ui::find<QLabel>(form, S("StatusBar1_2"))->text(); }
    bool saveEnabled() { return button("scmd整批調整令價")->isEnabled() && tool("save")->isEnabled(); }
    double price(const char* product, const char* column)
    {
        return c().scalar(S("SELECT %1 FROM 紙品資料 WHERE 紙品代號 = ?").arg(S(column)), {S(product)}).toDouble();
    }
    void chooseCategory(const QString& text)
    {
        edit("txt紙類代號")->setText(text);
        ui::key(edit("txt紙類代號"), Qt::Key_Return);
    }
    void listProducts() { ui::click(button("scmd篩選資料")); }
};

class BulkLayouts : public BulkWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    // The window of `name` in the layout under test (the wide one's name has a 1 before any "_厚紙").
    QString layoutName(const char* name)
    {
        QString n = S(name);
        if (!GetParam()) return n;
        const int at = n.indexOf(S("_厚紙"));
        return at < 0 ? n + S("1") : n.insert(at, S("1"));
    }
    // The ream window in this layout, listing 銅版 of basis weight 150 in `size` at `price` and `discount`.
    void listReams(const char* size, const char* price, const char* discount)
    {
        openWindow(layoutName("frm紙品整批令價調整作業"));
        chooseCategory(S("銅版"));
        ui::retype(combo("cbo基重"), S("150"));
        ui::retype(combo("cbo尺寸"), S(size));
        ui::retype(edit("txt折扣前令價"), S(price));
        ui::retype(edit("txt折扣"), S(discount));
        listProducts();
    }
};

TEST_P(BulkLayouts, TheReamWindowListsAdjustsAndSavesTheSameRowsInEitherLayout)
{
    const bool wide = GetParam();
    WriteSystemStamp(c(), S("紙品整批令價調整時間"), S("2023/12/01 09:00:00"));
    openWindow(wide ? S("frm紙品整批令價調整作業1") : S("frm紙品整批令價調整作業"));
    EXPECT_EQ(form->objectName(), wide ? S("frm紙品整批令價調整作業1") : S("frm紙品整批令價調整作業"));
    EXPECT_EQ(form->windowTitle(), S("紙品整批令價調整"));
    EXPECT_EQ(window()->wideLayout(), wide);
    EXPECT_EQ(form->width() >= 1000, wide);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl上次調整日期"))->text(), S("2023/12/01 09:00:00"));
    EXPECT_EQ(combo("cbo收付選擇")->currentText(), S("銷貨"));
    EXPECT_EQ(combo("cbo基重")->itemText(0), S("150"));
    EXPECT_FALSE(saveEnabled());

    // The checks in their order, each under 錯誤.
    struct Step {
        std::function<void()> fill;
        const char* message;
    } const steps[] = {
        {[] {}, "「紙類」欄位不可為空白!"},
        {[&] { chooseCategory(S("銅版")); }, "「基重」欄位不可為空白或是為零!"},
        {[&] { ui::retype(combo("cbo基重"), S("150")); }, "「尺寸」欄位不可為空白!"},
        {[&] { ui::retype(combo("cbo尺寸"), S("43*31")); }, "「折前令價」欄位不可為空白!"},
        {[&] { ui::retype(edit("txt折扣前令價"), S("1250")); }, "「折扣」欄位不可為空白!"},
    };
    for (const Step& s : steps) {
        s.fill();
        rec.clear();
        listProducts();
        EXPECT_EQ(rec.lastText(), S(s.message));
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    }
    EXPECT_EQ(edit("txt紙類代號")->text(), S("A01"));
    ui::retype(edit("txt折扣"), S("90"));
    rec.clear();
    listProducts();
    EXPECT_TRUE(rec.empty());
    ASSERT_EQ(window()->LoadedRowCount(), 2);
    EXPECT_EQ(cell(1, 1), S("R1"));
    EXPECT_EQ(cell(2, 1), S("R2"));   // the size turned round
    EXPECT_EQ(cell(1, 9), S("1250"));
    EXPECT_EQ(cell(1, 10), S("90"));
    EXPECT_EQ(cell(1, 11), S("1125"));
    EXPECT_EQ(panel(), S("2"));
    EXPECT_TRUE(saveEnabled());

    // A single line corrected: the discount sets the net price; letters are refused.
    enterCell(grid(), 2, 10, S("95"));
    EXPECT_EQ(cell(2, 10), S("95.00"));
    EXPECT_EQ(cell(2, 11), S("1187.5"));
    enterCell(grid(), 2, 1, S("x"));
    EXPECT_EQ(cell(2, 1), S("R2"));

    ui::click(button("scmd整批調整令價"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(price("R1", "折扣前銷貨牌價"), 1250);
    EXPECT_DOUBLE_EQ(price("R1", "銷貨牌價"), 1125);
    EXPECT_DOUBLE_EQ(price("R2", "銷貨牌價折扣"), 95);
    EXPECT_DOUBLE_EQ(price("R2", "銷貨牌價"), 1187.5);
    EXPECT_DOUBLE_EQ(price("R1", "進貨牌價"), 800);   // the purchase side stays
    EXPECT_DOUBLE_EQ(price("R4", "銷貨牌價"), 1000);  // not listed
    const QString stamp = ReadSystemStamp(c(), S("紙品整批令價調整時間"));
    EXPECT_TRUE(QRegularExpression(S("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(stamp).hasMatch()) << stamp.toStdString();
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl上次調整日期"))->text(), stamp);
    // The listing stays: it can be saved again.
    EXPECT_TRUE(saveEnabled());
}


// An over-long entry in a ream line is refused with the limit's message: the cell and the net price
// worked from it stay as they were, never cut to another number the save would write (eleven digits
// once kept their first ten, a tenth of the price typed). An entry of the limit's length is taken.
TEST_P(BulkLayouts, AReamLinesOverLongPriceOrDiscountIsRefusedAndTheCellKept)
{
    listReams("43*31", "1250", "90");
    ASSERT_EQ(window()->LoadedRowCount(), 2);
    const struct {
        int col;
        const char *typed, *message;   // "" taken
        const char *after, *net;       // nullptr: as it was
    } cases[] = {{9, "12345678901", "最多只可輸入10個字元!", nullptr, nullptr},
                 {10, "1234567", "最多只可輸入6個字元!", nullptr, nullptr},
                 {11, "12345678901", "最多只可輸入10個字元!", nullptr, nullptr},
                 {9, "1234567890", "", "1234567890.00", "1111111101"},
                 {10, "123456", "", "123456.00", "1524148134278.4"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        SCOPED_TRACE(k.col);
        const QString before = cell(1, k.col), netBefore = cell(1, 11);
        rec.clear();
        enterCell(grid(), 1, k.col, S(k.typed));
        if (*k.message) {
            EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
            EXPECT_EQ(rec.lastTitle(), S("訊息"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        } else {
            EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        }
        EXPECT_EQ(cell(1, k.col), k.after ? S(k.after) : before);
        EXPECT_EQ(cell(1, 11), k.net ? S(k.net) : netBefore);
    }
    // What the apply writes is what the cells hold: nothing of the refused entries.
    ui::click(button("scmd整批調整令價"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(price(cell(1, 1).toUtf8().constData(), "折扣前銷貨牌價"), 1234567890);
}

// A price of 0 scales each listed price by its product's area over the typed size's, both in the
// product's own unit, as the listing matched the size: a 台尺 product of the typed size keeps its price.
TEST_P(BulkLayouts, APriceOf0ScalesByTheAreaInTheProductsOwnUnit)
{
    addProduct(c(), S("T1"), {{"紙品名稱", S("雪銅T1")}, {"廠牌", S("正隆")}, {"類別", S("銅版")}, {"計價單位", S("令")},
                              {"長", 3.0}, {"寬", 4.0}, {"基重", 150.0}, {"令重", 40.0}, {"規格單位", S("台尺")},
                              {"折扣前銷貨牌價", 1000.0}, {"銷貨牌價折扣", 100.0}, {"銷貨牌價", 1000.0}});
    listReams("4*3", "0", "100");
    ASSERT_EQ(window()->LoadedRowCount(), 1);
    EXPECT_EQ(cell(1, 1), S("T1"));
    EXPECT_EQ(cell(1, 9), S("1000"));
    EXPECT_EQ(cell(1, 11), S("1000"));
}

// A size without a leading number matches every size, and a price of 0 then has no area to scale
// by: the listing stops under the window's own error title and lists nothing.
TEST_P(BulkLayouts, ASizeWithoutANumberAndAPriceOf0StopTheListingUnderTheWindowsTitle)
{
    struct Case {
        const char* window;
        const char* priceBox;
        const char* title;
    } const cases[] = {
        {"frm紙品整批張價調整作業", "txt折扣前張價", "整批調整張價錯誤"},
        {"frm紙品整批令價調整作業", "txt折扣前令價", "整批調整令價錯誤"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        openWindow(layoutName(k.window));
        chooseCategory(S("銅版"));
        ui::retype(combo("cbo基重"), S("150"));
        ui::retype(combo("cbo尺寸"), S("x*43"));
        ui::retype(edit(k.priceBox), S("0"));
        ui::retype(edit("txt折扣"), S("100"));
        rec.clear();
        listProducts();
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_FALSE(saveEnabled());
    }
}

TEST_P(BulkLayouts, AChangeOfTheSelectionWithdrawsTheListingButTheNameFragmentDoesNot)
{
    openWindow(layoutName("frm紙品整批張價調整作業"));
    EXPECT_EQ(window()->wideLayout(), GetParam());
    EXPECT_EQ(form->windowTitle(), S("紙品整批張價調整"));
    chooseCategory(S("A01"));
    ui::retype(combo("cbo基重"), S("150"));
    ui::retype(combo("cbo尺寸"), S("31*43"));
    ui::retype(edit("txt折扣前張價"), S("3.456"));
    ui::retype(edit("txt折扣"), S("100"));
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 1);
    EXPECT_EQ(cell(1, 1), S("S1"));
    EXPECT_EQ(cell(1, 9), S("3.46"));

    combo("cbo小類")->setEditText(S("不存在"));   // Chinese comes from the input method
    EXPECT_EQ(window()->LoadedRowCount(), 1);
    EXPECT_EQ(cell(1, 1), S("S1"));
    // Listing again with no match: the save stays enabled and then stores nothing.
    listProducts();
    EXPECT_EQ(rec.lastText(), S("查無任何符合資料!"));
    EXPECT_EQ(window()->LoadedRowCount(), 0);
    EXPECT_TRUE(saveEnabled());
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("無任何資料!"));
    EXPECT_EQ(ReadSystemStamp(c(), S("紙品整批張價調整時間")), QString());

    combo("cbo小類")->setEditText(QString());
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 1);
    combo("cbo收付選擇")->setFocus();
    ui::key(combo("cbo收付選擇"), Qt::Key_Down);
    EXPECT_EQ(combo("cbo收付選擇")->currentText(), S("進貨"));
    EXPECT_EQ(cell(1, 1), QString());
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(panel(), S("0"));
}

TEST_P(BulkLayouts, ThePoundWindowSetsThePoundPriceAndTheReamPriceThatFollows)
{
    openWindow(layoutName("frm紙品整批磅價調整作業"));
    EXPECT_EQ(form->windowTitle(), S("紙品整批磅價調整"));
    EXPECT_EQ(window()->wideLayout(), GetParam());
    chooseCategory(S("A01"));
    listProducts();
    EXPECT_EQ(rec.lastText(), S("「磅價」欄位不可為空白!"));
    ui::retype(edit("txt每磅單價"), S("12.5"));
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 1);
    EXPECT_EQ(cell(1, 8), S("12.5"));
    EXPECT_EQ(cell(1, 9), S("256.25"));   // 20.5 x 12.5
    // The normal layout shows both prices to two decimals, the wide one the pound price to three
    // and the ream price to one.
    EXPECT_EQ(grid()->displayTextRC(1, 8), GetParam() ? S("12.500") : S("12.50"));
    EXPECT_EQ(grid()->displayTextRC(1, 9), GetParam() ? S("256.3") : S("256.25"));
    enterCell(grid(), 1, 8, S("30"));
    EXPECT_EQ(cell(1, 9), S("615"));
    // Eleven digits are refused, the pound price and the ream price worked from it kept; nine take
    // their decimals quietly.
    rec.clear();
    enterCell(grid(), 1, 8, S("12345678901"));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(cell(1, 8), S("30.00"));
    EXPECT_EQ(cell(1, 9), S("615"));
    rec.clear();
    enterCell(grid(), 1, 8, S("123456789"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(cell(1, 8), S("123456789.00"));
    EXPECT_EQ(cell(1, 9), S("2530864174.5"));
    enterCell(grid(), 1, 8, S("30"));
    enterCell(grid(), 1, 9, S("620"));    // a ream price typed by hand stands
    EXPECT_EQ(cell(1, 8), S("30.00"));
    ui::click(button("scmd整批調整令價"));
    EXPECT_DOUBLE_EQ(price("L1", "每磅售價"), 30);
    EXPECT_DOUBLE_EQ(price("L1", "銷貨牌價"), 620);
    EXPECT_DOUBLE_EQ(price("L1", "每磅進價"), 1.5);
    EXPECT_FALSE(ReadSystemStamp(c(), S("紙品整批磅價調整時間")).isEmpty());
}

// The save's bar moves line by line as the lines are written.
TEST_P(BulkLayouts, ThePoundWindowsSaveShowsItsProgressLineByLine)
{
    addProduct(c(), S("L2"), {{"紙品名稱", S("雪銅L2")}, {"廠牌", S("正隆")}, {"類別", S("銅版")}, {"計價單位", S("磅")},
                              {"長", 31.0}, {"寬", 43.0}, {"基重", 150.0}, {"令重", 30.0}, {"規格單位", S("英吋")}});
    openWindow(layoutName("frm紙品整批磅價調整作業"));
    chooseCategory(S("A01"));
    ui::retype(edit("txt每磅單價"), S("12.5"));
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 2);
    auto* bar = ui::find<QProgressBar>(form, S("ProgressBar1"));
    QStringList shown;
    QObject::connect(bar, &QProgressBar::valueChanged, form, [&](int value) {
        shown << ui::find<QLabel>(form, S("lbl進度"))->text() + S(" %1/%2").arg(value).arg(bar->maximum());
    });
    ui::click(button("scmd整批調整令價"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(shown, (QStringList{S("儲存進度: 1/2"), S("儲存進度: 2/2")}));
}

TEST_P(BulkLayouts, TheOtherUnitWindowWritesTheListPriceOfItsSide)
{
    openWindow(layoutName("frm紙品整批其它調整作業"));
    EXPECT_EQ(window()->wideLayout(), GetParam());
    EXPECT_EQ(form->windowTitle(), S("紙品整批其它調整"));
    combo("cbo收付選擇")->setFocus();
    ui::key(combo("cbo收付選擇"), Qt::Key_Down);
    chooseCategory(S("A01"));
    // No price is refused; a point or a minus sign alone is a price of 0.
    rec.clear();
    listProducts();
    EXPECT_EQ(rec.lastText(), S("「單價」欄位不可為空白!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    for (const char* alone : {".", "-"}) {
        rec.clear();
        ui::retype(edit("txt單價"), S(alone));
        listProducts();
        EXPECT_TRUE(rec.empty()) << alone << ": " << rec.lastText().toStdString();
        ASSERT_EQ(window()->LoadedRowCount(), 1) << alone;
        EXPECT_EQ(db::jetVal(cell(1, 8)), 0.0) << alone;
    }
    ui::retype(edit("txt單價"), S("8.5678"));
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 1);
    EXPECT_EQ(cell(1, 1), S("O1"));
    EXPECT_EQ(cell(1, 8), S("8.57"));
    ui::click(tool("save"));
    EXPECT_DOUBLE_EQ(price("O1", "進貨牌價"), 8.57);
    EXPECT_DOUBLE_EQ(price("O1", "銷貨牌價"), 1000);
}

TEST_P(BulkLayouts, TheHeavyPaperWindowPricesFromTheCategoryReferences)
{
    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES ('A01', 1, '31*43', 150, 2000, '')"));
    openWindow(layoutName("frm紙品整批令價調整作業_厚紙"));
    EXPECT_EQ(window()->wideLayout(), GetParam());
    EXPECT_EQ(form->windowTitle(), S("紙品厚紙整批調整"));
    EXPECT_EQ(edit("txt折扣")->text(), S("100"));
    // Only the wide layout carries a weight and a size, which select nothing here.
    EXPECT_EQ(form->findChild<QComboBox*>(S("cbo基重")) != nullptr, GetParam());
    if (GetParam()) {
        ui::retype(combo("cbo基重"), S("999"));
        ui::retype(combo("cbo尺寸"), S("1*1"));
    }
    chooseCategory(S("銅版"));
    // The line bar repaints at each line of the reference pass: what waits for the window (a repaint)
    // runs between one line and the next.
    auto* lineBar = ui::find<QProgressBar>(form, S("ProgressBar3"));
    int ran = 0;
    QStringList seen;
    QObject::connect(lineBar, &QProgressBar::valueChanged, form, [&](int v) {
        seen << S("%1/%2 after %3").arg(v).arg(lineBar->maximum()).arg(ran);
        QMetaObject::invokeMethod(form, [&ran] { ++ran; }, Qt::QueuedConnection);
    });
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 3);
    EXPECT_EQ(seen, (QStringList{S("1/3 after 0"), S("2/3 after 1"), S("3/3 after 2")}));
    EXPECT_EQ(cell(1, 9), S("2000"));       // R1, the standard sheet
    EXPECT_EQ(cell(3, 1), S("R4"));
    EXPECT_EQ(cell(3, 9), S("1312.83"));    // 25 x 35 / 1333 x 2000
    EXPECT_EQ(cell(3, 11), S("1312.83"));   // at its own discount of 100
    ui::click(button("scmd整批調整令價"));
    EXPECT_DOUBLE_EQ(price("R4", "折扣前銷貨牌價"), 1312.83);
    EXPECT_FALSE(ReadSystemStamp(c(), S("紙品整批令價調整時間")).isEmpty());
}

// 厚紙價格設定 opens the category prices over the heavy-paper window; a reference price changed
// there leaves the listing as it stands, saved as listed, and the next listing takes it.
TEST_P(BulkLayouts, AReferenceChangedInTheHeavyPaperPricesTakesEffectAtTheNextListing)
{
    if (!hasForm(S("frm紙類價格設定"))) registerProductForms();
    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES ('A01', 1, '31*43', 150, 2000, '')"));
    openWindow(layoutName("frm紙品整批令價調整作業_厚紙"));
    chooseCategory(S("銅版"));
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 3);
    ASSERT_EQ(cell(1, 9), S("2000"));
    QString shown;
    ui::whenModal([&](QWidget* w) {
        shown = w->objectName();
        // What the price window's own save stores.
        c().exec(S("UPDATE 紙品類別明細 SET 令價 = 2400 WHERE 代號 = 'A01'"));
        w->close();
    });
    ui::click(button("scmd紙類價格設定"));
    ui::settle();
    EXPECT_EQ(shown, S("frm紙類價格設定"));
    EXPECT_EQ(window()->LoadedRowCount(), 3);
    EXPECT_EQ(cell(1, 9), S("2000"));
    EXPECT_TRUE(saveEnabled());
    ui::click(button("scmd整批調整令價"));
    EXPECT_DOUBLE_EQ(price("R1", "折扣前銷貨牌價"), 2000);
    listProducts();
    EXPECT_EQ(cell(1, 9), S("2400"));
}

// A listing that stops part-way (the heavy window's references unreadable after its rows were
// listed) leaves nothing to save: neither its rows at the prices as read, nor the listing before it.
TEST_P(BulkLayouts, AListingStoppedPartWayLeavesNothingToSave)
{
    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES ('A01', 1, '31*43', 150, 2000, '')"));
    openWindow(layoutName("frm紙品整批令價調整作業_厚紙"));
    chooseCategory(S("銅版"));
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 3);
    ASSERT_TRUE(saveEnabled());
    c().execScript(S("ALTER TABLE 紙品類別明細 RENAME TO 紙品類別明細_gone"));
    rec.clear();
    listProducts();
    c().execScript(S("ALTER TABLE 紙品類別明細_gone RENAME TO 紙品類別明細"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("整批調整令價1錯誤"));
    EXPECT_EQ(window()->LoadedRowCount(), 0);
    EXPECT_TRUE(cell(1, 1).isEmpty()) << cell(1, 1).toStdString();
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(ui::find<QFrame>(form, S("spn進度"))->isVisible());
}

// Each window's selection panel reads as it was drawn: its captions in order, the required fields
// marked with a red "*".
TEST_F(BulkWindowTest, EachWindowShowsItsOwnCaptions)
{
    struct Case {
        const char* window;
        const char* captions;
    } const cases[] = {
        {"frm紙品整批張價調整作業", "種類:|廠牌:|*折前張價:|*紙類:|*基重:|*尺寸:|*折        扣:|紙名:"},
        {"frm紙品整批令價調整作業1", "種　　類:|廠　　牌:|*折前令價:|*紙類:|*基        重:|*尺　　寸:|*折        扣:|紙名:"},
        {"frm紙品整批磅價調整作業", "種　　類:|廠牌:|*磅價:|*紙類:|尺        寸:|紙名:"},
        {"frm紙品整批其它調整作業1", "種　　類:|廠牌:|*單價:|*紙類:|尺        寸:|紙名:"},
        {"frm紙品整批令價調整作業_厚紙", "種　　類:|廠　　牌:|*紙類:|*折　　扣:|紙名:"},
    };
    for (const Case& k : cases) {
        openWindow(S(k.window));
        EXPECT_EQ(PanelCaptions(form).join(S("|")), S(k.captions)) << k.window;
        EXPECT_EQ(RunButtonPlaces(form), S("(1) at the right of row 1, (2) at the right of row n, stamp in the toolbar")) << k.window;
        EXPECT_EQ(ui::find<QPushButton>(form, S("scmd篩選資料"))->text(),
                  S(k.window).contains(S("1")) ? S("(1) 篩選資料") : S("(1)篩選資料")) << k.window;
        delete form.data();
    }
}

TEST_F(BulkWindowTest, TheChooserOpensTheWideLayoutFrom1024PixelsAndNamesTheWindowOpen)
{
    auto* chooser = createForm(S("frm整批調整_紙品"));
    open(static_cast<QDialog*>(chooser));
    EXPECT_EQ(form->windowTitle(), S("單價調整"));
    // Every button of the column takes its caption at 12 points, 回前畫面 too.
    for (QPushButton* b : form->findChildren<QPushButton*>()) EXPECT_EQ(b->font().pointSize(), 12) << b->objectName().toStdString();
    struct Case {
        int width;
        const char* button;
        const char* opened;
    } const cases[] = {
        {1023, "scmd整批令價調整", "frm紙品整批令價調整作業"},
        {1024, "scmd整批令價調整", "frm紙品整批令價調整作業1"},
        {1023, "scmd厚紙整批調整", "frm紙品整批令價調整作業_厚紙"},
        {1280, "scmd厚紙整批調整", "frm紙品整批令價調整作業1_厚紙"},
        {1024, "scmd整批磅價調整", "frm紙品整批磅價調整作業1"},
        {800, "scmd整批張價調整", "frm紙品整批張價調整作業"},
        {1024, "scmd整批其它調整", "frm紙品整批其它調整作業1"},
    };
    for (const Case& k : cases) {
        screen::SetWidthFunction([w = k.width] { return w; });
        QString opened;
        ui::whenModal([&](QWidget* w) {
            opened = w->objectName();
            ui::key(w, Qt::Key_Escape);
        });
        ui::click(ui::find<QPushButton>(form, S(k.button)));
        EXPECT_EQ(opened, S(k.opened)) << k.width;
    }
    screen::SetWidthFunction({});
    // Enter moves on as Tab does, from the last button of the order to the first, pressing none.
    QStringList order;
    form->activateWindow();
    QApplication::setActiveWindow(form);
    ui::find<QPushButton>(form, S("scmd整批磅價調整"))->setFocus();
    for (int i = 0; i < 7; ++i) {
        order << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : S("none"));
        ui::key(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(order, QStringList({S("scmd整批磅價調整"), S("scmd整批令價調整"), S("scmd整批張價調整"), S("scmd回前畫面"), S("scmd厚紙整批調整"),
                                  S("scmd整批其它調整"), S("scmd整批磅價調整")}));
    EXPECT_TRUE(form->isVisible());
    // The product windows' chooser asks no feature of 績效: "0" opens them all the same.
    EditLogin([](LoginSettings& s) { featureStringIn(s, PermissionModule::績效) = S("0"); });
    for (const char* button : {"scmd整批磅價調整", "scmd整批令價調整", "scmd整批張價調整", "scmd整批其它調整", "scmd厚紙整批調整"}) {
        SCOPED_TRACE(button);
        QString opened;
        ui::whenModal([&](QWidget* w) {
            opened = w->objectName();
            ui::key(w, Qt::Key_Escape);
        });
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S(button)));
        ui::settle();
        EXPECT_FALSE(opened.isEmpty());
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_TRUE(form->isVisible()) << "the chooser stays open";
    }
}

// From the product master on a listed product: the chooser and the ream window are handed nothing,
// the saved listing is in the database, the master's page keeps what it showed until the product
// is shown again, and the ream window opened a second time starts afresh with the new stamp.
TEST_F(BulkWindowTest, TheProductMastersAdjustmentWritesTheListedRowsAndThePageShowsThemOnceShownAgain)
{
    if (!hasForm(S("frm紙品基本資料"))) registerProductForms();
    screen::SetWidthFunction([] { return 800; });
    QPointer<QWidget> master = createForm(S("frm紙品基本資料"), {S("R1")});
    ASSERT_TRUE(master);
    master->setAttribute(Qt::WA_DeleteOnClose);
    master->show();
    ui::settle();
    const auto page = [&](const char* name) { return ui::find<QLineEdit>(master, S(name))->text(); };
    ASSERT_EQ(page("txt紙品代號"), S("R1"));
    EXPECT_EQ(page("txt銷貨牌價"), S("1000"));
    rec.clear();

    QStringList opened;
    QString firstGrid, secondGrid, secondStamp, secondPrice;
    ui::whenModal([&](QWidget* chooser) {
        opened << chooser->objectName();
        ui::whenModal([&](QWidget* w) {
            opened << w->objectName();
            // Nothing of the master's product reaches the window: its selection starts empty.
            EXPECT_EQ(ui::find<QLineEdit>(w, S("txt紙類代號"))->text(), QString());
            EXPECT_EQ(ui::find<QLineEdit>(w, S("txt折扣前令價"))->text(), QString());
            ui::find<QLineEdit>(w, S("txt紙類代號"))->setText(S("銅版"));
            ui::key(ui::find<QLineEdit>(w, S("txt紙類代號")), Qt::Key_Return);
            ui::retype(ui::find<QComboBox>(w, S("cbo基重")), S("150"));
            ui::retype(ui::find<QComboBox>(w, S("cbo尺寸")), S("31*43"));
            ui::retype(ui::find<QLineEdit>(w, S("txt折扣前令價")), S("1250"));
            ui::retype(ui::find<QLineEdit>(w, S("txt折扣")), S("90"));
            ui::click(ui::find<QPushButton>(w, S("scmd篩選資料")));
            auto* g = ui::find<SheetGrid>(w, S("fml明細"));
            firstGrid = g->textRC(1, 1) + S(",") + g->textRC(2, 1) + S(",") + g->textRC(1, 11);
            ui::click(ui::find<QPushButton>(w, S("scmd整批調整令價")));
            ui::key(w, Qt::Key_Escape);
        });
        ui::click(ui::find<QPushButton>(chooser, S("scmd整批令價調整")));
        ui::settle();
        EXPECT_TRUE(chooser->isVisible()) << "the chooser waits beneath the window";
        ui::whenModal([&](QWidget* w) {
            auto* g = ui::find<SheetGrid>(w, S("fml明細"));
            secondGrid = g->textRC(1, 1);
            secondStamp = ui::find<QLabel>(w, S("lbl上次調整日期"))->text();
            secondPrice = ui::find<QLineEdit>(w, S("txt折扣前令價"))->text();
            ui::key(w, Qt::Key_Escape);
        });
        ui::click(ui::find<QPushButton>(chooser, S("scmd整批令價調整")));
        ui::settle();
        ui::click(ui::find<QPushButton>(chooser, S("scmd回前畫面")));
    });
    ui::click(ui::find<QPushButton>(master, S("scmd調整標準價格")));
    ui::settle();
    screen::SetWidthFunction({});
    EXPECT_EQ(opened, (QStringList{S("frm整批調整_紙品"), S("frm紙品整批令價調整作業")}));
    EXPECT_EQ(firstGrid, S("R1,R2,1125"));
    EXPECT_TRUE(rec.texts().contains(S("資料儲存完畢!")));
    EXPECT_DOUBLE_EQ(price("R1", "折扣前銷貨牌價"), 1250);
    EXPECT_DOUBLE_EQ(price("R1", "銷貨牌價折扣"), 90);
    EXPECT_DOUBLE_EQ(price("R2", "銷貨牌價"), 1125);
    EXPECT_DOUBLE_EQ(price("R4", "銷貨牌價"), 1000);
    // The second opening: no listing, no price typed, the stamp of the save before.
    EXPECT_EQ(secondGrid, QString());
    EXPECT_EQ(secondPrice, QString());
    EXPECT_EQ(secondStamp, ReadSystemStamp(c(), S("紙品整批令價調整時間")));
    EXPECT_NE(secondStamp, S("-"));

    // Back on the master, which the adjustment leaves as it was: the same product and prices shown
    // until the product is shown again.
    ASSERT_TRUE(master);
    EXPECT_EQ(page("txt紙品代號"), S("R1"));
    EXPECT_EQ(page("txt銷貨牌價"), S("1000"));
    rec.clear();
    ui::click(ui::find<QToolButton>(master, S("reload")));
    ui::settle();
    EXPECT_EQ(page("txt紙品代號"), S("R1"));
    EXPECT_EQ(page("txt折扣前銷貨牌價"), S("1250"));
    EXPECT_EQ(page("txt銷貨牌價折扣"), S("90"));
    EXPECT_EQ(page("txt銷貨牌價"), S("1125"));
    master->close();
    ui::settle();
}

// Pictures only (ZELVORA_SHOTS_DIR, --gtest_also_run_disabled_tests): nothing is asserted.
TEST_F(BulkWindowTest, DISABLED_ScreenShots)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    for (int width : {1024, 1366})
        for (const char* name : {"frm紙品整批令價調整作業", "frm紙品整批令價調整作業1", "frm紙品整批張價調整作業", "frm紙品整批磅價調整作業",
                                 "frm紙品整批磅價調整作業1", "frm紙品整批其它調整作業", "frm紙品整批令價調整作業_厚紙",
                                 "frm紙品整批令價調整作業1_厚紙"}) {
            screen::SetWidthFunction([width] { return width; });
            delete form.data();
            openWindow(S(name));
            chooseCategory(S("A01"));
            for (const char* box : {"cbo基重", "cbo尺寸"})
                if (auto* b = form->findChild<QComboBox*>(S(box)); b && b->isVisible())
                    ui::retype(b, S(box) == S("cbo基重") ? S("150") : S("31*43"));
            for (const char* box : {"txt每磅單價", "txt單價", "txt折扣前令價", "txt折扣前張價", "txt折扣"})
                if (auto* b = form->findChild<QLineEdit*>(S(box)); b && b->isVisible() && b->text().isEmpty()) ui::retype(b, S("100"));
            listProducts();
            rec.clear();
            if (!dir.isEmpty()) form->grab().save(QDir(dir).filePath(S("%1-%2.png").arg(S(name)).arg(width)));
        }
    screen::SetWidthFunction({});
}

// A save refused at a later product keeps nothing: no price of the products before it, no stamp in
// the settings nor beside "上次調整日期:", and the listing stays to be saved again.
TEST_P(BulkLayouts, ASaveRefusedPartWayKeepsNoPriceAndShowsNoNewStamp)
{
    WriteSystemStamp(c(), S("紙品整批令價調整時間"), S("2023/12/01 09:00:00"));
    if (test::engineUnderTest() == db::Engine::SQLite)
        c().execScript(S("CREATE TRIGGER zt_refuse_r2 BEFORE UPDATE ON 紙品資料 WHEN old.紙品代號 = 'R2' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
    else
        c().execScript(S("CREATE FUNCTION zt_refuse_r2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "IF OLD.紙品代號 = 'R2' THEN RAISE EXCEPTION 'refused by test'; END IF; RETURN NEW; END $$; "
                         "CREATE TRIGGER zt_refuse_r2 BEFORE UPDATE ON 紙品資料 FOR EACH ROW EXECUTE FUNCTION zt_refuse_r2()"));
    listReams("43*31", "1250", "90");
    ASSERT_EQ(window()->LoadedRowCount(), 2);
    ASSERT_EQ(cell(1, 1), S("R1"));
    rec.clear();
    ui::click(button("scmd整批調整令價"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_TRUE(rec.lastText().contains(S("refused by test"))) << rec.lastText().toStdString();
    EXPECT_FALSE(rec.texts().contains(S("資料儲存完畢!")));
    EXPECT_DOUBLE_EQ(price("R1", "折扣前銷貨牌價"), 1000);
    EXPECT_DOUBLE_EQ(price("R1", "銷貨牌價"), 1000);
    EXPECT_EQ(ReadSystemStamp(c(), S("紙品整批令價調整時間")), S("2023/12/01 09:00:00"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl上次調整日期"))->text(), S("2023/12/01 09:00:00"));
    EXPECT_FALSE(ui::find<QFrame>(form, S("spn進度"))->isVisible());
    EXPECT_EQ(window()->LoadedRowCount(), 2);
    EXPECT_TRUE(saveEnabled());
}

INSTANTIATE_TEST_SUITE_P(NormalAndWide, BulkLayouts, ::testing::Values(false, true));

} // namespace

// Heavy paper: every reference row read in its order reprices the lines it fits, scaled by the
// line's area over its unit's standard sheet unless marked Y; the Y rows, read last, win.
TEST_P(BulkLayouts, HeavyPaperReferencesFitByWeightAndSizeAndTheFixedOnesComeLast)
{
    c().exec(S("DELETE FROM 紙品資料"));
    auto product = [&](const char* code, double l, double w, double weight, const char* unit, QVariant discount) {
        addProduct(c(), S(code), {{"紙品名稱", S("雪銅") + S(code)}, {"廠牌", S("正隆")}, {"類別", S("銅版")},
                                  {"計價單位", S("令")}, {"長", l}, {"寬", w}, {"基重", weight}, {"令重", 40.0},
                                  {"規格單位", S(unit)}, {"折扣前銷貨牌價", 1000.0}, {"銷貨牌價折扣", discount},
                                  {"銷貨牌價", 950.0}});
    };
    product("H1", 25, 35, 200, "英吋", 95.0);
    product("H2", 35, 25, 200, "英吋", 95.0);
    product("H3", 2.6, 3.6, 200, "台尺", 100.0);
    product("H4", 25, 35, 180, "英吋", 95.0);
    product("H5", 25, 35, 200, "英吋", QVariant());
    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES ('A01', 1, '31*43', 200, 3000, '')"));
    openWindow(layoutName("frm紙品整批令價調整作業_厚紙"));
    chooseCategory(S("銅版"));
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 5);
    const struct {
        int row;
        const char *list, *net;
    } scaled[] = {{1, "1969.24", "1870.78"}, {2, "1969.24", "1870.78"}, {3, "3000", "3000"},
                  {4, "1000", "950"}, {5, "1969.24", "0"}};
    for (const auto& k : scaled) {
        SCOPED_TRACE(k.row);
        EXPECT_EQ(cell(k.row, 9), S(k.list));
        EXPECT_EQ(cell(k.row, 11), S(k.net));
    }
    ui::click(button("scmd整批調整令價"));
    EXPECT_EQ(c().scalar(S("SELECT 銷貨牌價折扣 FROM 紙品資料 WHERE 紙品代號 = 'H5'")).toString(), S("0"));

    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES ('A01', 2, '25*35', 200, 2100, 'Y')"));
    listProducts();
    ASSERT_EQ(window()->LoadedRowCount(), 5);
    EXPECT_EQ(cell(1, 9), S("2100"));
    EXPECT_EQ(cell(2, 9), S("2100"));
    EXPECT_EQ(cell(3, 9), S("3000"));

    // A discount typed too long is refused: the cell and the net keep what they held.
    const QString discountBefore = cell(1, 10), netBefore = cell(1, 11);
    rec.clear();
    enterCell(grid(), 1, 10, S("1234567"));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入6個字元!")});
    EXPECT_EQ(cell(1, 10), discountBefore);
    EXPECT_EQ(cell(1, 11), netBefore);
    enterCell(grid(), 1, 10, S("95"));
    EXPECT_EQ(cell(1, 10), S("95.00"));
    EXPECT_EQ(cell(1, 11), S("1995"));
    enterCell(grid(), 1, 11, S("7"));
    EXPECT_EQ(cell(1, 11), S("7.00"));
    EXPECT_EQ(cell(1, 9), S("2100"));
}
