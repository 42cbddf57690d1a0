// The record window pattern, driven through keys and clicks on the phrase master.
#include "MasterTest.h"
#include "WindowPaints.h"
#include "common/FormInput.h"
#include "common/core/RocDate.h"
#include "master/frm片語基本資料.h"
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

namespace record_form_test {
using namespace mt;

namespace {

class RecordFormTest : public FormTest<frm片語基本資料> {
protected:
    void seed()
    {
        addPhrase(c(), S("01-001"), S("01-計價單位"), S("磅"));
        addPhrase(c(), S("01-002"), S("01-計價單位"), S("令"));
        addPhrase(c(), S("03-001"), S("03-倉別"), S("總倉"));
        addPhrase(c(), S("03-002"), S("03-倉別"), S("二倉"));
    }
    QString shownKey() { return edit("txt代號")->text(); }
};

TEST_F(RecordFormTest, OpensInEditModeOnTheHighestKey)
{
    seed();
    open();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(shownKey(), S("03-002"));
    EXPECT_EQ(edit("txt內容")->text(), S("二倉"));
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic基本資料"))->isVisible());
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic查詢明細表"))->isVisible());
    EXPECT_TRUE(tool("edit")->isChecked());
    EXPECT_FALSE(tool("add")->isChecked());
    // The key and the category are read-only; the phrase is open for typing and has the focus.
    EXPECT_TRUE(edit("txt代號")->isReadOnly());
    EXPECT_TRUE(IsLocked(combo("cbo類別")));
    EXPECT_FALSE(edit("txt內容")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt內容"));
    for (const char* k : {"reload", "del", "first", "previous", "next", "last", "save"})
        EXPECT_TRUE(tool(k)->isEnabled()) << k;
}

// The toolbar's keys stand in five groups, a rule between each two: the modes, 還原 and 刪除,
// the moves, 儲存 on its own, 離開.
TEST_F(RecordFormTest, TheToolbarKeysStandInTheirGroups)
{
    seed();
    open();
    QStringList keys;
    for (QAction* a : ui::find<QToolBar>(form, S("Toolbar1"))->actions()) keys << (a->isSeparator() ? S("-") : a->objectName());
    EXPECT_EQ(keys.join(S(" ")), S("add edit search print - reload del - first previous next last - save - exit"));
}

TEST_F(RecordFormTest, TheWindowIsPaintedWithItsRecordOnceOpenedAndAfterEachStep)
{
    struct PaintCount : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } paints;
    seed();
    auto* made = new frm片語基本資料;
    QLineEdit* box = ui::find<QLineEdit>(made, S("txt內容"));
    box->installEventFilter(&paints);
    open(made);
    EXPECT_EQ(box->text(), S("二倉"));
    EXPECT_GT(paints.n, 0);   // not left blank after the opening load
    paints.n = 0;
    key(Qt::Key_PageUp);
    ui::settle();
    EXPECT_EQ(box->text(), S("總倉"));
    EXPECT_GT(paints.n, 0);
    box->removeEventFilter(&paints);
}

TEST_F(RecordFormTest, TheOpeningLoadPaintsNothingUntilTheRecordIsThere)
{
    // What the phrase box shows at each of its paints: the opening load (the list fills, the
    // highest key, the record) draws no half-loaded page.
    struct PaintedTexts : QObject {
        QStringList texts;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) texts << static_cast<QLineEdit*>(o)->text();
            return false;
        }
    } painted;
    seed();
    auto* made = new frm片語基本資料;
    QLineEdit* box = ui::find<QLineEdit>(made, S("txt內容"));
    box->installEventFilter(&painted);
    open(made);
    ASSERT_FALSE(painted.texts.isEmpty());
    for (const QString& t : std::as_const(painted.texts)) EXPECT_EQ(t, S("二倉"));
    box->removeEventFilter(&painted);
}

