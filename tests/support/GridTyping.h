#pragma once
// Typing into the cell of a line grid that has the focus, key by key, as a clerk does.
#include "LookupAnswer.h"
#include "Ui.h"
#include <QApplication>
#include <QTest>

namespace test {

// `typed` over what the cell holds (a column whose edit goes on after its text is all selected
// first), the entry ended with `key`.
inline void typeOverCell(const QString& typed, Qt::Key key)
{
    QTest::keyClicks(QApplication::focusWidget(), typed.left(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (QChar ch : typed) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), key);
    ui::settle();
}

// `typed` ended with `key` where it finds no product and the lookup it opens is left without a
// choice; whether the lookup came up.
inline bool typeCodeLeftInTheLookup(const QString& typed, Qt::Key key)
{
    bool opened = false;
    closeNextLookup(opened);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), key);
    ui::settle();
    ui::dropPendingModals();
    return opened;
}

}   // namespace test
