#pragma once
// The record pattern's tests for every record window on a described table, one line each:
//
//   RECORD_WINDOW_TESTS(Bank, frm銀行基本資料)
//
// Three rows K01..K03 are written through the generic store (every text column a short value,
// dates a valid RocDate, numbers their row number); the window is then driven by keys and clicks:
// add, duplicate key, edit, query, navigation, delete, print range, and keys pressed again while
// a save or delete runs. The roster must name its key control "txt" + the key column.
#include "FormTest.h"
#include "support/EditLogin.h"
#include "ReportCapture.h"
#include "common/ResultGrid.h"
#include "common/core/Record.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Table.h"
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace test {

template <class Form>
class RecordWindowTest : public FormTest<Form> {
protected:
    void SetUp() override
    {
        FormTest<Form>::SetUp();
        EditLogin([&](LoginSettings& s) {
            s.user.isAdmin = QStringLiteral("Y");   // prints every record
            s.user.code.clear();
        });
    }

    // The window on three seeded rows K01, K02, K03.
    void openSeeded()
    {
        auto* made = new Form;
        table = made->table();
        for (int i = 1; i <= 3; ++i) WriteRecord(this->c(), *table, sample(i));
        this->open(made);
        ASSERT_EQ(shownKey(), QStringLiteral("K03"));
    }
    static QString keyOf(int i) { return QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')); }
    Record sample(int i) const
    {
        Record r;
        for (const db::Column& col : table->columns) {
            if (col.kind == db::Kind::Date) r.set(col.qname(), col.bytes == 5 ? QStringLiteral("11301") : QStringLiteral("1130101"));
            else if (col.isText()) r.set(col.qname(), LeftBytes(QStringLiteral("S%1").arg(i), col.bytes ? col.bytes : 10));
            else if (col.isNumber()) r.set(col.qname(), double(i));
        }
        r.set(KeyColumn(*table), keyOf(i));
        return r;
    }
    QString keyColumn() const { return KeyColumn(*table); }
    // The last message is a Yes/No question under `title`, Enter answering Yes.
    void expectQuestion(const QString& title)
    {
        const RecordedMessage& m = this->rec.last();
        EXPECT_EQ(m.title, title);
        EXPECT_EQ(m.icon, msg::Icon::Question);
        EXPECT_EQ(m.buttons, msg::Buttons::YesNo);
        EXPECT_EQ(m.defaultAnswer, msg::Answer::Yes);
    }
    QString shownKey() { return this->rf()->keyBox()->text(); }
    QString stored(const QString& column, const QString& key)
    {
        return VariantText(this->c().scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(db::sqlName(column), db::sqlName(table->name), db::sqlName(keyColumn())),
            {key}));
    }
    int rows() { return this->count(table->name); }
    // Every shown, editable text box of the record page but the key box gets `text` (numbers "5").
    void fillShownFields(const QString& text)
    {
        for (QLineEdit* box : this->rf()->recordPage()->template findChildren<QLineEdit*>()) {
            if (box == this->rf()->keyBox() || box->isReadOnly() || !box->isVisibleTo(this->rf()->recordPage())) continue;
            const db::Column* col = table->column(box->objectName().mid(3));
            ui::retype(box, col && col->isNumber() ? QStringLiteral("5") : text);
        }
    }
    // The column of the field that has the focus after a record is shown.
    QString focusColumn()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().mid(3) : QString();
    }

    const db::Table* table = nullptr;
};

TYPED_TEST_SUITE_P(RecordWindowTest);

