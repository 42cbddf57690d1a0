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

TEST_F(NoteBoxesKeepText, TypingAfterEnterOrTabAddsToTheNote)
{
    const struct {
        const char *window, *first, *second;
    } cases[] = {
        {"frm銷貨備註", "txt備註1", "txt備註2"},        {"frm銷貨備註_預設值", "txt備註1", "txt備註2"},
        {"frm進貨備註", "txt備註1", "txt備註2"},        {"frm紙品特性", "txt特性1", "txt特性2"},
        {"frm銷貨紙品特性", "txt特性1", "txt特性2"},
    };
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool backwards;
    } moves[] = {{"Enter", Qt::Key_Return, Qt::NoModifier, false},
                 {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
                 {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true}};
    for (const auto& k : cases) {
        for (const auto& m : moves) {
            SCOPED_TRACE(std::string(k.window) + " " + m.how);
            MessageRecorder rec;
            std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(k.window)));
            ASSERT_TRUE(w);
            w->setWindowModality(Qt::NonModal);
            w->show();
            w->activateWindow();
            QApplication::setActiveWindow(w.get());
            ui::settle();
            auto* first = ui::find<QLineEdit>(w.get(), QString::fromUtf8(k.first));
            auto* second = ui::find<QLineEdit>(w.get(), QString::fromUtf8(k.second));
            QLineEdit* from = m.backwards ? second : first;
            QLineEdit* to = m.backwards ? first : second;
            to->setText(QStringLiteral("防潮"));
            ui::focus(from);
            ui::key(from, m.key, m.mods);
            ASSERT_EQ(QApplication::focusWidget(), to);
            EXPECT_FALSE(to->hasSelectedText());
            QTest::keyClicks(to, QStringLiteral("X"));
            EXPECT_EQ(to->text(), QStringLiteral("防潮X"));
            w.reset();
            ui::settle();
        }
    }
}

} // namespace note_boxes_keep_text_test
