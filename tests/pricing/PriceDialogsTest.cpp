// The small pricing windows driven as a user drives them: the price-list choosers, the product
// pick, the list-price windows of the pricing forms and of the product master, the surcharge
// settings and dialogs, and the per-product customer sales prices.
#include "PricingWindows.h"
#include "common/NamedFields.h"
#include "common/core/RocDate.h"
#include "pricing/PriceLookup.h"
#include "pricing/frm紙品銷貨牌價.h"
#include "LookupAnswer.h"
#include "QueuedWhileSaving.h"
#include "pricing/frm裁工加價.h"
#include "pricing/frm銷貨出庫作業_紙品牌價.h"
#include "common/WideScreen.h"
#include <QSet>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>

using namespace pt;

namespace {

class PriceDialogsTest : public test::FormTest<QWidget> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
    }
    QWidget* openNamed(const char* name, const OpenRequest& request = {})
    {
        open(createForm(S(name), request));
        ui::settle();
        return form;
    }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    QString label(const char* name) { return ui::find<QLabel>(form, S(name))->text(); }
};

TEST_F(PriceDialogsTest, EachChooserOpensItsPartysListsForTheSameParty)
{
    struct Case {
        const char* chooser;
        const char* button;
        const char* opened;
    } const cases[] = {
        {"frm客戶牌價", "scmd磅牌價", "frm客戶牌價_磅"}, {"frm客戶牌價", "scmd令牌價", "frm客戶牌價_令"},
        {"frm客戶牌價", "scmd張牌價", "frm客戶牌價_張"}, {"frm客戶牌價", "scmd其它牌價", "frm客戶牌價_其它"},
        {"frm廠商牌價", "scmd磅牌價", "frm廠商牌價_磅"}, {"frm廠商牌價", "scmd令牌價", "frm廠商牌價_令"},
        {"frm廠商牌價", "scmd張牌價", "frm廠商牌價_張"}, {"frm廠商牌價", "scmd其它牌價", "frm廠商牌價_其它"},
    };
    for (const Case& k : cases) {
        openNamed(k.chooser, {S("P1")});
        QString opened, party;
        whenModalReady([&](QWidget* w) {
            opened = w->objectName();
            party = dynamic_cast<OpensOnRecord*>(w)->openRequest().key;
            ui::click(ui::find<QPushButton>(w, S("scmd取消")));
        });
        ui::click(button(k.button));
        EXPECT_EQ(opened, S(k.opened));
        EXPECT_EQ(party, S("P1"));   // the editor serves the chooser's party
        EXPECT_TRUE(form->isVisible());   // the chooser stays for the next list
        delete form.data();
    }
    openNamed("frm廠商牌價");
    EXPECT_EQ(form->windowTitle(), S("廠商牌價"));
    ui::focus(button("scmd磅牌價"));
    ui::key(button("scmd磅牌價"), Qt::Key_Return);   // Enter moves on, it opens nothing
    EXPECT_EQ(QApplication::focusWidget(), button("scmd令牌價"));
}

TEST_F(PriceDialogsTest, TheProductPickFiltersAndHandsBackTheChosenRow)
{
    addProduct(c(), S("A1"), {{"紙品名稱", S("銅版")}, {"計價單位", S("令")}, {"折扣前銷貨牌價", 1000.0}});
    addProduct(c(), S("A2"), {{"紙品名稱", S("模造")}, {"計價單位", S("令")}});
    addProduct(c(), S("B1"), {{"紙品名稱", S("道林")}, {"計價單位", S("令")}});
    auto* pick = dynamic_cast<LookupWindow*>(createForm(S("frm紙品輔助視窗_牌價")));
    ASSERT_TRUE(pick);
    pick->setRequest({.exclude = {S("A2")}, .partyCode = S("C1"), .partyKind = S("客戶"), .kind = S("令")});
    open(pick);
    ui::settle();
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    EXPECT_EQ(form->windowTitle(), S("紙品輔助視窗"));
    EXPECT_EQ(grid->dataRows(), 2);   // A2 is on the caller's lines
    ui::retype(edit("txt篩選"), S("B"));
    ui::key(edit("txt篩選"), Qt::Key_Return);
    ASSERT_EQ(grid->dataRows(), 1);
    EXPECT_EQ(grid->textMatrix(1, 0), S("B1"));
    ui::doubleClick(grid->viewport());   // a double click picks nothing
    EXPECT_TRUE(form->isVisible());
    grid->setRow(1);
    ui::key(grid, Qt::Key_Return);
    ASSERT_TRUE(pick->choice());
    EXPECT_EQ(pick->choice()->code(), S("B1"));
    EXPECT_EQ(pick->choice()->text(2), S("道林"));
    EXPECT_EQ(pick->choice()->text(7), S("令"));
}

