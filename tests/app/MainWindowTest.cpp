// The main window: groups and tiles, feature checks, the wide-screen choice, the shared form
// instances, the menu bar, the status bar and closing.
#include "AppTestSupport.h"
#include "support/EditLogin.h"
#include "Ui.h"
#include "app/PictureBox.h"
#include "app/frm主畫面.h"
#include "app/frm關於系統.h"
#include "app/frm登入人數.h"
#include "common/FormRegistry.h"
#include "common/WaitCursor.h"
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>
#include <functional>
#include <map>

using namespace apptest;
using M = PermissionModule;

namespace {

// Checks the main window against tables of its tiles and menu items: which window each opens,
// which digit of which feature string can refuse it, and what the user is told. Small widgets
// registered under the real form names take the place of the real windows, so a test sees an
// opening as a visible top-level widget of that name and a rise in g_created. Tests change rights
// through EditLogin, often while the window is open, because feature strings are read at the
// click, whereas module rights take effect when a window is first activated. Leaving is followed
// through rec, SYSUSER and endCount.
const QString kRefused = QStringLiteral("你的權限無法使用該項功能!");

// Every window the main window opens, as the tile and menu tables name them.
struct TileCase {
    // Tiles count from 0 and feature positions from 1, so tile 2 is ruled by the third digit of
    // its module's string. The caption also names the picture files: caption plus 1.jpg for the
    // normal tile, plus 2.jpg for the highlighted one.
    const char* group;
    int tile;
    const char* caption;
    M module;
    const char* form;
};
// The forms are those opened on a screen narrower than 1024. Caption and form name can differ, as
// with 採購日報明細, which opens frm進貨日報明細, so neither can be derived from the other.
const TileCase kTiles[] = {
    {"銷貨作業", 0, "銷貨作業系統", M::銷貨, "frm銷貨作業系統"},   {"銷貨作業", 1, "銷貨批價作業", M::銷貨, "frm銷貨出庫作業"},
    {"銷貨作業", 2, "銷貨日報明細", M::銷貨, "frm銷貨日報明細"},   {"銷貨作業", 3, "銷貨業績統計", M::銷貨, "frm銷貨業績統計"},
    {"銷貨作業", 4, "分類統計分析", M::銷貨, "frm分類統計分析"},   {"銷貨作業", 5, "裁工加價設定", M::銷貨, "frm裁工加價設定"},
    {"銷貨作業", 6, "業務對帳明細", M::銷貨, "frm業務對帳明細"},   {"進貨作業", 0, "進貨作業系統", M::進貨, "frm進貨作業系統"},
    {"進貨作業", 1, "進料入庫作業", M::進貨, "frm進料入庫作業"},   {"進貨作業", 2, "採購日報明細", M::進貨, "frm進貨日報明細"},
    {"紙品管理", 0, "紙品基本資料", M::紙品, "frm紙品基本資料"},   {"紙品管理", 1, "庫存查詢作業", M::紙品, "frm庫存查詢作業"},
    {"紙品管理", 2, "初始入庫調整", M::紙品, "frm入庫調整作業"},   {"紙品管理", 3, "初始出庫調整", M::紙品, "frm出庫調整作業"},
    {"紙品管理", 4, "紙品類別設定", M::紙品, "frm紙類名稱設定"},   {"紙品管理", 5, "紙品廠牌設定", M::紙品, "frm紙品廠牌設定"},
    {"單價調整", 0, "整批磅價調整", M::績效, "frm整批磅價調整作業"}, {"單價調整", 1, "整批令價調整", M::績效, "frm整批令價調整作業"},
    {"單價調整", 2, "整批張價調整", M::績效, "frm整批張價調整作業"}, {"單價調整", 3, "整批其它調整", M::績效, "frm整批其它調整作業"},
    {"單價調整", 4, "厚紙價格設定", M::績效, "frm紙類價格設定"},
    {"單價調整", 5, "厚紙整批調整", M::績效, "frm整批令價調整作業_厚紙"},
    {"應收帳款", 0, "請款明細表", M::應收, "frm請款明細表"},       {"應收帳款", 1, "大宗郵件明細", M::應收, "frm大宗郵件明細"},
    {"應收帳款", 2, "收款銷帳作業", M::應收, "frm收款銷帳作業"},   {"應收帳款", 3, "每月請款總表", M::應收, "frm每月請款總表"},
    {"應收帳款", 4, "未收款明細表", M::應收, "frm未收款明細表"},   {"應收帳款", 5, "應收帳齡分析", M::應收, "frm應收帳齡分析"},
    {"應收帳款", 6, "應收票據明細", M::應收, "frm應收票據明細"},   {"應收帳款", 7, "票據代收作業", M::應收, "frm票據代收作業"},
    {"應付帳款", 0, "付款銷帳作業", M::應付, "frm付款銷帳作業"},   {"應付帳款", 1, "廠商應付明細", M::應付, "frm廠商應付明細"},
    {"應付帳款", 2, "每月付款總表", M::應付, "frm每月付款總表"},   {"應付帳款", 3, "應付帳齡分析", M::應付, "frm應付帳齡分析"},
    {"應付帳款", 4, "應付票據明細", M::應付, "frm應付票據明細"},   {"應付帳款", 5, "應付帳款排行榜", M::應付, "frm應付帳款排行榜"},
    {"基本資料", 0, "客戶管理系統", M::基本, "frm客戶管理系統"},   {"基本資料", 1, "廠商管理系統", M::基本, "frm廠商管理系統"},
    {"基本資料", 2, "人員管理系統", M::基本, "frm人員管理系統"},   {"基本資料", 3, "片語基本資料", M::基本, "frm片語基本資料"},
    {"基本資料", 4, "銀行基本資料", M::基本, "frm銀行基本資料"},   {"發票登錄", 0, "進項發票作業", M::發票, "frm進項發票作業"},
    {"發票登錄", 1, "銷項發票作業", M::發票, "frm銷項發票作業"},   {"發票登錄", 2, "進項折讓作業", M::發票, "frm進項折讓作業"},
    {"發票登錄", 3, "銷項折讓作業", M::發票, "frm銷項折讓作業"},   {"發票登錄", 4, "發票庫存表", M::發票, "frm發票庫存表"},
    {"發票登錄", 5, "收支管理作業", M::發票, "frm收支管理作業"},   {"生產管理", 0, "營業額比重分析", M::生產, "frm營業額比重分析"},
    {"生產管理", 1, "業績統計長條圖", M::生產, "frm業績統計長條圖"}, {"生產管理", 2, "業務客戶分析", M::生產, "frm業務客戶分析"},
    {"生產管理", 3, "長時未交易客戶", M::生產, "frm長時未交易客戶"}, {"生產管理", 4, "紙品進銷分析", M::生產, "frm紙品進銷分析"},
};

// Ties a menu action's object name to the form it opens; the module and the position it is checked
// against appear in the test of the feature strings.
struct MenuCase {
    const char* control;
    const char* form;
};
const MenuCase kMenuItems[] = {
    {"m派車作業系統", "frm運送作業系統"}, {"m派車價格資料", "frm運費價格資料"}, {"m派車成本明細", "frm運費成本明細"},
    {"m派車成本總表", "frm運費成本總表"}, {"m寄庫庫存管理", "frm寄庫庫存管理"}, {"m寄庫入庫作業", "frm寄庫入庫作業"},
    {"m寄庫出庫作業", "frm寄庫出庫作業"}, {"m寄庫異動明細", "frm寄庫異動明細"}, {"m同業借入作業", "frm同業借入作業"},
    {"m同業借入歸還", "frm同業借入歸還作業"}, {"m同業借出作業", "frm同業借出作業"}, {"m同業借出歸還", "frm同業借出歸還作業"},
    {"m借出借入餘額表", "frm借出借入餘額表"}, {"m紙品異動明細", "frm紙品異動明細"}, {"m客訴作業系統", "frm客訴作業系統"},
    {"m客訴比重分析", "frm客訴比重分析"}, {"m電子發票作業", "frm發票列印作業"}, {"m發票月份資料", "frm發票月份資料"},
    {"m統一發票明細", "frm統一發票明細"}, {"m依客戶排發票明細", "frm依客戶排發票明細"},
    {"m依單號排發票明細", "frm依單號排發票明細"}, {"m發票營業額總表", "frm發票營業額總表"},
    {"m傳票輸入作業", "frm傳票輸入作業"}, {"m現金收入傳票", "frm現金收入傳票"}, {"m現金支出傳票", "frm現金支出傳票"},
    {"m整批審單作業", "frm整批審單作業"}, {"m普通日記帳", "frm普通日記帳"}, {"m明細分類帳", "frm明細分類帳"},
    {"m總分類帳", "frm總分類帳"}, {"m現金帳", "frm現金帳"}, {"m資產負債表", "frm資產負債表"}, {"m損益表", "frm損益表"},
    {"m試算表", "frm試算表"}, {"m會計科目資料", "frm會計科目資料"}, {"m科目分類資料", "frm科目分類資料"},
    {"m摘要基本資料", "frm摘要基本資料"}, {"m票據兌現作業", "frm票據兌現作業"}, {"m系統維護作業", "frm系統維護作業"},
    {"m系統權限管理", "frm系統權限管理"}, {"m公司基本資料", "frm公司基本資料"}, {"m補填發票作業", "frm補填發票號碼"},
    {"m指送客戶系統", "frm指送客戶系統"}, {"m請款備註預設", "frm請款備註預設"},
};

// The wide variants carry a 1 at the end of the base name, or before the suffix as in
// frm整批令價調整作業1_厚紙. They are registered too, so that choosing one opens a window.
const char* const kWideForms[] = {"frm銷貨作業系統1", "frm銷貨出庫作業1", "frm進貨作業系統1", "frm進料入庫作業1",
                                  "frm整批磅價調整作業1", "frm整批令價調整作業1", "frm整批張價調整作業1",
                                  "frm整批其它調整作業1", "frm整批令價調整作業1_厚紙"};

// Stand-in windows: created by name, counted.
std::map<QString, int> g_created;

// Runs again in each SetUp, which resets the counts and puts back the plain factory where an
// earlier test registered its own under the same name.
void registerStandIns()
{
    g_created.clear();
    QStringList names;
    for (const TileCase& t : kTiles) names << QString::fromUtf8(t.form);
    for (const MenuCase& m : kMenuItems) names << QString::fromUtf8(m.form);
    for (const char* w : kWideForms) names << QString::fromUtf8(w);
    for (const QString& name : names)
        registerForm(name, [name] {
            // The name is captured by value because the factory is called long after this loop has
            // ended. It is set as the object name because shown() searches by it.
            auto* w = new QWidget;
            w->setObjectName(name);
            w->resize(200, 100);
            ++g_created[name];
            return w;
        });
}

// The position counts from 1 and must lie within 1 to 9: position 4 gives 111011111. With a single
// digit off, a tile that checked a neighbouring position would open and fail the test.
QString featureOnlyOffAt(int position)
{
    QString s(9, '1');
    s[position - 1] = '0';
    return s;
}

class MainWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerStandIns();
        signInClerkWithEveryRight();
    }
    // The window goes first, while what the base fixture set up is still there for its destructor.
    void TearDown() override
    {
        w.reset();
        ShellTest::TearDown();
    }

    frm主畫面& open()
    {
        // On a second call the new window is built before the assignment destroys the old one, so
        // for a moment both exist. A test that must not have this calls w.reset() first.
        w = std::make_unique<frm主畫面>();
        w->show();
        ui::settle();
        return *w;
    }
    app::PictureBox* tile(int k) { return ui::find<app::PictureBox>(w.get(), QStringLiteral("Img功能(%1)").arg(k)); }
    void chooseGroup(const QString& group) { ui::click(ui::find(w.get(), QStringLiteral("cmd") + group)); }
    void clickTile(int k) { ui::click(tile(k)); }
    void moveOver(QWidget* target)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    std::vector<int> visibleTiles()
    {
        // The numbers come out in ascending order, so the expected lists must be ascending too.
        // Tile 8 is the exit tile.
        std::vector<int> out;
        for (int k = 0; k < 9; ++k)
            if (tile(k)->isVisible()) out.push_back(k);
        return out;
    }
    // The open window of that name, or nullptr.
    static QWidget* shown(const QString& name)
    {
        // Qt counts a minimized window as visible, so this finds one as well; a closed window that
        // is not deleted yet is passed over.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == name && t->isVisible()) return t;
        return nullptr;
    }
    void choose(const QString& menuItem) { ui::find<QAction>(w.get(), menuItem)->trigger(); }
    int sessionRows() { return countRows(c(), QStringLiteral("SYSUSER")); }

    std::unique_ptr<frm主畫面> w;
};

