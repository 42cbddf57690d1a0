// The user settings window and the permission overview, driven as a user would.
#include "common/WideScreen.h"
#include "AdminFixture.h"
#include "support/EditLogin.h"
#include "admin/Permissions.h"
#include "admin/Users.h"
#include "admin/frm使用者設定.h"
#include "admin/frm系統權限管理.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include <QFrame>
#include <QLineEdit>
#include <QScreen>
#include "DocumentTemplates.h"
#include "HourglassReads.h"
#include "TestText.h"
#include <memory>
#include <optional>

using namespace admintest;

namespace {

// Tests for both windows run on the same small set of staff and users. The helpers find controls
// by object name and read the stored rights back from the two user tables.
class UserWindows : public AdminTest {
protected:
    // The base class is set up before anything is inserted. A01 is the one user at the start,
    // which the row counts in the tests rely on; the S codes are staff without a login until a
    // test adds one.
    void SetUp() override
    {
        AdminTest::SetUp();
        addStaff("S01", "王小明");
        addStaff("S02", "李大華");
        addStaff("S03", "王老五", "1050101");   // has left
        addStaff("A01", "陳主任");
        addUser("A01", "陳主任", "Y", {}, {}, {}, HashPassword("boss"));
        // The tests run as an administrator unless they change the login again before opening a
        // window.
        EditLogin([&](LoginSettings& s) { s.user.isAdmin = "Y"; });
    }

