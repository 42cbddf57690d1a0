// The key filters of the windows' text boxes, typed key by key: each box of the table, in its
// window opened by name, in add mode and in edit mode on a stored record, gets one fixed set of keys
// (letters of both cases, a digit, "-", ".", ",", "/", a blank, a full-width digit and letter, a
// Chinese character, Backspace, a pasted mixed text, more characters than the box takes, Enter and
// Tab), and shows what its rule lets through: everything, letters as capitals, digits and "-", or
// digits, "-" and ".". Tab and Enter leave the box (Enter confirms a quick find).
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/LineDialog.h"
#include "common/LookupWindow.h"
#include "common/RecordForm.h"
#include "common/RecordMode.h"
#include "common/SheetGrid.h"
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QComboBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QSet>
#include <QToolButton>
#include <optional>
#include <span>
#include <vector>

namespace key_filter_sweep_test {
namespace {

// Opens the program's windows by name, types a fixed set of characters into their text boxes and
// grid cells, and compares what shows with what a rule table allows. A test hands its table to one
// of four sweeps, for record boxes, query conditions, print ranges or grid columns; other tests
// put a window into some state first and then call sweep() or type themselves. takes() gives the
// expected text. SetUp has to seed and sign in before a window opens, and its timer sends away
// modal windows that a key opens, counting them in modals so that focus checks can be skipped.
enum class Keys {
    Any,      // every key as typed
    Upper,    // every key, letters as capitals
    Digits,   // digits and "-"
    Number,   // digits, "-" and "."
};

// Tells sweep() what to expect of Enter in an emptied box. With Leaves the focus must go to
// another control, with Stays it must remain, and with Confirms the key is not pressed, since the
// closing dialog would take the box with it. Tab is judged the same under the three values: it has
// to leave the box, whatever Enter does there.
enum class Enter {
    Leaves,     // Enter moves on to another control
    Confirms,   // Enter confirms the box's dialog, which then closes
    Stays,      // Enter runs the box's search (or nothing) and the focus stays in the box
};

// A row for sweepEach(). Rows of one window belong next to each other: the window stays open from
// row to row, and the last row of such a run is the one whose box also gets the Esc check. A
// window whose rows are split up is opened once more and checked for Esc once more.
struct BoxRule {
    const char* window;
    const char* box;
    Keys keys;
    int limit;   // characters (bytes for a byte-limited box) the box takes; 0: not looked at
    Enter enter = Enter::Leaves;
};

// A box of the query page together with the condition to choose before typing into it. {"frm備忘錄",
// 0, 1, D} clicks sopt查詢條件(0) and then types into txt查詢內容(1), expecting digits and "-". The same
// box may come under several conditions, with a different rule under each.
struct QueryRule {
    const char* window;
    int option;   // sopt查詢條件(option)
    int box;      // txt查詢內容(box)
    Keys keys;
    // When this is set it is the object name that is looked for, and box then no longer decides
    // which box is typed into. The condition in option is still clicked first.
    const char* name = nullptr;   // a box of the page named otherwise
};

// The report choice stands before the limit, so a row with a limit but no choice has to spell out
// nullptr, as in {..., U, nullptr, 10}. There is no member for Enter: sweepPrints() passes none
// on, so the boxes are held to the default, Enter moving on to another control.
struct PrintRule {
    const char* window;
    const char* box;   // a box of the print page
    Keys keys;
    const char* choose = nullptr;   // the option clicked first (a report choice)
    int limit = 0;                  // characters typing stops at; 0: not looked at
};

// The heading is handed to the grid to find the column, so it has to be written as the grid has
// it, blanks and full-width digits included: "張 . ." and "電話１" are headings, not slips. One column
// may have two rows, one for a stored line and one for a new line.
struct ColumnRule {
    const char* window;
    const char* heading;
    // An empty value is stricter than a refusing rule needs to be spelled out: the expected text
    // is empty for each character, so a key must neither open the cell's edit nor change the cell.
    // The paste is skipped for such a column because there is no edit to paste into.
    std::optional<Keys> keys;   // none: the column takes no character
    // Needed where a stored line is locked but a new one is not: 紙品代號 of frm進料入庫作業 takes nothing
    // on its first line and capitals in the row below the last.
    bool newLine = false;       // typed into the row below the last line instead of the first line
};

// One character as a keyboard or an input method sends it (QTest types only an ASCII keyboard's keys).
void typeChar(QWidget* w, QChar ch)
{
    const char16_t u = ch.unicode();
    // Qt numbers its letter keys by the capital's ASCII code, so "a" (97) becomes 65, the same key
    // as "A"; other printable ASCII characters are their own key code, "-" being 45. A full-width
    // or Chinese character gets 0, no known key, and is carried by the event's text alone.
    const int k = u >= 'a' && u <= 'z' ? u - 'a' + 'A' : (u >= 32 && u < 127 ? u : 0);
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    // The release follows the press as on a real keyboard, so a handler that acts when the key
    // comes up also runs before the caller looks at the box.
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
}

// A text committed as an input method commits it (typing a Chinese character as keys is no way in).
void commitText(QWidget* w, const QString& text)
{
    // No key event is made here. A filter that looks at key presses alone does not see this text,
    // so a box or grid has to apply its rule to committed text as well for the expectations to
    // hold.
    QInputMethodEvent ime;
    ime.setCommitString(text);
    QApplication::sendEvent(w, &ime);
}

// What a box of the rule shows after `ch` is typed into it empty.
QString takes(Keys keys, QChar ch)
{
    // Compared against the ASCII digits on purpose: a full-width "１" is a digit to
    // QChar::isDigit() but not here, so the digit rules are expected to refuse it.
    const bool digit = ch >= u'0' && ch <= u'9';
    switch (keys) {
    case Keys::Any: return QString(ch);
    // The capitals are Unicode ones: "a" becomes "A", a full-width "ａ" becomes "Ａ", while "1", "-"
    // and "中" come back unchanged. The rule changes letters and refuses nothing.
    case Keys::Upper: return QString(ch).toUpper();
    // A refused character is an empty string, which the callers compare with a box they have just
    // cleared: "-" gives "-", "." gives nothing here but "." under the next rule.
    case Keys::Digits: return digit || ch == u'-' ? QString(ch) : QString();
    case Keys::Number: return digit || ch == u'-' || ch == u'.' ? QString(ch) : QString();
    }
    // Not reached with the four enumerators, each of which returns above; it gives the function a
    // value after the switch.
    return {};
}

// The fixture of the tests below: it seeds the database, keeps one window open at a time in
// window, and holds the four sweeps. The members openKey and prepare start empty in each test and
// are set by a test before it calls a sweep. Because sweeps reuse an open window between rows,
// text typed for one row is still there for the next, which is why the steps clear a box or cell
// before judging it.
class KeyFilterSweepTest : public apptest::ShellTest {
protected:
    // Held by pointer so that the directory is made in SetUp and lives as long as the fixture;
    // ZELVORA_HOME points into it while a test runs.
    std::unique_ptr<QTemporaryDir> m_home;
    QTimer watchdog;
    // A QPointer because keys under test may close and destroy the window. It turns null by itself
    // then, and the sweeps look at it before they touch a box that belonged to the window.
    QPointer<QWidget> window;
    // Counts the modal windows the timer has sent away. Code that presses Enter or Tab compares
    // the count before and after the key: a change means a lookup came up, and where the focus
    // ends after that is not judged.
    int modals = 0;

    void SetUp() override
    {
        ShellTest::SetUp();
        m_home = std::make_unique<QTemporaryDir>();
        // The variable points at a fresh empty directory before any form is registered or opened,
        // so files kept under it are not shared with another test or with the user's own set-up.
        // TearDown takes the variable away again.
        qputenv("ZELVORA_HOME", m_home->path().toUtf8());
        registerAllForms();
        // Static, so the login outlives the test whose set-up filled it. A later test whose set-up
        // does not run the lambda below still has a signed-in user to hand to setLogin().
        static LoginSettings signedIn;
        startFromSnapshot(QStringLiteral("keyfilters"), [this] {
            db::Connection& db = c();
            apptest::addUser(db, {.code = "A01", .password = "pw", .name = "陳主任", .admin = "Y"});
            // The sign-in has to succeed before login() is copied, or the remembered login would
            // be that of nobody. A failing ASSERT leaves the lambda, not SetUp itself.
            ASSERT_EQ(CheckUser("A01", "pw"), 0);
            signedIn = login();
            // A record of each kind for edit mode to show.
            fuzzdocs::InsertMasters(db);
            // The masters are inserted before the documents, and the documents go through their
            // own save functions, so that edit mode finds a stored record in the document windows
            // and the line grids have a first line to type into.
            for (const fuzzdocs::Seed& s : fuzzdocs::Seeds()) s.save(db, s.make(db, 0));
        });
        // Set here rather than inside the lambda, so the login is in place whether or not the
        // lambda ran for this test.
        setLogin(signedIn);
        // A lookup or dialog that Enter opens is sent away.
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            // A dialog run with exec() holds up the test's own code, but its event loop still
            // serves timers. This handler is therefore what gets a test going again after a key
            // has opened a lookup.
            QWidget* m = QApplication::activeModalWidget();
            // The window under test is left alone even when it is the modal one; without this
            // check the timer would close the very window whose boxes are being typed into.
            if (!m || m == window) return;
            // Counted before the window is closed, so the waiting test code finds the new count as
            // soon as it runs again.
            ++modals;
            // Rejecting ends a dialog as if nothing had been chosen, so the box that opened it
            // gets no value from it. A modal widget that is no QDialog has no reject() and is
            // hidden instead.
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->hide();
        });
        watchdog.start(20);
        // No is the standing answer because it leaves things as they were: a locked key box stays
        // locked and an asked-about close does not happen. Tests that need a Yes replace this
        // handler for one step and put it back straight after.
        rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::No); };
    }
    void TearDown() override
    {
        // The timer stops before the window goes, so its handler does not run while things are
        // being taken down. The message handler, which captures this fixture, is cleared before
        // the base class finishes, and the window is deleted while the database it was opened on
        // is still there.
        watchdog.stop();
        closeWindow();
        rec.onMessage = {};
        ShellTest::TearDown();
        qunsetenv("ZELVORA_HOME");
    }
    void closeWindow()
    {
        // Does nothing without a window, so openWindow() and TearDown can call it freely.
        if (!window) return;
        window->hide();
        // Deleted at once instead of by deleteLater(), so the next window opens with no trace of
        // this one. The QPointer clears itself, which makes a later "!window" true without an
        // assignment here.
        delete window.data();
        ui::settle();
    }
    // The window opened by name (on openKey, the record a sub-window is opened for); a record window
    // in the mode its toolbar key ("add", "edit") enters.
    QString openKey;
    // Called by sweepColumns() right after it has opened a window, once per opening and not once
    // per row. It is for windows whose grid is empty until a query or filter has run; left unset,
    // the grid is expected to show a stored line on its own.
    std::function<void()> prepare;   // what fills a window's sheet after it opens
    void openWindow(const QString& name, const char* mode)
    {
        closeWindow();
        // The key is passed to whichever window is opened; it is an empty string unless the test
        // has set it.
        window = createForm(name, {openKey});
        // Thrown rather than asserted: an ASSERT would leave just this function, and the calling
        // sweep would go on with a null window. The exception ends the test with the window's name
        // in its message.
        if (!window) throw std::runtime_error("no window " + name.toStdString());
        // Kept modeless, so that the active modal widget, if there is one, is something a key has
        // opened from this window and not the window itself.
        if (auto* d = dynamic_cast<QDialog*>(window.data())) d->setModal(false);
        window->show();
        ui::settle();
        // Toolbar buttons are looked up by the mode's name in record windows alone. Any other
        // window ignores the mode, and a record window whose button is missing or disabled stays
        // in the mode it opened in; the caller then finds out through typable() or its own mode
        // check.
        if (auto* rf = dynamic_cast<RecordForm*>(window.data()))
            if (auto* b = rf->findChild<QToolButton*>(QString::fromLatin1(mode)); b && b->isEnabled()) {
                ui::click(b);
                ui::settle();
            }
    }
    // The window is tested first for a reason: once it has been destroyed, e points to a box that
    // went with it and must not be touched. The box itself may be null. Visible, enabled and not
    // read-only are all needed, since a locked box is often visible and enabled but read-only.
    bool typable(QLineEdit* e) const { return window && e && e->isVisible() && e->isEnabled() && !e->isReadOnly(); }

    // Every key of the set into the box; false when the box is not open to typing in this mode.
    bool sweep(QLineEdit* e, const BoxRule& r)
    {
        // The one way to return false, and it is no failure yet: many boxes are locked in one of
        // the two modes, and sweepEach() complains only when neither mode let the box be typed
        // into.
        if (!typable(e)) return false;
        // Eleven characters: both cases of a letter, a digit, the signs that tell the digit rules
        // apart, a blank, then a full-width digit, a full-width letter and a Chinese character.
        // They are typed one at a time into an empty box, so a refusal of one can't hide behind
        // another.
        for (QChar ch : QStringLiteral("aA1-.,/ １ａ中")) {
            e->clear();
            // Focus is given again for each character, as the key before it may have moved it;
            // typeChar() sends its events straight to the box and would not show that by itself.
            ui::focus(e);
            typeChar(e, ch);
            ui::settle();
            // A key can lock the box, or close its window, through the window's own change
            // handlers. The sweep stops there because the remaining steps would read a box that is
            // closed or gone. It returns true, since the box did take typing and the failure is
            // already recorded.
            if (!typable(e)) {
                ADD_FAILURE() << "typing " << QString(ch).toStdString() << " closed the box";
                return true;
            }
            EXPECT_EQ(e->text(), takes(r.keys, ch)) << "typed " << QString(ch).toStdString();
            // A character key must not move on, not even the one that fills a box with room for
            // one character.
            EXPECT_EQ(QApplication::focusWidget(), e) << "typed " << QString(ch).toStdString() << ": the focus left";
        }
        // Backspace takes the last character off.
        const QString two = r.limit == 1 || e->maxLength() == 1 ? QStringLiteral("1") : QStringLiteral("12");
        // A box with room for one character gets "1" and must end empty; any other gets "12" and
        // must end as "1". The text is set directly, so the key rule has no part in this step.
        e->setText(two);
        ui::focus(e);
        // Puts the cursor behind the text without selecting it. Taking the focus may have selected
        // the whole text, and Backspace would then remove both characters instead of one.
        e->end(false);
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), two.chopped(1)) << "Backspace";
        // A pasted text passes the rule character by character and is taken or refused whole.
        const QString pasted = QStringLiteral("ab1-2.5 中");
        e->clear();
        // Pasting goes through Ctrl+V and the clipboard, as a user does it, because text set by
        // setText() would not pass through the box's handling of input.
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        ui::settle();
        // The pasted text has letters and a Chinese character in it, so the two digit rules refuse
        // it whole and expect an empty box, not the "1-2.5" that could be picked out of it. The
        // capital rule expects "AB1-2.5 中".
        QString shown = r.keys == Keys::Any ? pasted : r.keys == Keys::Upper ? pasted.toUpper() : QString();
        // Cut to the limit, counted in characters. That also holds for a byte limit below 9, as
        // the first eight characters are ASCII: a box of 6 under the capital rule shows "AB1-2.".
        // From 10 up the whole text fits either way. At exactly 9 the two ways of counting part, 9
        // characters being 10 bytes, and the check below leaves the result open.
        if (r.limit > 0 && r.limit < 9) shown = shown.left(r.limit);
        if (r.limit == 0) {   // as much of it as the box takes
            // Without a known limit the box may show any beginning of the expected text, but it
            // must show something exactly when something is expected. For the digit rules this
            // still means an empty box.
            EXPECT_TRUE(shown.left(e->text().size()) == e->text() && shown.isEmpty() == e->text().isEmpty()) << "pasted: " << e->text().toStdString();
        } else if (r.limit != 9) {
            EXPECT_EQ(e->text(), shown) << "pasted";
        }
        // Typing stops at the limit.
        if (r.limit > 0) {
            e->clear();
            ui::focus(e);
            // Five more than the limit are sent. A "9" passes each of the four rules and is one
            // character and one byte, so the expected count is the same for boxes that count
            // characters and for those that count bytes. With a limit of 7, twelve keys leave
            // seven nines.
            for (int i = 0; i < r.limit + 5; ++i) typeChar(e, u'9');
            EXPECT_EQ(e->text(), QString(r.limit, u'9')) << "typed past the limit";
        }
        // Tab and Enter leave the box (Enter in an empty code box may open its lookup instead).
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return}) {
            // Tab comes first in the list, so leaving the loop here skips Enter and nothing else.
            if (k == Qt::Key_Return && r.enter == Enter::Confirms) break;
            e->clear();
            ui::focus(e);
            // Remembered before the key, because the timer may send away a lookup while the key is
            // still being handled, before control comes back to the next line.
            const int before = modals;
            QTest::keyClick(e, k);
            ui::settle();
            // Checked before e is used again: if the key has closed the window, the box may no
            // longer exist.
            if (!window || !window->isVisible()) {
                ADD_FAILURE() << "key " << k << " closed the window";
                return true;
            }
            // An opened lookup that was sent away may have left the focus anywhere, so neither
            // outcome is demanded of this key.
            if (modals != before) continue;
            if (k == Qt::Key_Return && r.enter == Enter::Stays) EXPECT_EQ(QApplication::focusWidget(), e) << "key " << k;
            else EXPECT_NE(QApplication::focusWidget(), e) << "key " << k;
        }
        return true;
    }

    void sweepEach(std::span<const BoxRule> rules)
    {
        // Both modes are gone through for the whole table, and a box needs to take typing in just
        // one of them, as some are filled in when adding and locked when editing. A window that is
        // no record window opens the same way in both passes and is swept twice.
        for (const char* mode : {"add", "edit"}) {
            // Starts empty in each pass, so the first row opens its window afresh in the new mode
            // even if the same window is still there from the pass before.
            QString open;
            for (const BoxRule& r : rules) {
                const QString name = QString::fromUtf8(r.window);
                if (!window || open != name) {
                    openWindow(name, mode);
                    open = name;
                }
                SCOPED_TRACE(std::string(r.window) + " " + r.box + " " + mode);
                // Looked up anew for each row, as the window may have been closed and opened again
                // since the last one.
                auto* e = ui::find<QLineEdit>(window, QString::fromUtf8(r.box));
                if (sweep(e, r)) {
                    typed.insert(name + u' ' + QString::fromUtf8(r.box));
                    // Esc in the last box typed into closes a record window, or asks before it
                    // does (answered No here: the window stays as it was); the purchase entry
                    // window has no function keys, Esc included.
                    const bool last = &r == &rules.back() || QString::fromUtf8((&r + 1)->window) != name;
                    // Matched by the beginning of the name, so that frm進貨作業系統1, the second
                    // purchase entry window, is left out too.
                    const bool escCloses = !name.startsWith(QStringLiteral("frm進貨作業系統"));
                    if (last && escCloses && dynamic_cast<RecordForm*>(window.data()) && typable(e)) {
                        // Gives the box a text that can be recognised afterwards. The window may
                        // close without a word or ask first; if it asks, the standing No must
                        // leave it open with the "1" untouched, and exactly one message must have
                        // been shown.
                        e->setText(QStringLiteral("1"));
                        ui::focus(e);
                        rec.clear();
                        QTest::keyClick(e, Qt::Key_Escape);
                        ui::settle();
                        if (window && window->isVisible()) {
                            EXPECT_EQ(rec.texts().size(), 1) << "Esc";
                            EXPECT_EQ(e->text(), QStringLiteral("1")) << "Esc";
                        }
                    }
                    // Esc in a lookup's box closes it with nothing chosen.
                    auto* lookup = dynamic_cast<LookupWindow*>(window.data());
                    // For a lookup Esc has to close the window, with no question allowed for. The
                    // next row then opens it again because of the check at the end of this loop.
                    if (last && lookup && lookup->filterBox() && typable(e)) {
                        ui::focus(e);
                        QTest::keyClick(e, Qt::Key_Escape);
                        ui::settle();
                        EXPECT_FALSE(window && window->isVisible()) << "Esc";
                    }
                }
                // A window closed by a key or by the Esc checks is forgotten here, so the next row
                // opens it again even when it names the same window.
                if (!window || !window->isVisible()) open.clear();
            }
        }
        // Runs after both passes. A box that was locked, hidden or disabled in add and in edit
        // mode shows up here, so a row can't pass merely because its box was not reached.
        for (const BoxRule& r : rules)
            EXPECT_TRUE(typed.contains(QString::fromUtf8(r.window) + u' ' + QString::fromUtf8(r.box)))
                << r.window << " " << r.box << " takes no typing in either mode";
    }
    // Window and box name joined by a blank, entered as soon as sweep() reports that it typed into
    // the box. It belongs to the fixture and so starts empty for each test.
    QSet<QString> typed;

    // The query page's condition boxes: each condition chosen in the condition frame, then the set's
    // characters, Backspace and the paste in each of its boxes.
    void sweepQueries(std::span<const QueryRule> rules)
    {
        // Unlike sweepEach(), this goes through its table once, since conditions are typed in
        // query mode alone. The window is kept between rows of the same name, so a row has to
        // choose its condition again instead of relying on the one before.
        for (const QueryRule& r : rules) {
            const QString name = QString::fromUtf8(r.window);
            SCOPED_TRACE(std::string(r.window) + " condition " + std::to_string(r.option) + " box " + (r.name ? std::string(r.name) : std::to_string(r.box)));
            if (!window || window->objectName() != name || !window->isVisible()) openWindow(name, "search");
            auto* rf = dynamic_cast<RecordForm*>(window.data());
            ASSERT_TRUE(rf);
            // The window may have left query mode, or its opening click may have found the button
            // disabled, so the mode is asked for and the search key pressed when needed.
            if (rf->currentMode() != RecordMode::Query) {
                ui::click(rf->findChild<QToolButton*>(QStringLiteral("search")));
                ui::settle();
            }
            auto* frame = ui::find<QAbstractButton>(window, QStringLiteral("scmd查詢條件"));
            // The condition frame is opened only where its button can be used; a window that shows
            // its conditions without one goes straight on to the option.
            if (frame->isVisible() && frame->isEnabled()) {
                ui::click(frame);
                ui::settle();
            }
            ui::click(ui::find<QAbstractButton>(window, QStringLiteral("sopt查詢條件(%1)").arg(r.option)));
            ui::settle();
            auto* e = ui::find<QLineEdit>(window, r.name ? QString::fromUtf8(r.name) : QStringLiteral("txt查詢內容(%1)").arg(r.box));
            // A condition box that is locked is a failure at once, with no second mode to make up
            // for it. The ASSERT ends the whole sweep, so the rows after it are not tried.
            ASSERT_TRUE(typable(e)) << "not open to typing";
            for (QChar ch : QStringLiteral("aA1-.,/ １ａ中")) {
                e->clear();
                ui::focus(e);
                typeChar(e, ch);
                ui::settle();
                EXPECT_EQ(e->text(), takes(r.keys, ch)) << "typed " << QString(ch).toStdString();
                EXPECT_EQ(QApplication::focusWidget(), e) << "typed " << QString(ch).toStdString() << ": the focus left";
            }
            // QueryRule has no limit of its own, so the box's maximum length decides whether one
            // or two characters are put in for Backspace.
            const QString two = e->maxLength() == 1 ? QStringLiteral("1") : QStringLiteral("12");
            e->setText(two);
            ui::focus(e);
            e->end(false);
            QTest::keyClick(e, Qt::Key_Backspace);
            EXPECT_EQ(e->text(), two.chopped(1)) << "Backspace";
            const QString pasted = QStringLiteral("ab1-2.5");
            e->clear();
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            ui::settle();
            const QString shown = r.keys == Keys::Any ? pasted : r.keys == Keys::Upper ? pasted.toUpper() : QString();
            // The pasted text is ASCII here, so cutting it to the box's maximum length needs no
            // thought about bytes. A box left at Qt's default length takes all seven characters.
            EXPECT_EQ(e->text(), shown.left(e->maxLength())) << "pasted";
            // Tab and Enter move on to another control.
            for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return}) {
                e->clear();
                ui::focus(e);
                const int before = modals;
                QTest::keyClick(e, k);
                ui::settle();
                // An ASSERT, because the next turn of the loop would clear a box that may be gone
                // with its window.
                ASSERT_TRUE(window && window->isVisible()) << "key " << k << " closed the window";
                if (modals == before) EXPECT_NE(QApplication::focusWidget(), e) << "key " << k;
            }
        }
    }

    // The print page's boxes: the page opened by the toolbar's print key, the rule's report choice
    // clicked, and a box the page keeps locked opened by its last range option ("列印範圍"); then
    // the set's characters, Backspace, the paste, Tab and Enter as in a record page's box.
    void sweepPrints(std::span<const PrintRule> rules)
    {
        // Brings up the print page and the row's report choice, opens the box if the page has it
        // locked, then leaves the typing to sweep(). The window stays open from row to row and a
        // report choice once clicked stays chosen, so within a window the rows without a choice
        // have to stand before those with one.
        for (const PrintRule& r : rules) {
            const QString name = QString::fromUtf8(r.window);
            SCOPED_TRACE(std::string(r.window) + " print page " + r.box);
            if (!window || window->objectName() != name || !window->isVisible()) openWindow(name, "print");
            auto* rf = dynamic_cast<RecordForm*>(window.data());
            ASSERT_TRUE(rf);
            if (rf->currentMode() != RecordMode::Print) {
                ui::click(rf->findChild<QToolButton*>(QStringLiteral("print")));
                ui::settle();
            }
            // Demanded before anything is clicked: without the print page its boxes would be
            // hidden, and the failure would look like a locked box instead of a page that did not
            // open.
            ASSERT_EQ(rf->currentMode(), RecordMode::Print);
            if (r.choose) {
                // On its indicator: a wide option's middle may lie beyond its caption.
                auto* b = ui::find<QAbstractButton>(window, QString::fromUtf8(r.choose));
                ui::click(b, Qt::LeftButton, QPoint(6, b->height() / 2));
                ui::settle();
            }
            auto* e = ui::find<QLineEdit>(window, QString::fromUtf8(r.box));
            // Counts down from 9 and clicks the first range option that is visible, which is the
            // one with the highest number, then stops. If the box is still locked after that one
            // click the assertion below reports it. When the box is already open the loop is not
            // entered and the page's own choice stays.
            for (int i = 9; i >= 0 && !typable(e); --i)
                if (auto* o = window->findChild<QAbstractButton*>(QStringLiteral("sopt條件設定(%1)").arg(i)); o && o->isVisible()) {
                    ui::click(o);
                    ui::settle();
                    break;
                }
            ASSERT_TRUE(typable(e)) << "not open to typing";
            // The row becomes a BoxRule with Enter left at Leaves. What sweep() returns is not
            // needed, since the box has just been found open to typing.
            sweep(e, {r.window, r.box, r.keys, r.limit});
        }
    }

    // Every character of the set typed into the first line's cell of the column (or the cell below
    // the last line), in edit mode on a stored document (a Chinese or full-width one committed as an
    // input method does): a character the rule takes opens the cell's edit with it, one it refuses leaves the cell as it was, a mixed
    // text pasted into the edit is taken or refused whole, and Enter and Tab move on to another cell
    // (Tab maybe out of the grid) without changing it.
    void sweepColumns(std::span<const ColumnRule> rules)
    {
        // Local to the call, so a second call in the same test opens its first window afresh, even
        // one that is still showing. The test with three tables relies on this to have its new
        // openKey take effect.
        QString open;
        for (const ColumnRule& r : rules) {
            const QString name = QString::fromUtf8(r.window);
            if (!window || open != name) {
                openWindow(name, "edit");
                open = name;
                // Runs just after the window has opened, before the grid is looked at, because the
                // windows that need it show no line until then.
                if (prepare) prepare();
            }
            SCOPED_TRACE(std::string(r.window) + " " + r.heading);
            auto* g = ui::find<SheetGrid>(window, QStringLiteral("fml明細"));
            const int col = g->colOf(QString::fromUtf8(r.heading));
            // A heading the grid does not have, or one on column 0, ends the sweep here; typing
            // into a wrong column could otherwise look like a refusal and pass.
            ASSERT_GT(col, 0);
            // A window that keeps its own line count shows the stored line in the first row all the same.
            ASSERT_TRUE(g->lineCount() >= 1 || !g->textRC(1, 1).isEmpty()) << "no stored line shown";
            // Lines count from 1, so with two lines shown a new-line row types into row 3.
            const int row = r.newLine ? g->lineCount() + 1 : 1;
            for (QChar ch : QStringLiteral("aA1-.,/ １ａ中")) {
                // An edit left open would receive the next character as well. Cancelling it, here
                // and after each character, also keeps the cell's stored text as it was, so each
                // character meets the same cell.
                if (g->isEditing()) g->cancelEdit();
                g->setActiveCell(row, col);
                ui::focus(g);
                ui::settle();
                const QString before = g->textRC(row, col);
                // The ASCII characters go to the grid as keys, the full-width and Chinese ones as
                // committed text, which is how they reach a program from an input method. For "１"
                // no key event is sent at all.
                if (ch.unicode() < 127) {
                    typeChar(g, ch);
                } else {
                    commitText(g, QString(ch));
                }
                ui::settle();
                // Empty both when the column takes nothing and when its rule refuses this
                // character, and both are judged the same way: no edit opens and the cell keeps
                // its text.
                const QString taken = r.keys ? takes(*r.keys, ch) : QString();
                if (taken.isEmpty()) {
                    EXPECT_FALSE(g->isEditing()) << "typed " << QString(ch).toStdString();
                    EXPECT_EQ(g->textRC(row, col), before) << "typed " << QString(ch).toStdString();
                } else if (!g->isEditing() || !g->editor()) {
                    ADD_FAILURE() << "typed " << QString(ch).toStdString() << ": no edit";
                } else {
                    // Compared by its end, because the edit may open with text of its own in front
                    // of the typed character. Under the capital rule "a" has to appear as "A".
                    EXPECT_TRUE(g->editor()->text().endsWith(taken)) << "typed " << QString(ch).toStdString() << ": "
                                                                       << g->editor()->text().toStdString();
                }
                if (g->isEditing()) g->cancelEdit();
            }
            // A text pasted into the cell's edit passes the column's rule character by character
            // and is taken or refused whole.
            if (r.keys) {
                g->setActiveCell(row, col);
                ui::focus(g);
                ui::settle();
                // A "1" passes each of the four rules, so it opens the edit whichever one the
                // column has. The paste then goes behind it.
                typeChar(g, u'1');
                ui::settle();
                if (QLineEdit* e = g->isEditing() ? g->editor() : nullptr) {
                    const QString before = e->text();
                    const QString pasted = QStringLiteral("ab1-2.5 中");
                    QApplication::clipboard()->setText(pasted);
                    // The cursor goes to the end with nothing selected, so the paste is added to
                    // the text instead of replacing it and the expected result is simply one after
                    // the other.
                    e->end(false);
                    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                    ui::settle();
                    // The same text as for a box: under the digit rules it is refused whole and
                    // the edit must still hold what it had. An edit showing "1" becomes "1AB1-2.5
                    // 中" under the capital rule.
                    const QString shown = *r.keys == Keys::Any ? pasted : *r.keys == Keys::Upper ? pasted.toUpper() : QString();
                    if (g->isEditing() && g->editor())
                        EXPECT_EQ(g->editor()->text(), before + shown) << "pasted";
                    else
                        ADD_FAILURE() << "pasting closed the edit";
                } else {
                    ADD_FAILURE() << "typed 1: no edit to paste into";
                }
                if (g->isEditing()) g->cancelEdit();
            }
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
                // The cell is made active again for each key, as the one before has moved away
                // from it. Nothing is being edited at this point, so the keys go to the grid
                // itself.
                g->setActiveCell(row, col);
                ui::focus(g);
                ui::settle();
                const QString before = g->textRC(row, col);
                QTest::keyClick(g, k);
                ui::settle();
                ASSERT_TRUE(window && window->isVisible()) << "key " << k << " closed the window";
                EXPECT_EQ(g->textRC(row, col), before) << "key " << k;
                // Either the active cell has changed or the focus has left the grid. The second is
                // what Tab may do, and the active cell may then still be the old one.
                EXPECT_TRUE(std::pair(g->activeRow(), g->activeCol()) != std::pair(row, col) || QApplication::focusWidget() != g)
                    << "key " << k << " stayed in the cell";
            }
        }
    }
};