TEST_F(MainWindowTest, EachTileChecksItsPositionAndOpensItsWindow)
{
    // One pixel below the limit, so that the plain forms named in kTiles are opened and not their
    // wide variants.
    screenWidth = 1023;
    open();
    for (const TileCase& t : kTiles) {
        SCOPED_TRACE(t.caption);
        chooseGroup(QString::fromUtf8(t.group));
        EXPECT_TRUE(tile(t.tile)->isVisible());
        EXPECT_EQ(tile(t.tile)->pictureFile(), QString::fromUtf8(t.caption) + "1.jpg");

        // The string is changed after the group is on screen, so the refusal also proves that the
        // check is made at the click. For tile 0 the string is 011111111.
        EditLogin([&](LoginSettings& s) { featureStringIn(s, t.module) = featureOnlyOffAt(t.tile + 1); });
        rec.clear();
        clickTile(t.tile);
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.lastText(), kRefused);
        EXPECT_EQ(rec.lastTitle(), "訊息");
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(g_created[t.form], 0);

        EditLogin([&](LoginSettings& s) { featureStringIn(s, t.module) = "1"; });   // positions past the end pass
        rec.clear();
        clickTile(t.tile);
        EXPECT_TRUE(rec.empty());
        QWidget* form = shown(QString::fromUtf8(t.form));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(w->currentGroup(), QString::fromUtf8(t.group));   // opening leaves the view as it was
        form->close();
        // The full string is put back so that the next tile of the same module starts from full
        // rights.
        EditLogin([&](LoginSettings& s) { featureStringIn(s, t.module) = "111111111"; });
    }
    // Opening disables the main window and shows a wait cursor for a while; both must be undone
    // after the refusals as well as after the openings.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(MainWindowTest, GroupsShowTheirTilesAndTheExitTile)
{
    open();
    EXPECT_TRUE(visibleTiles().empty());
    auto* start = ui::find<app::PictureBox>(w.get(), "img主畫面");
    EXPECT_EQ(start->pictureFile(), "主畫面.jpg");
    EXPECT_FALSE(start->pixmap().isNull());   // drawn when the file is missing

    // The first group shows all nine tiles and the second only four, so a tile that was not hidden
    // on the change would turn up in the comparison.
    const std::pair<const char*, std::vector<int>> groups[] = {
        {"應收帳款", {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {"進貨作業", {0, 1, 2, 8}},    {"銷貨作業", {0, 1, 2, 3, 4, 5, 6, 8}},
        {"紙品管理", {0, 1, 2, 3, 4, 5, 8}},       {"生產管理", {0, 1, 2, 3, 4, 8}}, {"應付帳款", {0, 1, 2, 3, 4, 5, 8}},
        {"發票登錄", {0, 1, 2, 3, 4, 5, 8}},       {"基本資料", {0, 1, 2, 3, 4, 8}}, {"單價調整", {0, 1, 2, 3, 4, 5, 8}},
    };
    for (const auto& [group, tiles] : groups) {
        SCOPED_TRACE(group);
        chooseGroup(QString::fromUtf8(group));   // straight from the previous group
        EXPECT_EQ(visibleTiles(), tiles);
        EXPECT_EQ(tile(8)->pictureFile(), "離開1.jpg");
        EXPECT_TRUE(start->pictureFile().isEmpty());
    }
    // Some labels differ from the names of their controls: 進貨作業 is shown as 採購作業, 單價調整 as 整批調整.
    EXPECT_EQ(ui::find<QLabel>(w.get(), "lbl進貨作業")->text(), "採購作業");
    EXPECT_EQ(ui::find<QLabel>(w.get(), "lbl單價調整")->text(), "整批調整");

    clickTile(8);
    EXPECT_TRUE(rec.empty());
    EXPECT_TRUE(visibleTiles().empty());
    EXPECT_TRUE(w->currentGroup().isEmpty());
    EXPECT_EQ(start->pictureFile(), "主畫面.jpg");
}

TEST_F(MainWindowTest, EmptyFeatureStringRefusesEveryTileButStillLeavesByTheExitTile)
{
    // An empty string is the opposite of a short one: a position past the end of a filled string
    // passes, but an empty string refuses each position.
    EditLogin([&](LoginSettings& s) { s.features.sales.clear(); });
    open();
    chooseGroup("銷貨作業");
    for (int k : {0, 1, 2, 3, 4, 5, 6}) clickTile(k);
    EXPECT_EQ(rec.count(), 7);
    // Reading g_created with [] adds an entry of 0, so entries with a zero count are accepted as
    // well as an empty map.
    EXPECT_TRUE(g_created.empty() || std::all_of(g_created.begin(), g_created.end(), [](auto& p) { return p.second == 0; }));
    EXPECT_EQ(w->currentGroup(), "銷貨作業");
    clickTile(8);
    // The exit tile is checked like the others and brings the eighth message, but the group is
    // left in spite of it.
    EXPECT_EQ(rec.count(), 8);
    EXPECT_EQ(rec.lastText(), kRefused);
    EXPECT_TRUE(w->currentGroup().isEmpty());
    EXPECT_TRUE(visibleTiles().empty());
}

TEST_F(MainWindowTest, BulkAdjustmentGroupRefusesOnZeroOrEmptyString)
{
    screenWidth = 1023;
    struct Case {
        QString features;
        std::vector<int> refused;
    };
    // In this group a string of just 0 refuses each tile, also those past its end, which the
    // general rule would let through. With 101111 only the second digit refuses, and the exit
    // tile, position 9, passes as past the end.
    const Case cases[] = {{"", {0, 1, 2, 3, 4, 5, 8}}, {"0", {0, 1, 2, 3, 4, 5, 8}}, {"101111", {1}}};
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.features.toStdString());
        EditLogin([&](LoginSettings& s) { s.features.performance = k.features; });
        for (int t : {0, 1, 2, 3, 4, 5, 8}) {
            // The group is chosen again for each tile, because tile 8 leaves it and the next
            // feature string needs it back.
            chooseGroup("單價調整");
            rec.clear();
            clickTile(t);
            const bool refused = std::find(k.refused.begin(), k.refused.end(), t) != k.refused.end();
            EXPECT_EQ(rec.contains(kRefused), refused) << "tile " << t;
            for (QWidget* f : QApplication::topLevelWidgets())
                if (f != w.get() && f->isVisible()) f->close();
        }
    }
}

