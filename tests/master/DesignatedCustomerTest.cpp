// The designated-delivery customers: the rules of their table, the window driven as a user drives
// it (add, lookalike question, rename, copy, quick find, query, salesman fill) and the roster.
#include "FailingConnection.h"
#include "support/EditLogin.h"
#include "LookupAnswer.h"
#include "MasterTest.h"
#include "RecordWindowTests.h"
#include "ReportCapture.h"
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "master/DesignatedCustomers.h"
#include "master/Forms.h"
#include "master/frm指送客戶系統.h"
#include "master/rpt客戶名冊資料表1_簡表.h"
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

// Rows go straight into the table by SQL, a rule function or the window then acts on them, and the
// outcome is read back by SQL as well as from the boxes and recorded messages. The rule tests call
// the functions with a connection and a Record, the window tests send keys and clicks to the form,
// and the roster test runs the report and examines its pages. Message checks compare what has been
// recorded since the last rec.clear(), so the clearing comes just before the step under test. A
// handler for a dialog is registered before the click that opens it.
RECORD_WINDOW_TESTS(DesignatedCustomer, frm指送客戶系統)

namespace designated_customer_test {
using namespace mt;

namespace {

// Only the code and short name need giving. Fields left out become empty text, not NULL, so a test
// that needs NULL sets it afterwards with an UPDATE.
struct Party {
    const char* code;
    const char* shortName;
    const char* phone1 = "";
    const char* phone2 = "";
    const char* salesCode = "";
    const char* salesName = "";
};

// Inserts one complete row and derives the long texts from the short name: 甲 becomes 甲股份有限公司, at
// 台北市甲. The fixed grade A and index code IDX are markers by which later checks see whether a save
// touched those columns.
void addParty(db::Connection& c, const Party& p, const QString& date = S("0991101"))
{
    c.exec(S("INSERT INTO 指送客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 建檔日期, 電話1, 電話2, 傳真號碼, 統一編號, 業務員代號, "
             "業務員名稱, 通訊地址, 等級, 索引簡碼) VALUES (?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, 'A', 'IDX')"),
           {S(p.code), S(p.shortName), S(p.shortName) + S("股份有限公司"), date, S(p.phone1), S(p.phone2), S(p.salesCode),
            S(p.salesName), S("台北市") + S(p.shortName)});
}

int parties(db::Connection& c) { return c.scalar(S("SELECT COUNT(*) FROM 指送客戶資料")).toInt(); }

// Gives a stored value as text for comparison. QString() equals an empty string, so a check
// through this helper does not tell NULL from empty; tests that care read the scalar and call
// isNull(). The column name is spliced into the SQL and the code is bound, so the column has to be
// a plain name written in the test.
QString storedText(db::Connection& c, const char* column, const QString& code)
{
    return VariantText(c.scalar(S("SELECT %1 FROM 指送客戶資料 WHERE 客戶代號 = ?").arg(S(column)), {code}));
}

// ------------------------------------------------------------------------------------- rules

class DesignatedCustomerRules : public test::DbTest {};

TEST_F(DesignatedCustomerRules, ProposesTheCodeAfterTheHighestInTextOrder)
{
    struct Case {
        std::vector<const char*> codes;
        const char* next;
    };
    // Highest means highest as text: of 9 and 10 it is 9, hence 10 again. 999 grows to 1000. In
    // A12B3 the 12 before the B becomes 13, padded to keep five characters, giving A0013. A code
    // without digits comes back unchanged, and an empty table proposes nothing.
    const Case cases[] = {{{"C0099", "C0012"}, "C0100"}, {{"999"}, "1000"}, {{"A12B3"}, "A0013"},
                          {{"ABC"}, "ABC"},              {{"9", "10"}, "10"},  {{}, ""}};
    for (const Case& k : cases) {
        // The cases share one table, so the rows of the case before must go first or they would
        // compete for the highest code.
        c().exec(S("DELETE FROM 指送客戶資料"));
        for (const char* code : k.codes) addParty(c(), {code, "甲"});
        EXPECT_EQ(ProposeDesignatedCustomerCode(c()), S(k.next)) << k.next;
    }
}

TEST_F(DesignatedCustomerRules, CheckRefusesBlankNamesAndBadDatesAndPadsSixDigits)
{
    struct Case {
        const char *code, *shortName, *fullName, *date;
        // The word blank stands for the long message about empty fields, which is put in its place
        // in the loop.
        const char* message;   // "" = accepted
        const char* storedDate;
    };
    const QString blank = S("「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!");
    // ROC years count from 1911, so 991123 is 23 November 2010 and is padded to 0991123. 991301
    // fails on month 13, 0990230 on 30 February, and 12 is too short. An empty date is accepted
    // and stays empty. The last row has both a blank full name and a bad date, and fixes that the
    // blank is reported first.
    const Case cases[] = {
        {"D01", "甲", "甲公司", "", "", ""},
        {"D01", "甲", "甲公司", "991123", "", "0991123"},
        {"D01", "甲", "甲公司", "0991123", "", "0991123"},
        {"D01", "甲", "甲公司", "991301", "「建檔日期」日期輸入錯誤!", ""},
        {"D01", "甲", "甲公司", "0990230", "「建檔日期」日期輸入錯誤!", ""},
        {"D01", "甲", "甲公司", "12", "「建檔日期」日期輸入錯誤!", ""},
        {" ", "甲", "甲公司", "", "blank", ""},
        {"D01", "  ", "甲公司", "", "blank", ""},
        {"D01", "甲", "", "991301", "blank", ""},
    };
    for (const Case& k : cases) {
        Record r;
        r.set(S("客戶代號"), S(k.code));
        r.set(S("客戶簡稱"), S(k.shortName));
        r.set(S("客戶全銜"), S(k.fullName));
        r.set(S("建檔日期"), S(k.date));
        const QString expected = S(k.message) == S("blank") ? blank : S(k.message);
        try {
            CheckDesignatedCustomer(r);
            // Reached only when the check did not throw, so a case that expects a message fails
            // here. An unexpected refusal fails in the handler instead, where the text is compared
            // with an empty one.
            EXPECT_TRUE(expected.isEmpty()) << k.date;
            // The check pads the date in the record it was handed, so the caller saves the
            // seven-digit form without a step of its own.
            EXPECT_EQ(r.text(S("建檔日期")), S(k.storedDate));
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), expected) << k.code << k.date;
            EXPECT_EQ(v.title(), S("錯誤"));
            // The two refusals differ in icon: Stop for blank fields, Exclamation for a bad date.
            EXPECT_EQ(v.icon(), expected == blank ? RuleViolation::Icon::Stop : RuleViolation::Icon::Exclamation);
        }
    }
}

