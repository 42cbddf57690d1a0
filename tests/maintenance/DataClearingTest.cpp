// Data clearing: the eight scopes, the verified backup before anything is deleted, one transaction,
// and the window as the user runs it.
#include "MaintenanceFixture.h"
#include "Invariants.h"
#include "admin/Company.h"
#include "maintenance/DataClearing.h"
#include "admin/Forms.h"
#include "maintenance/Maintenance.h"
#include "maintenance/frm資料庫資料清除.h"
#include "common/core/globals.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <random>

using namespace maintenancetest;
using test::InsertRow;
using V = std::vector<std::pair<const char*, QVariant>>;

namespace {

class DataClearing : public MaintenanceTest {
protected:
    // A little of everything the scopes tell apart.
    void seed()
    {
        CompanyRecord company;
        company.公司名稱 = QStringLiteral("臺北紙業");
        company.電話 = QStringLiteral("02-1234");
        company.image = QByteArray("logo");
        WriteCompany(c(), company);
        signIn(gSessionId, "管理者");
        InsertRow(c(), "系統資料", V{{"令重小數位數", 2}});
        InsertRow(c(), "片語資料", V{{"代號", "01-001"}, {"類別", "01-計價單位"}, {"內容", "令"}});
        InsertRow(c(), "紙品廠牌資料", V{{"代號", "B1"}});
        InsertRow(c(), "紙品資料", V{{"紙品代號", "P1"}, {"庫存數量", 30}});
        InsertRow(c(), "紙品倉別", V{{"紙品代號", "P1"}, {"倉別", "總倉"}, {"庫存數量", 30}});
        InsertRow(c(), "紙品類別資料", V{{"代號", "A"}, {"類別", "道林"}});
        InsertRow(c(), "客戶資料", V{{"客戶代號", "C1"}});
        InsertRow(c(), "入庫資料", V{{"入庫單號", "I1"}, {"倉別", "總倉"}});
        InsertRow(c(), "入庫明細", V{{"入庫單號", "I1"}, {"序", 1}, {"紙品代號", "P1"}, {"數量", 5}});
        InsertRow(c(), "銷貨資料", V{{"銷貨單號", "S1"}});
        InsertRow(c(), "銷貨出庫資料", V{{"出庫單號", "B1"}, {"客戶代號", "C1"}});
        InsertRow(c(), "銷貨出庫明細", V{{"出庫單號", "B1"}, {"序", 1}, {"合計", 100}, {"已收金額", 100}});
        InsertRow(c(), "收款銷帳資料", V{{"銷帳單號", "R1"}, {"日期", "1151217"}, {"客戶代號", "C1"}});
        InsertRow(c(), "寄庫庫存資料", V{{"紙品代號", "P1"}, {"庫存數量", 5}});
        for (auto [id, number] : {std::pair{"V1", "銷貨B1"}, std::pair{"V2", "收款R1"}, std::pair{"V3", "進料I9"}})
            InsertRow(c(), "轉帳傳票作業", V{{"ID", id}, {"單號", number}});
        for (auto id : {"V1", "V2", "V3", "V9"}) InsertRow(c(), "轉帳傳票作業明細", V{{"ID", id}, {"NO", 1}});
        InsertRow(c(), "備忘錄", V{{"代號", "115121701"}, {"摘要", "開會"}});
        addUser("A", "系統管理", "Y");
        addUser("U", "職員", "N");
        addUser("X", "未定", QString());
        c().exec("UPDATE 使用者資料 SET 管理者 = NULL WHERE 代號 = 'X'");
        addStaff("A", "王大明");
        addStaff("U", "李小華");
        c().exec("UPDATE 人員資料 SET 管理者 = 'Y' WHERE 人員代號 = 'A'");
        c().exec("UPDATE 人員資料 SET 管理者 = 'N' WHERE 人員代號 = 'U'");
    }
    // The seeded data again, whatever a run left.
    void reset()
    {
        for (const char* t : {"SYSUSER", "公司基本資料", "使用者資料", "使用者資料明細", "人員資料", "系統資料", "片語資料", "紙品廠牌資料",
                              "紙品資料", "紙品倉別", "紙品類別資料", "客戶資料", "入庫資料", "入庫明細", "銷貨資料", "銷貨出庫資料", "銷貨出庫明細",
                              "收款銷帳資料", "寄庫庫存資料", "轉帳傳票作業", "轉帳傳票作業明細", "備忘錄", "紙品庫存待核", "銷貨扣庫存待核", "紙品庫存全部待核"})
            c().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
        // Every product marked for the stock recount, as a new database is.
        c().exec("INSERT INTO 紙品庫存全部待核 (待核) VALUES (1)");
        seed();
    }
    int rows(const char* table) { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).toInt(); }
    QString backup() const { return dir.filePath("before.bak"); }

};