TEST_F(MainWindowTest, WideScreenVariantFromTheScreenWidth)
{
    struct Case {
        int width;
        const char* group;
        int tile;
        const char* form;
    };
    // 1024 is the first wide width, so the pairs at 1023 and 1024 fix the limit. frm紙類價格設定 has no
    // wide variant and is the same at both.
    const Case cases[] = {
        {1023, "銷貨作業", 0, "frm銷貨作業系統"},
        {1024, "銷貨作業", 0, "frm銷貨作業系統1"},
        {1023, "銷貨作業", 1, "frm銷貨出庫作業"},
        {1024, "銷貨作業", 1, "frm銷貨出庫作業1"},
        {1024, "進貨作業", 0, "frm進貨作業系統1"},
        {1023, "進貨作業", 1, "frm進料入庫作業"},
        {1024, "進貨作業", 1, "frm進料入庫作業1"},
        {1024, "單價調整", 3, "frm整批其它調整作業1"},
        {1023, "單價調整", 5, "frm整批令價調整作業_厚紙"},
        {1024, "單價調整", 5, "frm整批令價調整作業1_厚紙"},
        {1023, "單價調整", 4, "frm紙類價格設定"},
        {1024, "單價調整", 4, "frm紙類價格設定"},
    };
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.form) + " at " + std::to_string(k.width));
        // The reset keeps anything decided for the previous width from reaching this case. It
        // takes the rights along, so they are granted again; a 1 is enough, as later positions
        // pass.
        resetGlobals();
        EditLogin([&](LoginSettings& s) {
            for (const ModuleInfo& m : permissionModules()) featureStringIn(s, m.module) = "1";
        });
        screenWidth = k.width;
        chooseGroup(QString::fromUtf8(k.group));
        clickTile(k.tile);
        QWidget* form = shown(QString::fromUtf8(k.form));
        ASSERT_NE(form, nullptr);
        form->close();
    }
}

