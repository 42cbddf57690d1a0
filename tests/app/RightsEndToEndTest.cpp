// An administrator gives a new user some rights; that user logs in and gets exactly those.
#include "AppTestSupport.h"
#include "Ui.h"
#include "admin/frm系統權限管理.h"
#include "admin/frm系統設定.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "app/frm主畫面.h"
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

using namespace apptest;
using M = PermissionModule;

namespace {

// Drives the permission and settings windows with simulated typing and clicks, then logs in with
// CheckUser and looks at the result. The windows save to the database, and after the login the
// outcome is read through login(), FeatureCheck and the main window's buttons and menus. Both
// tests start with the administrator A01. Order matters: a saved change shows only after a further
// CheckUser.
class RightsEndToEnd : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        addUser(c(), {.code = "A01", .password = "boss", .name = "陳主任", .admin = "Y"});
        // S01 starts as a person without a password; the dialog in the first test supplies one.
        c().exec("INSERT INTO 人員資料 (人員代號, 姓名) VALUES ('S01', '王小明')");
    }
};

TEST_F(RightsEndToEnd, GrantedFeaturesAreExactlyWhatTheUserGets)
{
    ASSERT_EQ(CheckUser("A01", "boss"), 0);
    ASSERT_EQ(login().user.isAdmin, "Y");

    frm系統權限管理 overview;
    overview.show();
    ui::settle();
    bool saved = false;
    // The handler has to be in place before the click on Toolbar1_add, since a modal dialog holds
    // up that click until it is closed.
    ui::whenModal([&](QWidget* d) {
        auto* code = ui::find<QLineEdit>(d, "txt代號");
        ui::type(code, "s01");
        ui::key(code, Qt::Key_Return);
        ui::type(ui::find<QLineEdit>(d, "txt密碼"), "pw1");
        ui::type(ui::find<QLineEdit>(d, "txt確認密碼"), "pw1");
        ui::clickBox(ui::find<QCheckBox>(d, "chk基本(2)"));   // 人員管理系統
        ui::clickBox(ui::find<QCheckBox>(d, "chk基本(3)"));   // 片語基本資料
        ui::clickBox(ui::find<QCheckBox>(d, "chk維護(1)"));   // 系統權限管理
        ui::click(ui::find<QToolButton>(d, "Toolbar1_save"));
        saved = !d->isVisible();
        // A refused save leaves the dialog open, so it is rejected here; otherwise its modal loop
        // would not end and the ASSERT on saved could not report the message.
        if (d->isVisible()) static_cast<QDialog*>(d)->reject();
    });
    ui::click(ui::find<QToolButton>(&overview, "Toolbar1_add"));
    ASSERT_TRUE(saved) << rec.lastText().toStdString();
    overview.close();

    // The new user logs in on another run of the program.
    resetGlobals();
    EXPECT_EQ(CheckUser("S01", "pw2"), 9);
    ASSERT_EQ(CheckUser("S01", "pw1"), 0);
    EXPECT_EQ(login().user.isAdmin, "N");
    // Checkbox indexes count from 0 and positions from 1: ticking chk基本(2) and chk基本(3) allows 基本
    // positions 3 and 4, and chk維護(1) allows 維護 position 2. The positions next to them are
    // expected to be refused, so a shift by one fails.
    struct Case {
        M module;
        int position;
        bool allowed;
    } cases[] = {
        {M::基本, 1, false}, {M::基本, 2, false}, {M::基本, 3, true}, {M::基本, 4, true}, {M::基本, 5, false},
        {M::維護, 1, false}, {M::維護, 2, true},  {M::維護, 3, false}, {M::銷貨, 1, false}, {M::紙品, 1, false},
        {M::績效, 1, false}, {M::會計, 1, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FeatureCheck(k.module, k.position), k.allowed) << moduleInfo(k.module).key.toStdString() << k.position;

    // Only the modules with some right stay enabled in the main window.
    frm主畫面 w;
    w.show();
    ui::settle();
    EXPECT_TRUE(ui::find<QToolButton>(&w, "cmd基本資料")->isEnabled());
    EXPECT_TRUE(ui::find<QMenu>(&w, "m系統維護")->isEnabled());
    for (const char* off : {"cmd銷貨作業", "cmd進貨作業", "cmd紙品管理", "cmd應收帳款", "cmd應付帳款", "cmd發票登錄", "cmd生產管理"})
        EXPECT_FALSE(ui::find<QToolButton>(&w, off)->isEnabled()) << off;
    for (const char* off : {"m派車作業", "m寄庫作業", "m客訴系統", "m電子發票", "m會計"})
        EXPECT_FALSE(ui::find<QMenu>(&w, off)->isEnabled()) << off;
    EXPECT_TRUE(ui::find<QToolButton>(&w, "cmd單價調整")->isEnabled()) << "never disabled";
    w.close();
}

TEST_F(RightsEndToEnd, ChangedSwitchTakesEffectAtTheNextLogin)
{
    ASSERT_EQ(CheckUser("A01", "boss"), 0);
    EXPECT_EQ(login().switches.monthlySalesSerial, "");   // no settings row yet
    EXPECT_EQ(gReamWeightFormat, "0.00");

    frm系統設定 d;
    d.show();
    ui::settle();
    ui::clickBox(ui::find<QCheckBox>(&d, "schk銷貨月流水號"));
    auto* decimals = ui::find<QComboBox>(&d, "cbo令重小數位數");
    decimals->setCurrentIndex(decimals->findText("1"));
    ui::click(ui::find<QPushButton>(&d, "scmd確定"));
    EXPECT_FALSE(d.isVisible());

    // This run keeps what it loaded.
    EXPECT_EQ(login().switches.monthlySalesSerial, "");
    EXPECT_EQ(gReamWeightFormat, "0.00");
    // The next login reads the new values.
    ASSERT_EQ(CheckUser("A01", "boss"), 0);
    EXPECT_EQ(login().switches.monthlySalesSerial, "1");
    // A switch left alone in the window reads 0 once settings are saved, not the empty text
    // monthlySalesSerial had without a row.
    EXPECT_EQ(login().switches.autoPricing, "0");
    EXPECT_EQ(gReamWeightFormat, "0.0");
}

} // namespace