TEST_F(DataClearing, EachScopeClearsWhatItNames)
{
    struct Case {
        int scope;
        std::vector<std::pair<const char*, int>> counts;
    };
    const Case cases[] = {
        {0, {{"片語資料", 0}, {"紙品廠牌資料", 0}, {"紙品資料", 0}, {"紙品搜尋片段", 0}, {"客戶資料", 0}, {"銷貨資料", 0}, {"備忘錄", 0},
             {"系統資料", 1}, {"SYSUSER", 1}, {"公司基本資料", 1}, {"使用者資料", 2}, {"使用者資料明細", 2}, {"人員資料", 1}}},
        {1, {{"片語資料", 1}, {"紙品廠牌資料", 1}, {"紙品資料", 0}, {"紙品類別資料", 0}, {"客戶資料", 0}, {"轉帳傳票作業", 0}}},
        {5, {{"片語資料", 1}, {"紙品資料", 1}, {"紙品搜尋片段", 2}, {"紙品類別資料", 1}, {"紙品倉別", 0}, {"客戶資料", 0}}},
        {2, {{"紙品資料", 1}, {"紙品倉別", 0}, {"入庫資料", 0}, {"銷貨資料", 1}}},
        {3, {{"收款銷帳資料", 0}, {"銷貨出庫明細", 1}, {"轉帳傳票作業", 3}}},
        {4, {{"轉帳傳票作業", 0}, {"轉帳傳票作業明細", 0}, {"收款銷帳資料", 1}}},
        {6, {{"紙品資料", 0}, {"銷貨資料", 0}, {"寄庫庫存資料", 0}, {"客戶資料", 1}, {"轉帳傳票作業", 0}}},
        {7, {{"銷貨資料", 0}, {"銷貨出庫明細", 0}, {"紙品資料", 1}, {"紙品倉別", 1}, {"入庫明細", 1}, {"轉帳傳票作業", 1}, {"轉帳傳票作業明細", 1},
             {"收款銷帳資料", 1}, {"入庫資料", 1}, {"寄庫庫存資料", 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(ClearScopeCaptions().at(k.scope).toStdString());
        reset();
        const QString marker = c().scalar("SELECT 選項 FROM 公司基本資料").toString();
        ClearDatabaseData(c(), info, k.scope, backup());
        for (const auto& [table, n] : k.counts) EXPECT_EQ(rows(table), n) << table;
        if (k.scope == 0 || k.scope == 1 || k.scope == 5) {
            EXPECT_EQ(c().scalar("SELECT 公司名稱 FROM 公司基本資料").toString(), "");
            EXPECT_EQ(c().scalar("SELECT 電話 FROM 公司基本資料").toString(), "");
            EXPECT_TRUE(c().scalar("SELECT IMAGE FROM 公司基本資料").isNull());
            EXPECT_EQ(c().scalar("SELECT 選項 FROM 公司基本資料").toString(), marker);
            EXPECT_EQ(c().scalar("SELECT 姓名 FROM 人員資料").toString(), "admin");
            EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 使用者資料 WHERE 代號 IN ('A', 'X')").toInt(), 2)
                << "administrators and users without the flag stay";
        }
        if (k.scope == 5) EXPECT_EQ(c().scalar("SELECT 庫存數量 FROM 紙品資料").toDouble(), 30);
        // Stock ends as the movements left post: nothing after 2, the adjustment's 5 after 7.
        if (k.scope == 2 || k.scope == 7) {
            const double left = k.scope == 7 ? 5 : 0;
            EXPECT_EQ(c().scalar("SELECT 庫存數量 FROM 紙品資料").toDouble(), left);
            EXPECT_EQ(c().scalar("SELECT COALESCE(SUM(庫存數量), 0) FROM 紙品倉別").toDouble(), left) << "both stock figures agree";
        }
        // Where a scope touches stock, what is left agrees with the movements left.
        if (k.scope != 3 && k.scope != 4) {
            test::InvariantChecks stock{.orphanLines = false, .stock = true, .vouchers = false, .cashTotals = false,
                                        .uniqueNumbers = false, .invoiceNumbers = false};
            const QStringList broken = test::CheckInvariants(c(), stock);
            EXPECT_TRUE(broken.isEmpty()) << broken.join("\n").toStdString();
        }
        if (k.scope == 3) EXPECT_EQ(c().scalar("SELECT 已收金額 FROM 銷貨出庫明細").toDouble(), 0);
        // The billing documents kept as open or uninvoiced are those the lines left say, and they
        // are still kept so by the next write (the paid line cleared is open and uninvoiced).
        const test::InvariantChecks kept{.orphanLines = false, .vouchers = false, .cashTotals = false, .uniqueNumbers = false,
                                         .invoiceNumbers = false, .openBillings = true};
        EXPECT_EQ(test::CheckInvariants(c(), kept), QStringList());
        if (k.scope == 3) {
            EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 銷貨出庫未結 WHERE 出庫單號 = 'B1'").toInt(), 2);
            c().exec("UPDATE 銷貨出庫明細 SET 已收金額 = 100");
            EXPECT_EQ(test::CheckInvariants(c(), kept), QStringList());
            EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 銷貨出庫未結").toInt(), 0);
        }
        if (k.scope == 7) {
            EXPECT_EQ(c().scalar("SELECT ID FROM 轉帳傳票作業").toString(), "V2") << "the receipt voucher stays";
            EXPECT_EQ(c().scalar("SELECT ID FROM 轉帳傳票作業明細").toString(), "V2");
            EXPECT_EQ(c().scalar("SELECT 庫存數量 FROM 寄庫庫存資料").toDouble(), 0);
        }
        // The backup holds what the database held.
        EXPECT_TRUE(QFile::exists(backup()));
    }
}

// A warehouse transfer goes with the stock it moved: the scopes that empty the warehouse stock
// (the stock reset and the products with their trade) empty the transfers too, so that no
// warehouse gets a balance back from them; clearing the trade alone keeps them, and its recount
// counts them.
TEST_F(DataClearing, TransfersGoWithTheWarehouseStockTheyMoved)
{
    const std::tuple<int, int, double> cases[] = {{2, 0, 0}, {6, 0, 0}, {7, 1, 4}};   // scope, transfers left, 分倉's stock
    for (const auto& [scope, transfers, branch] : cases) {
        SCOPED_TRACE(ClearScopeCaptions().at(scope).toStdString());
        reset();
        c().exec("DELETE FROM 紙品撥入撥出明細");
        c().exec("DELETE FROM 紙品撥入撥出資料");
        InsertRow(c(), "紙品撥入撥出資料", V{{"單號", "115120001"}, {"日期", "1151210"}});
        InsertRow(c(), "紙品撥入撥出明細",
                  V{{"單號", "115120001"}, {"序", 1}, {"紙品代號", "P1"}, {"撥出倉別", "總倉"}, {"撥入倉別", "分倉"}, {"令數", 4}});
        ClearDatabaseData(c(), info, scope, backup());
        EXPECT_EQ(rows("紙品撥入撥出資料"), transfers);
        EXPECT_EQ(rows("紙品撥入撥出明細"), transfers);
        EXPECT_EQ(c().scalar("SELECT COALESCE(SUM(庫存數量), 0) FROM 紙品倉別 WHERE 倉別 = '分倉'").toDouble(), branch);
        test::InvariantChecks stock{.orphanLines = false, .stock = true, .vouchers = false, .cashTotals = false,
                                    .uniqueNumbers = false, .invoiceNumbers = false};
        const QStringList broken = test::CheckInvariants(c(), stock);
        EXPECT_TRUE(broken.isEmpty()) << broken.join("\n").toStdString();
    }
}

// A converted 管理者 of "Y " is an administrator, as the sign-in reads it: kept, and named admin.
TEST_F(DataClearing, AnAdministratorStoredWithBlanksStays)
{
    seed();
    addUser("B", "轉入管理", "Y ");
    addStaff("B", "轉入");
    c().exec("UPDATE 人員資料 SET 管理者 = 'Y ' WHERE 人員代號 = 'B'");
    ClearDatabaseData(c(), info, 0, backup());
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 使用者資料 WHERE 代號 = 'B'").toInt(), 1);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 使用者資料明細 WHERE 代號 = 'B'").toInt(), 1);
    EXPECT_EQ(c().scalar("SELECT 姓名 FROM 人員資料 WHERE 人員代號 = 'B'").toString(), "admin");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 人員資料 WHERE 人員代號 = 'U'").toInt(), 0);
}

TEST_F(DataClearing, NothingIsDeletedWithoutAVerifiedBackupOrWhileOthersAreSignedIn)
{
    seed();
    const auto before = contents(c());
    SetBackupCopyHook([](const QString& p) { QFile f(p); f.resize(100); });
    EXPECT_ANY_THROW(ClearDatabaseData(c(), info, 1, backup()));
    expectSame(contents(c()), before);
    EXPECT_FALSE(QFile::exists(backup()));
    SetBackupCopyHook({});

    signIn("ws-other", "小王");
    EXPECT_EQ(test::RefusalOf([&] { ClearDatabaseData(c(), info, 0, backup()); }), "尚有其他人使用本系統 (小王), 請其他電腦退出軟體!!");
    c().exec("DELETE FROM SYSUSER WHERE ID = 'ws-other'");
    expectSame(contents(c()), before);
    EXPECT_FALSE(QFile::exists(backup()));

    // A statement that fails half-way leaves every table as it was.
    failOn("客戶資料", "DELETE");
    const auto still = contents(c());
    EXPECT_ANY_THROW(ClearDatabaseData(c(), info, 0, backup()));
    expectSame(contents(c()), still);
    EXPECT_FALSE(c().inTransaction());
}

[[maybe_unused]] const bool kClearWork = test::registerChildWork("clear", [](const db::ConnectionInfo& info, const QStringList& args) {
    auto own = db::open(info);
    ClearDatabaseData(*own, info, args.at(0).toInt(), args.at(1));
});

// SIGKILL at any moment: the database opens, checks and holds the old data or the cleared data.
TEST_F(DataClearing, KilledAtAnyPointLeavesTheOldOrTheClearedData)
{
    seed();
    const auto before = contents(c());
    const db::ConnectionInfo live = db::configured();
    // The cleared state, and how long a run takes.
    QElapsedTimer timer;
    timer.start();
    ClearDatabaseData(c(), info, 1, backup());
    const qint64 runMs = std::max<qint64>(timer.elapsed(), 20);
    const auto cleared = contents(c());
    reset();
    std::mt19937 rng(220);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(test::KillChildWhileRunning("clear", live, {QStringLiteral("1"), backup()}, unsigned(1000 * (rng() % (runMs + 1)))));
        auto again = db::open(live);
        if (live.engine == db::Engine::SQLite) EXPECT_EQ(again->scalar("PRAGMA integrity_check").toString(), "ok");
        const auto now = contents(*again);
        if (now == before) continue;
        expectSame(now, cleared);
        // Back to the old data for the next round.
        again.reset();
        reset();
        expectSame(contents(c()), before);
    }
}