TEST_F(MainWindowTest, TileClickedTwiceShowsTheOneOpenWindow)
{
    open();
    chooseGroup("基本資料");
    clickTile(3);
    QWidget* first = shown("frm片語基本資料");
    ASSERT_NE(first, nullptr);
    // The second click must bring the minimized window back, not merely find it and leave it in
    // the taskbar.
    first->showMinimized();
    clickTile(3);
    EXPECT_EQ(g_created["frm片語基本資料"], 1);
    EXPECT_EQ(shown("frm片語基本資料"), first);
    EXPECT_FALSE(first->isMinimized());

    first->close();   // a closed window is loaded afresh
    // Objects given to deleteLater wait for the event loop. Sending the deferred deletes here
    // destroys the closed window before the next click asks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clickTile(3);
    EXPECT_EQ(g_created["frm片語基本資料"], 2);
    EXPECT_NE(shown("frm片語基本資料"), nullptr);
}

// A window whose opening runs an operation of its own (a load under the operation guard);
// `meanwhile` is what the user does while it runs.
class GuardedOpening : public QWidget {
public:
    explicit GuardedOpening(std::function<void()> meanwhile) : m_meanwhile(std::move(meanwhile)) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        // The guard is held until this function returns, so m_meanwhile runs inside the guarded
        // operation, and the click it queues arrives while the opening is still in progress.
        OperationGuard guard(this);
        if (m_meanwhile) m_meanwhile();
    }