// One-letter names keep a table row short enough to read four values at a glance. They are spelled
// out by the enumerators of Keys.
constexpr Keys A = Keys::Any, U = Keys::Upper, D = Keys::Digits, N = Keys::Number;

// The record pages of the masters.
TEST_F(KeyFilterSweepTest, MasterRecordBoxesTakeWhatTheirRuleLetsThrough)
{
    // Read a row as window, box, rule and limit. For txt客戶代號 with U and 10, a typed "a" must show
    // as "A" and fifteen nines must leave ten. The code box of frm紙品廠牌設定 has a limit of 1, so it
    // shows "A" of the pasted text and is empty after Backspace.
    const BoxRule rules[] = {
        // Customers.
        {"frm客戶管理系統", "txt客戶代號", U, 10},   {"frm客戶管理系統", "txt客戶簡稱", A, 20},
        {"frm客戶管理系統", "txt建檔日期", D, 7},    {"frm客戶管理系統", "txt客戶全銜", A, 50},
        {"frm客戶管理系統", "txt發票抬頭", A, 50},   {"frm客戶管理系統", "txt發票稅率", D, 4},
        {"frm客戶管理系統", "txt現金折扣", N, 6},    {"frm客戶管理系統", "txt負責人", A, 20},
        {"frm客戶管理系統", "txt聯絡人", A, 20},     {"frm客戶管理系統", "txt電話1", A, 20},
        {"frm客戶管理系統", "txt電話2", A, 20},      {"frm客戶管理系統", "txt傳真號碼", A, 20},
        {"frm客戶管理系統", "txt行動電話", A, 20},   {"frm客戶管理系統", "txt統一編號", A, 14},
        {"frm客戶管理系統", "txt結帳日", D, 2},      {"frm客戶管理系統", "txt索引簡碼", A, 6},
        {"frm客戶管理系統", "txt業務員代號", U, 5},  {"frm客戶管理系統", "txt月數", D, 2},
        {"frm客戶管理系統", "txt授信額度", D, 10},   {"frm客戶管理系統", "txt單筆上限", D, 10},
        {"frm客戶管理系統", "txt通訊地址", A, 80},   {"frm客戶管理系統", "txt送貨地址1", A, 80},
        {"frm客戶管理系統", "txt送貨地址2", A, 80},  {"frm客戶管理系統", "txtEMAIL", A, 80},
        {"frm客戶管理系統", "txt備註", A, 255},
        // frm紙品基本資料
        {"frm紙品基本資料", "txt紙品代號", U, 19}, {"frm紙品基本資料", "txt紙品名稱", A, 16},
        {"frm紙品基本資料", "txt長", N, 10}, {"frm紙品基本資料", "txt寬", N, 10},
        {"frm紙品基本資料", "txt基重", N, 8}, {"frm紙品基本資料", "txt令重", N, 8},
        {"frm紙品基本資料", "txt重量", N, 10}, {"frm紙品基本資料", "txt安全庫存", N, 8},
        {"frm紙品基本資料", "txt每磅進價", N, 8}, {"frm紙品基本資料", "txt每磅售價", N, 8},
        {"frm紙品基本資料", "txt每磅加價", N, 8}, {"frm紙品基本資料", "txt進貨牌價", N, 8},
        {"frm紙品基本資料", "txt銷貨牌價", N, 8}, {"frm紙品基本資料", "txt類別代號", U, 3},
        {"frm紙品基本資料", "txt條碼", A, 14}, {"frm紙品基本資料", "txt每束張數", D, 8},
        {"frm紙品基本資料", "txt批號", A, 20}, {"frm紙品基本資料", "txt條數", N, 8},
        {"frm紙品基本資料", "txt紙品代號1", A, 19},
        // frm紙品廠牌設定
        {"frm紙品廠牌設定", "txt代號", U, 1}, {"frm紙品廠牌設定", "txt名稱", A, 0},
        // frm紙品類別設定
        {"frm紙品類別設定", "txt代號", U, 3}, {"frm紙品類別設定", "txt類別", A, 14},
        // frm片語基本資料
        {"frm片語基本資料", "txt代號", U, 6}, {"frm片語基本資料", "txt內容", A, 50},
        {"frm片語基本資料", "txt備註", A, 50},
        // frm摘要基本資料
        {"frm摘要基本資料", "txt代號", U, 5}, {"frm摘要基本資料", "txt摘要說明", A, 50},
        {"frm摘要基本資料", "txt備註", A, 50},
        // frm會計科目資料
        {"frm會計科目資料", "txt會計科目", U, 10}, {"frm會計科目資料", "txt科目名稱", A, 50},
        {"frm會計科目資料", "txt分類代號", D, 10},
        // frm科目分類資料
        {"frm科目分類資料", "txt分類代號", D, 10}, {"frm科目分類資料", "txt分類說明", A, 50},
        // frm會計科目
        {"frm會計科目", "txt會計科目(0)", U, 0}, {"frm會計科目", "txt會計科目(1)", U, 0},
        // frm會計科目_付款
        {"frm會計科目_付款", "txt會計科目(0)", U, 10}, {"frm會計科目_付款", "txt會計科目(1)", U, 10},
        {"frm會計科目_付款", "txt會計科目(2)", U, 10}, {"frm會計科目_付款", "txt會計科目(3)", U, 10},
        {"frm會計科目_付款", "txt會計科目(4)", U, 10},
        // frm會計科目_銷帳
        {"frm會計科目_銷帳", "txt會計科目(0)", U, 0}, {"frm會計科目_銷帳", "txt會計科目(1)", U, 0},
        {"frm會計科目_銷帳", "txt會計科目(2)", U, 0}, {"frm會計科目_銷帳", "txt會計科目(3)", U, 0},
        {"frm會計科目_銷帳", "txt會計科目(4)", U, 0},
    };
    // The array turns into a span that knows its length, so rows can be added without a count to
    // keep up to date.
    sweepEach(rules);
}

// The header boxes of the document windows and the other masters.
TEST_F(KeyFilterSweepTest, DocumentAndMasterBoxesTakeWhatTheirRuleLetsThrough)
{
    // The document numbers with a limit of 9, such as txt入庫單號, have their pasted text left
    // unjudged, while the typing limit is still checked for them. A limit of 0 drops the typing
    // limit and merely asks that a paste show a beginning of the expected text; the rule for
    // single characters holds in full either way.
    const BoxRule rules[] = {
        // frm廠商管理系統
        {"frm廠商管理系統", "txt廠商代號", U, 10}, {"frm廠商管理系統", "txt廠商簡稱", A, 15},
        {"frm廠商管理系統", "txt建檔日期", D, 7}, {"frm廠商管理系統", "txt廠商全銜", A, 36},
        {"frm廠商管理系統", "txt發票稅率", N, 4}, {"frm廠商管理系統", "txt負責人", A, 20},
        {"frm廠商管理系統", "txt聯絡人", A, 20}, {"frm廠商管理系統", "txt統一編號", A, 14},
        {"frm廠商管理系統", "txt電話1", A, 19}, {"frm廠商管理系統", "txt電話2", A, 19},
        {"frm廠商管理系統", "txt付款天數", D, 4}, {"frm廠商管理系統", "txt傳真號碼", A, 19},
        {"frm廠商管理系統", "txt行動電話", A, 19}, {"frm廠商管理系統", "txt通訊地址", A, 0},
        {"frm廠商管理系統", "txt送貨地址1", A, 0}, {"frm廠商管理系統", "txt送貨地址2", A, 0},
        {"frm廠商管理系統", "txt送貨地址3", A, 0}, {"frm廠商管理系統", "txtEMAIL", A, 0},
        {"frm廠商管理系統", "txt索引簡碼", A, 6}, {"frm廠商管理系統", "txt簡稱", A, 0},
        {"frm廠商管理系統", "txt電話", A, 0},
        // frm收款銷帳作業
        {"frm收款銷帳作業", "txt日期", D, 7}, {"frm收款銷帳作業", "txt支票金額", D, 10},
        {"frm收款銷帳作業", "txt支票號碼", U, 14}, {"frm收款銷帳作業", "txt到期日", D, 7},
        {"frm收款銷帳作業", "txt現金", D, 10}, {"frm收款銷帳作業", "txt發票人帳號", A, 20},
        {"frm收款銷帳作業", "txt發票號碼", U, 10}, {"frm收款銷帳作業", "txt備註", A, 30},
        {"frm收款銷帳作業", "txt銷帳單號", U, 10}, {"frm收款銷帳作業", "txt客戶代號", U, 10},
        {"frm收款銷帳作業", "txt入帳銀行", A, 20}, {"frm收款銷帳作業", "txt票據銀行", A, 20},
        {"frm收款銷帳作業", "txt請款年月", D, 5},
        // frm付款銷帳作業
        {"frm付款銷帳作業", "txt付款單號", U, 10}, {"frm付款銷帳作業", "txt廠商代號", U, 10},
        {"frm付款銷帳作業", "txt日期", D, 7}, {"frm付款銷帳作業", "txt支票金額", D, 10},
        {"frm付款銷帳作業", "txt支票號碼", U, 14}, {"frm付款銷帳作業", "txt到期日", D, 7},
        {"frm付款銷帳作業", "txt入帳銀行", A, 20}, {"frm付款銷帳作業", "txt現金", D, 10},
        {"frm付款銷帳作業", "txt請款年月", D, 5}, {"frm付款銷帳作業", "txt備註", U, 10},
        // frm入庫調整作業
        {"frm入庫調整作業", "txt入庫單號", U, 9}, {"frm入庫調整作業", "txt入庫日期", D, 7},
        {"frm入庫調整作業", "txt備註", A, 50},
        // frm出庫調整作業
        {"frm出庫調整作業", "txt出庫單號", U, 9}, {"frm出庫調整作業", "txt出庫日期", D, 7},
        {"frm出庫調整作業", "txt備註", A, 50},
        // frm紙品撥入撥出
        {"frm紙品撥入撥出", "txt單號", U, 9}, {"frm紙品撥入撥出", "txt日期", D, 7},
        {"frm紙品撥入撥出", "txt備註", A, 50},
        // frm銷貨出庫作業
        {"frm銷貨出庫作業", "txt出庫單號", U, 10}, {"frm銷貨出庫作業", "txt出庫日期", D, 7},
        {"frm銷貨出庫作業", "txt客戶代號", U, 10}, {"frm銷貨出庫作業", "txt請款年月", D, 5},
        {"frm銷貨出庫作業", "txt發票稅率", A, 10}, {"frm銷貨出庫作業", "txt備註", A, 80},
        {"frm銷貨出庫作業", "txt會計科目(0)", U, 10}, {"frm銷貨出庫作業", "txt會計科目(1)", U, 10},
        // frm進料入庫作業
        {"frm進料入庫作業", "txt入庫單號", U, 0}, {"frm進料入庫作業", "txt廠商代號", U, 0},
        {"frm進料入庫作業", "txt入庫日期", D, 7}, {"frm進料入庫作業", "txt付款年月", D, 5},
        {"frm進料入庫作業", "txt備註", A, 0},
        // frm發票列印作業
        {"frm發票列印作業", "txt發票號碼", U, 10}, {"frm發票列印作業", "txt客戶代號", U, 10},
        {"frm發票列印作業", "txt建檔日期", D, 10}, {"frm發票列印作業", "txt發票月份", A, 7},
        {"frm發票列印作業", "txt備註1", A, 50}, {"frm發票列印作業", "txt備註2", A, 50},
        {"frm發票列印作業", "txt備註3", A, 50}, {"frm發票列印作業", "txt銷帳日期", D, 7},
        {"frm發票列印作業", "txt請款年月", D, 0},
        // frm銷項發票作業
        {"frm銷項發票作業", "txt發票號碼", U, 10}, {"frm銷項發票作業", "txt發票日期", D, 7},
        {"frm銷項發票作業", "txt發票月份", D, 7}, {"frm銷項發票作業", "txt備註", A, 50},
        {"frm銷項發票作業", "txt稅額", D, 10}, {"frm銷項發票作業", "txt客戶代號", U, 10},
        // frm進項發票作業
        {"frm進項發票作業", "txt發票號碼", U, 10}, {"frm進項發票作業", "txt發票日期", D, 7},
        {"frm進項發票作業", "txt發票月份", D, 7}, {"frm進項發票作業", "txt備註", A, 50},
        {"frm進項發票作業", "txt稅額", D, 10}, {"frm進項發票作業", "txt廠商代號", U, 10},
        // frm銷項折讓作業
        {"frm銷項折讓作業", "txt單號", U, 0}, {"frm銷項折讓作業", "txt作業日期", D, 0},
        {"frm銷項折讓作業", "txt客戶代號", U, 0},
        // frm進項折讓作業
        {"frm進項折讓作業", "txt單號", U, 10}, {"frm進項折讓作業", "txt作業日期", D, 7},
        {"frm進項折讓作業", "txt廠商代號", U, 10},
        // frm補填發票號碼
        {"frm補填發票號碼", "txt單號", U, 10}, {"frm補填發票號碼", "txt發票日期", D, 0},
        {"frm補填發票號碼", "txt發票號碼", A, 10}, {"frm補填發票號碼", "txt合計", D, 0},
        {"frm補填發票號碼", "txt稅額", D, 0}, {"frm補填發票號碼", "txt總計", A, 0},
        {"frm補填發票號碼", "txt客戶代號", U, 0},
        // frm傳票輸入作業
        {"frm傳票輸入作業", "txt單號", U, 11}, {"frm傳票輸入作業", "txt日期", D, 7},
        // frm現金收入傳票
        {"frm現金收入傳票", "txt傳票單號", U, 0}, {"frm現金收入傳票", "txt日期", D, 0},
        // frm現金支出傳票
        {"frm現金支出傳票", "txt傳票單號", U, 11}, {"frm現金支出傳票", "txt日期", D, 7},
        // frm收支管理作業
        {"frm收支管理作業", "txt年月", D, 5},
        // frm票據代收作業
        {"frm票據代收作業", "txt代收單號", U, 10}, {"frm票據代收作業", "txt代收日期", D, 7},
        {"frm票據代收作業", "txt銀行代號", A, 10}, {"frm票據代收作業", "txt銀行名稱", U, 20},
        {"frm票據代收作業", "txt會計科目代號", U, 10},
        // frm人員管理系統
        {"frm人員管理系統", "txt人員代號", U, 5}, {"frm人員管理系統", "txt姓名", A, 8},
        {"frm人員管理系統", "txt組別", A, 10}, {"frm人員管理系統", "txt責任額", D, 10},
        // frm銀行基本資料
        {"frm銀行基本資料", "txt銀行代號", U, 0}, {"frm銀行基本資料", "txt銀行名稱", A, 0},
        {"frm銀行基本資料", "txt戶名", A, 0}, {"frm銀行基本資料", "txt帳號", A, 0},
        {"frm銀行基本資料", "txt聯絡電話", A, 0}, {"frm銀行基本資料", "txt傳真號碼", A, 0},
        {"frm銀行基本資料", "txt通訊地址", A, 0},
        // frm銷貨作業系統
        {"frm銷貨作業系統", "txt銷貨單號", U, 10}, {"frm銷貨作業系統", "txt銷貨日期", D, 0},
        {"frm銷貨作業系統", "txt客戶代號", U, 0}, {"frm銷貨作業系統", "txt請款年月", D, 0},
        {"frm銷貨作業系統", "txt業務員代號", U, 0}, {"frm銷貨作業系統", "txt鍵機人員代號", U, 0},
        {"frm銷貨作業系統", "txt發票號碼", U, 0}, {"frm銷貨作業系統", "txt電話", A, 0},
        {"frm銷貨作業系統", "txt送貨電話", A, 0}, {"frm銷貨作業系統", "txt送貨地址", A, 0},
        {"frm銷貨作業系統", "txt廠商代號", A, 0}, {"frm銷貨作業系統", "txt廠商簡稱", U, 0},
        {"frm銷貨作業系統", "txt下單號碼", A, 0}, {"frm銷貨作業系統", "txt備註1", A, 0},
        {"frm銷貨作業系統", "txt備註2", A, 0}, {"frm銷貨作業系統", "txt備註3", A, 0},
        {"frm銷貨作業系統", "txt備註4", A, 0}, {"frm銷貨作業系統", "txt備註5", A, 0},
        // frm進貨作業系統
        {"frm進貨作業系統", "txt進貨日期", D, 7}, {"frm進貨作業系統", "txt預定日期", D, 7},
        {"frm進貨作業系統", "txt付款年月", D, 5}, {"frm進貨作業系統", "txt聯絡電話", A, 20},
        {"frm進貨作業系統", "txt傳真電話", A, 20}, {"frm進貨作業系統", "txt送貨地址", A, 80},
        {"frm進貨作業系統", "txt發票號碼", U, 10}, {"frm進貨作業系統", "txt總公斤", A, 0},
        {"frm進貨作業系統", "txt已付金額", A, 0}, {"frm進貨作業系統", "txt備註1", A, 0},
        {"frm進貨作業系統", "txt備註2", A, 0}, {"frm進貨作業系統", "txt備註3", A, 0},
        {"frm進貨作業系統", "txt備註4", A, 0}, {"frm進貨作業系統", "txt備註5", A, 0},
        {"frm進貨作業系統", "txt進貨單號", U, 0}, {"frm進貨作業系統", "txt廠商代號", U, 10},
        {"frm進貨作業系統", "txt確認日期", D, 7}, {"frm進貨作業系統", "txt客戶", U, 20},
        {"frm進貨作業系統", "txt鍵機人員代號", U, 5},
        // frm客戶發票登錄
        {"frm客戶發票登錄", "txt發票號碼", U, 10}, {"frm客戶發票登錄", "txt發票日期", D, 7},
        {"frm客戶發票登錄", "txt入帳日期", D, 7}, {"frm客戶發票登錄", "txt金額", D, 10},
        {"frm客戶發票登錄", "txt發票稅額", D, 10}, {"frm客戶發票登錄", "txt發票總額", D, 10},
        {"frm客戶發票登錄", "txt說明", A, 250}, {"frm客戶發票登錄", "txt客戶代號", U, 10},
        // frm廠商發票登錄
        {"frm廠商發票登錄", "txt發票號碼", U, 10}, {"frm廠商發票登錄", "txt發票日期", D, 7},
        {"frm廠商發票登錄", "txt入帳日期", D, 7}, {"frm廠商發票登錄", "txt金額", D, 10},
        {"frm廠商發票登錄", "txt發票稅額", D, 10}, {"frm廠商發票登錄", "txt發票總額", D, 10},
        {"frm廠商發票登錄", "txt說明", A, 250}, {"frm廠商發票登錄", "txt廠商代號", U, 10},
        // frm使用者設定
        {"frm使用者設定", "txt代號", U, 20}, {"frm使用者設定", "txt密碼", A, 20},
        {"frm使用者設定", "txt確認密碼", A, 20},
        // frm公司基本資料
        {"frm公司基本資料", "txt公司名稱", A, 50}, {"frm公司基本資料", "txt請款名稱", A, 50},
        {"frm公司基本資料", "txt公司地址", A, 100}, {"frm公司基本資料", "txt電話", A, 20},
        {"frm公司基本資料", "txt傳真", A, 20}, {"frm公司基本資料", "txt統一編號", A, 15},
        // frm銷貨作業系統1
        {"frm銷貨作業系統1", "txt銷貨單號", U, 10}, {"frm銷貨作業系統1", "txt銷貨日期", D, 7},
        {"frm銷貨作業系統1", "txt客戶代號", U, 10}, {"frm銷貨作業系統1", "txt請款年月", D, 5},
        {"frm銷貨作業系統1", "txt電話", A, 20}, {"frm銷貨作業系統1", "txt送貨電話", A, 20},
        {"frm銷貨作業系統1", "txt送貨地址", A, 80}, {"frm銷貨作業系統1", "txt廠商簡稱", U, 20},
        // frm進貨作業系統1
        {"frm進貨作業系統1", "txt進貨日期", D, 7}, {"frm進貨作業系統1", "txt付款年月", D, 5},
        {"frm進貨作業系統1", "txt聯絡電話", A, 20}, {"frm進貨作業系統1", "txt傳真電話", A, 20},
        {"frm進貨作業系統1", "txt送貨地址", A, 80}, {"frm進貨作業系統1", "txt鍵機人員代號", U, 5},
        {"frm進貨作業系統1", "txt進貨單號", U, 10}, {"frm進貨作業系統1", "txt廠商代號", U, 10},
        {"frm進貨作業系統1", "txt客戶", U, 20},
        // frm銷貨出庫作業1
        {"frm銷貨出庫作業1", "txt出庫單號", U, 10}, {"frm銷貨出庫作業1", "txt出庫日期", D, 7},
        {"frm銷貨出庫作業1", "txt客戶代號", U, 10}, {"frm銷貨出庫作業1", "txt請款年月", D, 5},
        {"frm銷貨出庫作業1", "txt發票稅率", A, 10}, {"frm銷貨出庫作業1", "txt備註", A, 80},
        {"frm銷貨出庫作業1", "txt會計科目(0)", U, 10}, {"frm銷貨出庫作業1", "txt會計科目(1)", U, 10},
        // frm進料入庫作業1
        {"frm進料入庫作業1", "txt入庫單號", U, 0}, {"frm進料入庫作業1", "txt廠商代號", U, 0},
        {"frm進料入庫作業1", "txt入庫日期", D, 7}, {"frm進料入庫作業1", "txt付款年月", D, 5},
        {"frm進料入庫作業1", "txt備註", A, 0},
    };
    // Both layouts of an entry window, the plain name and the one ending in 1, have rows of their
    // own, since each is a window of its own and a rule changed in one does not carry over to the
    // other here.
    sweepEach(rules);
}

