#pragma once
// What a record window's record page shows a user: each visible box, list and label ("lbl...")
// that holds a text, and its grids' filled cells and lines; sorted, to compare two pages whole.
#include "TestText.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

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

} // namespace test