private:
    std::function<void()> m_meanwhile;
};

TEST_F(MainWindowTest, AClickOnATileWhileAnotherWindowOpensIsNotLost)
{
    registerForm(QStringLiteral("frm片語基本資料"), [this] {
        // The user clicks the next tile while the window opens (the main window is disabled then).
        auto* w = new GuardedOpening([this] { ui::queueClick(tile(4)); });
        // This factory replaces the counting one, so the window is recognised by its object name
        // and g_created says nothing about it.
        w->setObjectName(QStringLiteral("frm片語基本資料"));
        return w;
    });
    open();
    chooseGroup("基本資料");
    clickTile(3);
    ui::settle();
    EXPECT_NE(shown("frm片語基本資料"), nullptr);
    EXPECT_NE(shown("frm銀行基本資料"), nullptr);
    // Exactly one: the click queued during the opening must be delivered afterwards, and not
    // twice.
    EXPECT_EQ(g_created["frm銀行基本資料"], 1);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MainWindowTest, WindowNotBuiltYetSaysSo)
{
    // A registered name whose factory returns nullptr is what the main window meets for a form
    // without a window; it has to tell the user and enable itself again.
    registerForm("frm銷貨日報明細", [] { return static_cast<QWidget*>(nullptr); });
    open();
    chooseGroup("銷貨作業");
    clickTile(2);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), "此功能尚未提供");
    EXPECT_EQ(rec.lastTitle(), "訊息");
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MainWindowTest, HighlightFollowsThePointer)
{
    open();
    chooseGroup("應收帳款");
    moveOver(tile(3));
    EXPECT_EQ(w->highlightedTile(), 3);
    EXPECT_EQ(tile(3)->pictureFile(), "每月請款總表2.jpg");
    EXPECT_FALSE(tile(3)->pixmap().isNull());
    // Going straight from tile to tile must restore the picture of the one left behind, without
    // passing over the frame between them.
    moveOver(tile(5));
    EXPECT_EQ(w->highlightedTile(), 5);
    EXPECT_EQ(tile(3)->pictureFile(), "每月請款總表1.jpg");
    EXPECT_EQ(tile(5)->pictureFile(), "應收帳齡分析2.jpg");
    // Over the frame no tile is highlighted, which highlightedTile() reports as -1.
    moveOver(ui::find(w.get(), "pic畫面外框"));
    EXPECT_EQ(w->highlightedTile(), -1);
    EXPECT_EQ(tile(5)->pictureFile(), "應收帳齡分析1.jpg");
}

