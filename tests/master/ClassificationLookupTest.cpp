// The category, brand and account lookups driven from a field.
#include "LookupFixture.h"
#include "common/FormRegistry.h"
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace classification_lookup_test {
using namespace lk;

namespace {

class ClassificationLookup : public LookupTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base setup has to be run by hand, before the
        // connection is used.
        LookupTest::SetUp();
        // 010 has a blank inside its name and 100 lacks 紙 altogether. The searches below depend on
        // both.
        c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('001', '銅版紙'), ('002', '模造紙'), ('010', '道林 紙'), "
                   "('100', '牛皮')"));
    }
};

TEST_F(ClassificationLookup, TheCategoryFilterSearchesOnEnterOrConfirmAndHandsTheFocusToTheList)
{
    // Results are collected in locals and checked after the lookup has closed, when its widgets
    // can no longer be asked.
    QString filterAtStart;
    QStringList first, typed, entered, confirmed;
    QString focusAfterEnter, focusAfterConfirm;
    auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    // The field's text becomes the lookup's first filter.
    field->setText(S("紙"));
    const bool chosen = openFrom(S("frm紙類輔助視窗"), [&](QWidget* w) {
        auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
        EXPECT_EQ(ui::find<QLabel>(w, S("Label1"))->text(), S("篩選類別:"));
        filterAtStart = filter->text();
        first = listed(w);
        filter->selectAll();
        typeText(filter, S("01"));
        typed = listed(w);
        // "01" is matched anywhere in the code: 001 and 010 contain it, 002 and 100 do not.
        ui::key(filter, Qt::Key_Return);
        entered = listed(w);
        focusAfterEnter = focused();
        // Only the trimmed text 牛 can find 牛皮.
        filter->setText(S("  牛 "));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        confirmed = listed(w);
        focusAfterConfirm = focused();
        ui::key(gridOf(w), Qt::Key_Return);
    });
    EXPECT_EQ(filterAtStart, S("紙"));
    EXPECT_EQ(first, (QStringList{S("001"), S("002"), S("010")}));
    EXPECT_EQ(typed, first) << "typing alone searches nothing";
    EXPECT_EQ(entered, (QStringList{S("001"), S("010")}));
    EXPECT_EQ(confirmed, QStringList{S("100")});
    EXPECT_EQ(focusAfterEnter, S("MSHFlexGrid1"));
    EXPECT_EQ(focusAfterConfirm, S("MSHFlexGrid1"));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(field->text(), S("100"));
    EXPECT_EQ(got(1), S("牛皮"));
}

TEST_F(ClassificationLookup, ACategorySearchTextKeepsItsBlanksOnlyFromTheCaller)
{
    // The caller's text is taken as it is; the filter box's text is trimmed.
    QStringList fromCaller, fromFilter, nothing;
    // The steps are set up before RunLookup, which does not return until the modal window is
    // closed.
    ui::whenModal([&](QWidget* m) {
        ui::settle();
        fromCaller = listed(m);
        auto* filter = ui::find<QLineEdit>(m, S("txt篩選"));
        // The box still holds the caller's text. Searched from here it loses its leading blank and
        // finds three categories instead of the one with a blank before 紙.
        ui::key(filter, Qt::Key_Return);
        fromFilter = listed(m);
        filter->setText(S("無此類別"));
        ui::key(filter, Qt::Key_Return);
        nothing = listed(m);
        // Escape closes the lookup without a choice, so RunLookup returns false.
        ui::key(gridOf(m), Qt::Key_Escape);
    });
    EXPECT_FALSE(RunLookup(S("frm紙類輔助視窗"), S(" 紙")));
    EXPECT_EQ(fromCaller, QStringList{S("010")});
    EXPECT_EQ(fromFilter, (QStringList{S("001"), S("002"), S("010")}));
    EXPECT_TRUE(nothing.isEmpty()) << "no fallback to every category";
}

TEST_F(ClassificationLookup, TheSimpleAccountLookupStandsAtItsPlaceAndIgnoresADoubleClick)
{
    addAccount(c(), S("1101"), S("現金"));
    addAccount(c(), S("1102"), S("銀行存款"));
    QPoint pos, screenTop;
    bool openAfterDoubleClick = false;
    QWidget other;
    other.show();   // the place does not depend on the windows open
    field->setText(S("11"));
    const bool chosen = openFrom(S("frm會計輔助視窗"), [&](QWidget* w) {
        pos = w->pos();
        screenTop = w->screen()->geometry().topLeft();
        ResultGrid* g = gridOf(w);
        // Double-clicks the first line. Had that chosen it, the field would hold 1101 and not
        // 1102.
        ui::doubleClick(g->viewport(), g->visualRect(g->model()->index(0, 0)).center());
        openAfterDoubleClick = w->isVisible();
        g->setRow(2);
        ui::key(g, Qt::Key_Return);
    });
    // The place is given in twips, 15 to a pixel. Integer division makes it 478 and 77 pixels from
    // the top left corner of the screen.
    EXPECT_EQ(pos, screenTop + QPoint(7178 / 15, 1158 / 15));
    EXPECT_TRUE(openAfterDoubleClick);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(field->text(), S("1102"));
    EXPECT_EQ(got(1), S("銀行存款"));
    // This lookup hands back two values only, the code and the name.
    EXPECT_TRUE(got(2).isEmpty());
}

TEST_F(ClassificationLookup, TheAccountLookupHandsBackItsHiddenColumnsToo)
{
    addAccount(c(), S("1101"), S("現金"));
    addAccount(c(), S("4101"), S("銷貨收入"));
    // Leaves 4101 as the only line, so row 0 of the model is that account.
    field->setText(S("41"));
    bool chosen = openFrom(S("frm會計科目輔助視窗"), [&](QWidget* w) {
        ResultGrid* g = gridOf(w);
        // Unlike in the simple lookup, a double click chooses the line and closes the window.
        ui::doubleClick(g->viewport(), g->visualRect(g->model()->index(0, 1)).center());
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(field->text(), S("4101"));
    // The test supplies only a code and a name, so the values from here on come from what
    // addAccount fills in, not from the number 4101.
    EXPECT_EQ(got(2), S("11"));
    EXPECT_EQ(got(3), S("流動資產"));
    EXPECT_EQ(got(4), S("借方"));
    EXPECT_TRUE(got(5).isEmpty());
}

} // namespace

} // namespace classification_lookup_test