// The consignment, peer lending and dispatch documents.
TEST_F(KeyFilterSweepTest, ConsignmentLendingAndDispatchBoxesTakeWhatTheirRuleLetsThrough)
{
    // Reams and sheets differ in their rule: txt令 takes digits and "-", txt張 also ".". A "." typed
    // into the first must therefore leave it empty and into the second must show.
    const BoxRule rules[] = {
        // frm寄庫入庫作業
        {"frm寄庫入庫作業", "txt單號", U, 15}, {"frm寄庫入庫作業", "txt日期", D, 7},
        {"frm寄庫入庫作業", "txt客戶代號", U, 10}, {"frm寄庫入庫作業", "txt紙品代號", U, 19},
        {"frm寄庫入庫作業", "txt紙品名稱", A, 16}, {"frm寄庫入庫作業", "txt令", D, 8},
        {"frm寄庫入庫作業", "txt張", N, 8}, {"frm寄庫入庫作業", "txt備註", A, 30},
        // frm寄庫出庫作業
        {"frm寄庫出庫作業", "txt單號", U, 15}, {"frm寄庫出庫作業", "txt日期", D, 7},
        {"frm寄庫出庫作業", "txt客戶代號", U, 10}, {"frm寄庫出庫作業", "txt紙品代號", U, 19},
        {"frm寄庫出庫作業", "txt紙品名稱", A, 16}, {"frm寄庫出庫作業", "txt令", D, 8},
        {"frm寄庫出庫作業", "txt張", N, 8}, {"frm寄庫出庫作業", "txt廠商簡稱", U, 20},
        {"frm寄庫出庫作業", "txt送貨地址", A, 80}, {"frm寄庫出庫作業", "txt送貨電話", A, 20},
        {"frm寄庫出庫作業", "txt備註", A, 30},
        // frm寄庫庫存管理
        {"frm寄庫庫存管理", "txt紙品代號", U, 0}, {"frm寄庫庫存管理", "txt紙品名稱", A, 0},
        {"frm寄庫庫存管理", "txt長", N, 0}, {"frm寄庫庫存管理", "txt寬", N, 0},
        {"frm寄庫庫存管理", "txt基重", N, 0}, {"frm寄庫庫存管理", "txt令重", N, 0},
        {"frm寄庫庫存管理", "txt重量", N, 0}, {"frm寄庫庫存管理", "txt客戶代號", U, 0},
        // frm同業借出作業
        {"frm同業借出作業", "txt單號", U, 0}, {"frm同業借出作業", "txt日期", D, 0},
        {"frm同業借出作業", "txt備註", A, 0},
        // frm同業借入作業
        {"frm同業借入作業", "txt單號", U, 0}, {"frm同業借入作業", "txt日期", D, 0},
        {"frm同業借入作業", "txt備註", A, 0},
        // frm運送作業系統
        {"frm運送作業系統", "txt運送單號", U, 10}, {"frm運送作業系統", "txt日期", D, 8},
        {"frm運送作業系統", "txt業務員代號", U, 5}, {"frm運送作業系統", "txt備註1", A, 0},
        {"frm運送作業系統", "txt備註2", A, 0}, {"frm運送作業系統", "txt備註3", A, 0},
    };
    // These boxes too need to be open in just one of the two modes, so a number box that is locked
    // on a stored document is covered by the add pass.
    sweepEach(rules);
}

// The complaints, the designated-delivery customers and the memos.
TEST_F(KeyFilterSweepTest, ComplaintDeliveryCustomerAndMemoBoxesTakeWhatTheirRuleLetsThrough)
{
    // The numbered boxes, such as txt客訴情形(0) to (2), are separate boxes whose index is part of the
    // name, so each needs its own row. The two compensation amounts take a "." while the
    // settlement dates beside them do not.
    const BoxRule rules[] = {
        // frm客訴作業系統
        {"frm客訴作業系統", "txt單號", U, 10}, {"frm客訴作業系統", "txt鍵機人員代號", U, 5},
        {"frm客訴作業系統", "txt日期", D, 7}, {"frm客訴作業系統", "txt送貨單號", U, 10},
        {"frm客訴作業系統", "txt客戶代號", U, 10}, {"frm客訴作業系統", "txt批號", A, 20},
        {"frm客訴作業系統", "txt廠商代號", U, 10}, {"frm客訴作業系統", "txt客訴客戶", U, 20},
        {"frm客訴作業系統", "txt客訴地址", A, 80}, {"frm客訴作業系統", "txt客訴情形(0)", A, 0},
        {"frm客訴作業系統", "txt客訴情形(1)", A, 0}, {"frm客訴作業系統", "txt客訴情形(2)", A, 0},
        {"frm客訴作業系統", "txt我方判斷(0)", A, 0}, {"frm客訴作業系統", "txt我方判斷(1)", A, 0},
        {"frm客訴作業系統", "txt我方判斷(2)", A, 0}, {"frm客訴作業系統", "txt處理方式(0)", A, 0},
        {"frm客訴作業系統", "txt處理方式(1)", A, 0}, {"frm客訴作業系統", "txt處理方式(2)", A, 0},
        {"frm客訴作業系統", "txt上游賠錢", N, 10}, {"frm客訴作業系統", "txt上游理賠日期", D, 7},
        {"frm客訴作業系統", "txt下游賠錢", N, 10}, {"frm客訴作業系統", "txt下游理賠日期", D, 7},
        // frm指送客戶系統
        {"frm指送客戶系統", "txt客戶代號", U, 10}, {"frm指送客戶系統", "txt客戶簡稱", A, 20},
        {"frm指送客戶系統", "txt建檔日期", D, 7}, {"frm指送客戶系統", "txt客戶全銜", A, 50},
        {"frm指送客戶系統", "txt負責人", A, 20}, {"frm指送客戶系統", "txt聯絡人", A, 20},
        {"frm指送客戶系統", "txt電話1", A, 20}, {"frm指送客戶系統", "txt電話2", A, 20},
        {"frm指送客戶系統", "txt傳真號碼", A, 20}, {"frm指送客戶系統", "txt統一編號", A, 14},
        {"frm指送客戶系統", "txt業務員代號", U, 5}, {"frm指送客戶系統", "txt行動電話", A, 20},
        {"frm指送客戶系統", "txt通訊地址", A, 80}, {"frm指送客戶系統", "txt送貨地址1", A, 80},
        {"frm指送客戶系統", "txt送貨地址2", A, 80}, {"frm指送客戶系統", "txt送貨地址3", A, 80},
        {"frm指送客戶系統", "txtEMAIL", A, 80}, {"frm指送客戶系統", "txt備註", A, 0},
        {"frm指送客戶系統", "txt簡稱", A, 0}, {"frm指送客戶系統", "txt電話", A, 0},
        // frm備忘錄
        {"frm備忘錄", "txt日期", D, 7}, {"frm備忘錄", "txt對象", A, 0},
    };
    sweepEach(rules);
}

// The side dialogs of the documents: invoice amounts, ream-price calculator, quick find, copy, stock
// items of a line, negotiated price and print offsets.
TEST_F(KeyFilterSweepTest, SideDialogBoxesTakeWhatTheirRuleLetsThrough)
{
    // These are side windows opened here on their own, without the document they belong to and
    // with an empty key. The quick find is marked Confirms: Enter would accept and close it, so
    // Tab is the only leaving key tried there, and the second pass opens it in the same way as the
    // first.
    const BoxRule rules[] = {
        // frm發票金額
        {"frm發票金額", "txt發票金額", D, 0}, {"frm發票金額", "txt發票稅額", D, 0},
        {"frm發票金額", "txt發票合計", D, 0},
        // frm計算令價
        {"frm計算令價", "txt每磅價格", N, 0}, {"frm計算令價", "txt令價", N, 0},
        // frm速查_單號
        {"frm速查_單號", "txt工單單號", U, 10, Enter::Confirms},
        // frm複製資料
        {"frm複製資料", "txt代號", U, 0},
        // frm銷貨紙品扣庫存
        {"frm銷貨紙品扣庫存", "txt紙品代號", U, 19}, {"frm銷貨紙品扣庫存", "txt紙品名稱", A, 16},
        {"frm銷貨紙品扣庫存", "txt基重", N, 8}, {"frm銷貨紙品扣庫存", "txt長", N, 0},
        {"frm銷貨紙品扣庫存", "txt寬", N, 0}, {"frm銷貨紙品扣庫存", "txt令重", N, 8},
        {"frm銷貨紙品扣庫存", "txt說明", A, 50},
        // frm進貨紙品入庫存
        {"frm進貨紙品入庫存", "txt紙品代號", U, 19}, {"frm進貨紙品入庫存", "txt紙品名稱", A, 16},
        {"frm進貨紙品入庫存", "txt基重", N, 8}, {"frm進貨紙品入庫存", "txt長", N, 10},
        {"frm進貨紙品入庫存", "txt寬", N, 10}, {"frm進貨紙品入庫存", "txt令重", N, 8},
        {"frm進貨紙品入庫存", "txt說明", A, 50},
        // frm銷貨議價
        {"frm銷貨議價", "txt議價", N, 10}, {"frm銷貨議價", "txt議價說明", A, 20},
        // frm送貨單_邊界設定
        {"frm送貨單_邊界設定", "txt上", D, 0}, {"frm送貨單_邊界設定", "txt左", D, 0},
        // frm發票列印作業_邊界設定
        {"frm發票列印作業_邊界設定", "txt上", D, 0}, {"frm發票列印作業_邊界設定", "txt左", D, 0},
    };
    sweepEach(rules);
}

// The query pages' condition boxes, condition by condition: a code or text in box 0 (in capitals
// where the window says so), dates in the range boxes.
TEST_F(KeyFilterSweepTest, QueryConditionBoxesTakeWhatTheirRuleLetsThrough)
{
    // The same box can change its rule with the condition: box 1 of frm入庫調整作業 takes dates under
    // conditions 0 and 3, while box 1 of frm付款銷帳作業 under condition 3 takes text as typed. That is
    // why a row names both numbers.
    const QueryRule rules[] = {
        {"frm付款銷帳作業", 0, 0, A}, {"frm付款銷帳作業", 0, 2, D}, {"frm付款銷帳作業", 0, 3, D},
        {"frm付款銷帳作業", 2, 0, A}, {"frm付款銷帳作業", 3, 0, A}, {"frm付款銷帳作業", 3, 1, A},
        {"frm付款銷帳作業", 5, 0, A},
        {"frm收款銷帳作業", 0, 0, A}, {"frm收款銷帳作業", 0, 2, D}, {"frm收款銷帳作業", 0, 3, D},
        {"frm收款銷帳作業", 3, 0, A}, {"frm收款銷帳作業", 3, 1, A}, {"frm收款銷帳作業", 6, 0, A},
        {"frm入庫調整作業", 0, 0, U}, {"frm入庫調整作業", 0, 1, D}, {"frm入庫調整作業", 0, 2, D},
        {"frm入庫調整作業", 3, 0, U}, {"frm入庫調整作業", 3, 1, D},
        {"frm收支管理作業", 0, 0, U}, {"frm收支管理作業", 0, 1, D}, {"frm收支管理作業", 0, 2, D},
    };
    sweepQueries(rules);
}