// A record shown anew (a step, a find, a reload, the display after a save) paints the record page
// once, with that record and its looks: never the old record with the inputs unlocked, nor the
// record page again before the record is there.
TEST_F(RecordFormTest, EachRecordShownAnewPaintsThePageOnceAsItEnds)
{
    seed();
    open();
    QLineEdit* keyBox = edit("txt代號");
    QLineEdit* text = edit("txt內容");
    test::PaintPasses paints(ui::find<QWidget>(form, S("pic基本資料")), [&] {
        return keyBox->text() + S(" ") + text->text() + (keyBox->isReadOnly() ? S(" key fixed") : S(" key open"));
    });
    // A paging key is released after the count: the release repaints the caret, no part of the move.
    Qt::Key held = Qt::Key_unknown;
    const auto press = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [&held, k, mods] {
            QTest::keyPress(QApplication::focusWidget(), k, mods);
            held = k;
        };
    };
    const auto click = [this](const char* name) { return [this, name] { ui::click(tool(name)); }; };
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"Page Up", press(Qt::Key_PageUp)},
        {"Ctrl+Home", press(Qt::Key_Home, Qt::ControlModifier)},
        {"next", click("next")},
        {"last", click("last")},
        {"previous", click("previous")},
        {"first", click("first")},
        {"reload", [&] {
             rec.answer(msg::Answer::Yes);
             ui::retype(text, S("typed"));
             paints.clear();
             ui::click(tool("reload"));
         }},
        {"a find", [&] {
             key(Qt::Key_F2);
             auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
             grid->setRow(3);
             paints.clear();
             ui::click(ui::find<QWidget>(form, S("scmd看此資料")));
         }},
        {"a save under a new key", [&] {
             rec.answer(msg::Answer::Yes);
             ui::click(keyBox);
             ui::retype(keyBox, S("03-009"));
             paints.clear();
             press(Qt::Key_F8)();
         }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        const QString before = keyBox->text();
        paints.drain();
        act();
        ui::settle();
        EXPECT_EQ(paints.seen, QStringList{keyBox->text() + S(" ") + text->text() + S(" key fixed")}) << before.toStdString();
        if (held != Qt::Key_unknown) QTest::keyRelease(QApplication::focusWidget(), std::exchange(held, Qt::Key_unknown));
        ui::settle();
    }
    EXPECT_EQ(c().scalar(S("SELECT 內容 FROM 片語資料 WHERE 代號 = '03-009'")).toString(), text->text());
}

// While a step loads, the hourglass shows and pending events run (a timer due meanwhile fires),
// but the window waits to be painted until the record is there.
TEST_F(RecordFormTest, AStepShowsTheHourglassAndLetsEventsRunWhileItLoads)
{
    seed();
    open();
    QLineEdit* text = edit("txt內容");
    test::PaintPasses paints(ui::find<QWidget>(form, S("pic基本資料")), [&] { return text->text(); });
    bool fired = false;
    QTimer::singleShot(0, form, [&] {
        fired = true;
        EXPECT_TRUE(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        EXPECT_EQ(text->text(), S("二倉"));   // the step has not shown its record yet
        EXPECT_TRUE(paints.seen.isEmpty());
    });
    QTest::keyPress(text, Qt::Key_PageUp);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(QApplication::overrideCursor());
    ui::settle();
    EXPECT_EQ(paints.seen, QStringList{S("總倉")});
    QTest::keyRelease(text, Qt::Key_PageUp);
}

TEST_F(RecordFormTest, EmptyTableSaysSoAndLocksThePage)
{
    open();
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_TRUE(edit("txt內容")->isReadOnly());
    EXPECT_TRUE(edit("txt備註")->isReadOnly());
    EXPECT_TRUE(edit("txt代號")->text().isEmpty());
    for (const char* k : {"reload", "del", "first", "previous", "next", "last", "save"})
        EXPECT_FALSE(tool(k)->isEnabled()) << k;
    for (const char* k : {"add", "edit", "search", "print", "exit"}) EXPECT_TRUE(tool(k)->isEnabled()) << k;
    // Page Down and F8 do nothing now.
    rec.clear();
    key(Qt::Key_PageDown);
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.empty());
    // Add mode unlocks the page again.
    key(Qt::Key_F1);
    EXPECT_FALSE(edit("txt內容")->isReadOnly());
    EXPECT_EQ(shownKey(), S("01-001"));
}

