#pragma once
// What a record window's record page shows a user: each visible box, list and label ("lbl...")
// that holds a text, and its grids' filled cells and lines; sorted, to compare two pages whole.
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>
#include <gtest/gtest.h>

namespace test {

inline QStringList ShownOnPage(RecordForm* w)
{
    QStringList out;
    QWidget* page = w->recordPage();
    const auto shown = [page](QWidget* x) { return !x->objectName().isEmpty() && x->isVisibleTo(page); };
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (shown(e) && !qobject_cast<QComboBox*>(e->parentWidget()) && !e->text().trimmed().isEmpty())
            out << e->objectName() + S("=") + e->text();
    for (QComboBox* b : page->findChildren<QComboBox*>())
        if (shown(b) && !b->currentText().trimmed().isEmpty()) out << b->objectName() + S("=") + b->currentText();
    for (QLabel* l : page->findChildren<QLabel*>())
        if (shown(l) && l->objectName().startsWith(S("lbl")) && !l->text().trimmed().isEmpty()) out << l->objectName() + S("=") + l->text();
    for (SheetGrid* g : page->findChildren<SheetGrid*>()) {
        if (!shown(g)) continue;
        for (int r = 1; r < g->rows(); ++r)
            for (int col = 1; col < g->cols(); ++col)
                if (!g->textRC(r, col).trimmed().isEmpty())
                    out << S("%1(%2,%3)=%4").arg(g->objectName()).arg(r).arg(col).arg(g->textRC(r, col));
        out << S("%1 lines=%2").arg(g->objectName()).arg(g->lineCount());
    }
    out.sort();
    return out;
}

// Deletes the record a window shows, the only one of its table, and checks that the window then
// shows what it shows on an empty table, still in edit mode, with its record keys off.
inline void ExpectDeletingTheOnlyRecordLeaves(RecordForm* w, MessageRecorder& rec, const QStringList& empty)
{
    rec.clear();
    ui::click(w->toolButton(S("del")));
    ui::settle();
    ASSERT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(w->currentMode(), RecordMode::Edit);
    EXPECT_EQ(ShownOnPage(w), empty);
    for (const char* key : {"reload", "del", "save", "first", "previous", "next", "last"})
        EXPECT_FALSE(w->toolButton(S(key))->isEnabled()) << key;
}

} // namespace test