// One match is enough: the short name, the first number or the second. A number is compared with
// its own column, so 02-1111 given as the second telephone does not match the row that has it as
// the first.
TEST_F(DesignatedCustomerRules, LookalikesShareAShortNameOrAGivenNumber)
{
    addParty(c(), {"D01", "東信", "02-1111", "02-2222"});
    struct Case {
        const char *shortName, *phone1, *phone2;
        bool lookalike;
    };
    for (const Case& k : {Case{"東信", "", "", true}, Case{"新", "02-1111", "", true}, Case{"新", "", "02-2222", true},
                          Case{"新", "", "02-1111", false}, Case{"新", "", "", false}}) {
        Record r;
        r.set(S("客戶簡稱"), S(k.shortName));
        r.set(S("電話1"), S(k.phone1));
        r.set(S("電話2"), S(k.phone2));
        EXPECT_EQ(HasDesignatedCustomerLookalike(c(), r), k.lookalike) << k.shortName << k.phone1 << k.phone2;
    }
}

TEST_F(DesignatedCustomerRules, ARenameFailingAtAnyStatementLeavesTheRowAsItWas)
{
    addParty(c(), {"D01", "甲"});
    // The row was inserted just above, so the result can be dereferenced without a test.
    Record r = *ReadRecord(c(), db::table(S("指送客戶資料")), S("D01"));
    r.set(S("客戶代號"), S("D09"));
    r.set(S("客戶簡稱"), S("乙"));
    // The record goes in without this column, so the last check can tell whether a rename keeps
    // the stored value of a column it was not given.
    r.remove(S("索引簡碼"));
    // Makes statement 1 fail, then statement 2, and so on, until a run gets through without
    // reaching the failing one. That last run carries out the rename, and the checks after the
    // loop look at its result. The loop thus adapts by itself when the write gains or loses a
    // statement.
    for (int failAt = 1;; ++failAt) {
        test::FailingConnection fc(c(), failAt);
        try {
            // The third argument is the code the row has now; the record holds the new one. The
            // difference between D01 and D09 is what makes this a rename.
            WriteDesignatedCustomer(fc, r, S("D01"));
        } catch (const db::Error&) {
        }
        // Whether the injected failure took place is asked of the connection, not of the
        // exception, so the empty handler hides nothing from the test.
        if (!fc.failed()) break;
        // Read through the plain connection, which injects no failure. A half-done rename would
        // show as an empty or changed name under D01, or as a second row in the count below.
        EXPECT_EQ(storedText(c(), "客戶簡稱", S("D01")), S("甲")) << fc.lastStatement().toStdString();
        EXPECT_EQ(parties(c()), 1);
    }
    EXPECT_EQ(storedText(c(), "客戶簡稱", S("D09")), S("乙"));
    EXPECT_EQ(storedText(c(), "索引簡碼", S("D09")), S("IDX"));   // not the window's to write
}

TEST_F(DesignatedCustomerRules, AnUpdateOfAGoneRowWritesNothing)
{
    Record r;
    r.set(S("客戶代號"), S("D01"));
    r.set(S("客戶簡稱"), S("甲"));
    try {
        // The table is empty, so the row named by the old code does not exist. The write has to
        // refuse instead of turning into an insert, which the count at the end confirms.
        WriteDesignatedCustomer(c(), r, S("D01"));
        ADD_FAILURE() << "no refusal";
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.title(), S("更新錯誤"));
    }
    EXPECT_EQ(parties(c()), 0);
}

// The salesman filter: code or name containing the text; an empty one passes every party, one
// without a salesman too, as the customer roster's does.
TEST_F(DesignatedCustomerRules, RosterSelectsTheRangeAndTheSalesman)
{
    addParty(c(), {"D01", "甲", "", "", "A01", "王大明"});
    addParty(c(), {"D02", "乙", "", "", "B02", "李小華"});
    addParty(c(), {"D03", "丙", "", "", "", ""});
    addParty(c(), {"D04", "丁"});
    // D03 has an empty salesman and D04 a NULL one. A LIKE on NULL is not true in SQL, so an empty
    // filter that was still applied as a pattern would lose D04.
    c().exec(S("UPDATE 指送客戶資料 SET 業務員代號 = NULL, 業務員名稱 = NULL WHERE 客戶代號 = 'D04'"));
    struct Case {
        const char *from, *to, *salesman;
        QStringList codes;
    };
    // With -9 the whole table passes, with -8 the one code given as the second value, and
    // otherwise the two values bound a range, ends included. The long z value sorts after the
    // codes here and so leaves the range open. The filter ignores case, as a0 finds A01, and
    // matches inside a name, as 小華 finds 李小華. Two empty bounds select nothing.
    const Case cases[] = {
        {"-9", "", "", {S("D01"), S("D02"), S("D03"), S("D04")}},
        {"-9", "", "王", {S("D01")}},
        {"-9", "", "a0", {S("D01")}},
        {"-9", "", "小華", {S("D02")}},
        {"-8", "D02", "", {S("D02")}},
        {"-8", "D02", "王", {}},
        {"D02", "zzzzzzzzzz", "", {S("D02"), S("D03"), S("D04")}},
        {"D02", "zzzzzzzzzz", "B", {S("D02")}},
        {"", "", "", {}},
    };
    for (const Case& k : cases) {
        const DesignatedCustomerSelection sel = DesignatedCustomerRoster(S(k.from), S(k.to), S(k.salesman));
        QStringList codes;
        for (const db::Row& row : c().query(sel.sql, sel.params)) codes << row.text(S("客戶代號"));
        // Lists are compared with their order, so this also fixes that the roster comes sorted by
        // code.
        EXPECT_EQ(codes, k.codes) << k.from << " " << k.to << " " << k.salesman;
    }
}

// ------------------------------------------------------------------------------------ window

