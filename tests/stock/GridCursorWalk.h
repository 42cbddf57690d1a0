#pragma once
// Walking a line grid's cells as a clerk does: an entry typed into a cell, ended with a key, and
// where the cursor went checked.
#include "MessageRecorder.h"
#include "Ui.h"
#include "common/SheetGrid.h"
#include <QApplication>
#include <QTest>
#include <functional>
#include <initializer_list>

namespace lw {

struct CursorCase {
    int row, col;
    const char* typed;
    Qt::Key key;
    int toRow, toCol;
    const char* message;
};

// Types each case's entry into its cell, ends it with its key, and checks the messages and where
// the cursor went.
inline void expectCursorMoves(MessageRecorder& rec, SheetGrid* grid, const std::function<void()>& activate,
                       std::initializer_list<CursorCase> cases)
{
    for (const CursorCase& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in column %2 of row %3").arg(S(k.typed)).arg(k.col).arg(k.row).toStdString());
        rec.clear();
        activate();
        grid->setFocus(Qt::MouseFocusReason);
        grid->setActiveCell(k.row, k.col);
        for (QChar ch : S(k.typed)) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), k.key);
        ui::settle();
        EXPECT_EQ(rec.texts().join(S("|")), S(k.message));
        EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(k.toRow, k.toCol));
        EXPECT_TRUE(QApplication::focusWidget() == grid || grid->isAncestorOf(QApplication::focusWidget()));
    }
}

} // namespace lw
