// The copy dialog and the product quick-code dialog, driven as a user would.
#include "DbFixture.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CopyDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        registerMasterForms();
    }
    // Opens `name` modally; `act` runs on the shown dialog and must close it.
    void open(const char* name, const std::function<void(QWidget*)>& act)
    {
        std::unique_ptr<QWidget> w(createForm(S(name)));
        ui::whenModal([&](QWidget* m) {
            ui::settle();
            act(m);
            if (m->isVisible()) {
                ADD_FAILURE() << "still open";
                static_cast<QDialog*>(m)->reject();
            }
        });
        static_cast<QDialog*>(w.get())->exec();
    }
    static QLineEdit* box(QWidget* w, const char* name) { return ui::find<QLineEdit>(w, S(name)); }
    static QPushButton* button(QWidget* w, const char* name) { return ui::find<QPushButton>(w, S(name)); }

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
    for (const Case& k : {Case{"客戶", "新客戶代號:", "abc12345678", "ABC1234567", false},
                          Case{"廠商", "新廠商代號:", "v0123456789", "V012345678", false},
                          Case{"銷貨", "新銷貨單號:", "s1100305001", "S110030500", false},
                          Case{"進貨", "新採購單號:", "p1100305001", "P1100305001", true}}) {
        gCopyConfirmed = 0;
        gSelectedNo = S("K0012");
        gCopyKind = S(k.kind);
        QString proposed, date, label;
        bool dateShown = !k.dated;
        open("frm複製資料", [&](QWidget* w) {
            QLineEdit* code = box(w, "txt代號");
            proposed = code->text();
            date = box(w, "txt日期")->text();
            label = ui::find<QLabel>(w, S("lbl代號"))->text();
            dateShown = box(w, "txt日期")->isVisible() && ui::find<QLabel>(w, S("lbl日期"))->isVisible();
            if (k.dated) EXPECT_EQ(ui::find<QLabel>(w, S("lbl日期"))->text(), S("新採購日期:"));
            ui::focus(code);
            code->selectAll();
            QTest::keyClicks(code, S(k.typed));
            ui::click(button(w, "scmd複製"));
        });
        EXPECT_EQ(proposed, S("K0012")) << k.kind;
        EXPECT_EQ(date, S("1100305")) << k.kind;
        EXPECT_EQ(label, S(k.label)) << k.kind;
        EXPECT_EQ(dateShown, k.dated) << k.kind;
        EXPECT_EQ(gCopyConfirmed, -1) << k.kind;
        EXPECT_EQ(gSelectedNo, S(k.returned)) << k.kind;
        EXPECT_EQ(gCopyDate, S("1100305")) << k.kind;
    }
}

TEST_F(CopyDialog, APurchaseDateTakesDigitsAndIsZeroPadded)
{
    gCopyKind = S("進貨");
    gSelectedNo = S("P001");
    QString afterLetters, afterLeaving;
    QString focusAfterEnter;
    open("frm複製資料", [&](QWidget* w) {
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
        date->setText(S("991124"));
        button(w, "scmd複製")->click();
    });
    EXPECT_EQ(focusAfterEnter, S("txt日期"));
    EXPECT_EQ(afterLetters, S("99112-3"));
    EXPECT_EQ(afterLeaving, S("0991123"));
    EXPECT_EQ(gCopyDate, S("0991124"));
    EXPECT_EQ(gSelectedNo, S("P001"));
    EXPECT_EQ(gCopyConfirmed, -1);
}

TEST_F(CopyDialog, CancelOrTheCloseBoxCopiesNothingAndKeepsTheValues)
{
    for (int way = 0; way < 3; ++way) {
        gCopyConfirmed = 0;
        gCopyKind = S("客戶");
        gSelectedNo = S("K0012");
        gCopyDate = S("1100101");
        open("frm複製資料", [&](QWidget* w) {
            box(w, "txt代號")->setText(S("OTHER"));
            if (way == 0) ui::click(button(w, "scmd取消"));
            else if (way == 1) w->close();
            else ui::key(button(w, "scmd取消"), Qt::Key_Return);
        });
        EXPECT_EQ(gCopyConfirmed, 0) << way;
        EXPECT_EQ(gSelectedNo, S("K0012")) << way;
        EXPECT_EQ(gCopyDate, S("1100101")) << way;
    }
}

TEST_F(CopyDialog, ACodeWithBlanksComesBackTrimmedAndEnterOnCopyConfirms)
{
    gCopyKind = S("銷貨");
    gSelectedNo = S("S001");
    open("frm複製資料", [&](QWidget* w) {
        QLineEdit* code = box(w, "txt代號");
        code->setText(S("  S002 "));
        ui::focus(code);
        ui::key(code, Qt::Key_Return);   // the date row is hidden: on to 複製
        EXPECT_EQ(QApplication::focusWidget(), button(w, "scmd複製"));
        ui::key(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(gSelectedNo, S("S002"));
    EXPECT_EQ(gCopyConfirmed, -1);
}

TEST_F(CopyDialog, TheQuickCodeDialogHandsBackTheTypedCode)
{
    struct Case {
        const char* typed;
        bool confirm;
        int ok;
        const char* code;
    };
    for (const Case& k : {Case{"  A100 ", true, -1, "A100"}, Case{"", true, -1, ""}, Case{"B200", false, 0, "earlier"},
                          Case{"12345678901234567890", true, -1, "1234567890123456789"}}) {
        gDialogOk = -1;
        gProductFilterCode = S("earlier");
        QString label;
        open("frm速查", [&](QWidget* w) {
            label = ui::find<QLabel>(w, S("Label1"))->text();
            QLineEdit* code = box(w, "txt紙品代號");
            ui::focus(code);
            QTest::keyClicks(code, S(k.typed));
            ui::click(button(w, k.confirm ? "scmd確定" : "scmd取消"));
        });
        EXPECT_EQ(label, S("紙品代號:"));
        EXPECT_EQ(gDialogOk, k.ok) << k.typed;
        EXPECT_EQ(gProductFilterCode, S(k.code)) << k.typed;
    }
}

} // namespace
