// The customer master window driven as a user drives it: opening, field entry, saving with the
// duplicate warning, renaming, copying, deleting, the query page and quick find, printing and the
// sub-record bar.
#include "DocumentTemplates.h"
#include "HourglassReads.h"
#include "MasterTest.h"
#include "LookupAnswer.h"
#include "PartyFixture.h"
#include "PartyWindows.h"
#include "RecordWindowTests.h"
#include "ReportCapture.h"
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/frm客戶管理系統.h"
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

RECORD_WINDOW_TESTS(Customer, frm客戶管理系統)

namespace customer_master_test {
using namespace party;

namespace {

// Runs the customer window against the test database behind c() and checks both sides: what the
// window shows and what the tables hold. A test adds its rows first, because open() and openOn()
// display a record at once, then works the window with keys and clicks. The messages shown collect
// in rec, which also supplies the answers to questions; tests clear it before a step so that the
// whole list of texts can be compared.
class CustomerMasterTest : public mt::FormTest<frm客戶管理系統> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
    }
    void addCustomers(std::initializer_list<const char*> codes)
    {
        // The short name is built from the code, so C001 is called 客C001 and its stored full name
        // is 客C001股份有限公司. Later tests compare against these names.
        for (const char* code : codes) addCustomer(c(), S(code), S("客") + S(code));
    }
    QString stored(const char* column, const QString& code)
    {
        // The column name is put into the statement as text because SQL cannot bind a name; the
        // code is bound. A code without a row reads as empty text, which the tests use to show
        // that nothing was written.
        return VariantText(c().scalar(S("SELECT %1 FROM 客戶資料 WHERE 客戶代號 = ?").arg(S(column)), {code}));
    }
    // Asks isHidden() and not isVisible(), so the result depends on the mark's own state and not
    // on whether the page around it is on screen.
    bool shownMark(const char* name) { return !ui::find<QFrame>(form, S(name))->isHidden(); }
    QWidget* bar() { return ui::find<QWidget>(form, S("Toolbar2")); }
    // A new customer typed on the add page, the three required fields filled.
    void typeNew(const QString& code, const QString& name)
    {
        // The add key comes first because it prepares the page and proposes a code; values set
        // before it would be lost. setText sends no key presses, so the filling that Enter does in
        // some fields is not triggered here.
        ui::click(tool("add"));
        edit("txt客戶代號")->setText(code);
        edit("txt客戶簡稱")->setText(name);
        edit("txt客戶全銜")->setText(name + S("股份有限公司"));
    }
};

