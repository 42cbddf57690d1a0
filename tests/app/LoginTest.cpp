// The login window driven as a user would: code, password, Enter, Esc, the drawn buttons.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/frm登入畫面.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

using namespace apptest;

namespace {

// Drives a real login window through its child widgets, found by object name, and judges the
// outcome by the messages caught in rec, by gLoginOk and login(), and by the rows of SYSUSER.
// SetUp seeds the same four users before each test, and a test then shows a window and mostly goes
// through attempt(), which ends with Return in the password box. Ending the program shows up here
// as a rise of endCount, so a test can go on and inspect the hidden window. Showing the window
// already works on SYSUSER, so tests that break that table do so after show().
const QString kWrong = QStringLiteral("密碼錯誤, 請再試一次!");
const QString kThird = QStringLiteral("密碼己錯誤三次, 跳離!");

class LoginTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The name is passed with a space on each side, while the tests expect 王小明 without them in
        // the label, in login() and in SYSUSER.
        addUser(c(), {QStringLiteral("U1"), QStringLiteral("Secret"), QStringLiteral(" 王小明 ")});
        addUser(c(), {QStringLiteral("ADMIN"), QStringLiteral("pw"), QStringLiteral("系統管理者"), QStringLiteral("Y")});
        // U2 gets no staff row, which is where the displayed name comes from: the code is still
        // listed and can log in, but lbl姓名 stays empty.
        NewUser noStaff{QStringLiteral("U2"), QStringLiteral("x"), QStringLiteral("李四")};
        noStaff.staffRow = false;
        addUser(c(), noStaff);
        addUser(c(), {QStringLiteral("U3"), QString(), QStringLiteral("陳五")});
        // This becomes the ID of the SYSUSER row written at login, and it picks the stale row that
        // showing the window removes.
        gSessionId = QStringLiteral("PC01\\clerk1");
    }

    QComboBox* code(QWidget& w) { return ui::find<QComboBox>(&w, QStringLiteral("cbo代號")); }
    QLineEdit* password(QWidget& w) { return ui::find<QLineEdit>(&w, QStringLiteral("txt密碼")); }
    QString name(QWidget& w) { return ui::find<QLabel>(&w, QStringLiteral("lbl姓名"))->text(); }

    // Return has to go to the password box: in the code box it only moves the focus and makes no
    // attempt.
    void attempt(QWidget& w, const QString& typedCode, const QString& typedPassword)
    {
        ui::retype(code(w), typedCode);
        ui::retype(password(w), typedPassword);
        ui::key(password(w), Qt::Key_Return);
    }

    int sessionRows() { return countRows(c(), QStringLiteral("SYSUSER")); }

    // The count is compared with exactly 1, so it must be 0 before the refusal that ends the
    // program, and that refusal must not end it twice.
    void expectEndedByTheThirdRefusal(QWidget& w)
    {
        EXPECT_EQ(rec.lastText(), kThird);
        EXPECT_EQ(rec.lastTitle(), "登入錯誤");
        EXPECT_EQ(endCount, 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(gLoginOk);
    }
};

TEST_F(LoginTest, ListsAdministratorsFirstAndShowsTheChosenUsersName)
{
    frm登入畫面 w;
    w.show();
    ui::settle();
    QStringList items;
    for (int i = 0; i < code(w)->count(); ++i) items << code(w)->itemText(i);
    // U2 has no staff row and is listed all the same, so the list follows the user records and not
    // the staff records.
    EXPECT_EQ(items, (QStringList{"ADMIN", "U1", "U2", "U3"}));
    EXPECT_EQ(code(w)->currentText(), "ADMIN");
    EXPECT_EQ(name(w), "系統管理者");
    EXPECT_EQ(ui::find<QLabel>(&w, "lbl版本")->text(), "ZV_R  v1.0.0");
    EXPECT_EQ(w.windowTitle(), "登入畫面");
}

