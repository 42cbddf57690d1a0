#pragma once
// Reading and answering a lookup shown modally (inside ui::whenModal).
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "Ui.h"
#include "common/WideScreen.h"
#include <QRect>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <vector>

namespace test {

// What the shown lookup was opened with; an empty request when `w` is no lookup.
inline LookupRequest lookupRequest(QWidget* w)
{
    const auto* lookup = dynamic_cast<LookupWindow*>(w);
    return lookup ? lookup->request() : LookupRequest{};
}
inline QString lookupKey(QWidget* w) { return lookupRequest(w).key; }

// Closes the shown lookup with `values` as the chosen row, or with nothing chosen when they are empty.
inline void answerLookup(QWidget* w, const QStringList& values)
{
    auto* lookup = dynamic_cast<LookupWindow*>(w);
    if (!lookup) return;
    if (values.isEmpty()) lookup->reject();
    else lookup->choose(LookupChoice{values});
}

// Closes the next lookup shown within `timeoutMs` without a choice and notes in `opened` that it came
// (for checking that none opens; ui::dropPendingModals() afterwards drops the wait when none came).
inline void closeNextLookup(bool& opened, int timeoutMs = 1000)
{
    opened = false;
    ui::whenModal(
        [&opened](QWidget* w) {
            opened = true;
            answerLookup(w, {});
        },
        timeoutMs);
}

// Whether the next window shown modally stood docked at the screen's top right (its right edge 160
// twips inside the work area's, its top 1150 twips below it); it is closed with Esc. Call before the
// action that shows it, read `docked` after.
inline void noteNextModalDocked(bool& docked)
{
    docked = false;
    ui::whenModal([&docked](QWidget* w) {
        ui::settle();
        const QRect frame = w->frameGeometry(), area = screen::WorkArea();
        docked = std::abs(frame.right() - (area.right() - 160 / 15)) <= 2 && frame.top() == area.top() + 1150 / 15;
        QTest::keyClick(w, Qt::Key_Escape);
    });
}


// The real lookups a test answered with pickInList: one entry per opening.
struct LookupOpenings {
    QStringList keys;                   // the search text each was opened with
    std::vector<QStringList> listed;    // the first column of its list as it opened
    QList<int> currentRows;             // its current row as it opened
    int count() const { return int(keys.size()); }
};

// Answers the next lookup in its own list as a clerk does: Enter on the row whose first column is
// `code`, Esc when `code` is empty or not listed; notes the opening in `seen`.
inline void pickInList(LookupOpenings& seen, const QString& code)
{
    ui::whenModal([&seen, code](QWidget* w) {
        seen.keys << lookupKey(w);
        auto* list = w->findChild<ResultGrid*>(QStringLiteral("MSHFlexGrid1"));
        ui::settle();
        QStringList codes;
        for (int r = 1; list && r <= list->dataRows(); ++r) codes << list->textMatrix(r, 0);
        seen.listed.push_back(codes);
        seen.currentRows << (list ? list->row() : -1);
        const auto at = codes.indexOf(code);
        if (!list || code.isEmpty() || at < 0) {
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
        list->setFocus();
        list->setRow(int(at) + 1);
        QTest::keyClick(list, Qt::Key_Return);
    });
}

} // namespace test
