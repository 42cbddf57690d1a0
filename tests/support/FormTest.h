#pragma once
// A window test: a fresh database, the window shown and activated as the main window opens it,
// its controls found by name.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "MessageRecorder.h"
#include "Ui.h"
#include "common/FormInput.h"
#include "common/RecordForm.h"
#include "common/ResultGrid.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <vector>

namespace test {

// F2 brings the query page of `form` up with the focus outside its list, so that Enter opens
// nothing, for a fresh query and for the remembered one; 確 定 of the condition frame gives the list
// the focus, and Enter then opens the current row in edit mode. Needs a row to list.
inline void ExpectQueryListFocusedOnlyByConfirm(RecordForm* form)
{
    const auto key = [&](Qt::Key k) {
        QWidget* w = QApplication::focusWidget();
        ui::key(w && form->isAncestorOf(w) ? w : form, k);
        ui::settle();
    };
    auto* list = ui::find<ResultGrid>(form, QStringLiteral("MSHFlexGrid1"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        key(Qt::Key_F2);
        ASSERT_EQ(form->currentMode(), RecordMode::Query);
        ASSERT_GE(list->dataRows(), 1);
        EXPECT_NE(QApplication::focusWidget(), list);
        // Nor in a box of the condition frame hidden behind it.
        EXPECT_TRUE(!QApplication::focusWidget() || QApplication::focusWidget()->isVisible());
        key(Qt::Key_Return);
        EXPECT_EQ(form->currentMode(), RecordMode::Query);
        key(Qt::Key_F1);
        EXPECT_EQ(form->currentMode(), RecordMode::Add);
    }
    key(Qt::Key_F2);
    ui::click(ui::find<QPushButton>(form, QStringLiteral("scmd查詢條件")));
    ui::click(ui::find<QPushButton>(form, QStringLiteral("scmd確定")));
    EXPECT_EQ(QApplication::focusWidget(), list);
    ui::key(list, Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(form->currentMode(), RecordMode::Edit);
}

// A later F2 with the account option chosen empties its condition box behind the list, where the
// condition frame is hidden: the cursor is left in no hidden box, and a key typed then lands in none.
inline void ExpectALaterAccountSearchLeavesTheCursorInNoHiddenBox(RecordForm* form)
{
    const auto key = [&](Qt::Key k) {
        QWidget* w = QApplication::focusWidget();
        ui::key(w && form->isAncestorOf(w) ? w : form, k);
        ui::settle();
    };
    auto* box = ui::find<QLineEdit>(form, QStringLiteral("txt查詢內容(0)"));
    key(Qt::Key_F2);
    ASSERT_EQ(form->currentMode(), RecordMode::Query);
    ui::click(ui::find<QPushButton>(form, QStringLiteral("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, QStringLiteral("sopt查詢條件(1)")));
    EXPECT_EQ(QApplication::focusWidget(), box);
    ui::click(ui::find<QPushButton>(form, QStringLiteral("scmd確定")));
    for (Qt::Key back : {Qt::Key_F1, Qt::Key_F2}) {
        SCOPED_TRACE(back == Qt::Key_F1 ? "after add" : "again at once");
        if (back == Qt::Key_F1) key(back);
        key(Qt::Key_F2);
        ASSERT_EQ(form->currentMode(), RecordMode::Query);
        ASSERT_FALSE(box->isVisible());
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(!focus || focus->isVisible()) << qPrintable(focus->objectName());
        EXPECT_NE(focus, box);
        key(Qt::Key_7);
        EXPECT_EQ(box->text(), QString());
    }
}

// On the query page of `form`, a condition that finds nothing: 看此資料 is off and Enter and the
// right button open nothing; 取消 of the condition frame turns it on again, and it then opens the
// blank number, whose display fails with `failure` and leaves the record page's inputs locked (an
// empty `failure`: it opens nothing).
inline void ExpectViewOverAnEmptyListOpensTheBlankNumber(RecordForm* form, MessageRecorder& rec, const QString& failure,
                                                        const QString& numberBox)
{
    const auto button = [&](const char* name) { return ui::find<QPushButton>(form, QString::fromUtf8(name)); };
    ui::click(button("scmd查詢條件"));
    ui::retype(ui::find<QLineEdit>(form, QStringLiteral("txt查詢內容(0)")), QStringLiteral("NONE"));
    ui::click(button("scmd確定"));
    auto* list = ui::find<ResultGrid>(form, QStringLiteral("MSHFlexGrid1"));
    ASSERT_EQ(list->dataRows(), 0);
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    rec.clear();
    ui::key(list, Qt::Key_Return);
    ui::click(list->viewport(), Qt::RightButton, QPoint(20, 5));
    EXPECT_EQ(rec.count(), 0);
    EXPECT_EQ(form->currentMode(), RecordMode::Query);

    ui::click(button("scmd查詢條件"));
    ui::click(button("scmd取消"));
    EXPECT_TRUE(button("scmd看此資料")->isEnabled());
    ui::click(button("scmd看此資料"));
    ui::settle();
    if (failure.isEmpty()) {
        EXPECT_EQ(rec.count(), 0);
        EXPECT_EQ(form->currentMode(), RecordMode::Query);
        return;
    }
    EXPECT_EQ(rec.texts(), QStringList{failure});
    EXPECT_EQ(form->currentMode(), RecordMode::Edit);
    auto* number = ui::find<QLineEdit>(form, numberBox);
    EXPECT_TRUE(number->isVisible());
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_TRUE(IsLocked(number));
}

// After a record that could not be shown: the save says no success, and neither it nor the delete
// (its question answered Yes) changes a row of `rows`.
inline void ExpectSaveAndDeleteWriteNothing(RecordForm* form, MessageRecorder& rec, const std::function<QString()>& rows)
{
    const QString before = rows();
    for (const char* key : {"save", "del"}) {
        rec.clear();
        ui::click(ui::find<QToolButton>(form, QString::fromUtf8(key)));
        ui::settle();
        EXPECT_EQ(rows(), before) << key << ": " << rec.texts().join(QStringLiteral(" / ")).toStdString();
        if (QByteArray(key) == "save") EXPECT_FALSE(rec.texts().contains(QStringLiteral("資料儲存完畢!")));
    }
}


// `act`, a save or a delete, run while `table` is renamed away: its last message is the database's
// words naming the table, under `title` with the stop icon, the pointer is the normal one, and, the
// table back, every table of the database is as before.
inline void ExpectFailsWhileTableIsMissing(db::Connection& c, MessageRecorder& rec, const QString& table, const QString& title,
                                           const std::function<void()>& act)
{
    const QString before = DumpDatabase(c);
    c.execScript(QStringLiteral("ALTER TABLE %1 RENAME TO %1_x").arg(table));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    act();
    ui::settle();
    c.execScript(QStringLiteral("ALTER TABLE %1_x RENAME TO %1").arg(table));
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.last().title, title);
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(rec.last().text.contains(table)) << rec.last().text.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(DumpDatabase(c), before);
}

// Each way out of `form` asks `question` once (Yes/No with Yes the default, question icon, the program's
// title); answered No, the window stays and `kept` checks what was typed is still there.
inline void ExpectEachWayOutAsks(MessageRecorder& rec, const QPointer<QWidget>& form,
                                 const std::vector<std::pair<const char*, std::function<void()>>>& ways,
                                 const QString& question, const std::function<void()>& kept = [] {})
{
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        rec.clear();
        rec.answer(msg::Answer::No);
        leave();
        ui::settle();
        ASSERT_TRUE(form && form->isVisible());
        ASSERT_EQ(rec.texts(), QStringList{question});
        EXPECT_EQ(rec.last().icon, msg::Icon::Question);
        EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
        EXPECT_EQ(rec.last().defaultAnswer, msg::Answer::Yes);
        EXPECT_EQ(rec.last().title, QString());
        kept();
    }
}

// Three records in the window's order, the window showing numbers[2], from which 上一筆 goes to
// numbers[1] and 第一筆 to numbers[0]. After the shown record was removed elsewhere (`remove`),
// `step("previous")` lands on the last record unsaid, and `step("next")` from a removed first
// record stays with the last-record notice.
inline void ExpectStepsFromARemovedRecordStartFromTheEnd(MessageRecorder& rec, const QStringList& numbers,
                                                        const std::function<QString()>& shown,
                                                        const std::function<void(const char*)>& step,
                                                        const std::function<void(const QString&)>& remove)
{
    ASSERT_EQ(numbers.size(), 3);
    ASSERT_EQ(shown(), numbers[2]);
    step("previous");
    ASSERT_EQ(shown(), numbers[1]);
    remove(numbers[1]);
    rec.clear();
    step("previous");
    EXPECT_EQ(shown(), numbers[2]);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(QStringLiteral(" / ")).toStdString();
    step("first");
    ASSERT_EQ(shown(), numbers[0]);
    remove(numbers[0]);
    step("next");
    EXPECT_EQ(shown(), numbers[0]);
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("目前的資料錄位置在最後一筆!")});
}

// The last record left, shown in `form`, then removed elsewhere (`remove`): 第一筆 finds no other and
// shows it again, and so does the reload (answered Yes); each names the failed display `failure`
// and leaves the page as `emptied` expects it.
inline void ExpectTheStepAndReloadOfARemovedLastRecordFail(MessageRecorder& rec, RecordForm* form, const QString& failure,
                                                          const std::function<void()>& remove,
                                                          const std::function<void()>& emptied)
{
    remove();
    rec.clear();
    ui::click(form->toolButton(QStringLiteral("first")));
    EXPECT_EQ(rec.texts(), QStringList{failure});
    emptied();
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(form->toolButton(QStringLiteral("reload")));
    EXPECT_EQ(rec.texts(), (QStringList{QStringLiteral("確定要還原此筆資料?"), failure}));
    emptied();
}

template <class Form>
class FormTest : public DbTest {
protected:
    // Shows and activates `made` (a new Form when none is given).
    Form* open(Form* made = nullptr)
    {
        form = made ? made : new Form;
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
        return static_cast<Form*>(form.data());
    }
    // Opens a new Form on what a caller asks for (the record of `request.key`, ...).
    Form* openOn(const OpenRequest& request)
    {
        auto* made = new Form;
        made->openOn(request);
        return open(made);
    }
    void TearDown() override
    {
        delete form.data();
        ui::settle();
        DbTest::TearDown();
    }

    QLineEdit* edit(const char* name) { return ui::find<QLineEdit>(form, QString::fromUtf8(name)); }
    QComboBox* combo(const char* name) { return ui::find<QComboBox>(form, QString::fromUtf8(name)); }
    QToolButton* tool(const char* key) { return ui::find<QToolButton>(form, QString::fromUtf8(key)); }
    RecordForm* rf() { return static_cast<RecordForm*>(form.data()); }
    // A key at window level, sent to whatever has the focus (or the window).
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ui::key(w && form->isAncestorOf(w) ? w : form.data(), k, mods);
    }
    // A page's back button returns to the mode of the last toolbar click, not to the mode a
    // function key left: `clicked` pressed in edit mode, then F1 and `pageKey`, then `back`.
    void expectBackFollowsTheToolbarNotTheKeys(const char* clicked = "search", Qt::Key pageKey = Qt::Key_F4,
                                               const char* back = "ssc回前畫面_列印")
    {
        ui::click(tool(clicked));
        ASSERT_NE(rf()->currentMode(), RecordMode::Edit);
        key(Qt::Key_F1);
        key(pageKey);
        ASSERT_NE(rf()->currentMode(), RecordMode::Add);
        ui::click(ui::find<QAbstractButton>(form, QString::fromUtf8(back)));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit) << clicked << " was clicked in edit mode";
    }
    // The keys of the rows the query page lists (its last column, the key again).
    QStringList listedKeys()
    {
        auto* grid = ui::find<ResultGrid>(form, QStringLiteral("MSHFlexGrid1"));
        QStringList keys;
        for (int r = 1; r <= grid->dataRows(); ++r) keys << grid->textMatrix(r, grid->cols() - 1);
        return keys;
    }
    // A save's checks one at a time: each case, from `start`, breaks its field (and, to show the
    // order, the next one), presses the save key (or `pressSave`) and expects its message alone,
    // under its title with its icon, and the focus on its field (none to look at: null).
    struct CheckCase {
        const char* refused;
        std::function<void()> breakFields;
        const char* text;
        const char* title;
        msg::Icon icon;
        const char* focus;
    };
    void expectChecksInOrder(const std::vector<CheckCase>& cases, const std::function<void()>& start,
                             const std::function<void()>& pressSave = {})
    {
        for (const CheckCase& k : cases) {
            SCOPED_TRACE(k.refused);
            start();
            k.breakFields();
            rec.clear();
            if (pressSave) pressSave();
            else key(Qt::Key_F8);
            ui::settle();
            EXPECT_EQ(rec.texts(), QStringList{QString::fromUtf8(k.text)});
            EXPECT_EQ(rec.lastTitle(), QString::fromUtf8(k.title));
            if (!rec.empty()) EXPECT_EQ(rec.last().icon, k.icon);
            if (!k.focus) continue;
            QWidget* field = ui::find<QWidget>(form, QString::fromUtf8(k.focus));
            QWidget* focused = QApplication::focusWidget();
            EXPECT_TRUE(focused && (focused == field || field->isAncestorOf(focused)))
                << (focused ? focused->objectName().toStdString() : std::string("no focus"));
        }
    }
    // Each way out asks `question` once (Yes/No, question icon, the program's title); answered No,
    // the window stays and `kept` checks what was typed is still there.
    using WayOut = std::pair<const char*, std::function<void()>>;
    void expectEachWayOutAsks(const std::vector<WayOut>& ways, const QString& question, const std::function<void()>& kept)
    {
        ExpectEachWayOutAsks(rec, form, ways, question, kept);
    }
    int count(const char* table)
    {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).toInt();
    }

    QPointer<QWidget> form;
};

} // namespace test
