// The bank master and the master-code proposal it shares with the staff master.
#include "MasterTest.h"
#include "RecordWindowTests.h"
#include "ReportCapture.h"
#include "common/ResultGrid.h"
#include "common/core/Numbering.h"
#include "master/frm銀行基本資料.h"
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace bank_master_test {
using namespace mt;

namespace {

// The code splits into a leading prefix and the digits after it. The digits are raised by one and
// padded back to the old width, or grow when they overflow it.
TEST(MasterCode, NextCodeKeepsPrefixAndWidth)
{
    struct Case { const char* highest; const char* next; };
    // A12B gives A013: whatever follows the digits is dropped, but its place still counts for the
    // width of three. ABCD has no digits and comes back unchanged, as does an empty code. The run
    // of nines after X is larger than a signed 64-bit integer holds, so the carry cannot go
    // through such a number.
    for (const Case& k : {Case{"0009", "0010"}, Case{"A099", "A100"}, Case{"9999", "10000"}, Case{"A12B", "A013"},
                          Case{"ABCD", "ABCD"}, Case{"A0012", "A0013"}, Case{"0099", "0100"}, Case{"S999", "S1000"},
                          Case{"S9999", "S10000"}, Case{"9", "10"}, Case{"A9", "A10"}, Case{"", ""},
                          Case{"X99999999999999999999", "X100000000000000000000"}})
        EXPECT_EQ(NextMasterCode(S(k.highest)), S(k.next)) << k.highest;
}

class BankMasterTest : public FormTest<frm銀行基本資料> {
protected:
    // Saves under whatever code the window proposes and asserts nothing. The caller reads the
    // outcome from rec, so a refused save is as usable here as a successful one.
    void saveNew(const QString& name)
    {
        ui::click(tool("add"));
        edit("txt銀行名稱")->setText(name);
        ui::click(tool("save"));
    }
};

TEST_F(BankMasterTest, AddingOnAnEmptyTableStartsAt0001AndStaysOnTheNewBank)
{
    open();
    ui::click(tool("add"));
    EXPECT_EQ(edit("txt銀行代號")->text(), S("0001"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt銀行代號"));
    // The proposal stands selected, so the first key typed replaces it instead of being appended.
    EXPECT_EQ(edit("txt銀行代號")->selectedText(), S("0001"));
    // The blanks at both ends must be gone after the save.
    edit("txt銀行名稱")->setText(S(" 台灣銀行 "));
    edit("txt通訊地址")->setText(S("台北市"));
    // Cleared so that the count of one below covers the save alone.
    rec.clear();
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.count(), 1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("0001"));
    EXPECT_TRUE(edit("txt銀行代號")->isReadOnly());
    EXPECT_EQ(edit("txt銀行名稱")->text(), S("台灣銀行"));
    EXPECT_TRUE(tool("del")->isEnabled());
    // toString() turns NULL into an empty string, so this holds for a NULL account and for an
    // empty one alike.
    EXPECT_EQ(c().scalar(S("SELECT 會計科目代號 FROM 銀行資料 WHERE 銀行代號 = '0001'")).toString(), QString());
}

// A proposal longer than the code box lets a user type is put into the box whole; what the user
// types over it is held to the box's limit again.
TEST_F(BankMasterTest, ALongProposalStandsWholeAndTypingKeepsTheLimit)
{
    // 9999 is the highest code of four digits, so the next one needs a fifth place.
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('9999', '台銀')"));
    open();
    key(Qt::Key_F1);
    QLineEdit* code = edit("txt銀行代號");
    EXPECT_EQ(code->text(), S("10000"));
    // The keys replace the five-character proposal, and the box stops after the fourth: 123456
    // leaves 1234.
    QTest::keyClicks(code, S("123456"));
    EXPECT_EQ(code->text(), S("1234"));
    // Asking for a new record again while one is being added drops the typed code and proposes
    // afresh.
    key(Qt::Key_F1);
    EXPECT_EQ(code->text(), S("10000"));
    ui::click(tool("edit"));
    ui::click(tool("print"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzz"));
}

// A name pasted with control characters (a NUL among them) is stored alike on both engines,
// without them.
TEST_F(BankMasterTest, APastedNameIsStoredWithoutItsControlCharacters)
{
    open();
    ui::click(tool("add"));
    QLineEdit* name = edit("txt銀行名稱");
    ui::focus(name);
    // A NUL inside a plain C string would end the text there, so it is joined on as a QChar. The
    // tab, carriage return and line feed must vanish too, without a blank left in their place.
    QApplication::clipboard()->setText(S("台灣") + QChar(u'\0') + S("銀行\t總行\r\n"));
    ui::key(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), S("台灣銀行總行"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 銀行名稱 FROM 銀行資料 WHERE 銀行代號 = '0001'")).toString(), S("台灣銀行總行"));
}

TEST_F(BankMasterTest, CodesCompareAsTextSoTheProposalCanCollide)
{
    addBank(c(), S("9"), S("九"));
    // As text "10" sorts before "9", so 9 counts as the highest code and the next proposal is 10,
    // which is already taken.
    addBank(c(), S("10"), S("十"));
    open();
    EXPECT_EQ(edit("txt銀行代號")->text(), S("9"));   // the highest in text order
    saveNew(S("新"));
    EXPECT_EQ(rec.lastText(), S("銀行代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("銀行資料"), 2);
    // The window stays in Add mode after the refusal, so the entry can be corrected and saved
    // again.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

// A blank code or name is refused with the cursor in the first one left blank.
TEST_F(BankMasterTest, CodeAndNameAreRequired)
{
    open();
    // One case for a blank name, one for a blank code and one for both, where the code wins the
    // cursor. Blanks alone count as empty.
    const struct {
        const char* code;
        const char* name;
        const char* focus;
    } cases[] = {{"0001", "   ", "txt銀行名稱"}, {" ", "一銀", "txt銀行代號"}, {"", "", "txt銀行代號"}};
    for (const auto& k : cases) {
        ui::click(tool("add"));
        edit("txt銀行代號")->setText(S(k.code));
        edit("txt銀行名稱")->setText(S(k.name));
        // The cursor is first put into a third field, so the focus check below can only pass if
        // the refused save moved it.
        ui::focus(edit("txt戶名"));
        rec.clear();
        ui::click(tool("save"));
        EXPECT_EQ(rec.texts(), QStringList{S("「銀行代號」、「銀行名稱」欄位不可為空白!")}) << k.focus;
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus)) << k.code << "/" << k.name;
        EXPECT_EQ(count("銀行資料"), 0);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
}

TEST_F(BankMasterTest, EditKeepsTheHiddenAccountAndAKeyChangeCanCollide)
{
    addBank(c(), S("0001"), S("一銀"), S("台北"), S("1102"));
    addBank(c(), S("0002"), S("二銀"), S("高雄"), S("1103"));
    open();
    ASSERT_EQ(edit("txt銀行代號")->text(), S("0002"));
    // The account box is never shown to the user, yet a save must not lose its value: 1103 has to
    // survive both the edit and the code change.
    EXPECT_FALSE(edit("txt會計科目代號")->isVisible());
    edit("txt戶名")->setText(S("中興紙業"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 會計科目代號 FROM 銀行資料 WHERE 銀行代號 = '0002'")).toString(), S("1103"));
    EXPECT_EQ(c().scalar(S("SELECT 戶名 FROM 銀行資料 WHERE 銀行代號 = '0002'")).toString(), S("中興紙業"));

    rec.clear();
    ui::click(edit("txt銀行代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改銀行代號?"));
    edit("txt銀行代號")->setText(S("0001"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("銀行代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    // Both names are checked because a refused change must neither overwrite the bank that owns
    // 0001 nor touch 0002.
    EXPECT_EQ(c().scalar(S("SELECT 銀行名稱 FROM 銀行資料 WHERE 銀行代號 = '0001'")).toString(), S("一銀"));
    EXPECT_EQ(c().scalar(S("SELECT 銀行名稱 FROM 銀行資料 WHERE 銀行代號 = '0002'")).toString(), S("二銀"));

    // The refusal leaves the record open, so another code can be entered and saved directly.
    edit("txt銀行代號")->setText(S("0005"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("0005"));
    EXPECT_EQ(c().scalar(S("SELECT 會計科目代號 FROM 銀行資料 WHERE 銀行代號 = '0005'")).toString(), S("1103"));
    // Still two rows: 0002 became 0005 and was not copied.
    EXPECT_EQ(count("銀行資料"), 2);
}

TEST_F(BankMasterTest, QueryByAddressAndPrintPresets)
{
    addBank(c(), S("0001"), S("一銀"), S("台北市中山區"));
    addBank(c(), S("0002"), S("二銀"), S("高雄市"));
    addBank(c(), S("0003"), S("三銀"), S("新台北"));
    open();
    ui::key(form, Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    // The box's limit changes with the chosen condition. The loop ends on option 3, the address,
    // which the label check and the search below rely on.
    const int limits[] = {4, 20, 20, 50};
    for (int i = 0; i < 4; ++i) {
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(i)));
        EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), limits[i]);
    }
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl查詢名稱(0)"))->text(), S("通訊地址:"));
    edit("txt查詢內容(0)")->setText(S("台北"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    // The text is found anywhere in the address: at the start for 0001, at the end for 0003.
    ASSERT_EQ(grid->dataRows(), 2);
    EXPECT_EQ(grid->textMatrix(1, 6), S("0001"));
    EXPECT_EQ(grid->textMatrix(2, 6), S("0003"));
    EXPECT_EQ(grid->colWidthTwips(5), 0);   // the fax column has no width
    EXPECT_EQ(grid->colOf(S("通訊地址")), -1);

    ui::key(grid, Qt::Key_Return);
    // Paging walks the whole table, not the search result: from 0001 it reaches 0002, which the
    // search had left out.
    ui::key(form, Qt::Key_PageDown);
    ASSERT_EQ(edit("txt銀行代號")->text(), S("0002"));
    ui::key(form, Qt::Key_F4);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), S("0002"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("0002"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzz"));
    EXPECT_EQ(edit("txt列印範圍(1)")->maxLength(), 5);
    EXPECT_FALSE(edit("txt列印範圍(1)")->isReadOnly());
    ui::retype(edit("txt列印範圍(1)"), S("zz"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zz"));   // not upper-cased here

    ReportCapture cap;
    // Option 2 prints the range, here from 0002 to "zz", so 0001 falls below it.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt銀行名冊資料表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt銀行代號")), QStringList({S("0002"), S("0003")}));
}

// A typed "%" or "_" is searched for as itself, never as a wildcard.
TEST_F(BankMasterTest, TypedPercentAndUnderscoreAreSearchedForAsThemselves)
{
    // Each address has a near twin that only a wildcard would match. With "_" as a wildcard, A_B
    // would also find AxB in 0002. With "%" as one, "0%" would also find 1000 in 0004.
    addBank(c(), S("0001"), S("一銀"), S("A_B路"));
    addBank(c(), S("0002"), S("二銀"), S("AxB路"));
    addBank(c(), S("0003"), S("三銀"), S("100%路"));
    addBank(c(), S("0004"), S("四銀"), S("1000路"));
    open();
    ui::key(form, Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(3)")));
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {{"A_B", {S("0001")}}, {"_", {S("0001")}}, {"%", {S("0003")}}, {"0%", {S("0003")}}, {"B", {S("0001"), S("0002")}}};
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        ui::retype(edit("txt查詢內容(0)"), S(k.typed));
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
        QStringList found;
        for (int r = 1; r <= grid->dataRows(); ++r) found << grid->textMatrix(r, 6);
        EXPECT_EQ(found, k.codes);
        // The condition page is opened again for the next round. The address option is not clicked
        // again, so it has to outlast each search.
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    }
}

TEST_F(BankMasterTest, ChoosingAConditionPutsTheCursorIntoItsBox)
{
    addBank(c(), S("0001"), S("一銀"));
    open();
    ui::key(form, Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    // Option 0 comes last because the text typed afterwards is a bank code.
    for (int i : {1, 3, 0}) {
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(i)));
        EXPECT_EQ(QApplication::focusWidget(), edit("txt查詢內容(0)")) << i;
    }
    ui::type(edit("txt查詢內容(0)"), S("0001"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    // Panel 2 shows the number of rows found.
    EXPECT_EQ(rf()->panelText(2), S("1"));
}

TEST_F(BankMasterTest, DeleteAsksThenShowsTheHighestLeft)
{
    addBank(c(), S("0001"), S("一銀"));
    addBank(c(), S("0002"), S("二銀"));
    open();
    // The window opened on 0002, the highest code, so that is the bank deleted.
    ui::click(tool("del"));
    // Looks through all recorded messages, since a question comes before this one.
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(count("銀行資料"), 1);
    EXPECT_EQ(edit("txt銀行代號")->text(), S("0001"));
}

} // namespace

} // namespace bank_master_test

// Stands at global scope, after both namespaces are closed, so the fixture and the names from mt
// are out of its reach.
RECORD_WINDOW_TESTS(Bank, frm銀行基本資料)