class DesignatedCustomerWindow : public FormTest<frm指送客戶系統> {
protected:
    // The base set-up runs first, then the master forms are registered and the login is made an
    // administrator, before a test calls open().
    void SetUp() override
    {
        FormTest::SetUp();
        registerMasterForms();
        EditLogin([&](LoginSettings& s) { s.user.isAdmin = S("Y"); });
    }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, S(name)); }
    // Looked up as a plain QWidget, so one helper serves buttons of different widget classes.
    QWidget* button(const char* name) { return ui::find<QWidget>(form, S(name)); }
    ResultGrid* grid() { return ui::find<ResultGrid>(form, S("MSHFlexGrid1")); }
    // Data starts at row 1 because row 0 of the grid holds the headings. Column 0 shows the code;
    // some tests pass the last column instead, to read the hidden copy of the code.
    QStringList listed(int col = 0)
    {
        QStringList out;
        for (int r = 1; r <= grid()->dataRows(); ++r) out << grid()->textMatrix(r, col);
        return out;
    }
    // Add mode with the three required texts typed.
    void startAdd(const QString& code, const QString& shortName)
    {
        key(Qt::Key_F1);
        // The code is typed key by key, so the box's handling of typed input applies to it. The
        // names go in by setText, which in Qt does not emit textEdited.
        ui::retype(edit("txt客戶代號"), code);
        edit("txt客戶簡稱")->setText(shortName);
        edit("txt客戶全銜")->setText(shortName + S("公司"));
    }
    // Holds the date at 23 November 2010 for the whole life of the fixture, the opening of the
    // window included. New records therefore carry 0991123 whatever day the tests run.
    ScopedToday today{QDate(2010, 11, 23)};
};

TEST_F(DesignatedCustomerWindow, OpensOnAnEmptyTableLockedAndOnlyAddsQueriesAndPrints)
{
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    for (const auto& [k, caption] : {std::pair{"add", "新增"}, {"edit", "修改"}, {"first", "第一筆"}, {"exit", "離開"}})
        EXPECT_EQ(tool(k)->text(), S(caption)) << k;
    // The spaces are part of the caption and are compared too.
    EXPECT_EQ(tool("複製")->text(), S("   複製   "));
    EXPECT_TRUE(edit("txt客戶簡稱")->isReadOnly());
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
    rec.clear();
    key(Qt::Key_F3);
    key(Qt::Key_F8);
    key(Qt::Key_PageDown);
    // Delete, save and next are switched off on the toolbar, and their keys must obey the same
    // state: no message, no question.
    EXPECT_TRUE(rec.empty());
    key(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());   // no fixed first code
    EXPECT_EQ(edit("txt建檔日期")->text(), S("0991123"));
    EXPECT_FALSE(tool("複製")->isEnabled());
    EXPECT_FALSE(edit("txt客戶簡稱")->isReadOnly());
}