// The query pages' condition boxes of the other record windows, every condition's box 0 and each
// further box once: box 0 in capitals where the window says so, the date boxes digits and "-", the
// rest as typed; the pricing windows' list filters (customer or vendor, billing month) as typed.
TEST_F(KeyFilterSweepTest, QueryConditionBoxesOfTheOtherWindowsTakeWhatTheirRuleLetsThrough)
{
    // The rows with a fourth name at the end of the table are for the pricing windows' list
    // filters, which are not called txt查詢內容. They stand apart from the other rows of their
    // windows, which costs one more opening of the window and changes nothing else.
    const QueryRule rules[] = {
        {"frm人員管理系統", 0, 0, U}, {"frm人員管理系統", 1, 0, U}, {"frm人員管理系統", 2, 0, U},
        {"frm備忘錄", 0, 0, A}, {"frm備忘錄", 0, 1, D}, {"frm備忘錄", 0, 2, D},
        {"frm備忘錄", 1, 0, A}, {"frm備忘錄", 2, 0, A},
        {"frm傳票輸入作業", 0, 0, A}, {"frm傳票輸入作業", 0, 2, A}, {"frm傳票輸入作業", 0, 3, A},
        {"frm傳票輸入作業", 1, 0, A}, {"frm傳票輸入作業", 2, 0, A}, {"frm傳票輸入作業", 3, 0, A},
        {"frm出庫調整作業", 0, 0, U}, {"frm出庫調整作業", 0, 1, D}, {"frm出庫調整作業", 0, 2, D},
        {"frm出庫調整作業", 1, 0, U}, {"frm出庫調整作業", 2, 0, U}, {"frm出庫調整作業", 3, 0, U},
        {"frm同業借入作業", 0, 0, U}, {"frm同業借入作業", 0, 1, D}, {"frm同業借入作業", 0, 2, D},
        {"frm同業借入作業", 1, 0, U}, {"frm同業借入作業", 2, 0, U}, {"frm同業借入作業", 3, 0, U},
        {"frm同業借入作業", 4, 0, U},
        {"frm同業借入歸還作業", 0, 0, U}, {"frm同業借入歸還作業", 0, 1, D}, {"frm同業借入歸還作業", 0, 2, D},
        {"frm同業借入歸還作業", 1, 0, U}, {"frm同業借入歸還作業", 2, 0, U}, {"frm同業借入歸還作業", 3, 0, U},
        {"frm同業借入歸還作業", 4, 0, U},
        {"frm同業借出作業", 0, 0, U}, {"frm同業借出作業", 0, 1, D}, {"frm同業借出作業", 0, 2, D},
        {"frm同業借出作業", 1, 0, U}, {"frm同業借出作業", 2, 0, U}, {"frm同業借出作業", 3, 0, U},
        {"frm同業借出作業", 4, 0, U},
        {"frm同業借出歸還作業", 0, 0, U}, {"frm同業借出歸還作業", 0, 1, D}, {"frm同業借出歸還作業", 0, 2, D},
        {"frm同業借出歸還作業", 1, 0, U}, {"frm同業借出歸還作業", 2, 0, U}, {"frm同業借出歸還作業", 3, 0, U},
        {"frm同業借出歸還作業", 4, 0, U},
        {"frm客戶價格資料", 0, 0, A}, {"frm客戶價格資料", 0, 1, D}, {"frm客戶價格資料", 0, 2, D},
        {"frm客戶價格資料", 1, 0, A}, {"frm客戶價格資料", 2, 0, A}, {"frm客戶價格資料", 3, 0, A},
        {"frm客戶發票登錄", 0, 0, A}, {"frm客戶發票登錄", 0, 2, A}, {"frm客戶發票登錄", 0, 3, A},
        {"frm客戶發票登錄", 1, 0, A},
        {"frm客戶管理系統", 0, 0, U}, {"frm客戶管理系統", 1, 0, U}, {"frm客戶管理系統", 2, 0, U},
        {"frm客戶管理系統", 3, 0, U}, {"frm客戶管理系統", 4, 0, U}, {"frm客戶管理系統", 5, 0, U},
        {"frm客戶管理系統", 6, 0, U}, {"frm客戶管理系統", 7, 0, U},
        {"frm客訴作業系統", 0, 0, U}, {"frm客訴作業系統", 0, 2, D}, {"frm客訴作業系統", 0, 3, D},
        {"frm客訴作業系統", 1, 0, U}, {"frm客訴作業系統", 2, 0, U}, {"frm客訴作業系統", 3, 0, U},
        {"frm客訴作業系統", 4, 0, U}, {"frm客訴作業系統", 5, 0, U},
        {"frm寄庫入庫作業", 0, 0, U}, {"frm寄庫入庫作業", 0, 1, D}, {"frm寄庫入庫作業", 0, 2, D},
        {"frm寄庫入庫作業", 1, 0, U}, {"frm寄庫入庫作業", 2, 0, U}, {"frm寄庫入庫作業", 3, 0, U},
        {"frm寄庫入庫作業", 4, 0, U}, {"frm寄庫入庫作業", 5, 0, U},
        {"frm寄庫出庫作業", 0, 0, U}, {"frm寄庫出庫作業", 0, 1, D}, {"frm寄庫出庫作業", 0, 2, D},
        {"frm寄庫出庫作業", 1, 0, U}, {"frm寄庫出庫作業", 2, 0, U}, {"frm寄庫出庫作業", 3, 0, U},
        {"frm寄庫出庫作業", 4, 0, U}, {"frm寄庫出庫作業", 5, 0, U},
        {"frm寄庫庫存管理", 0, 0, U}, {"frm寄庫庫存管理", 1, 0, U}, {"frm寄庫庫存管理", 2, 0, U},
        {"frm寄庫庫存管理", 2, 1, A}, {"frm寄庫庫存管理", 2, 2, A}, {"frm寄庫庫存管理", 3, 0, U},
        {"frm寄庫庫存管理", 4, 0, U}, {"frm寄庫庫存管理", 5, 0, U},
        {"frm廠商價格資料", 0, 0, A}, {"frm廠商價格資料", 0, 1, D}, {"frm廠商價格資料", 0, 2, D},
        {"frm廠商價格資料", 1, 0, A}, {"frm廠商價格資料", 2, 0, A}, {"frm廠商價格資料", 3, 0, A},
        {"frm廠商發票登錄", 0, 0, A}, {"frm廠商發票登錄", 0, 2, A}, {"frm廠商發票登錄", 0, 3, A},
        {"frm廠商發票登錄", 1, 0, A},
        {"frm廠商管理系統", 0, 0, A}, {"frm廠商管理系統", 1, 0, A}, {"frm廠商管理系統", 2, 0, A},
        {"frm廠商管理系統", 3, 0, A}, {"frm廠商管理系統", 4, 0, A}, {"frm廠商管理系統", 6, 0, A},
        {"frm指送客戶系統", 0, 0, U}, {"frm指送客戶系統", 1, 0, U}, {"frm指送客戶系統", 2, 0, U},
        {"frm指送客戶系統", 3, 0, U}, {"frm指送客戶系統", 4, 0, U}, {"frm指送客戶系統", 5, 0, U},
        {"frm摘要基本資料", 0, 0, U}, {"frm摘要基本資料", 1, 0, U},
        {"frm會計科目資料", 0, 0, U}, {"frm會計科目資料", 1, 0, U}, {"frm會計科目資料", 2, 0, U},
        {"frm月過帳作業", 0, 0, U}, {"frm月過帳作業", 0, 2, D}, {"frm月過帳作業", 0, 3, D},
        {"frm月過帳作業", 1, 0, U},
        {"frm片語基本資料", 1, 0, A}, {"frm片語基本資料", 2, 0, A},
        {"frm現金支出傳票", 0, 0, U}, {"frm現金支出傳票", 0, 2, D}, {"frm現金支出傳票", 0, 3, D},
        {"frm現金支出傳票", 1, 0, U}, {"frm現金支出傳票", 2, 0, U}, {"frm現金支出傳票", 3, 0, U},
        {"frm現金收入傳票", 0, 0, U}, {"frm現金收入傳票", 0, 2, D}, {"frm現金收入傳票", 0, 3, D},
        {"frm現金收入傳票", 1, 0, U}, {"frm現金收入傳票", 2, 0, U}, {"frm現金收入傳票", 3, 0, U},
        {"frm發票列印作業", 0, 0, A}, {"frm發票列印作業", 0, 2, A}, {"frm發票列印作業", 0, 3, A},
        {"frm發票列印作業", 1, 0, A}, {"frm發票列印作業", 2, 0, A},
        {"frm票據代收作業", 0, 0, U}, {"frm票據代收作業", 0, 2, D}, {"frm票據代收作業", 0, 3, D},
        {"frm票據代收作業", 1, 0, U}, {"frm票據代收作業", 2, 0, U}, {"frm票據代收作業", 3, 0, U},
        {"frm科目分類資料", 0, 0, U}, {"frm科目分類資料", 1, 0, U},
        {"frm紙品基本資料", 0, 0, U}, {"frm紙品基本資料", 1, 0, U}, {"frm紙品基本資料", 2, 0, U},
        {"frm紙品基本資料", 2, 1, A}, {"frm紙品基本資料", 2, 2, A}, {"frm紙品基本資料", 3, 0, U},
        {"frm紙品基本資料", 4, 0, U}, {"frm紙品基本資料", 5, 0, U},
        {"frm紙品廠牌設定", 0, 0, A}, {"frm紙品廠牌設定", 1, 0, A},
        {"frm紙品撥入撥出", 0, 0, U}, {"frm紙品撥入撥出", 0, 1, D}, {"frm紙品撥入撥出", 0, 2, D},
        {"frm紙品撥入撥出", 1, 0, U}, {"frm紙品撥入撥出", 2, 0, U}, {"frm紙品撥入撥出", 3, 0, U},
        {"frm紙品撥入撥出", 4, 0, U},
        {"frm紙品類別設定", 0, 0, A}, {"frm紙品類別設定", 1, 0, A},
        {"frm紙類價格設定", 0, 0, A}, {"frm紙類價格設定", 1, 0, A},
        {"frm紙類名稱設定", 0, 0, A}, {"frm紙類名稱設定", 1, 0, A},
        {"frm補填發票號碼", 0, 0, A}, {"frm補填發票號碼", 1, 0, A}, {"frm補填發票號碼", 1, 2, D},
        {"frm補填發票號碼", 1, 3, D}, {"frm補填發票號碼", 2, 0, A}, {"frm補填發票號碼", 3, 0, A},
        {"frm補填發票號碼", 3, 1, A}, {"frm補填發票號碼", 4, 0, A}, {"frm補填發票號碼", 5, 0, A},
        {"frm補填發票號碼", 6, 0, A},
        {"frm進料入庫作業", 0, 0, U}, {"frm進料入庫作業", 0, 2, D}, {"frm進料入庫作業", 0, 3, D},
        {"frm進料入庫作業", 1, 0, U}, {"frm進料入庫作業", 2, 0, U}, {"frm進料入庫作業", 2, 1, A},
        {"frm進料入庫作業", 3, 0, U}, {"frm進料入庫作業", 4, 0, U}, {"frm進料入庫作業", 5, 0, U},
        {"frm進料入庫作業1", 0, 0, U}, {"frm進料入庫作業1", 0, 2, D}, {"frm進料入庫作業1", 0, 3, D},
        {"frm進料入庫作業1", 1, 0, U}, {"frm進料入庫作業1", 2, 0, U}, {"frm進料入庫作業1", 2, 1, A},
        {"frm進料入庫作業1", 3, 0, U}, {"frm進料入庫作業1", 4, 0, U}, {"frm進料入庫作業1", 5, 0, U},
        {"frm進貨作業系統", 0, 0, U}, {"frm進貨作業系統", 0, 2, D}, {"frm進貨作業系統", 0, 3, D},
        {"frm進貨作業系統", 1, 0, U}, {"frm進貨作業系統", 1, 1, A}, {"frm進貨作業系統", 2, 0, U},
        {"frm進貨作業系統", 3, 0, U}, {"frm進貨作業系統", 4, 0, U}, {"frm進貨作業系統", 5, 0, U},
        {"frm進貨作業系統1", 0, 0, U}, {"frm進貨作業系統1", 0, 2, D}, {"frm進貨作業系統1", 0, 3, D},
        {"frm進貨作業系統1", 1, 0, U}, {"frm進貨作業系統1", 1, 1, A}, {"frm進貨作業系統1", 2, 0, U},
        {"frm進貨作業系統1", 3, 0, U}, {"frm進貨作業系統1", 4, 0, U}, {"frm進貨作業系統1", 5, 0, U},
        {"frm進項折讓作業", 0, 0, U}, {"frm進項折讓作業", 1, 0, U}, {"frm進項折讓作業", 2, 0, U},
        {"frm進項折讓作業", 2, 1, D}, {"frm進項折讓作業", 2, 2, D}, {"frm進項折讓作業", 3, 0, U},
        {"frm進項折讓作業", 4, 0, U}, {"frm進項折讓作業", 5, 0, U},
        {"frm進項發票作業", 0, 0, U}, {"frm進項發票作業", 0, 1, D}, {"frm進項發票作業", 0, 2, D},
        {"frm進項發票作業", 0, 3, A}, {"frm進項發票作業", 1, 0, U}, {"frm進項發票作業", 2, 0, U},
        {"frm進項發票作業", 3, 0, U}, {"frm進項發票作業", 4, 0, U},
        {"frm運費價格資料", 0, 0, A},
        {"frm運送作業系統", 0, 0, U}, {"frm運送作業系統", 0, 2, D}, {"frm運送作業系統", 0, 3, D},
        {"frm運送作業系統", 3, 0, U}, {"frm運送作業系統", 4, 0, U}, {"frm運送作業系統", 5, 0, U},
        {"frm銀行基本資料", 0, 0, A}, {"frm銀行基本資料", 1, 0, A}, {"frm銀行基本資料", 2, 0, A},
        {"frm銀行基本資料", 3, 0, A},
        {"frm銷貨作業系統", 0, 0, U}, {"frm銷貨作業系統", 0, 2, D}, {"frm銷貨作業系統", 0, 3, D},
        {"frm銷貨作業系統", 1, 0, U}, {"frm銷貨作業系統", 1, 1, A}, {"frm銷貨作業系統", 2, 0, U},
        {"frm銷貨作業系統", 3, 0, U}, {"frm銷貨作業系統", 4, 0, U}, {"frm銷貨作業系統", 5, 0, U},
        {"frm銷貨作業系統1", 0, 0, U}, {"frm銷貨作業系統1", 0, 2, D}, {"frm銷貨作業系統1", 0, 3, D},
        {"frm銷貨作業系統1", 1, 0, U}, {"frm銷貨作業系統1", 1, 1, A}, {"frm銷貨作業系統1", 2, 0, U},
        {"frm銷貨作業系統1", 3, 0, U}, {"frm銷貨作業系統1", 4, 0, U}, {"frm銷貨作業系統1", 5, 0, U},
        {"frm銷貨出庫作業", 0, 0, U}, {"frm銷貨出庫作業", 0, 2, D}, {"frm銷貨出庫作業", 0, 3, D},
        {"frm銷貨出庫作業", 1, 0, U}, {"frm銷貨出庫作業", 2, 0, U}, {"frm銷貨出庫作業", 2, 1, A},
        {"frm銷貨出庫作業", 2, 4, A}, {"frm銷貨出庫作業", 3, 0, U}, {"frm銷貨出庫作業", 4, 0, U},
        {"frm銷貨出庫作業", 5, 0, U}, {"frm銷貨出庫作業", 6, 0, U},
        {"frm銷貨出庫作業1", 0, 0, U}, {"frm銷貨出庫作業1", 0, 2, D}, {"frm銷貨出庫作業1", 0, 3, D},
        {"frm銷貨出庫作業1", 1, 0, U}, {"frm銷貨出庫作業1", 2, 0, U}, {"frm銷貨出庫作業1", 2, 1, A},
        {"frm銷貨出庫作業1", 2, 4, A}, {"frm銷貨出庫作業1", 3, 0, U}, {"frm銷貨出庫作業1", 4, 0, U},
        {"frm銷貨出庫作業1", 5, 0, U}, {"frm銷貨出庫作業1", 6, 0, U},
        {"frm銷項折讓作業", 0, 0, U}, {"frm銷項折讓作業", 1, 0, U}, {"frm銷項折讓作業", 2, 0, U},
        {"frm銷項折讓作業", 2, 1, D}, {"frm銷項折讓作業", 2, 2, D}, {"frm銷項折讓作業", 3, 0, U},
        {"frm銷項折讓作業", 4, 0, U}, {"frm銷項折讓作業", 5, 0, U},
        {"frm銷項發票作業", 0, 0, U}, {"frm銷項發票作業", 0, 1, D}, {"frm銷項發票作業", 0, 2, D},
        {"frm銷項發票作業", 0, 3, A}, {"frm銷項發票作業", 1, 0, U}, {"frm銷項發票作業", 2, 0, U},
        {"frm銷項發票作業", 3, 0, U}, {"frm銷項發票作業", 4, 0, U},
        {"frm銷貨出庫作業", 0, 0, A, "txt查詢(0)"}, {"frm銷貨出庫作業", 0, 1, A, "txt查詢(1)"},
        {"frm銷貨出庫作業1", 0, 0, A, "txt查詢(0)"}, {"frm銷貨出庫作業1", 0, 1, A, "txt查詢(1)"},
        {"frm進料入庫作業", 0, 0, A, "txt查詢(0)"}, {"frm進料入庫作業", 0, 1, A, "txt查詢(1)"},
        {"frm進料入庫作業1", 0, 0, A, "txt查詢(0)"}, {"frm進料入庫作業1", 0, 1, A, "txt查詢(1)"},
    };
    // Windows follow one another in the table, so most rows find theirs already open and just
    // choose the next condition.
    sweepQueries(rules);
}

// The print pages' range rows: key ranges in capitals where the window says so, date ranges digits
// and "-", names and the like as typed (the product master's measures digits, "-" and ".").
TEST_F(KeyFilterSweepTest, PrintRangeBoxesTakeWhatTheirRuleLetsThrough)
{
    // The order of rows matters in two windows. frm寄庫出庫作業 lists its boxes 6 and 7 before the rows
    // that click sopt選擇報表(2), and frm收款銷帳作業 has its one row with a report choice last, because no
    // row clicks back to the page's first choice while the window stays open.
    const PrintRule rules[] = {
        {"frm人員管理系統", "txt列印範圍(0)", U, nullptr, 10}, {"frm人員管理系統", "txt列印範圍(1)", U, nullptr, 10},
        {"frm付款銷帳作業", "txt列印範圍(0)", U, nullptr, 7}, {"frm付款銷帳作業", "txt列印範圍(1)", U, nullptr, 7}, {"frm付款銷帳作業", "txt列印範圍(2)", U, nullptr, 10},
        {"frm付款銷帳作業", "txt列印範圍(3)", U, nullptr, 10}, {"frm付款銷帳作業", "txt列印範圍(4)", U, nullptr, 10}, {"frm付款銷帳作業", "txt列印範圍(5)", U, nullptr, 20},
        {"frm備忘錄", "txt列印範圍(0)", A}, {"frm備忘錄", "txt列印範圍(1)", A},
        {"frm傳票輸入作業", "txt列印範圍(0)", A}, {"frm傳票輸入作業", "txt列印範圍(1)", A},
        {"frm入庫調整作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm入庫調整作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm入庫調整作業", "txt列印範圍(2)", U, nullptr, 19},
        {"frm入庫調整作業", "txt列印範圍(3)", U, nullptr, 19}, {"frm入庫調整作業", "txt列印範圍(4)", A, nullptr, 50},
        {"frm出庫調整作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm出庫調整作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm出庫調整作業", "txt列印範圍(2)", U, nullptr, 19},
        {"frm出庫調整作業", "txt列印範圍(3)", U, nullptr, 19}, {"frm出庫調整作業", "txt列印範圍(4)", A, nullptr, 50},
        {"frm同業借入作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm同業借入作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm同業借入作業", "txt列印範圍(2)", U, nullptr, 19},
        {"frm同業借入作業", "txt列印範圍(3)", U, nullptr, 19}, {"frm同業借入作業", "txt列印範圍(4)", A, nullptr, 50}, {"frm同業借入作業", "txt列印範圍(5)", A, nullptr, 10},
        {"frm同業借入作業", "txt列印範圍(6)", A, nullptr, 9}, {"frm同業借入作業", "txt列印範圍(7)", A, nullptr, 9},
        {"frm同業借入歸還作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm同業借入歸還作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm同業借入歸還作業", "txt列印範圍(2)", U, nullptr, 19},
        {"frm同業借入歸還作業", "txt列印範圍(3)", U, nullptr, 19}, {"frm同業借入歸還作業", "txt列印範圍(4)", A, nullptr, 50}, {"frm同業借入歸還作業", "txt列印範圍(5)", A, nullptr, 10},
        {"frm同業借入歸還作業", "txt列印範圍(6)", A, nullptr, 9}, {"frm同業借入歸還作業", "txt列印範圍(7)", A, nullptr, 9},
        {"frm同業借出作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm同業借出作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm同業借出作業", "txt列印範圍(2)", U, nullptr, 19},
        {"frm同業借出作業", "txt列印範圍(3)", U, nullptr, 19}, {"frm同業借出作業", "txt列印範圍(4)", A, nullptr, 50}, {"frm同業借出作業", "txt列印範圍(5)", A, nullptr, 10},
        {"frm同業借出作業", "txt列印範圍(6)", A, nullptr, 9}, {"frm同業借出作業", "txt列印範圍(7)", A, nullptr, 9},
        {"frm同業借出歸還作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm同業借出歸還作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm同業借出歸還作業", "txt列印範圍(2)", U, nullptr, 19},
        {"frm同業借出歸還作業", "txt列印範圍(3)", U, nullptr, 19}, {"frm同業借出歸還作業", "txt列印範圍(4)", A, nullptr, 50}, {"frm同業借出歸還作業", "txt列印範圍(5)", A, nullptr, 10},
        {"frm同業借出歸還作業", "txt列印範圍(6)", A, nullptr, 9}, {"frm同業借出歸還作業", "txt列印範圍(7)", A, nullptr, 9},
        {"frm客戶價格資料", "txt列印範圍(0)", A, nullptr, 11}, {"frm客戶價格資料", "txt列印範圍(1)", A, nullptr, 11},
        {"frm客戶發票登錄", "txt列印範圍(0)", A}, {"frm客戶發票登錄", "txt列印範圍(1)", A},
        {"frm客戶管理系統", "txt列印範圍(0)", U, nullptr, 10}, {"frm客戶管理系統", "txt列印範圍(1)", U, nullptr, 10}, {"frm客戶管理系統", "txt列印範圍(2)", U, nullptr, 10},
        {"frm客訴作業系統", "txt列印範圍(0)", U}, {"frm客訴作業系統", "txt列印範圍(1)", U},
        {"frm寄庫入庫作業", "txt列印範圍(0)", D},
        {"frm寄庫入庫作業", "txt列印範圍(1)", D}, {"frm寄庫入庫作業", "txt列印範圍(2)", U}, {"frm寄庫入庫作業", "txt列印範圍(3)", U},
        {"frm寄庫入庫作業", "txt列印範圍(4)", A}, {"frm寄庫入庫作業", "txt列印範圍(5)", A},
        // The outbound notes' number range; the outbound listing's boxes.
        {"frm寄庫出庫作業", "txt列印範圍(6)", A, nullptr, 10}, {"frm寄庫出庫作業", "txt列印範圍(7)", A, nullptr, 10},
        {"frm寄庫出庫作業", "txt列印範圍(0)", D, "sopt選擇報表(2)", 7}, {"frm寄庫出庫作業", "txt列印範圍(1)", D, "sopt選擇報表(2)", 7},
        {"frm寄庫出庫作業", "txt列印範圍(2)", U, "sopt選擇報表(2)", 17}, {"frm寄庫出庫作業", "txt列印範圍(3)", U, "sopt選擇報表(2)", 17},
        {"frm寄庫出庫作業", "txt列印範圍(4)", A, "sopt選擇報表(2)", 50}, {"frm寄庫出庫作業", "txt列印範圍(5)", A, "sopt選擇報表(2)", 10},
        {"frm廠商價格資料", "txt列印範圍(0)", A}, {"frm廠商價格資料", "txt列印範圍(1)", A},
        {"frm廠商發票登錄", "txt列印範圍(0)", A}, {"frm廠商發票登錄", "txt列印範圍(1)", A},
        {"frm廠商管理系統", "txt列印範圍(0)", A}, {"frm廠商管理系統", "txt列印範圍(1)", A},
        {"frm指送客戶系統", "txt列印範圍(0)", U}, {"frm指送客戶系統", "txt列印範圍(1)", U}, {"frm指送客戶系統", "txt列印範圍(2)", U},
        {"frm摘要基本資料", "txt列印範圍(0)", A}, {"frm摘要基本資料", "txt列印範圍(1)", A},
        {"frm收支管理作業", "txt列印範圍(0)", D}, {"frm收支管理作業", "txt列印範圍(1)", D}, {"frm收支管理作業", "txt列印範圍(2)", U},
        {"frm收支管理作業", "txt列印範圍(3)", U}, {"frm收支管理作業", "txt列印範圍(4)", A},
        {"frm收款銷帳作業", "txt列印範圍(0)", U, nullptr, 7}, {"frm收款銷帳作業", "txt列印範圍(1)", U, nullptr, 7}, {"frm收款銷帳作業", "txt列印範圍(2)", U, nullptr, 10},
        {"frm收款銷帳作業", "txt列印範圍(3)", U, nullptr, 10}, {"frm收款銷帳作業", "txt列印範圍(4)", U, nullptr, 10},
        {"frm收款銷帳作業", "txt列印範圍(5)", U, "sopt選擇報表(1)", 20},
        {"frm會計科目資料", "txt列印範圍(0)", A}, {"frm會計科目資料", "txt列印範圍(1)", A}, {"frm會計科目資料", "txt列印範圍(2)", A},
        {"frm月過帳作業", "txt列印範圍(0)", U}, {"frm月過帳作業", "txt列印範圍(1)", U},
        {"frm片語基本資料", "txt列印範圍(0)", U, nullptr, 6}, {"frm片語基本資料", "txt列印範圍(1)", U, nullptr, 6},
        {"frm現金支出傳票", "txt列印範圍(0)", U}, {"frm現金支出傳票", "txt列印範圍(1)", U},
        {"frm現金收入傳票", "txt列印範圍(0)", U}, {"frm現金收入傳票", "txt列印範圍(1)", U},
        {"frm發票列印作業", "txt列印範圍(0)", U}, {"frm發票列印作業", "txt列印範圍(1)", U},
        {"frm票據代收作業", "txt列印範圍(0)", U}, {"frm票據代收作業", "txt列印範圍(1)", U},
        {"frm科目分類資料", "txt列印範圍(0)", A}, {"frm科目分類資料", "txt列印範圍(1)", A},
        {"frm紙品基本資料", "txt列印範圍(0)", U, nullptr, 19}, {"frm紙品基本資料", "txt列印範圍(1)", U, nullptr, 19}, {"frm紙品基本資料", "txt列印範圍(2)", A, nullptr, 50},
        {"frm紙品基本資料", "txt列印範圍(3)", N, nullptr, 10}, {"frm紙品基本資料", "txt列印範圍(4)", N, nullptr, 10},
        {"frm紙品廠牌設定", "txt列印範圍(0)", A}, {"frm紙品廠牌設定", "txt列印範圍(1)", A},
        {"frm紙品撥入撥出", "txt列印範圍(0)", D, nullptr, 7}, {"frm紙品撥入撥出", "txt列印範圍(1)", D, nullptr, 7}, {"frm紙品撥入撥出", "txt列印範圍(2)", U, nullptr, 19},
        {"frm紙品撥入撥出", "txt列印範圍(3)", U, nullptr, 19}, {"frm紙品撥入撥出", "txt列印範圍(4)", A, nullptr, 50},
        {"frm紙品類別設定", "txt列印範圍(0)", A}, {"frm紙品類別設定", "txt列印範圍(1)", A},
        {"frm紙類價格設定", "txt列印範圍(0)", A}, {"frm紙類價格設定", "txt列印範圍(1)", A},
        {"frm紙類名稱設定", "txt列印範圍(0)", A}, {"frm紙類名稱設定", "txt列印範圍(1)", A},
        {"frm進料入庫作業", "txt列印範圍(0)", U}, {"frm進料入庫作業", "txt列印範圍(1)", U},
        {"frm進料入庫作業1", "txt列印範圍(0)", U}, {"frm進料入庫作業1", "txt列印範圍(1)", U},
        {"frm進貨作業系統", "txt列印範圍(0)", U}, {"frm進貨作業系統", "txt列印範圍(1)", U},
        {"frm進貨作業系統1", "txt列印範圍(0)", U}, {"frm進貨作業系統1", "txt列印範圍(1)", U},
        {"frm進項折讓作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm進項折讓作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm進項折讓作業", "txt列印範圍(5)", A, nullptr, 10},
        {"frm進項折讓作業", "txt列印範圍(2)", U, nullptr, 16}, {"frm進項折讓作業", "txt列印範圍(3)", U, nullptr, 16}, {"frm進項折讓作業", "txt列印範圍(4)", A, nullptr, 50},
        {"frm進項發票作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm進項發票作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm進項發票作業", "txt列印範圍(5)", A, nullptr, 10},
        {"frm進項發票作業", "txt列印範圍(6)", A, nullptr, 10}, {"frm進項發票作業", "txt列印範圍(7)", A, nullptr, 10}, {"frm進項發票作業", "txt列印範圍(2)", U, nullptr, 19},
        {"frm進項發票作業", "txt列印範圍(3)", U, nullptr, 19}, {"frm進項發票作業", "txt列印範圍(4)", A, nullptr, 50},
        {"frm運費價格資料", "txt列印範圍(0)", U, nullptr, 5}, {"frm運費價格資料", "txt列印範圍(1)", U, nullptr, 5},
        {"frm運送作業系統", "txt列印範圍(0)", U, nullptr, 10}, {"frm運送作業系統", "txt列印範圍(1)", U, nullptr, 10},
        {"frm銀行基本資料", "txt列印範圍(0)", A}, {"frm銀行基本資料", "txt列印範圍(1)", A},
        {"frm銷貨作業系統", "txt列印範圍(0)", U}, {"frm銷貨作業系統", "txt列印範圍(1)", U},
        {"frm銷貨作業系統1", "txt列印範圍(0)", U}, {"frm銷貨作業系統1", "txt列印範圍(1)", U},
        {"frm銷貨出庫作業", "txt列印範圍(0)", U}, {"frm銷貨出庫作業", "txt列印範圍(1)", U}, {"frm銷貨出庫作業", "txt列印範圍(2)", U},
        {"frm銷貨出庫作業1", "txt列印範圍(0)", U}, {"frm銷貨出庫作業1", "txt列印範圍(1)", U}, {"frm銷貨出庫作業1", "txt列印範圍(2)", U},
        {"frm銷項折讓作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm銷項折讓作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm銷項折讓作業", "txt列印範圍(5)", A, nullptr, 10},
        {"frm銷項折讓作業", "txt列印範圍(2)", U, nullptr, 16}, {"frm銷項折讓作業", "txt列印範圍(3)", U, nullptr, 16}, {"frm銷項折讓作業", "txt列印範圍(4)", A, nullptr, 50},
        {"frm銷項發票作業", "txt列印範圍(0)", D, nullptr, 7}, {"frm銷項發票作業", "txt列印範圍(1)", D, nullptr, 7}, {"frm銷項發票作業", "txt列印範圍(5)", A, nullptr, 10},
        {"frm銷項發票作業", "txt列印範圍(6)", A, nullptr, 10}, {"frm銷項發票作業", "txt列印範圍(7)", A, nullptr, 10}, {"frm銷項發票作業", "txt列印範圍(2)", U, nullptr, 19},
        {"frm銷項發票作業", "txt列印範圍(3)", U, nullptr, 19}, {"frm銷項發票作業", "txt列印範圍(4)", A, nullptr, 50},
    };
    // A row without a limit still has its characters, Backspace, paste, Tab and Enter checked;
    // what it does not check is where typing stops.
    sweepPrints(rules);
}

