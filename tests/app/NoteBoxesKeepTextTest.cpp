// The note boxes of the remark and characteristics dialogs, reached with Enter, Tab or Shift+Tab,
// keep their text: what the clerk types then adds to the note instead of replacing it.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include <QLineEdit>
#include <memory>

using namespace apptest;

namespace note_boxes_keep_text_test {

class NoteBoxesKeepText : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

// The control the focus chain reaches from `w` going forwards or backwards.
QWidget* neighbour(QWidget* w, bool forwards)
{
    for (QWidget* n = forwards ? w->nextInFocusChain() : w->previousInFocusChain(); n && n != w;
         n = forwards ? n->nextInFocusChain() : n->previousInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled() && n->window() == w->window()) return n;
    return nullptr;
}

TEST_F(NoteBoxesKeepText, TypingAfterEnterOrTabAddsToTheNote)
{
    const struct {
        const char *window, *note;
    } cases[] = {
        {"frm銷貨備註", "txt備註2"}, {"frm銷貨備註_預設值", "txt備註2"}, {"frm進貨備註", "txt備註2"},
        {"frm紙品特性", "txt特性2"}, {"frm銷貨紙品特性", "txt特性2"},
        // The stock-item dialogs: every box but the remark selects its text.
        {"frm銷貨紙品扣庫存", "txt說明"}, {"frm進貨紙品入庫存", "txt說明"},
    };
    enum class Move { Enter, Tab, Backtab };
    for (const auto& k : cases) {
        for (Move m : {Move::Enter, Move::Tab, Move::Backtab}) {
            SCOPED_TRACE(std::string(k.window) + (m == Move::Enter ? " Enter" : m == Move::Tab ? " Tab" : " Shift+Tab"));
            MessageRecorder rec;
            std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(k.window)));
            ASSERT_TRUE(w);
            w->setWindowModality(Qt::NonModal);
            w->show();
            w->activateWindow();
            QApplication::setActiveWindow(w.get());
            ui::settle();
            auto* note = ui::find<QLineEdit>(w.get(), QString::fromUtf8(k.note));
            note->setText(QStringLiteral("防潮"));
            QWidget* from = neighbour(note, m == Move::Backtab);
            ASSERT_TRUE(from);
            // Enter moves on from a text box; a list box keeps it for its list.
            if (m == Move::Enter && (!qobject_cast<QLineEdit*>(from) || from->parent()->inherits("QComboBox"))) continue;
            ui::focus(from);
            if (m == Move::Enter) ui::key(from, Qt::Key_Return);
            else if (m == Move::Tab) ui::key(from, Qt::Key_Tab);
            else ui::key(from, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), note);
            EXPECT_FALSE(note->hasSelectedText());
            QTest::keyClicks(note, QStringLiteral("X"));
            EXPECT_EQ(note->text(), QStringLiteral("防潮X"));
            w.reset();
            ui::settle();
        }
    }
}

} // namespace note_boxes_keep_text_test
