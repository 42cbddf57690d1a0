// The vendor master window driven as a user drives it.
#include "DocumentTemplates.h"
#include "MasterTest.h"
#include "PartyFixture.h"
#include "PartyWindows.h"
#include "RecordWindowTests.h"
#include "ReportCapture.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/frm廠商管理系統.h"
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>

// Drives the vendor window with key presses, clicks and typed text, then compares the messages
// kept in rec, the fields shown and the rows in the test database. The tests store their vendors
// before opening the window, because opening loads a record: the one with the last code, or the
// one handed over through openOn. rec.clear() before an action makes the next comparison cover
// that action alone, so a surplus message fails as surely as a wrong one.
RECORD_WINDOW_TESTS(Vendor, frm廠商管理系統)

namespace vendor_master_test {
using namespace party;

namespace {

class VendorMasterTest : public mt::FormTest<frm廠商管理系統> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
    }
    // Reads the saved value from the table, past whatever the window shows. The column name goes
    // into the SQL text because a placeholder can bind values but not names, so it has to be a
    // literal of the test; the code is bound.
    QString stored(const char* column, const QString& code)
    {
        return VariantText(c().scalar(S("SELECT %1 FROM 廠商資料 WHERE 廠商代號 = ?").arg(S(column)), {code}));
    }
    // Looked up again on each call, since a test may destroy the window and open another; a kept
    // pointer would then dangle.
    QWidget* bar() { return ui::find<QWidget>(form, S("Toolbar2")); }
    // isHidden reports the widget's own hidden flag. isVisible would also be false while a parent
    // page is not on show, and would then say nothing about the memo.
    bool memoMark() { return !ui::find<QFrame>(form, S("lneMEMO"))->isHidden(); }
};