// The price lists', the price agreements', the customer and vendor sub-windows', the category
// prices', the income/expense book's and the invoice ranges' sheets, each opened on a party (a
// product, a category, a month) with a stored line: prices digits, "-" and "."; dates and billing months digits and "-"; codes in
// capitals; the product columns of a price list and the category of a discount take no character.
TEST_F(KeyFilterSweepTest, PriceListAndPartySheetColumnsTakeWhatTheirRuleLetsThrough)
{
    db::Connection& db = c();
    // The category comes first: the discounts, the category prices and their sheets below refer to
    // A01.
    db.exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('A01', '銅版')"));
    // The pound lists show the products priced by the pound.
    db.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 庫存數量) "
              "VALUES ('P09', '銅版紙', '磅', 31, 43, 80, 25, 0)"));
    // Customer and vendor tables share their layout and differ in the word their names begin with,
    // so one loop fills both. C01 and F01 are the parties the sheets are opened on further down.
    for (const char* party : {"客戶", "廠商"}) {
        const QString code = QString::fromUtf8(party) == S("客戶") ? S("C01") : S("F01");
        // Table and column names can't be bound as parameters, so they are put into the text,
        // while the codes are bound. For 客戶 and "單價" the statement reads INSERT INTO 客戶牌價明細_其它
        // (客戶代號, 紙品代號, 單價, 日期) VALUES (?, ?, 30, '1130101').
        const auto insert = [&](const char* table, const char* columns, const char* values, const char* product = "P01") {
            db.exec(S("INSERT INTO %1%2 (%3代號, 紙品代號, %4, 日期) VALUES (?, ?, %5, '1130101')")
                        .arg(S(party), S(table), S(party), S(columns), S(values)),
                    {code, S(product)});
        };
        // This list gets P09, priced by the pound, where the other three use the default P01; on
        // P01 the pound sheet would have no line to show.
        insert("牌價明細", "磅價, 令價", "10, 250", "P09");
        // The stored figures agree with each other, 250 at 90 being 225, and in the sheet list
        // below 5 at 90 being 4.5, so the sheet opens on a line that needs no correcting.
        insert("牌價明細_令", "折扣前令價, 折扣, 折扣後令價", "250, 90, 225");
        insert("牌價明細_張", "折扣前張價, 折扣, 折扣後張價", "5, 90, 4.5");
        insert("牌價明細_其它", "單價", "30");
        // The marker %1 stands twice in the text and one arg() call fills both places, the table's
        // name and the column of the party's code.
        db.exec(S("INSERT INTO %1紙類折扣 (%1代號, 代號, 令折扣, 張折扣) VALUES (?, 'A01', 90, 95)").arg(S(party)), {code});
    }
    db.exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人, 地址, 電話, 傳真, 行動電話, 備註) "
              "VALUES ('C01', 1, '王一', '台北', '02-1', '02-2', '09-1', '午後')"));
    db.exec(S("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號, 往來狀況) VALUES ('C01', 1, '台銀', '123', '良好')"));
    db.exec(S("INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱, 區域) VALUES ('C01', 'C01', '大同紙行', '北區')"));
    db.exec(S("INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼, 說明) VALUES ('C01', '11311', 'AB12345678', '月結')"));
    db.exec(S("INSERT INTO 廠商明細 (廠商代號, 序, 聯絡人, 電話1, 電話2, 行動電話, 說明) "
              "VALUES ('F01', 1, '李二', '03-1', '03-2', '09-2', '早上')"));
    db.exec(S("INSERT INTO 廠商送貨地點 (廠商代號, 代號, 簡稱, 區域) VALUES ('F01', 'C01', '大同紙行', '北區')"));
    for (const char* party : {"客戶", "廠商"}) {
        const QString code = QString::fromUtf8(party) == S("客戶") ? S("C01") : S("F01");
        // Both parties can use the number 1130101001 since each has an agreement table of its own.
        // The header needs its line as well, because the sheet is swept on its first stored line.
        db.exec(S("INSERT INTO %1價格資料 (流水單號, %1代號, %1簡稱, 有效日期1, 有效日期2) "
                  "VALUES ('1130101001', ?, '甲', '1130101', '1131231')").arg(S(party)),
                {code});
        db.exec(S("INSERT INTO %1價格明細 (流水單號, 序, 紙品代號, 紙品名稱, 價格) VALUES ('1130101001', 1, 'P01', '道林紙', 2.5)")
                    .arg(S(party)));
    }
    db.exec(S("INSERT INTO 紙品銷貨牌價 (紙品代號, 客戶代號, 客戶簡稱, 銷貨牌價, 銷貨日期) VALUES ('P01', 'C01', '大同紙行', 250, '1130101')"));
    db.exec(S("INSERT INTO 客戶特性說明 (客戶代號, 序, 特性說明) VALUES ('C01', 1, '月結')"));
    // Header and line agree: an income of 100 and no expense leave 100. The month has to have this
    // one line for the sheet to be typed into.
    db.exec(S("INSERT INTO 收支管理資料 (年月, 收入合計, 支出合計, 餘額) VALUES ('11312', 100, 0, 100)"));
    db.exec(S("INSERT INTO 收支管理明細 (年月, 序, 日期, 收入對象, 收入金額, 支出對象, 支出金額, 說明) "
              "VALUES ('11312', 1, '1131201', '大同', 100, '', 0, '貨款')"));
    db.exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 張價, 不調整) VALUES ('A01', 1, '31*43', 80, 2000, 4, '')"));

    const std::optional<Keys> none;
    // Several columns of a sheet that take nothing are listed next to those that do, so that
    // opening a product column to typing by mistake is noticed too. The sheets of this list that
    // are not about a customer are opened with the same key.
    const ColumnRule customers[] = {
        {"frm客戶牌價_磅", "紙品代號", none}, {"frm客戶牌價_磅", "紙品名稱", none}, {"frm客戶牌價_磅", "令重", none},
        {"frm客戶牌價_磅", "磅價", N},        {"frm客戶牌價_磅", "令價", N},       {"frm客戶牌價_磅", "日期", D},
        {"frm客戶牌價_令", "紙品代號", none}, {"frm客戶牌價_令", "基重", none},    {"frm客戶牌價_令", "折前令價", N},
        {"frm客戶牌價_令", "折扣", N},        {"frm客戶牌價_令", "折後令價", N},   {"frm客戶牌價_令", "日期", D},
        {"frm客戶牌價_張", "紙品代號", none}, {"frm客戶牌價_張", "折前張價", N},   {"frm客戶牌價_張", "折扣", N},
        {"frm客戶牌價_張", "折後張價", N},    {"frm客戶牌價_張", "日期", D},
        {"frm客戶牌價_其它", "紙品代號", none}, {"frm客戶牌價_其它", "廠牌", none}, {"frm客戶牌價_其它", "單價", N},
        {"frm客戶牌價_其它", "單位", none},   {"frm客戶牌價_其它", "日期", D},
        {"frm客戶明細", "聯絡人", A},         {"frm客戶明細", "地址", A},          {"frm客戶明細", "電話", A},
        {"frm客戶明細", "傳真", A},           {"frm客戶明細", "行動電話", A},      {"frm客戶明細", "備註", A},
        {"frm客戶銀行資料", "銀行名稱", A},   {"frm客戶銀行資料", "帳號", A},      {"frm客戶銀行資料", "往來狀況", A},
        {"frm客戶送貨地點", "客戶代號", U},   {"frm客戶送貨地點", "客戶簡稱", A},  {"frm客戶送貨地點", "地區", A},
        {"frm客戶發票資料", "請款年月", D},   {"frm客戶發票資料", "發票號碼", U},  {"frm客戶發票資料", "說明", A},
        {"frm客戶紙類折扣", "代號", none},    {"frm客戶紙類折扣", "紙類", none},   {"frm客戶紙類折扣", "令折扣", N},
        {"frm客戶紙類折扣", "張折扣", N},
        {"frm客戶價格資料", "紙品代號", none}, {"frm客戶價格資料", "紙品名稱", none}, {"frm客戶價格資料", "長度", none},
        {"frm客戶價格資料", "基重", none},    {"frm客戶價格資料", "價格", N},      {"frm客戶價格資料", "單位", none},
        {"frm客戶價格資料", "近期交貨日", none},
        {"frm客戶徵信", "特性說明", A},
        // A category's stored size keeps its size and basis weight.
        {"frm紙品類別設定", "尺寸", none},  {"frm紙品類別設定", "基重", none},    {"frm紙品類別設定", "令價", N},
        {"frm紙品類別設定", "張價", N},     {"frm紙品類別設定", "不按比例調整", A},
        {"frm紙類價格設定", "尺寸", none},  {"frm紙類價格設定", "基重", none},    {"frm紙類價格設定", "令價", N},
        {"frm紙類價格設定", "張價", N},     {"frm紙類價格設定", "不按比例調整", A},
        // The income/expense book's month and the invoice number ranges.
        {"frm收支管理作業", "日期", D},     {"frm收支管理作業", "收入對象", A},  {"frm收支管理作業", "收入金額", D},
        {"frm收支管理作業", "支出對象", A}, {"frm收支管理作業", "支出金額", D},  {"frm收支管理作業", "說明", A},
        {"frm發票月份資料", "發票月份", D}, {"frm發票月份資料", "發票號碼", U},
    };
    // Has to be set before the sweep, which hands it to each window as it opens it.
    openKey = S("C01");
    sweepColumns(customers);
    // The vendor contacts' headings are written 電話１ and 電話２ with full-width digits, unlike the
    // columns 電話1 and 電話2 of their table filled above.
    const ColumnRule vendors[] = {
        {"frm廠商牌價_磅", "紙品代號", none}, {"frm廠商牌價_磅", "磅價", N},      {"frm廠商牌價_磅", "令價", N},
        {"frm廠商牌價_磅", "日期", D},
        {"frm廠商牌價_令", "紙品名稱", none}, {"frm廠商牌價_令", "折前令價", N},  {"frm廠商牌價_令", "折扣", N},
        {"frm廠商牌價_令", "折後令價", N},    {"frm廠商牌價_令", "日期", D},
        {"frm廠商牌價_張", "紙品代號", none}, {"frm廠商牌價_張", "折前張價", N},  {"frm廠商牌價_張", "折扣", N},
        {"frm廠商牌價_張", "折後張價", N},    {"frm廠商牌價_張", "日期", D},
        {"frm廠商牌價_其它", "紙品代號", none}, {"frm廠商牌價_其它", "單價", N},  {"frm廠商牌價_其它", "日期", D},
        {"frm廠商明細", "聯絡人", A},         {"frm廠商明細", "電話１", A},       {"frm廠商明細", "電話２", A},
        {"frm廠商明細", "行動電話", A},       {"frm廠商明細", "說明", A},
        {"frm廠商送貨地點", "客戶代號", U},   {"frm廠商送貨地點", "客戶簡稱", A}, {"frm廠商送貨地點", "地區", A},
        {"frm廠商紙類折扣", "代號", none},    {"frm廠商紙類折扣", "紙類", none},  {"frm廠商紙類折扣", "令折扣", N},
        {"frm廠商紙類折扣", "張折扣", N},
        {"frm廠商價格資料", "紙品代號", none}, {"frm廠商價格資料", "寬度", none},  {"frm廠商價格資料", "價格", N},
        {"frm廠商價格資料", "單位", none},
    };
    // The new key reaches the windows because the sweep opens its first one afresh and then opens
    // another at each change of name.
    openKey = S("F01");
    sweepColumns(vendors);
    // The customers' list prices of one product.
    const ColumnRule product[] = {
        {"frm紙品銷貨牌價", "客戶代號", A}, {"frm紙品銷貨牌價", "客戶", A}, {"frm紙品銷貨牌價", "銷貨牌價", N},
        {"frm紙品銷貨牌價", "銷貨日期", D},
    };
    // The last sheet belongs to a product, so its key is a product code; the stored line in it is
    // the list price of 250 for C01.
    openKey = S("P01");
    sweepColumns(product);
}

// The grids filled by a query of their window: the batch pricing windows take a price and a
// subtotal (digits, "-" and ".") and no other character; the ordered-not-arrived list and the stock
// query take none.
TEST_F(KeyFilterSweepTest, QueryFilledGridColumnsTakeWhatTheirRuleLetsThrough)
{
    db::Connection& db = c();
    // The batch pricing windows need lines that are not yet priced, so the mark is taken off the
    // seeded sales lines here and off the purchase lines in the next statement.
    db.exec(S("UPDATE 銷貨明細 SET 批價 = 'N'"));
    db.exec(S("UPDATE 進貨明細 SET 批價 = 'N'"));
    // Every date: the lines of the seeds, whatever today is.
    prepare = [this] {
        // The windows name their date boxes in two ways, so both names are tried and the one that
        // is missing is passed over. The texts are set directly, which does not depend on the key
        // rule of the box.
        for (const char* box : {"txt日期(0)", "txt日期_起"})
            if (auto* e = window->findChild<QLineEdit*>(S(box))) e->setText(S("0010101"));
        for (const char* box : {"txt日期(1)", "txt日期_末"})
            if (auto* e = window->findChild<QLineEdit*>(S(box))) e->setText(S("1991231"));
        // The grid is filled by this button where the window has one. If it stays empty, the
        // sweep's own check for a stored line fails, so a query that finds nothing does not pass
        // as a grid that refuses keys.
        if (auto* b = window->findChild<QAbstractButton*>(S("scmd顯示資料"))) ui::click(b);
        ui::settle();
    };
    const std::optional<Keys> none;
    // In the two pricing grids the price and the subtotal are the open columns, and the confirm
    // mark is listed as taking no character. The other two grids are listings, so their rows are
    // there to show that a key neither opens an edit nor changes the cell.
    const ColumnRule rules[] = {
        {"frm銷貨批價作業", "銷貨單號", none}, {"frm銷貨批價作業", "紙品代號", none}, {"frm銷貨批價作業", "紙品名稱", none},
        {"frm銷貨批價作業", "令數", none},     {"frm銷貨批價作業", "基重", none},     {"frm銷貨批價作業", "單位", none},
        {"frm銷貨批價作業", "售價", N},        {"frm銷貨批價作業", "小計", N},        {"frm銷貨批價作業", "確認", none},
        {"frm進貨批價作業", "進貨單號", none}, {"frm進貨批價作業", "紙品代號", none}, {"frm進貨批價作業", "紙品名稱", none},
        {"frm進貨批價作業", "令數", none},     {"frm進貨批價作業", "長", none},       {"frm進貨批價作業", "單位", none},
        {"frm進貨批價作業", "進價", N},        {"frm進貨批價作業", "小計", N},        {"frm進貨批價作業", "確認", none},
        {"frm已採購未到貨", "進貨單號", none}, {"frm已採購未到貨", "預定日期", none}, {"frm已採購未到貨", "紙品名稱", none},
        {"frm已採購未到貨", "令數", none},     {"frm已採購未到貨", "天數", none},
        {"frm庫存查詢作業", "紙品代號", none}, {"frm庫存查詢作業", "紙品名稱", none}, {"frm庫存查詢作業", "庫存", none},
        {"frm庫存查詢作業", "倉別庫存", none}, {"frm庫存查詢作業", "批號", none},
    };
    sweepColumns(rules);
}

// The bulk price adjustment grids of the party price lists and of the product list prices, both
// layouts, filled with the products of a paper type: the price columns digits, "-" and ".", the
// product columns no character.
TEST_F(KeyFilterSweepTest, BulkPriceAdjustmentColumnsTakeWhatTheirRuleLetsThrough)
{
    db::Connection& db = c();
    db.exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('A01', '銅版')"));
    // Without a category and a brand the seeded products would not be found by the filter below,
    // which asks for paper type A01, named 銅版 in the statement before.
    db.exec(S("UPDATE 紙品資料 SET 類別 = '銅版', 廠牌 = '正隆'"));
    // One product for each of three pricing units, so that the sheet, pound and other-unit windows
    // each have something to list. They share size 31 by 43 and weight 80, which are the values
    // the filter is given.
    const char* const units[][2] = {{"P06", "支"}, {"P07", "磅"}, {"P08", "張"}};
    for (const auto& u : units)
        db.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 庫存數量, 類別, 廠牌) "
                  "VALUES (?, '銅版紙', ?, 31, 43, 80, 25, 0, '銅版', '正隆')"),
                {S(u[0]), S(u[1])});
    prepare = [this] {
        // Fills a box if the window has it and shows it, and passes over the rest, so one list
        // serves windows with different boxes. Enter is pressed because a text set from code alone
        // does not run what the window does when the user finishes the box.
        const auto fill = [this](const char* box, const char* text) {
            if (auto* e = window->findChild<QLineEdit*>(S(box)); e && e->isVisible()) {
                e->setText(S(text));
                ui::focus(e);
                QTest::keyClick(e, Qt::Key_Return);
                ui::settle();
            }
        };
        // The paper type goes in first, before the prices and the discount; whatever the window
        // looks up for the type is settled by the time the next box is filled.
        fill("txt紙類代號", "A01");
        // These are the names the price box has in the different windows; those a window does not
        // have are skipped by fill().
        for (const char* price : {"txt折扣前令價", "txt折扣前張價", "txt每磅單價", "txt單價"}) fill(price, "100");
        fill("txt折扣", "90");
        // The weight and the size are typed into the combo boxes' edit fields rather than picked,
        // so the value need not be in the list. A window without them, or one that hides them, is
        // filtered without.
        if (auto* weight = window->findChild<QComboBox*>(S("cbo基重")); weight && weight->isVisible()) weight->setEditText(S("80"));
        if (auto* size = window->findChild<QComboBox*>(S("cbo尺寸")); size && size->isVisible()) size->setEditText(S("31*43"));
        // Looked up without a check for null, unlike the boxes above: each window of this table is
        // expected to have the filter button.
        ui::click(ui::find<QAbstractButton>(window, S("scmd篩選資料")));
        ui::settle();
    };
    const std::optional<Keys> none;
    // The price before discount, the discount and the price after it are swept as separate columns
    // although they depend on each other. The sweep cancels the edit after each character, so no
    // typed figure gets as far as changing its neighbours.
    const ColumnRule rules[] = {
        {"frm整批令價調整作業", "紙品代號", none}, {"frm整批令價調整作業", "紙品名稱", none},
        {"frm整批令價調整作業", "基重", none},     {"frm整批令價調整作業", "折前令價", N},
        {"frm整批令價調整作業", "折扣", N},        {"frm整批令價調整作業", "折後令價", N},
        {"frm整批張價調整作業", "紙品代號", none}, {"frm整批張價調整作業", "折前張價", N},
        {"frm整批張價調整作業", "折扣", N},        {"frm整批張價調整作業", "折後張價", N},
        {"frm整批磅價調整作業", "紙品代號", none}, {"frm整批磅價調整作業", "令重", none},
        {"frm整批磅價調整作業", "磅價", N},        {"frm整批磅價調整作業", "令價", N},
        {"frm整批令價調整作業1", "紙品代號", none}, {"frm整批令價調整作業1", "計價單位", none}, {"frm整批令價調整作業1", "折前令價", N},
        {"frm整批令價調整作業1", "折扣", N}, {"frm整批令價調整作業1", "折後令價", N},
        {"frm整批令價調整作業_厚紙", "紙品代號", none}, {"frm整批令價調整作業_厚紙", "計價單位", none}, {"frm整批令價調整作業_厚紙", "折前令價", N},
        {"frm整批令價調整作業_厚紙", "折扣", N}, {"frm整批令價調整作業_厚紙", "折後令價", N},
        {"frm整批令價調整作業1_厚紙", "紙品代號", none}, {"frm整批令價調整作業1_厚紙", "計價單位", none}, {"frm整批令價調整作業1_厚紙", "折前令價", N},
        {"frm整批令價調整作業1_厚紙", "折扣", N}, {"frm整批令價調整作業1_厚紙", "折後令價", N},
        {"frm紙品整批令價調整作業", "紙品代號", none}, {"frm紙品整批令價調整作業", "計價單位", none}, {"frm紙品整批令價調整作業", "折前令價", N},
        {"frm紙品整批令價調整作業", "折扣", N}, {"frm紙品整批令價調整作業", "折後令價", N},
        {"frm紙品整批令價調整作業1", "紙品代號", none}, {"frm紙品整批令價調整作業1", "計價單位", none}, {"frm紙品整批令價調整作業1", "折前令價", N},
        {"frm紙品整批令價調整作業1", "折扣", N}, {"frm紙品整批令價調整作業1", "折後令價", N},
        {"frm紙品整批令價調整作業_厚紙", "紙品代號", none}, {"frm紙品整批令價調整作業_厚紙", "計價單位", none}, {"frm紙品整批令價調整作業_厚紙", "折前令價", N},
        {"frm紙品整批令價調整作業_厚紙", "折扣", N}, {"frm紙品整批令價調整作業_厚紙", "折後令價", N},
        {"frm紙品整批令價調整作業1_厚紙", "紙品代號", none}, {"frm紙品整批令價調整作業1_厚紙", "計價單位", none}, {"frm紙品整批令價調整作業1_厚紙", "折前令價", N},
        {"frm紙品整批令價調整作業1_厚紙", "折扣", N}, {"frm紙品整批令價調整作業1_厚紙", "折後令價", N},
        {"frm整批張價調整作業1", "紙品名稱", none}, {"frm整批張價調整作業1", "折前張價", N}, {"frm整批張價調整作業1", "折扣", N},
        {"frm整批張價調整作業1", "折後張價", N},
        {"frm紙品整批張價調整作業", "紙品名稱", none}, {"frm紙品整批張價調整作業", "折前張價", N}, {"frm紙品整批張價調整作業", "折扣", N},
        {"frm紙品整批張價調整作業", "折後張價", N},
        {"frm紙品整批張價調整作業1", "紙品名稱", none}, {"frm紙品整批張價調整作業1", "折前張價", N}, {"frm紙品整批張價調整作業1", "折扣", N},
        {"frm紙品整批張價調整作業1", "折後張價", N},
        {"frm整批磅價調整作業1", "廠牌", none}, {"frm整批磅價調整作業1", "磅價", N}, {"frm整批磅價調整作業1", "令價", N},
        {"frm紙品整批磅價調整作業", "廠牌", none}, {"frm紙品整批磅價調整作業", "磅價", N}, {"frm紙品整批磅價調整作業", "令價", N},
        {"frm紙品整批磅價調整作業1", "廠牌", none}, {"frm紙品整批磅價調整作業1", "磅價", N}, {"frm紙品整批磅價調整作業1", "令價", N},
        {"frm整批其它調整作業", "紙品代號", none}, {"frm整批其它調整作業", "長", none}, {"frm整批其它調整作業", "單價", N},
        {"frm整批其它調整作業1", "紙品代號", none}, {"frm整批其它調整作業1", "長", none}, {"frm整批其它調整作業1", "單價", N},
        {"frm紙品整批其它調整作業", "紙品代號", none}, {"frm紙品整批其它調整作業", "長", none}, {"frm紙品整批其它調整作業", "單價", N},
        {"frm紙品整批其它調整作業1", "紙品代號", none}, {"frm紙品整批其它調整作業1", "長", none}, {"frm紙品整批其它調整作業1", "單價", N},
    };
    sweepColumns(rules);
}