TEST_F(RecordFormTest, PageUpAndDownStopAtTheEndsKeepingUnsavedEdits)
{
    seed();
    open();
    key(Qt::Key_PageUp);
    EXPECT_EQ(shownKey(), S("03-001"));
    key(Qt::Key_PageDown);
    EXPECT_EQ(shownKey(), S("03-002"));

    ui::retype(edit("txt內容"), S("unsaved"));
    rec.clear();
    // The shown record found still stored with the step: the table is known not to be empty.
    const QStringList sent = test::StatementsSent(c(), [&] { key(Qt::Key_PageDown); });
    EXPECT_EQ(sent.size(), 2) << sent.join(S(" / ")).toStdString();
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在最後一筆!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(shownKey(), S("03-002"));
    EXPECT_EQ(edit("txt內容")->text(), S("unsaved"));
    EXPECT_TRUE(edit("txt代號")->isReadOnly());

    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(shownKey(), S("01-001"));
    ui::retype(edit("txt備註"), S("memo"));
    rec.clear();
    key(Qt::Key_PageUp, Qt::ShiftModifier);   // any modifier
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(shownKey(), S("01-001"));
    EXPECT_EQ(edit("txt備註")->text(), S("memo"));
    // Nothing was written.
    EXPECT_EQ(c().scalar(S("SELECT 內容 FROM 片語資料 WHERE 代號 = '03-002'")).toString(), S("二倉"));
}

TEST_F(RecordFormTest, CtrlHomeAndCtrlEndActOnlyWithCtrlAlone)
{
    seed();
    open();
    key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownKey(), S("03-002"));
    key(Qt::Key_Home);
    EXPECT_EQ(shownKey(), S("03-002"));
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(shownKey(), S("01-001"));
    key(Qt::Key_End, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(shownKey(), S("01-001"));
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(shownKey(), S("03-002"));
    EXPECT_TRUE(rec.empty());
}

TEST_F(RecordFormTest, TheStatusBarShowsTodaysDateInEveryMode)
{
    const ScopedToday today(QDate(2026, 12, 28));
    seed();
    open();
    auto* status = ui::find<QWidget>(form, S("StatusBar1"));
    bool captioned = false;
    for (QLabel* l : status->findChildren<QLabel*>()) captioned = captioned || (l->text() == S("系統日期") && l->isVisible());
    EXPECT_TRUE(captioned);
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F1}) {
        EXPECT_EQ(rf()->panelText(4), S("2026/12/28")) << rf()->currentMode();
        key(k);
    }
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(rf()->panelText(4), S("2026/12/28"));
}

TEST_F(RecordFormTest, RecordKeysDoNothingOnTheQueryAndPrintPages)
{
    seed();
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic查詢明細表"))->isVisible());
    EXPECT_EQ(rf()->panelText(1), S("查詢筆數"));
    EXPECT_EQ(rf()->panelText(2), S("4"));
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_F8, Qt::Key_PageUp, Qt::Key_PageDown}) key(k);
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic列印"))->isVisible());
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_F8, Qt::Key_PageUp, Qt::Key_PageDown}) key(k);
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(count("片語資料"), 4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    // F1 acts on every page; F3 is disabled in add mode.
    key(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.empty());
}