// Follows one vendor from an empty table to a stored record: the defaults of a new entry, the full
// name derived from the short one, the code given by the save, and the price list written along
// with it.
TEST_F(VendorMasterTest, ANewVendorSavedWithoutCodeTakes0001AndItsPurchasePrices)
{
    // The date is pinned because two expectations depend on it. The ROC year is the western year
    // less 1911, so 2024-07-09 reads 1130709 both in 建檔日期 and in the price list.
    ScopedToday day(QDate(2024, 7, 9));
    addProduct(c(), {"P1", S("磅"), 1, 2, 3, 4, 11, 12, 13, 14});
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    // The sub-record buttons work on the code of a stored vendor. With none stored the bar is off,
    // and the save further down switches it on.
    EXPECT_FALSE(bar()->isEnabled());
    key(Qt::Key_F1);
    EXPECT_TRUE(edit("txt廠商代號")->text().isEmpty());
    EXPECT_EQ(edit("txt發票稅率")->text(), S("5"));
    EXPECT_EQ(edit("txt付款天數")->text(), S("90"));
    EXPECT_EQ(edit("txt建檔日期")->text(), S("1130709"));
    EXPECT_FALSE(memoMark());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt廠商代號"));
    ui::focus(edit("txt廠商簡稱"));
    ui::type(edit("txt廠商簡稱"), S("ABC"));
    // Return in the short name fills the full name by appending 股份有限公司. The test types with real
    // key events because it is this key that triggers the step.
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt廠商全銜")->text(), S("ABC股份有限公司"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    // The box was empty when F8 was pressed, so the code comes back from the save, and the window
    // goes on in Edit on that key without reloading by hand.
    EXPECT_EQ(edit("txt廠商代號")->text(), S("0001"));
    EXPECT_EQ(rf()->currentKey(), S("0001"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(bar()->isEnabled());
    EXPECT_EQ(stored("付款天數", S("0001")), S("90"));
    // The product carries two groups of four figures, 1 to 4 and 11 to 14. A vendor's list takes
    // the second group, so 11 is expected; a 1 would mean that the sales side was read.
    EXPECT_EQ(c().scalar(S("SELECT 磅價 FROM 廠商牌價明細 WHERE 廠商代號 = '0001'")).toDouble(), 11.0);
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 廠商牌價明細 WHERE 廠商代號 = '0001'")), S("1130709"));
}

// The code a new vendor saved without one takes is handed out inside the save: a save that fails
// after it (here its price lists cannot be written) uses none up and leaves the box empty, so the
// next save takes the next code again rather than one that may have been taken meanwhile.
TEST_F(VendorMasterTest, ANewVendorWhoseSaveFailsUsesUpNoCode)
{
    addVendor(c(), S("0001"), S("甲"));
    addProduct(c(), {"P1", S("磅"), 1, 2, 3, 4, 11, 12, 13, 14});
    open();
    key(Qt::Key_F1);
    ASSERT_TRUE(edit("txt廠商代號")->text().isEmpty());
    edit("txt廠商簡稱")->setText(S("乙"));
    edit("txt廠商全銜")->setText(S("乙公司"));
    // The table is out of reach only while the lambda runs, so the same F8 can succeed later in
    // the test. The input must survive the failure for that second press to work without retyping.
    test::ExpectFailsWhileTableIsMissing(c(), rec, S("廠商牌價明細"), S("儲存錯誤"), [&] { key(Qt::Key_F8); });
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_TRUE(edit("txt廠商代號")->text().isEmpty());
    EXPECT_EQ(edit("txt廠商簡稱")->text(), S("乙"));
    // With 0001 stored, the failed save would have used 0002. Storing 0002 now forces the second
    // save to look again and arrive at 0003; a code remembered from the first attempt would
    // collide here.
    addVendor(c(), S("0002"), S("丙"));   // another workstation's
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(edit("txt廠商代號")->text(), S("0003"));
    EXPECT_EQ(stored("廠商簡稱", S("0003")), S("乙"));
}

// Purchase entry hands over its vendor's code; one nobody has any more is said and locks the page.
TEST_F(VendorMasterTest, AHandedOverCodeNobodyHasIsReportedAndLocksTheInputs)
{
    addVendor(c(), S("V001"), S("甲"));
    // V001 exists, so a window that quietly fell back to another vendor would show 甲. The empty
    // short name checked below rules that out.
    openOn({S("V999")});
    EXPECT_EQ(rec.texts(), QStringList{S("依廠商代號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(edit("txt廠商簡稱")->isReadOnly());
    EXPECT_TRUE(edit("txt廠商簡稱")->text().isEmpty());
}

// Covers three layers in turn: the check of a changed vendor, the check of a new one, and the
// filters that act while a field is being typed in.
TEST_F(VendorMasterTest, BadInputInEveryFieldKindIsRefusedAndSavesNothing)
{
    addVendor(c(), S("V001"), S("甲"));
    open();
    // Editing: the code must not be blank.
    ui::click(edit("txt廠商代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改廠商代號?"));
    edit("txt廠商代號")->clear();
    // The cursor is moved away first; otherwise finding it in the code box after the refusal would
    // prove nothing.
    ui::focus(edit("txt電話1"));
    rec.clear();
    key(Qt::Key_F8);
    // Just one message is expected: the check runs before the question whether to update, so the
    // user is not asked to confirm a record that cannot be saved.
    EXPECT_EQ(rec.texts(), QStringList{S("「廠商代號」欄位不可為空白!")});
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt廠商代號"));
    // A blank name puts the cursor in it; a refused date leaves the cursor where it was.
    struct Case {
        const char* field;
        const char* value;
        const char* message;
        msg::Icon icon;
        // The field that must hold the cursor after the refusal. For the date it is txt電話1, where
        // the test had put it, since that refusal does not move the cursor.
        const char* focus;
    };
    // 1130230 is 30 February 2024, well formed but not in the calendar, so a check of length or
    // digits alone would let it pass.
    for (const Case& k : {Case{"txt廠商簡稱", " ", "「廠商簡稱」、「廠商全銜」欄位不可為空白!", msg::Icon::Critical, "txt廠商簡稱"},
                          Case{"txt廠商全銜", "", "「廠商簡稱」、「廠商全銜」欄位不可為空白!", msg::Icon::Critical, "txt廠商全銜"},
                          Case{"txt建檔日期", "1130230", "「建檔日期」日期輸入錯誤!", msg::Icon::Warning, "txt電話1"}}) {
        // Each round starts a fresh entry, which keeps the bad value of the round before from
        // causing the next refusal.
        key(Qt::Key_F1);
        edit("txt廠商簡稱")->setText(S("新"));
        edit("txt廠商全銜")->setText(S("新紙業"));
        // Comes after the two valid names on purpose: it overwrites one of them or adds the date,
        // leaving a single fault in the record.
        edit(k.field)->setText(S(k.value));
        ui::focus(edit("txt電話1"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S(k.message)}) << k.field;
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus)) << k.field;
        // V001 from the start of the test is the one row; a second would mean that a refused entry
        // was written.
        EXPECT_EQ(count("廠商資料"), 1);
    }
    struct Typed {
        const char* field;
        const char* keys;
        const char* shown;
    };
    // What each field lets through: the tax rate digits and a decimal point, days and date digits
    // alone (6o0 gives 60), the code letters turned to capitals, and the phone 19 characters, so
    // the twentieth key is dropped.
    for (const Typed& t : {Typed{"txt發票稅率", "5.5%", "5.5"}, Typed{"txt付款天數", "6o0", "60"},
                           Typed{"txt建檔日期", "1a130101", "1130101"}, Typed{"txt廠商代號", "v12", "V12"},
                           Typed{"txt電話1", "12345678901234567890", "1234567890123456789"}}) {
        ui::retype(edit(t.field), S(t.keys));
        EXPECT_EQ(edit(t.field)->text(), S(t.shown)) << t.field;
    }
    // The limit counts two bytes for a Chinese character. Seven take 14 and an eighth would need
    // 16, so it is left out whole and one byte stays unused; cutting at the fifteenth byte would
    // split a character.
    ui::commitText(edit("txt廠商簡稱"), S("一二三四五六七八"));   // 16 bytes into 15
    EXPECT_EQ(edit("txt廠商簡稱")->text(), S("一二三四五六七"));
}

// A new vendor that shares its short name, a phone, the fax or the tax number with a stored one is
// asked about (詢問, question, Yes and No): No writes nothing and keeps the input in 新增, Yes saves.
// Each field is compared with the same column only.
TEST_F(VendorMasterTest, AProbableDuplicateIsAskedAboutAndNoWritesNothing)
{
    addVendor(c(), S("V001"), S("甲"));
    c().exec(S("UPDATE 廠商資料 SET 電話1 = '111', 電話2 = '222', 傳真號碼 = '333', 統一編號 = '444' WHERE 廠商代號 = 'V001'"));
    // A null field means that the short name itself is the clash. The other cases have names of
    // their own, so the question can come only from the column they fill. V007 puts V001's phone
    // 111 into the tax number, which must pass unasked.
    const struct {
        const char* code;
        const char* name;
        const char* field;
        const char* value;
        bool asked;
    } cases[] = {{"V002", "甲", nullptr, nullptr, true},       {"V003", "乙", "txt電話1", "111", true},
                 {"V004", "丙", "txt電話2", "222", true},        {"V005", "丁", "txt傳真號碼", "333", true},
                 {"V006", "戊", "txt統一編號", "444", true},     {"V007", "己", "txt統一編號", "111", false}};
    open();
    // Starts at 1 for V001 and is raised after each successful save, since the vendors saved in
    // earlier rounds stay in the table.
    int vendors = 1;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        const QString question = S("資料重複!! 確定新增此筆資料?");
        // The full name is built from the short one because a blank full name would be refused
        // before the duplicate check could be seen.
        auto typeNew = [&] {
            ui::click(tool("add"));
            edit("txt廠商代號")->setText(S(k.code));
            edit("txt廠商簡稱")->setText(S(k.name));
            edit("txt廠商全銜")->setText(S(k.name) + S("股份有限公司"));
            if (k.field) edit(k.field)->setText(S(k.value));
        };
        typeNew();
        if (k.asked) {
            rec.clear();
            // The answer is queued before the key, because the question is asked and answered
            // while F8 is still being handled.
            rec.answer(msg::Answer::No);
            key(Qt::Key_F8);
            ASSERT_EQ(rec.texts(), QStringList{question});
            EXPECT_EQ(rec.last().title, S("詢問"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Question);
            EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
            EXPECT_EQ(count("廠商資料"), vendors);
            EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
            EXPECT_EQ(edit("txt廠商代號")->text(), S(k.code));
            EXPECT_EQ(edit("txt廠商簡稱")->text(), S(k.name));
        }
        // Nothing is typed again between the two presses. The second save works on the input that
        // No left in place, which shows that the refusal kept it usable.
        rec.clear();
        rec.answer(msg::Answer::Yes);
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), k.asked ? QStringList({question, S("資料儲存完畢!")}) : QStringList{S("資料儲存完畢!")});
        // The counter is raised inside the comparison, so the new total is both the value expected
        // here and the base for the next case.
        EXPECT_EQ(count("廠商資料"), ++vendors);
        EXPECT_EQ(stored("廠商簡稱", S(k.code)), S(k.name));
    }
}

TEST_F(VendorMasterTest, ARenameReachesThePeerTraderAndKeepsTheMemo)
{
    addVendor(c(), S("V001"), S("甲"), S("備註"), S("交期注意"));
    // The lending table names the vendor under 同業代號 and 同業名稱, not under the usual vendor columns,
    // so a cascade that looked for 廠商代號 alone would miss it.
    insertRow(c(), "紙品借入借出資料", {S("同業代號"), S("同業名稱")}, {S("V001"), S("甲")});
    insertRow(c(), "進貨資料", {S("廠商代號"), S("廠商簡稱")}, {S("V001"), S("甲")});
    open();
    EXPECT_TRUE(memoMark());
    ui::click(edit("txt廠商代號"));
    // Typed in small letters; the key expected after the save is V100, so the capitals of the code
    // box also reach the stored copies.
    ui::retype(edit("txt廠商代號"), S("v100"));
    edit("txt廠商簡稱")->setText(S("甲新"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rf()->currentKey(), S("V100"));
    // Searching by the new code and comparing the new name checks both halves of the cascade at
    // once: a row left under V001 would give no value here.
    EXPECT_EQ(c().scalar(S("SELECT 同業名稱 FROM 紙品借入借出資料 WHERE 同業代號 = 'V100'")), S("甲新"));
    EXPECT_EQ(c().scalar(S("SELECT 廠商簡稱 FROM 進貨資料 WHERE 廠商代號 = 'V100'")), S("甲新"));
    // The memo was not edited in this window. A save that wrote it from the fields on show would
    // blank it, and the mark would vanish with it.
    EXPECT_EQ(stored("備註", S("V100")), S("交期注意"));
    EXPECT_TRUE(memoMark());
}

// A step past the first vendor keeps it on show and makes its code read-only again, also after the
// user agreed to change the code.
TEST_F(VendorMasterTest, AStepPastTheFirstVendorLocksTheCodeAgain)
{
    addVendor(c(), S("V001"), S("甲"));
    addVendor(c(), S("V002"), S("乙"));
    open();
    // The window opens on V002, the last code, so one step back reaches the first vendor and the
    // second step below has nowhere to go.
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt廠商代號")->text(), S("V001"));
    ui::click(edit("txt廠商代號"));
    // No answer was queued, yet the box becomes editable: a question without a queued answer
    // counts as agreed to in these tests.
    ASSERT_EQ(rec.lastText(), S("確定修改廠商代號?"));
    ASSERT_FALSE(edit("txt廠商代號")->isReadOnly());
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V001"));
    EXPECT_TRUE(edit("txt廠商代號")->isReadOnly());
    // The read-only box and the remembered consent are separate states and both must be reset, or
    // the box would look locked while the window still took the code as released.
    EXPECT_FALSE(rf()->codeEditConfirmed());
}

TEST_F(VendorMasterTest, EscAndTheCloseBoxAskButTheExitKeyClosesAtOnce)
{
    addVendor(c(), S("V001"), S("甲"));
    open();
    // The names in the pairs label the way out in a failure. Both ways must raise the same
    // question, whether the close starts from a key or from the window itself.
    test::ExpectEachWayOutAsks(rec, form, {{"Esc", [&] { key(Qt::Key_Escape); }}, {"close box", [&] { form->close(); }}},
                               S("確定離開廠商系統嗎？"));
    rec.clear();
    ui::click(tool("exit"));
    // Pending events have to run before the check, since a closing window may be destroyed later.
    // form turns null when its object dies, so isNull shows that the window is gone and not merely
    // hidden.
    ui::settle();
    EXPECT_TRUE(rec.empty());
    EXPECT_TRUE(form.isNull());
}

TEST_F(VendorMasterTest, TheFirstQueryStartsOnTheShortNameAndLaterOnesKeepTheLastSearch)
{
    addVendor(c(), S("V001"), S("大同"), S("電話1"), S("02-111"));
    // The same number as V001 but in 電話2. It is there to fail: the phone condition searches 電話1,
    // so this vendor must stay out of the list.
    addVendor(c(), S("V002"), S("小林"), S("電話2"), S("02-111"));
    addVendor(c(), S("V003"), S("中興"), S("廠商性質"), S("紙廠"));
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->queryOption(), 1);
    EXPECT_EQ(rf()->queryCaption()->text(), S("廠商簡稱:"));
    // With no condition entered the query lists the three vendors, so a shorter list further down
    // is the work of the condition.
    EXPECT_EQ(listedKeys(), QStringList({S("V001"), S("V002"), S("V003")}));
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(2));
    // 111 is the tail of 02-111: the condition matches a part of the value, unlike the quick find,
    // which first looks for the exact one.
    ui::type(rf()->queryText(), S("111"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    EXPECT_EQ(listedKeys(), QStringList{S("V001")});   // 電話1 only
    // Going to a new entry and back shows that the condition and its option outlast a change of
    // mode. The short name is the start for the first query, not for each one.
    key(Qt::Key_F1);
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->queryOption(), 2);
    EXPECT_EQ(rf()->queryText()->text(), S("111"));
    EXPECT_EQ(listedKeys(), QStringList{S("V001")});
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(5));
    // The kind is typed into the editable combo box and matched in part as well: 紙 finds 紙廠.
    combo("cbo廠商種類")->setEditText(S("紙"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    EXPECT_EQ(listedKeys(), QStringList{S("V003")});
    ui::click(rf()->queryOptionButton(6));
    EXPECT_EQ(rf()->queryCaption()->text(), S("索引簡稱:"));
}

// 查詢條件 brings the conditions forward with the cursor in the condition box, or in the list of
// vendor kinds when that is the condition, so that what is typed next is the condition.
TEST_F(VendorMasterTest, TheConditionFrameOpensWithTheCursorInTheCondition)
{
    addVendor(c(), S("V001"), S("大同"));
    open();
    key(Qt::Key_F2);
    // Option 5 is the vendor kind, whose input is the combo box; the other conditions tried in
    // these tests use the shared text box, so the cursor has two possible targets.
    party::expectConditionFrameFocus(rf(), S("ab"), S("ab"), 5, S("cbo廠商種類"));
}

TEST_F(VendorMasterTest, TheConditionStaysAsTypedAndMatchesEitherCase)
{
    addVendor(c(), S("V001"), S("大同"), S("通訊地址"), S("台北市ABC大樓"));
    addVendor(c(), S("V002"), S("小林"), S("通訊地址"), S("台中市abc巷"));
    addVendor(c(), S("V003"), S("中興"), S("通訊地址"), S("高雄市"));
    open();
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(4));
    // Mixed case tells the two rules apart: the box must not turn it into capitals as the code box
    // does, and the search must still find both ABC and abc.
    ui::type(rf()->queryText(), S("aBc"));
    EXPECT_EQ(rf()->queryText()->text(), S("aBc"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    EXPECT_EQ(listedKeys(), QStringList({S("V001"), S("V002")}));
}

TEST_F(VendorMasterTest, QuickFindOpensTheExactVendorOrSearchesTheList)
{
    addVendor(c(), S("V001"), S("大同"), S("電話1"), S("02-111"));
    addVendor(c(), S("V002"), S("大同紙業"), S("電話1"), S("02-222"));
    open();
    // The name box accepts a code too. V001 matches one vendor exactly, so the window shows it at
    // once and skips the list.
    edit("txt簡稱")->setText(S("V001"));   // a code typed as the name
    ui::click(ui::find<QWidget>(form, S("scmd簡稱查詢")));
    EXPECT_EQ(rf()->currentKey(), S("V001"));
    edit("txt電話")->setText(S("02-222"));
    ui::click(ui::find<QWidget>(form, S("scmd電話查詢")));
    EXPECT_EQ(rf()->currentKey(), S("V002"));
    // 02- equals no stored phone, so the exact search finds nobody and the window moves to the
    // query with the phone option set and the text as a partial condition; both vendors contain
    // it.
    edit("txt電話")->setText(S("02-"));
    ui::click(ui::find<QWidget>(form, S("scmd電話查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(rf()->queryOption(), 2);
    EXPECT_EQ(listedKeys(), QStringList({S("V001"), S("V002")}));
    ui::click(tool("edit"));
    edit("txt簡稱")->setText(S("紙業"));
    // A phone that nobody has, left beside the name. V002 is still found, so the name button
    // searches by the name alone and a leftover in the other box does no harm.
    edit("txt電話")->setText(S("09"));
    ui::click(ui::find<QWidget>(form, S("scmd簡稱查詢")));
    EXPECT_EQ(rf()->queryOption(), 1);
    EXPECT_EQ(listedKeys(), QStringList{S("V002")});
}

TEST_F(VendorMasterTest, ADeleteIsRefusedWhileAComplaintNamesTheVendor)
{
    addVendor(c(), S("V001"), S("甲"));
    insertRow(c(), "客訴資料", {S("客戶代號"), S("廠商代號")}, {S("C001"), S("V001")});
    c().exec(S("INSERT INTO 廠商明細 (廠商代號, 序, 聯絡人) VALUES ('V001', 1, '林')"));
    open();
    rec.clear();
    key(Qt::Key_F3);
    // The user is asked before the references are looked at, so even a delete that cannot go
    // through shows the question first.
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("『客訴作業系統』中\r\n包含此筆相關資料, 故無法刪除資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
    // The contact row must outlive the refusal. Were the vendor's own rows removed before the
    // complaint was noticed, the vendor would be left without its contacts.
    EXPECT_EQ(count("廠商明細"), 1);
    c().exec(S("DELETE FROM 客訴資料"));
    rec.clear();
    key(Qt::Key_F3);
    // The third message follows from this being the last vendor: after the delete the window finds
    // nothing to show and says so.
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(count("廠商明細"), 0);
}

// The lending documents naming the vendor as the peer keep it: the delete names their window and
// changes nothing, and goes through once they are gone. Its invoice registrations (a register no
// menu reaches) do not keep it.
TEST_F(VendorMasterTest, ADeleteIsRefusedWhileALendingDocumentNamesTheVendor)
{
    struct Case {
        const char* insert;
        // The window named in the refusal. Both documents refer to the vendor in the same way, but
        // each kind belongs to a different window, and the user needs the right name to find it.
        const char* feature;
    } cases[] = {
        {"INSERT INTO 紙品借入借出明細 (單號, 借入借出, 借還, 序, 紙品代號, 同業代號, 同業名稱) VALUES "
         "('1130101001', '借入', '借', 1, 'P1', 'V001', '甲')",
         "『同業借入作業』"},
        {"INSERT INTO 紙品借入借出資料 (單號, 借入借出, 借還, 日期, 同業代號, 同業名稱) VALUES "
         "('1130101001', '借出', '還', '1130101', 'V001', '甲')",
         "『同業借出歸還作業』"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.feature);
        addVendor(c(), S("V001"), S("甲"));
        c().exec(S("INSERT INTO 廠商發票登錄資料 (發票號碼, 發票日期, 廠商代號, 廠商簡稱) VALUES ('AB12345678', '1130101', 'V001', '甲')"));
        c().exec(S(k.insert));
        open();
        ASSERT_EQ(rf()->currentKey(), S("V001"));
        rec.clear();
        key(Qt::Key_F3);
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S(k.feature) + S("中\r\n包含此筆相關資料, 故無法刪除資料!")}));
        EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
        EXPECT_EQ(count("廠商資料"), 1);
        // Both tables are emptied whichever of them this round filled, so the second attempt meets
        // no lending row at all.
        for (const char* t : {"紙品借入借出資料", "紙品借入借出明細"}) c().exec(S("DELETE FROM %1").arg(S(t)));
        rec.clear();
        key(Qt::Key_F3);
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
        EXPECT_EQ(count("廠商資料"), 0);
        // The registration is still there although its vendor is gone. It is cleared next by the
        // test itself, so the following round can insert the same invoice number and count from
        // zero.
        EXPECT_EQ(count("廠商發票登錄資料"), 1);
        c().exec(S("DELETE FROM 廠商發票登錄資料"));
        // Destroys the window before the next round opens its own; otherwise the old one would
        // live on over data that the round replaces.
        delete form.data();
    }
}

// A deleted vendor takes its price agreements along: the next vendor saved without a code takes the
// freed code and starts without them; another vendor keeps its own.
TEST_F(VendorMasterTest, ADeletedVendorsAgreementsGoWithItBeforeItsCodeIsReused)
{
    addVendor(c(), S("0001"), S("甲"));
    addVendor(c(), S("0002"), S("乙"));
    c().exec(S("INSERT INTO 廠商價格資料 (流水單號, 廠商代號, 廠商簡稱, 有效日期1, 有效日期2) VALUES "
               "('1130101001', '0001', '甲', '1130101', '1131231'), ('1130101002', '0002', '乙', '1130101', '1131231')"));
    // A line is tied to its vendor only through 流水單號 here, so the delete has to go by way of the
    // agreement's head to find it. Lines left behind would belong to no agreement.
    c().exec(S("INSERT INTO 廠商價格明細 (流水單號, 序, 紙品代號, 價格) VALUES ('1130101001', 1, 'P1', 10), ('1130101002', 1, 'P1', 20)"));
    open();
    ASSERT_EQ(rf()->currentKey(), S("0002"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(count("廠商價格資料"), 1);
    EXPECT_EQ(c().scalar(S("SELECT 流水單號 FROM 廠商價格明細")), S("1130101001"));
    key(Qt::Key_F1);
    edit("txt廠商簡稱")->setText(S("丙"));
    edit("txt廠商全銜")->setText(S("丙股份有限公司"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    // With 0002 deleted the highest code is 0001 again, so the new vendor receives 0002. This is
    // the case where forgotten agreements would pass to a stranger.
    ASSERT_EQ(rf()->currentKey(), S("0002"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 廠商價格資料 WHERE 廠商代號 = '0002'")).toInt(), 0);
}

// The copy keeps the form of the code: V0099 is followed by V0100, with the same letter and the
// same width. Of the related rows the price list comes along, while the contact and the memo stay
// with the source.
TEST_F(VendorMasterTest, CopyProposesTheNextCodeAndTakesThePriceListsOnly)
{
    addVendor(c(), S("V0099"), S("甲"), S("備註"), S("注意"));
    c().exec(S("INSERT INTO 廠商牌價明細_其它 (廠商代號, 紙品代號, 單價, 日期) VALUES ('V0099', 'P1', 7, '1120101')"));
    c().exec(S("INSERT INTO 廠商明細 (廠商代號, 序, 聯絡人) VALUES ('V0099', 1, '林')"));
    open();
    QString proposed, kind;
    // Set up before the click, because the copy dialog is modal and the click returns only once it
    // has closed. What the dialog showed is kept in outer variables, as its widgets may be gone
    // afterwards.
    ui::whenModal([&](QWidget* m) {
        proposed = ui::find<QLineEdit>(m, S("txt代號"))->text();
        kind = ui::find<QLabel>(m, S("lbl代號"))->text();
        ui::click(ui::find<QPushButton>(m, S("scmd複製")));
    });
    rec.clear();
    ui::click(ui::find<QWidget>(bar(), S("複製")));
    EXPECT_EQ(proposed, S("V0100"));
    EXPECT_EQ(kind, S("新廠商代號:"));
    EXPECT_EQ(rec.texts(), QStringList{S("資料複製完畢!")});
    EXPECT_EQ(rf()->currentKey(), S("V0100"));
    EXPECT_FALSE(memoMark());
    // The copied list keeps the date of the source. Today's date here would mean that the list had
    // been built anew from the products.
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 廠商牌價明細_其它 WHERE 廠商代號 = 'V0100'")), S("1120101"));
    EXPECT_EQ(rowsWhere(c(), "廠商明細", "廠商代號", S("V0100")), 0);
}

// A copy or a rename onto a code another vendor has: refused under the update's title, nothing
// written, the source vendor still shown.
TEST_F(VendorMasterTest, ACopyOrRenameOntoACodeInUseIsRefusedAndWritesNothing)
{
    addVendor(c(), S("V0001"), S("甲"), S("備註"), S(""));
    addVendor(c(), S("V0002"), S("乙"), S("備註"), S(""));
    insertRow(c(), "進貨資料", {S("廠商代號"), S("廠商簡稱")}, {S("V0002"), S("乙")});
    open();
    ASSERT_EQ(rf()->currentKey(), S("V0002"));
    // A dump of the database, not a count of vendors: it also exposes a half-finished copy or
    // cascade in another table, such as the purchase row stored above.
    const QString before = test::DumpDatabase(c());
    ui::whenModal([](QWidget* m) {
        // Overwrites the code that the dialog proposes, the one way in this dialog to reach a code
        // already in use.
        ui::find<QLineEdit>(m, S("txt代號"))->setText(S("V0001"));
        ui::click(ui::find<QPushButton>(m, S("scmd複製")));
    });
    rec.clear();
    ui::click(ui::find<QWidget>(bar(), S("複製")));
    EXPECT_EQ(rec.texts(), QStringList{S("廠商代號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rf()->currentKey(), S("V0002"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V0002"));
    EXPECT_EQ(test::DumpDatabase(c()), before);

    ui::click(edit("txt廠商代號"));
    ui::retype(edit("txt廠商代號"), S("V0001"));
    rec.clear();
    key(Qt::Key_F8);
    // A rename asks before it tries, and the duplicate shows only when the write is attempted; the
    // copy above has no such question. Both end in the same message and title.
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("廠商代號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rf()->currentKey(), S("V0002"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST_F(VendorMasterTest, PrintingTakesTheRangeOnlyWhenChosenAndBothRosters)
{
    addVendor(c(), S("V001"), S("甲"));
    addVendor(c(), S("V002"), S("乙"), S("備註"), S("交期注意"));
    c().exec(S("UPDATE 廠商資料 SET 建檔日期 = '1000105' WHERE 廠商代號 = 'V002'"));
    addVendor(c(), S("V003"), S("丙"));
    openOn({S("V002")});
    // Created before the print page is used, so that the reports land in it and their texts can be
    // read back. It has to live until the last preview.
    ReportCapture cap;
    key(Qt::Key_F4);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), S("V002"));
    EXPECT_TRUE(edit("txt列印範圍(0)")->isReadOnly());
    // Option 0 prints the vendor shown and option 2 the range. With option 0 the locked range
    // boxes have no say: the report holds V002 although V003 lies within the preset range.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt廠商名冊資料表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt廠商代號")), QStringList{S("V002")});
    EXPECT_EQ(cap.last().doc.texts(S("txt備註")), QStringList{S("交期注意")});
    // The stored 1000105 is split from the right into day 05, month 01 and year 100, and printed
    // without leading zeros.
    EXPECT_EQ(cap.last().doc.texts(S("txt建檔日期")), QStringList{S("100 年 1 月 5 日")});
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_FALSE(edit("txt列印範圍(0)")->isReadOnly());
    ui::retype(edit("txt列印範圍(0)"), S("v0"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("v0")) << "the range keeps its letters as typed";
    ui::retype(edit("txt列印範圍(0)"), S("V002"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(0)")));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.last().doc.name, S("rpt廠商名冊資料表_簡表"));
    // Only the lower end was typed. The upper end keeps its preset, so the range from V002 takes
    // in V003 and leaves out V001.
    EXPECT_EQ(cap.last().doc.texts(S("txt廠商代號")), QStringList({S("V002"), S("V003")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt筆數")), QStringList{S("2")});
    // W sorts after V003, so no vendor lies between it and the upper end. An empty result gives a
    // message in place of an empty report.
    ui::retype(edit("txt列印範圍(0)"), S("W"));
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
}

// The print page opens its range boxes locked on the vendor shown and every later code, also when
// 列印範圍 is still chosen from the last visit: what was typed there then prints no more.
TEST_F(VendorMasterTest, TheRangeBoxesOpenLockedOnThePresetRangeWithTheRangeStillChosen)
{
    for (const char* code : {"V001", "V002", "V003"}) addVendor(c(), S(code), S("甲"));
    openOn({S("V002")});
    ReportCapture cap;
    ui::click(tool("print"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    // Narrows the upper end to V002. If this survived the next visit, V003 would be missing from
    // the report checked at the end.
    ui::retype(edit("txt列印範圍(1)"), S("V002"));
    ui::click(ui::find<QWidget>(form, S("ssc回前畫面_列印")));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    ui::click(tool("first"));
    ui::click(tool("print"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(2)"))->isChecked());
    for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) EXPECT_TRUE(edit(box)->isReadOnly()) << box;
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("V001"));
    // The preset upper end sorts after codes of digits and capitals, which makes the range open
    // towards the end without a special case.
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt廠商代號")), QStringList({S("V001"), S("V002"), S("V003")}));
    // The button is already checked, so this click does not change its state. The boxes must
    // therefore unlock on the click itself; a reaction to a change alone would leave them locked.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_FALSE(edit("txt列印範圍(0)")->isReadOnly());
}

TEST_F(VendorMasterTest, TheSubRecordBarOpensItsWindowsWithTheShownCode)
{
    addVendor(c(), S("V001"), S("甲"));
    addVendor(c(), S("V002"), S("乙"));
    openOn({S("V001")});
    struct Key {
        const char* button;
        const char* window;
    };
    for (const Key& k : {Key{"送貨地點", "frm廠商送貨地點"}, Key{"明細", "frm廠商明細"}, Key{"MEMO", "frm廠商MEMO"},
                         Key{"折扣", "frm廠商紙類折扣"}}) {
        QString opened, code;
        ui::whenModal([&](QWidget* m) {
            opened = m->objectName();
            // The dialog is known here only as a QWidget, so a dynamic_cast is needed to cross to
            // its OpensOnRecord side. A window without that side would yield null and stop the
            // test hard.
            code = dynamic_cast<OpensOnRecord*>(m)->openRequest().key;
            // Closes the dialog, without which the click that opened it would never return.
            static_cast<QDialog*>(m)->reject();
        });
        ui::click(ui::find<QWidget>(bar(), S(k.button)));
        EXPECT_EQ(opened, S(k.window)) << k.button;
        EXPECT_EQ(code, S("V001")) << k.button;
    }
    EXPECT_EQ(ui::find<QToolButton>(bar(), S("MEMO"))->text(), S("特別注意"));
    key(Qt::Key_F1);
    // A new entry has no stored code yet that a sub-record could be attached to, so the bar goes
    // off as soon as F1 is pressed.
    EXPECT_FALSE(bar()->isEnabled());
}

} // namespace

} // namespace vendor_master_test