// The intake pricing grid, both layouts, on the newest intake with its payments taken away: a
// stored line typed with a product code and not paid keeps its product and takes prices, amounts
// and the invoice number.
TEST_F(KeyFilterSweepTest, IntakeLineGridColumnsTakeWhatTheirRuleLetsThrough)
{
    // The seeded payment has paid the intake, and a paid line is locked. Its lines and the paid
    // amount are both taken away, so that neither of the two still marks the intake line as paid.
    c().exec(S("DELETE FROM 付款銷帳明細"));
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 0"));
    const std::optional<Keys> none;
    // The rows marked true type below the last line. 紙品代號 appears twice for that reason, with no
    // character allowed on the stored line and capitals on the new one. The table also goes back
    // to the first window after the second, which opens it once more.
    const ColumnRule rules[] = {
        {"frm進料入庫作業", "發票號碼", U}, {"frm進料入庫作業", "紙品代號", none}, {"frm進料入庫作業", "紙品名稱", none},
        {"frm進料入庫作業", "令", D},       {"frm進料入庫作業", "張 . .", N},   {"frm進料入庫作業", "磅價", N},
        {"frm進料入庫作業", "折扣前單價", none}, {"frm進料入庫作業", "折扣", none}, {"frm進料入庫作業", "單價", N},
        {"frm進料入庫作業", "小計", D},     {"frm進料入庫作業", "稅額", D},     {"frm進料入庫作業", "稅後金額", none},
        {"frm進料入庫作業1", "發票號碼", U}, {"frm進料入庫作業1", "紙品代號", none}, {"frm進料入庫作業1", "令", D},
        {"frm進料入庫作業1", "張 . .", N},  {"frm進料入庫作業1", "磅價", N},    {"frm進料入庫作業1", "單價", N},
        {"frm進料入庫作業1", "小計", D},    {"frm進料入庫作業1", "稅額", D},    {"frm進料入庫作業1", "折扣", none},
        // A new line takes a purchase number or a product code, in capitals.
        {"frm進料入庫作業", "採購單號", U, true}, {"frm進料入庫作業", "紙品代號", U, true},
        {"frm進料入庫作業1", "採購單號", U, true}, {"frm進料入庫作業1", "紙品代號", U, true},
    };
    sweepColumns(rules);
}

// The line grids' columns: what each takes of typed and committed characters.
TEST_F(KeyFilterSweepTest, LineGridColumnsTakeWhatTheirRuleLetsThrough)
{
    // A typed name for "takes no character", so a table row can hold it beside the four rules.
    const std::optional<Keys> none;
    // Where a window's rows come in two groups, the stored line's and the new line's, the second
    // group opens the window again. Amounts take digits and "-", unit prices and quantities in
    // sheets mostly a "." too: typing "." in 單價 of frm銷項發票作業 opens an edit, in 金額 it must not.
    const ColumnRule rules[] = {
        {"frm收款銷帳作業", "折讓金額", D}, {"frm收款銷帳作業", "折讓稅額", D}, {"frm收款銷帳作業", "本次沖帳", D},
        {"frm收款銷帳作業", "備註", A},     {"frm收款銷帳作業", "發票號碼", none},
        {"frm付款銷帳作業", "折讓金額", D}, {"frm付款銷帳作業", "折讓稅額", D}, {"frm付款銷帳作業", "本次付款", D},
        {"frm付款銷帳作業", "備註", A},     {"frm付款銷帳作業", "未付金額", none},
        {"frm銷貨出庫作業", "磅價", N},     {"frm銷貨出庫作業", "單價", N},     {"frm銷貨出庫作業", "小計", D},
        {"frm銷貨出庫作業", "稅額", D},     {"frm銷貨出庫作業", "發票號碼", A}, {"frm銷貨出庫作業", "說明", A},
        {"frm銷貨出庫作業1", "單價", N},    {"frm銷貨出庫作業1", "小計", D},    {"frm銷貨出庫作業1", "發票號碼", A},
        // A stored pricing line keeps its sales number, product and quantities.
        {"frm銷貨出庫作業", "銷貨單號", none}, {"frm銷貨出庫作業", "紙品代號", none}, {"frm銷貨出庫作業", "令", none},
        {"frm銷貨出庫作業", "折扣前單價", none}, {"frm銷貨出庫作業", "折扣", none}, {"frm銷貨出庫作業", "稅後金額", none},
        {"frm銷貨出庫作業1", "銷貨單號", none}, {"frm銷貨出庫作業1", "磅價", N},   {"frm銷貨出庫作業1", "稅額", D},
        {"frm銷貨出庫作業1", "說明", A},
        {"frm傳票輸入作業", "金額", D},    {"frm傳票輸入作業", "代號", U},     {"frm傳票輸入作業", "借方科目", none},
        {"frm傳票輸入作業", "單號", A},    {"frm傳票輸入作業", "借方說明", A}, {"frm傳票輸入作業", "貸方科目", none},
        {"frm傳票輸入作業", "貸方說明", A},
        {"frm入庫調整作業", "紙品代號", U}, {"frm入庫調整作業", "數量", N},     {"frm入庫調整作業", "紙品名稱", none},
        {"frm入庫調整作業", "單位", none},
        {"frm出庫調整作業", "紙品代號", U}, {"frm出庫調整作業", "數量", N},
        {"frm出庫調整作業", "紙品名稱", none}, {"frm出庫調整作業", "長", none},  {"frm出庫調整作業", "基重", none},
        {"frm出庫調整作業", "單位", none},
        {"frm紙品撥入撥出", "紙品代號", U}, {"frm紙品撥入撥出", "令", D},       {"frm紙品撥入撥出", "張 . .", N},
        {"frm紙品撥入撥出", "紙品名稱", none}, {"frm紙品撥入撥出", "單位", none}, {"frm紙品撥入撥出", "撥出倉別", none},
        {"frm紙品撥入撥出", "撥入倉別", none},
        {"frm運送作業系統", "銷貨單號", U}, {"frm運送作業系統", "金額", D},     {"frm運送作業系統", "車別", A},
        {"frm運送作業系統", "地區", A},
        {"frm寄庫庫存管理", "客戶代號", A}, {"frm寄庫庫存管理", "客戶", A},     {"frm寄庫庫存管理", "庫存", N},
        {"frm發票列印作業", "品名代號", U}, {"frm發票列印作業", "發票品名", A}, {"frm發票列印作業", "數量", N},
        {"frm發票列印作業", "單位", A},     {"frm發票列印作業", "單價", N},     {"frm發票列印作業", "金額", D},
        {"frm銷項發票作業", "代號", U},     {"frm銷項發票作業", "名稱", none},  {"frm銷項發票作業", "數量", N},
        {"frm銷項發票作業", "單位", A},     {"frm銷項發票作業", "單價", N},     {"frm銷項發票作業", "金額", D},
        {"frm進項發票作業", "代號", U},     {"frm進項發票作業", "名稱", none},  {"frm進項發票作業", "數量", N},
        {"frm進項發票作業", "單位", A},     {"frm進項發票作業", "單價", N},     {"frm進項發票作業", "金額", D},
        {"frm銷項折讓作業", "發票號碼", U}, {"frm銷項折讓作業", "品名", none},  {"frm銷項折讓作業", "數量", N},
        {"frm銷項折讓作業", "單價", N},     {"frm銷項折讓作業", "折讓金額", D}, {"frm銷項折讓作業", "營業稅額", D},
        {"frm進項折讓作業", "發票號碼", U}, {"frm進項折讓作業", "發票日期", none}, {"frm進項折讓作業", "數量", N},
        {"frm進項折讓作業", "單價", N},     {"frm進項折讓作業", "折讓金額", D}, {"frm進項折讓作業", "營業稅額", D},
        {"frm現金收入傳票", "代號", U},     {"frm現金收入傳票", "金額", D},     {"frm現金收入傳票", "說明", A},
        {"frm現金支出傳票", "代號", U},     {"frm現金支出傳票", "金額", D},     {"frm現金支出傳票", "說明", A},
        {"frm同業借出作業", "紙品代號", U}, {"frm同業借出作業", "令", D},       {"frm同業借出作業", "張", D},
        {"frm同業借出作業", "借出同業", A}, {"frm同業借出作業", "備註", A},     {"frm同業借出作業", "紙品名稱", none},
        {"frm同業借入作業", "紙品代號", U}, {"frm同業借入作業", "令", D},       {"frm同業借入作業", "張", D},
        {"frm同業借入作業", "借入同業", A}, {"frm同業借入作業", "備註", A},     {"frm同業借入作業", "借入倉別", none},
        // A stored line's product is not typed again.
        {"frm進貨作業系統", "紙品代號", none}, {"frm進貨作業系統", "廠牌", A},  {"frm進貨作業系統", "令", D},
        {"frm進貨作業系統", "張 . .", N},   {"frm進貨作業系統", "說明", A},
        {"frm進貨作業系統", "性質", none},  {"frm進貨作業系統", "紙品名稱", none}, {"frm進貨作業系統", "基重", none},
        {"frm進貨作業系統", "單位", none},  {"frm進貨作業系統", "單價", none},    {"frm進貨作業系統", "小計", none},
        // The row below the last line starts a new line: its code is typed in capitals.
        {"frm銷貨作業系統", "紙品代號", U, true}, {"frm銷貨作業系統1", "紙品代號", U, true},
        {"frm進貨作業系統", "紙品代號", U, true}, {"frm進貨作業系統1", "紙品代號", U, true},
        {"frm銷貨出庫作業", "銷貨單號", U, true}, {"frm銷貨出庫作業1", "銷貨單號", U, true},
        {"frm出庫調整作業", "紙品代號", U, true}, {"frm紙品撥入撥出", "紙品代號", U, true},
        {"frm補填發票號碼", "批價單號", U, true}, {"frm傳票輸入作業", "代號", U, true},
        {"frm銷項發票作業", "代號", U, true},  {"frm進項發票作業", "代號", U, true},
        {"frm銷項折讓作業", "發票號碼", U, true}, {"frm進項折讓作業", "發票號碼", U, true},
        {"frm現金收入傳票", "代號", U, true},  {"frm現金支出傳票", "代號", U, true},
        {"frm同業借出作業", "紙品代號", U, true}, {"frm同業借入作業", "紙品代號", U, true},
        {"frm運送作業系統", "銷貨單號", U, true}, {"frm發票列印作業", "品名代號", U, true},
        {"frm銷貨作業系統", "紙品代號", none}, {"frm銷貨作業系統", "紙品名稱", A}, {"frm銷貨作業系統", "令", D},
        {"frm銷貨作業系統", "張 . .", N},   {"frm銷貨作業系統", "包裝方式", A}, {"frm銷貨作業系統", "說明", A},
        {"frm銷貨作業系統", "基重", none},  {"frm銷貨作業系統", "單位", none},
        {"frm銷貨作業系統1", "紙品代號", none}, {"frm銷貨作業系統1", "紙品名稱", A}, {"frm銷貨作業系統1", "令", D},
        {"frm銷貨作業系統1", "張 . .", N},  {"frm銷貨作業系統1", "包裝方式", A}, {"frm銷貨作業系統1", "說明", A},
        {"frm銷貨作業系統1", "單位", none}, {"frm銷貨作業系統1", "廠牌", none},
        {"frm進貨作業系統1", "紙品代號", none}, {"frm進貨作業系統1", "廠牌", A}, {"frm進貨作業系統1", "令", D},
        {"frm進貨作業系統1", "張 . .", N},  {"frm進貨作業系統1", "說明", A},    {"frm進貨作業系統1", "單價", none},
        // The returns of lent and of borrowed paper: quantities and a remark on a loaded line.
        {"frm同業借出歸還作業", "紙品代號", none}, {"frm同業借出歸還作業", "令", D}, {"frm同業借出歸還作業", "張", D},
        {"frm同業借出歸還作業", "借入同業", none}, {"frm同業借出歸還作業", "歸還倉別", none}, {"frm同業借出歸還作業", "備註", A},
        {"frm同業借入歸還作業", "紙品名稱", none}, {"frm同業借入歸還作業", "令", D}, {"frm同業借入歸還作業", "張", D},
        {"frm同業借入歸還作業", "借入代號", none}, {"frm同業借入歸還作業", "令數", none}, {"frm同業借入歸還作業", "備註", A},
        // The invoice backfill on a filled line.
        {"frm補填發票號碼", "批價單號", none}, {"frm補填發票號碼", "紙品代號", none}, {"frm補填發票號碼", "單價", N},
        {"frm補填發票號碼", "小計", D},     {"frm補填發票號碼", "稅額", D},     {"frm補填發票號碼", "稅後金額", D},
        {"frm補填發票號碼", "備註", A},     {"frm補填發票號碼", "令數", none},
        // The cheque collection and the month posting take no typing in their lines.
        {"frm票據代收作業", "銷帳單號", none}, {"frm票據代收作業", "支票金額", none}, {"frm票據代收作業", "到期日", none},
        {"frm月過帳作業", "代號", none},    {"frm月過帳作業", "借方科目", none}, {"frm月過帳作業", "金額", none},
    };
    // No prepare is set here, so each window has to show a stored line by itself in edit mode; one
    // that does not ends the sweep at the check for a stored line.
    sweepColumns(rules);
}

// The sales, purchase and master dialogs and windows not swept above: remarks, unit quantity, keying clerk,
// surcharges, list prices, price agreements, price lists, credit data, freight rates, returns of
// lent and borrowed paper, month posting.
TEST_F(KeyFilterSweepTest, SalesPurchaseAndMasterDialogBoxesTakeWhatTheirRuleLetsThrough)
{
    // Every row here has the limit 0, so the sweep checks which characters pass, not how many. Box
    // names are the windows' own, down to the capital T in Txt原單號. The filter boxes of the eight
    // party price lists are opened with an empty key, as no party is set in this test.
    const BoxRule rules[] = {
        {"frm同業借入歸還作業", "txt單號", U, 0}, {"frm同業借入歸還作業", "txt日期", D, 0}, {"frm同業借入歸還作業", "txt備註", A, 0},
        {"frm同業借入歸還作業", "txt客戶代號", U, 0}, {"frm同業借入歸還作業", "Txt原單號", A, 0},
        {"frm同業借出歸還作業", "txt單號", U, 0}, {"frm同業借出歸還作業", "txt日期", D, 0}, {"frm同業借出歸還作業", "txt客戶代號", U, 0},
        {"frm單位數量", "txt數量", N, 0},
        {"frm客戶價格資料", "txt客戶代號", A, 0}, {"frm客戶價格資料", "txt有效日期1", D, 0}, {"frm客戶價格資料", "txt有效日期2", D, 0},
        {"frm客戶徵信", "txt員工人數", A, 0}, {"frm客戶徵信", "txt創立年份", A, 0}, {"frm客戶徵信", "txt資本額", A, 0},
        {"frm客戶牌價_令", "txt紙品代號", A, 0}, {"frm客戶牌價_令", "txt紙類代號", A, 0},
        {"frm客戶牌價_其它", "txt紙品代號", A, 0}, {"frm客戶牌價_其它", "txt紙類代號", A, 0},
        {"frm客戶牌價_張", "txt紙品代號", A, 0}, {"frm客戶牌價_張", "txt紙類代號", A, 0},
        {"frm客戶牌價_磅", "txt紙品代號", A, 0}, {"frm客戶牌價_磅", "txt紙類代號", A, 0},
        {"frm客戶管理系統", "txt簡稱", A, 0}, {"frm客戶管理系統", "txt電話", A, 0},
        {"frm廠商價格資料", "txt廠商代號", A, 0}, {"frm廠商價格資料", "txt有效日期1", D, 0}, {"frm廠商價格資料", "txt有效日期2", D, 0},
        {"frm廠商牌價_令", "txt紙品代號", A, 0}, {"frm廠商牌價_令", "txt紙類代號", A, 0},
        {"frm廠商牌價_其它", "txt紙品代號", A, 0}, {"frm廠商牌價_其它", "txt紙類代號", A, 0},
        {"frm廠商牌價_張", "txt紙品代號", A, 0}, {"frm廠商牌價_張", "txt紙類代號", A, 0},
        {"frm廠商牌價_磅", "txt紙品代號", A, 0}, {"frm廠商牌價_磅", "txt紙類代號", A, 0},
        {"frm月過帳作業", "txt過帳年月", U, 0}, {"frm月過帳作業", "txt日期", D, 0},
        {"frm紙品牌價", "txt折扣前牌價", N, 0}, {"frm紙品牌價", "txt折扣", N, 0}, {"frm紙品牌價", "txt折扣後牌價", N, 0},
        {"frm紙品特性", "txt特性1", A, 0}, {"frm紙品特性", "txt特性2", A, 0}, {"frm紙品特性", "txt特性3", A, 0},
        {"frm紙品特性", "txt特性4", A, 0}, {"frm紙品特性", "txt特性5", A, 0}, {"frm紙品特性", "txt特性6", A, 0},
        {"frm紙類價格設定", "txt代號", U, 0},
        {"frm紙類名稱設定", "txt代號", U, 0}, {"frm紙類名稱設定", "txt類別", A, 0},
        {"frm裁工加價", "txt令價", N, 0}, {"frm裁工加價", "txt小量加價", N, 0},
        {"frm裁工加價1", "txt磅價", N, 0},
        {"frm裁工加價2", "txt小量加價", N, 0},
        {"frm裁工加價設定", "txt令價", N, 0}, {"frm裁工加價設定", "txt磅價", N, 0}, {"frm裁工加價設定", "txt小量加價", N, 0},
        {"frm複製資料1", "txt單號", U, 0}, {"frm複製資料1", "txt日期", D, 0},
        {"frm請款備註預設", "txt備註(0)", A, 0}, {"frm請款備註預設", "txt備註(1)", A, 0}, {"frm請款備註預設", "txt備註(2)", A, 0},
        {"frm進料入庫作業_紙品牌價", "txt折扣", N, 0}, {"frm進料入庫作業_紙品牌價", "txt折扣後牌價", N, 0},
        {"frm進貨備註", "txt備註1", A, 0}, {"frm進貨備註", "txt備註2", A, 0}, {"frm進貨備註", "txt備註3", A, 0},
        {"frm進貨備註", "txt備註4", A, 0}, {"frm進貨備註", "txt備註5", A, 0},
        {"frm運費價格資料", "txt代號", U, 0}, {"frm運費價格資料", "txt金額", N, 0},
        {"frm運送備註", "txt備註1", A, 0}, {"frm運送備註", "txt備註2", A, 0}, {"frm運送備註", "txt備註3", A, 0},
        {"frm銷貨備註", "txt備註1", A, 0}, {"frm銷貨備註", "txt備註2", A, 0}, {"frm銷貨備註", "txt備註3", A, 0},
        {"frm銷貨備註", "txt備註4", A, 0}, {"frm銷貨備註", "txt備註5", A, 0},
        {"frm銷貨備註_預設值", "txt備註1", A, 0}, {"frm銷貨備註_預設值", "txt備註2", A, 0}, {"frm銷貨備註_預設值", "txt備註3", A, 0},
        {"frm銷貨備註_預設值", "txt備註4", A, 0}, {"frm銷貨備註_預設值", "txt備註5", A, 0},
        {"frm銷貨出庫作業_紙品牌價", "txt折扣", N, 0}, {"frm銷貨出庫作業_紙品牌價", "txt折扣後牌價", N, 0},
        {"frm銷貨紙品特性", "txt特性1", A, 0}, {"frm銷貨紙品特性", "txt特性2", A, 0}, {"frm銷貨紙品特性", "txt特性3", A, 0},
        {"frm銷貨紙品特性", "txt特性4", A, 0}, {"frm銷貨紙品特性", "txt特性5", A, 0}, {"frm銷貨紙品特性", "txt特性6", A, 0},
        {"frm銷貨鍵機人員", "txt鍵機人員代號", U, 0},
    };
    sweepEach(rules);
}

