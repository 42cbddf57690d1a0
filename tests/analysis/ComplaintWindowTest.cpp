// The complaint window driven as a user drives it: adding with a drawn number, bad input, editing
// and renumbering, party resolution and lookups, navigation, delete, the query page and printing.
#include "ComplaintFixture.h"
#include "support/EditLogin.h"
#include "LookupAnswer.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "analysis/frm客訴作業系統.h"
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include "master/Forms.h"
#include <QInputMethodEvent>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace ct;

namespace {

// Runs the complaint window on a test database with a fixed login and a fixed today, both of which
// the window puts into a new complaint. The helpers find widgets by object name.
class ComplaintWindow : public test::FormTest<frm客訴作業系統> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerMasterForms();
        EditLogin([&](LoginSettings& s) {
            s.user.code = S("A01");
            s.user.name = S("王大明");
        });
    }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, S(name)); }
    QWidget* button(const char* name) { return ui::find<QWidget>(form, S(name)); }
    ResultGrid* grid() { return ui::find<ResultGrid>(form, S("MSHFlexGrid1")); }
    QStringList listed()
    {
        // Row 0 of the grid is the heading, so the data starts at 1. The complaint number is read
        // from the last column.
        QStringList out;
        for (int r = 1; r <= grid()->dataRows(); ++r) out << grid()->textMatrix(r, grid()->cols() - 1);
        return out;
    }
    // Replaces the text key by key; Chinese characters arrive as input method commits.
    void typeText(QLineEdit* box, const QString& text)
    {
        ui::focus(box);
        box->selectAll();
        for (QChar ch : text) {
            // Plain ASCII goes in as key presses, so that whatever the box does to typed keys,
            // such as turning them to capitals, takes effect.
            if (ch.unicode() < 128) {
                QTest::keyClicks(box, QString(ch));
            } else {
                QInputMethodEvent e;
                e.setCommitString(QString(ch));
                QApplication::sendEvent(box, &e);
            }
        }
    }
    // Enter in a field, a lookup answered by `act` if one opens; returns whether one opened.
    bool enterIn(const char* box, const std::function<void(QWidget*)>& act = {})
    {
        bool opened = false;
        // Armed before Return is pressed, because a modal lookup keeps key() from returning until
        // it is closed. Without an action the lookup is left with Esc, so a test cannot hang in
        // it.
        ui::whenModal(
            [&](QWidget* w) {
                opened = true;
                // Lets the lookup finish opening before it is read or operated.
                ui::settle();
                if (act) act(w);
                else ui::key(w, Qt::Key_Escape);
            },
            300);
        ui::focus(edit(box));
        key(Qt::Key_Return);
        // Waits longer than the 300 given to whenModal: the callback refers to opened and act,
        // which are gone once this function returns.
        ui::settle(350);
        return opened;
    }
    ScopedToday today{QDate(2010, 11, 23)};
};