TEST_F(MainWindowTest, ModulesWithoutRightsAreDisabledAtFirstActivation)
{
    // M::績效 has no control of its own. Its nullptr equals none of the names compared below, so
    // with its right at 0 the test expects everything to stay enabled, cmd單價調整 included.
    const std::pair<M, const char*> controls[] = {
        {M::銷貨, "cmd銷貨作業"},   {M::進貨, "cmd進貨作業"},   {M::紙品, "cmd紙品管理"},   {M::應收, "cmd應收帳款"},
        {M::應付, "cmd應付帳款"},   {M::發票, "cmd發票登錄"},   {M::基本, "cmd基本資料"},   {M::生產, "cmd生產管理"},
        {M::運送, "m派車作業"},     {M::銷售分析, "m寄庫作業"}, {M::客訴系統, "m客訴系統"}, {M::電子發票, "m電子發票"},
        {M::會計, "m會計"},         {M::維護, "m系統維護"},     {M::績效, nullptr},
    };
    // A name stands for a tool button or, failing that, for a menu. For a menu both the menu and
    // its entry in the menu bar must be enabled.
    auto enabled = [this](const QString& control) {
        if (auto* b = w->findChild<QToolButton*>(control)) return b->isEnabled();
        auto* menu = w->findChild<QMenu*>(control);
        return menu->isEnabled() && menu->menuAction()->isEnabled();
    };
    QStringList all = {"cmd單價調整"};
    for (const auto& [m, control] : controls)
        if (control) all << control;

    // Only the exact text 0 disables a module. Empty, 2, and 0 with a space before it leave it
    // enabled, so the right must not be trimmed or turned into a number before it is compared.
    for (const QString right : {"0", "", "1", "2", " 0"}) {
        for (const auto& [module, control] : controls) {
            SCOPED_TRACE(moduleInfo(module).key.toStdString() + " = '" + right.toStdString() + "'");
            EditLogin([&](LoginSettings& s) {
                for (const ModuleInfo& m : permissionModules()) moduleRightIn(s, m.module) = "1";
                moduleRightIn(s, module) = right;
            });
            // A new window for each pair, because the rights are applied at the first activation
            // and a window already open would keep its earlier state.
            open();
            for (const QString& c : all) EXPECT_EQ(enabled(c), !(right == "0" && c == control)) << c.toStdString();
            EXPECT_TRUE(ui::find<QAction>(w.get(), "m離開")->isEnabled());
            EXPECT_TRUE(enabled("m說明"));
        }
    }
}

TEST_F(MainWindowTest, MenuItemsCheckTheirModulesFeatureString)
{
    struct Case {
        M module;
        QString features;
        QStringList refused;   // items refused; every other item opens its window
    };
    const QStringList dispatch = {"m派車作業系統", "m派車價格資料", "m派車成本明細", "m派車成本總表"};
    // The refused items show which digit they read. With 1110 for M::會計 four items are refused
    // together, so they share position 4; with 11011 for M::維護 only the item at position 3 is.
    // m請款備註預設 is in none of the lists, so it opens even when the string of M::維護 is empty.
    const Case cases[] = {
        {M::運送, "1110", {"m派車成本總表"}},
        {M::運送, "0001", {"m派車作業系統", "m派車價格資料", "m派車成本明細"}},
        {M::運送, "1", {}},
        {M::運送, "", dispatch},
        {M::會計, "1110", {"m票據兌現作業", "m會計科目資料", "m科目分類資料", "m摘要基本資料"}},
        {M::維護, "11011", {"m公司基本資料"}},
        {M::維護, "", {"m系統維護作業", "m系統權限管理", "m公司基本資料", "m補填發票作業", "m指送客戶系統"}},
        {M::電子發票, "", {}},   // no tests of their own
        {M::銷售分析, "", {}},
        {M::客訴系統, "", {}},
    };
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(moduleInfo(k.module).key.toStdString() + " '" + k.features.toStdString() + "'");
        EditLogin([&](LoginSettings& s) { featureStringIn(s, k.module) = k.features; });
        // Each case goes through the whole menu, so it also proves that one module's string does
        // not touch the items of another.
        for (const MenuCase& item : kMenuItems) {
            SCOPED_TRACE(item.control);
            rec.clear();
            choose(QString::fromUtf8(item.control));
            QWidget* form = shown(QString::fromUtf8(item.form));
            if (k.refused.contains(QString::fromUtf8(item.control))) {
                EXPECT_EQ(form, nullptr);
                EXPECT_EQ(rec.lastText(), kRefused);
            } else {
                ASSERT_NE(form, nullptr);
                EXPECT_TRUE(rec.empty());
                form->close();
            }
        }
        EditLogin([&](LoginSettings& s) { featureStringIn(s, k.module) = "111111111"; });
    }
}

// The system maintenance menu holds its six items, a separator after the third; the memo window is
// opened by name only.
TEST_F(MainWindowTest, TheMaintenanceMenuHoldsItsSixItems)
{
    open();
    QStringList items;
    // A separator has no text to compare, so it is written as a dash; this way its place is
    // checked along with the items.
    for (QAction* a : ui::find<QMenu>(w.get(), "m系統維護")->actions()) items << (a->isSeparator() ? S("-") : a->text());
    EXPECT_EQ(items, (QStringList{S("系統維護作業"), S("系統權限管理"), S("系統參數設定"), S("-"), S("補填發票作業"), S("指送客戶系統"),
                                  S("請款備註預設")}));
}

TEST_F(MainWindowTest, DispatchMenuDisabledOnlyByRightZero)
{
    EditLogin([&](LoginSettings& s) { s.rights.dispatch = "0"; });
    open();
    EXPECT_FALSE(ui::find<QMenu>(w.get(), "m派車作業")->isEnabled());
    choose("m派車作業系統");   // cannot be chosen through a disabled menu
    EXPECT_EQ(shown("frm運送作業系統"), nullptr);

    w.reset();
    EditLogin([&](LoginSettings& s) {
        // Right and feature string are two separate gates: with 2 the menu can be opened, and with
        // 0000 each of its four items is still refused with a message.
        s.rights.dispatch = "2";
        s.features.dispatch = "0000";
    });
    open();
    EXPECT_TRUE(ui::find<QMenu>(w.get(), "m派車作業")->isEnabled());
    for (const char* item : {"m派車作業系統", "m派車價格資料", "m派車成本明細", "m派車成本總表"}) choose(item);
    EXPECT_EQ(rec.count(), 4);
    for (const auto& m : rec.all()) EXPECT_EQ(m.text, kRefused);
}

