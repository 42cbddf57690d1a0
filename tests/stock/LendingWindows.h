#pragma once
// Driving the peer windows: the window opened as the main window opens it, cells typed key by key,
// lookups answered as a user answers them.
#include "GridCursorWalk.h"
#include "LendingFixture.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include "master/MasterTest.h"
#include "stock/Forms.h"
#include "stock/PeerLendingForm.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace lw {

// The windows of this area and the vendor and product lookups they open.
inline void registerLookups()
{
    registerStockForms();
    registerMasterForms();
}

// The next lookup shown: Enter on its row `row` (1 = the first), or Esc when row is 0.
inline void chooseInLookup(int row)
{
    ui::whenModal([row](QWidget* w) {
        auto* grid = w->findChild<ResultGrid*>(S("MSHFlexGrid1"));
        if (row == 0 || !grid) {
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
        grid->setFocus();
        grid->setRow(row);
        QTest::keyClick(grid, Qt::Key_Return);
    });
}

// A peer window opened from the menu, on a database with the lending fixture's masters.
template <class Form>
class WindowTest : public mt::FormTest<Form> {
protected:
    void SetUp() override
    {
        mt::FormTest<Form>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 1));
        registerLookups();
        lf::addMasters(this->c());
        this->c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('甲乙紙業股份有限公司')"));
    }
    void TearDown() override
    {
        mt::FormTest<Form>::TearDown();
        today.reset();
    }
    PeerLendingForm* pf() { return dynamic_cast<PeerLendingForm*>(this->form.data()); }
    SheetGrid* grid() { return ui::find<SheetGrid>(this->form, S("fml明細")); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(this->form, S(name)); }
    QLineEdit* printBox(int i) { return ui::find<QLineEdit>(this->form, S("txt列印範圍(%1)").arg(i)); }
    ResultGrid* list() { return ui::find<ResultGrid>(this->form, S("MSHFlexGrid1")); }
    // The window active again, as it is for the user once a lookup or message has closed.
    void activate()
    {
        if (QApplication::activeWindow() == this->form) return;
        this->form->activateWindow();
        QApplication::setActiveWindow(this->form);
        ui::settle();
    }
    // Types into a cell key by key and ends the entry with Enter.
    void typeCell(int row, int col, const QString& text)
    {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // Chinese text cannot be typed key by key: it goes into the cell's editor as an input method would.
    void enterCell(int row, int col, const QString& text)
    {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        grid()->beginEdit();
        ASSERT_NE(grid()->editor(), nullptr);
        grid()->editor()->setText(text);
        QTest::keyClick(grid()->editor(), Qt::Key_Return);
        ui::settle();
    }
    // Picks `item` in the warehouse column's list of row `row`.
    void pickWarehouse(int row, const QString& item)
    {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, PeerLendingForm::kWarehouse);
        const int id = grid()->protocolDropDownId();
        ASSERT_GT(id, 0);
        const int index = int(grid()->dropDownItems(id).indexOf(item));
        ASSERT_GE(index, 0) << item.toStdString();
        grid()->dropDownPick(id, index);
        ui::settle();
    }
    // A key pressed in the active window.
    void press(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        activate();
        this->key(k, mods);
    }
    QStringList row(int r, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols) out << grid()->textRC(r, c);
        return out;
    }
    QString shownNumber() { return this->edit("txt單號")->text(); }

    std::unique_ptr<ScopedToday> today;
};

} // namespace lw