TEST_F(LoginTest, CodeTypedWithSpacesLogsInAndRegistersTheSession)
{
    frm登入畫面 w;
    w.show();
    ui::retype(code(w), QStringLiteral("  U1 "));
    // The name is checked before a password is typed: the lookup follows the text of the code box
    // and already ignores the spaces around it.
    EXPECT_EQ(name(w), "王小明");
    ui::type(password(w), QStringLiteral("Secret"));
    ui::key(password(w), Qt::Key_Return);

    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_TRUE(gLoginOk);
    EXPECT_EQ(login().user.code, "U1");
    EXPECT_EQ(login().user.name, "王小明");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(endCount, 0);
    // USER is a reserved word in SQL, so the column name has to stay quoted.
    const db::Rows rows = c().query(QStringLiteral("SELECT ID, IDATE, ITIME, \"USER\" FROM SYSUSER"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), "PC01\\clerk1");
    // Date and time are compared with fixed literals, which hold only while the clock the program
    // reads is fixed for the test.
    EXPECT_EQ(rows[0].text(1), "0991123");
    EXPECT_EQ(rows[0].text(2), "AM 08:05:09");
    EXPECT_EQ(rows[0].text(3), "王小明");
}

TEST_F(LoginTest, AcceptsOnlyTheExactPassword)
{
    struct Case {
        QString code, password;
        bool accepted;
        QString name;   // lbl姓名 for the typed code
    };
    c().exec(QStringLiteral("INSERT INTO 人員資料 (人員代號, 姓名) VALUES ('S1', '趙六')"));
    const Case cases[] = {
        {"U1", "secret", false, "王小明"},   // letter case counts
        {"U1", "Secret ", false, "王小明"},  // so do trailing spaces
        {"U1", " Secret", false, "王小明"},
        {"NOPE", "Secret", false, ""},      // unknown code
        {"S1", "", false, "趙六"},           // staff member without a user row: named, refused
        {"U", "Secret", false, ""},         // the beginning of a code is no code
        {"U3", " ", false, "陳五"},          // empty stored password takes only an empty one
        {"U3", "", true, "陳五"},
        {"U2", "x", true, ""},              // a user without a staff row still logs in
        {" U1", "Secret", true, "王小明"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE((k.code + " / '" + k.password + "'").toStdString());
        // An accepted case leaves gLoginOk and login() filled, which would spoil the checks of the
        // next one. The session id is set again after the reset.
        resetGlobals();
        gSessionId = QStringLiteral("PC01\\clerk1");
        rec.clear();
        // Seven of the ten cases are refused, and a third refusal in one window ends the program.
        // A new window with reset globals for each case keeps endCount at 0 to the end of the
        // loop.
        frm登入畫面 w;
        w.show();
        attempt(w, k.code, k.password);
        EXPECT_EQ(name(w), k.name);
        EXPECT_EQ(gLoginOk, k.accepted);
        if (k.accepted) {
            EXPECT_TRUE(rec.empty());
            EXPECT_EQ(login().user.code, k.code.trimmed());
        } else {
            // This stops the test when no message came, because the next checks read the last one.
            ASSERT_EQ(rec.count(), 1);
            EXPECT_EQ(rec.lastText(), kWrong);
            EXPECT_EQ(rec.lastTitle(), "登入錯誤");
            EXPECT_EQ(rec.last().icon, msg::Icon::Information);
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(login().user.code.isEmpty());
        }
    }
    EXPECT_EQ(endCount, 0);
}

TEST_F(LoginTest, RefusedAttemptLeavesThePasswordSelectedInItsBox)
{
    frm登入畫面 w;
    w.show();
    ui::focus(password(w));
    attempt(w, "U1", "wrong");
    EXPECT_EQ(rec.lastText(), kWrong);
    // The window is asked for its own focus child, which does not depend on it being the active
    // window of the desktop.
    EXPECT_EQ(w.focusWidget(), password(w));
    EXPECT_EQ(password(w)->selectedText(), "wrong");
    // typing replaces the refused password
    QTest::keyClicks(password(w), "Secret");
    // Without the selection the box would now hold something like wrongSecret, and the login would
    // be refused.
    ui::key(password(w), Qt::Key_Return);
    EXPECT_TRUE(gLoginOk);
}

TEST_F(LoginTest, ThirdRefusedAttemptEndsTheProgram)
{
    frm登入畫面 w;
    w.show();
    attempt(w, "U1", "a");
    attempt(w, "U1", "b");
    EXPECT_EQ(endCount, 0);
    attempt(w, "U1", "c");
    expectEndedByTheThirdRefusal(w);
    EXPECT_EQ(sessionRows(), 0);
}

TEST_F(LoginTest, TwoRefusedAttemptsThenTheRightPasswordLogsIn)
{
    frm登入畫面 w;
    w.show();
    attempt(w, "U1", "a");
    attempt(w, "U1", "b");
    // Two refusals use up two of the three attempts, so this third one is still judged by its
    // password.
    attempt(w, "U1", "Secret");
    EXPECT_TRUE(gLoginOk);
    EXPECT_EQ(endCount, 0);
    EXPECT_EQ(sessionRows(), 1);
}

TEST_F(LoginTest, AttemptThatFailsToRegisterStillCounts)
{
    frm登入畫面 w;
    w.show();
    // The table goes only after show(), since showing the window deletes this workstation's row
    // from it.
    c().execScript(QStringLiteral("DROP TABLE SYSUSER"));
    attempt(w, "U1", "Secret");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), "處理登入人數錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_FALSE(gLoginOk);
    EXPECT_TRUE(w.isVisible());
    // The attempt that failed to register was number 1, so this refusal is number 2 and still gets
    // the plain message; the next is number 3 and ends the program.
    attempt(w, "U1", "a");
    EXPECT_EQ(rec.lastText(), kWrong);
    attempt(w, "U1", "b");
    EXPECT_EQ(rec.lastText(), kThird);
    EXPECT_EQ(endCount, 1);
}