// ---- the window -------------------------------------------------------------------------------

TEST_F(DataClearing, TheWindowOpensOnTheChosenScopeAndSpaceKeepsIt)
{
    auto w = std::make_unique<frm資料庫資料清除>();
    w->show();
    ui::settle();
    auto* chosen = ui::find<QRadioButton>(w.get(), "opt選擇(1)");
    EXPECT_EQ(QApplication::focusWidget(), chosen);
    ui::key(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(chosen->isChecked());
    EXPECT_FALSE(ui::find<QRadioButton>(w.get(), "opt選擇(0)")->isChecked());
}

// The window binds no key of its own: Enter on a focused button presses it, as a click does.
TEST_F(DataClearing, EnterOnAFocusedButtonPressesIt)
{
    seed();
    auto w = std::make_unique<frm資料庫資料清除>();
    w->show();
    ui::settle();
    auto* clear = ui::find<QPushButton>(w.get(), "cmd清除資料");
    ui::focus(clear);
    rec.answer(msg::Answer::No);
    ui::key(clear, Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{"確定清除資料嗎？"});
    EXPECT_EQ(QApplication::focusWidget(), clear);
    EXPECT_EQ(rows("銷貨資料"), 1);

    auto* leave = ui::find<QPushButton>(w.get(), "cmd離開");
    ui::focus(leave);
    ui::key(leave, Qt::Key_Return);
    ui::settle();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DataClearing, TheUserClearsTheChosenScope)
{
    seed();
    auto w = std::make_unique<frm資料庫資料清除>();
    w->show();
    ui::settle();
    EXPECT_TRUE(ui::find<QRadioButton>(w.get(), "opt選擇(1)")->isChecked());

    rec.answer(msg::Answer::No);
    ui::click(ui::find<QPushButton>(w.get(), "cmd清除資料"));
    EXPECT_EQ(rec.texts(), QStringList{"確定清除資料嗎？"});
    EXPECT_EQ(rows("銷貨資料"), 1);

    rec.clear();
    ui::click(ui::find<QRadioButton>(w.get(), "opt選擇(7)"));
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w.get(), "cmd清除資料"));
    EXPECT_EQ(rec.texts(), (QStringList{"確定清除資料嗎？", "資料清除完畢！"}));
    EXPECT_EQ(rows("銷貨資料"), 0);
    EXPECT_EQ(rows("收款銷帳資料"), 1);
    EXPECT_TRUE(w->isVisible()) << "the window stays for a further run";
    const QString shown = ui::find<QLabel>(w.get(), "lbl備份檔")->text();
    EXPECT_TRUE(shown.startsWith("清除前的資料已備份至 " + home + "/清除前備份-")) << shown.toStdString();
    const QString file = shown.mid(QStringLiteral("清除前的資料已備份至 ").size());
    EXPECT_TRUE(QFile::exists(file));

    // Another workstation signs in: refused, nothing deleted.
    signIn("ws-other", "小王");
    rec.clear();
    ui::click(ui::find<QRadioButton>(w.get(), "opt選擇(0)"));
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w.get(), "cmd清除資料"));
    EXPECT_EQ(rec.texts(), (QStringList{"確定清除資料嗎？", "尚有其他人使用本系統 (小王), 請其他電腦退出軟體!!"}));
    EXPECT_EQ(rows("客戶資料"), 1);

    ui::click(ui::find<QPushButton>(w.get(), "cmd離開"));
    EXPECT_FALSE(w->isVisible());
}