// The bulk price adjustment windows of the party price lists and of the product list prices.
TEST_F(KeyFilterSweepTest, BulkPriceAdjustmentBoxesTakeWhatTheirRuleLetsThrough)
{
    // The windows come in pairs and variants whose names differ by a trailing 1 or 厚紙, and each is
    // listed by itself. The paper type is not alike in them: capitals in the ream and sheet price
    // windows, as typed in the pound and other-unit ones, where "a" has to stay "a".
    const BoxRule rules[] = {
        {"frm整批令價調整作業", "txt紙類代號", U, 0}, {"frm整批令價調整作業", "txt折扣前令價", N, 0}, {"frm整批令價調整作業", "txt折扣", N, 0},
        {"frm整批令價調整作業", "txt客戶廠商代號", U, 0}, {"frm整批令價調整作業", "txt日期(0)", D, 0}, {"frm整批令價調整作業", "txt日期(1)", D, 0},
        {"frm整批令價調整作業1", "txt紙類代號", U, 0}, {"frm整批令價調整作業1", "txt折扣前令價", N, 0}, {"frm整批令價調整作業1", "txt折扣", N, 0},
        {"frm整批令價調整作業1", "txt客戶廠商代號", U, 0}, {"frm整批令價調整作業1", "txt日期(0)", D, 0}, {"frm整批令價調整作業1", "txt日期(1)", D, 0},
        {"frm整批令價調整作業1_厚紙", "txt紙類代號", U, 0}, {"frm整批令價調整作業1_厚紙", "txt折扣", N, 0}, {"frm整批令價調整作業1_厚紙", "txt客戶廠商代號", U, 0},
        {"frm整批令價調整作業1_厚紙", "txt日期(0)", D, 0}, {"frm整批令價調整作業1_厚紙", "txt日期(1)", D, 0},
        {"frm整批令價調整作業_厚紙", "txt紙類代號", U, 0}, {"frm整批令價調整作業_厚紙", "txt折扣", N, 0}, {"frm整批令價調整作業_厚紙", "txt客戶廠商代號", U, 0},
        {"frm整批令價調整作業_厚紙", "txt日期(0)", D, 0}, {"frm整批令價調整作業_厚紙", "txt日期(1)", D, 0},
        {"frm整批其它調整作業", "txt紙類代號", A, 0}, {"frm整批其它調整作業", "txt單價", N, 0}, {"frm整批其它調整作業", "txt客戶廠商代號", U, 0},
        {"frm整批其它調整作業", "txt日期(0)", D, 0}, {"frm整批其它調整作業", "txt日期(1)", D, 0},
        {"frm整批其它調整作業1", "txt紙類代號", A, 0}, {"frm整批其它調整作業1", "txt單價", N, 0}, {"frm整批其它調整作業1", "txt客戶廠商代號", U, 0},
        {"frm整批其它調整作業1", "txt日期(0)", D, 0}, {"frm整批其它調整作業1", "txt日期(1)", D, 0},
        {"frm整批審單作業", "txt年月_起", D, 0}, {"frm整批審單作業", "txt年月_末", D, 0},
        {"frm整批張價調整作業", "txt紙類代號", U, 0}, {"frm整批張價調整作業", "txt折扣前張價", N, 0}, {"frm整批張價調整作業", "txt折扣", N, 0},
        {"frm整批張價調整作業", "txt客戶廠商代號", U, 0}, {"frm整批張價調整作業", "txt日期(0)", D, 0}, {"frm整批張價調整作業", "txt日期(1)", D, 0},
        {"frm整批張價調整作業1", "txt紙類代號", U, 0}, {"frm整批張價調整作業1", "txt折扣前張價", N, 0}, {"frm整批張價調整作業1", "txt折扣", N, 0},
        {"frm整批張價調整作業1", "txt客戶廠商代號", U, 0}, {"frm整批張價調整作業1", "txt日期(0)", D, 0}, {"frm整批張價調整作業1", "txt日期(1)", D, 0},
        {"frm整批磅價調整作業", "txt紙類代號", A, 0}, {"frm整批磅價調整作業", "txt每磅單價", N, 0}, {"frm整批磅價調整作業", "txt客戶廠商代號", U, 0},
        {"frm整批磅價調整作業", "txt日期(0)", D, 0}, {"frm整批磅價調整作業", "txt日期(1)", D, 0},
        {"frm整批磅價調整作業1", "txt紙類代號", A, 0}, {"frm整批磅價調整作業1", "txt每磅單價", N, 0}, {"frm整批磅價調整作業1", "txt客戶廠商代號", U, 0},
        {"frm整批磅價調整作業1", "txt日期(0)", D, 0}, {"frm整批磅價調整作業1", "txt日期(1)", D, 0},
        {"frm紙品整批令價調整作業", "txt紙類代號", U, 0}, {"frm紙品整批令價調整作業", "txt折扣前令價", N, 0}, {"frm紙品整批令價調整作業", "txt折扣", N, 0},
        {"frm紙品整批令價調整作業1", "txt紙類代號", U, 0}, {"frm紙品整批令價調整作業1", "txt折扣前令價", N, 0}, {"frm紙品整批令價調整作業1", "txt折扣", N, 0},
        {"frm紙品整批令價調整作業1_厚紙", "txt紙類代號", U, 0}, {"frm紙品整批令價調整作業1_厚紙", "txt折扣前令價", N, 0}, {"frm紙品整批令價調整作業1_厚紙", "txt折扣", N, 0},
        {"frm紙品整批令價調整作業_厚紙", "txt紙類代號", U, 0}, {"frm紙品整批令價調整作業_厚紙", "txt折扣", N, 0},
        {"frm紙品整批其它調整作業", "txt紙類代號", A, 0}, {"frm紙品整批其它調整作業", "txt單價", N, 0},
        {"frm紙品整批其它調整作業1", "txt紙類代號", A, 0}, {"frm紙品整批其它調整作業1", "txt單價", N, 0},
        {"frm紙品整批張價調整作業", "txt紙類代號", U, 0}, {"frm紙品整批張價調整作業", "txt折扣前張價", N, 0}, {"frm紙品整批張價調整作業", "txt折扣", N, 0},
        {"frm紙品整批張價調整作業1", "txt紙類代號", U, 0}, {"frm紙品整批張價調整作業1", "txt折扣前張價", N, 0}, {"frm紙品整批張價調整作業1", "txt折扣", N, 0},
        {"frm紙品整批磅價調整作業", "txt紙類代號", A, 0}, {"frm紙品整批磅價調整作業", "txt每磅單價", N, 0},
        {"frm紙品整批磅價調整作業1", "txt紙類代號", A, 0}, {"frm紙品整批磅價調整作業1", "txt每磅單價", N, 0},
    };
    // The boxes are typed into with no filter run and no line in the grid; the grids of these
    // windows have a test of their own that fills them first.
    sweepEach(rules);
}

// The listing, analysis, ledger and statement dialogs.
TEST_F(KeyFilterSweepTest, ListingAndReportDialogBoxesTakeWhatTheirRuleLetsThrough)
{
    // The date boxes do not share one rule: most take digits and "-", but 建檔日期 of the invoice
    // listings takes text as typed, so a "/" must show there and must not in the others. Boxes in
    // pairs, such as (0) and (1) or 起 and 末, have a row each.
    const BoxRule rules[] = {
        {"frm依單號排發票明細", "txt發票號碼(0)", U, 0}, {"frm依單號排發票明細", "txt發票號碼(1)", U, 0}, {"frm依單號排發票明細", "txt建檔日期(0)", A, 0},
        {"frm依單號排發票明細", "txt建檔日期(1)", A, 0},
        {"frm依客戶排發票明細", "txt客戶代號(0)", U, 0}, {"frm依客戶排發票明細", "txt客戶代號(1)", U, 0}, {"frm依客戶排發票明細", "txt建檔日期_起", A, 0},
        {"frm依客戶排發票明細", "txt建檔日期_末", A, 0},
        {"frm借出借入餘額表", "txt日期_起", D, 0}, {"frm借出借入餘額表", "txt日期_末", D, 0}, {"frm借出借入餘額表", "txt產品代號", A, 0},
        {"frm借出借入餘額表", "txt產品名稱", A, 0}, {"frm借出借入餘額表", "txt廠商代號", U, 0},
        {"frm分類統計分析", "txt日期_起", D, 0}, {"frm分類統計分析", "txt日期_末", D, 0}, {"frm分類統計分析", "txt百分比", N, 0},
        {"frm分類統計分析", "txt業務員", A, 0}, {"frm分類統計分析", "txt客戶代號", U, 0}, {"frm分類統計分析", "txt類別代號(0)", U, 0},
        {"frm分類統計分析", "txt類別代號(1)", U, 0}, {"frm分類統計分析", "txt紙品代號", U, 0}, {"frm分類統計分析", "txt紙品名稱", A, 0},
        {"frm分類統計分析", "txt長", A, 0}, {"frm分類統計分析", "txt寬", A, 0}, {"frm分類統計分析", "txt基重", A, 0},
        {"frm大宗郵件明細", "txt請款年月", D, 0},
        {"frm客戶比重分析", "txt日期_起", D, 0}, {"frm客戶比重分析", "txt日期_末", D, 0}, {"frm客戶比重分析", "txt客戶代號", A, 0},
        {"frm客戶比重分析", "txt基重", N, 0},
        {"frm客訴比重分析", "txt日期_起", D, 0}, {"frm客訴比重分析", "txt日期_末", D, 0},
        {"frm寄庫異動明細", "txt產品代號", A, 0}, {"frm寄庫異動明細", "txt產品名稱", A, 0}, {"frm寄庫異動明細", "txt日期_起", D, 0},
        {"frm寄庫異動明細", "txt日期_末", D, 0}, {"frm寄庫異動明細", "txt客戶代號", U, 0},
        {"frm已採購未到貨", "txt紙品代號", A, 0}, {"frm已採購未到貨", "txt紙品名稱", A, 0}, {"frm已採購未到貨", "txt基重", N, 0},
        {"frm已採購未到貨", "txt令重", N, 0}, {"frm已採購未到貨", "txt長", N, 0}, {"frm已採購未到貨", "txt寬", N, 0},
        {"frm庫存查詢作業", "txt紙品代號", A, 0}, {"frm庫存查詢作業", "txt紙品名稱", A, 0}, {"frm庫存查詢作業", "txt長", N, 0},
        {"frm庫存查詢作業", "txt寬", N, 0}, {"frm庫存查詢作業", "txt紙類", A, 0},
        {"frm廠商應付明細", "txt年月_起", D, 0}, {"frm廠商應付明細", "txt年月_末", D, 0}, {"frm廠商應付明細", "txt廠商代號", U, 0},
        {"frm應付帳款排行榜", "txt年月_起", D, 0}, {"frm應付帳款排行榜", "txt年月_末", D, 0}, {"frm應付帳款排行榜", "txt廠商代號", U, 0},
        {"frm應付帳齡分析", "txt年月_起", D, 0}, {"frm應付帳齡分析", "txt年月_末", D, 0}, {"frm應付帳齡分析", "txt廠商代號", U, 0},
        {"frm應付票據明細", "txt日期_起", D, 0}, {"frm應付票據明細", "txt日期_末", D, 0}, {"frm應付票據明細", "txt入帳銀行", A, 0},
        {"frm應收帳齡分析", "txt日期_起", D, 0}, {"frm應收帳齡分析", "txt日期_末", D, 0}, {"frm應收帳齡分析", "txt業務員", A, 0},
        {"frm應收帳齡分析", "txt客戶代號", A, 0},
        {"frm應收款明細表", "txt年月_起", D, 0}, {"frm應收款明細表", "txt年月_末", D, 0}, {"frm應收款明細表", "txt客戶代號", U, 0},
        {"frm應收票據明細", "txt日期_起", D, 0}, {"frm應收票據明細", "txt日期_末", D, 0}, {"frm應收票據明細", "txt入帳銀行", A, 0},
        {"frm損益表", "txt年月", D, 0}, {"frm損益表", "txt年月1", D, 0},
        {"frm明細分類帳", "txt傳票日期(0)", D, 0}, {"frm明細分類帳", "txt傳票日期(1)", D, 0}, {"frm明細分類帳", "txt科目代號(0)", U, 0},
        {"frm明細分類帳", "txt科目代號(1)", U, 0},
        {"frm普通日記帳", "txt傳票日期(0)", D, 0}, {"frm普通日記帳", "txt傳票日期(1)", D, 0},
        {"frm未收款明細表", "txt年月_起", D, 0}, {"frm未收款明細表", "txt年月_末", D, 0}, {"frm未收款明細表", "txt日期_起", D, 0},
        {"frm未收款明細表", "txt日期_末", D, 0}, {"frm未收款明細表", "txt銷貨單號_起", U, 0}, {"frm未收款明細表", "txt銷貨單號_末", U, 0},
        {"frm未收款明細表", "txt客戶代號", U, 0},
        {"frm業務客戶分析", "txt日期_起", D, 0}, {"frm業務客戶分析", "txt日期_末", D, 0}, {"frm業務客戶分析", "txt客戶代號", U, 0},
        {"frm業務客戶分析", "txt業務人員", A, 0},
        {"frm業務對帳明細", "txt日期_起", D, 0}, {"frm業務對帳明細", "txt日期_末", D, 0}, {"frm業務對帳明細", "txt業務員", U, 0},
        {"frm業績統計長條圖", "txt日期_起", D, 0}, {"frm業績統計長條圖", "txt日期_末", D, 0}, {"frm業績統計長條圖", "txt業務人員", A, 0},
        {"frm每月付款總表", "txt年月_起", D, 0}, {"frm每月付款總表", "txt年月_末", D, 0}, {"frm每月付款總表", "txt廠商代號", U, 0},
        {"frm每月請款總表", "txt年月_起", D, 0}, {"frm每月請款總表", "txt年月_末", D, 0}, {"frm每月請款總表", "txt客戶代號", U, 0},
        {"frm營業額比重分析", "txt日期_起", D, 0}, {"frm營業額比重分析", "txt日期_末", D, 0}, {"frm營業額比重分析", "txt客戶代號", U, 0},
        {"frm營業額比重分析", "txt業務人員", A, 0},
        {"frm現金帳", "txt傳票日期(0)", D, 0}, {"frm現金帳", "txt傳票日期(1)", D, 0},
        {"frm發票庫存表", "txt年月_起", D, 0}, {"frm發票庫存表", "txt年月_末", D, 0}, {"frm發票庫存表", "txt產品代號", A, 0},
        {"frm發票庫存表", "txt產品名稱", A, 0}, {"frm發票庫存表", "txt發票號碼", A, 0},
        {"frm發票營業額總表", "txt建檔日期_起", A, 0}, {"frm發票營業額總表", "txt建檔日期_末", A, 0},
        {"frm票據兌現作業", "txt年月", D, 0},
        {"frm紙品比重分析", "txt日期_起", D, 0}, {"frm紙品比重分析", "txt日期_末", D, 0}, {"frm紙品比重分析", "txt基重", N, 0},
        {"frm紙品異動明細", "txt日期_起", D, 0}, {"frm紙品異動明細", "txt日期_末", D, 0}, {"frm紙品異動明細", "txt產品代號", A, 0},
        {"frm紙品異動明細", "txt產品名稱", A, 0},
        {"frm紙品結轉成本", "txt日期(0)", D, 0}, {"frm紙品結轉成本", "txt日期(1)", D, 0},
        {"frm紙品進銷分析", "txt異動日期_起", D, 0}, {"frm紙品進銷分析", "txt異動日期_末", D, 0}, {"frm紙品進銷分析", "txt客戶代號", U, 0},
        {"frm紙品進銷分析", "txt廠商代號", U, 0}, {"frm紙品進銷分析", "txt紙品代號", U, 0}, {"frm紙品進銷分析", "txt紙品名稱", A, 0},
        {"frm統一發票明細", "txt發票月份", D, 0},
        {"frm總分類帳", "txt傳票日期(0)", D, 0}, {"frm總分類帳", "txt傳票日期(1)", D, 0}, {"frm總分類帳", "txt科目代號(0)", U, 0},
        {"frm總分類帳", "txt科目代號(1)", U, 0},
        {"frm試算表", "txt傳票日期(0)", D, 0}, {"frm試算表", "txt傳票日期(1)", D, 0}, {"frm試算表", "txt科目代號(0)", U, 0},
        {"frm試算表", "txt科目代號(1)", U, 0},
        {"frm請款明細表", "txt年月_起", D, 0}, {"frm請款明細表", "txt年月_末", D, 0}, {"frm請款明細表", "txt客戶代號(0)", U, 0},
        {"frm請款明細表", "txt客戶代號(1)", U, 0}, {"frm請款明細表", "txt業務員", A, 0}, {"frm請款明細表", "txt區域", A, 0},
        {"frm資產負債表", "txt年月", D, 0}, {"frm資產負債表", "txt年月1", D, 0},
        {"frm進貨批價作業", "txt日期(0)", D, 0}, {"frm進貨批價作業", "txt日期(1)", D, 0}, {"frm進貨批價作業", "txt廠商代號", A, 0},
        {"frm進貨日報明細", "txt日期_起", D, 0}, {"frm進貨日報明細", "txt日期_末", D, 0}, {"frm進貨日報明細", "txt廠商代號", U, 0},
        {"frm進貨明細統計", "txt日期_起", D, 0}, {"frm進貨明細統計", "txt日期_末", D, 0}, {"frm進貨明細統計", "txt廠商代號", U, 0},
        {"frm進項稅額表", "txt日期_起", D, 0}, {"frm進項稅額表", "txt日期_末", D, 0}, {"frm進項稅額表", "txt廠商代號", U, 0},
        {"frm運費成本明細", "txt業務員代號", U, 0}, {"frm運費成本明細", "txt日期_起", D, 0}, {"frm運費成本明細", "txt日期_末", D, 0},
        {"frm運費成本總表", "txt業務員代號", U, 0}, {"frm運費成本總表", "txt日期_起", D, 0}, {"frm運費成本總表", "txt日期_末", D, 0},
        {"frm銷貨批價作業", "txt日期(0)", D, 0}, {"frm銷貨批價作業", "txt日期(1)", D, 0}, {"frm銷貨批價作業", "txt客戶代號", A, 0},
        {"frm銷貨日報明細", "txt日期_起", D, 0}, {"frm銷貨日報明細", "txt日期_末", D, 0}, {"frm銷貨日報明細", "txt客戶代號", U, 0},
        {"frm銷貨日報明細", "txt業務員", U, 0}, {"frm銷貨日報明細", "txt紙品名稱", A, 0},
        {"frm銷貨業績統計", "txt日期_起", D, 0}, {"frm銷貨業績統計", "txt日期_末", D, 0}, {"frm銷貨業績統計", "txt百分比", N, 0},
        {"frm銷貨業績統計", "txt業務員", A, 0}, {"frm銷貨業績統計", "txt客戶代號", U, 0},
        {"frm銷貨毛利分析", "txt日期_起", D, 0}, {"frm銷貨毛利分析", "txt日期_末", D, 0}, {"frm銷貨毛利分析", "txt客戶代號", U, 0},
        {"frm銷項稅額表", "txt日期_起", D, 0}, {"frm銷項稅額表", "txt日期_末", D, 0}, {"frm銷項稅額表", "txt客戶代號", U, 0},
        {"frm長時未交易客戶", "txt未交易天數", D, 0}, {"frm長時未交易客戶", "txt客戶代號", U, 0},
    };
    // None of these rows sets a limit or an Enter of its own, so Enter has to move on to another
    // control in each of the boxes.
    sweepEach(rules);
}