// The third attempt passes the password but cannot register: no guess after it is given for free.
TEST_F(LoginTest, NoRefusedAttemptAfterTheThirdIsForgiven)
{
    frm登入畫面 w;
    w.show();
    attempt(w, "U1", "a");
    attempt(w, "U1", "b");
    c().execScript(QStringLiteral("DROP TABLE SYSUSER"));
    attempt(w, "U1", "Secret");
    EXPECT_EQ(rec.lastTitle(), "處理登入人數錯誤");
    EXPECT_EQ(endCount, 0);
    EXPECT_TRUE(w.isVisible());
    // This is attempt number 4. A limit tested as exactly 3 would have been passed over by the
    // failed registration, and the user could go on guessing.
    attempt(w, "U1", "c");
    expectEndedByTheThirdRefusal(w);
}

// A correct password whose session could not be registered lends nothing to the next attempt: a
// user without feature strings who logs in after it does not inherit the administrator's.
TEST_F(LoginTest, AnAttemptThatFailsToRegisterLeavesNoRightsBehind)
{
    NewUser plain{QStringLiteral("U4"), QStringLiteral("pw4"), QStringLiteral("周七")};
    // Without this row U4 has no feature strings of its own, so any string found after its login
    // could only be left over from ADMIN.
    plain.detailRow = false;
    addUser(c(), plain);
    frm登入畫面 w;
    w.show();
    // The table is renamed, not dropped, so that the same window can register a session once it is
    // back.
    c().execScript(QStringLiteral("ALTER TABLE SYSUSER RENAME TO SYSUSER_AWAY"));
    attempt(w, "ADMIN", "pw");
    EXPECT_EQ(rec.lastTitle(), "處理登入人數錯誤");
    EXPECT_FALSE(gLoginOk);
    EXPECT_TRUE(login().user.code.isEmpty());
    EXPECT_TRUE(login().user.isAdmin.isEmpty());
    EXPECT_TRUE(login().features.sales.isEmpty());

    c().execScript(QStringLiteral("ALTER TABLE SYSUSER_AWAY RENAME TO SYSUSER"));
    attempt(w, "U4", "pw4");
    ASSERT_TRUE(gLoginOk);
    EXPECT_EQ(login().user.code, "U4");
    EXPECT_EQ(login().user.isAdmin, "N");
    for (const ModuleInfo& m : permissionModules()) EXPECT_TRUE(featureString(m.module).isEmpty()) << m.key.toStdString();
    // An empty feature string refuses even position 1; it does not count as a string too short to
    // refuse.
    EXPECT_FALSE(FeatureCheck(PermissionModule::銷貨, 1));
}