// A long list shows its first screenful before the rest is read, and ends whole: every row once,
// in key order, the count in the status bar.
TEST_F(RecordFormTest, ALongQueryListShowsItsFirstRowsAtOnceAndEndsWhole)
{
    constexpr int kRows = 2600;
    {
        db::Transaction tx(c());
        for (int i = kRows; i >= 1; --i) addPhrase(c(), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), S("01-計價單位"), S("令"));
        tx.commit();
    }
    open();
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    struct RowsAtPaint : QObject {
        ResultGrid* grid = nullptr;
        std::vector<int> seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) seen.push_back(grid->dataRows());
            return false;
        }
    } paints;
    paints.grid = grid;
    grid->viewport()->installEventFilter(&paints);
    key(Qt::Key_F2);
    grid->viewport()->removeEventFilter(&paints);
    EXPECT_TRUE(rec.empty());
    ASSERT_FALSE(paints.seen.empty());
    const int rows = grid->dataRows();
    const int firstPainted = *std::find_if(paints.seen.begin(), paints.seen.end(), [](int n) { return n > 0; });
    EXPECT_LT(firstPainted, kRows);   // painted before the list was whole
    EXPECT_GE(firstPainted, grid->viewport()->height() / std::max(grid->rowHeight(0), 1));   // a screenful
    ASSERT_EQ(rows, kRows);
    EXPECT_FALSE(grid->canFetchMore());
    EXPECT_EQ(rf()->panelText(2), QString::number(kRows));
    for (int r = 1; r <= rows; ++r)
        if (grid->hiddenKey(r) != QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0'))) {
            ADD_FAILURE() << "row " << r << " holds " << grid->hiddenKey(r).toStdString();
            break;
        }
    // The connection is free again: the first row opens on the record page.
    ui::click(ui::find<QWidget>(form, S("scmd看此資料")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(shownKey(), S("000001"));
}

TEST_F(RecordFormTest, KeyChangeIsAskedOnceAndSavesUnderTheNewKey)
{
    seed();
    open();
    // In add mode a click on the key box asks nothing.
    key(Qt::Key_F1);
    ui::click(edit("txt代號"));
    EXPECT_TRUE(rec.empty());

    ui::click(tool("edit"));
    ASSERT_EQ(shownKey(), S("03-002"));
    rec.answer(msg::Answer::No);
    ui::click(edit("txt代號"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("確定修改代號?"));
    EXPECT_EQ(rec.lastTitle(), S("詢問"));
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_TRUE(edit("txt代號")->isReadOnly());
    EXPECT_FALSE(rf()->codeEditConfirmed());

    ui::click(edit("txt代號"));   // Yes
    EXPECT_TRUE(rf()->codeEditConfirmed());
    EXPECT_FALSE(edit("txt代號")->isReadOnly());
    ui::click(edit("txt代號"));
    EXPECT_EQ(rec.count(), 2);    // a second click asks nothing

    ui::retype(edit("txt代號"), S("03-009"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.contains(S("確定更新此筆資料?")));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 片語資料 WHERE 代號 = '03-002'")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT 內容 FROM 片語資料 WHERE 代號 = '03-009'")).toString(), S("二倉"));
    // Shown again under the new key, the key read-only again.
    EXPECT_EQ(rf()->currentKey(), S("03-009"));
    EXPECT_EQ(shownKey(), S("03-009"));
    EXPECT_FALSE(rf()->codeEditConfirmed());
    EXPECT_TRUE(edit("txt代號")->isReadOnly());
    // Any mouse button pressed on the key box asks; a double click asks once.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        rec.clear();
        rec.answer(msg::Answer::No);
        ui::click(edit("txt代號"), button);
        EXPECT_EQ(rec.texts(), QStringList{S("確定修改代號?")}) << int(button);
    }
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::click(edit("txt代號"));
    ui::doubleClick(edit("txt代號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改代號?")});
    EXPECT_FALSE(rf()->codeEditConfirmed());
}

TEST_F(RecordFormTest, EscClosesAnUnsavedAddWithoutAsking)
{
    seed();
    open();
    key(Qt::Key_F1);
    ui::type(edit("txt內容"), S("not saved"));
    key(Qt::Key_Escape);
    ui::settle();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(count("片語資料"), 4);
}

TEST_F(RecordFormTest, EditKeyGoesToTheHighestAndReloadDropsEdits)
{
    seed();
    open();
    key(Qt::Key_Home, Qt::ControlModifier);
    ui::retype(edit("txt內容"), S("changed"));
    rec.answer(msg::Answer::No);
    ui::click(tool("reload"));
    EXPECT_EQ(rec.lastText(), S("確定要還原此筆資料?"));
    EXPECT_EQ(rec.lastTitle(), S("還原詢問"));
    EXPECT_EQ(edit("txt內容")->text(), S("changed"));
    ui::click(tool("reload"));
    EXPECT_EQ(edit("txt內容")->text(), S("磅"));
    ui::click(tool("edit"));
    EXPECT_EQ(shownKey(), S("03-002"));
}