    static QCheckBox* box(QWidget* w, const QString& name) { return ui::find<QCheckBox>(w, name); }
    static QLineEdit* edit(QWidget* w, const QString& name) { return ui::find<QLineEdit>(w, name); }
    static SheetGrid* grid(frm系統權限管理& w) { return ui::find<SheetGrid>(&w, "fml資料"); }
    // Lines and columns count from 1.
    static QString cell(frm系統權限管理& w, int row, int col) { return grid(w)->textRC(row, col); }
    // The line of the user with this code; 0 when none.
    static int rowOf(frm系統權限管理& w, const QString& code)
    {
        // The user code stands in column 2. As lines count from 1, the result 0 cannot be mistaken
        // for a line.
        for (int r = 1; r <= grid(w)->rows(); ++r)
            if (grid(w)->textRC(r, 2) == code) return r;
        return 0;
    }
    // Opens the user settings window from the overview's toolbar and lets `drive` work in it.
    static void openUserWindow(frm系統權限管理& w, const QString& key, std::function<void(QDialog*)> drive)
    {
        // Set by the handler, so that a toolbar button which opens no window fails the test
        // instead of skipping the checks inside `drive`.
        bool ran = false;
        // The handler is registered before the click, because the click does not return until the
        // modal window has closed.
        ui::whenModal([&](QWidget* m) {
            ran = true;
            auto* dlg = qobject_cast<QDialog*>(m);
            drive(dlg);
            // A window that `drive` left open is closed here; otherwise the click below would keep
            // waiting in its event loop.
            if (dlg->isVisible()) dlg->reject();
        });
        ui::click(toolButton(&w, key));
        EXPECT_TRUE(ran);
    }
    // Module flags and feature strings are in the detail table, one pair of columns per module. A
    // null column becomes an empty text here, so tests that care about null ask value() directly.
    QString detail(const QString& column, const QString& code) { return value("使用者資料明細", column, code).toString(); }
    // The right of a module is in the user's main row, in the column named after the module with
    // 權限 appended.
    QString right(const QString& module, const QString& code) { return value("使用者資料", module + "權限", code).toString(); }
};

TEST_F(UserWindows, AdministratorGivesANewUserSomeFeatures)
{
    frm系統權限管理 w;
    w.show();
    ui::settle();
    ASSERT_EQ(grid(w)->rows(), 1);

    openUserWindow(w, "add", [&](QDialog* d) {
        // The code is typed in lower case on purpose: Return turns it into the staff code S01 and
        // fills in the name.
        typeText(edit(d, "txt代號"), "s01");
        ui::key(edit(d, "txt代號"), Qt::Key_Return);
        EXPECT_EQ(edit(d, "txt代號")->text(), "S01");
        EXPECT_EQ(edit(d, "txt使用者名稱")->text(), "王小明");
        typeText(edit(d, "txt密碼"), " Pa ss ");
        typeText(edit(d, "txt確認密碼"), " Pa ss ");
        // The module box ticks its seven features and clearing the third gives "1101111". The
        // module flag stays "1" although the right is only partial.
        clickBox(box(d, "chk銷貨權限"));            // all seven features ...
        clickBox(box(d, "chk銷貨(2)"));              // ... but the third
        // Single features can be ticked without their module box: features 0 and 3 of eight give
        // "10010000" with the flag "0".
        clickBox(box(d, "chk應收(0)"));              // two features without the module box
        clickBox(box(d, "chk應收(3)"));
        clickBox(box(d, "chk進貨權限"));            // module box ticked, then every feature cleared
        // The three visible features are cleared, but the hidden fourth keeps the tick from the
        // module box. That gives "0001", so the right is stored as partial and not as none.
        for (int k : {0, 1, 2}) clickBox(box(d, QString("chk進貨(%1)").arg(k)));
        EXPECT_TRUE(box(d, "chk進貨(3)")->isChecked()) << "the hidden box follows its module box";
        EXPECT_TRUE(box(d, "chk進貨(3)")->isHidden());
        clickBox(box(d, "chk客訴系統權限"));
        clickBox(box(d, "chk基本權限"));
        clickBox(box(d, "chk基本權限"));            // ticked and cleared again
        ui::click(toolButton(d, "save"));
        EXPECT_FALSE(d->isVisible()) << "a successful save closes the window";
    });

    // One question and one message about the finished save, nothing else.
    EXPECT_EQ(rec.messages().size(), 2u);
    EXPECT_TRUE(rec.contains("確定儲存此筆資料?"));
    EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
    EXPECT_EQ(rec.lastTitle(), "資料儲存");

    const QString code = "S01";
    EXPECT_EQ(value("使用者資料", "管理者", code).toString(), "N");
    EXPECT_EQ(value("使用者資料", "姓名", code).toString(), "王小明");
    const QString stored = value("使用者資料", "密碼", code).toString();
    EXPECT_FALSE(stored.isEmpty());
    // The plain password must not be in the table, with its spaces or without; the next checks go
    // through VerifyPassword.
    EXPECT_NE(stored, " Pa ss ");
    EXPECT_TRUE(VerifyPassword("Pa ss", stored)) << "stored without leading and trailing spaces";
    EXPECT_FALSE(VerifyPassword(" Pa ss ", stored));

    // Module flags, feature strings and rights, module by module.
    struct Expect { const char* key; const char* flag; const char* features; const char* right; };
    // The right follows from the feature string and not from the flag: no 1 gives "0", a mix gives
    // "2". 應收 shows it, with flag "0" and right "2".
    const Expect expected[] = {
        {"銷貨", "1", "1101111", "2"}, {"進貨", "1", "0001", "2"},   {"紙品", "0", "000000", "0"},
        {"生產", "0", "00000", "0"},   {"應收", "0", "10010000", "2"}, {"應付", "0", "000000", "0"},
        {"發票", "0", "000000", "0"},  {"基本", "0", "00000", "0"},   {"績效", "0", "000000", "0"},
        {"運送", "0", "0000", "0"},    {"會計", "0", "0000", "0"},    {"維護", "0", "00000", "0"},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(detail(e.key, code), e.flag) << e.key;
        EXPECT_EQ(detail(QString(e.key) + "細部", code), e.features) << e.key;
        EXPECT_EQ(right(e.key, code), e.right) << e.key;
    }
    // The three modules without features: the box alone decides; no feature string is written.
    EXPECT_EQ(right("客訴系統", code), "1");
    EXPECT_EQ(right("銷售分析", code), "0");
    EXPECT_EQ(right("電子發票", code), "0");
    EXPECT_EQ(detail("客訴系統", code), "1");
    // Null and not an empty string: the save leaves these columns unset.
    for (const char* k : {"銷售分析細部", "客訴系統細部", "電子發票細部"})
        EXPECT_TRUE(value("使用者資料明細", k, code).isNull()) << k;

    // The overview reads all users again.
    const int row = rowOf(w, code);
    // Reading cells makes sense only for a line that was found, so the test stops here at 0.
    ASSERT_GE(row, 1);
    EXPECT_EQ(grid(w)->rows(), 2);
    EXPECT_EQ(cell(w, row, 1), "N");
    EXPECT_EQ(cell(w, row, 3), "王小明");
    EXPECT_EQ(cell(w, row, 4), "*");   // 銷貨
    EXPECT_EQ(cell(w, row, 6), "N");   // 紙品
    EXPECT_EQ(cell(w, row, 15), "Y");  // 客訴
}

TEST_F(UserWindows, EditingLoadsTheStoredBoxesAndKeepsAnEmptyPassword)
{
    const QString hash = HashPassword("old");
    // The three lists after the administrator flag are the rights, the module flags and the
    // feature strings, so a test can store combinations the window has to load as they are.
    addUser("S02", "李大華", "N", {{"進貨", "2"}, {"電子發票", "1"}}, {{"進貨", "0"}, {"電子發票", "1"}},
            {{"進貨", "1010"}, {"應收", "11"}}, hash);
    frm使用者設定 d(UserToEdit{"S02", false});
    d.show();
    ui::settle();
    EXPECT_EQ(edit(&d, "txt代號")->text(), "S02");
    EXPECT_EQ(edit(&d, "txt使用者名稱")->text(), "李大華");
    EXPECT_TRUE(edit(&d, "txt代號")->isReadOnly());
    EXPECT_TRUE(edit(&d, "txt密碼")->text().isEmpty());
    // The flag is loaded as stored: 0 leaves the module box clear even though two of its features
    // are ticked.
    EXPECT_FALSE(box(&d, "chk進貨權限")->isChecked());
    // Position k of the string "1010" belongs to the box chk進貨(k).
    const bool purchase[] = {true, false, true, false};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(box(&d, QString("chk進貨(%1)").arg(k))->isChecked(), purchase[k]) << k;
    // A string shorter than the feature count clears the rest.
    EXPECT_TRUE(box(&d, "chk應收(1)")->isChecked());
    // 應收 was stored as "11": boxes 0 and 1 are ticked and box 2 has no character of its own.
    EXPECT_FALSE(box(&d, "chk應收(2)")->isChecked());
    EXPECT_TRUE(box(&d, "chk電子發票權限")->isChecked());

    EXPECT_TRUE(edit(&d, "txt密碼")->hasFocus());
    // The key combination reveals the text of the box it is pressed in; the confirmation box stays
    // masked.
    ui::key(edit(&d, "txt密碼"), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(edit(&d, "txt密碼")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(edit(&d, "txt確認密碼")->echoMode(), QLineEdit::Password);
    // Ticking feature 1 turns "1010" into "1110". One feature is still missing, so the right
    // remains "2".
    clickBox(box(&d, "chk進貨(1)"));
    ui::key(edit(&d, "txt密碼"), Qt::Key_F8);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
    EXPECT_EQ(value("使用者資料", "密碼", "S02").toString(), hash) << "empty password boxes keep the password";
    EXPECT_EQ(detail("進貨細部", "S02"), "1110");
    EXPECT_EQ(right("進貨", "S02"), "2");
    EXPECT_EQ(right("電子發票", "S02"), "1");
    EXPECT_EQ(value("使用者資料", "管理者", "S02").toString(), "N");
    // An edit updates the existing detail row and does not add another one.
    EXPECT_EQ(count("使用者資料明細", "S02"), 1);
}

// A user that could not be read is not saved over: the save key and F8 write nothing, so that the
// unticked boxes take no rights away.
TEST_F(UserWindows, AUserThatFailedToLoadIsNotSavedOver)
{
    addUser("S02", "李大華", "N", {{"進貨", "2"}}, {{"進貨", "0"}}, {{"進貨", "1010"}}, HashPassword("old"));
    // Only the detail table is moved away, so the user's main row can still be read. A load that
    // fails half way must block saving as well.
    c().execScript("ALTER TABLE 使用者資料明細 RENAME TO 使用者資料明細_away");
    frm使用者設定 d(UserToEdit{"S02", false});
    d.show();
    ui::settle();
    // The table is back before the save is tried, so a write would succeed and be seen in the
    // checks at the end.
    c().execScript("ALTER TABLE 使用者資料明細_away RENAME TO 使用者資料明細");
    EXPECT_EQ(rec.lastTitle(), "取得使用者資料錯誤");
    EXPECT_FALSE(toolButton(&d, "save")->isEnabled());
    rec.clear();
    ui::key(edit(&d, "txt密碼"), Qt::Key_F8);
    ui::click(toolButton(&d, "save"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(detail("進貨細部", "S02"), "1010");
    EXPECT_EQ(right("進貨", "S02"), "2");
}

TEST_F(UserWindows, AUserWithoutADetailRowOpensClearedAndTheSaveCreatesTheRow)
{
    addUser("S02", "李大華", "N", {{"銷貨", "1"}}, {{"銷貨", "1"}}, {{"銷貨", "1111111"}}, HashPassword("pw"));
    // The main row still says 銷貨 "1" while the detail row with its features is gone.
    c().exec("DELETE FROM 使用者資料明細 WHERE 代號 = 'S02'");
    frm使用者設定 d(UserToEdit{"S02", false});
    d.show();
    ui::settle();
    EXPECT_EQ(edit(&d, "txt使用者名稱")->text(), "李大華");
    // The boxes are filled from the detail row, so without it even the right in the main row ticks
    // nothing.
    for (QCheckBox* b : d.findChildren<QCheckBox*>()) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    clickBox(box(&d, "chk紙品權限"));
    ui::click(toolButton(&d, "save"));
    EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(count("使用者資料明細", "S02"), 1);
    EXPECT_EQ(detail("紙品", "S02"), "1");
    // The module box ticks all six features. With no feature missing the right is "1", the full
    // one.
    EXPECT_EQ(detail("紙品細部", "S02"), "111111");
    EXPECT_EQ(detail("銷貨", "S02"), "0");
    // The save writes what the boxes show, so the "1" that stood in the main row is replaced by
    // "0".
    EXPECT_EQ(right("銷貨", "S02"), "0");
    EXPECT_EQ(right("紙品", "S02"), "1");
}

TEST_F(UserWindows, EditingAnAdministratorGrantsEverythingAndChangesOnlyThePassword)
{
    // The second value of UserToEdit marks an administrator: the frame with the rights is hidden
    // and its boxes are all ticked.
    frm使用者設定 d(UserToEdit{"A01", true});
    d.show();
    ui::settle();
    EXPECT_TRUE(ui::find<QFrame>(&d, "fra權限設定")->isHidden());
    for (QCheckBox* b : d.findChildren<QCheckBox*>()) EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    typeText(edit(&d, "txt密碼"), "new");
    typeText(edit(&d, "txt確認密碼"), "new");
    ui::click(toolButton(&d, "save"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(VerifyPassword("new", value("使用者資料", "密碼", "A01").toString()));
    EXPECT_EQ(value("使用者資料", "管理者", "A01").toString(), "Y");
    for (const ModuleInfo& m : permissionModules()) {
        EXPECT_EQ(right(m.key, "A01"), "1") << m.key.toStdString();
        EXPECT_EQ(detail(m.key, "A01"), "1");
        // An administrator's feature string is ten times 1, whatever number of features the module
        // has. Modules without features keep null, as they do for other users.
        if (m.features.isEmpty()) EXPECT_TRUE(value("使用者資料明細", m.featureColumn(), "A01").isNull());
        else EXPECT_EQ(detail(m.featureColumn(), "A01"), "1111111111");
    }
}

TEST_F(UserWindows, KeysPressedWhileTheWindowLoadsAreDropped)
{
    frm使用者設定 d(UserToEdit{"A01", true});   // the load ticks every box, one after the other
    // The key is queued before the window is shown, so it is waiting while the load runs. If it
    // got through, the save question would be recorded.
    ui::queueKey(edit(&d, "txt密碼"), Qt::Key_F8);
    d.show();
    ui::settle();
    EXPECT_TRUE(rec.empty());
    EXPECT_TRUE(d.isVisible());
    ui::key(edit(&d, "txt密碼"), Qt::Key_F8);   // afterwards F8 saves as usual
    EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
}

TEST_F(UserWindows, OpensCentredOnTheScreen)
{
    frm使用者設定 d;
    d.show();
    ui::settle();
    const QRect screen = screen::WorkArea();
    const QRect frame = d.frameGeometry();
    // Placed before it was shown, the frame's own margins not yet known.
    const int slack = frame.width() - d.width() + 1;
    // The expected left edge centres the frame: a work area 1000 wide and a frame 400 wide give
    // left + 300. The slack covers the frame's side margins plus 1 for halving an odd difference.
    EXPECT_NEAR(frame.left(), screen.left() + (screen.width() - frame.width()) / 2, slack);
    EXPECT_NEAR(frame.top(), screen.top() + (screen.height() - d.height() - 32) / 2, slack);
}

TEST_F(UserWindows, PasswordMismatchAndMissingNameAreRefused)
{
    frm使用者設定 d;
    d.show();
    ui::settle();
    // Toolbar: the name first; the cursor goes to the code, where the staff member is chosen.
    edit(&d, "txt密碼")->setFocus();
    // Nothing has been filled in yet, so this press shows which check answers first.
    ui::click(toolButton(&d, "save"));
    EXPECT_EQ(rec.lastText(), "使用者名稱不可為空白!");
    EXPECT_EQ(rec.lastTitle(), "儲存錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(edit(&d, "txt代號")->hasFocus());

    typeText(edit(&d, "txt代號"), "S01");
    ui::key(edit(&d, "txt代號"), Qt::Key_Return);
    typeText(edit(&d, "txt密碼"), "abc");
    // The confirmation is still empty. The toolbar's save reports the mismatch as an error,
    // empties both boxes and puts the cursor in the first.
    ui::click(toolButton(&d, "save"));
    EXPECT_EQ(rec.lastText(), "密碼與確認密碼不符合! 請重新輸入密碼!");
    EXPECT_EQ(rec.lastTitle(), "儲存錯誤");
    EXPECT_TRUE(edit(&d, "txt密碼")->text().isEmpty());
    EXPECT_TRUE(edit(&d, "txt確認密碼")->text().isEmpty());
    EXPECT_TRUE(edit(&d, "txt密碼")->hasFocus());

    typeText(edit(&d, "txt確認密碼"), "abc");
    // The mismatch is now the other way round and saved with F8, which reports it as a warning
    // under another title.
    ui::key(edit(&d, "txt確認密碼"), Qt::Key_F8);
    EXPECT_EQ(rec.lastTitle(), "密碼錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_TRUE(edit(&d, "txt確認密碼")->text().isEmpty());

    // A new user needs a staff member even when saved with F8.
    retypeText(edit(&d, "txt代號"), "ZZ");
    edit(&d, "txt密碼")->setFocus();
    ui::key(edit(&d, "txt密碼"), Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), "使用者名稱不可為空白!");
    EXPECT_TRUE(edit(&d, "txt代號")->hasFocus());
    EXPECT_TRUE(d.isVisible());
    // After four refused saves A01 is still the only user.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 使用者資料").toInt(), 1);
}

TEST_F(UserWindows, F8SavesAnEditedUserWithoutAName)
{
    // The stored name is empty. A new user would be refused for that, but F8 on a stored one
    // saves.
    addUser("S02", "", "N", {}, {}, {}, HashPassword("pw"));
    frm使用者設定 d(UserToEdit{"S02", false});
    d.show();
    ui::settle();
    clickBox(box(&d, "chk紙品權限"));
    ui::key(edit(&d, "txt密碼"), Qt::Key_F8);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(right("紙品", "S02"), "1");
}

// The save and the delete draw their hourglass before they write, as every save's is.
TEST_F(UserWindows, TheSaveAndTheDeleteDrawTheirHourglassBeforeTheyWrite)
{
    addUser("S02", "李大華", "N", {}, {}, {}, HashPassword("pw"));
    {
        frm使用者設定 d(UserToEdit{"S02", false});
        d.show();
        ui::settle();
        clickBox(box(&d, "chk紙品權限"));
        // The watcher is created after the window has loaded and the box is ticked, so it sees the
        // save alone. It ends with this block, before the one for the delete starts.
        PendingEventsBeforeWrites writes(c());
        ui::key(edit(&d, "txt密碼"), Qt::Key_F8);
        EXPECT_EQ(right("紙品", "S02"), "1");
        // At least one write must have been seen; without any, the check for early ones would pass
        // with nothing tested.
        EXPECT_GT(writes.writes, 0);
        EXPECT_EQ(writes.early, 0);
    }
    frm系統權限管理 w;
    w.show();
    ui::settle();
    // The delete works on the active line, so the line of S02 is chosen first.
    grid(w)->setActiveCell(rowOf(w, "S02"), 2);
    rec.clear();
    PendingEventsBeforeWrites writes(c());
    ui::click(toolButton(&w, "del"));
    EXPECT_EQ(rec.lastText(), "資料刪除完畢!");
    EXPECT_EQ(count("使用者資料", "S02"), 0);
    EXPECT_GT(writes.writes, 0);
    EXPECT_EQ(writes.early, 0);
}

// Both ways of saving ask "確定儲存此筆資料?" (儲存詢問, question, Yes and No, Enter on Yes); No
// writes nothing and keeps the window open with the ticks as they are.
TEST_F(UserWindows, TheSaveQuestionAnsweredNoWritesNothing)
{
    addUser("S02", "王小明", "N", {}, {}, {}, HashPassword("pw"));
    // Toolbar and F8 are run through the same steps, each as a small function on the window.
    const struct {
        const char* how;
        std::function<void(frm使用者設定&)> save;
    } ways[] = {{"toolbar", [](frm使用者設定& d) { ui::click(toolButton(&d, "save")); }},
                {"F8", [](frm使用者設定& d) { ui::key(edit(&d, "txt密碼"), Qt::Key_F8); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        frm使用者設定 d(UserToEdit{"S02", false});
        d.show();
        ui::settle();
        // The rounds work on the same user. The first one ends with 紙品 stored as "1", so in the
        // second the click clears the box and the save takes the right away again.
        const QString before = right("紙品", "S02");
        clickBox(box(&d, "chk紙品權限"));
        rec.clear();
        rec.answer(msg::Answer::No);
        way.save(d);
        // The question must be the only message, and it must exist before its title, icon and
        // buttons are read.
        ASSERT_EQ(rec.texts(), QStringList{"確定儲存此筆資料?"});
        EXPECT_EQ(rec.last().title, "儲存詢問");
        EXPECT_EQ(rec.last().icon, msg::Icon::Question);
        EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
        EXPECT_EQ(rec.last().defaultAnswer, msg::Answer::Yes);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(right("紙品", "S02"), before);
        // The box shows the opposite of what is stored, so the user's change is still there after
        // No.
        EXPECT_NE(box(&d, "chk紙品權限")->isChecked(), before == "1");
        rec.clear();
        rec.answer(msg::Answer::Yes);
        // The same window is saved again, which shows that answering No left it usable.
        way.save(d);
        EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
        EXPECT_FALSE(d.isVisible());
        EXPECT_NE(right("紙品", "S02"), before);
    }
}

// Typed in lower case or with blanks around it, the code is still the stored user's.
TEST_F(UserWindows, AnExistingCodeIsRefusedAndNothingIsWritten)
{
    // The password is stored as plain "keep", so the check at the end can compare it literally and
    // notice any rewrite.
    addUser("S01", "王小明", "N", {}, {}, {}, "keep");
    const int users = c().scalar("SELECT COUNT(*) FROM 使用者資料").toInt();
    for (const char* typed : {"S01", "s01", " S01 "}) {
        SCOPED_TRACE(typed);
        frm使用者設定 d;
        d.show();
        ui::settle();
        typeText(edit(&d, "txt代號"), typed);
        ui::key(edit(&d, "txt代號"), Qt::Key_Return);
        clickBox(box(&d, "chk銷貨權限"));
        typeText(edit(&d, "txt密碼"), "pw");
        typeText(edit(&d, "txt確認密碼"), "pw");
        rec.clear();
        ui::click(toolButton(&d, "save"));
        EXPECT_EQ(rec.lastText(), "使用者名稱重複!");
        EXPECT_EQ(rec.lastTitle(), "儲存錯誤");
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_TRUE(edit(&d, "txt代號")->hasFocus());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 使用者資料").toInt(), users);
        EXPECT_EQ(count("使用者資料", "S01"), 1);
        // 銷貨 was ticked in the window, so "0" in the detail row shows that the stored user did not
        // receive it.
        EXPECT_EQ(detail("銷貨", "S01"), "0");
        EXPECT_EQ(value("使用者資料", "密碼", "S01").toString(), "keep");
    }
}

TEST_F(UserWindows, AnsweringNoWritesNothing)
{
    frm使用者設定 d;
    d.show();
    ui::settle();
    typeText(edit(&d, "txt代號"), "S01");
    ui::key(edit(&d, "txt代號"), Qt::Key_Return);
    // No password is typed: a new user without rights needs none, so the save gets as far as the
    // question.
    rec.answer(msg::Answer::No);
    ui::click(toolButton(&d, "save"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(count("使用者資料", "S01"), 0);
    // Both tables are checked, because a user consists of a row in each.
    EXPECT_EQ(count("使用者資料明細", "S01"), 0);
}

TEST_F(UserWindows, EditingAVanishedUserRollsBothRowsBack)
{
    addUser("S02", "李大華", "N");
    frm使用者設定 d(UserToEdit{"S02", false});
    d.show();
    ui::settle();
    // The main row disappears after the window has loaded it, while the detail row stays. The save
    // can write the detail row but finds no user to update.
    c().exec("DELETE FROM 使用者資料 WHERE 代號 = ?", {QString("S02")});   // another workstation
    clickBox(box(&d, "chk銷貨權限"));
    typeText(edit(&d, "txt密碼"), "pw");
    typeText(edit(&d, "txt確認密碼"), "pw");
    ui::click(toolButton(&d, "save"));
    EXPECT_EQ(rec.lastTitle(), "儲存錯誤");
    // The failure must not be reported as a duplicate code, which is the message for adding a
    // user.
    EXPECT_NE(rec.lastText(), "使用者名稱重複!");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(detail("銷貨", "S02"), "0") << "the detail row written first is rolled back";
}

TEST_F(UserWindows, StaffLookupWhenTheTextIsNeitherCodeNorName)
{
    frm使用者設定 d;
    d.show();
    ui::settle();
    QLineEdit* code = edit(&d, "txt代號");

    // A staff member's name typed into the code box.
    typeText(code, "李大華");
    ui::key(code, Qt::Key_Return);
    EXPECT_EQ(code->text(), "S02");
    EXPECT_EQ(edit(&d, "txt使用者名稱")->text(), "李大華");

    // A part of a name opens the lookup with the active staff containing it.
    QStringList listed;
    // The handler has to be in place before Return is pressed, since that key press returns only
    // when the lookup has closed.
    whenModalOver(nullptr, [&](QWidget* m) {
        auto* list = ui::find<ResultGrid>(m, "MSHFlexGrid1");
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 0);
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    // Both 王小明 (S01) and 王老五 (S03) contain this text, but S03 was added with a leaving date, so
    // the list has one line.
    retypeText(code, "王");
    ui::key(code, Qt::Key_Return);
    EXPECT_EQ(listed, QStringList{"S01"}) << "staff who have left are not offered";
    EXPECT_EQ(code->text(), "S01");
    EXPECT_EQ(edit(&d, "txt使用者名稱")->text(), "王小明");

    // Closing the lookup without a choice leaves both boxes empty.
    whenModalOver(nullptr, [&](QWidget* m) { ui::key(m, Qt::Key_Escape); });
    // This text is neither a code nor part of a name. The typed text is removed too, so no code
    // without a staff member is left behind.
    retypeText(code, "NOBODY");
    ui::key(code, Qt::Key_Return);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(edit(&d, "txt使用者名稱")->text().isEmpty());
}

TEST_F(UserWindows, LookupChoosesByDoubleClickAndRightButton)
{
    addStaff("S10", "王%小");
    // Round 0 chooses with a double click, round 1 with the right button.
    for (int way = 0; way < 2; ++way) {
        ui::whenModal([&](QWidget* m) {
            auto* list = ui::find<ResultGrid>(m, "MSHFlexGrid1");
            ui::settle();
            // Taken as a wildcard, "%" would list the other active staff as well and not just S10.
            ASSERT_EQ(list->dataRows(), 1) << "'%' is a plain character";
            const QRect r = list->visualRect(list->model()->index(0, 1));
            if (way == 0) {
                ui::click(list->viewport(), Qt::LeftButton, r.center());
                EXPECT_TRUE(m->isVisible()) << "a single click chooses nothing";
                ui::doubleClick(list->viewport(), r.center());
                QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, r.center());
            }
            else ui::click(list->viewport(), Qt::RightButton, r.center());
            // If the choice did not close the lookup it is closed here, and the missing result
            // then fails the test below.
            if (m->isVisible()) static_cast<QDialog*>(m)->reject();
        });
        // The lookup is run on its own, without the user settings window, and the chosen line
        // comes back as its result.
        const auto chosen = RunLookup("frm人員輔助視窗", "%");
        ASSERT_TRUE(chosen) << way;
        EXPECT_EQ(chosen->code(), "S10") << way;
        EXPECT_EQ(chosen->name(), "王%小") << way;
    }
}

TEST_F(UserWindows, OverviewShowsRightSymbols)
{
    // Columns 4 to 9 show these rights in turn: "2" is a star, "1" is Y even with blanks around
    // it, and empty, "0", the unknown "9" and null are N.
    addUser("U1", "甲", "N", {{"銷貨", "2"}, {"進貨", " 1 "}, {"紙品", ""}, {"生產", "0"}, {"應收", "9"}});
    c().exec("UPDATE 使用者資料 SET 應付權限 = NULL WHERE 代號 = 'U1'");
    frm系統權限管理 w;
    w.show();
    ui::settle();
    const int row = rowOf(w, "U1");
    ASSERT_GE(row, 1);
    EXPECT_EQ(cell(w, row, 4), "*");
    EXPECT_EQ(cell(w, row, 5), "Y");
    EXPECT_EQ(cell(w, row, 6), "N");
    EXPECT_EQ(cell(w, row, 7), "N");
    EXPECT_EQ(cell(w, row, 8), "N");
    EXPECT_EQ(cell(w, row, 9), "N");
    EXPECT_EQ(cell(w, rowOf(w, "A01"), 1), "Y");
    EXPECT_EQ(grid(w)->rows(), 2);
    EXPECT_EQ(grid(w)->activeRow(), 1);
    EXPECT_EQ(grid(w)->activeCol(), 2);

    // The active line is lit; moving on resets the line lit before.
    const QColor lit(255, 255, 192);
    // The last columns are lit too, so the colour covers the line and not just the active cell.
    EXPECT_EQ(grid(w)->cellFormat(1, 18).fill, lit);
    // Column 5 is asked for but column 2 becomes active: moving changes the line only.
    grid(w)->setActiveCell(2, 5);
    EXPECT_EQ(grid(w)->activeCol(), 2);
    EXPECT_EQ(grid(w)->cellFormat(2, 1).fill, lit);
    // Resetting leaves a fill that is set but holds an invalid colour. The ASSERT protects the
    // access to the optional in the next line.
    ASSERT_TRUE(grid(w)->cellFormat(1, 18).fill.has_value());
    EXPECT_FALSE(grid(w)->cellFormat(1, 18).fill->isValid());
    grid(w)->setActiveCell(1, 3);
    EXPECT_EQ(grid(w)->cellFormat(1, 1).fill, lit);
    EXPECT_FALSE(grid(w)->cellFormat(2, 1).fill->isValid());
}

TEST_F(UserWindows, OverviewGridTakesNoInput)
{
    frm系統權限管理 w;
    w.show();
    ui::settle();
    // Each usual way of starting an edit is tried: F2, typing, Backspace and Delete. The cells
    // must keep their text, since the overview only displays the stored users.
    SheetGrid* g = grid(w);
    ui::focus(g);
    ui::key(g, Qt::Key_F2);
    EXPECT_FALSE(g->isEditing());
    ui::type(g, "X");
    ui::key(g, Qt::Key_Backspace);
    ui::key(g, Qt::Key_Delete);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(cell(w, 1, 2), "A01");
    EXPECT_EQ(cell(w, 1, 3), "陳主任");
    EXPECT_EQ(cell(w, 1, 1), "Y");
}

TEST_F(UserWindows, DeletingAUserRemovesBothRowsButNeverAnAdministrator)
{
    addUser("S01", "王小明", "N");
    addUser("S02", "李大華", "N");
    frm系統權限管理 w;
    w.show();
    ui::settle();
    // The local name hides the helper of the same name, so the helper has to be called through
    // this.
    SheetGrid* grid = this->grid(w);
    ASSERT_EQ(grid->rows(), 3);

    // An administrator's line is refused.
    grid->setActiveCell(rowOf(w, "A01"), 2);
    ui::click(toolButton(&w, "del"));
    EXPECT_EQ(rec.lastText(), "此使用者是系統管理者, 所以無法刪除!");
    EXPECT_EQ(rec.lastTitle(), "刪除訊息");
    EXPECT_EQ(count("使用者資料", "A01"), 1);
    EXPECT_EQ(count("使用者資料明細", "A01"), 1);

    // Answering No changes nothing.
    rec.clear();
    grid->setActiveCell(rowOf(w, "S02"), 2);
    rec.answer(msg::Answer::No);
    ui::click(toolButton(&w, "del"));
    EXPECT_EQ(rec.count(), 1);
    EXPECT_EQ(count("使用者資料", "S02"), 1);
    // After No the same line stays active, so the next press of the button concerns the same user.
    EXPECT_EQ(grid->activeRow(), rowOf(w, "S02"));

    // The No above counted for one question. This time the question is accepted and the delete
    // goes through.
    ui::click(toolButton(&w, "del"));
    EXPECT_EQ(rec.messages().front().text, "確定要刪除此筆資料?");
    EXPECT_EQ(rec.lastText(), "資料刪除完畢!");
    EXPECT_EQ(rec.lastTitle(), "資料刪除");
    EXPECT_EQ(count("使用者資料", "S02"), 0);
    EXPECT_EQ(count("使用者資料明細", "S02"), 0);
    // Deleting a login does not delete the person: the staff record stays.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 人員資料 WHERE 人員代號 = 'S02'").toInt(), 1);
    EXPECT_EQ(grid->rows(), 2);
    // The grid has been read again: the line is gone and the first line is active.
    EXPECT_EQ(rowOf(w, "S02"), 0);
    EXPECT_EQ(grid->activeRow(), 1);
}

TEST_F(UserWindows, DeletingIsOneTransactionAndChecksTheStoredFlag)
{
    addUser("S01", "王小明", "N");
    // The deletion from the detail table is made to fail. It comes after the one from 使用者資料, so
    // the user's row survives only if both are in one transaction.
    failOn("使用者資料明細", "DELETE");
    EXPECT_THROW(RemoveUser(c(), "S01"), db::Error);
    EXPECT_EQ(count("使用者資料", "S01"), 1) << "the first deletion is rolled back";

    // A grid line showing "N" for a user who has become an administrator meanwhile.
    addUser("S02", "李大華", "N");
    frm系統權限管理 w;
    w.show();
    ui::settle();
    // The flag changes after the overview was filled. The refusal therefore has to come from the
    // stored value, as the line still shows N.
    c().exec("UPDATE 使用者資料 SET 管理者 = 'Y' WHERE 代號 = 'S02'");
    grid(w)->setActiveCell(rowOf(w, "S02"), 2);
    ui::click(toolButton(&w, "del"));
    EXPECT_EQ(rec.lastText(), "此使用者是系統管理者, 所以無法刪除!");
    EXPECT_EQ(count("使用者資料", "S02"), 1);

    // A failing deletion is reported and the window refreshes.
    rec.clear();
    grid(w)->setActiveCell(rowOf(w, "S01"), 2);
    // The failure set up at the start of the test still applies, so this delete fails in the same
    // way, now through the window.
    ui::click(toolButton(&w, "del"));
    EXPECT_EQ(rec.lastTitle(), "刪除錯誤");
    EXPECT_EQ(count("使用者資料", "S01"), 1);
    EXPECT_EQ(count("使用者資料明細", "S01"), 1);
}

TEST_F(UserWindows, OnlyAnAdministratorEditsOrDeletes)
{
    addUser("S01", "王小明", "N");
    // The login is changed before the window is built, so that its buttons are set up for a user
    // who is no administrator.
    EditLogin([&](LoginSettings& s) { s.user.isAdmin = "N"; });
    frm系統權限管理 w;
    w.show();
    ui::settle();
    EXPECT_FALSE(toolButton(&w, "edit")->isEnabled());
    EXPECT_TRUE(toolButton(&w, "add")->isEnabled());
    EXPECT_TRUE(toolButton(&w, "del")->isEnabled());
    // The delete button stays, but says why it deletes nothing.
    grid(w)->setActiveCell(rowOf(w, "S01"), 2);
    ui::click(toolButton(&w, "del"));
    EXPECT_EQ(rec.texts(), QStringList{"只有系統管理者可以刪除使用者!"}) << "refused before the question";
    EXPECT_EQ(rec.lastTitle(), "刪除訊息");
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(count("使用者資料", "S01"), 1);
    EXPECT_EQ(count("使用者資料明細", "S01"), 1);
    // The function refuses on its own, so the rule also holds for a caller that does not go
    // through the window.
    EXPECT_THROW(RemoveUser(c(), "S01"), RuleViolation);
    EXPECT_EQ(count("使用者資料", "S01"), 1);
}

TEST_F(UserWindows, EditFromTheOverviewHandsOverTheLine)
{
    addUser("S01", "王小明", "N", {{"銷貨", "1"}}, {{"銷貨", "1"}}, {{"銷貨", "1111111"}});
    frm系統權限管理 w;
    w.show();
    ui::settle();
    // The active cell stands away from the code column; the user handed over is still the one of
    // that line.
    grid(w)->setActiveCell(rowOf(w, "S01"), 5);
    openUserWindow(w, "edit", [&](QDialog* d) {
        EXPECT_EQ(edit(d, "txt代號")->text(), "S01");
        EXPECT_TRUE(edit(d, "txt代號")->isReadOnly());   // an edit, not an add
        EXPECT_EQ(edit(d, "txt使用者名稱")->text(), "王小明");
        EXPECT_TRUE(box(d, "chk銷貨(6)")->isChecked());
        clickBox(box(d, "chk銷貨權限"));   // clears all its features
        ui::key(edit(d, "txt密碼"), Qt::Key_Escape);
    });
    EXPECT_EQ(right("銷貨", "S01"), "1") << "Esc closes without saving";
    EXPECT_EQ(grid(w)->activeRow(), 1) << "line 1 after the window closed";
    grid(w)->setActiveCell(rowOf(w, "S01"), 2);
    openUserWindow(w, "edit", [&](QDialog* d) {
        // The module box was ticked, so one click clears all seven features. The save stores
        // "0000000" and the right becomes "0".
        clickBox(box(d, "chk銷貨權限"));
        ui::click(toolButton(d, "save"));
    });
    EXPECT_EQ(right("銷貨", "S01"), "0");
    EXPECT_EQ(detail("銷貨", "S01"), "0");
    EXPECT_EQ(detail("銷貨細部", "S01"), "0000000");
    EXPECT_EQ(cell(w, rowOf(w, "S01"), 4), "N");
}

// A user who may open the permission window but is no administrator gives only rights he has.
TEST_F(UserWindows, AUserWhoIsNoAdministratorGivesOnlyTheRightsHeHas)
{
    // All rights are taken away first, whatever the login had, and then two modules are given in
    // part. In 基本 this leaves features 0 and 1 ("11000").
    EditLogin([&](LoginSettings& s) {
        s.user.isAdmin = "N";
        for (const ModuleInfo& m : permissionModules()) {
            moduleRightIn(s, m.module) = "0";
            featureStringIn(s, m.module) = "";
        }
        moduleRightIn(s, PermissionModule::基本) = "2";
        featureStringIn(s, PermissionModule::基本) = "11000";
        moduleRightIn(s, PermissionModule::維護) = "2";
        featureStringIn(s, PermissionModule::維護) = "01000";   // 系統權限管理
    });
    const QString everyModule = "every module box";
    // Each feature given must be a 1 in the giver's own string: 基本(0) and 基本(1) pass against
    // "11000", while 基本(2) meets a 0. The module box ticks all five and is refused for the same
    // reason.
    const struct Case {
        const char* what;
        QStringList boxes;
        bool refused;
    } cases[] = {
        {"a feature he has", {"chk基本(0)", "chk基本(1)"}, false},
        {"a feature of his module he lacks", {"chk基本(0)", "chk基本(2)"}, true},
        {"a module he lacks", {"chk銷貨(0)"}, true},
        {"the box of a module he has in part", {"chk基本權限"}, true},
        {"a module without features he lacks", {"chk客訴系統權限"}, true},
        {"everything", {everyModule}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // An earlier case may have saved S01. Its rows are removed so that each case adds a new
        // user and is not refused as a duplicate.
        c().exec("DELETE FROM 使用者資料 WHERE 代號 = 'S01'");
        c().exec("DELETE FROM 使用者資料明細 WHERE 代號 = 'S01'");
        rec.clear();
        frm使用者設定 d;
        d.show();
        ui::settle();
        typeText(edit(&d, "txt代號"), "S01");
        ui::key(edit(&d, "txt代號"), Qt::Key_Return);
        typeText(edit(&d, "txt密碼"), "pw");
        typeText(edit(&d, "txt確認密碼"), "pw");
        for (const QString& name : k.boxes) {
            if (name != everyModule) {
                clickBox(box(&d, name));
                continue;
            }
            // The names of the module boxes are "chk" and the right's column, so ticking one per
            // module asks for everything.
            for (const ModuleInfo& m : permissionModules()) clickBox(box(&d, "chk" + m.rightColumn()));
        }
        ui::click(toolButton(&d, "save"));
        if (k.refused) {
            // The refusal comes before the save question. The whole save is turned down; the
            // rights he does have are not saved on their own.
            EXPECT_EQ(rec.texts(), QStringList{"你沒有的權限, 不可給予其他使用者!"});
            EXPECT_EQ(rec.lastTitle(), "儲存錯誤");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(count("使用者資料", "S01"), 0);
        } else {
            EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
            EXPECT_EQ(detail("基本細部", "S01"), "11000");
            EXPECT_EQ(right("基本", "S01"), "2");
        }
    }

    // The save itself refuses as the window does, whoever calls it.
    UserSave all;
    all.adding = true;
    all.code = "S02";
    all.name = "李大華";
    all.password = "pw";
    all.rights.featureStrings[0] = "1111111";   // 銷貨
    try {
        WriteUser(c(), all);
        // Reached only when no exception was thrown, which would mean the user was stored.
        ADD_FAILURE() << "saved";
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), "你沒有的權限, 不可給予其他使用者!");
    }
    EXPECT_EQ(count("使用者資料", "S02"), 0);
}

// A login the staff master made (no rights, no password) given a right gets a password with it.
TEST_F(UserWindows, AUserWithAnyRightHasAPassword)
{
    addUser("S02", "李大華", "N");   // as the staff master leaves it: no password
    // The order matters, because S02 keeps its state between the cases: the third is refused and
    // leaves it without a password, the fourth stores "pw2", and the fifth relies on that stored
    // password.
    const struct Case {
        const char* what;
        bool edit;          // the stored user, else a new one (S01)
        const char* box;    // ticked ("": none)
        const char* password;
        const char* refusal;   // "": saved
    } cases[] = {
        {"a new user with a right and no password", false, "chk銷貨(0)", "", "有權限的使用者, 密碼不可為空白!"},
        {"a new user without rights needs none", false, "", "", ""},
        {"a stored user without a password given a right", true, "chk紙品(0)", "", "有權限的使用者, 密碼不可為空白!"},
        {"the same with a password typed", true, "chk紙品(0)", "pw2", ""},
        {"a stored password is kept", true, "chk紙品(1)", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // S01 is removed so that it is new in each round. S02 is left alone, as the later cases
        // build on the earlier ones.
        c().exec("DELETE FROM 使用者資料 WHERE 代號 = 'S01'");
        c().exec("DELETE FROM 使用者資料明細 WHERE 代號 = 'S01'");
        rec.clear();
        // The two constructors decide between editing and adding; the pointer lets the remaining
        // steps be the same for both.
        std::unique_ptr<frm使用者設定> d = k.edit ? std::make_unique<frm使用者設定>(UserToEdit{"S02", false})
                                                  : std::make_unique<frm使用者設定>();
        d->show();
        ui::settle();
        if (!k.edit) {
            typeText(edit(d.get(), "txt代號"), "S01");
            ui::key(edit(d.get(), "txt代號"), Qt::Key_Return);
        }
        if (*k.box) clickBox(box(d.get(), k.box));
        typeText(edit(d.get(), "txt密碼"), k.password);
        typeText(edit(d.get(), "txt確認密碼"), k.password);
        ui::click(toolButton(d.get(), "save"));
        const QString code = k.edit ? "S02" : "S01";
        if (*k.refusal) {
            EXPECT_EQ(rec.texts(), QStringList{k.refusal});
            EXPECT_EQ(rec.lastTitle(), "儲存錯誤");
            EXPECT_TRUE(edit(d.get(), "txt密碼")->hasFocus());
            // A refused save must leave no password behind. For S01 there is no row at all, which
            // reads as empty too.
            EXPECT_TRUE(value("使用者資料", "密碼", code).toString().isEmpty());
        } else {
            EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
            EXPECT_FALSE(d->isVisible());
        }
    }
    // The last case left the password boxes empty, so "pw2" from the case before must still be
    // valid.
    EXPECT_TRUE(VerifyPassword("pw2", value("使用者資料", "密碼", "S02").toString()));
    // The fourth case gave feature 0 and the fifth added feature 1, so the string shows that the
    // second edit kept the first one's right.
    EXPECT_EQ(detail("紙品細部", "S02"), "110000");
}

// A user added or edited, every box typed and every check turned, then left by 離開, Esc or the
// close box: nothing is asked and nothing is written.
TEST_F(UserWindows, LeavingAnEditedUserWritesNothing)
{
    addUser("S02", "李大華", "N", {{"進貨", "2"}}, {{"進貨", "0"}}, {{"進貨", "1010"}}, HashPassword("old"));
    // Without a user the window opens for adding, otherwise for editing. Each way of leaving is
    // tried with both.
    struct Case {
        const char* how;
        std::optional<UserToEdit> user;
    };
    const Case cases[] = {{"exit", std::nullopt}, {"exit", UserToEdit{"S02", false}}, {"Esc", std::nullopt},
                          {"Esc", UserToEdit{"S02", false}}, {"close", std::nullopt}, {"close", UserToEdit{"S02", false}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.how) + (k.user ? " editing" : " adding"));
        // Taken before the window opens, so anything written while loading, typing or leaving
        // would show up in the comparison.
        const QString dump = test::DumpDatabase(c());
        std::unique_ptr<frm使用者設定> d(k.user ? new frm使用者設定(*k.user) : new frm使用者設定);
        d->show();
        ui::settle();
        if (!k.user) {
            typeText(edit(d.get(), "txt代號"), "S01");
            ui::key(edit(d.get(), "txt代號"), Qt::Key_Return);
        }
        for (const char* name : {"txt密碼", "txt確認密碼"}) typeText(edit(d.get(), name), "new");
        // Hidden and disabled boxes are skipped, since a user could not click them.
        for (QCheckBox* b : d->findChildren<QCheckBox*>())
            if (b->isVisible() && b->isEnabled()) clickBox(b);
        // Cleared just before leaving, so a question about unsaved changes would be the first
        // message recorded.
        rec.clear();
        if (S(k.how) == S("exit")) ui::click(toolButton(d.get(), "exit"));
        else if (S(k.how) == S("Esc")) ui::key(edit(d.get(), "txt密碼"), Qt::Key_Escape);
        else d->close();
        ui::settle();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
        EXPECT_EQ(test::DumpDatabase(c()), dump);
    }
}

} // namespace