TEST_F(LoginTest, EscEndsTheProgramWithoutMessageOrSession)
{
    for (const char* control : {"cbo代號", "txt密碼"}) {
        SCOPED_TRACE(control);
        // Each pass ends the program once, so the count starts again at 0 for the second control.
        endCount = 0;
        frm登入畫面 w;
        w.show();
        ui::retype(code(w), "U1");
        ui::key(ui::find(&w, control), Qt::Key_Escape);
        EXPECT_EQ(endCount, 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(gLoginOk);
    }
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(sessionRows(), 0);
}

TEST_F(LoginTest, EnterInTheCodeBoxMovesToThePassword)
{
    frm登入畫面 w;
    w.show();
    ui::retype(code(w), "U1");
    ui::key(code(w), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), password(w));
    EXPECT_FALSE(gLoginOk);
    EXPECT_TRUE(rec.empty());
}

TEST_F(LoginTest, DrawnButtonsHighlightUnderThePointerAndAct)
{
    frm登入畫面 w;
    w.show();
    auto* ok = ui::find(&w, "Picture1");
    auto* cancel = ui::find(&w, "Picture2");
    EXPECT_FALSE(ok->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    // The move event is sent straight to the widget, so the result does not depend on where the
    // real pointer is.
    auto hover = [](QWidget* area) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), area->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
    };
    // The labels are the areas that react, the pictures what they reveal: Label2 shows Picture2
    // and hides Picture1, Label1 the reverse.
    hover(ui::find(&w, "Label2"));
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_FALSE(ok->isVisible());
    hover(ui::find(&w, "Label1"));
    EXPECT_TRUE(ok->isVisible());
    EXPECT_FALSE(cancel->isVisible());

    ui::retype(code(w), "U1");
    ui::type(password(w), "Secret");
    ui::click(ok);
    EXPECT_TRUE(gLoginOk);
}

TEST_F(LoginTest, CancelButtonEndsTheProgram)
{
    frm登入畫面 w;
    w.show();
    // No hover comes first, so Picture2 is still hidden when it gets the click.
    ui::click(ui::find(&w, "Picture2"));
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(sessionRows(), 0);
}

TEST_F(LoginTest, ShowingTheWindowRemovesThisWorkstationsStaleSession)
{
    c().exec(QStringLiteral("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, ?, ?, ?)"),
             {gSessionId, QStringLiteral("0991122"), QStringLiteral("PM 05:00:00"), QStringLiteral("王小明")});
    // The second row belongs to another workstation and must survive: the removal goes by ID, not
    // by age.
    c().exec(QStringLiteral("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, ?, ?, ?)"),
             {QStringLiteral("PC02\\other"), QStringLiteral("0991122"), QStringLiteral("PM 05:00:00"), QStringLiteral("李四")});
    frm登入畫面 w;
    w.show();
    ui::settle();
    const db::Rows rows = c().query(QStringLiteral("SELECT ID FROM SYSUSER"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), "PC02\\other");
}

TEST_F(LoginTest, WithoutUsersTheListIsEmptyAndEveryAttemptIsRefused)
{
    c().exec(QStringLiteral("DELETE FROM 使用者資料"));
    frm登入畫面 w;
    w.show();
    EXPECT_EQ(code(w)->count(), 0);
    EXPECT_EQ(code(w)->currentIndex(), -1);
    // Empty code and empty password must not match each other when there is no user at all.
    attempt(w, "", "");
    EXPECT_EQ(rec.lastText(), kWrong);
    EXPECT_FALSE(gLoginOk);
}

} // namespace

namespace {

// The first code taken into the box on showing is looked up once: a failing lookup says so once.
TEST_F(LoginTest, TheFirstCodeIsLookedUpOnce)
{
    // Only the staff table is taken away, so the list still fills from the users while each name
    // lookup fails with a message. A second lookup of ADMIN would show as a second message.
    c().execScript(QStringLiteral("ALTER TABLE 人員資料 RENAME TO 人員資料_舊"));
    frm登入畫面 w;
    w.show();
    ui::settle();
    EXPECT_EQ(rec.texts().count(), 1) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(rec.lastTitle(), "依代號取得人員姓名錯誤");
    EXPECT_EQ(code(w)->currentText(), "ADMIN");
}

} // namespace