// Esc typed into a window's first box: the analyses, listings, bulk adjustments and the price
// agreement close; the stock query, the batch sales pricing (no key bound), the product's
// warehouses and the price lists stay as they were.
TEST_F(KeyFilterSweepTest, EscClosesTheWindowsWhoseKeysSaySo)
{
    // The expected outcome is kept per window since neither is a default: a window that stays open
    // on Esc is checked as strictly as one that closes.
    const struct Case {
        const char* window;
        bool closes;
    } cases[] = {
        {"frm分類統計分析", true}, {"frm客戶比重分析", true}, {"frm紙品比重分析", true}, {"frm業務客戶分析", true},
        {"frm業績統計長條圖", true}, {"frm營業額比重分析", true}, {"frm銷貨日報明細", true}, {"frm銷貨業績統計", true},
        {"frm銷貨毛利分析", true}, {"frm進貨日報明細", true}, {"frm進貨明細統計", true}, {"frm紙品進銷分析", true},
        {"frm長時未交易客戶", true}, {"frm客訴比重分析", true}, {"frm已採購未到貨", true}, {"frm進貨批價作業", true},
        {"frm整批令價調整作業", true}, {"frm整批令價調整作業1", true}, {"frm整批張價調整作業", true}, {"frm整批磅價調整作業", true},
        {"frm整批其它調整作業", true}, {"frm整批其它調整作業1", true}, {"frm整批令價調整作業_厚紙", true}, {"frm紙品整批令價調整作業", true},
        {"frm紙品整批磅價調整作業", true}, {"frm紙品整批其它調整作業", true}, {"frm紙品整批其它調整作業1", true}, {"frm紙品整批令價調整作業1_厚紙", true},
        {"frm客戶價格資料", true}, {"frm紙品牌價", true}, {"frm庫存查詢作業", false}, {"frm銷貨批價作業", false},
        {"frm紙品倉別", false}, {"frm客戶牌價_令", false}, {"frm客戶牌價_其它", false}, {"frm廠商牌價_磅", false},
        {"frm客戶牌價_張", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        // The mode matters just for a record window in the list, such as the price agreement; the
        // dialogs open the same with any mode.
        openWindow(QString::fromUtf8(k.window), "edit");
        QWidget* focused = QApplication::focusWidget();
        // The key has to go where a user's key would go, to the control that has the focus. When
        // nothing inside the window has it, the first text box found is focused, and a window
        // without one gets the key itself.
        if (!focused || !window->isAncestorOf(focused)) {
            focused = window->findChild<QLineEdit*>();
            if (focused) ui::focus(focused);
            else focused = window;
        }
        QTest::keyClick(focused, Qt::Key_Escape);
        ui::settle();
        // Closed means destroyed or merely hidden, whichever way the window goes away; the null
        // check comes first, so a destroyed window is not asked whether it is visible.
        EXPECT_EQ(!window || !window->isVisible(), k.closes);
    }
}

// The box of the returned document's number, shown when a new document is made a return: every
// character as typed; Enter on a blank number asks for it and stays there.
TEST_F(KeyFilterSweepTest, ReturnedDocumentNumberBoxesTakeWhatTheirRuleLetsThrough)
{
    const struct Case {
        const char* window;
        const char* kind;
        const char* box;
    } cases[] = {
        {"frm銷貨作業系統", "銷退", "txt原銷貨單號"},   {"frm銷貨作業系統1", "銷退", "txt原銷貨單號"},
        {"frm進貨作業系統", "退貨", "txt原進貨單號"},   {"frm進貨作業系統1", "退貨", "txt原進貨單號"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.box);
        openWindow(QString::fromUtf8(k.window), "add");
        auto* kind = ui::find<QComboBox>(window, S("cbo單別"));
        // Choosing the return kind is what brings up the number box, which is why the box is
        // looked up after the choice and once the window has settled.
        kind->setCurrentText(S(k.kind));
        ui::settle();
        auto* e = ui::find<QLineEdit>(window, S(k.box));
        // Cleared before the sweep, so the message looked at afterwards comes from the sweep's own
        // keys and not from opening the window or changing the kind.
        rec.clear();
        // Enter in the emptied box is the last key sweep() presses, so the last message recorded
        // is the one that asks for the number. The limit 0 leaves the length open, and Stays makes
        // the sweep demand that the focus is still in the box.
        EXPECT_TRUE(sweep(e, {k.window, k.box, A, 0, Enter::Stays})) << "not open to typing";
        // Enter on a blank number asks for one and stays in the box.
        EXPECT_EQ(rec.lastText(), k.box == std::string("txt原銷貨單號") ? S("請輸入原銷貨單號!") : S("請輸入原進貨單號!"));
    }
}

// Boxes a stored document's state opens or closes, in edit mode: open, each takes what its rule lets
// through; once the document is in the state (priced into a billing or an intake document, money
// received or paid against it, the invoice printed, the consignment item not counted in reams), they take no typing.
TEST_F(KeyFilterSweepTest, BoxesAStoredDocumentsStateClosesTakeNoTypingInThatState)
{
    // Each case is a pair of statements about the same stored document, so the boxes are seen in
    // both conditions. Without the open half a box that is locked for some other reason would pass
    // as locked by the state.
    const struct Case {
        const char* window;
        // Undoes what the seeds may have set up. For the sale it points the billing lines at the
        // number none, which no stored sale has, so no billing line refers to the document any
        // longer.
        const char* open;    // the statement that takes the stored document out of the state first
        // Where a document has to be named, MAX picks the newest number, the record the window is
        // expected to show in edit mode.
        const char* state;   // the statement that puts it in the state
        std::vector<BoxRule> boxes;
    } cases[] = {
        // A sale priced into a billing document, a purchase taken in.
        {"frm銷貨作業系統", "UPDATE 銷貨出庫明細 SET 銷貨單號 = 'none'",
         "UPDATE 銷貨出庫明細 SET 銷貨單號 = (SELECT MAX(銷貨單號) FROM 銷貨資料), 銷貨序 = 1",
         {{"frm銷貨作業系統", "txt銷貨日期", D, 0}, {"frm銷貨作業系統", "txt請款年月", D, 0},
          {"frm銷貨作業系統", "txt客戶代號", U, 0}}},
        {"frm進貨作業系統", "UPDATE 進料入庫明細 SET 進貨單號 = 'none'",
         "UPDATE 進料入庫明細 SET 進貨單號 = (SELECT MAX(進貨單號) FROM 進貨資料), 進貨序 = 1",
         {{"frm進貨作業系統", "txt進貨日期", D, 7}, {"frm進貨作業系統", "txt付款年月", D, 5},
          {"frm進貨作業系統", "txt廠商代號", U, 10}}},
        {"frm銷貨出庫作業", "UPDATE 銷貨出庫明細 SET 已收金額 = 0", "UPDATE 銷貨出庫明細 SET 已收金額 = 100",
         {{"frm銷貨出庫作業", "txt出庫日期", D, 7}, {"frm銷貨出庫作業", "txt請款年月", D, 5}}},
        // The seeded payment has paid the last intake.
        {"frm進料入庫作業", "UPDATE 進料入庫明細 SET 已付金額 = 0", "UPDATE 進料入庫明細 SET 已付金額 = 100",
         {{"frm進料入庫作業", "txt入庫日期", D, 7}, {"frm進料入庫作業", "txt付款年月", D, 5}}},
        {"frm發票列印作業", "UPDATE 發票列印作業 SET 列印 = 'N'", "UPDATE 發票列印作業 SET 列印 = 'Y'",
         {{"frm發票列印作業", "txt建檔日期", D, 10}, {"frm發票列印作業", "txt發票月份", A, 7},
          {"frm發票列印作業", "txt客戶代號", U, 10}, {"frm發票列印作業", "txt備註1", A, 50},
          {"frm發票列印作業", "txt備註2", A, 50}, {"frm發票列印作業", "txt備註3", A, 50},
          {"frm發票列印作業", "txt請款年月", D, 0}}},
        // A consignment item counted otherwise than in reams takes its whole quantity in 張.
        {"frm寄庫入庫作業", "UPDATE 寄庫庫存資料 SET 計價單位 = '令'", "UPDATE 寄庫庫存資料 SET 計價單位 = '張'",
         {{"frm寄庫入庫作業", "txt令", D, 8}}},
        {"frm寄庫出庫作業", "UPDATE 寄庫庫存資料 SET 計價單位 = '磅'", "UPDATE 寄庫庫存資料 SET 計價單位 = '支'",
         {{"frm寄庫出庫作業", "txt令", D, 8}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        // The statement runs before the window opens, as the window decides which boxes to lock
        // when it loads the record.
        c().exec(QString::fromUtf8(k.open));
        openWindow(QString::fromUtf8(k.window), "edit");
        for (const BoxRule& r : k.boxes) {
            SCOPED_TRACE(std::string(r.box) + " open");
            EXPECT_TRUE(sweep(ui::find<QLineEdit>(window, QString::fromUtf8(r.box)), r)) << "not open to typing";
        }
        // Closed without saving, so what the sweep typed is dropped. It also has to be gone before
        // the state is set, since a window already showing the document would not load it again.
        closeWindow();
        c().exec(QString::fromUtf8(k.state));
        openWindow(QString::fromUtf8(k.window), "edit");
        // Locked may mean hidden, disabled or read-only here; typable() is false for any of them.
        for (const BoxRule& r : k.boxes)
            EXPECT_FALSE(typable(ui::find<QLineEdit>(window, QString::fromUtf8(r.box)))) << r.box << " open in the state";
        // A printed invoice keeps its tax kind; its void flag stays open to a change.
        if (S(k.window) == S("frm發票列印作業")) {
            // Combo boxes are no line edits, so typable() can't judge them and IsLocked() is
            // asked. The void flag must be enabled and unlocked, and the focus has to be on it,
            // the control that is left open.
            EXPECT_TRUE(IsLocked(ui::find<QComboBox>(window, S("cbo課稅別"))));
            auto* voidFlag = ui::find<QComboBox>(window, S("cbo作廢"));
            EXPECT_TRUE(voidFlag->isEnabled() && !IsLocked(voidFlag));
            EXPECT_EQ(QApplication::focusWidget(), voidFlag);
        }
    }
}

// The stock-item dialogs of a sales and a purchase line opened on a stored line: the item's boxes
// take no typing, the remark takes every character.
TEST_F(KeyFilterSweepTest, StockItemDialogsOfAStoredLineTakeOnlyTheRemark)
{
    const QString sale = c().scalar(S("SELECT MAX(銷貨單號) FROM 銷貨資料")).toString();
    const QString purchase = c().scalar(S("SELECT MAX(進貨單號) FROM 進貨資料")).toString();
    // Checked first, because an empty number would open the dialogs on no stored line, where the
    // item's boxes could be open for good reason.
    ASSERT_FALSE(sale.isEmpty());
    ASSERT_FALSE(purchase.isEmpty());
    const struct {
        const char* window;
        // The line's values as the entry window would hand them over. The two dialogs call the
        // line's number by different names, 銷貨序 and 序, so each case brings its own map.
        QVariantMap line;
    } cases[] = {
        {"frm銷貨紙品扣庫存", {{S("銷貨單號"), sale}, {S("銷貨序"), 1}, {S("紙品代號1"), S("P01")}}},
        {"frm進貨紙品入庫存", {{S("進貨單號"), purchase}, {S("序"), 1}, {S("紙品代號1"), S("P01")}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        // The window is replaced directly below, not through openWindow(), so the one before has
        // to be closed here or nothing would delete it.
        closeWindow();
        window = createForm(S(k.window));
        auto* d = dynamic_cast<LineDialog*>(window.data());
        ASSERT_TRUE(d);
        d->setModal(false);
        // The line is given before the dialog is shown, so the boxes are already filled and locked
        // when they are looked at. This order is the reason openWindow(), which shows the window
        // at once, is not used.
        d->setLine(k.line);
        d->show();
        ui::settle();
        for (const char* box : {"txt紙品代號", "txt紙品名稱", "txt基重", "txt長", "txt寬", "txt令重"})
            EXPECT_FALSE(typable(ui::find<QLineEdit>(window, S(box)))) << box;
        // The remark is swept on the stored line to show that it is the state of the line that
        // locks the item's boxes and not the dialog as a whole.
        EXPECT_TRUE(sweep(ui::find<QLineEdit>(window, S("txt說明")), {k.window, "txt說明", A, 50})) << "txt說明";
    }
}

// The key box of a stored record or document, read-only in edit mode, opens once a click on it has
// been answered Yes to "確定修改…?"; then it takes what it takes in add mode.
TEST_F(KeyFilterSweepTest, KeyBoxesOpenedByTheirQuestionTakeWhatTheirRuleLetsThrough)
{
    const BoxRule rules[] = {
        {"frm客戶管理系統", "txt客戶代號", U, 10},   {"frm廠商管理系統", "txt廠商代號", U, 10},
        {"frm紙品基本資料", "txt紙品代號", U, 19},   {"frm紙品廠牌設定", "txt代號", U, 1},
        {"frm紙品類別設定", "txt代號", U, 3},        {"frm片語基本資料", "txt代號", U, 6},
        {"frm摘要基本資料", "txt代號", U, 5},        {"frm會計科目資料", "txt會計科目", U, 10},
        {"frm科目分類資料", "txt分類代號", D, 10},
        {"frm收款銷帳作業", "txt銷帳單號", U, 10},   {"frm付款銷帳作業", "txt付款單號", U, 10},
        {"frm入庫調整作業", "txt入庫單號", U, 9},    {"frm出庫調整作業", "txt出庫單號", U, 9},
        {"frm紙品撥入撥出", "txt單號", U, 9},        {"frm銷貨出庫作業", "txt出庫單號", U, 10},
        {"frm進料入庫作業", "txt入庫單號", U, 0},    {"frm發票列印作業", "txt發票號碼", U, 10},
        {"frm銷項發票作業", "txt發票號碼", U, 10},   {"frm進項發票作業", "txt發票號碼", U, 10},
        {"frm銷項折讓作業", "txt單號", U, 0},        {"frm進項折讓作業", "txt單號", U, 10},
        {"frm補填發票號碼", "txt單號", U, 10},       {"frm傳票輸入作業", "txt單號", U, 11},
        {"frm現金收入傳票", "txt傳票單號", U, 0},    {"frm現金支出傳票", "txt傳票單號", U, 11},
        {"frm銷貨作業系統", "txt銷貨單號", U, 10},   {"frm進貨作業系統", "txt進貨單號", U, 0},
    };
    for (const BoxRule& r : rules) {
        SCOPED_TRACE(std::string(r.window) + " " + r.box);
        // Opened afresh for each row, since a Yes unlocks the box for as long as the window shows
        // the record.
        openWindow(QString::fromUtf8(r.window), "edit");
        auto* e = ui::find<QLineEdit>(window, QString::fromUtf8(r.box));
        ASSERT_TRUE(e);
        // Without this check a key box that was open from the start would pass the rest, and the
        // question would prove nothing.
        EXPECT_FALSE(typable(e)) << "open before the question";
        rec.clear();
        // Yes holds for this one click. The standing No is put back before the sweep, whose Tab
        // and Enter may raise questions of their own that are not to be agreed to.
        rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::Yes); };
        QTest::mouseClick(e, Qt::LeftButton);
        ui::settle();
        rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::No); };
        // The windows end the question differently, naming a number, a code or an account, so the
        // common beginning is compared.
        EXPECT_TRUE(rec.lastText().startsWith(S("確定修改"))) << rec.lastText().toStdString();
        EXPECT_TRUE(sweep(e, r)) << "not open after the question";
    }
}

// The boxes that count their column's bytes (two a Chinese or full-width character, one an ASCII
// one), given text by an input method: as many whole characters as fit, nothing pushed out of what
// the box holds; an ASCII character still fits into the last byte. Saved, the column holds the box's
// text, on either engine.
TEST_F(KeyFilterSweepTest, ByteLimitedBoxesKeepWholeCharactersWithinTheirBytes)
{
    // Here the fourth value counts bytes, and the rule letter is not looked at, since this test
    // types its own texts instead of calling sweep(). Odd limits such as 15 and 255 are in the
    // table on purpose: they leave one byte over after whole Chinese characters.
    const BoxRule rules[] = {
        {"frm客戶管理系統", "txt客戶簡稱", A, 20}, {"frm客戶管理系統", "txt客戶全銜", A, 50},
        {"frm客戶管理系統", "txt聯絡人", A, 20},   {"frm客戶管理系統", "txt索引簡碼", A, 6},
        {"frm客戶管理系統", "txt通訊地址", A, 80}, {"frm客戶管理系統", "txt備註", A, 255},
        {"frm廠商管理系統", "txt廠商簡稱", A, 15}, {"frm廠商管理系統", "txt廠商全銜", A, 36},
        {"frm廠商管理系統", "txt索引簡碼", A, 6},  {"frm廠商管理系統", "txt負責人", A, 20},
        {"frm進貨作業系統", "txt客戶", A, 20},     {"frm進貨作業系統", "txt送貨地址", A, 80},
        {"frm進貨作業系統", "txt聯絡電話", A, 20},
        {"frm客戶徵信", "txt員工人數", A, 20},     {"frm客戶徵信", "txt創立年份", A, 10},
        {"frm客戶徵信", "txt資本額", A, 20},
    };
    const auto commit = [](QLineEdit* e, const QString& text) {
        // The whole text is committed in one go, as an input method does, so the box has to cut it
        // itself and can't turn it away character by character.
        commitText(e, text);
        ui::settle();
    };
    for (const BoxRule& r : rules) {
        SCOPED_TRACE(std::string(r.window) + " " + r.box);
        if (!window || window->objectName() != S(r.window)) openWindow(S(r.window), "add");
        auto* e = ui::find<QLineEdit>(window, S(r.box));
        ASSERT_TRUE(typable(e));
        const int n = r.limit;
        const struct {
            QString typed, kept;
        } texts[] = {
            {QString(n, u'中'), QString(n / 2, u'中')},
            {S("A") + QString(n, u'中'), S("A") + QString((n - 1) / 2, u'中')},
            {QString(n, u'　'), QString(n / 2, u'　')},
            {S("中　A") + QString(n, u'Ｂ'), S("中　A") + QString((n - 5) / 2, u'Ｂ')},
        };
        for (const auto& t : texts) {
            e->clear();
            ui::focus(e);
            commit(e, t.typed);
            EXPECT_EQ(e->text(), t.kept) << t.typed.toStdString();
            // The byte left over takes an ASCII character, not a Chinese one.
            const QString kept = e->text();
            // At most one byte is free after each of the texts, so another Chinese character must
            // change nothing, neither entering by half nor pushing out one that is there.
            commit(e, S("中"));
            EXPECT_EQ(e->text(), kept) << "a Chinese character past the bytes";
        }
        // Odd bytes left: "A" plus whole characters leave one byte when the limit is even.
        e->clear();
        ui::focus(e);
        // An even limit is filled to the last byte and the "B" is refused; with 15, seven
        // characters make 14 and the "B" is taken as the fifteenth.
        commit(e, QString(n / 2, u'中'));
        commit(e, S("B"));
        EXPECT_EQ(e->text(), QString(n / 2, u'中') + (n % 2 ? S("B") : QString())) << "an ASCII character past the bytes";
        e->clear();
        commit(e, S("A") + QString(n, u'中'));
        commit(e, S("B"));
        // The opposite case: "A" in front makes the bytes odd, so an even limit has one left for
        // the "B" while an odd one is full. With 20 the text is "A", nine characters and "B".
        EXPECT_EQ(e->text(), S("A") + QString((n - 1) / 2, u'中') + (n % 2 ? QString() : S("B")));
    }
    // Saved: the short names as the boxes keep them.
    const struct {
        // One case per window: which box to fill, and where in the database to read it back. The
        // key box and key column tie the row to the record the window is showing.
        const char* window;
        const char* box;
        const char* keyBox;
        const char* table;
        const char* column;
        const char* keyColumn;
        const char* fullName;   // a box the save asks for, which the stored masters leave empty
        // The texts are built to end within a byte of the limit: 11 + 8 = 19 of 20 for the
        // customer, 7 + 8 = 15 of 15 for the vendor, 9 + 70 = 79 of 80 for the address. Two more 中
        // typed behind them must therefore both be refused. A full-width blank inside shows that
        // blanks survive the save.
        QString kept;
    } saves[] = {
        {"frm客戶管理系統", "txt客戶簡稱", "txt客戶代號", "客戶資料", "客戶簡稱", "客戶代號", "txt客戶全銜", S("大同　紙行A") + QString(4, u'中')},
        {"frm廠商管理系統", "txt廠商簡稱", "txt廠商代號", "廠商資料", "廠商簡稱", "廠商代號", "txt廠商全銜", S("A正隆　") + QString(4, u'中')},
        {"frm進貨作業系統", "txt送貨地址", "txt進貨單號", "進貨資料", "送貨地址", "進貨單號", nullptr, S("台北市　A") + QString(35, u'路')},
    };
    for (const auto& k : saves) {
        SCOPED_TRACE(k.window);
        openWindow(S(k.window), "edit");
        auto* e = ui::find<QLineEdit>(window, S(k.box));
        ASSERT_TRUE(typable(e));
        e->clear();
        ui::focus(e);
        commit(e, k.kept + S("中中"));
        // An ASSERT, since saving a text the box has already got wrong would say nothing about the
        // column.
        ASSERT_EQ(e->text(), k.kept);
        if (k.fullName) ui::find<QLineEdit>(window, S(k.fullName))->setText(S("大同紙業股份有限公司"));
        // The save may ask before it writes, and the standing No would stop it, so Yes is given
        // until the save has settled.
        rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::Yes); };
        rec.clear();
        ui::click(ui::find<QToolButton>(window, S("save")));
        ui::settle();
        rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::No); };
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        // Read from the window after the save, so the row looked up is the one that was edited,
        // whichever record edit mode had opened.
        const QString code = ui::find<QLineEdit>(window, S(k.keyBox))->text().trimmed();
        // Compared with the text that was kept, not with the one typed: a column that cut the text
        // at another place, or counted characters where the box counts bytes, would differ here.
        EXPECT_EQ(c().scalar(S("SELECT %1 FROM %2 WHERE %3 = ?").arg(S(k.column), S(k.table), S(k.keyColumn)), {code}).toString(), k.kept);
    }
}

// The line grids' text columns counted in bytes, on the first line of a stored document, given
// Chinese text by an input method: one character past the bytes is cut off at the end of the edit
// with "最多只可輸入" and the limit; a text that fits (the last byte an ASCII letter when the limit
// is odd) and one of full-width blanks stay as they were typed, without a message.
TEST_F(KeyFilterSweepTest, LineGridTextColumnsCutChineseTextToTheirBytes)
{
    // The limit and the wording go together per column: the cut-off message ends in 個字元 in some
    // windows and in 個字 in others.
    const struct Case {
        const char* window;
        const char* heading;
        int bytes;
        const char* unit;
    } cases[] = {
        {"frm收款銷帳作業", "備註", 100, "個字元"},    {"frm付款銷帳作業", "備註", 100, "個字元"},
        {"frm傳票輸入作業", "借方說明", 50, "個字元"}, {"frm傳票輸入作業", "貸方說明", 50, "個字元"},
        {"frm現金支出傳票", "說明", 50, "個字元"},     {"frm同業借出作業", "備註", 30, "個字"},
        {"frm運送作業系統", "車別", 20, "個字"},       {"frm運送作業系統", "地區", 30, "個字"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.heading);
        if (!window || window->objectName() != S(k.window)) openWindow(S(k.window), "edit");
        auto* g = ui::find<SheetGrid>(window, S("fml明細"));
        const int col = g->colOf(S(k.heading));
        ASSERT_GT(col, 0);
        // The longest text that still fits: for 50 bytes twenty-five characters, which come to
        // exactly 50.
        const QString fits = QString(k.bytes / 2, u'中') + (k.bytes % 2 ? S("A") : QString());
        // With 50 bytes the first text is 26 characters, 52 bytes, and is cut to 25. The second is
        // "A" and 25 characters, 51 bytes; it keeps "A" and 24, since a 25th would need the byte
        // that is missing. The full-width blanks fill the cell to the limit and must not be
        // trimmed away as empty.
        const struct {
            QString typed, kept;
            bool told;
        } texts[] = {
            {QString(k.bytes / 2 + 1, u'中'), QString(k.bytes / 2, u'中'), true},
            {S("A") + QString(k.bytes / 2, u'文'), S("A") + QString((k.bytes - 1) / 2, u'文'), true},
            {fits, fits, false},
            {QString(k.bytes / 2, u'　'), QString(k.bytes / 2, u'　'), false},
        };
        for (const auto& t : texts) {
            if (g->isEditing()) g->cancelEdit();
            // The cell is emptied first, so the edit opens with the committed text alone and the
            // comparison with it can be exact.
            g->setTextRC(1, col, QString());
            g->setActiveCell(1, col);
            ui::focus(g);
            ui::settle();
            commitText(g, t.typed);
            ui::settle();
            ASSERT_TRUE(g->isEditing() && g->editor()) << "no edit";
            // The edit itself still holds the overlong text; the cut comes when the edit ends.
            // This check keeps the two steps apart, so a text shortened while typing does not pass
            // as one cut at the end.
            ASSERT_EQ(g->editor()->text(), t.typed);
            // Cleared just before Enter, so the messages counted afterwards belong to the end of
            // this edit.
            rec.clear();
            QTest::keyClick(g->editor(), Qt::Key_Return);
            ui::settle();
            EXPECT_EQ(g->textRC(1, col), t.kept) << t.typed.toStdString();
            // Exactly one message is expected, so a text cut twice or announced twice fails. For
            // 50 bytes and 個字元 it reads 最多只可輸入50個字元!
            if (t.told) EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入%1%2!").arg(k.bytes).arg(S(k.unit))});
            else EXPECT_TRUE(rec.texts().isEmpty()) << rec.lastText().toStdString();
        }
    }
}

// The lookups' filter boxes take every character (the search runs on Enter, on 確定 and in most of
// them on every change, and the focus stays in the box); their date boxes digits and "-". Esc closes
// the lookup.
TEST_F(KeyFilterSweepTest, LookupFilterBoxesTakeWhatTheirRuleLetsThrough)
{
    // Inside this test the name S is this constant, so S("...") as the other tests write it for
    // literals can't be used here.
    constexpr Enter S = Enter::Stays;
    // Most lookups search on Enter and keep the focus in the box, hence the last value. The two
    // with a limit of 9 stop typing there, but their paste is left unjudged. In frm速查_批價 the
    // second box confirms on Enter, so that key is tried in the first box alone.
    const BoxRule rules[] = {
        {"frm客戶輔助視窗1", "txt篩選", A, 0, S},
        {"frm客戶輔助視窗4", "txt篩選", A, 0, S},
        {"frm客戶輔助視窗6", "txt篩選", A, 0, S},
        {"frm紙品輔助視窗", "txt篩選", A, 0, S},
        {"frm紙品輔助視窗1", "txt篩選", A, 0, S},
        {"frm紙品輔助視窗_價格", "txt篩選", A, 0, S},
        {"frm紙品輔助視窗_牌價", "txt篩選", A, 0, S},
        {"frm紙品輔助視窗_寄庫", "txt篩選", A, 0, S},
        {"frm紙品輔助視窗_進料入庫", "txt篩選", A, 0, S},
        {"frm紙品輔助視窗_進貨", "txt日期_起", D, 0, S}, {"frm紙品輔助視窗_進貨", "txt日期_末", D, 0, S},
        {"frm紙品輔助視窗_進貨", "txt篩選", A, 0, S},
        {"frm紙品輔助視窗_銷貨", "txt日期_起", D, 0, S}, {"frm紙品輔助視窗_銷貨", "txt日期_末", D, 0, S},
        {"frm紙品輔助視窗_銷貨", "txt篩選", A, 0, S},
        // The category lookup puts the focus on its list after a search.
        {"frm紙類輔助視窗", "txt篩選", A, 0},
        {"frm進貨輔助視窗_進項", "txt篩選", A, 9, S},
        {"frm銷貨輔助視窗_銷項", "txt篩選", A, 9, S},
        {"frm進項折讓作業輔助視窗", "txt篩選", A, 0, S},
        {"frm銷項折讓作業輔助視窗", "txt篩選", A, 0, S},
        {"frm運送輔助視窗", "txt篩選", A, 0, S},
        {"frm同業歸還輔助視窗", "txt篩選", A, 0, S},
        // The quick-find dialogs: Enter moves on, and in the last box of the pricing one confirms.
        {"frm速查", "txt紙品代號", A, 19},
        {"frm速查_批價", "txt批價單號", U, 0}, {"frm速查_批價", "txt銷貨單號", U, 0, Enter::Confirms},
    };
    // After a lookup's last box the sweep presses Esc and expects the window to be gone, so the
    // second pass opens it again. The quick-find dialogs get that check only if they are lookup
    // windows with a filter box.
    sweepEach(rules);
}

} // namespace
} // namespace key_filter_sweep_test
