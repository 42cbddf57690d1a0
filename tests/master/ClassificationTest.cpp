// Brands, paper categories and their heavy-paper prices: the domain functions and the windows
// driven as a user drives them.
#include "DocumentTemplates.h"
#include "ProductWindowFixture.h"
#include "ReportCapture.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RuleViolation.h"
#include "master/Forms.h"
#include "common/NamedForms.h"
#include "master/PaperCategories.h"
#include "master/frm紙品代號說明.h"
#include "master/frm紙品基本資料.h"
#include "master/frm紙品廠牌設定.h"
#include "master/frm紙品類別設定.h"
#include "master/frm紙類價格設定.h"
#include "master/frm紙類名稱設定.h"
#include "master/frm計算令價.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace classification_test {
using namespace pf;

namespace {

// ---------------------------------------------------------------------------------- domain

class CategoryTest : public test::DbTest {
protected:
    QString text(const QString& sql) { return VariantText(c().scalar(sql)); }
};

TEST_F(CategoryTest, TheCodeProposalKeepsPrefixAndWidth)
{
    EXPECT_EQ(ProposeCategoryCode(c()), QString());
    struct Case { const char* highest; const char* next; } cases[] = {
        {"009", "010"}, {"A09", "A10"}, {"ABC", "ABC"}, {"999", "1000"},
    };
    for (const Case& k : cases) {
        c().exec(S("DELETE FROM 紙品類別資料"));
        addCategory(c(), S("001"), S("x"));
        addCategory(c(), S(k.highest), S("y"));
        EXPECT_EQ(ProposeCategoryCode(c()), S(k.next)) << k.highest;
    }
}

TEST_F(CategoryTest, AnEditedCategoryCarriesItsCodeAndNameEverywhere)
{
    addCategory(c(), S("01"), S("銅版"));
    addProduct(c(), S("P1"), S("紙"), S("令"), S("01"), S("舊名"));
    addProduct(c(), S("P2"), S("紙"), S("令"), S("02"), S("別的"));
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    addRow(c(), S("客戶紙類折扣"), {{S("客戶代號"), S("C1")}, {S("代號"), S("01")}});
    addRow(c(), S("廠商紙類折扣"), {{S("廠商代號"), S("V1")}, {S("代號"), S("01")}});
    Record r;
    r.set(S("代號"), S(" 05 "));
    r.set(S("類別"), S("雪銅"));
    WriteCategory(c(), r, S("01"));
    EXPECT_EQ(text(S("SELECT 類別代號 || 類別 FROM 紙品資料 WHERE 紙品代號 = 'P1'")), S("05雪銅"));
    EXPECT_EQ(text(S("SELECT 類別代號 || 類別 FROM 紙品資料 WHERE 紙品代號 = 'P2'")), S("02別的"));
    EXPECT_EQ(text(S("SELECT 代號 FROM 紙品類別明細")), S("05"));
    EXPECT_EQ(text(S("SELECT 代號 FROM 客戶紙類折扣")), S("05"));
    EXPECT_EQ(text(S("SELECT 代號 FROM 廠商紙類折扣")), S("05"));
    EXPECT_EQ(text(S("SELECT 代號 || 類別 FROM 紙品類別資料")), S("05雪銅"));

    // Onto a code that exists: nothing changes.
    addCategory(c(), S("06"), S("別"));
    const QString before = test::DumpDatabase(c());
    r.set(S("代號"), S("06"));
    try {
        WriteCategory(c(), r, S("05"));
        FAIL() << "renamed onto an existing code";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    EXPECT_EQ(test::DumpDatabase(c()), before);

    // The combined window's save carries the category into the products and the discounts.
    WriteCategoryWithPrices(c(), S("07"), S("七"), {{S("25*35"), 250, 1313, 3, S("Y")}}, S("05"));
    EXPECT_EQ(text(S("SELECT 類別代號 || 類別 FROM 紙品資料 WHERE 紙品代號 = 'P1'")), S("07七"));
    EXPECT_EQ(text(S("SELECT 代號 FROM 客戶紙類折扣")), S("07"));
    EXPECT_EQ(text(S("SELECT 代號 FROM 廠商紙類折扣")), S("07"));
    EXPECT_EQ(text(S("SELECT 尺寸 || '/' || 序 || '/' || 不調整 FROM 紙品類別明細")), S("25*35/1/Y"));

    // A delete takes the lines and discounts along; the products keep the category they carry.
    RemoveCategory(c(), S("07"));
    EXPECT_EQ(rowsOf(c(), S("紙品類別明細")), 0);
    EXPECT_EQ(rowsOf(c(), S("紙品類別資料"), S("代號 = '07'")), 0);
    EXPECT_EQ(text(S("SELECT 類別代號 FROM 紙品資料 WHERE 紙品代號 = 'P1'")), S("07"));
}

TEST_F(CategoryTest, PriceLinesOfANewGroupCannotJoinAnExistingOne)
{
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}, {S("25*35"), 250, 1313, 2.63, {}}}, {});
    const QString before = test::DumpDatabase(c());
    EXPECT_THROW(WriteCategoryPrices(c(), S("01"), {{S("31*43"), 300, 1, 1, {}}}, {}), db::Error);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    // An edit replaces the lines and numbers them anew.
    WriteCategoryPrices(c(), S("01"), {{S("25*35"), 250, 1, 1, {}}}, S("01"));
    EXPECT_EQ(text(S("SELECT 尺寸 || '/' || 序 FROM 紙品類別明細")), S("25*35/1"));
    const auto lines = ReadCategoryPrices(c(), S("01"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].basisWeight, 250);
    RemoveCategoryPrices(c(), S("01"));
    EXPECT_TRUE(ReadCategoryPrices(c(), S("01")).empty());
}