TEST_F(MainWindowTest, AboutWindowOpensModallyForEveryUser)
{
    EditLogin([&](LoginSettings& s) {
        for (const ModuleInfo& m : permissionModules()) {
            moduleRightIn(s, m.module) = "0";
            featureStringIn(s, m.module).clear();
        }
    });
    open();
    QString title, variant, number;
    bool mainEnabled = true;
    // This has to be set up before the menu item is chosen, because choosing it does not return
    // until the modal window closes. The click on cmdOK closes it, so the texts are copied out
    // first.
    ui::whenModal([&](QWidget* about) {
        title = about->windowTitle();
        variant = ui::find<QLabel>(about, "lbl軟體版本")->text();
        number = ui::find<QLabel>(about, "lbl版本號碼")->text();
        mainEnabled = w->isEnabled();
        ui::click(ui::find(about, "cmdOK"));
    });
    choose("m關於系統");
    EXPECT_EQ(title, "關於本系統");
    EXPECT_EQ(variant, "ZV_R");
    EXPECT_EQ(number, "1.0.0");
    EXPECT_FALSE(mainEnabled);   // the main window waits
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(rec.empty());
}

TEST(AboutWindow, VersionAndNotice)
{
    for (auto [maj, min, rev, text] : {std::tuple{99, 11, 23, "99.11.23"}, std::tuple{1, 2, 3, "1.2.3"}}) {
        frm關於系統 about(nullptr, maj, min, rev);
        EXPECT_EQ(ui::find<QLabel>(&about, "lbl版本號碼")->text(), text);
    }
    frm關於系統 about;
    const QStringList lines = ui::find<QLabel>(&about, "lbl警告內容")->text().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "");
    // The last three lines hold seven spaces each, so the text must not be trimmed on its way to
    // the label.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(lines[i], QString(7, ' '));
    EXPECT_EQ(ui::find<QLabel>(&about, "Label1")->text(), "版本:");
}

// The about window says what the database connection runs over: on a server, whether the
// connection is encrypted, as the server tells it of the session; a connection that is not on a
// network says so and tells what to set.
TEST(AboutWindow, SaysWhetherTheServerConnectionIsEncrypted)
{
    db::ConnectionInfo server;
    server.engine = db::Engine::Postgres;
    server.host = "db.example";
    server.port = 5432;
    server.database = "zelvora";
    // Four outcomes: encrypted with the protocol named, not encrypted with the advice, unknown
    // when the transport is nullopt, and local. A host that is a path means a socket, so there an
    // unencrypted connection brings no warning.
    const std::tuple<QString, std::optional<frm關於系統::ServerTransport>, QString> cases[] = {
        {"db.example", frm關於系統::ServerTransport{true, "TLSv1.3 TLS_AES_256_GCM_SHA384"},
         "資料庫: 伺服器 db.example:5432 的資料庫「zelvora」, 連線已加密 (TLSv1.3 TLS_AES_256_GCM_SHA384)"},
        {"db.example", frm關於系統::ServerTransport{false, ""},
         "資料庫: 伺服器 db.example:5432 的資料庫「zelvora」, 連線未加密! 網路上的伺服器請在安裝設定檔設定 SslMode=require 或 verify-full"},
        {"db.example", std::nullopt, "資料庫: 伺服器 db.example:5432 的資料庫「zelvora」, 無法得知連線是否加密"},
        {"/run/postgresql", frm關於系統::ServerTransport{false, ""}, "資料庫: 伺服器 /run/postgresql:5432 的資料庫「zelvora」, 本機連線, 不經網路"},
    };
    for (const auto& [host, transport, text] : cases) {
        server.host = host;
        EXPECT_EQ(frm關於系統::ConnectionText(server, transport), text);
    }
    // A connection left at its defaults is a database file; it has no server to ask, hence the
    // nullopt.
    db::ConnectionInfo file;
    EXPECT_EQ(frm關於系統::ConnectionText(file, std::nullopt), "資料庫: 本機的加密資料庫檔案");

}

// The server's own answer for this session, and the line the window shows.
TEST_F(MainWindowTest, TheAboutWindowShowsWhatTheDatabaseConnectionRunsOver)
{
    const db::ConnectionInfo info = db::configured();
    if (info.engine == db::Engine::Postgres) {
        const auto read = frm關於系統::ReadServerTransport(db::conn());
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->encrypted) << "the tests' server listens on a socket only";
    }
    frm關於系統 about;
    // The label is compared with what ConnectionText gives for the same connection, so the test
    // holds on either engine; the wording itself is checked against literals in the test before.
    EXPECT_EQ(ui::find<QLabel>(&about, "lbl資料庫連線")->text(),
              frm關於系統::ConnectionText(info, info.engine == db::Engine::Postgres ? frm關於系統::ReadServerTransport(db::conn()) : std::nullopt));
    EXPECT_TRUE(ui::find<QLabel>(&about, "lbl資料庫連線")->text().startsWith("資料庫: "));
}

