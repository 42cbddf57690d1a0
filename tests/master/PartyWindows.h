#pragma once
// Driving the customer and vendor windows: stand-ins for the windows of other areas they open by
// name (customer lookup, price-list choosers), and typing into a sheet cell by cell.
#include "LookupAnswer.h"
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace party {

// A modal window that does nothing but wait to be answered by the test (ui::whenModal); it keeps
// what it was opened on.
class StandIn : public QDialog, public OpensOnRecord {
public:
    explicit StandIn(const QString& name) { setObjectName(name); }
};
// The same for a lookup: it lists nothing.
class StandInLookup : public LookupWindow {
public:
    explicit StandInLookup(const QString& name) { setObjectName(name); }
};

// The master area's windows, with the windows of other areas replaced by stand-ins: whichever
// area builds them, these tests answer them the same way.
inline void registerWindows()
{
    registerMasterForms();
    for (const char* name : {"frm客戶牌價", "frm廠商牌價"}) {
        const QString n = S(name);
        registerForm(n, [n] { return new StandIn(n); });
    }
    registerForm(S("frm客戶輔助視窗"), [] { return new StandInLookup(S("frm客戶輔助視窗")); });
}

// Answers the next modal window as a lookup choosing (code, name), or closes it without a choice
// when `code` is empty; `seen` gets the search text and the window's name.
inline void answerLookup(const QString& code, const QString& name, QString* seenKey = nullptr, QString* seenWindow = nullptr)
{
    ui::whenModal([=](QWidget* m) {
        if (seenKey) *seenKey = test::lookupKey(m);
        if (seenWindow) *seenWindow = m->objectName();
        if (dynamic_cast<LookupWindow*>(m)) test::answerLookup(m, code.isEmpty() ? QStringList() : QStringList{code, name});
        else static_cast<QDialog*>(m)->accept();
    });
}

// Types `text` into cell (row, col) of the sheet as a user does (click the cell, type, Enter).
// Returns whether the entry was taken (the editor closed).
inline bool typeCell(SheetGrid* sheet, int row, int col, const QString& text)
{
    // A modal window closed just before may have left no window active.
    QApplication::setActiveWindow(sheet->window());
    sheet->setFocus(Qt::OtherFocusReason);
    sheet->setActiveCell(row, col);
    ui::settle();
    for (QChar ch : text) {
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : sheet;
        if (ch.unicode() < 0x80) {
            QTest::keyClicks(w, QString(ch));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
    }
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, Qt::Key_Return);
    ui::settle();
    return !sheet->isEditing();
}

// 查詢條件 on the query page `form` shows (F2 pressed): the cursor stands in the condition box, so
// that `typed` lands there as `shown`; with option `listOption` confirmed, the next 查詢條件 puts it
// into the condition's list `listName`.
inline void expectConditionFrameFocus(RecordForm* form, const QString& typed, const QString& shown, int listOption,
                                      const QString& listName)
{
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    EXPECT_EQ(QApplication::focusWidget(), form->queryText());
    QTest::keyClicks(QApplication::focusWidget(), typed);
    EXPECT_EQ(form->queryText()->text(), shown);
    ui::click(form->queryOptionButton(listOption));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    EXPECT_TRUE(ui::find<QComboBox>(form, listName)->hasFocus());
}

} // namespace party
