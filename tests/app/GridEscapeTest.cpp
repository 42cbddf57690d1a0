// Esc with a cell editor open in any line grid of any registered window (the text editor, a
// drop-down list over the cell, the list's items opened) cancels that edit only: the window stays,
// the cell keeps what it held.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

using namespace apptest;

namespace grid_escape_test {
namespace {

// The drop-down list shown over the active cell; 0 when none.
int shownList(const SheetGrid& g)
{
    // Ids are taken to run from 1 without gaps: the first id that does not exist ends the search.
    for (int id = 1; g.dropDownExists(id); ++id)
        if (g.dropDownVisible(id)) return id;
    return 0;
}

class GridEscapeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
        // A lookup or dialog that moving through the cells opens is sent away.
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            // A modal dialog's own event loop would hold up the test at the line that opened it;
            // the timer still fires inside that loop and ends it.
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == window) return;
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->hide();
        });
        watchdog.start(20);
    }

    // Goes null when the window is destroyed, so a window closed by a key can be told from one
    // still standing.
    QPointer<QWidget> window;
    QTimer watchdog;
};

TEST_F(GridEscapeTest, EscInACellEditorCancelsTheEditAndKeepsTheWindow)
{
    screenWidth = 1366;
    QStringList closed, kept, grids;
    for (const QString& name : registeredFormNames()) {
        rec.clear();
        window = createForm(name);
        if (!window) continue;
        // Closing then also destroys the window, which the null checks on the pointer below rely
        // on.
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* d = dynamic_cast<QDialog*>(window.data())) d->setModal(false);
        window->show();
        ui::settle();
        // Lines are typed in a new record.
        if (auto* rf = dynamic_cast<RecordForm*>(window.data()))
            if (auto* add = rf->findChild<QToolButton*>(QStringLiteral("add")); add && add->isEnabled()) {
                ui::click(add);
                ui::settle();
            }
        if (!window) continue;
        for (QPointer<SheetGrid> g : window->findChildren<SheetGrid*>()) {
            if (!g->isVisibleTo(window)) continue;
            grids << name + QLatin1Char(' ') + g->objectName();
            for (int c = 1; window && g && c <= g->cols(); ++c) {
                if (g->isColHidden(c) || g->isCellLocked(1, c)) continue;
                const QString where = QStringLiteral("%1 %2:%3").arg(name, g->objectName(), g->heading(c));
                g->setFocus(Qt::OtherFocusReason);
                g->setActiveCell(1, c);
                ui::settle();
                // Entering a cell can itself close the window or drop the grid, and that is not
                // counted against Esc.
                if (!window || !g) break;
                // Read after the cell is entered, so whatever entering it fills in counts as held.
                const QString before = g->textRC(1, c);
                auto esc = [&](QWidget* to, const char* editor) {
                    ui::key(to, Qt::Key_Escape);
                    ui::settle();
                    if (!window || !window->isVisible()) closed << where + QLatin1Char(' ') + QLatin1String(editor);
                    else if (g && g->textRC(1, c) != before) kept << where + QLatin1Char(' ') + QLatin1String(editor);
                    // A changed cell is noted but the walk goes on; only a lost window or grid
                    // ends it.
                    return window && window->isVisible() && g;
                };
                if (const int id = shownList(*g)) {
                    g->dropDownOpen(id);
                    ui::settle();
                    QWidget* items = QApplication::activePopupWidget();
                    // With the items open, the first Esc goes to the popup. If the list still
                    // stands over the cell, a second Esc goes to the grid, and after that no list
                    // may be left.
                    if (items && !esc(items, "list opened")) break;
                    if (shownList(*g) && !esc(g, "list")) break;
                    if (shownList(*g)) kept << where + QStringLiteral(" list stays");
                }
                if (g->beginEdit() && g->editor()) {
                    // The added 9 makes the text differ from the cell: "12" becomes "129", empty
                    // becomes "9". An Esc that stored the edit would therefore show.
                    g->editor()->setText(before + QStringLiteral("9"));
                    if (!esc(g->editor(), "text")) break;
                    if (g->isEditing()) kept << where + QStringLiteral(" text editor stays");
                }
            }
        }
        if (window) {
            // hide() sends no close event, so the window's closing code is not run before the
            // delete.
            window->hide();
            delete window.data();
        }
        ui::settle();
    }
    // Without this, a run that met no grids would pass with both lists empty.
    EXPECT_GT(grids.size(), 50) << "line grids met";
    EXPECT_TRUE(closed.isEmpty()) << "window closed by Esc:\n" << closed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(kept.isEmpty()) << "edit not cancelled:\n" << kept.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace grid_escape_test
