// The copy dialog and the product quick-code dialog, driven as a user would.
#include "DbFixture.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include "master/frm複製資料.h"
#include "master/frm速查.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Opens each dialog modally and drives it from a callback, then judges it by the answer the dialog
// object still holds once exec() has returned. A test hands its steps to copy() or run(). Since
// exec() blocks until the dialog closes, run() queues the steps with whenModal first, and they
// execute inside the dialog's own event loop. Results leave the callback through captured locals,
// which the test checks afterwards.
class CopyDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        registerMasterForms();
    }
    // Shows `dialog` modally; `act` runs on the shown dialog and must close it.
    static void run(QDialog& dialog, const std::function<void(QWidget*)>& act)
    {
        ui::whenModal([&](QWidget* m) {
            ui::settle();
            act(m);
            // A dialog left open would keep exec() from returning, so it is rejected here: the
            // test fails instead of hanging.
            if (m->isVisible()) {
                ADD_FAILURE() << "still open";
                static_cast<QDialog*>(m)->reject();
            }
        });
        dialog.exec();
    }
    // The copy dialog of `kind` proposing `proposal`, driven by `act`: what it answered.
    static std::optional<CopyAnswer> copy(const char* kind, const char* proposal, const std::function<void(QWidget*)>& act)
    {
        frm複製資料 dialog(S(kind), S(proposal));
        run(dialog, act);
        // Empty when the dialog was left without confirming, which is how the callers tell a
        // cancel from a copy.
        return dialog.answer();
    }
    static QLineEdit* box(QWidget* w, const char* name) { return ui::find<QLineEdit>(w, S(name)); }
    static QPushButton* button(QWidget* w, const char* name) { return ui::find<QPushButton>(w, S(name)); }

    // The year 2021 is ROC year 110 (2021 - 1911), so the tests expect the date box to start with
    // 1100305.
    ScopedToday today{QDate(2021, 3, 5)};
    MessageRecorder rec;
};

TEST_F(CopyDialog, EachKindShowsItsLabelLimitAndDateRow)
{
    struct Case {
        const char* kind;
        const char* label;
        const char* typed;
        const char* returned;
        bool dated;
    };
    // Each typed code has 11 characters. The first three kinds cut it to 10 and raise its letter,
    // so abc12345678 comes back as ABC1234567; 進貨 keeps all 11.
    for (const Case& k : {Case{"客戶", "新客戶代號:", "abc12345678", "ABC1234567", false},
                          Case{"廠商", "新廠商代號:", "v0123456789", "V012345678", false},
                          Case{"銷貨", "新銷貨單號:", "s1100305001", "S110030500", false},
                          Case{"進貨", "新採購單號:", "p1100305001", "P1100305001", true}}) {
        QString proposed, date, label;
        // Starts as the opposite of the expected value, so the check below fails if the callback
        // never runs.
        bool dateShown = !k.dated;
        const std::optional<CopyAnswer> answer = copy(k.kind, "K0012", [&](QWidget* w) {
            QLineEdit* code = box(w, "txt代號");
            proposed = code->text();
            date = box(w, "txt日期")->text();
            label = ui::find<QLabel>(w, S("lbl代號"))->text();
            dateShown = box(w, "txt日期")->isVisible() && ui::find<QLabel>(w, S("lbl日期"))->isVisible();
            if (k.dated) EXPECT_EQ(ui::find<QLabel>(w, S("lbl日期"))->text(), S("新採購日期:"));
            ui::focus(code);
            // Selecting the proposal first makes the typed code replace it; otherwise the keys
            // would be added to K0012.
            code->selectAll();
            QTest::keyClicks(code, S(k.typed));
            ui::click(button(w, "scmd複製"));
        });
        EXPECT_EQ(proposed, S("K0012")) << k.kind;
        // The date box is filled, and its date returned, even for the kinds whose date row stays
        // hidden.
        EXPECT_EQ(date, S("1100305")) << k.kind;
        EXPECT_EQ(label, S(k.label)) << k.kind;
        EXPECT_EQ(dateShown, k.dated) << k.kind;
        ASSERT_TRUE(answer) << k.kind;
        EXPECT_EQ(answer->code, S(k.returned)) << k.kind;
        EXPECT_EQ(answer->date, S("1100305")) << k.kind;
    }
}

// A proposal longer than the box lets a user type (the code after 9999999999) stands whole and comes
// back whole; what the user types is held to the box's limit again, and the proposal may be shortened.
TEST_F(CopyDialog, AProposalLongerThanTheBoxStandsWholeAndTypingKeepsTheLimit)
{
    struct Case {
        const char* kind;
        int way;   // 0: confirmed as shown; 1: retyped; 2: its last character taken off
        const char* returned;
    };
    for (const Case& k : {Case{"客戶", 0, "10000000000"}, Case{"廠商", 0, "10000000000"}, Case{"銷貨", 0, "10000000000"},
                          Case{"客戶", 1, "K123456789"}, Case{"廠商", 2, "1000000000"}}) {
        SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.way));
        QString shown;
        const std::optional<CopyAnswer> answer = copy(k.kind, "10000000000", [&](QWidget* w) {
            QLineEdit* code = box(w, "txt代號");
            shown = code->text();
            ui::focus(code);
            if (k.way == 1) {
                // Retyping brings the limit back: the 11 keys k1234567890 leave K123456789, ten
                // characters.
                code->selectAll();
                QTest::keyClicks(code, S("k1234567890"));
            } else if (k.way == 2) {
                // Taking one character off the 11 leaves 1000000000, exactly ten. The 9 typed next
                // finds the box full and is dropped, so the shortened code comes back unchanged.
                QTest::keyClick(code, Qt::Key_End);
                QTest::keyClick(code, Qt::Key_Backspace);
                QTest::keyClicks(code, S("9"));
            }
            ui::click(button(w, "scmd複製"));
        });
        EXPECT_EQ(shown, S("10000000000"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, S(k.returned));
    }
}

