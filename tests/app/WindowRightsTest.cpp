// Every way into a window checks what its tile or menu item checks: each window the main window
// offers, opened by name from inside another window by a user who lacks its right, is refused with
// the main window's message and nothing opens; the windows reached only from inside others that
// carry a tile's right likewise. The cases come from the main window's tiles and menus and the
// registry, so a new window is walked without a change here.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/Tiles.h"
#include "common/FormRegistry.h"
#include "common/NamedForms.h"
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <QToolBar>
#include <map>

namespace window_rights_test {

using namespace apptest;
using M = PermissionModule;

const QString kRefused = QStringLiteral("你的權限無法使用該項功能!");

// What takes a way into a window away from a user who has every other right.
struct Denial {
    std::optional<M> feature;   // this feature position turned off
    int position = 0;
    std::optional<M> module;    // or this module's right "0" (a menu whose items test no feature)
};

// Every window of the main window's tiles and menus with what takes each of its ways away; a
// window reached only from inside others takes its tile window's.
std::map<QString, std::vector<Denial>> waysIn()
{
    std::map<QString, std::vector<Denial>> ways;
    for (const app::GroupDef& g : app::tileGroups())
        for (int k = 0; k < app::kTileCount; ++k) {
            const app::TileDef& t = g.tiles[size_t(k)];
            if (t.hidden()) continue;
            for (const QString& form : {t.form, t.wideForm})
                if (!form.isEmpty()) ways[form].push_back({g.module, k + 1, {}});
        }
    std::function<void(const app::TopMenuDef&, const std::vector<app::MenuEntry>&)> menu =
        [&](const app::TopMenuDef& top, const std::vector<app::MenuEntry>& entries) {
            for (const app::MenuEntry& e : entries) {
                if (e.kind == app::MenuEntry::Kind::Submenu) menu(top, e.children);
                if (e.kind != app::MenuEntry::Kind::Item || (!e.module && !top.rightModule)) continue;
                ways[e.form].push_back(e.module ? Denial{e.module, e.position, {}} : Denial{{}, 0, top.rightModule});
            }
        };
    for (const app::TopMenuDef& top : app::topMenus()) menu(top, top.entries);
    for (const app::WindowOfTile& inner : app::windowsOfTiles()) {
        EXPECT_TRUE(ways.count(inner.tileForm)) << inner.tileForm.toStdString();
        ways[inner.form] = ways[inner.tileForm];
    }
    return ways;
}

class WindowRightsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        caller = new QWidget;   // the shell's tear-down deletes every top-level window
        caller->setObjectName(QStringLiteral("frm呼叫測試"));
        caller->show();
        ui::settle();
    }
    void TearDown() override
    {
        ui::dropPendingModals();
        ShellTest::TearDown();
    }
    // Every right, then the given ways taken away.
    static void signInWithout(const std::vector<Denial>& denied)
    {
        signInClerkWithEveryRight();
        EditLogin([&](LoginSettings& s) {
            for (const Denial& d : denied) {
                if (d.module) {
                    moduleRightIn(s, *d.module) = QStringLiteral("0");
                    featureStringIn(s, *d.module) = QStringLiteral("0000000000");
                }
                if (d.feature) featureStringIn(s, *d.feature)[d.position - 1] = u'0';
            }
        });
    }
    static bool shown(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return true;
        return false;
    }
    QWidget* caller = nullptr;
};

TEST_F(WindowRightsTest, EveryOpenerRefusesAUserWithoutTheWindowsRight)
{
    const QStringList registered = registeredFormNames();
    int walked = 0;
    for (const auto& [form, denied] : waysIn()) {
        if (!registered.contains(form)) continue;
        SCOPED_TRACE(form.toStdString());
        ++walked;
        // With every right the way is open (nothing is asked).
        signInWithout({});
        rec.clear();
        EXPECT_TRUE(ClearNamedForm(form, caller).has_value());
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();

        signInWithout(denied);
        rec.clear();
        EXPECT_EQ(ShowNamedForm(form, caller), nullptr);
        EXPECT_FALSE(ShowNamedFormModal(form, caller));
        EXPECT_FALSE(ClearNamedForm(form, caller).has_value());
        EXPECT_EQ(rec.texts(), QStringList(3, kRefused));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_FALSE(shown(form));
    }
    EXPECT_GE(walked, 70) << "the tiles' and menus' windows are registered";
}