TEST_F(RecordFormTest, BackFromTheQueryPageRestoresPageAndFocus)
{
    seed();
    open();
    ui::focus(edit("txt備註"));
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic基本資料"))->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt備註"));
    EXPECT_TRUE(tool("save")->isEnabled());
    // Query -> print -> back alternates between those two pages.
    key(Qt::Key_F2);
    key(Qt::Key_F4);
    ui::click(ui::find<QWidget>(form, S("ssc回前畫面_列印")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(ui::find<QWidget>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
}

// F3 and F8 on the query page, where their keys are off, do nothing: the back button still returns
// to the record page.
TEST_F(RecordFormTest, ADisabledKeysFunctionKeyLeavesTheBackButtonAlone)
{
    seed();
    open();
    for (const Qt::Key k : {Qt::Key_F3, Qt::Key_F8}) {
        SCOPED_TRACE(int(k));
        ui::focus(edit("txt備註"));
        key(Qt::Key_F2);
        ASSERT_FALSE(tool("save")->isEnabled());
        key(k);
        ui::click(ui::find<QWidget>(form, S("scmd回前畫面_查詢")));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_TRUE(ui::find<QWidget>(form, S("pic基本資料"))->isVisible());
    }
    EXPECT_EQ(rec.count(), 0);
}

TEST_F(RecordFormTest, AVanishedRecordLocksThePageUntilTheNextStep)
{
    seed();
    open();
    key(Qt::Key_F2);
    c().exec(S("DELETE FROM 片語資料 WHERE 代號 = '01-001'"));
    auto* grid = ui::find<QWidget>(form, S("MSHFlexGrid1"));
    ui::focus(grid);
    ui::key(grid, Qt::Key_Return);   // the first row, 01-001
    EXPECT_EQ(rec.lastText(), S("依片語代號顯示資料發生錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(edit("txt內容")->isReadOnly());
    EXPECT_TRUE(edit("txt代號")->text().isEmpty());
    // A step from a record no longer in the list: next stays at the end, previous goes to the last.
    key(Qt::Key_PageDown);
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在最後一筆!"));
    key(Qt::Key_PageUp);
    EXPECT_EQ(shownKey(), S("03-002"));
    EXPECT_FALSE(edit("txt內容")->isReadOnly());
}

TEST_F(RecordFormTest, ClicksOnTheToolbarDuringASaveAreDropped)
{
    seed();
    open();
    ui::retype(edit("txt內容"), S("once"));
    rec.clear();
    // The first click saves; the others arrive while it runs (its question is answered at once).
    for (const char* k : {"save", "save", "del"}) ui::queueClick(tool(k));
    ui::settle();
    EXPECT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(count("片語資料"), 4);
    EXPECT_TRUE(rf()->toolbar()->isEnabled());
    // Afterwards the window takes clicks again.
    rec.clear();
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
}

TEST_F(RecordFormTest, QuickTypingIsNotHeldBack)
{
    seed();
    open();
    ui::retype(edit("txt內容"), S("abc"));
    // Characters typed quickly all arrive: only command keys hold input back.
    ui::queueKey(edit("txt內容"), Qt::Key_X, Qt::NoModifier, S("x"));
    ui::queueKey(edit("txt內容"), Qt::Key_Y, Qt::NoModifier, S("y"));
    ui::queueKey(edit("txt內容"), Qt::Key_Z, Qt::NoModifier, S("z"));
    ui::settle();
    EXPECT_EQ(edit("txt內容")->text(), S("abcxyz"));
}

TEST_F(RecordFormTest, EnterMovesTheFocusOn)
{
    seed();
    open();
    ui::focus(edit("txt內容"));
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt備註"));
}

} // namespace

} // namespace record_form_test