// The date box drops letters but keeps hyphens, so 99a1b12-3 leaves 99112-3. A six-digit date is a
// year below 100 and gains a leading zero to make seven digits, 991123 becoming 0991123.
TEST_F(CopyDialog, APurchaseDateTakesDigitsAndIsZeroPadded)
{
    QString afterLetters, afterLeaving;
    QString focusAfterEnter;
    const std::optional<CopyAnswer> answer = copy("進貨", "P001", [&](QWidget* w) {
        QLineEdit* code = box(w, "txt代號");
        QLineEdit* date = box(w, "txt日期");
        ui::focus(code);
        ui::key(code, Qt::Key_Return);   // Enter moves on as Tab does
        focusAfterEnter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        date->selectAll();
        QTest::keyClicks(date, S("99a1b12-3"));
        afterLetters = date->text();
        date->selectAll();
        QTest::keyClicks(date, S("991123"));
        ui::key(date, Qt::Key_Return);
        afterLeaving = date->text();
        // Set by code while the box is without focus, and confirmed with click(), so no leaving of
        // the field can pad this date. The zero in 0991124 has to come from the confirmation
        // itself.
        date->setText(S("991124"));
        button(w, "scmd複製")->click();
    });
    EXPECT_EQ(focusAfterEnter, S("txt日期"));
    EXPECT_EQ(afterLetters, S("99112-3"));
    EXPECT_EQ(afterLeaving, S("0991123"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->date, S("0991124"));
    EXPECT_EQ(answer->code, S("P001"));
}

TEST_F(CopyDialog, CancelOrTheCloseBoxCopiesNothingAndKeepsTheValues)
{
    // Three ways out: 0 clicks the cancel button, 1 closes the window, 2 presses the space bar on
    // the cancel button. The code is changed first, so an answer built from the edited box would
    // show.
    for (int way = 0; way < 3; ++way) {
        const std::optional<CopyAnswer> answer = copy("客戶", "K0012", [&](QWidget* w) {
            box(w, "txt代號")->setText(S("OTHER"));
            if (way == 0) ui::click(button(w, "scmd取消"));
            else if (way == 1) w->close();
            else ui::key(button(w, "scmd取消"), Qt::Key_Space);
        });
        EXPECT_FALSE(answer) << way;
    }
}

// Enter moves on from the buttons too; the space bar presses the focused one.
TEST_F(CopyDialog, ACodeWithBlanksComesBackTrimmedAndSpaceOnCopyConfirms)
{
    const std::optional<CopyAnswer> answer = copy("銷貨", "S001", [&](QWidget* w) {
        QLineEdit* code = box(w, "txt代號");
        code->setText(S("  S002 "));
        ui::focus(code);
        ui::key(code, Qt::Key_Return);   // the date row is hidden: on to 複製
        EXPECT_EQ(QApplication::focusWidget(), button(w, "scmd複製"));
        ui::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), button(w, "scmd取消"));
        ui::key(QApplication::focusWidget(), Qt::Key_Return);
        // Two Enters from 取消 lead round to 複製 again, without either button being pressed on the
        // way.
        ui::key(QApplication::focusWidget(), Qt::Key_Return);
        // A failed ASSERT returns from the callback only; run() then finds the dialog open and
        // rejects it.
        ASSERT_EQ(QApplication::focusWidget(), button(w, "scmd複製"));
        ui::key(QApplication::focusWidget(), Qt::Key_Space);
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, S("S002"));
}

TEST_F(CopyDialog, TheQuickCodeDialogHandsBackTheTypedCode)
{
    struct Case {
        const char* typed;
        bool confirm;
        const char* code;
    };
    // Blanks around the code are trimmed, and 20 typed digits are cut to 19. Confirming an empty
    // box still counts as an answer, an empty code, while a cancel gives no value at all; "none"
    // stands for that second case.
    for (const Case& k : {Case{"  A100 ", true, "A100"}, Case{"", true, ""}, Case{"B200", false, "none"},
                          Case{"12345678901234567890", true, "1234567890123456789"}}) {
        QString label;
        frm速查 dialog;
        run(dialog, [&](QWidget* w) {
            label = ui::find<QLabel>(w, S("Label1"))->text();
            QLineEdit* code = box(w, "txt紙品代號");
            ui::focus(code);
            QTest::keyClicks(code, S(k.typed));
            ui::click(button(w, k.confirm ? "scmd確定" : "scmd取消"));
        });
        EXPECT_EQ(label, S("紙品代號:"));
        EXPECT_EQ(dialog.code().has_value(), k.confirm) << k.typed;
        EXPECT_EQ(dialog.code().value_or(S("none")), S(k.code)) << k.typed;
    }
}

} // namespace