TEST_F(DesignatedCustomerWindow, AddsWithTheProposedCodeAndShowsTheNewRecordForEditing)
{
    // The one row present gives the proposal its starting point: C0099 leads to C0100.
    addParty(c(), {"C0099", "舊"});
    open();
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C0099"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶簡稱"));
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C0100"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號"));
    // The spaces around the name are deliberate. The proposed full name below still carries them,
    // while the stored short name is checked further down to be trimmed.
    edit("txt客戶簡稱")->setText(S(" 東信 "));
    // Enter in the short name proposes the full name; Enter in the address fills the first
    // delivery line only while it is empty.
    ui::focus(edit("txt客戶簡稱"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt客戶全銜")->text(), S(" 東信 股份有限公司"));
    // A full name that is already filled must survive another Enter in the short name, otherwise
    // the clerk's own wording would be lost.
    edit("txt客戶全銜")->setText(S("東信紙業"));
    ui::focus(edit("txt客戶簡稱"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt客戶全銜")->text(), S("東信紙業"));
    edit("txt通訊地址")->setText(S("台北市"));
    ui::focus(edit("txt通訊地址"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt送貨地址1")->text(), S("台北市"));
    edit("txt通訊地址")->setText(S("高雄市"));
    ui::focus(edit("txt通訊地址"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt送貨地址1")->text(), S("台北市"));
    // Typed with six digits; the stored value checked after the save has the seventh in front,
    // 0991120.
    ui::retype(edit("txt建檔日期"), S("991120"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    // After the insert the window goes over to editing the new row, so the code box locks and a
    // second F8 would be an update, not another insert.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("C0100"));
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    EXPECT_TRUE(tool("複製")->isEnabled());
    EXPECT_EQ(storedText(c(), "客戶簡稱", S("C0100")), S("東信"));
    EXPECT_EQ(storedText(c(), "建檔日期", S("C0100")), S("0991120"));
    EXPECT_EQ(storedText(c(), "電話1", S("C0100")), QString());
    // A row added by the window leaves the index code NULL, which storedText could not tell from
    // an empty one.
    EXPECT_TRUE(c().scalar(S("SELECT 索引簡碼 FROM 指送客戶資料 WHERE 客戶代號 = 'C0100'")).isNull());
}

// The grade shows as stored, a phrase or not, and the display leaves the box no list; a save writes
// no grade, neither the shown one nor one typed over it.
TEST_F(DesignatedCustomerWindow, TheGradeShowsAsStoredWithNoListAndIsNeverWritten)
{
    // The phrase gives the grade box something it could list; the counts of 0 below show that it
    // does not.
    mt::addPhrase(c(), S("08-001"), S("08-客戶等級"), S("甲級"));
    addParty(c(), {"D01", "甲"});
    open();
    ASSERT_EQ(rf()->currentKey(), S("D01"));
    QComboBox* grade = combo("cbo等級");
    EXPECT_EQ(grade->currentText(), S("A"));
    EXPECT_EQ(grade->count(), 0);
    // Typed over the stored A on purpose, so that a save that wrote the grade would be caught by
    // the check on the row.
    grade->setEditText(S("甲級"));
    edit("txt客戶簡稱")->setText(S("甲改"));
    rec.clear();
    // The answer is for the question put before an update. An insert without a lookalike asks
    // nothing, so the later save of D02 needs none.
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(storedText(c(), "客戶簡稱", S("D01")), S("甲改"));
    EXPECT_EQ(storedText(c(), "等級", S("D01")), S("A"));
    startAdd(S("D02"), S("乙"));
    EXPECT_EQ(grade->count(), 0);
    grade->setEditText(S("甲級"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_TRUE(c().scalar(S("SELECT 等級 FROM 指送客戶資料 WHERE 客戶代號 = 'D02'")).isNull());
}

TEST_F(DesignatedCustomerWindow, BadInputOfEveryKindSavesNothingAndKeepsThePage)
{
    addParty(c(), {"D01", "甲"});
    open();
    struct Case {
        const char *code, *shortName, *fullName, *date;
        const char *text, *title;
        msg::Icon icon;
        const char* focus;   // the box the cursor is in afterwards: the refused one, or where it was
    };
    // The cursor goes to the first box at fault. In the second row both the full name and the date
    // are bad, and the blank name wins. A duplicate code is noticed at another stage and moves
    // nothing, so the cursor stays in the telephone box.
    const Case cases[] = {
        {"D02", "", "乙公司", "", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt客戶簡稱"},
        {"D02", "乙", " ", "991301", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt客戶全銜"},
        {"", "乙", "乙公司", "", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt客戶代號"},
        {"D02", "乙", "乙公司", "991301", "「建檔日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt建檔日期"},
        {"D02", "乙", "乙公司", "99113", "「建檔日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt建檔日期"},
        {"D01", "乙", "乙公司", "", "客戶代號重複!", "儲存錯誤", msg::Icon::Critical, "txt電話1"},
    };
    for (const Case& k : cases) {
        key(Qt::Key_F1);
        ui::retype(edit("txt客戶代號"), S(k.code));
        edit("txt客戶簡稱")->setText(S(k.shortName));
        edit("txt客戶全銜")->setText(S(k.fullName));
        ui::retype(edit("txt建檔日期"), S(k.date));
        // Puts the cursor in a box that no refusal points to, so that a move to the refused box,
        // or the lack of one, can be seen.
        ui::focus(edit("txt電話1"));
        rec.clear();
        key(Qt::Key_F8);
        // Stops here if nothing or more than one thing was said, as the checks that follow read
        // the last message.
        ASSERT_EQ(rec.count(), 1) << k.text;
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_EQ(count("指送客戶資料"), 1);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(edit("txt客戶簡稱")->text(), S(k.shortName));
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus)) << k.code << "/" << k.shortName << "/" << k.date;
        // A null override cursor means that a wait cursor, if one was set for the save, has been
        // taken off again on the way out of a refusal.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The date box takes digits and "-" only.
    ui::retype(edit("txt建檔日期"), S("99a11b"));
    // 99a11b leaves 9911: the letters are dropped one by one and the digits around them stay.
    EXPECT_EQ(edit("txt建檔日期")->text(), S("9911"));
}

TEST_F(DesignatedCustomerWindow, AddingALookalikeAsksOnceAndNoKeepsEverythingTyped)
{
    addParty(c(), {"D01", "東信", "02-1111", "02-2222"});
    open();
    startAdd(S("D05"), S("東信"));
    // Set before the key, because the question comes up while F8 is still being handled.
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料重複!! 確定新增此筆資料?")});
    EXPECT_EQ(count("指送客戶資料"), 1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("D05"));

    // A new short name whose second telephone matches while the first is empty.
    edit("txt客戶簡稱")->setText(S("新東信"));
    // This is the stored second number of D01, so the question comes from the telephone alone, the
    // short name now being a new one.
    edit("txt電話2")->setText(S("02-2222"));
    rec.clear();
    key(Qt::Key_F8);
    // No answer is set for this question, and the save goes on, so the recorder's reply here
    // counts as a yes.
    EXPECT_EQ(rec.texts(), QStringList({S("資料重複!! 確定新增此筆資料?"), S("資料儲存完畢!")}));
    EXPECT_EQ(count("指送客戶資料"), 2);

    // An edit asks no such question.
    edit("txt電話1")->setText(S("02-1111"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rf()->currentKey(), S("D05"));
}

TEST_F(DesignatedCustomerWindow, ARenameIsConfirmedRefusedOnADuplicateAndThenRenamesOnlyThatRow)
{
    addParty(c(), {"D01", "甲"});
    addParty(c(), {"D02", "乙"});
    open();
    // The window opens on the last code, so D02 is the record the rename starts from.
    ASSERT_EQ(rf()->currentKey(), S("D02"));
    // In edit mode the code box is read-only until it is clicked and the question is confirmed.
    // The click is the way into a rename.
    ui::click(edit("txt客戶代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改客戶代號?"));
    EXPECT_FALSE(edit("txt客戶代號")->isReadOnly());
    ui::retype(edit("txt客戶代號"), S("d01"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("D01"));   // typed letters in capitals
    rec.clear();
    key(Qt::Key_F8);
    // The update is confirmed first and the duplicate found afterwards, so both messages appear,
    // in this order.
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("客戶代號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(storedText(c(), "客戶簡稱", S("D01")), S("甲"));
    EXPECT_EQ(storedText(c(), "客戶簡稱", S("D02")), S("乙"));
    // The record's key stays D02 while the box shows the refused D01. The next save therefore
    // still knows which row to rename.
    EXPECT_EQ(rf()->currentKey(), S("D02"));

    ui::retype(edit("txt客戶代號"), S("D07"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rf()->currentKey(), S("D07"));
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    EXPECT_EQ(storedText(c(), "客戶簡稱", S("D07")), S("乙"));
    EXPECT_EQ(storedText(c(), "客戶簡稱", S("D01")), S("甲"));
    EXPECT_EQ(count("指送客戶資料"), 2);

    // Previous at the first code makes the box read-only again and asks again on the next click.
    key(Qt::Key_Home, Qt::ControlModifier);
    // Unlocks the box again; without this the read-only check after PageUp would pass by itself.
    ui::click(edit("txt客戶代號"));
    rec.clear();
    key(Qt::Key_PageUp);
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    rec.clear();
    ui::click(edit("txt客戶代號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改客戶代號?")});
}

TEST_F(DesignatedCustomerWindow, AnEditOfARowDeletedElsewhereIsRefusedAndInsertsNothing)
{
    addParty(c(), {"D01", "甲"});
    open();
    // Deletes the row behind the window's back, as another workstation would. The window still
    // shows it and believes it is editing an existing record.
    c().exec(S("DELETE FROM 指送客戶資料"));
    edit("txt客戶簡稱")->setText(S("乙"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("此筆資料已不存在, 無法更新!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(count("指送客戶資料"), 0);
}

TEST_F(DesignatedCustomerWindow, CopySavesThePageUnderTheCodeTypedInTheDialog)
{
    // The old date is there to tell a copy from an add: a copy keeps 0980101, whereas a new record
    // would get today's 0991123.
    addParty(c(), {"D01", "甲", "02-1"}, S("0980101"));
    open();
    edit("txt電話2")->setText(S("02-9"));   // unsaved, and copied with the rest
    QString offered;
    // The dialog blocks the click that opens it, so the handler must be in place before. The
    // offered code is kept in a variable because the dialog is gone when it is checked.
    ui::whenModal([&](QWidget* d) {
        ui::settle();
        offered = ui::find<QLineEdit>(d, S("txt代號"))->text();
        EXPECT_EQ(ui::find<QLabel>(d, S("lbl代號"))->text(), S("新客戶代號:"));
        ui::retype(ui::find<QLineEdit>(d, S("txt代號")), S("d09"));
        ui::click(ui::find<QPushButton>(d, S("scmd複製")));
    });
    rec.clear();
    ui::click(tool("複製"));
    // The dialog proposes the code after the highest one, D02 after D01, and the clerk may type
    // another.
    EXPECT_EQ(offered, S("D02"));
    EXPECT_EQ(rec.texts(), QStringList{S("資料複製完畢!")});
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentKey(), S("D09"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("D09"));
    EXPECT_EQ(storedText(c(), "建檔日期", S("D09")), S("0980101"));
    EXPECT_EQ(storedText(c(), "電話2", S("D09")), S("02-9"));
    // The change typed before copying went to the new row alone; the row it was copied from keeps
    // its empty second telephone.
    EXPECT_EQ(storedText(c(), "電話2", S("D01")), QString());

    // A copy under a code that exists is refused under the edit's title; a cancelled one does nothing.
    ui::whenModal([&](QWidget* d) {
        ui::settle();
        ui::retype(ui::find<QLineEdit>(d, S("txt代號")), S("D01"));
        ui::click(ui::find<QPushButton>(d, S("scmd複製")));
    });
    rec.clear();
    ui::click(tool("複製"));
    EXPECT_EQ(rec.texts(), QStringList{S("客戶代號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    // After the refusal the window stays on the record that was to be copied, D09.
    EXPECT_EQ(rf()->currentKey(), S("D09"));
    ui::whenModal([&](QWidget* d) { ui::click(ui::find<QPushButton>(d, S("scmd取消"))); });
    rec.clear();
    ui::click(tool("複製"));
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(count("指送客戶資料"), 2);
}

TEST_F(DesignatedCustomerWindow, SalesmanIsFilledByExactCodeOrNameElseChosenInTheLookup)
{
    addStaff(c(), S("A01"), S("王大明"));
    addStaff(c(), S("A02"), S("李小華"));
    // A leaving date marks A02 as someone who has left, for the exact match below.
    c().exec(S("UPDATE 人員資料 SET 離職日期 = '0990101' WHERE 人員代號 = 'A02'"));
    addParty(c(), {"D01", "甲"});
    open();
    QLineEdit* code = edit("txt業務員代號");
    QLabel* name = label("lbl業務員名稱");

    // The exact name of someone who has left is found without the lookup.
    code->setText(S("李小華"));
    ui::focus(code);
    // Enter looks for an exact code or name first. The name typed into the code box is replaced by
    // its code, and the label gets the name.
    key(Qt::Key_Return);
    EXPECT_EQ(code->text(), S("A02"));
    EXPECT_EQ(name->text(), S("李小華"));

    // No exact match: the lookup opens with the text; Esc leaves both empty.
    QString listedKey;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        listedKey = test::lookupKey(w);
        ui::key(w, Qt::Key_Escape);
    });
    ui::retype(code, S("a"));
    EXPECT_EQ(code->text(), S("A"));
    key(Qt::Key_Return);
    // The lookup is handed the text as the box holds it, already in capitals, and not the small
    // letter that was typed.
    EXPECT_EQ(listedKey, S("A"));
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(name->text(), QString());

    // The lookup button fills both; a code changed by hand loses its name and is saved empty.
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        // Enter in the lookup's list takes the row it stands on, here A01.
        ui::key(ui::find<ResultGrid>(w, S("MSHFlexGrid1")), Qt::Key_Return);
    });
    ui::click(button("scmd業務員代號"));
    EXPECT_EQ(code->text(), S("A01"));
    EXPECT_EQ(name->text(), S("王大明"));
    // Once the salesman is chosen the cursor moves on to the next box to be filled.
    EXPECT_EQ(form->focusWidget(), edit("txt行動電話"));
    key(Qt::Key_F8);
    EXPECT_EQ(storedText(c(), "業務員代號", S("D01")), S("A01"));
    EXPECT_EQ(storedText(c(), "業務員名稱", S("D01")), S("王大明"));
    // A02 is an existing code, yet typing it is not enough: without Enter or the lookup there is
    // no name to go with it, and the save writes both columns empty instead of a code that was not
    // looked up.
    ui::retype(code, S("A02"));
    EXPECT_EQ(name->text(), QString());
    key(Qt::Key_F8);
    EXPECT_EQ(storedText(c(), "業務員代號", S("D01")), QString());
    EXPECT_EQ(storedText(c(), "業務員名稱", S("D01")), QString());
}

TEST_F(DesignatedCustomerWindow, QuickFindShowsAnExactMatchOrOpensTheQueryPage)
{
    addParty(c(), {"D001", "ABC"});
    addParty(c(), {"D002", "ABC"});
    addParty(c(), {"D010", "XABCY"});
    addParty(c(), {"E001", "東"});
    struct Case {
        const char *shortName, *code;
        RecordMode mode;
        const char* shown;        // edit mode: the code shown
        int option;               // query mode: the option chosen
        QStringList listed;
    };
    // Two customers are called exactly ABC, and the first by code is shown. ABC with D010 fits no
    // single row exactly, so the query page opens on the short name and also lists XABCY, which
    // contains ABC. D0 alone opens it on the code and finds the three codes containing it.
    const Case cases[] = {
        {"ABC", "", RecordMode::Edit, "D001", -1, {}},
        {"", "E001", RecordMode::Edit, "E001", -1, {}},
        {"ABC", "D010", RecordMode::Query, "", 1, {S("D001"), S("D002"), S("D010")}},
        {"", "D0", RecordMode::Query, "", 0, {S("D001"), S("D002"), S("D010")}},
    };
    open();
    for (const Case& k : cases) {
        // Each case starts from edit mode, since the one before may have ended on the query page.
        rf()->EnterEditMode();
        edit("txt簡稱")->setText(S(k.shortName));
        // Despite its name, this box takes the customer code.
        edit("txt電話")->setText(S(k.code));
        ui::click(button("scmd簡稱查詢"));
        EXPECT_EQ(rf()->currentMode(), k.mode) << k.shortName << k.code;
        // An option of -1 marks a case that ends in edit mode, where there is no list to check.
        if (k.option < 0) {
            EXPECT_EQ(edit("txt客戶代號")->text(), S(k.shown));
            continue;
        }
        EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option))->isChecked());
        EXPECT_EQ(listed(), k.listed);
        EXPECT_EQ(rf()->panelText(2), QString::number(k.listed.size()));
        EXPECT_FALSE(tool("save")->isEnabled());
    }
    // Enter moves on as everywhere in the window, after the find: from the box, or from the found
    // record's short name, where the shown record puts the cursor.
    const auto nextStop = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled());
        return w;
    };
    rf()->EnterEditMode();
    rec.clear();
    ui::focus(edit("txt電話"));
    key(Qt::Key_Return);
    EXPECT_EQ(rec.texts(), QStringList{S("請輸入欲查詢資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    // Even with nothing to search for, the cursor moves on once the message has been closed.
    EXPECT_EQ(QApplication::focusWidget(), nextStop(edit("txt電話")));
    edit("txt簡稱")->setText(S("東"));
    ui::focus(edit("txt簡稱"));
    key(Qt::Key_Return);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("E001"));
    // Showing E001 puts the cursor in the short name, and the same Enter then moves it one stop
    // further, so the count starts there and not at the find box.
    EXPECT_EQ(QApplication::focusWidget(), nextStop(edit("txt客戶簡稱")));
}

TEST_F(DesignatedCustomerWindow, QueryOptionsSearchTheirColumnsAndTheListHidesTwoColumns)
{
    addParty(c(), {"D01", "甲", "02-2345678", "", "B02", "李小華"});
    addParty(c(), {"D02", "乙", "03-1111", "02-2345000", "A01", "王大明"});
    addParty(c(), {"D03", "丙", "", "", "C03", "A0人"});
    // D03 gets a NULL first telephone. A pattern of %% would not match it, so an empty condition
    // has to list it without filtering.
    c().exec(S("UPDATE 指送客戶資料 SET 電話1 = NULL WHERE 客戶代號 = 'D03'"));
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(listed(), QStringList({S("D01"), S("D02"), S("D03")}));
    for (const char* h : {"客戶代號", "客戶簡稱", "聯絡人", "聯絡電話", "傳真號碼", "行動電話", "統一編號", "業務員", "H客戶代號"})
        EXPECT_GE(grid()->colOf(S(h)), 0) << h;
    // The two columns exist in the grid but have width 0, so code can read them while the clerk
    // does not see them.
    EXPECT_EQ(grid()->colWidthTwips(grid()->colOf(S("行動電話"))), 0);
    EXPECT_EQ(grid()->colWidthTwips(grid()->colOf(S("H客戶代號"))), 0);
    struct Case {
        int option;
        const char* text;
        int limit;
        QStringList codes;
    };
    // 2345 is also in the second telephone of D02, which is not searched, so D01 alone is found.
    // a0 is found in the salesman code A01 of D02 and in the salesman name A0人 of D03, so option 5
    // covers both columns.
    const Case cases[] = {
        {2, "2345", 19, {S("D01")}},
        {2, "", 19, {S("D01"), S("D02"), S("D03")}},   // nothing typed: the one without a telephone too
        {5, "a0", 10, {S("D02"), S("D03")}},
        {1, "", 20, {S("D01"), S("D02"), S("D03")}},
    };
    for (const Case& k : cases) {
        ui::click(button("scmd查詢條件"));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        // Choosing an option empties the condition left from the case before and sets the length
        // limit for the new column.
        EXPECT_EQ(edit("txt查詢內容(0)")->text(), QString());
        EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), k.limit);
        ui::type(edit("txt查詢內容(0)"), S(k.text));
        EXPECT_EQ(edit("txt查詢內容(0)")->text(), S(k.text).toUpper());
        ui::click(button("scmd確定"));
        // The last column is the hidden one with the code.
        EXPECT_EQ(listed(grid()->cols() - 1), k.codes) << k.option;
    }
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl查詢名稱(0)"))->text(), S("客戶簡稱:"));
    grid()->setRow(2);
    // Grid row 2 is model row 1, because the model does not count the heading row. The click lands
    // on D02, the second of the three listed customers.
    ui::click(grid()->viewport(), Qt::RightButton, grid()->visualRect(grid()->model()->index(1, 0)).center());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("D02"));
}

// A query that lists nothing opens nothing: Enter and the right button on the list, and 看此資料
// after 取 消 turned it on again, leave the query page as it is, unsaid.
TEST_F(DesignatedCustomerWindow, AnEmptyListOpensNothing)
{
    addParty(c(), {"D01", "甲"});
    open();
    key(Qt::Key_F2);
    ui::click(button("scmd查詢條件"));
    ui::type(edit("txt查詢內容(0)"), S("X9"));
    ui::click(button("scmd確定"));
    ASSERT_EQ(grid()->dataRows(), 0);
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    rec.clear();
    ui::key(grid(), Qt::Key_Return);
    // A point near the top of the empty list, as there is no row to aim at.
    ui::click(grid()->viewport(), Qt::RightButton, QPoint(20, 5));
    ui::click(button("scmd查詢條件"));
    // Cancelling turns the button for viewing the record on again although the list is still
    // empty, and this is the state the last click is about.
    ui::click(button("scmd取消"));
    ASSERT_TRUE(button("scmd看此資料")->isEnabled());
    ui::click(button("scmd看此資料"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_TRUE(rec.empty()) << rec.texts().join('\n').toStdString();
}

// 列印範圍 opens both range boxes with the cursor in the first, 列印全部 locks them keeping their
// text; once the print page was opened from the query page, the back buttons go between the two
// pages, the query page with its list as it was.
TEST_F(DesignatedCustomerWindow, TheRangeOptionsAndTheBackButtonsBetweenQueryAndPrintPages)
{
    addParty(c(), {"D01", "甲"});
    addParty(c(), {"D02", "乙"});
    open();
    ui::click(tool("search"));
    ASSERT_EQ(listed(), QStringList({S("D01"), S("D02")}));
    // Added after the list was filled. If going back ran the query again, D03 would appear in it.
    addParty(c(), {"D03", "丙"});
    ui::click(tool("print"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_FALSE(IsLocked(edit("txt列印範圍(0)")));
    EXPECT_FALSE(IsLocked(edit("txt列印範圍(1)")));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
    ui::retype(edit("txt列印範圍(0)"), S("D01"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    EXPECT_TRUE(IsLocked(edit("txt列印範圍(0)")));
    EXPECT_TRUE(IsLocked(edit("txt列印範圍(1)")));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("D01"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
    // Two rounds, because going back once must not make either page forget where its own back
    // button leads.
    for (int round = 0; round < 2; ++round) {
        ui::click(button("ssc回前畫面_列印"));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Query) << round;
        EXPECT_EQ(listed(), QStringList({S("D01"), S("D02")})) << "no new query";
        ui::click(button("scmd回前畫面_查詢"));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Print) << round;
    }
    EXPECT_TRUE(rec.empty()) << rec.texts().join('\n').toStdString();
}

// 查詢條件 brings the frame forward with the cursor in the condition box, so the clerk types the
// condition at once; 確 定 hands the focus to the list.
TEST_F(DesignatedCustomerWindow, TheConditionFrameOpensWithTheCursorInTheConditionBox)
{
    addParty(c(), {"D01", "甲", "02-2345678", "", "B02", "李小華"});
    addParty(c(), {"D02", "乙", "03-1111", "02-2345000", "A01", "王大明"});
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd確定"))->text(), S("確 定"));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd取消"))->text(), S("取 消"));
    for (int option : {0, 2}) {
        SCOPED_TRACE(option);
        ui::click(button("scmd查詢條件"));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(option)));
        // The frame is cancelled and opened again, so the cursor is checked on opening it and not
        // just after clicking an option, which stays chosen.
        ui::click(button("scmd取消"));
        ui::click(button("scmd查詢條件"));
        ASSERT_EQ(QApplication::focusWidget(), edit("txt查詢內容(0)"));
        // The keys go to whatever widget has the focus, not to the box by name, so the text
        // arriving there proves that the clerk can type at once.
        QTest::keyClicks(QApplication::focusWidget(), option == 0 ? S("d02") : S("1111"));
        EXPECT_EQ(edit("txt查詢內容(0)")->text(), option == 0 ? S("D02") : S("1111"));
        ui::click(button("scmd確定"));
        EXPECT_EQ(QApplication::focusWidget(), grid());
        EXPECT_EQ(listed(grid()->cols() - 1), QStringList{S("D02")});
    }
}

// The salesman chosen in the print page's lookup, asked with what the box holds, stands in the box
// selected whole, as the box is on getting the focus, so that typing replaces it; Esc leaves the box.
TEST_F(DesignatedCustomerWindow, TheSalesmanChosenForThePrintStandsSelectedInItsBox)
{
    addStaff(c(), S("A01"), S("王大明"));
    addParty(c(), {"D01", "甲", "", "", "A01", "王大明"});
    open();
    key(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    QLineEdit* box = edit("txt列印範圍(2)");
    ui::focus(box);
    ui::type(box, S("a0"));
    // From here on this variable hides the fixture's key(), so key presses with that helper must
    // come earlier in the test. The start value shows whether the handler ran.
    QString key = S("unset");
    ui::whenModal([&](QWidget* w) {
        key = test::lookupKey(w);
        // An empty answer closes the lookup without a choice.
        test::answerLookup(w, {});
    });
    ui::click(button("scmd業務員_列印"));
    // The window is made active again after the dialog, since Qt gives the keyboard focus to
    // widgets of the active window.
    form->activateWindow();
    ui::settle();
    EXPECT_EQ(key, S("A0"));
    EXPECT_EQ(box->text(), S("A0"));
    ui::whenModal([&](QWidget* w) { test::answerLookup(w, {S("A01"), S("王大明")}); });
    ui::click(button("scmd業務員_列印"));
    form->activateWindow();
    ui::settle();
    EXPECT_EQ(box->text(), S("王大明"));
    EXPECT_EQ(form->focusWidget(), box);
    EXPECT_EQ(box->selectedText(), S("王大明"));
}

TEST_F(DesignatedCustomerWindow, PrintPageFiltersBySalesmanNameAndEitherReportChoicePrintsTheRoster)
{
    addStaff(c(), S("A01"), S("王大明"));
    addParty(c(), {"D01", "甲", "", "", "A01", "王大明"});
    addParty(c(), {"D02", "乙", "", "", "B02", "李小華"});
    open();
    // Must be in place before the first print or preview, so that the document can be examined.
    ReportCapture cap;
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    // The single record offered for printing is the one shown in the window, D02, the last code.
    EXPECT_EQ(label("lbl列印單筆")->text(), S("D02"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(1)"))->isChecked());
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(0)"))->isChecked());

    // The salesman lookup puts the name, not the code, into the filter.
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        ui::key(ui::find<ResultGrid>(w, S("MSHFlexGrid1")), Qt::Key_Return);
    });
    ui::click(button("scmd業務員_列印"));
    EXPECT_EQ(edit("txt列印範圍(2)")->text(), S("王大明"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt客戶名冊資料表1_簡表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt客戶代號")), QStringList{S("D01")});

    // One record whose salesman does not pass the filter: nothing to print.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    rec.clear();
    ui::click(button("ssc列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    // The count is still 1: with no rows no document is produced, not even an empty one.
    EXPECT_EQ(cap.count(), 1);

    // The range with both boxes emptied finds nothing either; the back button returns to edit mode.
    edit("txt列印範圍(2)")->clear();
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    edit("txt列印範圍(0)")->clear();
    edit("txt列印範圍(1)")->clear();
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    ui::click(button("ssc回前畫面_列印"));
    // The print page was opened from edit mode here, so its back button leads there and not to the
    // query page.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(tool("save")->isEnabled());
}

TEST_F(DesignatedCustomerWindow, DeletingTheOnlyRecordLeavesTheEmptyTableMessage)
{
    addParty(c(), {"D01", "甲"});
    open();
    ui::click(edit("txt客戶代號"));
    // An unsaved code stands in the box when the delete is asked for. The row removed must be the
    // stored D01, not one looked up by the typed D99.
    ui::retype(edit("txt客戶代號"), S("D99"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(count("指送客戶資料"), 0);
}

// A customer deleted at another workstation meanwhile: its reload and the step onto it say it cannot be
// shown and leave no box with the customer shown before, its grade included, and no copy key, which
// the next customer shown turns on again.
TEST_F(DesignatedCustomerWindow, ACustomerThatCannotBeShownLeavesNoGradeOfTheOneBefore)
{
    addParty(c(), {"D01", "甲", "02-1"});
    addParty(c(), {"D02", "乙", "02-2"});
    addParty(c(), {"D03", "丙", "02-3"});
    open();
    ASSERT_EQ(rf()->currentKey(), S("D03"));
    ASSERT_EQ(combo("cbo等級")->currentText(), S("A"));
    // The first way deletes D03 while it is shown and reloads it. The second shows D01 properly,
    // so that there is something to leave behind, then deletes it and opens it again. They run in
    // this order and leave D02 for the checks after the loop.
    const std::function<void()> ways[] = {
        [&] {
            c().exec(S("DELETE FROM 指送客戶資料 WHERE 客戶代號 = 'D03'"));
            rec.answer(msg::Answer::Yes);
            ui::click(tool("reload"));
        },
        [&] {
            rf()->OpenRecordForEdit(S("D01"));
            // A fatal assertion leaves just the lambda it stands in, and the checks in the loop
            // still run after it.
            ASSERT_EQ(combo("cbo等級")->currentText(), S("A"));
            c().exec(S("DELETE FROM 指送客戶資料 WHERE 客戶代號 = 'D01'"));
            rf()->OpenRecordForEdit(S("D01"));
        },
    };
    for (const auto& way : ways) {
        rec.clear();
        way();
        ui::settle();
        EXPECT_EQ(rec.lastText(), S("依客戶代號顯示資料發生錯誤!"));
        for (const char* box : {"txt客戶代號", "txt客戶簡稱", "txt電話1"}) EXPECT_TRUE(edit(box)->text().isEmpty()) << box;
        EXPECT_TRUE(combo("cbo等級")->currentText().isEmpty());
        EXPECT_EQ(combo("cbo等級")->count(), 0);
        EXPECT_FALSE(tool("複製")->isEnabled());
    }
    // The edit key shows the customer left.
    ui::click(tool("edit"));
    ui::settle();
    EXPECT_EQ(edit("txt客戶代號")->text(), S("D02"));
    EXPECT_TRUE(tool("複製")->isEnabled());
    // D03 is gone, so opening it switches the copy key off, and opening D02 next must switch it on
    // again.
    rf()->OpenRecordForEdit(S("D03"));
    ASSERT_FALSE(tool("複製")->isEnabled());
    rf()->OpenRecordForEdit(S("D02"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("D02"));
    EXPECT_TRUE(tool("複製")->isEnabled());
}

// --------------------------------------------------------------------------------- roster

class DesignatedRosterLayout : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Done before the report runs, because the test checks the font families of the printed
        // items.
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業股份有限公司"); });
    }
};

TEST_F(DesignatedRosterLayout, ListsFullNameAndFirstPhoneRepeatingTheHeadingOnEveryPage)
{
    for (int i = 1; i <= 45; ++i) {
        // The number is padded to three places, D001 to D045, so that text order and numeric order
        // agree and the first line printed is customer 1.
        const QString code = S("D%1").arg(i, 3, 10, QLatin1Char('0'));
        c().exec(S("INSERT INTO 指送客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 電話1, 電話2, 傳真號碼, 統一編號, 聯絡人, 通訊地址, "
                   "業務員代號, 業務員名稱) VALUES (?, ?, ?, '02-2345678', '02-999', '02-7654321', '12345678', '陳先生', "
                   "'台北市中山區南京東路二段100號', 'A01', '王大明')"),
                 {code, S("指送%1").arg(i), S("指送第%1號股份有限公司").arg(i)});
    }
    // With -9 as the start the whole table is printed, without a range or a salesman filter.
    const PrintRequest all{.rptFrom = S("-9")};
    ScopedToday today(QDate(2010, 11, 23));
    rpt客戶名冊資料表1_簡表 r(all);
    const report::Document d = r.run();
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    EXPECT_EQ(d.setup.paper, report::Paper::Letter);
    EXPECT_EQ(d.setup.marginLeft, 400);
    EXPECT_EQ(d.setup.marginTop, 500);
    // The repeated heading can be seen only if there is a second page, which is what the 45 rows
    // are for.
    ASSERT_GE(d.pageCount(), 2);
    int lines = 0;
    for (int i = 0; i < d.pageCount(); ++i) {
        const report::Page& p = d.pages[size_t(i)];
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(i + 1));
        EXPECT_EQ(p.text(S("txt公司名稱")), S("中興紙業股份有限公司"));
        EXPECT_EQ(p.text(S("txt列表日期")), S("99/11/23"));
        for (const char* t : {"指送客戶資料表", "印表日期：", "頁　　次：", "客戶代號", "客　　戶　　名　　稱", "聯  絡  電  話",
                              "傳  真  號  碼", "統一編號", "聯 絡 人", "通　　　　訊　　　　地　　　　址"})
            EXPECT_TRUE(p.containsText(S(t))) << t << " page " << i + 1;
        lines += p.texts(S("txt客戶代號")).size();
        // The total appears on the last page alone, once; the pages before it carry no such item.
        EXPECT_EQ(p.texts(S("txt筆數")).size(), i == d.pageCount() - 1 ? 1 : 0);
    }
    EXPECT_EQ(lines, 45);
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("45")});
    EXPECT_EQ(d.texts(S("txt客戶全銜")).front(), S("指送第1號股份有限公司"));
    EXPECT_EQ(d.texts(S("txt電話1")).front(), S("02-2345678"));
    // The second telephone was filled in for every row, so its absence shows that the roster
    // prints the first one.
    EXPECT_FALSE(d.pages[0].containsText(S("02-999")));
    EXPECT_EQ(d.pages[0].find(S("txt公司名稱")).front()->font.family, S("標楷體"));
    EXPECT_EQ(d.pages[0].find(S("txt客戶代號")).front()->font.family, S("新細明體"));
    // The mask picks out the horizontal centring, leaving other alignment flags free to vary.
    EXPECT_EQ(d.pages[0].find(S("txt統一編號")).front()->align & Qt::AlignHCenter, Qt::AlignHCenter);

    // A second run starts again at page 1 with a fresh count.
    rpt客戶名冊資料表1_簡表 again(all);
    const report::Document d2 = again.run();
    EXPECT_EQ(d2.pages[0].text(S("txt頁次")), S("1"));
    EXPECT_EQ(d2.texts(S("txt筆數")), QStringList{S("45")});
    rpt客戶名冊資料表1_簡表 pdf(all);
    ExpectPdfExport(pdf, S("rpt客戶名冊資料表1_簡表"));
}

} // namespace

} // namespace designated_customer_test