// Without touching the options a run clears by 清除所有資料 (保留預設片語資料), once, whatever is pressed
// while it runs (the button again, 回前畫面, the close box): the window stays for a further run.
// The same scope again finds nothing more and says it is done; a run that fails says so under its
// title, keeps the data and leaves the buttons working.
TEST_F(DataClearing, TheWindowClearsOnceWhateverIsPressedMeanwhileAndSaysWhatFailed)
{
    seed();
    auto w = std::make_unique<frm資料庫資料清除>();
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    ui::settle();
    auto* clear = ui::find<QPushButton>(w.get(), "cmd清除資料");
    auto* leave = ui::find<QPushButton>(w.get(), "cmd離開");
    int asked = 0;
    rec.onMessage = [&](const RecordedMessage& m) {
        if (m.text != QStringLiteral("確定清除資料嗎？") || asked++) return;
        ui::queueSystemClick(clear);
        ui::queueClick(clear);
        ui::queueSystemClick(leave);
        ui::queueSystemClose(w.get());
    };
    rec.answer(msg::Answer::Yes);
    ui::click(clear);
    ui::settle(50);
    EXPECT_EQ(rec.texts(), (QStringList{"確定清除資料嗎？", "資料清除完畢！"}));
    ASSERT_TRUE(w->isVisible()) << "the window stays for a further run";
    EXPECT_EQ(rows("銷貨資料"), 0);
    EXPECT_EQ(rows("客戶資料"), 0);
    EXPECT_EQ(rows("紙品資料"), 0);
    EXPECT_EQ(rows("片語資料"), 1);
    EXPECT_EQ(rows("紙品廠牌資料"), 1);
    EXPECT_EQ(rows("系統資料"), 1);
    EXPECT_TRUE(clear->isEnabled() && leave->isEnabled());
    rec.onMessage = {};

    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(clear);
    EXPECT_EQ(rec.texts(), (QStringList{"確定清除資料嗎？", "資料清除完畢！"}));

    InsertRow(c(), "客戶資料", V{{"客戶代號", "C2"}});
    failOn("客戶資料", "DELETE");
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(clear);
    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.lastTitle(), "刪除資料庫資料錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rows("客戶資料"), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(clear->isEnabled() && leave->isEnabled());
    ui::click(leave);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