TEST_F(MainWindowTest, StatusBarShowsTheUserAndOpensTheSessionList)
{
    open();
    auto panel = [this](int i) { return ui::find<QLabel>(w.get(), QStringLiteral("Panel%1").arg(i)); };
    EXPECT_EQ(panel(1)->text(), "代號");
    EXPECT_EQ(panel(2)->text(), "U1");
    EXPECT_EQ(panel(3)->text(), "姓名");
    EXPECT_EQ(panel(4)->text(), "王小明");
    EXPECT_EQ(panel(5)->text(), "登入人數");
    EXPECT_EQ(panel(6)->text(), "");
    EXPECT_EQ(panel(7)->text(), "ZV_R  v1.0.0  ");
    EXPECT_EQ(panel(8)->text(), "系統日期");
    EXPECT_FALSE(panel(9)->text().isEmpty());

    // the staff master renamed the user: shown at the next activation
    EditLogin([&](LoginSettings& s) { s.user.name = "王大明"; });
    // The event is sent by hand, as the window may already be active and would then get none. The
    // name is read again on activation, not at the moment it changes.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    EXPECT_EQ(panel(4)->text(), "王大明");

    // Panel 5 is only the caption of the session count; the list opens from panel 6.
    ui::click(panel(5));
    EXPECT_EQ(w->sessionList(), nullptr);
    // Only a left click opens it: not the right button, nor a press on it let go away from it.
    ui::click(panel(6), Qt::RightButton);
    EXPECT_EQ(w->sessionList(), nullptr);
    QTest::mousePress(panel(6), Qt::LeftButton);
    // The release lies 40 pixels left of the panel, so press and release together are not a click
    // on it.
    QTest::mouseRelease(panel(6), Qt::LeftButton, {}, QPoint(-40, 5));
    EXPECT_EQ(w->sessionList(), nullptr);
    ui::click(panel(6));
    ASSERT_NE(w->sessionList(), nullptr);
    EXPECT_TRUE(w->sessionList()->isVisible());
    frm登入人數* list = w->sessionList();
    // A second click must show the list that exists; a new one would give another pointer.
    ui::click(panel(6));
    EXPECT_EQ(w->sessionList(), list);
}

TEST_F(MainWindowTest, CloseBoxAsksAndUnregistersOnYes)
{
    // The session is registered here because the test signs in without the login window; otherwise
    // there would be no row whose removal could be seen.
    ASSERT_EQ(RegisterSession(true), 0);
    open();
    // The answer is set before close(), because the question is asked and answered inside that
    // call.
    rec.answer(msg::Answer::No);
    w->close();
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), "確定離開系統嗎？");
    EXPECT_EQ(rec.lastTitle(), "Zelvora");
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(sessionRows(), 1);
    EXPECT_EQ(endCount, 0);

    rec.answer(msg::Answer::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(sessionRows(), 0);
    EXPECT_EQ(endCount, 1);
}

TEST_F(MainWindowTest, ExitCommandAsksOnceAndEndsTheProgram)
{
    ASSERT_EQ(RegisterSession(true), 0);
    open();
    rec.answer(msg::Answer::No);
    choose("m離開");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(sessionRows(), 1);
    rec.answer(msg::Answer::Yes);
    choose("m離開");
    // One question for the refused attempt and one for the accepted. The command closes the window
    // too, and the question belonging to the close box must then stay away.
    EXPECT_EQ(rec.count(), 2);   // closing from the command does not ask again
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(sessionRows(), 0);
    EXPECT_EQ(endCount, 1);
}

// The session register failing as the program ends: its error is shown once, whichever way the
// user leaves, and the program ends all the same.
TEST_F(MainWindowTest, LeavingWhenTheSessionCannotBeRemovedReportsItOnceAndEnds)
{
    for (const bool byCommand : {true, false}) {
        SCOPED_TRACE(byCommand ? "離開" : "close box");
        rec.clear();
        endCount = 0;
        open();
        // Renamed only after the window is open, so that the failure falls on the removal of the
        // session and not on the start.
        c().execScript(QStringLiteral("ALTER TABLE SYSUSER RENAME TO SYSUSER_AWAY"));
        rec.answer(msg::Answer::Yes);
        if (byCommand) choose("m離開");
        else w->close();
        // The table is put back before the checks: a failing ASSERT leaves the test at once, and
        // the next pass needs the table to open its window.
        c().execScript(QStringLiteral("ALTER TABLE SYSUSER_AWAY RENAME TO SYSUSER"));
        // Two messages, the question and one error. A second attempt to remove the session while
        // closing would add a third.
        ASSERT_EQ(rec.count(), 2);
        EXPECT_EQ(rec.all().front().text, "確定離開系統嗎？");
        EXPECT_EQ(rec.lastTitle(), "處理登入人數錯誤");
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(endCount, 1);
    }
}

TEST_F(MainWindowTest, SystemShutdownUnregistersWithoutAsking)
{
    ASSERT_EQ(RegisterSession(true), 0);
    open();
    chooseGroup("基本資料");
    // Another window is open at the shutdown, which must neither bring up a question nor keep the
    // program from ending.
    clickTile(0);
    w->SystemShutdown();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(sessionRows(), 0);
    EXPECT_EQ(endCount, 1);
}

} // namespace