TEST_F(CustomerMasterTest, OpensOnTheCustomerItIsOpenedOn)
{
    addCustomers({"C001", "C002", "C003"});
    openOn({S("C002")});
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C002"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(bar()->isEnabled());
    // The edit key shows the highest code, whatever was shown.
    ui::click(tool("edit"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C003"));
}

// The window still opens, after one message. The short name box stays empty and read-only, so
// nothing can be typed where there is no record to hold it.
TEST_F(CustomerMasterTest, AHandedOverCodeNobodyHasIsReportedAndLocksTheInputs)
{
    addCustomers({"C001"});
    openOn({S("C999")});
    EXPECT_EQ(rec.texts(), QStringList{S("依客戶代號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_TRUE(edit("txt客戶簡稱")->isReadOnly());
    EXPECT_TRUE(edit("txt客戶簡稱")->text().isEmpty());
}

// A customer whose sub-records cannot be read is not shown: the failed display's message and
// none of its fields left on the page.
TEST_F(CustomerMasterTest, ACustomerWhoseSubRecordsCannotBeReadLeavesNothingShown)
{
    addCustomers({"C001", "C002"});
    openOn({S("C002")});
    ASSERT_EQ(edit("txt客戶簡稱")->text().isEmpty(), false);
    // Only the bank table goes away, and the customer row itself stays readable. A display that
    // filled the boxes before reading the sub-records would therefore leave the customer's fields
    // behind. Renaming keeps the table's contents for when it is put back.
    c().execScript(S("ALTER TABLE 客戶銀行明細 RENAME TO 客戶銀行明細_away"));
    rec.clear();
    // Answers the question that the reload key asks before it reads the record again.
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    ui::settle();
    c().execScript(S("ALTER TABLE 客戶銀行明細_away RENAME TO 客戶銀行明細"));
    EXPECT_EQ(rec.lastText(), S("依客戶代號顯示資料發生錯誤!"));
    for (const char* box : {"txt客戶代號", "txt客戶簡稱", "txt客戶全銜"}) EXPECT_TRUE(edit(box)->text().isEmpty()) << box;
    EXPECT_TRUE(edit("txt客戶簡稱")->isReadOnly());
    EXPECT_FALSE(bar()->isEnabled());
}

TEST_F(CustomerMasterTest, AnEmptyTableLocksTheRecordAndAddModeStartsWithTheDefaults)
{
    // Pinned before the add page is opened, as the filing date defaults to today: 2024 - 1911 =
    // 113, which gives 1130709.
    ScopedToday day(QDate(2024, 7, 9));
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_FALSE(bar()->isEnabled());
    EXPECT_FALSE(tool("del")->isEnabled());
    EXPECT_FALSE(tool("price")->isEnabled());
    EXPECT_TRUE(edit("txt客戶簡稱")->isReadOnly());
    ui::click(tool("add"));
    EXPECT_TRUE(edit("txt客戶代號")->text().isEmpty());   // nothing to propose from
    EXPECT_FALSE(edit("txt客戶代號")->isReadOnly());
    EXPECT_EQ(edit("txt建檔日期")->text(), S("1130709"));
    EXPECT_EQ(edit("txt發票稅率")->text(), S("5"));
    EXPECT_EQ(edit("txt結帳日")->text(), S("31"));
    EXPECT_EQ(combo("cbo稅率別")->currentText(), S("外稅"));
    QStringList kinds;
    for (int i = 0; i < combo("cbo稅率別")->count(); ++i) kinds << combo("cbo稅率別")->itemText(i);
    EXPECT_EQ(kinds, QStringList({S("外稅"), S("內稅"), S("零稅"), S("不開")}));
    EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk客戶"))->isChecked());
    EXPECT_FALSE(bar()->isEnabled());
    EXPECT_TRUE(tool("save")->isEnabled());
    EXPECT_FALSE(tool("price")->isEnabled());
    // The cursor waits in the code box because an empty table gives no code to count on from, and
    // the user has to type the first one.
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號"));
}

TEST_F(CustomerMasterTest, ShowsTheCustomerWithItsSalesmanFlagsAndMarks)
{
    // The payment list holds 月結 alone, while the customer below is stored with 現金. The value shown
    // and the length of the list can then be checked apart: 現金 appears, yet the list still has one
    // entry.
    mt::addPhrase(c(), S("06-001"), S("06-收款方式"), S("月結"));
    addCustomer(c(), S("C001"), S("甲"));
    // Sets C001 up with a mixture of cases: a NULL credit limit that must show as 0, a
    // single-order limit that lights the credit mark, and an experience note with blanks around
    // it. The invoice row added next lights the invoice mark, and C001 has no bank row, so that
    // mark must stay off.
    c().exec(S("UPDATE 客戶資料 SET 業務員代號 = 'S01', 業務員名稱 = '王大明', 授信額度 = NULL, 單筆上限 = 50000, 客戶 = 1, "
               "廠商 = 0, 收款方式 = '現金', 稅率別 = '內稅', 經驗傳承 = '  謹慎  ', 資本額 = '500萬' WHERE 客戶代號 = 'C001'"));
    c().exec(S("INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼) VALUES ('C001', '11301', 'AB123')"));
    addCustomer(c(), S("C002"), S("乙"));
    // C002 is the reverse of C001: it has a bank row and none of the rest. Stepping from one to
    // the other shows that marks are switched off as well as on, and that the salesman's name is
    // cleared.
    c().exec(S("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行) VALUES ('C002', 1, '台銀')"));
    openOn({S("C001")});
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl業務員名稱"))->text(), S("王大明"));
    EXPECT_EQ(edit("txt授信額度")->text(), S("0"));
    EXPECT_EQ(edit("txt單筆上限")->text(), S("50000"));
    EXPECT_EQ(combo("cbo收款方式")->currentText(), S("現金"));
    EXPECT_EQ(combo("cbo收款方式")->count(), 1);   // the phrase list, kept through the display
    EXPECT_EQ(combo("cbo稅率別")->currentText(), S("內稅"));
    EXPECT_TRUE(ui::find<QCheckBox>(form, S("chk客戶"))->isChecked());
    EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk廠商"))->isChecked());
    EXPECT_TRUE(shownMark("lne發票資料"));
    EXPECT_FALSE(shownMark("lne銀行"));
    EXPECT_TRUE(shownMark("lne徵信"));       // a credit figure alone
    EXPECT_TRUE(shownMark("lne經驗傳承"));
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶簡稱"));
    // Created only now, after the window has opened, so that it counts the reads of the Page Down
    // step alone.
    HourglassReads reads(c());
    key(Qt::Key_PageDown);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C002"));
    EXPECT_FALSE(shownMark("lne發票資料"));
    EXPECT_TRUE(shownMark("lne銀行"));
    EXPECT_FALSE(shownMark("lne徵信"));
    EXPECT_FALSE(shownMark("lne經驗傳承"));
    EXPECT_TRUE(ui::find<QLabel>(form, S("lbl業務員名稱"))->text().isEmpty());
    // The customer and what lies behind its marks are read under the hourglass.
    EXPECT_EQ(reads.count(S("WHERE 客戶代號 = ? LIMIT 1")), 3);
    EXPECT_EQ(reads.bare(S("客戶")), QStringList{});
    // No override cursor may remain once the record is shown; a leftover one would keep the
    // hourglass over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CustomerMasterTest, AddingFillsFieldsOnEnterSavesAndSeedsThePriceLists)
{
    ScopedToday day(QDate(2024, 7, 9));
    addCustomers({"C0010"});
    addProduct(c(), {"P1", S("令"), 1, 2, 3, 95, 4, 5, 6, 90});
    open();
    ui::click(tool("add"));
    // The proposal is the highest code plus one with its width kept: C0010 gives C0011.
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C0011"));
    ui::retype(edit("txt客戶簡稱"), S("ABC"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt客戶全銜")->text(), S("ABC股份有限公司"));
    // Enter has filled the full name, and the cursor passes over it to the filing date.
    EXPECT_EQ(QApplication::focusWidget(), edit("txt建檔日期"));
    ui::focus(edit("txt客戶全銜"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt發票抬頭")->text(), S("ABC股份有限公司"));
    // Filled before Enter is pressed in the mailing address, to show that a delivery address
    // already typed is not overwritten, while the empty first one takes Taipei.
    edit("txt送貨地址2")->setText(S("發票另寄"));
    ui::retype(edit("txt通訊地址"), S("Taipei"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt送貨地址1")->text(), S("Taipei"));
    EXPECT_EQ(edit("txt送貨地址2")->text(), S("發票另寄"));
    // Tab fills nothing.
    ui::retype(edit("txt客戶簡稱"), S("DEF"));
    key(Qt::Key_Tab);
    // The short name is now DEF and the full name still starts with ABC. The two differ on
    // purpose, so the stored short name below proves that the save takes the box as it stands.
    EXPECT_EQ(edit("txt客戶全銜")->text(), S("ABC股份有限公司"));
    ui::retype(edit("txt授信額度"), S("12x0"));   // digits only
    ui::clickBox(ui::find<QCheckBox>(form, S("chk廠商")));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("C0011"));
    EXPECT_TRUE(bar()->isEnabled());
    EXPECT_TRUE(tool("price")->isEnabled());
    EXPECT_EQ(stored("客戶簡稱", S("C0011")), S("DEF"));
    EXPECT_EQ(stored("建檔日期", S("C0011")), S("1130709"));
    EXPECT_EQ(stored("發票稅率", S("C0011")), S("5"));
    EXPECT_EQ(stored("授信額度", S("C0011")), S("120"));
    // This box was never touched: an empty amount is stored as 0.
    EXPECT_EQ(stored("單筆上限", S("C0011")), S("0"));
    EXPECT_EQ(stored("結帳日", S("C0011")), S("31"));
    EXPECT_EQ(stored("稅率別", S("C0011")), S("外稅"));
    EXPECT_EQ(stored("客戶", S("C0011")), S("0"));
    EXPECT_EQ(stored("廠商", S("C0011")), S("1"));
    // Saving a new customer also writes its price rows. P1 is a 令 product, so its row appears in
    // the 令 table with the 95 it was added with.
    EXPECT_EQ(c().scalar(S("SELECT 折扣 FROM 客戶牌價明細_令 WHERE 客戶代號 = 'C0011' AND 紙品代號 = 'P1'")).toDouble(), 95.0);
}

// Bad input of each kind of field: the message the user sees, and nothing written.
TEST_F(CustomerMasterTest, BadInputInEveryFieldKindIsRefusedAndSavesNothing)
{
    addCustomers({"C001"});
    open();
    // A null message marks input that must be accepted; the other cases name the message, its
    // title and its icon.
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
        const char* title;
        msg::Icon icon;
    };
    // ROC 113 is 2024. 1131301 has a thirteenth month, 1130230 is 30 February, which even a leap
    // year lacks, and 0000000 is no date either. The five digits of 11302 pass without a day.
    // Blank required fields share one message under the stop icon, whereas a bad date brings a
    // warning.
    for (const Case& k : {Case{"txt客戶代號", " ", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", "錯誤", msg::Icon::Critical},
                          Case{"txt客戶簡稱", "", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", "錯誤", msg::Icon::Critical},
                          Case{"txt客戶全銜", "  ", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", "錯誤", msg::Icon::Critical},
                          Case{"txt建檔日期", "1131301", "「建檔日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning},
                          Case{"txt建檔日期", "1130230", "「建檔日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning},
                          Case{"txt建檔日期", "0000000", "「建檔日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning},
                          Case{"txt建檔日期", "11302", nullptr, nullptr, msg::Icon::None}}) {
        // Each case starts from a freshly filled add page, so the one field overwritten next is
        // the only thing wrong with the entry.
        typeNew(S("C009"), S("新"));
        edit(k.field)->setText(S(k.typed));
        // Moves the cursor away from the tested field first; finding it there after the save
        // proves that the refusal put it back.
        ui::focus(edit("txt電話1"));
        rec.clear();
        key(Qt::Key_F8);
        if (!k.message) {
            EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")}) << k.typed;
            // The accepted customer is removed again, so C009 is free and the table holds one row
            // for any case that follows.
            c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C009'"));
            continue;
        }
        ASSERT_EQ(rec.count(), 1) << k.field;
        EXPECT_EQ(rec.lastText(), S(k.message)) << k.field;
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_EQ(count("客戶資料"), 1) << k.field;
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        // The cursor in the refused field, its text selected.
        EXPECT_EQ(QApplication::focusWidget(), edit(k.field)) << k.field;
        EXPECT_EQ(edit(k.field)->selectedText(), S(k.typed)) << k.field;
    }
    // Keys a field does not take are dropped; longer entries are cut to the field's bytes.
    ui::click(tool("add"));
    struct Typed {
        const char* field;
        const char* keys;
        const char* shown;
    };
    // Each field filters in its own way. The date keeps digits and hyphens, so 11a3-0.7 leaves
    // 113-07; the discount keeps its decimal point, which the tax rate drops; 1,000 loses its
    // comma. Codes are raised to capitals, and the index code stops after six letters.
    for (const Typed& t : {Typed{"txt建檔日期", "11a3-0.7", "113-07"}, Typed{"txt發票稅率", "5%.", "5"},
                           Typed{"txt現金折扣", "2.5x", "2.5"}, Typed{"txt結帳日", "2a5", "25"}, Typed{"txt月數", "1b", "1"},
                           Typed{"txt授信額度", "1,000", "1000"}, Typed{"txt客戶代號", "c0x", "C0X"},
                           Typed{"txt業務員代號", "s01", "S01"}, Typed{"txt索引簡碼", "ABCDEFGH", "ABCDEF"}}) {
        ui::retype(edit(t.field), S(t.keys));
        EXPECT_EQ(edit(t.field)->text(), S(t.shown)) << t.field;
    }
    ui::commitText(edit("txt客戶簡稱"), S("一二三四五六七八九十壹"));   // 22 bytes into 20
    // A Chinese character counts as two bytes here, so 20 bytes hold ten of them and the eleventh
    // is cut off whole.
    EXPECT_EQ(edit("txt客戶簡稱")->text(), S("一二三四五六七八九十"));
}

TEST_F(CustomerMasterTest, ASixDigitDateGainsItsZeroWhenTheFieldIsLeftAndAtTheSave)
{
    addCustomers({"C001"});
    open();
    typeNew(S("C002"), S("乙"));
    ui::retype(edit("txt建檔日期"), S("990101"));
    key(Qt::Key_Tab);
    EXPECT_EQ(edit("txt建檔日期")->text(), S("0990101"));
    // Set without passing through the field, so leaving it cannot add the zero this time. The save
    // has to pad 991231 to 0991231 itself.
    edit("txt建檔日期")->setText(S("991231"));
    key(Qt::Key_F8);
    EXPECT_EQ(stored("建檔日期", S("C002")), S("0991231"));
}

TEST_F(CustomerMasterTest, AProbableDuplicateIsAskedAboutOnceAndNoWritesNothing)
{
    addCustomer(c(), S("C001"), S("甲"));
    // C001 gets the phone and tax number typed below for C002, and the names are the same too. The
    // codes differ, so the question rests on the other fields and not on a key clash.
    c().exec(S("UPDATE 客戶資料 SET 電話1 = '111', 統一編號 = '123' WHERE 客戶代號 = 'C001'"));
    open();
    typeNew(S("C002"), S("甲"));
    edit("txt電話1")->setText(S("111"));
    edit("txt統一編號")->setText(S("123"));
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料重複!! 確定新增此筆資料?")});
    EXPECT_EQ(count("客戶資料"), 1);
    // Answering No leaves the add page as it was, with the typed code still in its box, so the
    // user can correct the entry and save again.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C002"));
    rec.clear();
    // No answer is queued for this save. The question is then accepted, and the customer is
    // written despite the likeness.
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("資料重複!! 確定新增此筆資料?"), S("資料儲存完畢!")}));
    EXPECT_EQ(count("客戶資料"), 2);
}

TEST_F(CustomerMasterTest, TheCodeChangesOnlyAfterTheQuestionAndReachesTheDocuments)
{
    addCustomer(c(), S("C001"), S("甲"));
    // The customer appears in the documents in different roles: as buyer on one sale, as 廠商代號 with
    // a short name on another, and with its short name on a complaint. A rename has to follow the
    // code in both columns, and the name wherever it is stored beside the code.
    insertRow(c(), "銷貨資料", {S("客戶代號")}, {S("C001")});
    insertRow(c(), "銷貨資料", {S("廠商代號"), S("廠商簡稱")}, {S("C001"), S("甲")});
    insertRow(c(), "客訴資料", {S("客戶代號"), S("客戶簡稱")}, {S("C001"), S("甲")});
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C001', 1, '林')"));
    open();
    // Tab does not stop at the code box of a stored customer. It is reached with a click, and that
    // click asks the question.
    EXPECT_FALSE(HasTabStop(edit("txt客戶代號")));
    rec.answer(msg::Answer::No);
    ui::click(edit("txt客戶代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改客戶代號?"));
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    rec.clear();
    ui::click(edit("txt客戶代號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改客戶代號?")});
    EXPECT_FALSE(edit("txt客戶代號")->isReadOnly());
    // The lower-case c is raised while typing, so the new code is C100 in the box, in the key and
    // in the documents.
    ui::retype(edit("txt客戶代號"), S("c100"));
    edit("txt客戶簡稱")->setText(S("甲新"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rf()->currentKey(), S("C100"));
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    // A successful save uses up the permission: the box is locked again, and another rename needs
    // a new click and a new Yes.
    EXPECT_FALSE(rf()->codeEditConfirmed());
    EXPECT_EQ(rowsWhere(c(), "銷貨資料", "客戶代號", S("C100")), 1);
    EXPECT_EQ(c().scalar(S("SELECT 廠商簡稱 FROM 銷貨資料 WHERE 廠商代號 = 'C100'")), S("甲新"));
    EXPECT_EQ(c().scalar(S("SELECT 客戶簡稱 FROM 客訴資料 WHERE 客戶代號 = 'C100'")), S("甲新"));
    EXPECT_EQ(rowsWhere(c(), "客戶明細", "客戶代號", S("C100")), 1);
    // The old code must be gone from each table's 客戶代號 column. A row left under C001 would belong
    // to a customer that no longer exists.
    for (const char* t : {"客戶資料", "銷貨資料", "客訴資料", "客戶明細"}) EXPECT_EQ(rowsWhere(c(), t, "客戶代號", S("C001")), 0) << t;
}

// A delete after the code box was unlocked and another code typed removes the customer shown, not
// the one typed; a previous step from the first drops the unlock, and the next click asks again.
TEST_F(CustomerMasterTest, ADeleteAfterATypedCodeRemovesTheCustomerShown)
{
    addCustomers({"C001", "C002"});
    open();
    ASSERT_EQ(edit("txt客戶代號")->text(), S("C002"));
    // The window opened on C002, the highest code. Going to the first record makes C001 the one
    // shown, with no record before it.
    ui::click(tool("first"));
    ui::click(edit("txt客戶代號"));
    ASSERT_EQ(rec.lastText(), S("確定修改客戶代號?"));
    ASSERT_FALSE(edit("txt客戶代號")->isReadOnly());
    rec.clear();
    // The step finds nothing earlier and stays on C001, yet it still locks the code box. The lock
    // follows from the attempt to move, not from a change of record.
    ui::click(tool("previous"));
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    EXPECT_FALSE(rf()->codeEditConfirmed());
    rec.clear();
    ui::click(edit("txt客戶代號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改客戶代號?")});
    // C002 is a code in use, so a delete that took its key from the box would remove a real
    // customer. The delete goes by the record shown, C001.
    ui::retype(edit("txt客戶代號"), S("C002"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", S("C001")), 0);
    EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", S("C002")), 1);
}

// A delete that fails at its sixth statement (the invoice notes' table is missing): the customer row
// and the rows the first five took are back, the database's words under 刪除錯誤 with the stop icon,
// and the customer is still shown.
TEST_F(CustomerMasterTest, ADeleteFailingAtItsSixthStatementPutsEveryRowBack)
{
    addCustomers({"C001", "C002"});
    for (const char* t : {"客戶明細", "客戶銀行明細"}) insertRow(c(), t, {S("客戶代號"), S("序")}, {S("C002"), 1});
    // C002 stands once as the owning customer and, in the row after, once as the place of another
    // customer. The table thus holds rows for it in both columns when the delete starts.
    insertRow(c(), "客戶送貨地點", {S("客戶代號"), S("代號")}, {S("C001"), S("C002")});
    insertRow(c(), "客戶送貨地點", {S("客戶代號"), S("代號")}, {S("C002"), S("C001")});
    open();
    ASSERT_EQ(edit("txt客戶代號")->text(), S("C002"));
    test::ExpectFailsWhileTableIsMissing(c(), rec, S("客戶發票資料"), S("刪除錯誤"), [&] { key(Qt::Key_F3); });
    // The question still comes first; the failure happens after it was accepted.
    EXPECT_EQ(rec.texts().front(), S("確定要刪除此筆資料?"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("C002"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C002"));
}

// An unlocked code saved as it stands still carries the code and the short name into the old
// documents, so their stale names are refreshed; without the unlock nothing is rewritten.
TEST_F(CustomerMasterTest, AnUnlockedCodeSavedUnchangedRefreshesTheNamesOnTheDocuments)
{
    addCustomer(c(), S("C001"), S("甲"));
    insertRow(c(), "客訴資料", {S("客戶代號"), S("客戶簡稱")}, {S("C001"), S("舊甲")});
    // The order matters. The pass without the unlock must leave the stale 舊甲 in place, so that the
    // second pass still has something to refresh; the other way round the first check would find 甲
    // already there.
    for (const bool unlock : {false, true}) {
        open();
        if (unlock) ui::click(edit("txt客戶代號"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")})) << unlock;
        EXPECT_EQ(c().scalar(S("SELECT 客戶簡稱 FROM 客訴資料 WHERE 客戶代號 = 'C001'")), unlock ? S("甲") : S("舊甲"));
        // Destroys the window so that the next pass opens a new one, without the unlock state or
        // the messages' context of this pass.
        delete form.data();
    }
}

TEST_F(CustomerMasterTest, ARenameOntoAUsedCodeIsRefusedKeepingTheInputAndEveryTable)
{
    addCustomer(c(), S("C001"), S("甲"));
    addCustomer(c(), S("C002"), S("乙"));
    insertRow(c(), "銷貨資料", {S("客戶代號")}, {S("C002")});
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C002', 1, '林')"));
    // Taken before the attempt and compared after it. The snapshot covers the customer's own row,
    // a document and a sub-record, so a rename that stopped halfway would show in any of the
    // three.
    const QStringList before = snapshot(c(), {S("客戶資料"), S("銷貨資料"), S("客戶明細")});
    open();
    EXPECT_EQ(rf()->currentKey(), S("C002"));
    ui::click(edit("txt客戶代號"));
    edit("txt客戶代號")->setText(S("C001"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("客戶代號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(snapshot(c(), {S("客戶資料"), S("銷貨資料"), S("客戶明細")}), before);
    EXPECT_EQ(rf()->currentKey(), S("C002"));
    // The refused code stays in the box and the permission stays granted, so the user can change
    // C001 to a free code and save again at once. The record's key is still C002, because nothing
    // was renamed.
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C001"));
    EXPECT_TRUE(rf()->codeEditConfirmed());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CustomerMasterTest, TheSalesmanIsFoundByCodeOrNameOrThroughTheLookup)
{
    mt::addStaff(c(), S("S01"), S("王大明"));
    mt::addStaff(c(), S("S02"), S("林離職"));
    // Gives S02 a leaving date, to show that the search by code does not pass over people who have
    // left.
    c().exec(S("UPDATE 人員資料 SET 離職日期 = '1120101' WHERE 人員代號 = 'S02'"));
    addCustomers({"C001"});
    open();
    auto* name = ui::find<QLabel>(form, S("lbl業務員名稱"));
    // A full name is typed where a code belongs. Enter finds the person, replaces the name with
    // S01 and shows the name beside the box.
    edit("txt業務員代號")->setText(S("王大明"));
    ui::focus(edit("txt業務員代號"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt業務員代號")->text(), S("S01"));
    EXPECT_EQ(name->text(), S("王大明"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), S("txt行動電話"));
    // Staff who left are found by their code all the same.
    ui::retype(edit("txt業務員代號"), S("s02"));
    ui::focus(edit("txt業務員代號"));
    key(Qt::Key_Return);
    EXPECT_EQ(name->text(), S("林離職"));
    // A code nobody has opens the staff lookup with it; Esc there empties both.
    ui::retype(edit("txt業務員代號"), S("X9"));
    ui::focus(edit("txt業務員代號"));
    QString lookup, searched;
    // Queued before Enter is pressed, because the lookup is modal and the key call does not return
    // until it closes. Escape closes it without a choice.
    ui::whenModal([&](QWidget* m) {
        lookup = m->objectName();
        searched = test::lookupKey(m);
        ui::key(m, Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    EXPECT_EQ(lookup, S("frm人員輔助視窗"));
    EXPECT_EQ(searched, S("X9"));
    EXPECT_TRUE(edit("txt業務員代號")->text().isEmpty());
    EXPECT_TRUE(name->text().isEmpty());
    // A code typed and left with Tab has no name: the save stores no salesman.
    ui::retype(edit("txt業務員代號"), S("S01"));
    key(Qt::Key_Tab);
    // Tab runs no search, so the label stays empty. The save then stores neither code nor name,
    // although S01 exists and still stands in the box.
    EXPECT_TRUE(name->text().isEmpty());
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(stored("業務員代號", S("C001")), QString());
    EXPECT_EQ(stored("業務員名稱", S("C001")), QString());
}

TEST_F(CustomerMasterTest, CopyProposesTheNextCodeAndCopiesUnderTheConfirmedOne)
{
    // The proposal goes by the highest code, not by the one shown: the window is on C0100, but
    // C0250 leads to C0251.
    addCustomers({"C0100", "C0250"});
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C0100', 1, '林')"));
    c().exec(S("INSERT INTO 客戶紙類折扣 (客戶代號, 代號, 令折扣, 張折扣) VALUES ('C0100', 'A1', 95, 95)"));
    openOn({S("C0100")});
    // Changed in the box and not saved. The copy takes what is on the page, so C0300 gets this
    // name while C0100 keeps its stored one.
    edit("txt客戶全銜")->setText(S("未存的全銜"));
    // Cancelled: nothing.
    QString proposed, kind;
    ui::whenModal([&](QWidget* m) {
        proposed = ui::find<QLineEdit>(m, S("txt代號"))->text();
        kind = ui::find<QLabel>(m, S("lbl代號"))->text();
        ui::click(ui::find<QPushButton>(m, S("scmd取消")));
    });
    ui::click(ui::find<QWidget>(form, S("複製")));
    EXPECT_EQ(proposed, S("C0251"));
    EXPECT_EQ(kind, S("新客戶代號:"));
    EXPECT_EQ(count("客戶資料"), 2);
    ui::whenModal([](QWidget* m) {
        // The blanks must be trimmed, or the customer would be stored under a code that no search
        // for C0300 finds.
        ui::find<QLineEdit>(m, S("txt代號"))->setText(S(" C0300 "));
        ui::click(ui::find<QPushButton>(m, S("scmd複製")));
    });
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("複製")));
    EXPECT_EQ(rec.texts(), QStringList{S("資料複製完畢!")});
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentKey(), S("C0300"));
    EXPECT_EQ(stored("客戶全銜", S("C0300")), S("未存的全銜"));
    EXPECT_EQ(stored("客戶全銜", S("C0100")), S("客C0100股份有限公司"));
    EXPECT_EQ(rowsWhere(c(), "客戶明細", "客戶代號", S("C0300")), 1);
    // Not every sub-record is copied: the contact line above goes along, the paper discounts do
    // not.
    EXPECT_EQ(rowsWhere(c(), "客戶紙類折扣", "客戶代號", S("C0300")), 0);
    // A copy onto a code in use.
    ui::whenModal([](QWidget* m) {
        ui::find<QLineEdit>(m, S("txt代號"))->setText(S("C0100"));
        ui::click(ui::find<QPushButton>(m, S("scmd複製")));
    });
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("複製")));
    EXPECT_EQ(rec.texts(), QStringList{S("客戶代號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    // The window stays on the customer it had before the refused copy, and the count of three
    // shows that no row was added.
    EXPECT_EQ(rf()->currentKey(), S("C0300"));
    EXPECT_EQ(count("客戶資料"), 3);
}

TEST_F(CustomerMasterTest, ADeleteIsRefusedWhileASaleShipsToTheCustomer)
{
    addCustomers({"C001", "C002"});
    // C002 is not the buyer on this sale, it stands in the 廠商代號 column only. The check before a
    // delete has to look at that column too; looking at the buyer alone would let C002 go.
    insertRow(c(), "銷貨資料", {S("客戶代號"), S("廠商代號")}, {S("C001"), S("C002")});
    open();
    ASSERT_EQ(rf()->currentKey(), S("C002"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("『銷貨作業系統』中\r\n包含此筆相關資料, 故無法刪除資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(count("客戶資料"), 2);
    EXPECT_EQ(rf()->currentKey(), S("C002"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C002"));
    // The last customer that nothing names: deleted, then the empty table is reported.
    c().exec(S("DELETE FROM 銷貨資料"));
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C001'"));
    rec.clear();
    key(Qt::Key_F3);
    // Three messages in this order: the question, the success, and the same notice that opening an
    // empty table brings. The bar is then switched off, as there is no customer left for
    // sub-records to hang on.
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_FALSE(bar()->isEnabled());
}

TEST_F(CustomerMasterTest, ADeleteIsRefusedWhileAnIssuedInvoiceNamesTheCustomer)
{
    addCustomers({"C001"});
    // The invoice row is the only thing that names the customer, so the refusal can come from
    // nowhere else. The message names the electronic invoice window.
    insertRow(c(), "發票列印作業", {S("發票號碼"), S("客戶代號")}, {S("AB00000001"), S("C001")});
    open();
    ASSERT_EQ(rf()->currentKey(), S("C001"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("『電子發票作業』中\r\n包含此筆相關資料, 故無法刪除資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
    EXPECT_EQ(count("客戶資料"), 1);
    EXPECT_EQ(rf()->currentKey(), S("C001"));
}

// A consignment item kept for the customer, a cheque of its on a collection slip, an outbound
// document or trip line shipping to it, or its invoice backfill refuses the delete, naming that
// window, and nothing goes. Its invoice registrations (a register no menu reaches) do not refuse it
// and stay as they are.
TEST_F(CustomerMasterTest, ADeleteIsRefusedWhileAConsignmentItemOrACollectionSlipNamesTheCustomer)
{
    addCustomers({"C001", "C002"});
    // One registration for each customer. At the end both must still be there, the deleted
    // customer's row included.
    c().exec(S("INSERT INTO 客戶發票登錄資料 (發票號碼, 發票日期, 客戶代號, 客戶簡稱, 金額) VALUES "
               "('AB00000001', '1130102', 'C002', '客C002', 100), ('AB00000002', '1130102', 'C001', '客C001', 200)"));
    // Each entry places C002 in one table and names the window the refusal must mention. In the
    // outbound and trip rows C002 is the 廠商代號 and C001 the customer, so a check of the customer
    // column alone would miss them.
    const struct {
        const char* table;
        const char* statement;
        const char* feature;
    } cases[] = {
        {"寄庫庫存資料", "INSERT INTO 寄庫庫存資料 (紙品代號, 紙品名稱, 客戶代號, 客戶簡稱) VALUES ('K1', '代管紙', 'C002', '客C002')",
         "『寄庫庫存管理』"},
        {"票據代收明細", "INSERT INTO 票據代收明細 (代收單號, 序, 銷帳單號, 客戶代號, 客戶簡稱, 支票金額) VALUES "
                         "('1130102001', 1, 'R1', 'C002', '客C002', 500)",
         "『票據代收作業』"},
        {"寄庫出庫資料", "INSERT INTO 寄庫出庫資料 (單號, 客戶代號, 廠商代號, 廠商簡稱) VALUES ('K1', 'C001', 'C002', '客C002')",
         "『寄庫出庫作業』"},
        {"運送明細", "INSERT INTO 運送明細 (運送單號, 序, 客戶代號, 廠商代號, 廠商簡稱) VALUES ('T1', 1, 'C001', 'C002', '客C002')",
         "『派車作業系統』"},
        {"補填發票資料", "INSERT INTO 補填發票資料 (單號, 客戶代號) VALUES ('B1', 'C002')", "『補填發票號碼』"},
    };
    open();
    ASSERT_EQ(rf()->currentKey(), S("C002"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.table);
        c().exec(S(k.statement));
        // The whole database is compared, not only the customer table, so a delete that took
        // sub-records before it was refused would be noticed.
        const QString dump = test::DumpDatabase(c());
        rec.clear();
        key(Qt::Key_F3);
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S(k.feature) + S("中\r\n包含此筆相關資料, 故無法刪除資料!")}));
        EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(rf()->currentKey(), S("C002"));
        // Clears the blocking table, so the next refusal comes from the next table alone. After
        // the last case nothing blocks any more, and the delete below succeeds.
        c().exec(S("DELETE FROM %1").arg(S(k.table)));
    }
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", S("C002")), 0);
    EXPECT_EQ(rowsWhere(c(), "客戶發票登錄資料", "客戶代號", S("C002")), 1);
    EXPECT_EQ(rowsWhere(c(), "客戶發票登錄資料", "客戶代號", S("C001")), 1);
}

// A deleted customer takes its price agreements and its per-product sales prices along: the next
// new customer, proposed the freed code, starts without them; another customer keeps its own.
TEST_F(CustomerMasterTest, ADeletedCustomersAgreementsAndProductPricesGoWithItBeforeItsCodeIsReused)
{
    addCustomers({"C001", "C002"});
    c().exec(S("INSERT INTO 客戶價格資料 (流水單號, 客戶代號, 客戶簡稱, 有效日期1, 有效日期2) VALUES "
               "('1130101001', 'C001', '客C001', '1130101', '1131231'), ('1130101002', 'C002', '客C002', '1130101', '1131231')"));
    // The detail lines carry the agreement number and no customer code. They belong to C002 only
    // through the header 1130101002, so the delete has to reach them by way of the headers. The
    // two lines of C002 must go and the one of C001 must stay.
    c().exec(S("INSERT INTO 客戶價格明細 (流水單號, 序, 紙品代號, 價格) VALUES "
               "('1130101001', 1, 'P1', 10), ('1130101002', 1, 'P1', 20), ('1130101002', 2, 'P2', 30)"));
    c().exec(S("INSERT INTO 紙品銷貨牌價 (客戶代號, 客戶簡稱, 銷貨牌價, 紙品代號) VALUES "
               "('C001', '客C001', 1, 'P1'), ('C002', '客C002', 2, 'P1'), ('C002', '客C002', 3, 'P2')"));
    open();
    ASSERT_EQ(rf()->currentKey(), S("C002"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(rowsWhere(c(), "客戶價格資料", "客戶代號", S("C002")), 0);
    EXPECT_EQ(rowsWhere(c(), "客戶價格明細", "流水單號", S("1130101002")), 0);
    EXPECT_EQ(rowsWhere(c(), "紙品銷貨牌價", "客戶代號", S("C002")), 0);
    EXPECT_EQ(rowsWhere(c(), "客戶價格資料", "客戶代號", S("C001")), 1);
    EXPECT_EQ(rowsWhere(c(), "客戶價格明細", "流水單號", S("1130101001")), 1);
    EXPECT_EQ(rowsWhere(c(), "紙品銷貨牌價", "客戶代號", S("C001")), 1);

    key(Qt::Key_F1);
    // With C001 the highest code left, the freed C002 is proposed again. Any price row that
    // survived under that code would now apply to the new customer.
    ASSERT_EQ(edit("txt客戶代號")->text(), S("C002"));
    edit("txt客戶簡稱")->setText(S("新乙"));
    edit("txt客戶全銜")->setText(S("新乙股份有限公司"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    // Checked again after the save, since saving a new customer writes rows of its own; none may
    // turn up in these tables.
    EXPECT_EQ(rowsWhere(c(), "客戶價格資料", "客戶代號", S("C002")), 0);
    EXPECT_EQ(rowsWhere(c(), "紙品銷貨牌價", "客戶代號", S("C002")), 0);
}

TEST_F(CustomerMasterTest, ReloadOfACustomerDeletedElsewhereIsReported)
{
    addCustomers({"C001"});
    open();
    // Deletes the row behind the window's back, as another user might; the window still shows C001
    // until it reads again.
    c().exec(S("DELETE FROM 客戶資料"));
    rec.clear();
    ui::click(tool("reload"));
    // The question is asked first, and only the read that follows finds the customer gone. The
    // page then locks, just as it does for an unknown code handed over at opening.
    EXPECT_EQ(rec.texts(), QStringList({S("確定要還原此筆資料?"), S("依客戶代號顯示資料發生錯誤!")}));
    EXPECT_TRUE(edit("txt客戶簡稱")->isReadOnly());
}

TEST_F(CustomerMasterTest, TheQueryConditionsAndTheRoleFilterSelectTheListedCustomers)
{
    mt::addPhrase(c(), S("14-001"), S("14-客戶性質"), S("經銷"));
    addCustomer(c(), S("C001"), S("大同紙業"), S("電話1"), S("02-111"));
    addCustomer(c(), S("C002"), S("小林印刷"), S("結帳日"), S("25"));
    addCustomer(c(), S("C010"), S("中興"), S("業務員名稱"), S("王大明"));
    addCustomer(c(), S("X001"), S("bc公司"), S("客戶性質"), S("經銷"));
    c().exec(S("UPDATE 客戶資料 SET 客戶 = 1 WHERE 客戶代號 IN ('C001', 'C010')"));
    c().exec(S("UPDATE 客戶資料 SET 廠商 = 1 WHERE 客戶代號 = 'C002'"));
    // Puts NULLs into columns that are searched later. In SQL a LIKE test does not match NULL, not
    // even with '%%', so the cases with an empty text list all four customers only if an empty
    // text adds no condition.
    c().exec(S("UPDATE 客戶資料 SET 電話1 = NULL, 通訊地址 = NULL WHERE 客戶代號 <> 'C001'"));
    c().exec(S("UPDATE 客戶資料 SET 業務員代號 = NULL, 業務員名稱 = NULL WHERE 客戶代號 <> 'C010'"));
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(listedKeys(), QStringList({S("C001"), S("C002"), S("C010"), S("X001")}));
    EXPECT_EQ(rf()->panelText(1), S("查詢筆數"));
    EXPECT_EQ(rf()->panelText(2), S("4"));
    struct Case {
        int option;
        const char* text;
        QStringList codes;
    };
    // The text may stand anywhere in the value: 01 finds C001, C010 and X001 but not C002, and 5
    // finds the closing day 25. BC finds bc公司, so the case of letters does not count.
    for (const Case& k : {Case{0, "0", {S("C001"), S("C002"), S("C010"), S("X001")}}, Case{0, "01", {S("C001"), S("C010"), S("X001")}},
                          Case{0, "BC", {S("X001")}}, Case{1, "紙業", {S("C001")}}, Case{2, "111", {S("C001")}},
                          Case{5, "5", {S("C002")}}, Case{7, "大明", {S("C010")}}, Case{8, "經銷", {S("X001")}},
                          Case{2, "", {S("C001"), S("C002"), S("C010"), S("X001")}},   // nothing typed: no condition
                          Case{4, "", {S("C001"), S("C002"), S("C010"), S("X001")}},
                          Case{7, "", {S("C001"), S("C002"), S("C010"), S("X001")}},
                          Case{3, "nothing", {}}}) {
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(k.option));
        // The button that opens a lookup is offered for the code, name and salesman conditions
        // only.
        EXPECT_EQ(ui::find<QWidget>(form, S("scmd查詢"))->isVisible(), k.option == 0 || k.option == 1 || k.option == 7);
        // The nature condition has a list in place of the text box, so its text goes into the
        // list's edit field.
        if (k.option == 8) combo("cbo查詢內容")->setEditText(S(k.text));
        else rf()->queryText()->setText(S(k.text));
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), k.codes) << k.option << " " << k.text;
        // With an empty list there is no row to open, so the button that opens one must be off.
        EXPECT_EQ(ui::find<QWidget>(form, S("scmd看此資料"))->isEnabled(), !k.codes.isEmpty());
    }
    EXPECT_EQ(rf()->queryCaption()->text(), S("統一編號:"));
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    // Going back to the first condition also drops the last text; if "nothing" still applied, the
    // role filters below would list no one.
    ui::click(rf()->queryOptionButton(0));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    ui::click(ui::find<QRadioButton>(form, S("opt查詢(0)")));
    EXPECT_EQ(listedKeys(), QStringList({S("C001"), S("C010")}));
    ui::click(ui::find<QRadioButton>(form, S("opt查詢(1)")));
    EXPECT_EQ(listedKeys(), QStringList{S("C002")});
    ui::click(ui::find<QRadioButton>(form, S("opt查詢(2)")));
    EXPECT_EQ(listedKeys().size(), 4);
    // Enter on a row opens it.
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    // Row 0 holds the headings, so row 3 is the third customer listed, C010.
    grid->setRow(3);
    ui::key(grid, Qt::Key_Return);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C010"));
}

// The nature condition takes a list in place of the text box; leaving it for another condition
// brings the text box back empty.
TEST_F(CustomerMasterTest, LeavingTheNatureConditionBringsBackAnEmptyTextBox)
{
    addCustomers({"C001"});
    open();
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(1));
    ui::type(rf()->queryText(), S("ab"));
    ui::click(rf()->queryOptionButton(8));
    EXPECT_FALSE(rf()->queryText()->isVisible());
    EXPECT_TRUE(combo("cbo查詢內容")->isVisible());
    // The nature condition is chosen anew before each step, so both departures start from the
    // list. The text ab typed earlier under condition 1 must not return in either.
    for (int option : {2, 0}) {
        ui::click(rf()->queryOptionButton(8));
        ui::click(rf()->queryOptionButton(option));
        EXPECT_TRUE(rf()->queryText()->isVisible()) << option;
        EXPECT_FALSE(combo("cbo查詢內容")->isVisible()) << option;
        EXPECT_EQ(rf()->queryText()->text(), QString()) << option;
    }
}

// 取消 keeps a text typed but not run in its box; the page entered again brings back the text of
// the last run.
TEST_F(CustomerMasterTest, TheQueryPageComesBackWithTheTextLastRun)
{
    addCustomers({"C001", "C002"});
    open();
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(0));
    ui::type(rf()->queryText(), S("1"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    ASSERT_EQ(listedKeys(), QStringList{S("C001")});
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    // A search for 2 would list C002. The list still showing C001 after 取消 proves that the new
    // text was never run.
    ui::retype(rf()->queryText(), S("2"));
    ui::click(ui::find<QWidget>(form, S("scmd取消")));
    EXPECT_EQ(rf()->queryText()->text(), S("2"));
    EXPECT_EQ(listedKeys(), QStringList{S("C001")});
    // Goes to the print page and back, so that the query page is really entered again.
    key(Qt::Key_F4);
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->queryText()->text(), S("1"));
    EXPECT_EQ(listedKeys(), QStringList{S("C001")});
}

// Opened on a customer (as sales entry opens it), the first visit of the query page starts on the
// first condition as well, and a search typed there survives the next visit.
TEST_F(CustomerMasterTest, TheFirstQueryStartsOnTheFirstConditionWhateverTheWindowOpenedOn)
{
    addCustomers({"C001", "C002"});
    openOn({S("C002")});
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    EXPECT_TRUE(rf()->queryOptionButton(0)->isChecked());
    EXPECT_EQ(rf()->queryCaption()->text(), S("代號簡稱:"));
    // A text that finds only C002 shows whether the second visit runs the search again or falls
    // back to the full list.
    ui::type(rf()->queryText(), S("2"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    EXPECT_EQ(listedKeys(), QStringList{S("C002")});
    key(Qt::Key_F4);
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->queryText()->text(), S("2"));
    EXPECT_EQ(listedKeys(), QStringList{S("C002")});
}

// 查詢條件 brings the conditions forward with the cursor in the condition box, or in the list of
// the condition that takes one, so that what is typed next is the condition.
TEST_F(CustomerMasterTest, TheConditionFrameOpensWithTheCursorInTheCondition)
{
    addCustomers({"C001", "C002"});
    open();
    key(Qt::Key_F2);
    party::expectConditionFrameFocus(rf(), S("c2"), S("C2"), 8, S("cbo查詢內容"));
}

// The condition's lookup: the staff lookup for 業務員, the customer lookup for the code and name
// conditions, each searched with the condition as typed; the chosen one's name becomes the
// condition, with the cursor in it; closed without a choice it leaves the condition as typed.
TEST_F(CustomerMasterTest, TheConditionLookupPutsTheChosenNameIntoTheCondition)
{
    addCustomer(c(), S("C001"), S("大同紙業"));
    const struct {
        int option;
        const char* window;
        const char* code;
        const char* name;
    } cases[] = {{0, "frm客戶輔助視窗", "C001", "大同紙業"}, {1, "frm客戶輔助視窗", "C001", "大同紙業"},
                 {7, "frm人員輔助視窗", "S01", "王業務"}, {7, "frm人員輔助視窗", "", ""}, {0, "frm客戶輔助視窗", "", ""}};
    open();
    key(Qt::Key_F2);
    for (const auto& k : cases) {
        // Number for the trace: the option times ten, plus one when something is chosen. Thus 71
        // is the salesman with a choice and 70 the salesman without.
        SCOPED_TRACE(k.option * 10 + (*k.code ? 1 : 0));
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(k.option));
        ui::type(rf()->queryText(), S("ta"));
        EXPECT_EQ(rf()->queryText()->text(), S("TA"));   // typed letters in capitals
        QString searched, window;
        int shown = 0;
        answerLookup(S(k.code), S(k.name), &searched, &window);
        // A second handler waits for another dialog after the first. If one click opened two
        // lookups, this would count the second and close it, so the test fails without hanging.
        ui::whenModal([&shown](QWidget* m) {
            ++shown;
            static_cast<QDialog*>(m)->reject();
        }, 300);
        ui::click(ui::find<QWidget>(form, S("scmd查詢")));
        // Removes the second handler, which is normally still waiting; left in place it would
        // close the lookup of the next case.
        ui::dropPendingModals();
        EXPECT_EQ(shown, 0) << "one lookup";
        EXPECT_EQ(window, S(k.window));
        EXPECT_EQ(searched, S("TA"));
        EXPECT_EQ(rf()->queryText()->text(), *k.code ? S(k.name) : S("TA"));
        // The choice puts the cursor back into the condition, so the user can go on typing there.
        if (*k.code) EXPECT_EQ(form->focusWidget(), rf()->queryText());
        ui::click(ui::find<QWidget>(form, S("scmd取消")));
    }
}

TEST_F(CustomerMasterTest, QuickFindOpensTheExactCustomerOrSearchesTheList)
{
    addCustomer(c(), S("C001"), S("大同"));
    addCustomer(c(), S("C002"), S("大同紙業"));
    addCustomer(c(), S("C003"), S("小林"));
    open();
    ui::click(ui::find<QWidget>(form, S("scmd簡稱查詢")));
    EXPECT_EQ(rec.lastText(), S("請輸入欲查詢資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    // The blanks are trimmed and the exact name wins: 大同 opens C001, although 大同紙業 contains it as
    // well.
    edit("txt簡稱")->setText(S(" 大同 "));
    ui::focus(edit("txt簡稱"));
    key(Qt::Key_Return);
    EXPECT_EQ(rf()->currentKey(), S("C001"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    // The telephone box takes a customer code too; here it opens C003 by its code.
    edit("txt電話")->setText(S("C003"));
    ui::click(ui::find<QWidget>(form, S("scmd電話查詢")));
    EXPECT_EQ(rf()->currentKey(), S("C003"));
    // No exact match: the query page lists those whose short name contains it.
    edit("txt簡稱")->setText(S("紙"));
    ui::click(ui::find<QWidget>(form, S("scmd簡稱查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    // The query page switches to the name condition by itself, so that what the user sees there
    // matches the search that was run.
    EXPECT_EQ(rf()->queryOption(), 1);
    EXPECT_EQ(listedKeys(), QStringList{S("C002")});
    EXPECT_FALSE(tool("price")->isEnabled());
    // A short name and a code that no customer has together: the list searches by the name alone.
    ui::click(tool("edit"));
    edit("txt簡稱")->setText(S("小林"));
    // 小林 is C003 and C001 is 大同, so no single customer fits both boxes and no record is opened.
    edit("txt電話")->setText(S("C001"));
    ui::click(ui::find<QWidget>(form, S("scmd電話查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(rf()->queryOption(), 1);
    EXPECT_EQ(listedKeys(), QStringList{S("C003")});
}

// The print page's two frames, the report choice and the conditions, stand in one column.
TEST_F(CustomerMasterTest, ThePrintPagesFramesLineUp)
{
    addCustomer(c(), S("C001"), S("甲"), S("業務員名稱"), S("王大明"));
    openOn({S("C001")});
    key(Qt::Key_F4);
    ui::settle();
    auto* choice = ui::find<QWidget>(form, S("frame選擇報表"));
    auto* conditions = ui::find<QWidget>(form, S("frame條件設定"));
    ASSERT_TRUE(choice->isVisible() && conditions->isVisible());
    // The frames' own positions are relative to their parents, so both are mapped to the window
    // before their edges are compared. The last check also rules out any overlap: the first must
    // end above the top of the second.
    const QRect a(choice->mapTo(form, QPoint(0, 0)), choice->size());
    const QRect b(conditions->mapTo(form, QPoint(0, 0)), conditions->size());
    EXPECT_EQ(a.left(), b.left());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_LT(a.bottom(), b.top());
}

TEST_F(CustomerMasterTest, PrintingSelectsByRangeAndSalesmanAndChoosesTheRoster)
{
    // The customers get a salesman's name or a salesman's code, because the print filter is tested
    // against both columns.
    addCustomer(c(), S("C001"), S("甲"), S("業務員名稱"), S("王大明"));
    addCustomer(c(), S("C002"), S("乙"), S("業務員代號"), S("S02"));
    addCustomer(c(), S("C003"), S("丙"), S("業務員名稱"), S("王小明"));
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES (' 大同紙業股份有限公司 ')"));
    openOn({S("C002")});
    // Has to exist before the first print key, as the reports are read back from it.
    ReportCapture cap;
    key(Qt::Key_F4);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), S("C002"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("C002"));
    // The upper end is filled with z, which sorts after the codes used here, so the range is open
    // towards the end.
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));   // every customer by default
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt客戶名冊資料表_簡表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt客戶代號")), QStringList({S("C001"), S("C002"), S("C003")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt公司名稱")).value(0), S("大同紙業股份有限公司"));
    // This box filters by salesman. 王 matches the beginning of 王大明 and 王小明 and so selects C001 and
    // C003; C002 has only the code S02.
    edit("txt列印範圍(2)")->setText(S("王"));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.last().doc.texts(S("txt客戶代號")), QStringList({S("C001"), S("C003")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt筆數")), QStringList{S("2")});
    // The single customer does not pass the filter.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // The count stays at two: when nothing is found there is a message and no report.
    EXPECT_EQ(cap.count(), 2);
    // Typed in small letters, but it finds the salesman code S02, so this time the single customer
    // C002 passes the filter.
    ui::retype(edit("txt列印範圍(2)"), S("s02"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 3);
    EXPECT_EQ(cap.last().doc.name, S("rpt客戶名冊資料表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt客戶代號")), QStringList{S("C002")});
    // The long roster spells the stored date out as year, month and day.
    EXPECT_EQ(cap.last().doc.texts(S("txt建檔日期")), QStringList{S("113 年 1 月 1 日")});
    // A range that runs backwards finds nothing.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    edit("txt列印範圍(2)")->clear();
    // The salesman filter was emptied just before, so the message that nothing was found comes
    // from the range alone: from C003 to C001 there is no code.
    ui::retype(edit("txt列印範圍(0)"), S("C003"));
    ui::retype(edit("txt列印範圍(1)"), S("C001"));
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // So does a range with both ends empty.
    edit("txt列印範圍(0)")->clear();
    edit("txt列印範圍(1)")->clear();
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(cap.count(), 3);
}

TEST_F(CustomerMasterTest, TheSubRecordBarAndThePriceKeyOpenTheirWindowsWithTheShownCode)
{
    addCustomers({"C001", "C002"});
    openOn({S("C001")});
    struct Key {
        const char* button;
        const char* window;
    };
    for (const Key& k : {Key{"送貨地點", "frm客戶送貨地點"}, Key{"明細", "frm客戶明細"}, Key{"經驗傳承", "frm客戶經驗傳承"},
                         Key{"發票資料", "frm客戶發票資料"}, Key{"銀行", "frm客戶銀行資料"}, Key{"徵信", "frm客戶徵信"},
                         Key{"折扣", "frm客戶紙類折扣"}}) {
        QString opened, code;
        // Starts as false, so the check fails if no window opens and the callback never runs.
        bool barOff = false;
        ui::whenModal([&](QWidget* m) {
            opened = m->objectName();
            code = dynamic_cast<OpensOnRecord*>(m)->openRequest().key;
            // Read while the sub-record window is still open: the bar is off for that time and on
            // again once the window has closed, so a second one cannot be opened from it
            // meanwhile.
            barOff = !bar()->isEnabled();
            static_cast<QDialog*>(m)->reject();
        });
        ui::click(ui::find<QWidget>(bar(), S(k.button)));
        EXPECT_EQ(opened, S(k.window)) << k.button;
        EXPECT_EQ(code, S("C001")) << k.button;
        EXPECT_TRUE(barOff) << k.button;
        EXPECT_TRUE(bar()->isEnabled()) << k.button;
    }
    QString chooser, code;
    ui::whenModal([&](QWidget* m) {
        chooser = m->objectName();
        code = dynamic_cast<OpensOnRecord*>(m)->openRequest().key;
        static_cast<QDialog*>(m)->reject();
    });
    ui::click(tool("price"));
    EXPECT_EQ(chooser, S("frm客戶牌價"));
    EXPECT_EQ(code, S("C001"));
    ui::click(tool("add"));
    // On the add page there is no stored customer yet, so neither sub-records nor prices have a
    // code to belong to.
    EXPECT_FALSE(bar()->isEnabled());
    EXPECT_FALSE(tool("price")->isEnabled());
}

} // namespace

namespace {

// The tiles 客戶管理系統 and 廠商管理系統 open these names; the bars open the rest.
TEST(PartyForms, EveryWindowIsRegisteredUnderItsName)
{
    // This test runs without the fixture, so it has to register the windows itself before creating
    // them by name.
    registerMasterForms();
    for (const char* name : {"frm客戶管理系統", "frm客戶明細", "frm客戶銀行資料", "frm客戶徵信", "frm客戶經驗傳承", "frm客戶送貨地點",
                             "frm客戶發票資料", "frm客戶紙類折扣", "frm廠商管理系統", "frm廠商明細", "frm廠商MEMO", "frm廠商送貨地點",
                             "frm廠商紙類折扣"}) {
        std::unique_ptr<QWidget> w(createForm(S(name)));
        ASSERT_NE(w, nullptr) << name;
        // The object name must equal the registered one, since the tests above recognise an opened
        // window by it.
        EXPECT_EQ(w->objectName(), S(name));
    }
}

// Quick find while a new customer is being typed drops the entry without a question.
TEST_F(CustomerMasterTest, QuickFindInAddModeLeavesTheUnsavedEntryWithoutAsking)
{
    addCustomer(c(), S("C001"), S("大同"));
    addCustomer(c(), S("C003"), S("小林"));
    open();
    key(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    // Typing a code leaves the entry half filled; the code C009 must not reach the table.
    edit("txt客戶代號")->setText(S("C009"));
    edit("txt簡稱")->setText(S("小林"));
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("scmd簡稱查詢")));
    // No question and no notice may appear. On failure the messages are printed, joined by bars.
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(rf()->currentKey(), S("C003"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C003"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 客戶資料")).toInt(), 2);
}

// The function keys note nothing for the back buttons: back from a page a key opened over the add
// page returns to edit mode on the stored record, not on the add page, so that a save there
// neither renames the record nor writes the new entry over it.
TEST_F(CustomerMasterTest, BackToEditModeOverTheAddPageShowsTheRecordAgain)
{
    addCustomers({"C001", "C002"});
    open();
    ASSERT_EQ(rf()->currentKey(), S("C002"));
    const struct {
        Qt::Key pageKey;
        const char* back;
    } cases[] = {{Qt::Key_F2, "scmd回前畫面_查詢"}, {Qt::Key_F4, "ssc回前畫面_列印"}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.back);
        ui::click(tool("add"));
        // The add page proposes C003 while the record behind it is still C002. A save in edit mode
        // with these boxes would rename C002 to C003 and call it 新客.
        ASSERT_EQ(edit("txt客戶代號")->text(), S("C003"));
        edit("txt客戶簡稱")->setText(S("新客"));
        // The page is opened by a function key and not by its button, because the two differ in
        // what the back button finds noted.
        key(t.pageKey);
        ui::click(ui::find<QAbstractButton>(form, S(t.back)));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(edit("txt客戶代號")->text(), S("C002"));
        EXPECT_EQ(edit("txt客戶簡稱")->text(), S("客C002"));
        rec.answer(msg::Answer::Yes);
        ui::click(tool("save"));
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        EXPECT_EQ(c().query(S("SELECT 客戶代號 FROM 客戶資料 ORDER BY 客戶代號")).size(), 2);
        // The save rewrote C002 with its own values, so the name is unchanged, and the abandoned
        // entry C003 left no row.
        EXPECT_EQ(stored("客戶簡稱", S("C002")), S("客C002"));
        EXPECT_EQ(stored("客戶簡稱", S("C003")), S(""));
    }
    // With the last customer deleted there is no record to show again: the page stays, the record keys off.
    for (int i = 0; i < 2; ++i) {
        // One Yes for each of the two deletes; after both, the table is empty.
        rec.answer(msg::Answer::Yes);
        key(Qt::Key_F3);
    }
    ASSERT_EQ(count("客戶資料"), 0);
    ui::click(tool("add"));
    key(Qt::Key_F2);
    // Drops the messages of the deletes and of entering the pages, so that the check below
    // concerns the back button alone.
    rec.clear();
    ui::click(ui::find<QAbstractButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    // Edit mode without a record: the delete key stays off, since there is nothing it could
    // remove.
    EXPECT_FALSE(rf()->isToolKeyEnabled(S("del")));
}

} // namespace

} // namespace customer_master_test

