#pragma once
// Driving windows as a user would: find controls by their names, type, press keys, click.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <stdexcept>

namespace ui {

// The child named `name` (objectName), or a test failure (exception) when absent.
// Builds the pages a window makes on first use (a record window's query and print pages), so
// that their controls can be found as a user would reach them.
void buildPagesOf(QObject* parent);

template <class T = QWidget>
T* find(QObject* parent, const QString& name)
{
    T* w = parent->findChild<T*>(name);
    if (!w) {
        buildPagesOf(parent);
        w = parent->findChild<T*>(name);
    }
    if (!w) throw std::runtime_error("control not found: " + name.toStdString());
    return w;
}

// The screen's work area of the tests: room for every window at the size it gives itself (the
// offscreen screen is 800 x 600). A test of how windows fit a screen sets its own and puts this back.
inline QRect testWorkArea() { return QRect(0, 0, 1920, 1080); }

// Puts the focus into the widget as a click or Tab would.
void focus(QWidget* w);
// Types text key by key into the widget (it gets the focus first).
void type(QWidget* w, const QString& text);
// Selects all text of a line edit / combo edit and types the replacement.
void retype(QWidget* w, const QString& text);
// Selects all text of a line edit and commits the replacement as an input method does (keys
// cannot type Chinese; setText is the program's own writing, not typing).
void commitText(QLineEdit* w, const QString& text);
// Commits `text` as an input method does into `w` as it stands (a grid's active cell, not being edited).
void commitInput(QWidget* w, const QString& text);
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
void click(QWidget* w, Qt::MouseButton b = Qt::LeftButton, QPoint pos = {});
void doubleClick(QWidget* w, QPoint pos = {});
// Double-clicks a cell of an item view as a user does: the press and release of the first click,
// then the double click (a double click alone opens no editor: the view saw no press on the cell).
void doubleClickCell(QAbstractItemView* view, const QModelIndex& index);
// Writes `text` into the box, moves the focus to `elsewhere`, clicks into the box near its right
// end as a user would and types `typed` (plain keys); returns what the box then holds: `typed`
// alone where the click selected the text, `text` + `typed` where it left the cursor at the end.
QString clickInAndType(QLineEdit* box, QWidget* elsewhere, const QString& text, const QString& typed);
// The same with the box reached by Tab instead of a click.
QString tabInAndType(QLineEdit* box, QWidget* elsewhere, const QString& text, const QString& typed);
// Clicks a check box's indicator as a user would.
void clickBox(QCheckBox* box);
// Picks the item `text` from a combo box's drop-down list as a user would (the list opened, the item
// chosen with Enter), also when it is the item shown.
void pick(QComboBox* box, const QString& text);
// Lets pending events run.
void settle(int ms = 0);
// Activates another window and then `w` again, as a user who goes elsewhere and comes back.
void activateAwayAndBack(QWidget* w);
// Posts a key press and release to the widget without delivering them: keys pressed before the
// program takes them (auto-repeat, a quick second press). settle() delivers them;
// `text` is what the key types ("" for function keys).
void queueKey(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {});
// The same for a left click in the middle of the widget.
void queueClick(QWidget* w);
// The same through the window system's queue, as a user's input reaches the program: it waits
// there while the program runs events without user input (an hourglass's repaint), and then comes.
// A click in the middle of the widget, a key (to the window's focus widget) and the window's close box.
void queueSystemClick(QWidget* w);
void queueSystemKey(QWidget* window, Qt::Key k, const QString& text = {});
void queueSystemClose(QWidget* window);

// Runs `action` once the next modal window is shown (from inside its exec()).
// The action receives that window and must close it. A modal window already open when the wait
// starts is never taken; when none comes within `timeoutMs`, the wait just ends.
void whenModal(std::function<void(QWidget*)> action, int timeoutMs = 30000);
// Drops the handlers whose modal window never came, so none fires in a later test.
void dropPendingModals();

// Pictures to look at by eye: each window opened by name, shown and saved as <dir>/<name>_<width>.png.
void saveNamedWindowPictures(const QStringList& names, const QString& dir, int width);

} // namespace ui