// The first list takes the search text as given, blanks and all, with the filter box empty; the box
// queries with its trimmed text and keeps the row number, or the last row of a shorter list; with
// nothing listed Enter closes the window with no product chosen.
TEST_F(PriceDialogsTest, TheProductPickQueriesAgainFromItsBoxAndClosesEmptyHanded)
{
    addProduct(c(), S("A1"), {{"紙品名稱", S("銅版")}, {"計價單位", S("令")}});
    addProduct(c(), S("A2"), {{"紙品名稱", S("模造")}, {"計價單位", S("令")}});
    addProduct(c(), S("B1"), {{"紙品名稱", S("道林")}, {"計價單位", S("令")}});
    auto* pick = dynamic_cast<LookupWindow*>(createForm(S("frm紙品輔助視窗_牌價")));
    ASSERT_TRUE(pick);
    pick->setRequest({.key = S(" B"), .partyCode = S("C1"), .partyKind = S("客戶"), .kind = S("令")});
    open(pick);
    ui::settle();
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    EXPECT_EQ(edit("txt篩選")->text(), S(""));
    EXPECT_EQ(grid->dataRows(), 0);   // " B" begins no code
    const auto filter = [this](const char* text) {
        ui::retype(edit("txt篩選"), S(text));
        ui::key(edit("txt篩選"), Qt::Key_Return);
        ui::settle();
    };
    filter(" B ");
    ASSERT_EQ(grid->dataRows(), 1);
    EXPECT_EQ(grid->textMatrix(1, 0), S("B1"));
    filter("");
    ASSERT_EQ(grid->dataRows(), 3);
    grid->setRow(3);
    filter("A");
    ASSERT_EQ(grid->dataRows(), 2);
    EXPECT_EQ(grid->row(), 2);
    filter("");
    EXPECT_EQ(grid->row(), 2);
    filter("ZZ");
    EXPECT_EQ(grid->dataRows(), 0);
    ui::key(grid, Qt::Key_Return);
    ui::settle();
    EXPECT_FALSE(form && form->isVisible());
    EXPECT_TRUE(!pick->choice() || pick->choice()->code().trimmed().isEmpty());
}