TEST_F(CategoryTest, FindsACategoryByCodeOrName)
{
    addCategory(c(), S("01"), S("銅版"));
    addCategory(c(), S("02"), S("01"));
    EXPECT_EQ(FindCategoryByCodeOrName(c(), S("銅版"))->first, S("01"));
    EXPECT_EQ(FindCategoryByCodeOrName(c(), S("02"))->second, S("01"));
    EXPECT_EQ(FindCategoryByCodeOrName(c(), S("01"))->first, S("01"));   // the lowest code of two matches
    EXPECT_FALSE(FindCategoryByCodeOrName(c(), S("銅")).has_value());
}

TEST_F(CategoryTest, TheCategoryChecks)
{
    Record r;
    r.set(S("代號"), S(" "));
    r.set(S("類別"), S("x"));
    try {
        CheckCategory(r);
        FAIL();
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("「代號」欄位不可為空白!"));
        EXPECT_EQ(v.title(), S("警告"));
        EXPECT_EQ(v.icon(), RuleViolation::Icon::Exclamation);
    }
    r.set(S("代號"), S("01"));
    r.set(S("類別"), S(""));
    try {
        CheckCategory(r);
        FAIL();
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("「紙類」欄位不可為空白!"));
    }
}

// Every window of the area opens by its name, as the tiles and the product master open them.
TEST(ProductForms, AreRegisteredByTheirNames)
{
    registerMasterForms();
    for (const char* name : {"frm紙品基本資料", "frm紙品倉別", "frm紙品特性", "frm紙品代號說明", "frm計算令價", "frm紙品廠牌設定",
                             "frm紙類名稱設定", "frm紙類價格設定", "frm紙品類別設定"}) {
        std::unique_ptr<QWidget> w(createForm(S(name)));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->objectName(), S(name));
    }
}

// ---------------------------------------------------------------------------------- brands

class BrandWindowTest : public pw::WindowTest<frm紙品廠牌設定> {};