TEST_F(ComplaintWindow, AnEmptyTableOpensLockedAndTheFirstSaveDrawsThisMonthsFirstNumber)
{
    addCategory(c(), S("12-01"), S("破損"));
    addCategory(c(), S("12-02"), S("受潮"));
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    EXPECT_TRUE(edit("txt日期")->isReadOnly());
    EXPECT_FALSE(tool("save")->isEnabled());
    EXPECT_EQ(combo("cbo分類")->count(), 2);
    rec.clear();
    // On the locked empty table neither delete nor save may do or say anything.
    key(Qt::Key_F3);
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.empty());

    // Add mode leaves the number empty, as it is drawn only when saving, and fills in the clerk
    // from the login and today's date.
    key(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt單號")->text(), QString());
    EXPECT_EQ(BackColor(edit("txt單號")), kKeyFieldColor);
    EXPECT_EQ(edit("txt鍵機人員代號")->text(), S("A01"));
    EXPECT_EQ(label("lbl鍵機人員")->text(), S("王大明"));
    EXPECT_EQ(edit("txt日期")->text(), S("0991123"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt鍵機人員代號"));
    EXPECT_FALSE(IsLocked(combo("cbo分類")));
    // Index 1 is the second phrase, 受潮, which the stored category is checked against below.
    combo("cbo分類")->setCurrentIndex(1);
    edit("txt批號")->setText(S(" B-1 "));
    edit("txt客訴情形(0)")->setText(S("紙張破損"));
    edit("txt處理方式(2)")->setText(S("退貨"));
    // The letter is swallowed while typing, digits and point stay: 12a3.5 becomes 123.5.
    ui::type(edit("txt上游賠錢"), S("12a3.5"));
    EXPECT_EQ(edit("txt上游賠錢")->text(), S("123.5"));
    ui::retype(edit("txt上游理賠日期"), S("991120"));
    // Moving the focus away is what pads the date, so the box is read only after this.
    ui::focus(edit("txt下游賠錢"));
    EXPECT_EQ(edit("txt上游理賠日期")->text(), S("0991120"));   // padded on leaving
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    // A successful add goes straight over to editing the new complaint: the drawn number becomes
    // the current key and its box is locked.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("099110001"));
    EXPECT_EQ(edit("txt單號")->text(), S("099110001"));
    EXPECT_TRUE(edit("txt單號")->isReadOnly());
    EXPECT_EQ(stored(c(), "鍵機人員", S("099110001")), S("王大明"));
    EXPECT_EQ(stored(c(), "分類", S("099110001")), S("受潮"));
    EXPECT_EQ(stored(c(), "批號", S("099110001")), S("B-1"));
    // Boxes count from 0 and columns from 1, so box 2 is stored in 處理方式3.
    EXPECT_EQ(stored(c(), "處理方式3", S("099110001")), S("退貨"));
    EXPECT_EQ(stored(c(), "上游理賠日期", S("099110001")), S("0991120"));
    EXPECT_EQ(c().scalar(S("SELECT 上游賠錢 FROM 客訴資料")).toDouble(), 123.5);
    // The locked window had these disabled; with one complaint stored they must all work.
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_TRUE(tool(k)->isEnabled()) << k;
}

TEST_F(ComplaintWindow, TheNumberFollowsTheMonthOfTheSaveNotTheComplaintsDate)
{
    addCategory(c(), S("12-01"), S("破損"));
    open();
    const struct {
        QDate today;
        const char *date, *number;
    } saves[] = {
        {QDate(2010, 11, 23), "0991005", "099110001"},   // a date of last month
        {QDate(2010, 11, 30), "0991201", "099110002"},   // a date of next month
        {QDate(2010, 12, 1), "0991130", "099120001"},    // a new month starts a new series
        {QDate(2010, 12, 1), "0991201", "099120002"},
    };
    // A save leaves the window in edit mode, so each pass goes back to add mode with F1. The rows
    // stay, which lets the series run on from one pass to the next.
    for (const auto& k : saves) {
        SCOPED_TRACE(k.number);
        // The day is copied into the lambda, since the function is kept and called after this
        // statement has ended.
        SetTodayFunction([day = k.today] { return day; });
        key(Qt::Key_F1);
        ui::retype(edit("txt日期"), S(k.date));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
        EXPECT_EQ(rf()->currentKey(), S(k.number));
        EXPECT_EQ(stored(c(), "日期", S(k.number)), S(k.date));
    }
}

TEST_F(ComplaintWindow, BadInputOfEveryKindSavesNothingAndPutsTheFocusInTheField)
{
    addComplaint(c(), {"099110001"});
    open();
    struct Case {
        const char* box;
        const char* typed;
        const char* text;
        msg::Icon icon;
    };
    const Case cases[] = {
        {"txt日期", "0991131", "「日期」日期輸入錯誤!", msg::Icon::Warning},
        {"txt上游理賠日期", "991301", "「上游理賠日期」日期輸入錯誤!", msg::Icon::Warning},
        {"txt下游理賠日期", "9911", "「下游理賠日期」日期輸入錯誤!", msg::Icon::Warning},
        {"txt上游賠錢", "1.2.3", "「上游賠錢」輸入錯誤!", msg::Icon::Warning},
        {"txt下游賠錢", "--", "「下游賠錢」輸入錯誤!", msg::Icon::Warning},
    };
    // F1 starts a fresh complaint in each pass. Without it the wrong value of the case before
    // would still be there and could be reported first.
    for (const Case& k : cases) {
        key(Qt::Key_F1);
        ui::retype(edit(k.box), S(k.typed));
        rec.clear();
        key(Qt::Key_F8);
        // An assertion that stops the test, because the lines below read the last message and need
        // one to exist.
        ASSERT_EQ(rec.count(), 1) << k.box;
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.box));
        EXPECT_EQ(complaints(c()), 1);
        // A refused save must not leave add mode, or the user could not correct the field and save
        // again.
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
    // An edit may not leave the number empty; a duplicate number is refused under the edit's title.
    rf()->EnterEditMode();
    // Gives the edit a number to collide with. The row is written past the window, which still
    // shows 099110001.
    addComplaint(c(), {"099110000"});
    // In edit mode the number box is locked; clicking it asks the question, and once that is
    // agreed to it takes input.
    ui::click(edit("txt單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改流水單號?"));
    edit("txt單號")->clear();
    rec.clear();
    key(Qt::Key_F8);
    // The empty number is refused before the update question is asked, so this is the only
    // message.
    EXPECT_EQ(rec.texts(), QStringList{S("「單號」欄位不可為空白!")});
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    ui::retype(edit("txt單號"), S("099110000"));
    rec.clear();
    key(Qt::Key_F8);
    // The duplicate shows up only when writing, so the question comes first and the refusal
    // second.
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("流水單號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(complaints(c()), 2);
    // Looking up a number by itself gives an empty text if the row is gone, so this shows that the
    // complaint still has its old number.
    EXPECT_EQ(stored(c(), "單號", S("099110001")), S("099110001"));
}

TEST_F(ComplaintWindow, AFailedAddReportsWhetherItsNumberWasDrawnAndKeepsTheNumberDrawn)
{
    addComplaint(c(), {"099110001"});
    open();
    // Read-only in its place: the number is drawn and the write fails. The table gone: no number is drawn.
    const struct {
        const char *breakIt, *mendIt;
        const char* title;
        const char* box;
    } cases[] = {
        {"ALTER TABLE 客訴資料 RENAME TO 客訴資料舊;CREATE VIEW 客訴資料 AS SELECT DISTINCT * FROM 客訴資料舊",
         "DROP VIEW 客訴資料;ALTER TABLE 客訴資料舊 RENAME TO 客訴資料", "儲存錯誤", "099110002"},
        {"DROP TABLE 客訴資料", "", "取得單號流水號錯誤", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.breakIt);
        key(Qt::Key_F1);
        // The statements are handed over one at a time, cut at the semicolons.
        for (const QString& statement : S(k.breakIt).split(u';')) c().execScript(statement);
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        // Together with the title this tells the failures apart: a number drawn before the write
        // failed stays visible, otherwise there is none.
        EXPECT_EQ(edit("txt單號")->text(), S(k.box));
        // A wait cursor set for the save must be taken off on the failing path too.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Cutting an empty text would yield one empty statement; SkipEmptyParts makes it none.
        for (const QString& statement : S(k.mendIt).split(u';', Qt::SkipEmptyParts)) c().execScript(statement);
    }
}

TEST_F(ComplaintWindow, EditRenumbersAfterTheQuestionAndNoChangesNothing)
{
    addComplaint(c(), {"099110001"});
    open();
    edit("txt批號")->setText(S("改"));
    // Lined up before the key is pressed, because the question appears and is answered while the
    // save runs.
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("確定更新此筆資料?")});
    EXPECT_EQ(stored(c(), "批號", S("099110001")), S("B-7"));
    ui::click(edit("txt單號"));
    // Typed in small letters, stored and shown as X123.
    ui::retype(edit("txt單號"), S("x123"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentKey(), S("X123"));
    // The text entered before the refused save is written now: answering No stops the write but
    // does not discard the input.
    EXPECT_EQ(stored(c(), "批號", S("X123")), S("改"));
    // Checks a column that was not touched: renumbering must carry the whole complaint along.
    EXPECT_EQ(stored(c(), "客訴情形2", S("X123")), S("邊角受潮"));
    EXPECT_EQ(complaints(c()), 1);
    // Reload asks, then shows what is stored.
    edit("txt批號")->setText(S("未存"));
    rec.clear();
    // The unsaved text is given up only after the question, and the box goes back to the last
    // saved value, not to the one from opening.
    ui::click(tool("reload"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
    EXPECT_EQ(edit("txt批號")->text(), S("改"));
}

TEST_F(ComplaintWindow, ShowsTheStoredNamesAndTheAmountsAsStored)
{
    // The customer table has a different name from the one stored with the complaint. The window
    // must show the stored one, so that an old complaint does not change when a customer is
    // renamed.
    addCustomer(c(), S("C01"), S("新名稱"));
    addComplaint(c(), {"099110001", "0991101", "不在清單", "C01", "舊名稱"});
    open();
    EXPECT_EQ(edit("txt單號")->text(), S("099110001"));
    EXPECT_TRUE(edit("txt單號")->isReadOnly());
    EXPECT_EQ(BackColor(edit("txt單號")), kReadOnlyColor);
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("舊名稱"));
    EXPECT_EQ(label("lbl鍵機人員")->text(), S("王大明"));
    EXPECT_EQ(label("lbl廠商簡稱")->text(), S("正隆"));
    // No phrases exist in this test, so the category is in no list and must be shown all the same.
    EXPECT_EQ(combo("cbo分類")->currentText(), S("不在清單"));
    EXPECT_EQ(edit("txt上游賠錢")->text(), S("1500"));
    // A negative amount is shown with its sign, as stored.
    EXPECT_EQ(edit("txt下游賠錢")->text(), S("-300"));
    EXPECT_EQ(edit("txt下游理賠日期")->text(), QString());
    EXPECT_EQ(edit("txt客訴情形(1)")->text(), S("邊角受潮"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt鍵機人員代號"));
}

// A click into the site's address or a description line puts the cursor where it lands, so that
// what is typed adds to the line; the other fields select their text and what is typed replaces it.
TEST_F(ComplaintWindow, AClickIntoTheAddressOrADescriptionLineAddsToIt)
{
    open();
    key(Qt::Key_F1);
    // Second in each pair is what the box holds once C is typed over a starting AB. ABC means that
    // the click only placed the cursor, C that it selected the text.
    const std::pair<const char*, const char*> cases[] = {{"txt客訴地址", "ABC"},      {"txt客訴情形(0)", "ABC"}, {"txt我方判斷(1)", "ABC"},
                                                         {"txt處理方式(2)", "ABC"}, {"txt批號", "C"},         {"txt送貨單號", "C"}};
    for (const auto& [box, typed] : cases)
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt日期"), S("AB"), QStringLiteral("C")), S(typed)) << box;
}

TEST_F(ComplaintWindow, CodesResolveByExactCodeNameOrIndexElseTheLookupOpens)
{
    // C01 can be reached by code, name and index. C02 and C03 share a name, to force the lookup,
    // and A02 has a leaving date.
    addCustomer(c(), S("C01"), S("東信"), S("DX"), S("台北市南京東路"));
    addCustomer(c(), S("C02"), S("大同"));
    addCustomer(c(), S("C03"), S("大同"));
    addVendor(c(), S("V01"), S("正隆"), S("ZL"));
    addStaff(c(), S("A02"), S("李小華"), S("0990101"));
    open();
    key(Qt::Key_F1);

    struct Case {
        const char* box;
        const char* typed;
        bool lookup;
        const char* code;
        const char* label;
        const char* name;
    };
    // c01 finds C01 here although the fetch itself is case-sensitive, so the box has capitals by
    // then. Where the lookup is left with Esc, both code and name end up empty.
    const Case cases[] = {
        {"txt客戶代號", "c01", false, "C01", "lbl客戶簡稱", "東信"},
        {"txt客戶代號", "DX", false, "C01", "lbl客戶簡稱", "東信"},
        {"txt廠商代號", "ZL", false, "V01", "lbl廠商簡稱", "正隆"},
        {"txt鍵機人員代號", "李小華", false, "A02", "lbl鍵機人員", "李小華"},   // has left, still found
        {"txt客戶代號", "大同", true, "", "lbl客戶簡稱", ""},                  // two match: lookup, Esc
        {"txt廠商代號", "XYZ", true, "", "lbl廠商簡稱", ""},
    };
    for (const Case& k : cases) {
        typeText(edit(k.box), S(k.typed));
        // Whether a lookup opened is compared as well, so a code that resolves only by way of the
        // lookup does not pass.
        EXPECT_EQ(enterIn(k.box), k.lookup) << k.box << k.typed;
        EXPECT_EQ(edit(k.box)->text(), S(k.code)) << k.typed;
        EXPECT_EQ(label(k.label)->text(), S(k.name)) << k.typed;
    }
    // The lookup opens with the typed text and hands back the chosen row.
    edit("txt客戶代號")->setText(S("大同"));
    QString lookupKey;
    EXPECT_TRUE(enterIn("txt客戶代號", [&](QWidget* w) {
        lookupKey = test::lookupKey(w);
        auto* g = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        // The lookup is opened on 大同, and of the two customers with that name the second row is
        // C03. Choosing it, and not the row it starts on, proves that the chosen row is the one
        // handed back.
        g->setRow(2);
        ui::key(g, Qt::Key_Return);
    }));
    EXPECT_EQ(lookupKey, S("大同"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C03"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("大同"));

    // One changed character drops the name; saving then stores no customer.
    ui::focus(edit("txt客戶代號"));
    // Typing changes the code without Enter, so it no longer belongs to the name shown, and the
    // name must go at once.
    ui::type(edit("txt客戶代號"), S("X"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), QString());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    // The code is still in the box when saving, but a code without a name is dropped by the check
    // before the write.
    EXPECT_EQ(stored(c(), "客戶代號", S("099110001")), QString());
    EXPECT_EQ(stored(c(), "客戶簡稱", S("099110001")), QString());
    EXPECT_EQ(stored(c(), "廠商代號", S("099110001")), QString());
    // The clerk was resolved further up and kept its name, so this code is stored, unlike the two
    // before it.
    EXPECT_EQ(stored(c(), "鍵機人員代號", S("099110001")), S("A02"));
}

TEST_F(ComplaintWindow, TheComplaintSiteTakesACustomersNameAndFirstDeliveryAddress)
{
    addCustomer(c(), S("C01"), S("東信"), S("DX"), S("台北市南京東路"));
    addVendor(c(), S("V01"), S("正隆"));
    open();
    key(Qt::Key_F1);
    // The site takes the same keys as the customer code, but the box ends up with the name and not
    // the code.
    typeText(edit("txt客訴客戶"), S("c01"));
    EXPECT_FALSE(enterIn("txt客訴客戶"));
    EXPECT_EQ(edit("txt客訴客戶")->text(), S("東信"));
    EXPECT_EQ(edit("txt客訴地址")->text(), S("台北市南京東路"));
    // The dependence runs one way. Editing the address keeps the site, while editing the site
    // clears the address, which would otherwise belong to another customer.
    ui::type(edit("txt客訴地址"), S("1"));
    EXPECT_EQ(edit("txt客訴客戶")->text(), S("東信"));
    ui::type(edit("txt客訴客戶"), S("X"));
    EXPECT_EQ(edit("txt客訴地址")->text(), QString());

    // The lookup buttons list everything; Esc changes nothing, a choice moves the focus on.
    edit("txt廠商代號")->setText(S("V01"));
    // Fills in the vendor's name first, so that there is something for Esc to leave alone.
    enterIn("txt廠商代號");
    // Has to be set before the click, which does not return while the lookup is open.
    ui::whenModal([](QWidget* w) { ui::key(w, Qt::Key_Escape); });
    ui::click(button("scmd廠商代號"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(label("lbl廠商簡稱")->text(), S("正隆"));
    // Starts with a value the lookup cannot give. The empty key expected below then proves that
    // the callback ran and that the button passed no search text.
    QString lookupKey = S("unset");
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        lookupKey = test::lookupKey(w);
        ui::key(ui::find<ResultGrid>(w, S("MSHFlexGrid1")), Qt::Key_Return);
    });
    ui::click(button("scmd客訴客戶"));
    EXPECT_EQ(lookupKey, QString());
    EXPECT_EQ(edit("txt客訴客戶")->text(), S("東信"));
    EXPECT_EQ(edit("txt客訴地址")->text(), S("台北市南京東路"));
    // Asks the window for its own focus widget, which stays valid even if the window is not the
    // active one after the lookup has closed.
    EXPECT_EQ(form->focusWidget(), edit("txt客訴地址"));
}

TEST_F(ComplaintWindow, NavigatesInNumberOrderAndDeletesBackToTheNewest)
{
    for (const char* n : {"099110001", "099110002", "099110003"}) addComplaint(c(), {n});
    open();
    // The window opens on the highest number, not the first.
    EXPECT_EQ(rf()->currentKey(), S("099110003"));
    // With Shift added the key is not a shortcut and must not move; only plain Ctrl+Home goes to
    // the first complaint.
    key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(rf()->currentKey(), S("099110003"));
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(rf()->currentKey(), S("099110001"));
    rec.clear();
    key(Qt::Key_PageUp);
    // At the first complaint the step back reports the end of the list and does not wrap round to
    // the last.
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    key(Qt::Key_PageDown);
    EXPECT_EQ(edit("txt單號")->text(), S("099110002"));
    // Delete is tried with No and then with the default answer, so that one row remains throughout
    // the first try and goes in the second.
    rec.answer(msg::Answer::No);
    key(Qt::Key_F3);
    EXPECT_EQ(complaints(c()), 3);
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(rec.lastTitle(), S("資料刪除"));
    EXPECT_TRUE(stored(c(), "單號", S("099110002")).isEmpty());
    // After the deletion the window shows the newest complaint, not the neighbour of the deleted
    // one.
    EXPECT_EQ(rf()->currentKey(), S("099110003"));
    // A save key pressed twice draws one number.
    key(Qt::Key_F1);
    rec.clear();
    QWidget* focused = QApplication::focusWidget();
    // Both presses are in the queue before the first is handled. The second then meets the
    // complaint already saved and must neither add another nor ask to update it.
    ui::queueKey(focused, Qt::Key_F8);
    ui::queueKey(focused, Qt::Key_F8);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    // Three complaints, less the deleted one, plus one added. Its number follows the highest, so
    // the gap at 099110002 is not filled.
    EXPECT_EQ(complaints(c()), 3);
    EXPECT_EQ(rf()->currentKey(), S("099110004"));
}

// The complaint just saved, or picked from the list after add mode, is shown for editing as the edit
// key shows one: what is typed over it stays through a visit to the query page and back. A listed
// complaint deleted meanwhile is reported as the pick's failure.
TEST_F(ComplaintWindow, ACompletedAddOrAPickKeepsItsEditsThroughTheQueryPage)
{
    // Dated today, as the complaint added below will be, so in the list only the number can tell
    // the two apart.
    addComplaint(c(), {"099110001", "0991123"});
    open();
    // Opening the query page and going back must not read the complaint again, as that would
    // replace the typed text with the stored one.
    const auto throughTheQueryPage = [&] {
        ui::retype(edit("txt批號"), S("EDITED"));
        ui::click(tool("search"));
        ui::click(button("scmd回前畫面_查詢"));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(edit("txt批號")->text(), S("EDITED"));
    };
    {
        SCOPED_TRACE("saved");
        // Uses the toolbar and not the keys, since the back button goes by the last toolbar click.
        ui::click(tool("add"));
        edit("txt批號")->setText(S("NEW"));
        rec.clear();
        ui::click(tool("save"));
        ASSERT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
        ASSERT_EQ(rf()->currentKey(), S("099110002"));
        throughTheQueryPage();
    }
    {
        SCOPED_TRACE("picked");
        // Enters add mode first: the pick must then switch to editing by itself, and not just
        // return to an edit mode that was already on.
        ui::click(tool("add"));
        ui::click(tool("search"));
        ASSERT_EQ(listed(), QStringList({S("099110002"), S("099110001")}));
        // The list runs from the newest down, so row 2 is 099110001.
        grid()->setRow(2);
        ui::click(button("scmd看此資料"));
        ASSERT_EQ(edit("txt單號")->text(), S("099110001"));
        throughTheQueryPage();
    }
    ui::click(tool("search"));
    // The list has been read by now and still shows the row, so the pick leads to a complaint that
    // no longer exists.
    c().exec(S("DELETE FROM 客訴資料 WHERE 單號 = '099110001'"));
    grid()->setRow(2);
    rec.clear();
    ui::click(button("scmd看此資料"));
    EXPECT_EQ(rec.texts(), QStringList{S("依單號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
}

// A complaint deleted at another workstation meanwhile: its reload and its pick from the list say
// it cannot be shown and leave no category of the complaint shown before; the list of categories
// stays for the next complaint.
TEST_F(ComplaintWindow, AComplaintThatCannotBeShownLeavesNoCategoryOfTheOneBefore)
{
    addCategory(c(), S("12-01"), S("破損"));
    addCategory(c(), S("12-02"), S("受潮"));
    addComplaint(c(), {.number = "099110001", .category = "破損"});
    addComplaint(c(), {.number = "099110002", .category = "受潮"});
    open();
    // The window opens on the newest complaint, so its category is the one that must vanish after
    // the reload.
    ASSERT_EQ(combo("cbo分類")->currentText(), S("受潮"));
    // The order of the two ways counts. The first removes 099110002, which is why the second
    // expects a list holding 099110001 alone.
    const struct {
        const char* way;
        std::function<void()> go;
    } ways[] = {
        {"reload",
         [&] {
             c().exec(S("DELETE FROM 客訴資料 WHERE 單號 = '099110002'"));
             rec.answer(msg::Answer::Yes);
             ui::click(tool("reload"));
         }},
        {"picked from the list",
         [&] {
             ui::click(tool("search"));
             // A failing assertion in here leaves only the lambda; the checks in the loop still
             // run.
             ASSERT_EQ(listed(), QStringList{S("099110001")});
             ui::click(button("scmd看此資料"));
             ui::settle();
             // Makes sure a complaint with a category is on screen before the pick that fails.
             // With nothing shown, an empty category would prove nothing.
             ASSERT_EQ(combo("cbo分類")->currentText(), S("破損"));
             ui::click(tool("search"));
             c().exec(S("DELETE FROM 客訴資料 WHERE 單號 = '099110001'"));
             // Clears once more, so that the message judged in the loop is that of the failing
             // pick.
             rec.clear();
             ui::click(button("scmd看此資料"));
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        rec.clear();
        w.go();
        ui::settle();
        // Compares just the ending, because the message differs in its beginning with the way the
        // complaint was called up.
        EXPECT_TRUE(rec.lastText().endsWith(S("顯示資料發生錯誤!"))) << rec.lastText().toStdString();
        EXPECT_TRUE(edit("txt單號")->text().isEmpty());
        EXPECT_TRUE(combo("cbo分類")->currentText().isEmpty());
        // Clearing the shown category must not empty the list: both phrases are still needed for
        // the next complaint.
        EXPECT_EQ(combo("cbo分類")->count(), 2);
    }
}

// Add mode after a complaint was shown keeps its category and starts with the clerk and today; the
// print page then proposes no number. Deleting the only complaint locks the window on the empty table.
TEST_F(ComplaintWindow, AddKeepsTheShownCategoryAndDeletingTheOnlyComplaintLocksTheWindow)
{
    addCategory(c(), S("12-01"), S("破損"));
    addCategory(c(), S("12-02"), S("受潮"));
    addComplaint(c(), {.number = "099110001", .category = "受潮"});
    // A different clerk from the A01 stored in the complaint. The B02 expected below can then come
    // only from the login, not from the complaint shown before.
    EditLogin([&](LoginSettings& s) {
        s.user.code = S("B02");
        s.user.name = S("李小華");
    });
    open();
    ASSERT_EQ(combo("cbo分類")->currentText(), S("受潮"));
    key(Qt::Key_F1);
    EXPECT_EQ(combo("cbo分類")->currentText(), S("受潮"));
    EXPECT_EQ(edit("txt鍵機人員代號")->text(), S("B02"));
    EXPECT_EQ(label("lbl鍵機人員")->text(), S("李小華"));
    EXPECT_EQ(edit("txt日期")->text(), S("0991123"));
    key(Qt::Key_F4);
    // The new complaint has no number yet, and that of the one shown before must not be proposed
    // in its place.
    EXPECT_EQ(label("lbl列印單筆")->text(), QString());
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), QString());

    // Going to edit from add mode brings back the complaint shown before, which the delete then
    // works on.
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), S("099110001"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(complaints(c()), 0);
    // The mode stays Edit although nothing is left to edit, so the lock and not the mode is what
    // keeps input out.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(edit("txt日期")->isReadOnly());
    EXPECT_TRUE(IsLocked(combo("cbo分類")));
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
}

// Locked on an empty table, Enter in a code box and a lookup button still fill the code and its
// name; nothing is stored.
TEST_F(ComplaintWindow, LockedInputsStillTakeACodeByEnterAndByTheLookupButton)
{
    addCustomer(c(), S("C01"), S("東信"));
    addVendor(c(), S("V01"), S("正隆"));
    open();
    // Checked first, since the test says nothing if the window is not locked.
    ASSERT_TRUE(edit("txt客戶代號")->isReadOnly());
    // Set by code, as a read-only box takes no typing but can still be filled this way.
    edit("txt客戶代號")->setText(S("C01"));
    EXPECT_FALSE(enterIn("txt客戶代號"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("東信"));
    ui::whenModal([](QWidget* w) {
        ui::settle();
        ui::key(ui::find<ResultGrid>(w, S("MSHFlexGrid1")), Qt::Key_Return);
    });
    ui::click(button("scmd廠商代號"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(label("lbl廠商簡稱")->text(), S("正隆"));
    EXPECT_EQ(complaints(c()), 0);
}

// The back buttons return to the mode of the last toolbar click: the function keys note none.
TEST_F(ComplaintWindow, TheBackButtonsFollowTheToolbarNotTheKeys)
{
    addComplaint(c(), {"099110001"});
    open();
    key(Qt::Key_F2);
    ui::click(button("scmd回前畫面_查詢"));
    // Opened by a key, the query page has no mode noted to go back to, so the button leaves the
    // window where it is.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query) << "no toolbar click yet";
    ui::click(tool("edit"));
    expectBackFollowsTheToolbarNotTheKeys();
    EXPECT_TRUE(tool("reload")->isEnabled());
}

TEST_F(ComplaintWindow, QueryListsTheDateRangeNewestFirstAndKeepsItsConditions)
{
    // The dates lie on both sides of the proposed range, which with today at 0991123 runs from the
    // first day of the month two back to the last day of this one: 0990901 to 0991130.
    addComplaint(c(), {"099080001", "0990830", "破損"});   // before the range
    addComplaint(c(), {"099090001", "0990901", "破損", "C01", "東信"});
    addComplaint(c(), {"099100001", "0991015", "受潮", "C02", "大同"});
    addComplaint(c(), {"099110001", "0991130", "破損"});
    addComplaint(c(), {"099120001", "0991201", "破損"});   // after it
    // The other complaints keep the fixture's delivery note, so a search for 0830 can find only
    // this one.
    c().exec(S("UPDATE 客訴資料 SET 送貨單號 = '0990830001' WHERE 單號 = '099080001'"));
    // Converted complaints may name no customer, no delivery note, no class.
    c().exec(S("UPDATE 客訴資料 SET 客戶代號 = NULL, 客戶簡稱 = NULL WHERE 單號 IN ('099110001', '099120001')"));
    c().exec(S("UPDATE 客訴資料 SET 送貨單號 = NULL, 分類 = NULL WHERE 單號 = '099120001'"));
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("0990901"));
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("0991130"));
    EXPECT_EQ(listed(), QStringList({S("099110001"), S("099100001"), S("099090001")}));
    // The status panels show the number of complaints found.
    EXPECT_EQ(rf()->panelText(1), S("查詢筆數"));
    EXPECT_EQ(rf()->panelText(2), S("3"));
    EXPECT_EQ(grid()->heading(0), S("流水單號"));
    EXPECT_EQ(grid()->heading(5), S("紙廠"));
    // Width 0 hides the column from the user.
    EXPECT_EQ(grid()->colWidthTwips(10), 0);
    EXPECT_EQ(grid()->textMatrix(1, 8), S("1500"));

    // Apart from the search itself, a case holds what its option does to the page: the caption,
    // the length limit of the text box and whether the date boxes are shown.
    struct Case {
        int option;
        const char* text;
        const char* label;
        int limit;
        bool dates;
        QStringList numbers;
    };
    // A part of the code or name is enough. Option 4 hides the dates and ignores them too, so it
    // finds a complaint of August. An empty text must drop the condition altogether, since a LIKE
    // in SQL is not true for NULL and would lose the complaints without a value.
    const Case cases[] = {
        {2, "東", "客        戶:", 20, true, {S("099090001")}},
        {2, "c0", "客        戶:", 20, true, {S("099100001"), S("099090001")}},
        {5, "破損", "分        類:", 20, true, {S("099110001"), S("099090001")}},
        {4, "0830", "送貨單號:", 10, false, {S("099080001")}},
        // Nothing typed: no condition, a complaint without the value listed too.
        {2, "", "客        戶:", 20, true, {S("099110001"), S("099100001"), S("099090001")}},
        {4, "", "送貨單號:", 10, false, {S("099120001"), S("099110001"), S("099100001"), S("099090001"), S("099080001")}},
        {1, "王", "鍵機人員:", 10, true, {S("099110001"), S("099100001"), S("099090001")}},
    };
    for (const Case& k : cases) {
        ui::click(button("scmd查詢條件"));
        // While the conditions are open, nothing may be picked from the old list.
        EXPECT_FALSE(button("scmd看此資料")->isEnabled());
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        EXPECT_EQ(ui::find<QLabel>(form, S("lbl查詢名稱(0)"))->text(), S(k.label));
        EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), k.limit);
        EXPECT_EQ(edit("txt查詢內容(2)")->isVisibleTo(form), k.dates);
        typeText(edit("txt查詢內容(0)"), S(k.text));
        ui::click(button("scmd確定"));
        EXPECT_EQ(listed(), k.numbers) << k.option << k.text;
    }
    // A start after the end lists nothing and nothing can be opened.
    ui::click(button("scmd查詢條件"));
    // Later than the end of 0991130. The range is not turned round but lists nothing.
    ui::retype(edit("txt查詢內容(2)"), S("991201"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("0991201"));
    EXPECT_EQ(grid()->dataRows(), 0);
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    ui::click(button("scmd查詢條件"));
    // Still searching for the clerk from the last case. The earlier start now takes in the
    // complaint of 0990830, which makes four rows, with 099100001 in the second.
    ui::retype(edit("txt查詢內容(2)"), S("0990801"));
    ui::click(button("scmd確定"));
    grid()->setRow(2);
    ui::click(button("scmd看此資料"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), S("099100001"));
    // Back on the query page: the same conditions run again.
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("王"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("0990801"));
    // Four rows can come only from the changed start date, so the conditions were run again and
    // not reset to the proposed ones. The row that was picked is selected again.
    EXPECT_EQ(listed().size(), 4);
    EXPECT_EQ(grid()->row(), 2);
}

TEST_F(ComplaintWindow, PrintsTheCurrentComplaintOrARangeOnePerPage)
{
    for (const char* n : {"099110001", "099110002", "099110003"}) addComplaint(c(), {n});
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    open();
    ReportCapture cap;
    // Leaves the newest complaint, so that the number proposed on the print page must come from
    // the current one.
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->isChecked());
    EXPECT_FALSE(ui::find<QRadioButton>(form, S("sopt條件設定(1)"))->isVisibleTo(form));
    EXPECT_EQ(label("lbl列印單筆")->text(), S("099110001"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("099110001"));
    // The upper end is a text that sorts after any number of digits and capitals, so the proposed
    // range runs from the current complaint to the last.
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzz"));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt客訴明細表"));
    // Option 0 prints just the current complaint, even though the range boxes are filled for more.
    EXPECT_EQ(cap.last().doc.texts(S("txt單號")), QStringList{S("099110001")});
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
    ui::click(button("ssc列印"));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    // With option 2 the proposed range applies as it stands, and all three complaints lie in it.
    EXPECT_EQ(cap.last().doc.pageCount(), 3);
    EXPECT_EQ(cap.last().doc.texts(S("txt頁次")), QStringList({S("1"), S("2"), S("3")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt公司名稱")).front(), S("中興紙業"));

    // A start after the end, and the single complaint in add mode, print nothing.
    ui::retype(edit("txt列印範圍(0)"), S("099119"));
    // Parts of numbers compared as text. The other way round the range would hold all three
    // complaints, so the message shows that the ends are not swapped.
    ui::retype(edit("txt列印範圍(1)"), S("099110"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // In add mode there is no current complaint. Option 0 must then find nothing and not fall back
    // to the one shown before.
    key(Qt::Key_F1);
    key(Qt::Key_F4);
    EXPECT_EQ(label("lbl列印單筆")->text(), QString());
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // Still the two reports from above: neither of the empty results has produced one.
    EXPECT_EQ(cap.count(), 2);
    // Back leads to the query page and the print page in turn once both were opened.
    key(Qt::Key_F2);
    ui::click(tool("print"));
    ui::click(button("ssc回前畫面_列印"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(button("scmd回前畫面_查詢"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
}

} // namespace