// The ways in from inside windows that made no check, pressed as a user presses them.
TEST_F(WindowRightsTest, WindowsOpenedFromInsideOthersCheckTheirTilesRight)
{
    struct Case {
        const char* window;        // opened as its caller opens it
        OpenRequest request;
        const char* control;       // pressed there
        const char* refused;       // the window that must not open
        std::vector<Denial> without;
    } cases[] = {
        // The account dialog of the billing, intake and payment windows: its voucher.
        {"frm會計科目", {.mode = QStringLiteral("銷貨")}, "scmd傳票查詢", "frm傳票輸入作業", {{M::會計, 1, {}}}},
        // The product master's movement listing, a window of the 寄庫作業 menu.
        {"frm紙品基本資料", {}, "異動表", "frm紙品異動明細", {{{}, 0, M::銷售分析}}},
        // The heavy-paper bulk adjustment's price settings, the 厚紙價格設定 tile.
        {"frm紙品整批令價調整作業_厚紙", {}, "scmd紙類價格設定", "frm紙類價格設定", {{M::績效, 5, {}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        signInWithout(k.without);
        QWidget* w = createForm(QString::fromUtf8(k.window), k.request);
        ASSERT_NE(w, nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        ui::settle();
        rec.clear();
        ui::click(ui::find(w, QString::fromUtf8(k.control)));
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{kRefused});
        EXPECT_FALSE(shown(QString::fromUtf8(k.refused)));
        if (shown(QString::fromUtf8(k.window))) w->close();
        ui::settle();
    }
}

TEST_F(WindowRightsTest, TheProductMastersBulkAdjustmentsCheckTheirTiles)
{
    // 整批磅價調整 is the first feature of 單價調整; the others stay.
    signInWithout({{M::績效, 1, {}}});
    QWidget* master = createForm(QStringLiteral("frm紙品基本資料"));
    master->setAttribute(Qt::WA_DeleteOnClose);
    master->show();
    ui::settle();
    rec.clear();   // the empty product table's notice
    QStringList opened;
    ui::whenModal([&](QWidget* chooser) {
        opened << chooser->objectName();
        ui::whenModal([&](QWidget* adjustment) {
            opened << adjustment->objectName();
            adjustment->close();
        });
        ui::click(ui::find<QPushButton>(chooser, QStringLiteral("scmd整批磅價調整")));
        EXPECT_EQ(rec.texts(), QStringList{kRefused});
        ui::click(ui::find<QPushButton>(chooser, QStringLiteral("scmd整批令價調整")));
        static_cast<QDialog*>(chooser)->reject();
    });
    ui::click(ui::find(master, QStringLiteral("scmd調整標準價格")));
    EXPECT_EQ(opened, (QStringList{"frm整批調整_紙品", "frm紙品整批令價調整作業1"}));   // a wide screen
    EXPECT_EQ(rec.texts(), QStringList{kRefused});
    master->close();
}

// The prior-unpaid buttons of sales and purchase entry, both layouts: shown to an administrator,
// otherwise only while the feature's character is "1" (not merely other than "0").
TEST_F(WindowRightsTest, ThePriorUnpaidButtonsShowForAdministratorsAndOnTheirFeatureAlone)
{
    const struct Window {
        const char* form;
        const char* button;
        M module;
        int position;
    } windows[] = {
        {"frm銷貨作業系統", "scmd前期未收", M::應收, 6},
        {"frm銷貨作業系統1", "scmd前期未收", M::應收, 6},
        {"frm進貨作業系統", "scmd前期未付", M::應付, 4},
        {"frm進貨作業系統1", "scmd前期未付", M::應付, 4},
    };
    struct Case {
        const char* admin;
        QString features;   // the module's feature string, built for the window's position p
        bool shown;
    };
    for (const Window& w : windows) {
        const int p = w.position;
        const Case cases[] = {
            {"Y", QString(), true},
            {"N", QString(), false},
            {"N", QString(10, u'1'), true},
            {"N", QString(p - 1, u'1'), false},                          // shorter than the position
            {"N", QString(p - 1, u'1') + u'x', false},                   // a feature check would let it pass
            {"N", QString(p - 1, u'0') + u'1', true},                    // only its own character counts
            {"N", QString(p - 1, u'1') + u'0' + QString(4, u'1'), false},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(w.form) + " admin " + k.admin + " \"" + k.features.toStdString() + "\"");
            signInWithout({});
            EditLogin([&](LoginSettings& s) {
                s.user.isAdmin = QString::fromUtf8(k.admin);
                featureStringIn(s, w.module) = k.features;
            });
            RecordForm* form = showRecordForm(QString::fromUtf8(w.form));
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(ui::find<QPushButton>(form, QString::fromUtf8(w.button))->isVisible(), k.shown);
            delete form;
            ui::settle();
        }
    }
}

// The entry windows' own checks before a master opens: one refusal without the feature and nothing
// opens; with it the master opens. A toolbar key is pressed on its button.
TEST_F(WindowRightsTest, TheEntryWindowsSideKeysCheckTheirMastersFeature)
{
    const struct Case {
        const char* window;
        const char* control;   // a button, or a toolbar key (its action's name)
        const char* master;
        M module;
        int position;
    } cases[] = {
        {"frm進貨作業系統", "scmd廠商", "frm廠商管理系統", M::基本, 2},
        {"frm進貨作業系統", "scmd紙品", "frm紙品基本資料", M::紙品, 1},
        {"frm進貨作業系統", "紙品", "frm紙品基本資料", M::紙品, 1},
        {"frm進貨作業系統1", "廠商", "frm廠商管理系統", M::基本, 2},
        {"frm進貨作業系統1", "scmd紙品", "frm紙品基本資料", M::紙品, 1},
        {"frm進料入庫作業", "紙品", "frm紙品基本資料", M::紙品, 1},
        {"frm進料入庫作業1", "廠商", "frm廠商管理系統", M::基本, 2},
        {"frm銷貨出庫作業", "客戶", "frm客戶管理系統", M::基本, 1},
        {"frm銷貨出庫作業", "紙品", "frm紙品基本資料", M::紙品, 1},
        {"frm銷貨出庫作業1", "客戶", "frm客戶管理系統", M::基本, 1},
    };
    const auto press = [](QWidget* w, const QString& name) {
        if (auto* key = w->findChild<QAction*>(name)) {
            for (QToolBar* bar : w->findChildren<QToolBar*>())
                if (QWidget* b = bar->widgetForAction(key)) return ui::click(b);
        }
        ui::click(ui::find(w, name));
    };
    for (const Case& k : cases) {
        for (const bool allowed : {false, true}) {
            SCOPED_TRACE(std::string(k.window) + " " + k.control + (allowed ? " allowed" : " refused"));
            signInWithout(allowed ? std::vector<Denial>{} : std::vector<Denial>{{k.module, k.position, {}}});
            QWidget* w = createForm(QString::fromUtf8(k.window));
            ASSERT_NE(w, nullptr);
            w->show();
            w->activateWindow();
            QApplication::setActiveWindow(w);
            ui::settle();
            rec.clear();
            press(w, QString::fromUtf8(k.control));
            ui::settle();
            if (allowed) EXPECT_FALSE(rec.contains(kRefused));
            else EXPECT_EQ(rec.texts(), QStringList{kRefused});
            EXPECT_EQ(shown(QString::fromUtf8(k.master)), allowed);
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != caller && top->isVisible()) top->close();
            ui::dropPendingModals();
            ui::settle();
        }
    }
}

// The side keys read their feature's character as the main window does, with the masters' own way
// in checked as well: an empty string and a "0" at the position refuse; a string ending before the
// position, another character there or a "1" there with "0" elsewhere let the user through.
TEST_F(WindowRightsTest, TheSideKeysReadTheirFeaturesCharacterAsTheMainWindowDoes)
{
    const struct Key {
        const char* window;
        const char* control;
        const char* master;
        M module;
        int position;
    } keys[] = {
        {"frm銷貨作業系統", "scmd客戶", "frm客戶管理系統", M::基本, 1},
        {"frm銷貨作業系統", "scmd紙品", "frm紙品基本資料", M::紙品, 1},
        {"frm銷貨作業系統", "scmd庫存查詢", "frm庫存查詢作業", M::紙品, 2},
        {"frm銷貨作業系統1", "查詢", "frm庫存查詢作業", M::紙品, 2},
        {"frm銷貨作業系統1", "客戶", "frm客戶管理系統", M::基本, 1},
        {"frm進貨作業系統", "廠商", "frm廠商管理系統", M::基本, 2},
        {"frm進料入庫作業", "廠商", "frm廠商管理系統", M::基本, 2},
        {"frm進料入庫作業1", "紙品", "frm紙品基本資料", M::紙品, 1},
        {"frm銷貨出庫作業1", "紙品", "frm紙品基本資料", M::紙品, 1},
    };
    const auto press = [](QWidget* w, const QString& name) {
        if (auto* key = w->findChild<QAction*>(name)) {
            for (QToolBar* bar : w->findChildren<QToolBar*>())
                if (QWidget* b = bar->widgetForAction(key)) return ui::click(b);
        }
        ui::click(ui::find(w, name));
    };
    for (const Key& k : keys) {
        const int p = k.position;
        const struct Case {
            QString features;
            bool allowed;
        } cases[] = {
            {QString(), false},
            {QString(p - 1, u'1') + u'0' + QString(4, u'1'), false},
            {QString(p - 1, u'1') + u'x', true},
            {QString(p - 1, u'0') + u'1' + QString(4, u'0'), true},
            {QString(p > 1 ? p - 1 : 0, u'1'), p > 1},   // shorter than the position (empty for the first)
            {QStringLiteral("1"), true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.window) + " " + k.control + " \"" + c.features.toStdString() + "\"");
            signInWithout({});
            EditLogin([&](LoginSettings& s) { featureStringIn(s, k.module) = c.features; });
            QWidget* w = createForm(QString::fromUtf8(k.window));
            ASSERT_NE(w, nullptr);
            w->show();
            w->activateWindow();
            QApplication::setActiveWindow(w);
            ui::settle();
            rec.clear();
            press(w, QString::fromUtf8(k.control));
            ui::settle();
            if (c.allowed) {
                EXPECT_FALSE(rec.contains(kRefused)) << rec.texts().join(QStringLiteral(" | ")).toStdString();
            } else {
                EXPECT_EQ(rec.texts(), QStringList{kRefused});
                EXPECT_EQ(rec.lastTitle(), QStringLiteral("訊息"));
                EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
            }
            EXPECT_EQ(shown(QString::fromUtf8(k.master)), c.allowed);
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != caller && top->isVisible()) top->close();
            ui::dropPendingModals();
            ui::settle();
        }
    }
}

} // namespace window_rights_test