TYPED_TEST_P(RecordWindowTest, AddsANewRecord)
{
    this->openSeeded();
    this->key(Qt::Key_F1);
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Add);
    ui::retype(this->rf()->keyBox(), QStringLiteral("K09"));
    this->fillShownFields(QStringLiteral("new"));
    this->rec.clear();
    this->key(Qt::Key_F8);
    EXPECT_EQ(this->rec.texts(), QStringList{QStringLiteral("資料儲存完畢!")});
    EXPECT_EQ(this->rows(), 4);
    EXPECT_EQ(this->stored(this->keyColumn(), QStringLiteral("K09")), QStringLiteral("K09"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TYPED_TEST_P(RecordWindowTest, RefusesADuplicateKeyAndKeepsThePage)
{
    this->openSeeded();
    this->key(Qt::Key_F1);
    ui::retype(this->rf()->keyBox(), QStringLiteral("K01"));
    this->fillShownFields(QStringLiteral("dup"));
    this->rec.clear();
    this->key(Qt::Key_F8);
    ASSERT_EQ(this->rec.count(), 1);
    EXPECT_EQ(this->rec.lastText(), this->rf()->duplicateKeyText());
    EXPECT_EQ(this->rec.lastTitle(), QStringLiteral("儲存錯誤"));
    EXPECT_EQ(this->rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(this->rows(), 3);
    EXPECT_EQ(this->stored(this->keyColumn(), QStringLiteral("K01")), QStringLiteral("K01"));
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(this->shownKey(), QStringLiteral("K01"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A key typed in a form of its own compares as the table's key does, alike on both engines:
// blanks around it go and letters become upper case as they are typed, so the stored key is met;
// a full-width letter, another count of leading zeros and an older row's lower-case key are
// other keys, stored beside it.
TYPED_TEST_P(RecordWindowTest, AKeyTypedInAnotherFormMeetsTheStoredKeyOrIsANewOne)
{
    this->openSeeded();
    Record older = this->sample(5);
    older.set(this->keyColumn(), QStringLiteral("k05"));
    WriteRecord(this->c(), *this->table, older);
    const struct {
        const char* typed;
        const char* stored;   // nullptr: refused as the stored key
    } cases[] = {
        {" K01", nullptr}, {"K01 ", nullptr}, {"k01", nullptr}, {"Ｋ01", "Ｋ01"}, {"K001", "K001"}, {"K05", "K05"},
    };
    int rows = 4, n = 0;
    for (const auto& t : cases) {
        const QString typed = QString::fromUtf8(t.typed);
        SCOPED_TRACE(typed.toStdString());
        if (this->rf()->currentMode() != RecordMode::Add) this->key(Qt::Key_F1);
        ASSERT_EQ(this->rf()->currentMode(), RecordMode::Add);
        // Keys type ASCII only: the full-width letter comes as an input method commits it.
        if (typed.front().unicode() < 0x80) ui::retype(this->rf()->keyBox(), typed);
        else ui::commitText(this->rf()->keyBox(), typed);
        this->fillShownFields(QStringLiteral("f") + QChar(u'a' + n++));   // no short name met twice
        this->rec.clear();
        this->key(Qt::Key_F8);
        if (!t.stored) {
            EXPECT_EQ(this->rec.texts(), QStringList{this->rf()->duplicateKeyText()});
            EXPECT_EQ(this->rec.lastTitle(), QStringLiteral("儲存錯誤"));
            EXPECT_EQ(this->rows(), rows);
            continue;
        }
        EXPECT_EQ(this->rec.texts(), QStringList{QStringLiteral("資料儲存完畢!")});
        EXPECT_EQ(this->rows(), ++rows);
        EXPECT_EQ(this->stored(this->keyColumn(), QString::fromUtf8(t.stored)), QString::fromUtf8(t.stored));
    }
    EXPECT_EQ(this->stored(this->keyColumn(), QStringLiteral("k05")), QStringLiteral("k05"));
}

TYPED_TEST_P(RecordWindowTest, EditsTheShownRecordAfterAsking)
{
    this->openSeeded();
    const QString column = this->focusColumn();
    ASSERT_FALSE(column.isEmpty());
    const QString before = this->stored(column, QStringLiteral("K03"));
    QWidget* box = QApplication::focusWidget();
    ui::retype(box, QStringLiteral("E7"));
    this->rec.answer(msg::Answer::No);
    this->key(Qt::Key_F8);
    EXPECT_EQ(this->rec.lastText(), QStringLiteral("確定更新此筆資料?"));
    this->expectQuestion(QStringLiteral("詢問"));
    EXPECT_EQ(this->stored(column, QStringLiteral("K03")), before);
    // No keeps what was typed, and the cursor where it was.
    EXPECT_EQ(QApplication::focusWidget(), box);
    if (auto* line = qobject_cast<QLineEdit*>(box)) EXPECT_EQ(line->text(), QStringLiteral("E7"));
    this->rec.clear();
    this->key(Qt::Key_F8);
    EXPECT_EQ(this->rec.texts(), QStringList({QStringLiteral("確定更新此筆資料?"), QStringLiteral("資料更新完畢!")}));
    EXPECT_EQ(this->stored(column, QStringLiteral("K03")), QStringLiteral("E7"));
    EXPECT_EQ(this->rows(), 3);
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Edit);
}

TYPED_TEST_P(RecordWindowTest, QueryListsEveryRowAndOpensTheChosenOne)
{
    this->openSeeded();
    this->key(Qt::Key_F2);
    EXPECT_EQ(this->listedKeys(), QStringList({QStringLiteral("K01"), QStringLiteral("K02"), QStringLiteral("K03")}));
    EXPECT_EQ(this->rf()->panelText(2), QStringLiteral("3"));
    auto* grid = ui::find<ResultGrid>(this->form, QStringLiteral("MSHFlexGrid1"));
    grid->setRow(2);
    ui::click(ui::find<QWidget>(this->form, QStringLiteral("scmd看此資料")));
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(this->shownKey(), QStringLiteral("K02"));
}

// Enter and the right button open the highlighted row, wherever the pointer is; a left click only
// selects, and a double click, a click on the heading or below the rows opens nothing. Over an
// empty list Enter and the right button do nothing.
TYPED_TEST_P(RecordWindowTest, TheQueryListOpensByEnterOrTheRightButtonOnly)
{
    this->openSeeded();
    const auto below = [](ResultGrid* g) { return QPoint(20, g->viewport()->height() - 5); };
    const auto row1 = [](ResultGrid* g) { return g->visualRect(g->model()->index(0, 0)).center(); };
    const auto heading = [](ResultGrid* g) { return g->horizontalHeader()->viewport(); };
    const struct {
        const char* what;
        std::function<void(ResultGrid*)> act;
        const char* opened;   // nullptr: the list stays
    } cases[] = {
        {"a click on another row", [&](ResultGrid* g) { ui::click(g->viewport(), Qt::LeftButton, row1(g)); }, nullptr},
        {"a double click on a row", [&](ResultGrid* g) { ui::doubleClickCell(g, g->model()->index(0, 0)); }, nullptr},
        {"a double click on the heading",
         [&](ResultGrid* g) {
             ui::click(heading(g), Qt::LeftButton, QPoint(20, 5));
             ui::doubleClick(heading(g), QPoint(20, 5));
         },
         nullptr},
        {"a double click below the rows",
         [&](ResultGrid* g) {
             ui::click(g->viewport(), Qt::LeftButton, below(g));
             ui::doubleClick(g->viewport(), below(g));
         },
         nullptr},
        {"the right button below the rows", [&](ResultGrid* g) { ui::click(g->viewport(), Qt::RightButton, below(g)); }, "K02"},
        {"the right button on another row", [&](ResultGrid* g) { ui::click(g->viewport(), Qt::RightButton, row1(g)); }, "K02"},
        {"Enter", [](ResultGrid* g) { ui::key(g, Qt::Key_Return); }, "K02"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        this->key(Qt::Key_F2);
        ASSERT_EQ(this->rf()->currentMode(), RecordMode::Query);
        auto* grid = ui::find<ResultGrid>(this->form, QStringLiteral("MSHFlexGrid1"));
        ASSERT_EQ(grid->dataRows(), 3);
        grid->setRow(2);
        grid->setFocus();
        k.act(grid);
        ui::settle();
        if (k.opened) {
            EXPECT_EQ(this->rf()->currentMode(), RecordMode::Edit);
            EXPECT_EQ(this->shownKey(), QString::fromUtf8(k.opened));
        } else {
            EXPECT_EQ(this->rf()->currentMode(), RecordMode::Query);
        }
        EXPECT_TRUE(this->rec.empty()) << this->rec.lastText().toStdString();
    }

    this->c().exec(QStringLiteral("DELETE FROM %1").arg(db::sqlName(this->table->name)));
    this->key(Qt::Key_F2);
    auto* grid = ui::find<ResultGrid>(this->form, QStringLiteral("MSHFlexGrid1"));
    ASSERT_EQ(grid->dataRows(), 0);
    grid->setFocus();
    ui::key(grid, Qt::Key_Return);
    ui::click(grid->viewport(), Qt::RightButton);
    ui::click(grid->viewport(), Qt::LeftButton);
    ui::settle();
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Query);
    EXPECT_TRUE(this->rec.empty()) << this->rec.lastText().toStdString();
}

TYPED_TEST_P(RecordWindowTest, NavigatesInKeyOrderAndStopsAtTheEnds)
{
    this->openSeeded();
    this->key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(this->shownKey(), QStringLiteral("K01"));
    this->key(Qt::Key_PageUp);
    EXPECT_EQ(this->rec.lastText(), QStringLiteral("目前的資料錄位置在第一筆!"));
    this->key(Qt::Key_PageDown);
    EXPECT_EQ(this->shownKey(), QStringLiteral("K02"));
    this->key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(this->shownKey(), QStringLiteral("K03"));
    this->rec.clear();
    this->key(Qt::Key_PageDown);
    EXPECT_EQ(this->rec.texts(), QStringList{QStringLiteral("目前的資料錄位置在最後一筆!")});
    EXPECT_EQ(this->shownKey(), QStringLiteral("K03"));
}

TYPED_TEST_P(RecordWindowTest, DeletesAfterAskingAndShowsTheHighestLeft)
{
    this->openSeeded();
    this->rec.answer(msg::Answer::No);
    this->key(Qt::Key_F3);
    EXPECT_EQ(this->rec.lastText(), QStringLiteral("確定要刪除此筆資料?"));
    this->expectQuestion(QStringLiteral("刪除詢問"));
    EXPECT_EQ(this->rows(), 3);
    EXPECT_EQ(this->shownKey(), QStringLiteral("K03")) << "No keeps the record shown";
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Edit);
    this->rec.clear();
    this->key(Qt::Key_F3);
    EXPECT_EQ(this->rec.texts(), QStringList({QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("資料刪除完畢!")}));
    EXPECT_EQ(this->rows(), 2);
    EXPECT_TRUE(this->stored(this->keyColumn(), QStringLiteral("K03")).isEmpty());
    EXPECT_EQ(this->shownKey(), QStringLiteral("K02"));
}

TYPED_TEST_P(RecordWindowTest, PrintsTheChosenRange)
{
    this->openSeeded();
    ReportCapture cap;
    this->key(Qt::Key_F4);
    ui::click(ui::find<QRadioButton>(this->form, QStringLiteral("sopt條件設定(2)")));
    ui::retype(this->edit("txt列印範圍(0)"), QStringLiteral("K01"));
    ui::retype(this->edit("txt列印範圍(1)"), QStringLiteral("K02"));
    ui::click(ui::find<QWidget>(this->form, QStringLiteral("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(QStringLiteral("txt") + this->keyColumn()),
              QStringList({QStringLiteral("K01"), QStringLiteral("K02")}));
}

// The preview is modal and the window waits for it; closed, it leaves the window on its print page
// with the focus on the key pressed. 列印 asks for the printer first; cancelled, nothing prints and
// the page stays. A range with nothing in it says so and opens neither.
TYPED_TEST_P(RecordWindowTest, PreviewAndPrintLeaveTheWindowOnItsPrintPage)
{
    this->openSeeded();
    this->key(Qt::Key_F4);
    ASSERT_EQ(this->rf()->currentMode(), RecordMode::Print);
    auto* preview = ui::find<QWidget>(this->form, QStringLiteral("ssc預覽列印"));
    auto* print = ui::find<QWidget>(this->form, QStringLiteral("ssc列印"));
    QString shown;
    int pages = 0;
    ui::whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        EXPECT_TRUE(this->form->isVisible());
        if (auto* pv = d->findChild<QPrintPreviewWidget*>()) pages = pv->pageCount();
        shown = d->windowTitle();
        ui::key(d, Qt::Key_Escape);
        if (d->isVisible()) d->reject();
    });
    preview->setFocus();
    ui::click(preview);
    EXPECT_FALSE(shown.isEmpty()) << "no preview";
    EXPECT_GE(pages, 1);
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(this->form->window()->focusWidget(), preview);

    bool asked = false;
    ui::whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QPrintDialog*>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        asked = true;
        d->reject();
    });
    print->setFocus();
    ui::click(print);
    EXPECT_TRUE(asked) << "printed without the printer dialog";
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(this->rec.texts().isEmpty()) << this->rec.texts().join(QStringLiteral(" / ")).toStdString();

    ReportCapture cap;
    ui::click(ui::find<QRadioButton>(this->form, QStringLiteral("sopt條件設定(2)")));
    ui::retype(this->edit("txt列印範圍(0)"), QStringLiteral("K08"));
    ui::retype(this->edit("txt列印範圍(1)"), QStringLiteral("K09"));
    ui::click(preview);
    EXPECT_TRUE(cap.empty());
    ASSERT_FALSE(this->rec.texts().isEmpty());
    EXPECT_EQ(this->rf()->currentMode(), RecordMode::Print);
}

// A save key pressed again before the first save has returned (auto-repeat) is dropped.
TYPED_TEST_P(RecordWindowTest, SaveKeysPressedDuringASaveSaveOnce)
{
    this->openSeeded();
    this->key(Qt::Key_F1);
    ui::retype(this->rf()->keyBox(), QStringLiteral("K09"));
    this->fillShownFields(QStringLiteral("once"));
    this->rec.clear();
    QWidget* focused = QApplication::focusWidget();
    ui::queueKey(focused, Qt::Key_F8);
    ui::queueKey(focused, Qt::Key_F8);
    ui::settle();
    EXPECT_EQ(this->rec.texts(), QStringList{QStringLiteral("資料儲存完畢!")});
    EXPECT_EQ(this->rows(), 4);
}

// So is a delete key: the second one must not delete the record shown after the first.
TYPED_TEST_P(RecordWindowTest, DeleteKeysPressedDuringADeleteDeleteOnce)
{
    this->openSeeded();
    this->rec.clear();
    QWidget* focused = QApplication::focusWidget();
    ui::queueKey(focused, Qt::Key_F3);
    ui::queueKey(focused, Qt::Key_F3);
    ui::settle();
    EXPECT_EQ(this->rec.texts(), QStringList({QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("資料刪除完畢!")}));
    EXPECT_EQ(this->rows(), 2);
    EXPECT_FALSE(this->stored(this->keyColumn(), QStringLiteral("K02")).isEmpty());
}

REGISTER_TYPED_TEST_SUITE_P(RecordWindowTest, AddsANewRecord, RefusesADuplicateKeyAndKeepsThePage,
                            AKeyTypedInAnotherFormMeetsTheStoredKeyOrIsANewOne,
                            EditsTheShownRecordAfterAsking, QueryListsEveryRowAndOpensTheChosenOne,
                            TheQueryListOpensByEnterOrTheRightButtonOnly,
                            NavigatesInKeyOrderAndStopsAtTheEnds, DeletesAfterAskingAndShowsTheHighestLeft,
                            PrintsTheChosenRange, PreviewAndPrintLeaveTheWindowOnItsPrintPage, SaveKeysPressedDuringASaveSaveOnce,
                            DeleteKeysPressedDuringADeleteDeleteOnce);

} // namespace test

#define RECORD_WINDOW_TESTS(Prefix, Form) \
    namespace test { INSTANTIATE_TYPED_TEST_SUITE_P(Prefix, RecordWindowTest, Form); }