TEST_F(BrandWindowTest, KeepsBrandsByTheirOneCharacterCode)
{
    open();
    EXPECT_EQ(edit("txt代號")->text(), S("B"));
    key(Qt::Key_F1);
    EXPECT_TRUE(edit("txt代號")->text().isEmpty());
    ui::retype(edit("txt代號"), S("cd"));
    EXPECT_EQ(edit("txt代號")->text(), S("C"));
    edit("txt名稱")->setText(S(" 永豐 "));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(stored(S("SELECT 名稱 FROM 紙品廠牌資料 WHERE 代號 = 'C'")), S("永豐"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("C"));
    // A duplicate code (typed in lower case too) and an empty one.
    key(Qt::Key_F1);
    for (const char* typed : {"A", "a"}) {
        ui::retype(edit("txt代號"), S(typed));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("代號重複!")) << typed;
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    }
    ui::retype(edit("txt代號"), S(" "));
    ui::focus(edit("txt名稱"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「代號」欄位不可為空白!"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt代號"));
    EXPECT_EQ(rowsOf(c(), S("紙品廠牌資料")), 3);
    // F4 does nothing here; the toolbar's print key opens the print page and the roster prints.
    ui::click(tool("edit"));
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    ReportCapture cap;
    ui::click(tool("print"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt代號")), QStringList({S("A"), S("B"), S("C")}));
}

// The name box takes six characters, Chinese ones too, and stores them whole; a seventh is refused.
TEST_F(BrandWindowTest, ANameOfSixCharactersIsStoredWhole)
{
    open();
    key(Qt::Key_F1);
    ui::retype(edit("txt代號"), S("H"));
    ui::commitText(edit("txt名稱"), S("華新紙業'%"));
    EXPECT_EQ(edit("txt名稱")->text(), S("華新紙業'%"));
    ui::type(edit("txt名稱"), S("x"));
    EXPECT_EQ(edit("txt名稱")->text(), S("華新紙業'%"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(stored(S("SELECT 名稱 FROM 紙品廠牌資料 WHERE 代號 = 'H'")), S("華新紙業'%"));
}

// A brand another workstation deleted or renamed while it is shown here: its edit is refused and
// adds nothing; a brand still stored takes the edit.
TEST_F(BrandWindowTest, AnEditOfABrandGoneElsewhereIsRefusedAndAddsNothing)
{
    const struct {
        const char* meanwhile;
        const char* message;
        const char* stored;   // codes and names afterwards
    } cases[] = {
        {"DELETE FROM 紙品廠牌資料 WHERE 代號 = 'B'", "此筆資料已不存在, 無法更新!", "A|A牌"},
        {"UPDATE 紙品廠牌資料 SET 代號 = 'C' WHERE 代號 = 'B'", "此筆資料已不存在, 無法更新!", "A|A牌;C|B牌"},
        {"UPDATE 紙品廠牌資料 SET 名稱 = '別處' WHERE 代號 = 'A'", "資料更新完畢!", "A|別處;B|新名"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.meanwhile);
        c().exec(S("DELETE FROM 紙品廠牌資料"));
        addBrand(c(), S("A"), S("A牌"));
        addBrand(c(), S("B"), S("B牌"));
        open();
        ASSERT_EQ(edit("txt代號")->text(), S("B"));
        c().exec(S(k.meanwhile));
        edit("txt名稱")->setText(S("新名"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S(k.message)}));
        EXPECT_EQ(rec.lastTitle(), S(rec.lastText() == S("資料更新完畢!") ? "資料更新" : "更新錯誤"));
        EXPECT_EQ(test::RowTexts(c().query(S("SELECT 代號, 名稱 FROM 紙品廠牌資料 ORDER BY 代號"))).join(u';'), S(k.stored));
        EXPECT_EQ(edit("txt名稱")->text(), S("新名"));
        delete form.data();
        ui::settle();
    }
}

// A code change asks first; onto another brand's code it is refused under 更新錯誤 and changes
// nothing; a name edit alone asks nothing about the code.
TEST_F(BrandWindowTest, ACodeChangeOntoAnotherBrandsCodeIsRefused)
{
    open();
    ASSERT_EQ(edit("txt代號")->text(), S("B"));
    EXPECT_TRUE(edit("txt代號")->isReadOnly());
    rec.answer(msg::Answer::No);
    ui::click(edit("txt代號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改代號?")});
    EXPECT_TRUE(edit("txt代號")->isReadOnly());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt代號"));
    EXPECT_FALSE(edit("txt代號")->isReadOnly());
    ui::retype(edit("txt代號"), S("A"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST_F(BrandWindowTest, DeletingABrandLeavesItsProductsAlone)
{
    addProduct(c(), S("B01"), S("紙"));
    open();
    ASSERT_EQ(edit("txt代號")->text(), S("B"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(edit("txt代號")->text(), S("A"));
    EXPECT_EQ(stored(S("SELECT 廠牌 FROM 紙品資料")), S("A牌"));
    // The query lists brands whose code or name contains the text.
    key(Qt::Key_F2);
    EXPECT_EQ(ui::find<ResultGrid>(form, S("MSHFlexGrid1"))->dataRows(), 1);
}

// ---------------------------------------------------------------------------------- categories

class CategoryWindowTest : public pw::WindowTest<frm紙類名稱設定> {};

TEST_F(CategoryWindowTest, AddsEditsAndRenamesCategories)
{
    addProduct(c(), S("P1"), S("紙"), S("令"), S("02"), S("模造"));
    open();
    EXPECT_EQ(edit("txt代號")->text(), S("02"));
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt代號")->text(), S("03"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「紙類」欄位不可為空白!"));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt類別"));
    edit("txt代號")->clear();
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「代號」欄位不可為空白!")});
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt代號"));
    edit("txt代號")->setText(S("03"));
    edit("txt類別")->setText(S("道林"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("03"));
    // The code of 02 changed to 09 after the question; its product follows.
    ui::click(tool("first"));
    key(Qt::Key_PageDown);   // no paging keys in this window
    EXPECT_EQ(edit("txt代號")->text(), S("01"));
    ui::click(tool("next"));
    ASSERT_EQ(edit("txt代號")->text(), S("02"));
    rec.clear();
    ui::click(edit("txt代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改代號?"));
    ui::retype(edit("txt代號"), S("09"));
    edit("txt類別")->setText(S("新模造"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("09"));
    EXPECT_EQ(stored(S("SELECT 類別代號 || 類別 FROM 紙品資料")), S("09新模造"));
    // Onto an existing code: 更新錯誤 and nothing changed.
    const QString before = test::DumpDatabase(c());
    ui::click(edit("txt代號"));
    ui::retype(edit("txt代號"), S("01"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    // A new one typed with a blank before the code is refused as that code.
    key(Qt::Key_F1);
    ui::retype(edit("txt代號"), S(" 01"));
    edit("txt類別")->setText(S("另一個"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("代號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The query finds a text anywhere in the code or anywhere in the name, in code order; nothing typed
// lists every category; no match lists none and offers nothing to open.
TEST_F(CategoryWindowTest, TheQueryFindsTheTextAnywhereInCodeOrName)
{
    addCategory(c(), S("10"), S("特銅"));
    open();
    key(Qt::Key_F2);
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    const struct {
        int option;
        const char* text;
        QStringList codes;
    } cases[] = {{0, "1", {S("01"), S("10")}}, {1, "銅", {S("01"), S("10")}}, {1, "模", {S("02")}},
                 {0, "", {S("01"), S("02"), S("10")}}, {1, "無", {}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.option) + " " + k.text);
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(k.option));
        rf()->queryText()->setText(S(k.text));
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
        QStringList codes;
        for (int r = 1; r <= grid->dataRows(); ++r) codes << grid->textMatrix(r, 0);
        EXPECT_EQ(codes, k.codes);
        EXPECT_EQ(rf()->panelText(2), QString::number(k.codes.size()));
        EXPECT_EQ(ui::find<QWidget>(form, S("scmd看此資料"))->isEnabled(), !k.codes.isEmpty());
    }
}

TEST_F(CategoryWindowTest, OpensOnTheCategoryTheProductMasterHandsOver)
{
    openOn({S("01")});
    EXPECT_EQ(edit("txt代號")->text(), S("01"));
    EXPECT_EQ(edit("txt類別")->text(), S("銅版"));
    key(Qt::Key_F2);
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    EXPECT_EQ(grid->heading(1), S("紙類"));
    EXPECT_EQ(grid->dataRows(), 2);
    ReportCapture cap;
    ui::click(tool("print"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt類別")), QStringList({S("銅版"), S("模造")}));
    // The range boxes keep what is typed.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::retype(edit("txt列印範圍(0)"), S("a1"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("a1"));
}

// ---------------------------------------------------------------------------------- prices

class PriceWindowTest : public pw::WindowTest<frm紙類價格設定> {
protected:
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    void typeCell(int row, int col, const QString& text)
    {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    // A click on a cell, where the user clicks.
    void clickCell(int row, int col)
    {
        const QRect r = grid()->visualRect(grid()->model()->index(row - 1, col - 1));
        ui::click(grid()->viewport(), Qt::LeftButton, r.center());
    }
};

TEST_F(PriceWindowTest, AGroupOfPriceLinesIsTypedSavedAndAdjusted)
{
    open();
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    key(Qt::Key_F1);
    // The category is picked by its name.
    edit("txt代號")->setText(S("銅版"));
    ui::key(edit("txt代號"), Qt::Key_Return);
    EXPECT_EQ(edit("txt代號")->text(), S("01"));
    EXPECT_EQ(ui::find<QLabel>(form, S("Lbl類別"))->text(), S("銅版"));
    typeCell(1, 1, S("31*43"));
    typeCell(1, 2, S("250.00"));
    typeCell(1, 3, S("2000"));
    EXPECT_EQ(grid()->textRC(1, 2), S("250"));
    EXPECT_EQ(grid()->textRC(1, 4), S("4.00"));
    typeCell(2, 1, S("25*35"));
    typeCell(2, 2, S("250"));
    typeCell(3, 1, S("24*36"));
    typeCell(3, 2, S("300"));
    // Letters in a price are swallowed.
    typeCell(3, 3, S("9a00"));
    EXPECT_EQ(grid()->textRC(3, 3), S("900"));
    EXPECT_EQ(grid()->textRC(3, 4), S("1.80"));
    // The 不按比例調整 mark toggles on a line that is not a standard sheet only.
    clickCell(2, 5);
    EXPECT_EQ(grid()->textRC(2, 5), S("Y"));
    clickCell(2, 5);
    EXPECT_EQ(grid()->textRC(2, 5), QString());
    clickCell(1, 5);
    EXPECT_TRUE(button("scmd同基重整批調整")->isEnabled());
    EXPECT_EQ(grid()->textRC(1, 5), QString());
    // The adjustment from the standard sheet's line.
    rec.clear();
    ui::click(button("scmd同基重整批調整"));
    EXPECT_EQ(rec.lastText(), S("同基重整批調整完畢！"));
    EXPECT_EQ(grid()->textRC(2, 3), S("1313"));
    EXPECT_EQ(grid()->textRC(2, 4), S("3"));
    EXPECT_EQ(grid()->textRC(3, 3), S("900"));   // another basis weight
    grid()->setActiveCell(2, 1);
    EXPECT_FALSE(button("scmd同基重整批調整")->isEnabled());

    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 紙品類別明細 WHERE 代號 = '01'")), S("3"));
    EXPECT_EQ(stored(S("SELECT 令價 FROM 紙品類別明細 WHERE 序 = 2")), S("1313"));
    EXPECT_EQ(stored(S("SELECT 張價 FROM 紙品類別明細 WHERE 序 = 3")), S("1.8"));
    // A stored line's size and basis weight are not retyped.
    ASSERT_EQ(grid()->lineCount(), 3);
    typeCell(1, 2, S("7"));
    EXPECT_EQ(grid()->textRC(1, 2), S("250"));
    // A new group for a code that has lines already.
    key(Qt::Key_F1);
    edit("txt代號")->setText(S("01"));
    ui::key(edit("txt代號"), Qt::Key_Return);
    typeCell(1, 1, S("31*43"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 紙品類別明細")), S("3"));
}

// A new group saved without lines writes nothing, and the window cannot show it afterwards; an edit
// saved with every line deleted removes the group's lines; lines without their category row are
// not shown.
// A group without its category code is refused under "錯誤" with the cursor in the code.
TEST_F(PriceWindowTest, AGroupWithoutItsCodeIsRefusedAtTheCode)
{
    open();
    key(Qt::Key_F1);
    typeCell(1, 1, S("31*43"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「代號」欄位不可為空白!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt代號"));
    EXPECT_EQ(rowsOf(c(), S("紙品類別明細")), 0);
}

TEST_F(PriceWindowTest, AGroupWithoutLinesIsNoGroup)
{
    open();
    key(Qt::Key_F1);
    edit("txt代號")->setText(S("02"));
    ui::key(edit("txt代號"), Qt::Key_Return);
    ASSERT_EQ(ui::find<QLabel>(form, S("Lbl類別"))->text(), S("模造"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.contains(S("依代號顯示資料發生錯誤!"))) << rec.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 紙品類別明細")), S("0"));
    delete form.data();
    ui::settle();

    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}, {S("25*35"), 250, 1313, 3, {}}}, {});
    open();
    ASSERT_EQ(edit("txt代號")->text(), S("01"));
    ASSERT_EQ(grid()->lineCount(), 2);
    for (int i = 0; i < 2; ++i) {
        grid()->setActiveCell(1, 1);
        ui::click(button("cmd刪除"));
    }
    EXPECT_EQ(grid()->lineCount(), 0);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.contains(S("資料更新完畢!"))) << rec.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 紙品類別明細")), S("0"));
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 紙品類別資料 WHERE 代號 = '01'")), S("1"));
    delete form.data();
    ui::settle();

    WriteCategoryPrices(c(), S("09"), {{S("31*43"), 250, 2000, 4, {}}}, {});   // no category 09
    rec.clear();
    openOn({S("09")});
    EXPECT_TRUE(rec.contains(S("依代號顯示資料發生錯誤!"))) << rec.texts().join(u'|').toStdString();
}

TEST_F(PriceWindowTest, TheAdjustmentNeedsAStandardSheetLine)
{
    // 31×43 is a standard sheet by its area, but the adjustment wants the size written with "*".
    WriteCategoryPrices(c(), S("01"), {{S("31×43"), 250, 2000, 4, {}}, {S("25*35"), 250, 1, 1, {}}}, {});
    open();
    grid()->setActiveCell(2, 1);
    EXPECT_FALSE(button("scmd同基重整批調整")->isEnabled());
    grid()->setActiveCell(1, 1);
    ASSERT_TRUE(button("scmd同基重整批調整")->isEnabled());
    rec.clear();
    ui::click(button("scmd同基重整批調整"));
    EXPECT_EQ(rec.lastText(), S("尺寸必須是「31*43」或「2.6*3.6」"));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(grid()->textRC(2, 3), S("1"));
}

// A standard sheet whose basis weight no other line shares: nothing changes, and the end is still said.
TEST_F(PriceWindowTest, AnAdjustmentWithNoLineOfTheSameBasisChangesNothingAndSaysItIsDone)
{
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}, {S("25*35"), 300, 1, 1, {}}}, {});
    open();
    grid()->setActiveCell(1, 1);
    ASSERT_TRUE(button("scmd同基重整批調整")->isEnabled());
    const QString before = test::DumpDatabase(c());
    rec.clear();
    ui::click(button("scmd同基重整批調整"));
    EXPECT_EQ(rec.texts(), QStringList{S("同基重整批調整完畢！")});
    EXPECT_EQ(grid()->textRC(2, 3), S("1"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The size and basis weight lists come up on a line being typed, not on a stored one.
TEST_F(PriceWindowTest, TheSizeAndBasisListsAreOfferedOnTypedLinesOnly)
{
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    open();
    key(Qt::Key_F2);
    grid()->setFocus(Qt::MouseFocusReason);
    for (int col : {1, 2}) {
        grid()->setActiveCell(2, col);
        const int list = grid()->dropDownFind(S("fml明細"));
        ASSERT_NE(list, 0) << col;
        EXPECT_TRUE(grid()->dropDownVisible(list)) << col;
        grid()->setActiveCell(1, col);
        EXPECT_FALSE(grid()->dropDownVisible(list)) << col;
    }
}

// A line's size and basis weight lists offer the cell's text first, then the phrases of the
// column's own category in their order, the one equal to the cell's text not again.
TEST_F(PriceWindowTest, TheSizeAndBasisListsOfferTheirOwnCategoryAfterTheCellsText)
{
    // The catalogue holds 31*43 and 25*35 (15-尺寸) and 250 (16-基重) before this one.
    pf::addPhrase(c(), S("16002"), S("16-基重"), S("300"));
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    open();
    key(Qt::Key_F2);
    typeCell(2, 1, S("25*35"));
    typeCell(2, 2, S("180"));
    struct Case {
        int col;
        QStringList items;
    };
    for (const Case& k : {Case{1, {S("25*35"), S("31*43")}}, Case{2, {S("180"), S("250"), S("300")}}}) {
        grid()->setActiveCell(1, k.col);
        grid()->setActiveCell(2, k.col);
        const int list = grid()->dropDownFind(S("fml明細"));
        ASSERT_NE(list, 0) << k.col;
        EXPECT_EQ(grid()->dropDownItems(list), k.items) << k.col;
    }
}

TEST_F(PriceWindowTest, TheQueryPageListsCategoriesWithPricesAndTheirLines)
{
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    WriteCategoryPrices(c(), S("02"), {{S("25*35"), 300, 1500, 3, S("Y")}, {S("31*43"), 300, 2200, 4.4, {}}}, {});
    addCategory(c(), S("03"), S("無價"));
    c().exec(S("UPDATE 紙品類別資料 SET 類別 = NULL WHERE 代號 = '01'"));   // converted without a name
    open();
    ASSERT_EQ(edit("txt代號")->text(), S("02"));
    key(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    auto* lines = ui::find<ResultGrid>(form, S("MSHFlexGrid2"));
    EXPECT_EQ(list->dataRows(), 2);
    EXPECT_EQ(list->heading(1), S("紙類"));
    // By name with nothing typed: the category without a name too.
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(1));
    rf()->queryText()->setText(QString());
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    EXPECT_EQ(list->dataRows(), 2);
    list->setRow(2);
    EXPECT_EQ(lines->dataRows(), 2);
    EXPECT_EQ(lines->textMatrix(1, 0), S("25*35"));
    EXPECT_EQ(lines->textMatrix(1, 4), S("Y"));
    // The right button opens the category of the highlighted line, also from the room below the lines.
    ASSERT_GT(lines->viewport()->height(), lines->visualRect(lines->model()->index(1, 0)).bottom() + 4);
    ui::click(lines->viewport(), Qt::RightButton, QPoint(20, lines->viewport()->height() - 3));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt代號")->text(), S("02"));
    // A delete removes the lines only.
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 紙品類別明細 WHERE 代號 = '02'")), S("0"));
    EXPECT_EQ(stored(S("SELECT 類別 FROM 紙品類別資料 WHERE 代號 = '02'")), S("模造"));
    EXPECT_EQ(edit("txt代號")->text(), S("01"));
}

// A search that lists fewer categories selects the last one and shows its lines; one that lists
// none leaves both lists empty and nothing to open.
TEST_F(PriceWindowTest, AShorterListSelectsItsLastCategoryAndAnEmptyOneOpensNothing)
{
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    WriteCategoryPrices(c(), S("02"), {{S("25*35"), 300, 1500, 3, S("Y")}, {S("31*43"), 300, 2200, 4.4, {}}}, {});
    open();
    key(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    auto* lines = ui::find<ResultGrid>(form, S("MSHFlexGrid2"));
    ASSERT_EQ(list->dataRows(), 2);
    list->setRow(2);
    ASSERT_EQ(lines->dataRows(), 2);
    auto search = [&](const char* text) {
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(0));
        rf()->queryText()->setText(S(text));
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
    };
    search("1");
    ASSERT_EQ(list->dataRows(), 1);
    EXPECT_EQ(list->row(), 1);
    EXPECT_EQ(lines->dataRows(), 1);
    EXPECT_EQ(lines->textMatrix(1, 0), S("31*43"));
    search("9");
    EXPECT_EQ(list->dataRows(), 0);
    EXPECT_EQ(lines->dataRows(), 0);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    ui::key(list, Qt::Key_Return);
    ui::click(list->viewport(), Qt::RightButton, QPoint(20, 10));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
}

class CombinedWindowTest : public PriceWindowTest {
protected:
    frm紙品類別設定* openCombined()
    {
        form = new frm紙品類別設定;
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
        return static_cast<frm紙品類別設定*>(form.data());
    }
    // The price window or the combined window afresh, in place of the one open.
    void reopen(bool prices)
    {
        delete form.data();
        ui::settle();
        if (prices) open();
        else openCombined();
    }
};

TEST_F(CombinedWindowTest, SavesTheCategoryWithItsLinesAndItsProducts)
{
    addProduct(c(), S("P1"), S("紙"), S("令"), S("02"), S("模造"));
    addRow(c(), S("客戶紙類折扣"), {{S("客戶代號"), S("C1")}, {S("代號"), S("02")}});
    openCombined();
    ASSERT_EQ(edit("txt代號")->text(), S("02"));
    EXPECT_EQ(edit("txt類別")->text(), S("模造"));
    typeCell(1, 1, S("31*43"));
    typeCell(1, 3, S("1000"));
    rec.clear();
    ui::click(edit("txt代號"));
    ui::retype(edit("txt代號"), S("08"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定修改代號?"), S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rf()->currentKey(), S("08"));
    EXPECT_EQ(stored(S("SELECT 類別代號 FROM 紙品資料")), S("08"));
    // The customer's discount of the category follows it: a category later given 02 starts without it.
    EXPECT_EQ(stored(S("SELECT 代號 FROM 客戶紙類折扣")), S("08"));
    EXPECT_EQ(stored(S("SELECT 代號 FROM 紙品類別明細")), S("08"));
    EXPECT_EQ(stored(S("SELECT 令價 FROM 紙品類別明細")), S("1000"));
    EXPECT_EQ(stored(S("SELECT 張價 FROM 紙品類別明細")), S("2"));
    // A new category gets the proposed code; its name may stay empty.
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt代號")->text(), S("09"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 紙品類別資料 WHERE 代號 = '09'")), S("1"));
}

// A stored category name longer than its box of 14 is shown and saved back whole.
TEST_F(CombinedWindowTest, ACategoryNameLongerThanItsBoxIsSavedBackWhole)
{
    const QString name = S("特級雙面銅版紙加厚型號甲乙丙丁");
    ASSERT_GT(name.size(), 14);
    addProduct(c(), S("P1"), S("紙"), S("令"), S("02"), name);
    c().exec(S("UPDATE 紙品類別資料 SET 類別 = ? WHERE 代號 = '02'"), {name});
    openCombined();
    ASSERT_EQ(edit("txt代號")->text(), S("02"));
    EXPECT_EQ(edit("txt類別")->text(), name);
    typeCell(1, 1, S("31*43"));
    typeCell(1, 3, S("1000"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(stored(S("SELECT 類別 FROM 紙品類別資料 WHERE 代號 = '02'")), name);
}

// The keys a new line takes: any in the size, digits, "-" and "." in the basis weight; the sheet
// price is the ream price over 500 to two places.
TEST_F(CombinedWindowTest, ANewLineTakesItsKeysAndPricesTheSheet)
{
    openCombined();
    key(Qt::Key_F1);
    typeCell(1, 1, S("a4x*b"));
    EXPECT_EQ(grid()->textRC(1, 1), S("a4x*b"));
    typeCell(1, 2, S("2x5.5"));
    EXPECT_EQ(grid()->textRC(1, 2), S("25.5"));
    const struct {
        const char* ream;
        const char* sheet;
    } prices[] = {{"1000", "2.00"}, {"1234.5", "2.47"}, {"1237.5", "2.48"}};
    for (const auto& k : prices) {
        typeCell(1, 3, S(k.ream));
        EXPECT_EQ(grid()->textRC(1, 4), S(k.sheet)) << k.ream;
    }
}

// A rename onto a code another category has: 更新錯誤, nothing changed, the lines kept.
TEST_F(CombinedWindowTest, ARenameOntoAnExistingCodeIsRefusedAndChangesNothing)
{
    addProduct(c(), S("P1"), S("紙"), S("令"), S("02"), S("模造"));
    openCombined();
    ASSERT_EQ(edit("txt代號")->text(), S("02"));
    const QString before = test::DumpDatabase(c());
    ui::click(edit("txt代號"));
    ui::retype(edit("txt代號"), S("01"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("代號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentKey(), S("02"));
}

// A size past twenty bytes is cut to them and stays in the cell being edited; a basis weight past
// ten characters is cut to ten and taken.
TEST_F(CombinedWindowTest, ALongSizeOrBasisWeightIsCutWithItsOwnMessage)
{
    openCombined();
    key(Qt::Key_F1);
    rec.clear();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, 1);
    QInputMethodEvent typed;
    typed.setCommitString(S("一二三四五六七八九十壹"));
    QApplication::sendEvent(QApplication::focusWidget(), &typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入20個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    ASSERT_TRUE(grid()->isEditing());
    EXPECT_EQ(grid()->editor()->text(), S("一二三四五六七八九十"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, 1), S("一二三四五六七八九十"));
    rec.clear();
    typeCell(1, 2, S("12345678901"));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(grid()->textRC(1, 2), S("1234567890"));
}

// ---------------------------------------------------------------------------------- small dialogs

// Moving along the query list: the price window shows each category's lines from the first,
// the combined window keeps the line it stood on.
TEST_F(CombinedWindowTest, TheLinesOfAnotherCategoryStartOnTheFirstInThePriceWindowOnly)
{
    const std::vector<CategoryPriceLine> lines = {
        {S("31*43"), 250, 2000, 4, {}}, {S("25*35"), 250, 1313, 3, {}}, {S("24*36"), 250, 1296, 3, {}}};
    WriteCategoryPrices(c(), S("01"), lines, {});
    WriteCategoryPrices(c(), S("02"), lines, {});
    for (const bool prices : {true, false}) {
        SCOPED_TRACE(prices ? "frm紙類價格設定" : "frm紙品類別設定");
        reopen(prices);
        key(Qt::Key_F2);
        auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
        auto* shown = ui::find<ResultGrid>(form, S("MSHFlexGrid2"));
        ASSERT_EQ(list->dataRows(), 2);
        list->setRow(1);
        shown->setRow(3);
        list->setRow(2);
        EXPECT_EQ(shown->textMatrix(1, 0), S("31*43"));
        EXPECT_EQ(shown->row(), prices ? 1 : 3);
    }
}

// The price window never changes the code of a shown group; the combined window does after asking.
TEST_F(CombinedWindowTest, OnlyTheCombinedWindowChangesAShownCode)
{
    WriteCategoryPrices(c(), S("02"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    for (const bool prices : {true, false}) {
        SCOPED_TRACE(prices ? "frm紙類價格設定" : "frm紙品類別設定");
        reopen(prices);
        ASSERT_EQ(edit("txt代號")->text(), S("02"));
        rec.clear();
        ui::click(edit("txt代號"));
        EXPECT_EQ(rec.texts(), prices ? QStringList() : QStringList{S("確定修改代號?")});
        EXPECT_EQ(edit("txt代號")->isReadOnly(), prices);
        EXPECT_EQ(rf()->codeEditConfirmed(), !prices);
    }
}

// Both category price windows' print range boxes keep what is typed, as their condition box does.
TEST_F(CombinedWindowTest, ThePrintRangeKeepsWhatIsTyped)
{
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    for (bool prices : {true, false}) {
        SCOPED_TRACE(prices ? "prices" : "combined");
        reopen(prices);
        ui::click(tool("print"));
        // 列印單筆 locks the range boxes; the page entered again opens them, 列印單筆 still chosen.
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
        EXPECT_TRUE(edit("txt列印範圍(0)")->isReadOnly());
        ui::click(tool("edit"));
        ui::click(tool("print"));
        EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->isChecked());
        EXPECT_FALSE(edit("txt列印範圍(0)")->isReadOnly());
        EXPECT_FALSE(edit("txt列印範圍(1)")->isReadOnly());
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
        EXPECT_TRUE(edit("txt列印範圍(1)")->isReadOnly());
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
        for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) {
            ui::retype(edit(box), S("a1"));
            EXPECT_EQ(edit(box)->text(), S("a1")) << box;
        }
    }
}

// The brand master's print page starts on the brand on show; its range boxes keep what is typed.
TEST_F(BrandWindowTest, ThePrintPageStartsOnTheBrandOnShow)
{
    open();
    ASSERT_EQ(edit("txt代號")->text(), S("B"));
    ReportCapture cap;
    ui::click(tool("print"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->isChecked());
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt代號")), QStringList{S("B")});
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::retype(edit("txt列印範圍(0)"), S("b"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("b"));
}

// A category whose lines cannot be read is not shown: neither its code and name nor a line stay.
TEST_F(CombinedWindowTest, ACategoryWhoseLinesCannotBeReadLeavesNothingShown)
{
    WriteCategoryPrices(c(), S("02"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    openCombined();
    ASSERT_EQ(rf()->currentKey(), S("02"));
    ASSERT_EQ(grid()->lineCount(), 1);
    c().execScript(S("ALTER TABLE 紙品類別明細 RENAME TO 紙品類別明細_away"));
    rec.clear();
    ui::click(tool("reload"));
    ui::settle();
    c().execScript(S("ALTER TABLE 紙品類別明細_away RENAME TO 紙品類別明細"));
    ASSERT_EQ(rec.lastText(), S("依代號顯示資料發生錯誤!"));
    EXPECT_TRUE(edit("txt代號")->text().isEmpty());
    EXPECT_TRUE(edit("txt類別")->text().isEmpty());
    EXPECT_EQ(grid()->lineCount(), 0);
}

// 同基重整批調整 follows the line it stands on: a category removed meanwhile and reloaded, and the
// price window's last category deleted, leave no line, and the button goes off with them.
TEST_F(CombinedWindowTest, TheSameBasisAdjustmentGoesOffWithTheLinesOfACategoryNoLongerShown)
{
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}}, {});
    WriteCategoryPrices(c(), S("02"), {{S("31*43"), 300, 2200, 4.4, {}}}, {});
    openCombined();
    ASSERT_EQ(rf()->currentKey(), S("02"));
    grid()->setActiveCell(1, 1);
    ASSERT_TRUE(button("scmd同基重整批調整")->isEnabled());
    c().exec(S("DELETE FROM 紙品類別明細 WHERE 代號 = '02'"));
    c().exec(S("DELETE FROM 紙品類別資料 WHERE 代號 = '02'"));
    rec.clear();
    ui::click(tool("reload"));
    ASSERT_EQ(rec.lastText(), S("依代號顯示資料發生錯誤!"));
    EXPECT_FALSE(button("scmd同基重整批調整")->isEnabled());
    delete form.data();
    ui::settle();

    // The price window lists categories with prices only: the last one's lines deleted, none is left.
    open();
    ASSERT_EQ(rf()->currentKey(), S("01"));
    grid()->setActiveCell(1, 1);
    ASSERT_TRUE(button("scmd同基重整批調整")->isEnabled());
    rec.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_FALSE(button("scmd同基重整批調整")->isEnabled());
}

class CalculatorTest : public pw::WindowTest<frm紙品基本資料> {};

TEST_F(CalculatorTest, TheReamPriceFollowsTheProductMastersSizes)
{
    addProduct(c(), S("A01"), S("一號"));
    open();
    struct Case { const char* length; const char* width; const char* basis; const char* price; const char* ream; } cases[] = {
        {"31", "43", "80", "10", "758.39"}, {"2.6", "3.6", "80", "10", "758.36"}, {"4", "5", "80", "10", "11.38"}, {"", "", "", "", "0.00"},
        {"31", "43", "80", "9999999", "758391612.16"},   // longer than the box: shown whole
    };
    for (const Case& k : cases) {
        ui::retype(edit("txt長"), S(k.length));
        ui::retype(edit("txt寬"), S(k.width));
        ui::retype(edit("txt基重"), S(k.basis));
        frm計算令價 calc;
        calc.show();
        ui::settle();
        auto* price = ui::find<QLineEdit>(&calc, S("txt每磅價格"));
        ui::retype(price, S(k.price));
        ui::key(price, Qt::Key_Return);
        EXPECT_EQ(ui::find<QLineEdit>(&calc, S("txt令價"))->text(), S(k.ream)) << k.length << "x" << k.width;
        EXPECT_EQ(QApplication::focusWidget(), ui::find<QLineEdit>(&calc, S("txt令價")));
    }
    // The code explanation opens from the product master and closes by its button only.
    ui::whenModal([](QWidget* w) {
        ui::key(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->findChild<QLabel*>(S("Label1(0)")), nullptr);
        // The layout of the 19 characters, part by part.
        QStringList shown;
        for (int i = 0; i <= 14; ++i)
            if (auto* l = w->findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(i))) shown << l->text();
        EXPECT_EQ(shown.mid(0, 3), QStringList({S("紙品代號編碼說明(共19碼)："), S("碼數"), S("說明")}));
        EXPECT_EQ(shown.mid(7, 4), QStringList({S("4～5"), S("小類 (2C)  (可省略)"), S("6～9"), S("基重 (整數3C+小數1C，共4C)")}));
        EXPECT_EQ(shown.last(), S("寬 (整數3C+小數2C，共5C)"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd紙品代號說明")));
    EXPECT_EQ(OpenNamedForm(S("frm紙品代號說明")), nullptr);
}

// A full calculator box takes only the keys that shorten it or move to its ends.
TEST(CalculatorKeys, AFullBoxTakesOnlyEnterBackspaceDeleteInsertHomeAndEnd)
{
    frm計算令價 calc;
    calc.show();
    ui::settle();
    auto* price = ui::find<QLineEdit>(&calc, S("txt每磅價格"));
    price->setFocus();
    ui::settle();
    QTest::keyClicks(price, S("1234567890"));
    ASSERT_EQ(price->text(), S("1234567890"));
    price->selectAll();
    QTest::keyClicks(price, S("5"));
    EXPECT_EQ(price->text(), S("1234567890"));
    ui::key(price, Qt::Key_End);
    ui::key(price, Qt::Key_Left);   // refused: the cursor stays at the end
    ui::key(price, Qt::Key_Backspace);
    EXPECT_EQ(price->text(), S("123456789"));
    QTest::keyClicks(price, S("7"));
    EXPECT_EQ(price->text(), S("1234567897"));
    ui::key(price, Qt::Key_Home);
    ui::key(price, Qt::Key_Delete);
    EXPECT_EQ(price->text(), S("234567897"));
}

// Pictures only (ZELVORA_SHOTS_DIR, --gtest_also_run_disabled_tests): nothing is asserted.
TEST_F(CalculatorTest, DISABLED_ScreenShots)
{
    addProduct(c(), S("A01"), S("一號"));
    WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}, {S("25*35"), 250, 1313, 3, S("Y")}}, {});
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    if (dir.isEmpty()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{new frm紙類價格設定, new frm紙品類別設定, new frm紙品廠牌設定, new frm紙類名稱設定,
                                                      new frm計算令價, new frm紙品代號說明}) {
        w->show();
        QApplication::setActiveWindow(w);
        ui::settle();
        w->grab().save(QDir(dir).filePath(w->objectName() + S(".png")));
        delete w;
        ui::settle();
    }
}

} // namespace

} // namespace classification_test