TEST_F(PriceDialogsTest, TheListPriceWindowRecomputesOnEnterAndHandsBackNumbers)
{
    struct Case {
        const char* kind;
        const char* caption;
    } const captions[] = {{"令", "折扣前令價:"}, {"張", "折扣前張價:"}, {"", "折扣前張價:"}};
    for (const Case& k : captions) {
        openNamed("frm銷貨出庫作業_紙品牌價", {{}, {}, S(k.kind)});
        EXPECT_EQ(label("lbl折扣前牌價"), S(k.caption)) << k.kind;
        delete form.data();
    }
    auto openPrice = [&](const char* name, const DiscountedPrice& price) {
        auto* w = dynamic_cast<frm銷貨出庫作業_紙品牌價*>(createForm(S(name), {{}, {}, S("令")}));
        w->setPrice(price);
        open(w);
        ui::settle();
        return w;
    };
    auto* priceWindow = openPrice("frm進料入庫作業_紙品牌價", {1250, 100, 1250});
    EXPECT_EQ(form->windowTitle(), S("牌價"));
    EXPECT_EQ(edit("txt折扣")->text(), S("100"));
    EXPECT_TRUE(edit("txt折扣前牌價")->isReadOnly());
    ui::retype(edit("txt折扣"), S("95"));
    ui::key(edit("txt折扣"), Qt::Key_Return);
    EXPECT_EQ(edit("txt折扣後牌價")->text(), S("1187.5"));
    // A net price typed by hand stands; 確定 hands it back rounded to two decimals.
    ui::retype(edit("txt折扣後牌價"), S("1188.346"));
    ui::key(edit("txt折扣後牌價"), Qt::Key_Return);
    EXPECT_EQ(edit("txt折扣後牌價")->text(), S("1188.346"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(priceWindow->result(), QDialog::Accepted);
    EXPECT_EQ(priceWindow->answer(), (DiscountedPrice{1250, 95, 1188.35}));

    // 取消 after edits: nothing handed back.
    priceWindow = openPrice("frm銷貨出庫作業_紙品牌價", {1250, 90, 1125});
    EXPECT_EQ(edit("txt折扣")->text(), S("90"));
    ui::retype(edit("txt折扣"), S("50"));
    ui::click(button("scmd取消"));
    EXPECT_EQ(priceWindow->result(), QDialog::Rejected);
    EXPECT_FALSE(priceWindow->answer());
}

// Only Enter recomputes: a discount changed and confirmed at once goes back with the old net price;
// an emptied discount gives 0 and 0; a list price of more than two decimals shows as stored until
// an Enter rounds it; Enter in the list-price box recomputes as Enter in the discount box does; a
// half-way net price goes up.
TEST_F(PriceDialogsTest, TheListPriceWindowRecomputesOnlyOnEnter)
{
    struct Case {
        DiscountedPrice shown;
        const char* box;        // where Enter is pressed after the discount is typed; none: not pressed
        const char* discount;   // typed into the discount box
        const char *listText, *netText;
        DiscountedPrice answer;
    } const cases[] = {
        {{1250, 100, 1250}, nullptr, "80", "1250", "1250", {1250, 80, 1250}},
        {{1250, 100, 1250}, "txt折扣", "", "1250", "0", {1250, 0, 0}},
        {{123.456, 100, 123.456}, nullptr, "100", "123.456", "123.456", {123.456, 100, 123.46}},
        {{123.456, 100, 123.456}, "txt折扣", "100", "123.46", "123.46", {123.46, 100, 123.46}},
        {{1000, 90, 900}, "txt折扣前牌價", "50", "1000", "500", {1000, 50, 500}},
        // Half-way at the third decimal, the binary product just below the half: up all the same.
        {{105, 100, 105}, "txt折扣", "50.1", "105", "52.61", {105, 50.1, 52.61}},
        {{110, 100, 110}, "txt折扣", "50.05", "110", "55.06", {110, 50.05, 55.06}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.shown.listPrice) + " " + k.discount + " " + (k.box ? k.box : "-"));
        auto* w = dynamic_cast<frm銷貨出庫作業_紙品牌價*>(createForm(S("frm銷貨出庫作業_紙品牌價"), {{}, {}, S("令")}));
        w->setPrice(k.shown);
        open(w);
        ui::settle();
        ui::retype(edit("txt折扣"), S(k.discount));
        if (k.box) ui::key(edit(k.box), Qt::Key_Return);
        EXPECT_EQ(edit("txt折扣前牌價")->text(), S(k.listText));
        EXPECT_EQ(edit("txt折扣後牌價")->text(), S(k.netText));
        ui::click(button("scmd確定"));
        EXPECT_EQ(w->answer(), std::optional<DiscountedPrice>(k.answer));
        delete form.data();
    }
}

// A line's price or discount longer than its box is shown whole and handed back as it is by 確定;
// only typing is held to the box's length (6 for the discount).
TEST_F(PriceDialogsTest, TheListPriceWindowKeepsALongerPriceWhole)
{
    auto* w = dynamic_cast<frm銷貨出庫作業_紙品牌價*>(createForm(S("frm進料入庫作業_紙品牌價"), {{}, {}, S("張")}));
    w->setPrice({123456.7891, 92.6545, 1234567.891});
    open(w);
    ui::settle();
    EXPECT_EQ(edit("txt折扣前牌價")->text(), S("123456.7891"));
    EXPECT_EQ(edit("txt折扣")->text(), S("92.6545"));
    EXPECT_EQ(edit("txt折扣後牌價")->text(), S("1234567.891"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(w->answer(), (DiscountedPrice{123456.7891, 92.6545, 1234567.89}));
    delete form.data();

    w = dynamic_cast<frm銷貨出庫作業_紙品牌價*>(createForm(S("frm進料入庫作業_紙品牌價"), {{}, {}, S("張")}));
    w->setPrice({1000, 100, 1000});
    open(w);
    ui::settle();
    ui::retype(edit("txt折扣"), S("12.34567"));
    EXPECT_EQ(edit("txt折扣")->text(), S("12.345"));
}

TEST_F(PriceDialogsTest, SurchargeSettingsKeepOneRowAndShowItAgainOnEveryActivation)
{
    openNamed("frm裁工加價設定");
    EXPECT_EQ(form->windowTitle(), S("裁工小量加價"));
    EXPECT_FALSE(edit("txt基本量")->isVisible());
    ui::retype(edit("txt令價"), S("10"));
    ui::retype(edit("txt磅價"), S("1.5"));
    ui::key(edit("txt磅價"), Qt::Key_Return);   // Enter moves on and saves nothing
    EXPECT_EQ(countRows(c(), S("裁工加價資料")), 0);
    ui::type(edit("txt小量加價"), S("5a"));       // letters are refused
    EXPECT_EQ(edit("txt小量加價")->text(), S("5"));
    ui::click(button("scmd確定"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(*pricing::ReadSurchargeDefaults(c()), (pricing::LineSurcharges{S("10"), S("1.5"), S("5"), S("")}));

    openNamed("frm裁工加價設定");
    EXPECT_EQ(edit("txt令價")->text(), S("10"));
    ui::retype(edit("txt令價"), S("99"));
    ui::click(button("scmd取消"));
    EXPECT_EQ(pricing::ReadSurchargeDefaults(c())->reamPercent, S("10"));
    EXPECT_EQ(countRows(c(), S("裁工加價資料")), 1);
}

// What waited while the settings were saved (確定 again, 取消, Esc, the close box) neither saves
// them again nor closes the dialog under the save: one row, the one typed.
TEST_F(PriceDialogsTest, SurchargeSettingsSaveOnceWhatIsPressedDuringTheSave)
{
    for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
        SCOPED_TRACE(k.name);
        openNamed("frm裁工加價設定");
        ui::retype(edit("txt令價"), S("12"));
        const test::SavingSeen seen = test::pressSaving(c(), static_cast<QDialog*>(form.data()), S("DELETE FROM 裁工加價資料"), k);
        EXPECT_EQ(seen.saves, 1);
        EXPECT_EQ(seen.hiddenWrites, 0);
        EXPECT_EQ(seen.ends.size(), 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(countRows(c(), S("裁工加價資料")), 1);
        EXPECT_EQ(pricing::ReadSurchargeDefaults(c())->reamPercent, S("12"));
        delete form.data();
        ui::settle();
        c().exec(S("DELETE FROM 裁工加價資料"));
    }
}

// Settings that could not be read are not stored over: 確定 stays off.
TEST_F(PriceDialogsTest, SurchargeSettingsThatFailedToLoadAreNotStoredOver)
{
    pricing::WriteSurchargeDefaults(c(), {S("10"), S("0.5"), S("5"), S("")});
    c().execScript(S("ALTER TABLE 裁工加價資料 RENAME TO 裁工加價資料_away"));
    openNamed("frm裁工加價設定");
    c().execScript(S("ALTER TABLE 裁工加價資料_away RENAME TO 裁工加價資料"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_FALSE(button("scmd確定")->isEnabled());
    ui::retype(edit("txt令價"), S("99"));
    ui::click(button("scmd確定"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(pricing::ReadSurchargeDefaults(c())->reamPercent, S("10"));
    EXPECT_EQ(countRows(c(), S("裁工加價資料")), 1);
}

// 確定 on an empty table stores one row of empty values; over several rows it leaves one.
TEST_F(PriceDialogsTest, SurchargeSettingsStoreOneRowFromNoneOrSeveral)
{
    openNamed("frm裁工加價設定");
    EXPECT_EQ(edit("txt令價")->text(), S(""));
    ui::click(button("scmd確定"));
    EXPECT_EQ(countRows(c(), S("裁工加價資料")), 1);
    EXPECT_EQ(*pricing::ReadSurchargeDefaults(c()), (pricing::LineSurcharges{S(""), S(""), S(""), S("")}));
    c().exec(S("DELETE FROM 裁工加價資料"));
    c().exec(S("INSERT INTO 裁工加價資料 (令價, 磅價, 小量加價, 基本量) VALUES (3, 1, 2, 100)"));
    c().exec(S("INSERT INTO 裁工加價資料 (令價, 磅價, 小量加價, 基本量) VALUES (4, 1, 2, 100)"));
    openNamed("frm裁工加價設定");
    const QString shown = edit("txt令價")->text();
    EXPECT_TRUE(shown == S("3") || shown == S("4")) << shown.toStdString();
    ui::click(button("scmd確定"));
    EXPECT_EQ(countRows(c(), S("裁工加價資料")), 1);
    EXPECT_EQ(pricing::ReadSurchargeDefaults(c())->reamPercent, shown);
}

// Every activation shows the stored row again; the focus stays in the box the clerk left.
TEST_F(PriceDialogsTest, SurchargeSettingsKeepTheFocusWhereTheClerkLeftIt)
{
    pricing::WriteSurchargeDefaults(c(), {S("10"), S("0.5"), S("5"), S("")});
    openNamed("frm裁工加價設定");
    EXPECT_EQ(QApplication::focusWidget(), edit("txt令價"));
    ui::focus(edit("txt磅價"));
    ui::retype(edit("txt磅價"), S("9"));
    ui::activateAwayAndBack(form);
    EXPECT_EQ(edit("txt磅價")->text(), S("0.5"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt磅價"));
    ui::click(button("scmd取消"));
}

TEST_F(PriceDialogsTest, SurchargeDialogsTakeTheDefaultsOnlyForANewSaleLine)
{
    pricing::WriteSurchargeDefaults(c(), {S("10"), S("0.5"), S("5"), S("500")});
    struct Case {
        const char* form;
        const char* caller;
        const char* given[5];
        const char* returned[5];
    } const cases[] = {
        // From sales entry a line without surcharges takes the defaults, hidden 基本量 included.
        {"frm裁工加價", "銷貨", {"", "", "", "", ""}, {"10", "", "銷貨", "5", "500"}},
        // From sales pricing it never does.
        {"frm裁工加價", "批價", {"", "", "", "", ""}, {"", "", "批價", "", ""}},
        // A line with only a base quantity keeps it and takes nothing.
        {"frm裁工加價", "銷貨", {"", "", "", "", " 300 "}, {"", "", "銷貨", "", "300"}},
        {"frm裁工加價1", "銷貨", {"7", "", "", "", ""}, {"7", "0.5", "銷貨", "", ""}},
        {"frm裁工加價2", "銷貨", {"7", "", "", "", ""}, {"7", "", "銷貨", "5", "500"}},
    };
    // given and returned: 令價加價, 磅價加價, 小量加價, 基本量
    auto openSurcharges = [&](const char* name, const pricing::LineSurcharges& given, bool fromSalesEntry) {
        auto* w = dynamic_cast<frm裁工加價*>(createForm(S(name)));
        w->setSurcharges(given, fromSalesEntry);
        open(w);
        ui::settle();
        return w;
    };
    for (const Case& k : cases) {
        auto* w = openSurcharges(k.form, {S(k.given[0]), S(k.given[1]), S(k.given[3]), S(k.given[4])},
                                 S(k.caller) == S("銷貨"));
        ui::click(button("scmd確定"));
        ASSERT_TRUE(w->answer()) << k.form;
        EXPECT_EQ(*w->answer(), (pricing::LineSurcharges{S(k.returned[0]), S(k.returned[1]), S(k.returned[3]), S(k.returned[4])}))
            << k.form << " " << k.caller;
        delete form.data();
    }
    // 取消 hands nothing back.
    auto* w = openSurcharges("frm裁工加價", {}, true);
    EXPECT_EQ(edit("txt令價")->text(), S("10"));
    ui::click(button("scmd取消"));
    EXPECT_FALSE(w->answer());
}

// A line's surcharge longer than its box (the hidden 基本量 too) is shown whole and handed back
// as it is by 確定; only typing is held to each box's length.
TEST_F(PriceDialogsTest, SurchargeDialogsKeepALongerValueWhole)
{
    const pricing::LineSurcharges given{S("12.375"), S("12345.678901"), S("100.25"), S("12345678901")};
    for (const char* name : {"frm裁工加價", "frm裁工加價1", "frm裁工加價2"}) {
        auto* w = dynamic_cast<frm裁工加價*>(createForm(S(name)));
        w->setSurcharges(given, false);
        open(w);
        ui::settle();
        ui::click(button("scmd確定"));
        ASSERT_TRUE(w->answer()) << name;
        EXPECT_EQ(*w->answer(), given) << name;
        delete form.data();
    }
    auto* w = dynamic_cast<frm裁工加價*>(createForm(S("frm裁工加價")));
    w->setSurcharges({}, false);
    open(w);
    ui::settle();
    ui::retype(edit("txt令價"), S("123456"));
    EXPECT_EQ(edit("txt令價")->text(), S("12345"));
}

// The product master's boxes the list-price window reads and writes.
class MasterStandIn : public QWidget {
public:
    MasterStandIn()
    {
        setObjectName(S("frm紙品基本資料"));
        for (const char* name : {"txt折扣前銷貨牌價", "txt銷貨牌價折扣", "txt銷貨牌價", "txt折扣前進貨牌價", "txt進貨牌價折扣",
                                 "txt進貨牌價", "txt長", "txt寬"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(S(name));
        }
        for (const char* name : {"cbo計價單位", "cbo規格單位"}) {
            auto* b = new QComboBox(this);
            b->setObjectName(S(name));
            b->setEditable(true);
        }
    }
    void set(const char* name, const QString& text)
    {
        if (auto* e = findChild<QLineEdit*>(S(name), Qt::FindDirectChildrenOnly)) e->setText(text);
        else findChild<QComboBox*>(S(name))->setEditText(text);
    }
    QString text(const char* name) { return findChild<QLineEdit*>(S(name), Qt::FindDirectChildrenOnly)->text(); }
};

TEST_F(PriceDialogsTest, TheProductListPriceWindowEditsTheMastersBoxes)
{
    MasterStandIn master;
    master.set("cbo計價單位", S("令"));
    master.set("txt銷貨牌價", S("1200"));
    master.set("txt長", S("31"));
    NamedFields page(&master);
    openNamed("frm紙品牌價", {S("A1"), {}, S("銷貨"), &page});
    // A product with only a net price opens as that price without discount.
    EXPECT_EQ(edit("txt折扣前牌價")->text(), S("1200"));
    EXPECT_EQ(edit("txt折扣")->text(), S("100"));
    EXPECT_EQ(ui::find<QGroupBox>(form, S("fra牌價"))->title(), S("銷貨令價"));
    EXPECT_EQ(edit("txt長")->text(), S("31"));
    // Tab: the three prices, the buttons, then the size boxes for reference.
    EXPECT_EQ(QApplication::focusWidget(), edit("txt折扣前牌價"));
    QStringList walked;
    for (int i = 0; i < 8; ++i) {
        ui::key(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, QStringList({S("txt折扣"), S("txt折扣後牌價"), S("scmd確定"), S("scmd取消"), S("txt長"), S("txt寬"),
                                   S("cbo規格單位"), S("txt折扣前牌價")}));
    ui::type(edit("txt長"), S("9"));
    EXPECT_EQ(edit("txt長")->text(), S("31")) << "the reference boxes take no typing";
    ui::retype(edit("txt折扣前牌價"), S("1500"));
    ui::retype(edit("txt折扣"), S("97.5"));
    ui::key(edit("txt折扣"), Qt::Key_Return);
    EXPECT_EQ(edit("txt折扣後牌價")->text(), S("1462.5"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(master.text("txt折扣前銷貨牌價"), S("1500"));
    EXPECT_EQ(master.text("txt銷貨牌價折扣"), S("97.5"));
    EXPECT_EQ(master.text("txt銷貨牌價"), S("1462.50"));
    EXPECT_EQ(master.text("txt長"), S("31"));

    // The purchase side of a pound product: sheet captions; 取消 writes nothing.
    master.set("cbo計價單位", S("磅"));
    master.set("txt折扣前進貨牌價", S("800"));
    master.set("txt進貨牌價折扣", S("90"));
    master.set("txt進貨牌價", S("720"));
    openNamed("frm紙品牌價", {S("A1"), {}, S("進貨"), &page});
    EXPECT_EQ(ui::find<QGroupBox>(form, S("fra牌價"))->title(), S("進貨張價"));
    EXPECT_EQ(label("lbl折扣前牌價"), S("折扣前張價:"));
    ui::retype(edit("txt折扣"), S("80"));
    ui::click(button("scmd取消"));
    EXPECT_EQ(master.text("txt進貨牌價折扣"), S("90"));
}

class ProductSalesPricesTest : public test::FormTest<frm紙品銷貨牌價> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
        addCustomer(c(), S("C1"), S("大華"));
        addCustomer(c(), S("C2"), S("永豐"));
        c().exec(S("INSERT INTO 紙品銷貨牌價 (客戶代號, 客戶簡稱, 銷貨牌價, 銷貨日期, 紙品代號) VALUES ('C1', '大華', 12.5, '1130101', 'A1')"));
        openOn({S("A1")});
        ui::settle();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
};

TEST_F(ProductSalesPricesTest, CustomersArePickedAndTheSaveReplacesTheProductsList)
{
    EXPECT_EQ(form->windowTitle(), S("銷貨牌價"));
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, 2), S("大華"));
    // The customer lookup leaves out C1, already listed.
    QStringList offered;
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0);
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    grid()->setFocus();
    grid()->setActiveCell(2, 1);
    press(Qt::Key_F9);
    EXPECT_EQ(offered, QStringList{S("C2")});
    EXPECT_EQ(grid()->textRC(2, 1), S("C2"));
    EXPECT_EQ(grid()->textRC(2, 2), S("永豐"));
    EXPECT_EQ(grid()->lineCount(), 2);
    enterCell(grid(), 2, 3, S("12.3456"));
    EXPECT_EQ(grid()->textRC(2, 3), S("12.346"));
    const QString dateBefore = grid()->textRC(2, 4);
    for (const char* refused : {"1130132", "11301"}) {
        SCOPED_TRACE(refused);
        rec.clear();
        enterCell(grid(), 2, 4, S(refused));
        EXPECT_EQ(rec.lastText(), S("[銷貨日期] 輸入錯誤!"));
        grid()->cancelEdit();
        EXPECT_EQ(grid()->textRC(2, 4), dateBefore);
    }
    enterCell(grid(), 2, 4, S("990101"));
    EXPECT_EQ(grid()->textRC(2, 4), S("0990101"));
    // Typing below an empty row is refused.
    rec.clear();
    grid()->setActiveCell(4, 3);
    typeKeys(S("5"));
    EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));

    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_FALSE(form->isVisible());
    const db::Rows r = c().query(S("SELECT 客戶代號, 客戶簡稱, 銷貨牌價, 銷貨日期 FROM 紙品銷貨牌價 WHERE 紙品代號 = 'A1' ORDER BY 客戶代號"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].text(1), S("永豐"));
    EXPECT_DOUBLE_EQ(r[1].number(2), 12.346);
    EXPECT_EQ(r[1].text(3), S("0990101"));
}

TEST_F(ProductSalesPricesTest, TheSameCustomerTwiceIsRefusedAndChangesNothing)
{
    grid()->setTextRC(2, 1, S("C1"));
    grid()->setLineCount(2);
    grid()->setActiveCell(1, 3);
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(rec.lastText(), S("客戶代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(form->isVisible());
    // The cursor on the line that repeats the customer, in its code.
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(2, 1));
    EXPECT_EQ(countRows(c(), S("紙品銷貨牌價")), 1);
    // Deleting every line and saving removes the product's rows.
    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(countRows(c(), S("紙品銷貨牌價")), 0);
}

// Typed into either customer cell, the text searches the lookup, which leaves out every listed customer,
// the one of the row being edited too; a rejected date leaves the cell as it was.
TEST_F(ProductSalesPricesTest, TypingSearchesTheLookupWithoutTheListedCustomers)
{
    addCustomer(c(), S("C3"), S("永興"));
    const auto typed = [this](int row, int col, const char* text) {
        QStringList offered;
        QString key;
        ui::whenModal([&](QWidget* w) {
            key = test::lookupKey(w) + S(" -") + test::lookupRequest(w).exclude.join(S(","));
            auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
            ui::settle();
            for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0).trimmed();
            ui::key(w, Qt::Key_Escape);
        });
        enterCell(grid(), row, col, S(text));
        ui::settle();
        return key + S(": ") + offered.join(S(","));
    };
    EXPECT_EQ(typed(1, 1, "C"), S("C -C1: C2,C3"));
    EXPECT_EQ(grid()->textRC(1, 1), S("C1"));   // none chosen: the cell as it was
    EXPECT_EQ(typed(2, 2, "2"), S("2 -C1: C2"));   // typed into 客戶 on the row below
    enterCell(grid(), 1, 4, S("1130230"));
    EXPECT_EQ(rec.lastText(), S("[銷貨日期] 輸入錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, 4), S("1130101"));
}

// F9 or 輔助(F9) on a customer being typed looks up the typed text once; the customer chosen fills
// the line and leaving the cell after it looks nothing up again.
TEST_F(ProductSalesPricesTest, F9OnACustomerBeingTypedLooksItUpOnce)
{
    int row = 1;
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "F9");
        QApplication::setActiveWindow(form);
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(++row, 1);
        ui::settle();
        QTest::keyClicks(QApplication::focusWidget(), S("c"));
        ui::settle();
        ASSERT_TRUE(grid()->isEditing());
        QSet<QWidget*> shown;
        QString searched = S("-");
        ui::whenModal([&](QWidget* w) {
            shown << w;
            searched = test::lookupKey(w);
            test::answerLookup(w, {row == 2 ? S("C2") : S("C3"), row == 2 ? S("永豐") : S("永興")});
        });
        ui::whenModal([&](QWidget* w) {
            shown << w;
            test::answerLookup(w, {});
        }, 5000);
        if (button) ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ui::settle();
        QTest::keyClick(grid(), Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(searched, S("c"));   // as typed: the column keeps every character
        EXPECT_EQ(grid()->textRC(row, 1), row == 2 ? S("C2") : S("C3"));
        EXPECT_EQ(grid()->lineCount(), row);
    }
}

// A product without rows: an empty grid, the line delete off; saved unchanged, still no row.
TEST_F(PriceDialogsTest, AProductWithoutSalesPricesSavesNone)
{
    QWidget* w = openNamed("frm紙品銷貨牌價", {S("B9")});
    ui::settle();
    auto* g = ui::find<SheetGrid>(w, S("fml明細"));
    EXPECT_EQ(g->lineCount(), 0);
    EXPECT_EQ(g->textRC(1, 1), QString());
    EXPECT_FALSE(ui::find<QPushButton>(w, S("scmd刪除"))->isEnabled());
    ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    EXPECT_EQ(countRows(c(), S("紙品銷貨牌價"), S("紙品代號 = 'B9'")), 0);
}

// Prices that could not be read are not replaced: 確定 stays off.
TEST_F(PriceDialogsTest, SalesPricesThatFailedToLoadAreNotReplaced)
{
    c().exec(S("INSERT INTO 紙品銷貨牌價 (客戶代號, 客戶簡稱, 銷貨牌價, 銷貨日期, 紙品代號) VALUES ('C1', '大華', 12.5, '1130101', 'B9')"));
    c().execScript(S("ALTER TABLE 紙品銷貨牌價 RENAME TO 紙品銷貨牌價_away"));
    rec.clear();
    QWidget* w = openNamed("frm紙品銷貨牌價", {S("B9")});
    ui::settle();
    c().execScript(S("ALTER TABLE 紙品銷貨牌價_away RENAME TO 紙品銷貨牌價"));
    EXPECT_EQ(rec.lastTitle(), S("顯示資料錯誤"));
    auto* ok = ui::find<QPushButton>(w, S("scmd確定"));
    EXPECT_FALSE(ok->isEnabled());
    ui::click(ok);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(countRows(c(), S("紙品銷貨牌價"), S("紙品代號 = 'B9'")), 1);
}

// What waited while the prices were saved (確定 again, 取消, Esc, the close box) neither saves
// them again nor closes the window under the save: the product's list is the one shown.
TEST_F(ProductSalesPricesTest, WhatIsPressedDuringTheSaveSavesOnceAndClosesOnce)
{
    for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
        SCOPED_TRACE(k.name);
        enterCell(grid(), 1, 3, S("20"));
        const test::SavingSeen seen = test::pressSaving(c(), static_cast<QDialog*>(form.data()), S("DELETE FROM 紙品銷貨牌價"), k);
        EXPECT_EQ(seen.saves, 1);
        EXPECT_EQ(seen.hiddenWrites, 0);
        EXPECT_EQ(seen.ends, QList<int>{QDialog::Accepted});
        const db::Rows r = c().query(S("SELECT 客戶代號, 銷貨牌價 FROM 紙品銷貨牌價 WHERE 紙品代號 = 'A1'"));
        ASSERT_EQ(r.size(), 1);
        EXPECT_DOUBLE_EQ(r[0].number(1), 20);
        delete form.data();
        ui::settle();
        c().exec(S("UPDATE 紙品銷貨牌價 SET 銷貨牌價 = 12.5"));
        openOn({S("A1")});
        ui::settle();
    }
}

// A price typed past 20 bytes: the cell keeps the cut number, and the entry counts as refused, so
// a price alone on the first free row adds no line.
// A price typed past twenty characters is refused: the cell keeps its price, since its first twenty
// characters would be another one, and no line is added.
TEST_F(ProductSalesPricesTest, AnOverLongPriceIsRefusedAndAddsNoLine)
{
    enterCell(grid(), 1, 3, S("123456789012345678901"));
    EXPECT_EQ(rec.lastText(), S("最多只可輸入20個字元!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, 3), S("12.5"));
    EXPECT_EQ(grid()->lineCount(), 1);
    rec.clear();
    enterCell(grid(), 2, 3, S("0000000000000000012.5"));
    EXPECT_EQ(rec.lastText(), S("最多只可輸入20個字元!"));
    ui::settle();
    EXPECT_FALSE(grid()->isEditing());
    EXPECT_EQ(grid()->lineCount(), 1);
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(countRows(c(), S("紙品銷貨牌價")), 1);
    EXPECT_EQ(c().query(S("SELECT 銷貨牌價 FROM 紙品銷貨牌價")).front().number(0), 12.5);
}

// Only an Enter in the discount box reckons the net price: a discount changed and confirmed at once
// writes the old net price, a net price typed stands beside the others; any kind but 進貨 edits the
// sales prices.
TEST_F(PriceDialogsTest, TheProductListPriceWindowWritesWhatItShows)
{
    struct Case {
        const char* kind;
        const char* discount;   // typed, no Enter
        const char* net;        // typed after it, "" none
        const char *before, *percent, *after;
    } const cases[] = {
        {"", "90", "", "1500", "90", "1500.00"},
        {"其它", "95", "1388", "1500", "95", "1388.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        MasterStandIn master;
        master.set("cbo計價單位", S("令"));
        master.set("txt折扣前銷貨牌價", S("1500"));
        master.set("txt銷貨牌價折扣", S("100"));
        master.set("txt銷貨牌價", S("1500"));
        master.set("txt進貨牌價", S("1000"));
        NamedFields page(&master);
        openNamed("frm紙品牌價", {S("A1"), {}, S(k.kind), &page});
        EXPECT_EQ(ui::find<QGroupBox>(form, S("fra牌價"))->title(), S("銷貨令價"));
        EXPECT_EQ(edit("txt折扣後牌價")->text(), S("1500"));
        ui::retype(edit("txt折扣"), S(k.discount));
        if (*k.net) ui::retype(edit("txt折扣後牌價"), S(k.net));
        ui::click(button("scmd確定"));
        EXPECT_EQ(QStringList({master.text("txt折扣前銷貨牌價"), master.text("txt銷貨牌價折扣"), master.text("txt銷貨牌價")}),
                  QStringList({S(k.before), S(k.percent), S(k.after)}));
        EXPECT_EQ(master.text("txt進貨牌價"), S("1000"));
        if (form) delete form.data();
    }
}

// A net price half-way at the third decimal goes up, though its binary product lies below the
// half (105 x 50.1 / 100 is 52.604999999999997), and is written so.
TEST_F(PriceDialogsTest, TheProductListPriceWindowRoundsAHalfWayNetPriceUp)
{
    const struct {
        const char *list, *discount, *shown, *written;
    } cases[] = {
        {"105", "50.1", "52.61", "52.61"},
        {"110", "50.05", "55.06", "55.06"},
        {"1500", "97.5", "1462.5", "1462.50"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.list);
        MasterStandIn master;
        master.set("cbo計價單位", S("令"));
        master.set("txt銷貨牌價", S("100"));
        NamedFields page(&master);
        openNamed("frm紙品牌價", {S("A1"), {}, S("銷貨"), &page});
        ui::retype(edit("txt折扣前牌價"), S(k.list));
        ui::retype(edit("txt折扣"), S(k.discount));
        ui::key(edit("txt折扣"), Qt::Key_Return);
        EXPECT_EQ(edit("txt折扣後牌價")->text(), S(k.shown));
        ui::click(button("scmd確定"));
        EXPECT_EQ(master.text("txt銷貨牌價"), S(k.written));
        if (form) delete form.data();
    }
}

// Pictures only (ZELVORA_SHOTS_DIR, --gtest_also_run_disabled_tests): nothing is asserted.
TEST_F(PriceDialogsTest, DISABLED_ScreenShots)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    pt::addProduct(c(), S("A1"), {{"紙品名稱", S("道林")}, {"計價單位", S("令")}});
    for (int width : {1024, 1366})
        for (const char* name : {"frm客戶牌價", "frm廠商牌價", "frm紙品銷貨牌價", "frm紙品輔助視窗_牌價", "frm紙品輔助視窗_價格",
                                 "frm銷貨出庫作業_紙品牌價", "frm進料入庫作業_紙品牌價", "frm裁工加價設定", "frm裁工加價",
                                 "frm裁工加價1", "frm裁工加價2"}) {
            screen::SetWidthFunction([width] { return width; });
            openNamed(name, OpenRequest{S("C1"), {}, S("令"), nullptr});
            if (!dir.isEmpty()) form->grab().save(QDir(dir).filePath(S("%1-%2.png").arg(S(name)).arg(width)));
            rec.clear();
        }
}

} // namespace
