// Account classes and voucher summaries: their windows, lookups and the summary listing.
#include "AccountingFixture.h"
#include "common/WideScreen.h"
#include "ReportCapture.h"
#include "accounting/Accounts.h"
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace at;

// Drives the class window through the base fixture and adds nothing of its own. The cases store
// their rows through c() before open(), because the window shows a record as it opens. They clear
// rec just before the key under test, so the recorded messages belong to that step alone, and then
// compare the window with what the tables hold.
class ClassWindowTest : public WindowTest {};

TEST_F(ClassWindowTest, CodesTakeDigitsOnlyAndACodeChangeLeavesAccountsAlone)
{
    addClass(c(), S("1"), S("資產"));
    addClass(c(), S("41"), S("營業收入"));
    addClass(c(), S("81"), S("營業外費用"));
    addAccount(c(), S("4101"), S("銷貨收入"), S("41"), S("營業收入"), S("貸方"));
    open("frm科目分類資料");
    // The window opens on the highest code, so of 1, 41 and 81 it shows 81. The step back to 41
    // further down relies on this.
    EXPECT_EQ(edit("txt分類代號")->text(), S("81"));
    ui::click(tool("add"));
    // Letters are dropped as they are typed but the minus passes the filter, so 4a2-b arrives as
    // 42-.
    ui::type(edit("txt分類代號"), S("4a2-b"));
    EXPECT_EQ(edit("txt分類代號")->text(), S("42-"));
    ui::retype(edit("txt分類代號"), S("41"));
    edit("txt分類說明")->setText(S("重複"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("分類代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    // A refused save must leave the window in Add with the typed description still there, so the
    // user corrects the code without entering everything again.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt分類說明")->text(), S("重複"));

    // 41 becomes 51: the window goes to the first class; the account keeps 41.
    ui::click(tool("edit"));
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt分類代號")->text(), S("41"));
    rec.clear();
    // The code box of a stored class is locked until this question is answered. The retype below
    // takes effect only because the click has unlocked it.
    ui::click(edit("txt分類代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改分類代號?"));
    ui::retype(edit("txt分類代號"), S("51"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(edit("txt分類代號")->text(), S("1"));
    // The row is moved, not copied: 41 can no longer be read, while 51 carries the old
    // description.
    EXPECT_FALSE(ReadAccountClass(c(), S("41")));
    EXPECT_EQ(ReadAccountClass(c(), S("51"))->description, S("營業收入"));
    EXPECT_EQ(ReadAccount(c(), S("4101"))->classCode, S("41"));

    // Spaces only are no description; the cursor goes to the first box left blank.
    for (const auto& [code, description, focus] : {std::tuple{"9", "   ", "txt分類說明"}, std::tuple{" ", "雜項", "txt分類代號"}}) {
        ui::click(tool("add"));
        edit("txt分類代號")->setText(S(code));
        edit("txt分類說明")->setText(S(description));
        // The cursor is first put in the box that is filled in, the opposite of the expected one.
        // Without this the focus check below could pass although the save had moved nothing.
        ui::focus(focus == std::string("txt分類說明") ? edit("txt分類代號") : edit("txt分類說明"));
        rec.clear();
        key(Qt::Key_F8);
        // The whole list is compared rather than the last text, which also proves that no
        // confirmation question came before the refusal.
        EXPECT_EQ(rec.texts(), QStringList{S("所有欄位皆不可為空白!")});
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), edit(focus));
        EXPECT_FALSE(ReadAccountClass(c(), S("9")));
    }
}

TEST_F(ClassWindowTest, ThePrintPageOpensWithTheCursorInTheFirstRangeBox)
{
    addClass(c(), S("11"), S("流動資產"));
    open("frm科目分類資料");
    // From the record page and from the query page.
    for (const QList<Qt::Key>& keys : {QList<Qt::Key>{Qt::Key_F4}, QList<Qt::Key>{Qt::Key_F2, Qt::Key_F4}}) {
        SCOPED_TRACE(keys.size());
        // The first round ends on the print page. This click brings the window back to the record
        // page, so the second round really goes by way of the query page, F2 and then F4.
        ui::click(tool("edit"));
        for (Qt::Key k : keys) key(k);
        ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
        EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
        // The selection equals the whole text, so the first key typed replaces the proposed value
        // instead of being added to it.
        EXPECT_EQ(edit("txt列印範圍(0)")->selectedText(), edit("txt列印範圍(0)")->text());
        EXPECT_FALSE(edit("txt列印範圍(0)")->isReadOnly());
        EXPECT_FALSE(edit("txt列印範圍(1)")->isReadOnly());
    }
}

// The print range of the classes and of the summaries takes what is typed, letters in either case.
TEST_F(ClassWindowTest, ThePrintRangesOfClassesAndSummariesTakeKeysAsTyped)
{
    for (const char* window : {"frm科目分類資料", "frm摘要基本資料"}) {
        SCOPED_TRACE(window);
        open(window);
        key(Qt::Key_F4);
        ui::click(child<QRadioButton>(S("sopt條件設定(2)")));
        QLineEdit* to = edit("txt列印範圍(1)");
        // Lower case must stay as typed here: ab1 is still ab1. The query box of the summaries
        // behaves differently and turns a typed x into X.
        EXPECT_EQ(ui::clickInAndType(edit("txt列印範圍(0)"), to, QString(), S("ab1")), S("ab1"));
        EXPECT_EQ(ui::clickInAndType(to, edit("txt列印範圍(0)"), QString(), S("Zz")), S("Zz"));
        // The window is destroyed before the next round, so the next open() starts with a new one
        // and child lookups by name cannot meet boxes of the previous window.
        delete form.data();
        ui::settle();
    }
}

TEST_F(ClassWindowTest, TheClassLookupListsCodesBeginningWithTheText)
{
    for (const char* code : {"11", "12", "2", "21"}) addClass(c(), S(code), S("類") + S(code));
    // RunLookup blocks until its modal window closes, so the handler has to be set up before the
    // call. It reads the listed codes from row 1 on and then presses Esc; without that key the
    // call would not return. Capturing listed by reference is sound because the handler has run by
    // the time RunLookup comes back.
    const auto lookup = [&](const QString& key) {
        QStringList listed;
        ui::whenModal([&listed](QWidget* w) {
            ui::settle();
            ResultGrid* g = dynamic_cast<LookupWindow*>(w)->grid();
            for (int r = 1; r <= g->dataRows(); ++r) listed << g->textMatrix(r, 0);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_FALSE(RunLookup(S("frm分類輔助視窗"), key));
        return listed;
    };
    // The lookup is opened by its name without any open() before it, so the forms may not be
    // registered yet. The check keeps them from being registered a second time when an earlier
    // case has already done it.
    if (!hasForm(S("frm分類輔助視窗"))) registerAccountingForms();
    // The match is on the beginning of the code: 21 contains a 1 but is not listed.
    EXPECT_EQ(lookup(S("1")), QStringList({S("11"), S("12")}));
    EXPECT_EQ(lookup(S("7")), QStringList({S("11"), S("12"), S("2"), S("21")}));   // none begins with it: all
}

class SummaryWindowTest : public WindowTest {};

// A blank code or text is refused under "錯誤" with the cursor in the first one left blank.
TEST_F(SummaryWindowTest, ABlankCodeOrTextIsRefusedWithTheCursorInIt)
{
    addSummary(c(), S("00001"), S("支付郵資"));
    open("frm摘要基本資料");
    const struct {
        const char* code;
        const char* text;
        const char* focus;
    } cases[] = {{"00002", "  ", "txt摘要說明"}, {" ", "支付電費", "txt代號"}, {"", "", "txt代號"}};
    for (const auto& k : cases) {
        ui::click(tool("add"));
        edit("txt代號")->setText(S(k.code));
        edit("txt摘要說明")->setText(S(k.text));
        // The remark box is none of the expected places, so a cursor found in the code or text box
        // afterwards was put there by the refused save.
        ui::focus(edit("txt備註"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("「代號」、「摘要說明」欄位不可為空白!")}) << k.focus;
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus));
        // Still the one summary stored at the start: no round may leave a row behind.
        EXPECT_EQ(count("摘要資料"), 1);
    }
}

TEST_F(SummaryWindowTest, ANewSummaryTakesTheNextCodeAndTheListingCountsItsLines)
{
    addSummary(c(), S("00001"), S("支付郵資"));
    addSummary(c(), S("00002"), S("進貨運費"), S("貨運"));
    addSummary(c(), S("00015"), S("收回貨款"));
    addCompany(c());
    open("frm摘要基本資料");
    EXPECT_EQ(edit("txt代號")->text(), S("00015"));
    ui::click(tool("add"));
    // The proposed code is the highest one plus one, padded to five digits: 00015 gives 00016. The
    // gap after 00002 is not filled.
    EXPECT_EQ(edit("txt代號")->text(), S("00016"));
    edit("txt摘要說明")->setText(S("支付電費"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    // After a save the window stays ready for another entry and already proposes the code after
    // the one just stored.
    EXPECT_EQ(edit("txt代號")->text(), S("00017"));
    ui::retype(edit("txt代號"), S("00001"));
    edit("txt摘要說明")->setText(S("重複"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("代號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    // Three summaries from the start plus 00016 make four; the refused 00001 added none and, as
    // the next check shows, did not overwrite the stored text.
    EXPECT_EQ(count("摘要資料"), 4);
    EXPECT_EQ(ReadSummary(c(), S("00001"))->text, S("支付郵資"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt代號")->text(), S("00001"));
    EXPECT_EQ(edit("txt摘要說明")->text(), S("重複"));

    ReportCapture cap;
    ui::click(tool("edit"));
    ui::click(tool("first"));
    // The second record is chosen because it alone has a remark, so the printed line can be told
    // from the others by both its code and its remark.
    ui::click(tool("next"));
    ASSERT_EQ(rf()->currentKey(), S("00002"));
    key(Qt::Key_F4);
    // The page opens with the range boxes locked on the current code up to five z.
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("00002"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzz"));
    EXPECT_TRUE(edit("txt列印範圍(0)")->isReadOnly());
    ui::click(child<QRadioButton>(S("sopt條件設定(0)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt代號")), QStringList({S("00002")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt備註")), QStringList({S("貨運")}));
    EXPECT_EQ(cap.last().doc.pages.back().text(S("txt筆數")), S("1"));

    ui::click(child<QRadioButton>(S("sopt條件設定(2)")));
    // The range is given backwards on purpose. No code is at least 00005 and at most 00002, so
    // nothing is found; were the ends swapped, 00002 would be printed. The capture count below
    // stays at 1, which shows that no empty report is produced.
    edit("txt列印範圍(0)")->setText(S("00005"));
    edit("txt列印範圍(1)")->setText(S("00002"));
    rec.clear();
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(cap.count(), 1);
    ui::click(child<QRadioButton>(S("sopt條件設定(1)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    // The third option ignores the range boxes, which still hold the backward range, and prints
    // all four summaries.
    EXPECT_EQ(cap.last().doc.pages.back().text(S("txt筆數")), S("4"));
}

TEST_F(SummaryWindowTest, TheQueryFindsTheTextAnywhereInCodeOrderAndAnOptionLeavesTheFocusWhereItWas)
{
    // The rows are added in descending code order, so a listing in the order of entry would show.
    // The text 01 occurs inside 00101 and at the start of 01002 but nowhere in 00020, which leaves
    // two rows, the lower code first.
    addSummary(c(), S("01002"), S("收回貨款"));
    addSummary(c(), S("00101"), S("支付郵資"));
    addSummary(c(), S("00020"), S("進貨運費"), S("郵資"));
    open("frm摘要基本資料");
    key(Qt::Key_F2);
    ResultGrid* grid = child<ResultGrid>(S("MSHFlexGrid1"));
    EXPECT_EQ(rf()->panelText(2), S("3"));
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    QLineEdit* box = edit("txt查詢內容(0)");
    ui::click(box);
    ui::type(box, S("01"));
    ui::click(child<QPushButton>(S("scmd確定")));
    ASSERT_EQ(grid->dataRows(), 2);
    EXPECT_EQ(grid->textMatrix(1, 0), S("00101"));
    EXPECT_EQ(grid->textMatrix(2, 0), S("01002"));

    ui::click(child<QPushButton>(S("scmd查詢條件")));
    ui::click(box);
    // End puts the cursor behind the 01 already in the box and drops any selection, so the x is
    // appended and the result is 01X rather than a lone X.
    QTest::keyClick(box, Qt::Key_End);
    ui::type(box, S("x"));
    ASSERT_EQ(box->text(), S("01X"));
    QPushButton* ok = child<QPushButton>(S("scmd確定"));
    QRadioButton* byText = child<QRadioButton>(S("sopt查詢條件(1)"));
    ui::click(byText);
    // The box is emptied and takes the description's length; the cursor stays on the option.
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(box->maxLength(), 50);
    EXPECT_EQ(QApplication::focusWidget(), byText);
    // This text stands in the description of 00101 and in the remark of 00020, so a search that
    // also covered remarks would return two rows.
    box->setText(S("郵資"));
    ui::click(ok);
    ASSERT_EQ(grid->dataRows(), 1);   // the remark is not searched
    EXPECT_EQ(grid->textMatrix(1, 0), S("00101"));
}

TEST_F(SummaryWindowTest, DeletingAsksFirstAndLeavesTheOtherSummaries)
{
    addSummary(c(), S("00001"), S("支付郵資"));
    addSummary(c(), S("00002"), S("進貨運費"));
    open("frm摘要基本資料");
    ASSERT_EQ(rf()->currentKey(), S("00002"));
    // The No is meant for the first question. The second F3 below has no answer set for it and the
    // deletion is carried through.
    rec.answer(msg::Answer::No);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("確定要刪除此筆資料?"));
    EXPECT_EQ(count("摘要資料"), 2);
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_FALSE(ReadSummary(c(), S("00002")));
    EXPECT_TRUE(ReadSummary(c(), S("00001")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    // With the highest summary gone, the window moves to the one that remains and stays in Edit,
    // so the next F3 acts on 00001.
    EXPECT_EQ(edit("txt代號")->text(), S("00001"));
    // The last one deleted: nothing is left to show.
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(count("摘要資料"), 0);
    EXPECT_EQ(edit("txt代號")->text(), QString());
    EXPECT_TRUE(edit("txt代號")->isReadOnly());
}

// The shown class or summary given the code of another: refused under 更新錯誤 after the update
// question, the two rows as they were and the window still in 修改.
TEST_F(SummaryWindowTest, ACodeChangedToAnotherOnesIsRefusedAsAnUpdate)
{
    struct Case {
        const char* window;
        const char* codeBox;
        const char* shown;   // the lower of the two, where previous goes from the highest
        const char* other;
        const char* message;
    } const cases[] = {
        {"frm科目分類資料", "txt分類代號", "61", "71", "分類代號重複!"},
        {"frm摘要基本資料", "txt代號", "00003", "00005", "代號重複!"},
    };
    addClass(c(), S("61"), S("甲"));
    addClass(c(), S("71"), S("乙"));
    addSummary(c(), S("00003"), S("甲"));
    addSummary(c(), S("00005"), S("乙"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        open(k.window);
        ui::click(tool("edit"));
        ui::click(tool("previous"));
        ASSERT_EQ(rf()->currentKey(), S(k.shown));
        // The dump is taken before the code box is unlocked, so comparing it after the save covers
        // the whole database: neither the changed row nor the one whose code was typed may differ.
        const QString before = test::DumpDatabase(c());
        rec.answer(msg::Answer::Yes);
        ui::click(edit(k.codeBox));
        ui::retype(edit(k.codeBox), S(k.other));
        // Clearing here removes the question asked by the click on the code box. What remains is
        // the save's own pair: the update question comes first and the duplicate is reported only
        // after it.
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S(k.message)}));
        EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(rf()->currentKey(), S(k.shown));
        delete form.data();
        ui::settle();
    }
}

// A summary code typed in lower case or with blanks around it is the stored one's: refused under
// 儲存錯誤 and nothing written.
TEST_F(SummaryWindowTest, ACodeTypedInAnotherFormMeetsTheStoredSummary)
{
    addSummary(c(), S("AB1"), S("支付郵資"));
    open("frm摘要基本資料");
    ui::click(tool("add"));
    edit("txt摘要說明")->setText(S("另一個"));
    const QString before = test::DumpDatabase(c());
    for (const char* typed : {"ab1", " AB1 "}) {
        SCOPED_TRACE(typed);
        // The window is still in Add after a refusal, so the second form of the code can be typed
        // over the first without starting a new entry.
        ui::retype(edit("txt代號"), S(typed));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("代號重複!")});
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
}

// A stored text longer than its box is shown whole and an edit saves it back whole; what is typed
// is held to the box's length.
TEST_F(SummaryWindowTest, AStoredTextLongerThanItsBoxIsSavedBackWhole)
{
    const QString longer = S("這是一段比欄位長度五十個字還要更長的說明文字，由其他工作站或舊資料轉入時寫入，存回時不可被截斷而變成另一段文字啊");
    // Guards the test data: with a text of 50 characters or fewer nothing could be cut and every
    // check below would pass without proving anything.
    ASSERT_GT(longer.size(), 50);
    const struct {
        const char* window;
        const char* table;
        const char* column;
        const char* box;
        const char* other;   // a box changed so that the edit saves
        int limit;
    } cases[] = {
        {"frm科目分類資料", "科目分類資料", "分類說明", "txt分類說明", nullptr, 50},
        {"frm摘要基本資料", "摘要資料", "摘要說明", "txt摘要說明", "txt備註", 50},
        {"frm摘要基本資料", "摘要資料", "備註", "txt備註", "txt摘要說明", 50},
        {"frm會計科目資料", "會計科目資料", "科目名稱", "txt科目名稱", nullptr, 50},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.column);
        // Each round starts with exactly one row per table. The UPDATE below has no WHERE and the
        // final SELECT reads a single value, so leftover rows would make it unclear which record
        // was checked.
        c().exec(S("DELETE FROM 科目分類資料"));
        c().exec(S("DELETE FROM 摘要資料"));
        c().exec(S("DELETE FROM 會計科目資料"));
        addClass(c(), S("11"), S("流動資產"));
        addSummary(c(), S("00001"), S("支付郵資"), S("備註"));
        addAccount(c(), S("6105"), S("雜費"), S("61"), S("營業費用"));
        // The long text is written straight to the table, past the limit of the box. Table and
        // column names cannot be bound as parameters and are put in with arg(), while the text
        // itself is bound.
        c().exec(S("UPDATE %1 SET %2 = ?").arg(S(k.table), S(k.column)), {longer});
        open(k.window);
        // QLineEdit cuts a text set by the program at its maxLength, so the full text appears only
        // if the window makes room for it before showing the record.
        EXPECT_EQ(edit(k.box)->text(), longer);
        ui::click(tool("edit"));
        if (k.other) edit(k.other)->setText(S("改"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        EXPECT_EQ(VariantText(c().scalar(S("SELECT %1 FROM %2").arg(S(k.column), S(k.table)))), longer);
        ui::click(tool("edit"));
        // Four characters more than the limit are typed, 54 for a limit of 50, and 50 must remain:
        // the room made for the stored text does not extend to typing.
        ui::retype(edit(k.box), QString(k.limit + 4, QLatin1Char('w')));
        EXPECT_EQ(edit(k.box)->text(), QString(k.limit, QLatin1Char('w')));
        delete form.data();
        ui::settle();
    }
}

// A class or summary another workstation deleted while it is shown here: an edit saved adds it
// again under the code in the box.
TEST_F(SummaryWindowTest, AClassOrSummaryDeletedElsewhereIsSavedAgainByAnEdit)
{
    const struct {
        const char* window;
        const char* table;
        const char* key;
        const char* textBox;
    } cases[] = {
        {"frm科目分類資料", "科目分類資料", "分類代號", "txt分類說明"},
        {"frm摘要基本資料", "摘要資料", "代號", "txt摘要說明"},
    };
    addClass(c(), S("11"), S("流動資產"));
    addSummary(c(), S("00001"), S("支付郵資"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        open(k.window);
        // The code is noted before the row is deleted, since it is what the re-created row has to
        // carry.
        const QString shown = rf()->currentKey();
        ASSERT_FALSE(shown.isEmpty());
        // The row goes behind the window's back, as if another workstation had removed it. Classes
        // and summaries are then written anew by the edit, unlike a month of the income book,
        // where the same situation raises a RuleViolation.
        c().exec(S("DELETE FROM %1").arg(S(k.table)));
        edit(k.textBox)->setText(S("再存"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
        EXPECT_EQ(VariantText(c().scalar(S("SELECT %1 FROM %2").arg(S(k.key), S(k.table)))), shown);
        delete form.data();
        ui::settle();
    }
}

TEST_F(SummaryWindowTest, TheSummaryLookupMatchesTheBeginningOfTheText)
{
    addSummary(c(), S("00001"), S("進貨運費"), S("貨運"));
    addSummary(c(), S("00002"), S("支付進貨款"));
    addSummary(c(), S("00003"), S("進貨退回"));
    if (!hasForm(S("frm摘要輔助視窗"))) registerAccountingForms();
    std::optional<LookupChoice> chosen;
    // Runs the lookup once and returns the texts it listed, which stand in column 1 behind the
    // code. With take set, Enter on the grid chooses the current row; otherwise Esc closes the
    // window without a choice. Either way chosen is overwritten, so it reflects the latest call.
    const auto listed = [&](const QString& key, bool take) {
        QStringList out;
        ui::whenModal([&out, take](QWidget* w) {
            ui::settle();
            ResultGrid* g = dynamic_cast<LookupWindow*>(w)->grid();
            for (int r = 1; r <= g->dataRows(); ++r) out << g->textMatrix(r, 1);
            if (take) QTest::keyClick(g, Qt::Key_Return);
            else QTest::keyClick(w, Qt::Key_Escape);
        });
        chosen = RunLookup(S("frm摘要輔助視窗"), key);
        return out;
    };
    // The order is by text, not by code: 00003 comes before 00001. Summary 00002 contains the key
    // in the middle of its text and is left out.
    EXPECT_EQ(listed(S("進貨"), false), QStringList({S("進貨退回"), S("進貨運費")}));
    EXPECT_EQ(listed(S("1101"), false).size(), 3);          // nothing begins with it: all
    EXPECT_EQ(listed(S("進貨 "), false).size(), 3);         // the trailing blank counts
    EXPECT_FALSE(chosen);
    EXPECT_EQ(listed(S("進貨運"), true), QStringList({S("進貨運費")}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->values, QStringList({S("00001"), S("進貨運費"), S("貨運")}));   // the hidden remark comes back too
    // One text under two codes: in code order, found or listed whole.
    addSummary(c(), S("00005"), S("進貨退回"));
    addSummary(c(), S("00004"), S("進貨退回"));
    // The first key narrows the list by its beginning and the second matches nothing and lists
    // everything, so both ways of filling the grid are checked for the order of equal texts.
    for (const QString& key : {S("進貨退"), S("1101")}) {
        QStringList codes;
        ui::whenModal([&codes](QWidget* w) {
            ui::settle();
            ResultGrid* g = dynamic_cast<LookupWindow*>(w)->grid();
            for (int r = 1; r <= g->dataRows(); ++r)
                if (g->textMatrix(r, 1) == S("進貨退回")) codes << g->textMatrix(r, 0);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        RunLookup(S("frm摘要輔助視窗"), key);
        EXPECT_EQ(codes, QStringList({S("00003"), S("00004"), S("00005")})) << key.toStdString();
    }
}

// Summaries of one description come by their code, on either engine and whatever order they were
// added in.
TEST_F(SummaryWindowTest, TheSummaryLookupListsOneDescriptionByItsCodes)
{
    // The codes are added as 9, 3, 6, and the remarks do not follow the codes either, so neither
    // the order of entry nor an order by remark could give the expected 3, 6, 9.
    addSummary(c(), S("00009"), S("進貨折讓"), S("乙"));
    addSummary(c(), S("00003"), S("進貨折讓"), S("甲"));
    addSummary(c(), S("00006"), S("進貨折讓"));
    addSummary(c(), S("00001"), S("支付貨款"));
    if (!hasForm(S("frm摘要輔助視窗"))) registerAccountingForms();
    for (const char* key : {"進貨", ""}) {
        SCOPED_TRACE(key);
        QStringList codes;
        ui::whenModal([&codes](QWidget* w) {
            ui::settle();
            ResultGrid* g = dynamic_cast<LookupWindow*>(w)->grid();
            for (int r = 1; r <= g->dataRows(); ++r) codes << g->textMatrix(r, 0);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        RunLookup(S("frm摘要輔助視窗"), S(key));
        const QStringList same{S("00003"), S("00006"), S("00009")};
        EXPECT_EQ(codes, *key ? same : QStringList{S("00001")} + same);
    }
}

// Beside one other window the summary lookup opens at the screen's top right, as the voucher windows
// expect; the class lookup docks only beside two.
TEST_F(SummaryWindowTest, WithOneOtherWindowTheSummaryLookupDocksAndTheClassLookupCentres)
{
    if (!hasForm(S("frm摘要輔助視窗"))) registerAccountingForms();
    QWidget caller;
    caller.show();
    for (const auto& [lookup, docked] : {std::pair{"frm摘要輔助視窗", true}, std::pair{"frm分類輔助視窗", false}}) {
        QRect frame, screen;
        // The geometry has to be read inside the handler, while the lookup is still open. The
        // local variable screen does not hide the namespace in screen::WorkArea(), because a name
        // before :: is looked up among namespaces and types only.
        ui::whenModal([&](QWidget* w) {
            ui::settle();
            frame = w->frameGeometry();
            screen = screen::WorkArea();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        RunLookup(S(lookup), QString(), &caller);
        if (docked) {
            // The divisions are integer ones: 160 / 15 is 10 and 1150 / 15 is 76. The right edge
            // may be off by 2 pixels, while the top must be exactly 76 below the top of the work
            // area.
            EXPECT_NEAR(frame.right(), screen.right() - 160 / 15, 2) << lookup;
            EXPECT_EQ(frame.top(), screen.top() + 1150 / 15) << lookup;
        } else {
            // Only the horizontal centre is compared for the window that does not dock, which is
            // enough to tell it from one placed at the right edge.
            EXPECT_NEAR(frame.center().x(), screen.center().x(), 2) << lookup;
        }
    }
}

} // namespace
