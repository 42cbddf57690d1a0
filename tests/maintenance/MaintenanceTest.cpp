// Backup and compaction of the whole database, and the maintenance window.
#include "MaintenanceFixture.h"
#include "Patience.h"
#include "admin/Company.h"
#include "admin/Forms.h"
#include "maintenance/Forms.h"
#include "common/core/RocDate.h"
#include "maintenance/Maintenance.h"
#include "maintenance/DataRepair.h"
#include "admin/Permissions.h"
#include "support/EditLogin.h"
#include "maintenance/frm系統維護作業.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <atomic>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <random>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace maintenancetest;

namespace {

// Checks backup, restore, compaction and password change, first by calling the functions directly
// and then by pressing the buttons of the maintenance window, on whichever engine `info` names.
// The direct tests seed a company, run the job and compare a picture of the tables taken before
// with one taken after. The window tests queue their answers in `rec` first, then click, then read
// which messages came, because the click returns only when the job has ended. Hooks that delay,
// damage or fail a job also have to be set before that click. Where the engines differ, an
// expectation branches on `info.engine`.
class Maintenance : public BackupTest {};

TEST_F(Maintenance, BackupRestoresToTheSameData)
{
    seed();
    std::vector<int> percents;
    // The callback only collects. Below, the values must never fall and must end at 100; repeated
    // values are allowed, since is_sorted accepts equal neighbours.
    BackupDatabase(c(), info, target(), [&](int p, const QString&) { percents.push_back(p); });

    EXPECT_EQ(leftovers(), backupFiles({"backup.bak"})) << "no work file is left beside the backup";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target()).constData(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permission bits: 0600 is read
    // and write for the owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the backup is readable by its owner only";
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

    const auto live = contents(c());
    // Two empty pictures would compare equal as well, so the number of seeded rows is pinned
    // before the comparison means anything.
    EXPECT_EQ(live.at("片語資料").size(), 40);
    // Everything but the signed-in workstations, which belong to the moment of the backup.
    expectSame(restored(target()), withoutSessions(live));

    if (info.engine == db::Engine::SQLite) {
        // Encrypted like the database: without its password it does not open.
        db::ConnectionInfo wrong = info;
        wrong.path = target();
        wrong.password = "not-the-key";
        // The query belongs to the expression because a wrong key may show only when the first
        // page is read, not at the opening.
        EXPECT_THROW(db::open(wrong)->query("SELECT count(*) FROM 片語資料"), db::Error);
        // A plain SQLite file begins with this text, so its absence shows that the header is
        // encrypted along with the rows.
        EXPECT_FALSE(readAll(target()).startsWith("SQLite format 3"));
    }
}

// The copy is the database itself, not only its rows: the schema objects with their text, the
// schema version the migrations read, the key counters of the numbered tables.
TEST_F(Maintenance, BackupOfTheEmbeddedEngineIsTheWholeDatabase)
{
    if (info.engine != db::Engine::SQLite) GTEST_SKIP() << "the server's backup is a dump";
    seed();
    // The version lives in the file's header and not in a table, so a copy that only carried rows
    // over would lose it. A value other than the default 0 makes that loss visible.
    c().execScript("PRAGMA user_version = 4711");
    c().exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('B', '900', '')");
    // Turns schema, counters and header values into lines of text that can be compared as one
    // list. COALESCE is needed because SQLite keeps no sql text for its automatic indexes, and
    // joining a NULL would turn the whole line into NULL and lose the object's name.
    auto picture = [](db::Connection& db) {
        QStringList out;
        for (const char* sql : {"SELECT type || ' ' || name || ' ' || tbl_name || ' ' || COALESCE(sql, '') FROM sqlite_master ORDER BY type, name",
                                "SELECT 'sequence ' || name || ' ' || seq FROM sqlite_sequence ORDER BY name", "PRAGMA user_version",
                                "PRAGMA page_size"})
            for (const db::Row& r : db.query(sql)) out << r.text(0);
        return out;
    };
    const QStringList live = picture(c());
    ASSERT_TRUE(live.contains("4711"));
    // Makes sure the comparison has a trigger to lose; without one in the live database it would
    // prove nothing about triggers.
    ASSERT_TRUE(std::any_of(live.begin(), live.end(), [](const QString& l) { return l.startsWith("trigger "); }));
    BackupDatabase(c(), info, target());

    db::ConnectionInfo copy = info;
    copy.path = QDir(test::tempFolder()).filePath(QStringLiteral("whole.db"));
    // The backup is copied out of its folder before it is opened as a database, so opening and
    // reading it leaves the backup file itself alone. `copy` keeps the password of `info`, since
    // the backup is encrypted with the same one.
    ASSERT_TRUE(QFile::copy(target(), copy.path));
    auto restored = db::open(copy);
    EXPECT_EQ(picture(*restored), live);
    EXPECT_EQ(restored->scalar("PRAGMA integrity_check").toString(), "ok");
    expectSame(contents(*restored), withoutSessions(contents(c())));
}

TEST_F(Maintenance, BackupReplacesAnOlderBackupWithTheCurrentData)
{
    seed();
    BackupDatabase(c(), info, target());
    // Codes are compared as text, so '009' goes and '010' stays. A deletion together with an
    // update makes the first backup differ from the live data both in the number of rows and in
    // their values; a target left as it was would fail below.
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '010'");
    c().exec("UPDATE 公司基本資料 SET 公司名稱 = '新公司'");
    BackupDatabase(c(), info, target());
    expectSame(restored(target()), withoutSessions(contents(c())));
    EXPECT_EQ(leftovers(), backupFiles({"backup.bak"}));
}

TEST_F(Maintenance, AFailedCopyLeavesTheOldBackupAndFails)
{
    seed();
    struct Case {
        const char* what;
        // Called by the backup with the path of the work copy, not of the target, before that copy
        // is checked and takes the target's place.
        std::function<void(const QString&)> damage;
    };
    const Case cases[] = {
        {"cut short",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.resize(f.size() / 3));
         }},
        {"bytes overwritten in the middle",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 size = f.size();
             f.seek(size / 2);
             // Overwrites a quarter of the file but at most 8192 bytes, starting at the middle: a
             // copy of 100000 bytes gets 8192 bytes from offset 50000. The size stays the same, so
             // only a check of the content can find this damage.
             f.write(QByteArray(int(std::min<qint64>(size / 4, 8192)), '\xA5'));
         }},
        {"emptied", [](const QString& p) { QFile f(p); ASSERT_TRUE(f.resize(0)); }},
    };
    const QByteArray old = "an older backup that must survive";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The older file need not be a real backup, as only its bytes are compared. It is written
        // again for each case so that one case cannot hide the result of another.
        writeAll(target(), old);
        SetBackupCopyHook(k.damage);
        EXPECT_ANY_THROW(BackupDatabase(c(), info, target()));
        EXPECT_EQ(readAll(target()), old);
        // The list holds no digest file on either engine: the old file was written without one,
        // and a failed run must not add one.
        EXPECT_EQ(leftovers(), QStringList{"backup.bak"}) << "the damaged copy is removed";
    }
    // The hook would damage the next copy too, and the good backup at the end needs it gone.
    SetBackupCopyHook({});
    // A failed backup must not leave its transaction open on the caller's connection, or later
    // work would run inside it.
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 片語資料").toInt(), 40) << "the database is untouched";
    BackupDatabase(c(), info, target());
    expectSame(restored(target()), withoutSessions(contents(c())));
}

TEST_F(Maintenance, BackupTargetsRefused)
{
    QDir(dir.path()).mkpath("folder");
    // Each pair is a target and the exact refusal. A name of blanks counts as empty, a relative
    // path is refused whether or not it would resolve, and the folder has to exist already, as the
    // backup creates none.
    std::vector<std::pair<QString, QString>> cases = {
        {"", "請輸入資料備份目錄名稱!!"},
        {"   ", "請輸入資料備份目錄名稱!!"},
        {"backup.bak", "資料備份目錄名稱請輸入完整路徑!!"},
        {"../backup.bak", "資料備份目錄名稱請輸入完整路徑!!"},
        {dir.filePath("folder"), dir.filePath("folder") + " 是一個目錄, 請輸入檔案名稱!!"},
        {dir.filePath("missing/backup.bak"), "目錄 " + dir.filePath("missing") + " 不存在, 請重新輸入!!"},
    };
    if (info.engine == db::Engine::SQLite) {
        const QString same = "您輸入的資料備份目錄名稱與為目前系統資料庫目錄一樣, 請重新輸入!!";
        const QFileInfo db(info.path);
        // Gives the database's folder a second name, so a path through the link differs in its
        // text from `info.path` but reaches the same file. Comparing the paths as strings would
        // miss it.
        QFile::link(db.absolutePath(), dir.filePath("link"));
        cases.push_back({info.path, same});
        cases.push_back({" " + info.path + " ", same});
        cases.push_back({db.absolutePath() + "/./" + db.fileName(), same});
        cases.push_back({dir.filePath("link/") + db.fileName(), same});
        // The write-ahead log beside the database belongs to it: writing a backup over it could
        // destroy changes not yet moved into the main file.
        cases.push_back({info.path + "-wal", same});
    }
    // Only the embedded engine has a file whose bytes can be compared; on the server the value
    // stays empty and is not used.
    const QByteArray before = info.engine == db::Engine::SQLite ? readAll(info.path) : QByteArray();
    for (const auto& [path, text] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(test::RefusalOf([&] { BackupDatabase(c(), info, path); }), text);
    }
    if (info.engine == db::Engine::SQLite) EXPECT_EQ(readAll(info.path), before);
    // The folder and the link made above are directories and do not count as files here, so an
    // empty list means that no refused call left a file behind.
    EXPECT_EQ(leftovers(), QStringList{});
}

TEST_F(Maintenance, CompactionRefusedWhileAnotherWorkstationIsSignedIn)
{
    seed();
    signIn("ws-other", "小王");
    // Frees pages, so that the compaction further down has something to give back. Codes compare
    // as text: '004' stays, '005' and above go.
    c().exec("DELETE FROM 片語資料 WHERE 代號 >= '005'");
    EXPECT_EQ(test::RefusalOf([&] { CompactDatabase(c()); }), "尚有其他人使用本系統 (小王), 請其他電腦退出軟體!!");

    c().exec("DELETE FROM SYSUSER WHERE ID = 'ws-other'");
    // Taken after the other workstation's row is deleted, because this picture includes SYSUSER
    // and is compared in full after the compaction.
    const auto before = contents(c());
    std::vector<int> percents;
    CompactDatabase(c(), [&](int p, const QString&) { percents.push_back(p); });
    expectSame(contents(c()), before);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    if (info.engine == db::Engine::SQLite) {
        auto again = db::open(info);
        EXPECT_EQ(again->scalar("PRAGMA integrity_check").toString(), "ok");
        // The deletion above put pages on the free list; zero afterwards means they have left the
        // file and are not merely waiting for reuse.
        EXPECT_EQ(again->scalar("PRAGMA freelist_count").toInt(), 0);
    }
}

TEST_F(Maintenance, TimesAndDefaultPath)
{
    // The three calls pin the rules of the name: the company's legal form is cut from the end,
    // surrounding blanks are trimmed, an empty name leaves just the hyphen and the date, and the
    // engine picks the extension.
    EXPECT_EQ(DefaultBackupPath("/backups", "臺北紙業股份有限公司", "1151217", db::Engine::SQLite), "/backups/臺北紙業-1151217.db");
    EXPECT_EQ(DefaultBackupPath("/backups", "", "1151217", db::Engine::Postgres), "/backups/-1151217.dump");
    EXPECT_EQ(DefaultBackupPath("/backups", " 紙 ", "1151217", db::Engine::SQLite), "/backups/紙-1151217.db");

    EXPECT_EQ(LoadMaintenanceTimes(c()).backup, "");
    SaveMaintenanceTimes(c(), {"2026/12/17  10:00:00", ""});
    // An empty member means "leave the stored value": this call passes no backup time, yet the one
    // saved before it is still there when both are read back.
    SaveMaintenanceTimes(c(), {"", "2026/12/17  11:00:00"});
    const MaintenanceTimes t = LoadMaintenanceTimes(c());
    EXPECT_EQ(t.backup, "2026/12/17  10:00:00");
    EXPECT_EQ(t.compaction, "2026/12/17  11:00:00");
    // The second save changes the row the first one made instead of adding another, so there is a
    // single row to read.
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 系統資料").toInt(), 1);
    // Month, day and hour are padded to two digits, and two blanks stand between date and time;
    // the window tests compare with the same form.
    EXPECT_EQ(MaintenanceTimeText(QDateTime(QDate(2026, 1, 2), QTime(9, 5, 7))), "2026/01/02  09:05:07");
}

// The constant exists for its initialiser, which registers the work under its name before main
// runs, so that the child process can find it by that name. The loop has no end: the child goes
// from backup to compaction and back until it is killed.
[[maybe_unused]] const bool kBackupAndCompactWork = test::registerChildWork("backup-and-compact", [](const db::ConnectionInfo& info, const QStringList& args) {
    auto own = db::open(info);
    for (;;) {
        BackupDatabase(*own, info, args.at(0));
        CompactDatabase(*own);
    }
});

TEST_F(Maintenance, KilledAtAnyPointLosesNothing)
{
    seed();
    BackupDatabase(c(), info, target());
    const auto before = contents(c());
    const QByteArray firstBackup = readAll(target());
    const db::ConnectionInfo live = db::configured();
    // The fixed seed gives the same series of delays in every run, so a failing round can be
    // repeated.
    std::mt19937 rng(31);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // The delay lies between 50000 and 1249999: a random value of 1300000 leaves 100000 after
        // the modulo and gives 150000. The wide range spreads the kills over both the backup and
        // the compaction.
        ASSERT_TRUE(test::KillChildWhileRunning("backup-and-compact", live, {target()}, unsigned(50000 + rng() % 1200000)));

        // The database opens, passes its check and holds what it held.
        auto again = db::open(live);
        if (live.engine == db::Engine::SQLite) EXPECT_EQ(again->scalar("PRAGMA integrity_check").toString(), "ok");
        expectSame(contents(*again), before);
        // The backup is there, whole: the first one or a newer verified one, never beside another's
        // digest (a restore would refuse it).
        ASSERT_TRUE(QFile::exists(target()));
        // Bytes equal to the first backup need no restoring. Anything else has to be a complete
        // later backup, and since the child changes no data, it must hold the same rows.
        if (readAll(target()) != firstBackup) expectSame(restored(target()), withoutSessions(before));
        // A backup without its digest is accepted after a kill; a digest that does not belong to
        // the bytes beside it is not.
        if (QFile::exists(target() + ".digest")) {
            QByteArray digest(32, '\0');
            const QByteArray bytes = readAll(target());
            // The digest is computed here from the file's bytes, without a key and 32 bytes long,
            // and then looked for in hexadecimal in the digest file, so the check does not lean on
            // the program's own verification.
            crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), 32, reinterpret_cast<const unsigned char*>(bytes.constData()),
                               quint64(bytes.size()), nullptr, 0);
            EXPECT_TRUE(readAll(target() + ".digest").contains("blake2b-256 " + digest.toHex())) << "the digest is the backup's";
        }
    }
    // A copy a kill left behind goes at the next start (the target's folder is remembered), and
    // at the next backup in any case.
    SweepStaleBackupCopiesEverywhere();
    const QStringList left = leftovers();
    // The digest may be absent after a kill, as in the rounds above, so both lists pass; a work
    // copy in the folder fails either way.
    EXPECT_TRUE(left == QStringList{"backup.bak"} || left == backupFiles({"backup.bak"})) << left.join(", ").toStdString();
    // One more kill, earlier than any in the rounds, and this time no sweep is called: the
    // ordinary backup that follows has to clear the folder itself.
    ASSERT_TRUE(test::KillChildWhileRunning("backup-and-compact", live, {target()}, 30000));
    BackupDatabase(c(), info, target());
    EXPECT_EQ(leftovers(), backupFiles({"backup.bak"}));
}

// ---- the window -------------------------------------------------------------------------------

class MaintenanceWindow : public Maintenance {
protected:
    // The data is seeded before the window is made, because the path the window proposes contains
    // the company's name. The fixed clock makes the stored and displayed times a known text,
    // 2026/12/17  10:30:00.
    void SetUp() override
    {
        Maintenance::SetUp();
        registerAdminForms();
        registerMaintenanceForms();
        seed();
        db::setLocalClock([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0)); });
        w = std::make_unique<frm系統維護作業>();
        w->show();
        ui::settle();
    }
    // Takes things down in reverse order: the window goes first, while the clock and the database
    // it works with are still in place.
    void TearDown() override
    {
        w.reset();
        db::setLocalClock({});
        Maintenance::TearDown();
    }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(w.get(), name); }
    // The column name is pasted into the statement because SQL cannot bind an identifier. A NULL
    // comes back as an empty text, so tests that must know nothing was ever stored ask isNull on
    // the value instead.
    QString stored(const char* column) { return c().scalar(QStringLiteral("SELECT %1 FROM 系統資料").arg(column)).toString(); }

    std::unique_ptr<frm系統維護作業> w;
};

const QString kAskBackup = "※ 請務必確認其他人都離開本系統！\n\n確定執行資料備份？";
const QString kAskCompact = "※ 請務必確認其他人都離開本系統！\n\n確定執行資料重整？";

TEST_F(MaintenanceWindow, BackupAsTheUserRunsIt)
{
    auto* box = ui::find<QLineEdit>(w.get(), "txt資料備份目錄名稱");
    EXPECT_EQ(box->text(), home + "/臺北紙業-" + TodayRocDate() + (info.engine == db::Engine::SQLite ? ".db" : ".dump"));
    EXPECT_EQ(ui::find<QLabel>(w.get(), "lbl備份時間")->text(), "");

    ui::retype(box, target());
    const auto before = contents(c());
    // The progress dialog is shown, and the window keeps handling events, while the copy runs (the
    // copy waits for it to be seen).
    std::atomic<bool> sawProgress{false};
    // Holds the copy until the timer below has seen the dialog. That can only happen if the copy
    // runs outside the window's thread, which is why the flag is atomic. The wait is bounded, so a
    // dialog that never appears fails the test instead of hanging it.
    SetBackupCopyHook([&sawProgress](const QString&) {
        QElapsedTimer waited;
        waited.start();
        while (!sawProgress && waited.elapsed() < test::kPatienceMs) QThread::msleep(5);
    });
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = w->findChild<QProgressDialog*>("dlg進度"); d && d->isVisible()) sawProgress = true;
    });
    poll.start();
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料備份"));
    poll.stop();
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(w->findChild<QProgressDialog*>("dlg進度"), nullptr) << "closed afterwards";
    EXPECT_EQ(rec.texts(), (QStringList{kAskBackup, "資料庫已備份成功!"}));
    EXPECT_EQ(ui::find<QLabel>(w.get(), "lbl備份時間")->text(), "2026/12/17  10:30:00");
    EXPECT_EQ(stored("備份時間"), "2026/12/17  10:30:00");
    // Compared with the picture from before the click: the time of this backup is stored only
    // after the copy succeeded, so the backup itself cannot contain it.
    expectSame(restored(target()), withoutSessions(before));

    // An existing file: "no" to overwriting keeps it and stores no time.
    writeAll(target(), "keep me");
    // A marker that no clock would produce, so even a time stored by mistake with the same fixed
    // clock would be noticed.
    c().exec("UPDATE 系統資料 SET 備份時間 = 'earlier'");
    rec.clear();
    rec.answer(msg::Answer::Yes);
    rec.answer(msg::Answer::No);
    ui::click(button("cmd資料備份"));
    EXPECT_EQ(rec.texts(), (QStringList{kAskBackup, "這個檔案已經存在, 您確定要覆蓋?"}));
    for (const RecordedMessage& m : rec.all()) EXPECT_EQ(m.defaultAnswer, msg::Answer::Yes) << "the design's questions";
    EXPECT_EQ(readAll(target()), "keep me");
    EXPECT_EQ(stored("備份時間"), "earlier");

    // "No" to the first question does nothing.
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::click(button("cmd資料備份"));
    EXPECT_EQ(rec.texts(), QStringList{kAskBackup});
    EXPECT_EQ(readAll(target()), "keep me");
}

// What is pressed while the backup runs (queued as its question is answered: the button again,
// another job's button, 瀏覽, Esc, the close box) is dropped: one backup, its one message, and the
// window stays open.
TEST_F(MaintenanceWindow, InputQueuedWhileTheBackupRunsIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(frm系統維護作業* w)> queue;
    };
    const Case cases[] = {
        {"資料備份 again", [](frm系統維護作業* w) { ui::queueSystemClick(ui::find<QPushButton>(w, "cmd資料備份")); }},
        {"資料備份 again, posted", [](frm系統維護作業* w) { ui::queueClick(ui::find<QPushButton>(w, "cmd資料備份")); }},
        {"資料重整, posted", [](frm系統維護作業* w) { ui::queueClick(ui::find<QPushButton>(w, "cmd資料重整")); }},
        {"瀏覽, posted", [](frm系統維護作業* w) { ui::queueClick(ui::find<QPushButton>(w, "cmd瀏覽")); }},
        {"Esc, posted", [](frm系統維護作業* w) { ui::queueKey(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape); }},
        {"the close box", [](frm系統維護作業* w) { ui::queueSystemClose(w); }},
    };
    ui::retype(ui::find<QLineEdit>(w.get(), "txt資料備份目錄名稱"), target());
    w->activateWindow();
    // Esc is sent to the widget with the focus, so the window is made active first; if nothing has
    // the focus, the key goes to the window itself.
    QApplication::setActiveWindow(w.get());
    ui::settle();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // With the target gone there is no question about overwriting, so each case expects the
        // same two messages.
        QFile::remove(target());
        rec.clear();
        bool queued = false;
        rec.onMessage = [&](const RecordedMessage& m) {
            // The exchange queues the input at the first question only. If a second backup did
            // start, its question would queue nothing more, and the test would end with too many
            // messages instead of going round for ever.
            if (m.text == kAskBackup && !std::exchange(queued, true)) k.queue(w.get());
        };
        rec.answer(msg::Answer::Yes);
        ui::click(button("cmd資料備份"));
        // Gives input that was only held back, not dropped, time to arrive before the messages are
        // counted.
        ui::settle(20);
        // The handler refers to `queued` and `k`, which end with this round, so it is removed
        // before they do.
        rec.onMessage = {};
        EXPECT_EQ(rec.texts(), (QStringList{kAskBackup, "資料庫已備份成功!"}));
        ASSERT_TRUE(w->isVisible()) << "the window stays open";
        EXPECT_TRUE(QFile::exists(target()));
    }
}

TEST_F(MaintenanceWindow, AFailedBackupSaysSoAndStoresNoTime)
{
    writeAll(target(), "old");
    ui::retype(ui::find<QLineEdit>(w.get(), "txt資料備份目錄名稱"), target());
    SetBackupCopyHook([](const QString& p) { QFile f(p); f.resize(10); });
    // The target exists, so two answers are needed: one to start and one to overwrite. With the
    // error that makes the three messages counted below.
    rec.answer(msg::Answer::Yes);
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料備份"));
    ASSERT_EQ(rec.count(), 3);
    EXPECT_EQ(rec.lastTitle(), "錯誤");
    EXPECT_FALSE(rec.contains("資料庫已備份成功!"));
    EXPECT_EQ(readAll(target()), "old");
    EXPECT_EQ(ui::find<QLabel>(w.get(), "lbl備份時間")->text(), "");
    EXPECT_TRUE(c().scalar("SELECT 備份時間 FROM 系統資料").isNull());

    // The database itself is refused under 警告 before anything is asked about overwriting.
    if (info.engine == db::Engine::SQLite) {
        rec.clear();
        ui::retype(ui::find<QLineEdit>(w.get(), "txt資料備份目錄名稱"), info.path);
        rec.answer(msg::Answer::Yes);
        ui::click(button("cmd資料備份"));
        EXPECT_EQ(rec.texts(), (QStringList{kAskBackup, "您輸入的資料備份目錄名稱與為目前系統資料庫目錄一樣, 請重新輸入!!"}));
        EXPECT_EQ(rec.lastTitle(), "警告");
    }
}

// The progress dialog's 取消 stops the backup: the older file stays, nothing is left beside it and
// no time is stored.
TEST_F(MaintenanceWindow, TheUserCancelsABackupAndNothingChanges)
{
    writeAll(target(), "old");
    ui::retype(ui::find<QLineEdit>(w.get(), "txt資料備份目錄名稱"), target());
    // The copy goes on until the user has pressed 取消.
    std::atomic<bool> pressed{false};
    // Without this wait the copy of so small a database could be over before the button is
    // pressed, and the cancel would have nothing to stop.
    SetBackupCopyHook([&pressed](const QString&) {
        QElapsedTimer waited;
        waited.start();
        while (!pressed && waited.elapsed() < test::kPatienceMs) QThread::msleep(5);
    });
    QTimer press;
    press.setInterval(20);
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto* d = w->findChild<QProgressDialog*>("dlg進度");
        if (!d || !d->isVisible() || pressed) return;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == "取消") {
                // Set before the click, because handling the click may let events run and bring
                // the timer here again; the flag then turns it away. It also releases the waiting
                // copy.
                pressed = true;
                ui::click(b);
            }
    });
    press.start();
    rec.answer(msg::Answer::Yes);
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料備份"));
    press.stop();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(rec.texts(), (QStringList{kAskBackup, "這個檔案已經存在, 您確定要覆蓋?", "資料備份已取消, 原有的檔案未變更!"}));
    EXPECT_EQ(readAll(target()), "old");
    EXPECT_EQ(leftovers(), QStringList{"backup.bak"});
    EXPECT_EQ(ui::find<QLabel>(w.get(), "lbl備份時間")->text(), "");
    EXPECT_TRUE(c().scalar("SELECT 備份時間 FROM 系統資料").isNull());
}

// 資料還原: the backup chosen in the file dialog, a question naming it, and the data as the backup
// holds it; a cancelled file dialog or question changes nothing.
TEST_F(MaintenanceWindow, TheUserRestoresABackup)
{
    BackupDatabase(c(), info, target());
    const auto backedUp = contents(c());
    c().exec("DELETE FROM 片語資料");
    const QString ask = "※ 請務必確認其他人都離開本系統！\n\n確定以備份檔 " + target() + " 的資料取代目前資料庫的所有資料？";

    // An empty file name is how the recorder cancels the file dialog. This click must ask nothing,
    // so after both clicks the question has been recorded just once.
    rec.answerFile("");
    ui::click(button("cmd資料還原"));
    rec.answerFile(target());
    rec.answer(msg::Answer::No);
    ui::click(button("cmd資料還原"));
    EXPECT_EQ(rec.texts(), QStringList{ask});
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(rec.last().defaultAnswer, msg::Answer::No) << "Enter does not replace the data";
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 片語資料").toInt(), 0);

    // A backup cut short (a copy that ran out of room): refused with the check that found it,
    // under 警告, the database as it is; embedded, its size alone shows it before the question.
    const QByteArray whole = readAll(target());
    // Taking off 512 bytes leaves a broken last page: with pages of 4096 bytes, 40960 becomes
    // 40448, or 9.875 pages. The cut file is written without a digest beside it, so on the
    // embedded engine the size is what gives it away.
    writeAll(target("cut.bak"), whole.left(whole.size() - 512));
    rec.clear();
    rec.answerFile(target("cut.bak"));
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料還原"));
    ASSERT_EQ(rec.texts().size(), info.engine == db::Engine::SQLite ? 1 : 2);
    EXPECT_TRUE(rec.lastText().startsWith("備份檔 " + target("cut.bak") + (info.engine == db::Engine::SQLite ? " 不完整 (" : " 無法解開 (")))
        << rec.lastText().toStdString();
    EXPECT_EQ(rec.lastTitle(), "警告");
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 片語資料").toInt(), 0);

    rec.clear();
    rec.answerFile(target());
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料還原"));
    EXPECT_EQ(rec.texts(), (QStringList{ask, "資料庫已還原成功, 請重新啟動本系統!"}));
    expectSame(contents(c()), backedUp);
}

// What the user picks in a backup's place and is not one, on either engine: a folder, a file that
// is gone, an empty file and the other engine's backup are refused before the question, a backup
// lacking one of the program's tables after it; each under 警告, the database as it was.
TEST_F(MaintenanceWindow, WhatIsNoWholeBackupIsRefusedAndTheDatabaseStays)
{
    const bool embedded = info.engine == db::Engine::SQLite;
    // A database of its own, so that dropping a table from it leaves the one under test whole
    // while still giving a genuine backup that lacks a table.
    const db::ConnectionInfo other = test::freshDatabase();
    {
        auto oc = db::open(other);
        oc->exec("DROP TABLE 片語資料");
        BackupDatabase(*oc, other, target("lacking.bak"));
    }
    db::closeCached();
    ASSERT_TRUE(QDir().mkdir(target("folder.bak")));
    {
        QFile empty(target("empty.bak"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    // A whole backup with a byte changed in its middle, and one whose digest file was changed.
    BackupDatabase(c(), info, target("altered.bak"));
    QByteArray altered = readAll(target("altered.bak"));
    // Exclusive-or with a value other than zero changes the byte whatever it was, and the file
    // keeps its length, so the size cannot give the change away.
    altered[altered.size() / 2] = char(altered[altered.size() / 2] ^ 0x5a);
    writeAll(target("altered.bak"), altered);
    BackupDatabase(c(), info, target("redigested.bak"));
    if (embedded) {
        QByteArray digest = readAll(target("redigested.bak.digest"));
        // The prefix is 12 characters long with its blank, so `at` is the first digit of the
        // digest. Swapping it for another valid digit keeps the file well formed: the refusal is
        // then for a digest that does not match, not for one that cannot be read.
        const qsizetype at = digest.indexOf("blake2b-256 ") + 12;
        digest[at] = digest[at] == '0' ? '1' : '0';
        writeAll(target("redigested.bak.digest"), digest);
    }
    // A whole backup cut by its last byte, and the other engine's backup (the server's archive, an
    // embedded file without a key), whole pages long.
    BackupDatabase(c(), info, target("cut.bak"));
    // The digest file stays beside the shortened backup, so on the embedded engine the refusal
    // speaks of the digest and comes before the question. altered.bak, whose length is unchanged,
    // is found out only after it.
    writeAll(target("cut.bak"), readAll(target("cut.bak")).chopped(1));
    // Only the opening bytes tell the engines apart; the zeros fill the file to 16384 bytes, four
    // whole pages, so that it is not refused for its size. The length 16 is given because the
    // SQLite mark ends in a zero byte, at which a plain literal would stop.
    writeAll(target("other-engine.bak"), QByteArray(embedded ? "PGDMP" : QByteArray("SQLite format 3\0", 16)).leftJustified(4 * 4096, '\0'));
    // Done after the backups were made, so the live data differs from them: a restore that went
    // through despite its refusal would bring the deleted rows back and fail the comparison.
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    struct Case {
        QString file;
        QString refusal;
        // Whether the refusal comes only after the user has agreed to replace the data; the
        // recorder then holds two messages instead of one.
        bool asked;
    };
    const Case cases[] = {
        {target("folder.bak"), target("folder.bak") + " 是一個目錄, 請輸入備份檔名稱!!", false},
        {target("gone.bak"), "備份檔 " + target("gone.bak") + " 不存在, 請重新輸入!!", false},
        {target("empty.bak"),
         embedded ? "備份檔 " + target("empty.bak") + " 不完整 (0 位元組, 不是整數個資料頁), 無法還原!!"
                  : target("empty.bak") + " 不是本系統的資料庫備份檔!!",
         false},
        {target("lacking.bak"),
         QStringLiteral("還原後的資料庫未通過檢查 (缺少資料表 片語資料), %1").arg(embedded ? "已放回原來的資料庫!!" : "資料庫未變更!!"), true},
        {target("altered.bak"),
         "備份檔 " + target("altered.bak") + (embedded ? " 與備份時記下的檢查碼不符 (檔案不完整或已被改動), 無法還原!!" : " 無法解開 (密碼與資料庫不同，或檔案損壞), 無法還原!!"),
         true},
        {target("cut.bak"),
         "備份檔 " + target("cut.bak") + (embedded ? " 與備份時記下的檢查碼不符 (檔案不完整或已被改動), 無法還原!!" : " 無法解開 (檔案不完整), 無法還原!!"), !embedded},
        {target("other-engine.bak"),
         "備份檔 " + target("other-engine.bak") +
             (embedded ? " 是資料庫伺服器的備份檔, 不是本機資料庫的備份檔, 無法還原!!" : " 是本機資料庫的備份檔, 不是資料庫伺服器的備份檔, 無法還原!!"),
         false},
        // The server's backup has no digest file: its seal is its check.
        {target("redigested.bak"), "備份檔 " + target("redigested.bak") + " 與備份時記下的檢查碼不符 (檔案不完整或已被改動), 無法還原!!", true},
    };
    for (const Case& k : cases) {
        if (!embedded && k.file == target("redigested.bak")) continue;
        SCOPED_TRACE(k.file.toStdString());
        rec.clear();
        rec.answerFile(k.file);
        rec.answer(msg::Answer::Yes);
        ui::click(button("cmd資料還原"));
        ASSERT_EQ(rec.texts().size(), k.asked ? 2 : 1);
        EXPECT_EQ(rec.lastText(), k.refusal);
        EXPECT_EQ(rec.lastTitle(), "警告");
        db::closeCached();
        expectSame(contents(c()), live);
    }
}

// A backup that a later version of the program made (its database holds schema steps this one
// lacks) is refused after the question, under 警告, naming the steps; the database stays as it is.
TEST_F(MaintenanceWindow, ALaterVersionsBackupIsRefused)
{
    // Embedded, the later version's database is a file copy of a backup and keeps the password of
    // `info`; on the server it is a separate new database that is backed up with the extra steps
    // in it.
    db::ConnectionInfo later = info.engine == db::Engine::SQLite ? info : test::freshDatabase();
    if (info.engine == db::Engine::SQLite) {
        BackupDatabase(c(), info, target());
        later.path = target("later.db");
        ASSERT_TRUE(QFile::copy(target(), later.path));
    }
    {
        // The block closes the connection before the file is moved below, so that the added rows
        // are in the file itself and not in a log beside it.
        auto own = db::open(later);
        own->exec("INSERT INTO schema_migrations (area, number) VALUES ('master', 9999), ('sales', 9998)");
        if (info.engine != db::Engine::SQLite) BackupDatabase(*own, later, target());
    }
    if (info.engine == db::Engine::SQLite) {
        db::closeCached();
        // The edited file no longer matches the digest made for the first backup. Left in place,
        // the digest would cause the refusal and the check of the schema steps would not be
        // reached.
        ASSERT_TRUE(QFile::remove(target()) && QFile::remove(target() + ".digest"));
        ASSERT_TRUE(QFile::rename(later.path, target()));
    }
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    rec.answerFile(target());
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料還原"));
    ASSERT_EQ(rec.texts().size(), 2);
    EXPECT_EQ(rec.lastText(), QStringLiteral("還原後的資料庫未通過檢查 (由較新版本的程式建立, 含本程式沒有的資料庫更新 master 9999, sales 9998), %1")
                                  .arg(info.engine == db::Engine::SQLite ? "已放回原來的資料庫!!" : "資料庫未變更!!"));
    EXPECT_EQ(rec.lastTitle(), "警告");
    db::closeCached();
    expectSame(contents(c()), live);
}

// On the server a plain pg_dump archive is restored only after a question that names what it is
// (the database it came from, the company it holds); No leaves the database as it is.
TEST_F(MaintenanceWindow, APlainArchiveIsRestoredOnlyAfterTheAdministratorReadWhatItIs)
{
    if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's dump";
    QProcess dump;
    dump.start("pg_dump", {"--format=custom", "--host", info.host, "--port", QString::number(info.port), "--username", info.user, "--file",
                           target("plain.dump"), "--dbname", info.database});
    ASSERT_TRUE(dump.waitForFinished(60000));
    ASSERT_EQ(dump.exitCode(), 0);
    // Taken before the phrases are deleted, so it is the picture of what the archive holds and
    // what the restore has to bring back.
    const auto dumped = contents(c());
    c().exec("DELETE FROM 片語資料");
    rec.answerFile(target("plain.dump"));
    rec.answer(msg::Answer::No);
    ui::click(button("cmd資料還原"));
    ASSERT_EQ(rec.texts().size(), 1);
    // Only the beginning is compared, because the text goes on with a time that the test cannot
    // know beforehand.
    EXPECT_TRUE(rec.lastText().startsWith("備份檔 " + target("plain.dump") + " 不是本系統加密的備份檔, 而是伺服器資料庫「" + info.database + "」於 "))
        << rec.lastText().toStdString();
    EXPECT_TRUE(rec.lastText().contains("公司名稱「臺北紙業股份有限公司」")) << rec.lastText().toStdString();
    EXPECT_EQ(rec.last().defaultAnswer, msg::Answer::No) << "Enter does not restore it";
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 片語資料").toInt(), 0);

    rec.clear();
    rec.answerFile(target("plain.dump"));
    rec.answer(msg::Answer::Yes);
    // Two agreements are needed here, the first to the question about the plain archive and the
    // second to replacing the data; the success message is the third text.
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料還原"));
    ASSERT_EQ(rec.texts().size(), 3);
    EXPECT_EQ(rec.lastText(), "資料庫已還原成功, 請重新啟動本系統!");
    db::closeCached();
    expectSame(contents(c()), dumped);
}

// A plain archive on which pg_restore does not end (as on one damaged archive) keeps no window
// waiting: its inspection runs behind the progress dialog, whose 取消 stops it before anything is
// asked, the database as it was.
TEST_F(MaintenanceWindow, TheUserCancelsTheInspectionOfAnArchiveThatPgRestoreDoesNotEnd)
{
    if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's dump";
    dumpPlainArchive(info, target("plain.dump"));
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    // Hangs the first call of pg_restore in one round and the second in the other; both must fall
    // within the inspection, as no question may have been asked by then.
    for (const int hangAt : {1, 2}) {
        SCOPED_TRACE(hangAt);
        // Made before the click, since a program is looked up on PATH when it is started, and gone
        // at the end of the round, so the next round counts its calls from 1 again.
        const HangingTool tool(dir.filePath(QStringLiteral("tools-%1").arg(hangAt)), "pg_restore", hangAt);
        bool pressed = false;
        QTimer press;
        press.setInterval(20);
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* d = w->findChild<QProgressDialog*>("dlg進度");
            if (!d || !d->isVisible() || pressed || !tool.reached()) return;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == "取消") {
                    pressed = true;
                    ui::click(b);
                }
        });
        press.start();
        rec.clear();
        rec.answerFile(target("plain.dump"));
        rec.answer(msg::Answer::Yes);
        rec.answer(msg::Answer::Yes);
        QElapsedTimer took;
        took.start();
        ui::click(button("cmd資料還原"));
        press.stop();
        // The tool sits for 20 s, so an end within 10 s shows that the cancel stopped it and did
        // not simply wait for it.
        EXPECT_LT(took.elapsed(), 10000);
        EXPECT_TRUE(pressed);
        // Two agreements were queued, yet the notice of the cancel is the only message: the
        // inspection ended before any question.
        EXPECT_EQ(rec.texts(), QStringList{"資料還原已取消, 資料庫未變更!"});
        EXPECT_EQ(w->findChild<QProgressDialog*>("dlg進度"), nullptr);
        db::closeCached();
        expectSame(contents(c()), live);
    }
}

// Pictures only (ZELVORA_SHOTS_DIR, --gtest_also_run_disabled_tests): the window at both widths
// and its progress dialog with the cancel while a backup runs.
TEST_F(MaintenanceWindow, DISABLED_ScreenShots)
{
    const QString shots = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    if (shots.isEmpty()) GTEST_SKIP() << "ZELVORA_SHOTS_DIR";
    for (const int width : {1024, 1366}) {
        // The window takes six tenths of the screen's width, in whole pixels: 614 for 1024 and 819
        // for 1366.
        w->resize(width * 6 / 10, w->height());
        ui::settle();
        w->grab().save(QDir(shots).filePath(QStringLiteral("frm系統維護作業-%1.png").arg(width)));
    }
    ui::retype(ui::find<QLineEdit>(w.get(), "txt資料備份目錄名稱"), target());
    // The copy is held for 600 ms and the single shot comes after 300 ms, so the picture is taken
    // while the dialog is up.
    SetBackupCopyHook([](const QString&) { QThread::msleep(600); });
    QTimer grab;
    grab.setSingleShot(true);
    grab.setInterval(300);
    QObject::connect(&grab, &QTimer::timeout, [&] {
        if (auto* d = w->findChild<QProgressDialog*>("dlg進度")) {
            QCoreApplication::sendPostedEvents();   // its layout, as it is painted
            d->grab().save(QDir(shots).filePath("dlg進度-資料備份.png"));
        }
    });
    grab.start();
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料備份"));
}

TEST_F(MaintenanceWindow, CompactionAsTheUserRunsIt)
{
    signIn("ws-other", "小王");
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料重整"));
    EXPECT_EQ(rec.texts(), (QStringList{kAskCompact, "尚有其他人使用本系統 (小王), 請其他電腦退出軟體!!"}));
    EXPECT_EQ(ui::find<QLabel>(w.get(), "lbl重整時間")->text(), "");
    EXPECT_TRUE(c().scalar("SELECT 重整時間 FROM 系統資料").isNull());

    c().exec("DELETE FROM SYSUSER WHERE ID = 'ws-other'");
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料重整"));
    EXPECT_EQ(rec.texts(), (QStringList{kAskCompact, "資料庫已重整成功!"}));
    EXPECT_EQ(ui::find<QLabel>(w.get(), "lbl重整時間")->text(), "2026/12/17  10:30:00");
    EXPECT_EQ(stored("重整時間"), "2026/12/17  10:30:00");
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 片語資料").toInt(), 40);
}

TEST_F(MaintenanceWindow, CompactionRunsTheReorganisationWhichStopsAtAFailedStep)
{
    // The text holds one '2' for each step already done, so '22' makes the run begin at step 3.
    c().exec("UPDATE 公司基本資料 SET 選項 = '22'");
    SetFixupStepHook([](int s) {
        // Thrown as step 5 is reached: steps 3 and 4 have added their marks by then, which gives
        // '2222'. The failure is shown under the step's own title, and the compaction still goes
        // on to its success message.
        if (s == 5) throw std::runtime_error("磁碟已滿");
    });
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料重整"));
    SetFixupStepHook({});
    EXPECT_EQ(rec.texts(), (QStringList{kAskCompact, "磁碟已滿", "資料庫已重整成功!"}));
    EXPECT_EQ(rec.messages().at(1).title, "修正資料5錯誤");
    EXPECT_EQ(c().scalar("SELECT 選項 FROM 公司基本資料").toString(), "2222") << "steps 3 and 4 done; 5 is tried next time";
    EXPECT_EQ(stored("重整時間"), "2026/12/17  10:30:00");

    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料重整"));
    EXPECT_EQ(rec.texts(), (QStringList{kAskCompact, "資料庫已重整成功!"}));
    // The second run takes up the work at step 5 and goes through to step 21, so the text ends
    // with 21 marks.
    EXPECT_EQ(c().scalar("SELECT 選項 FROM 公司基本資料").toString(), QString(21, '2'));
}

// A fixed repair that fails takes every fixed repair of the run back with it and runs no fix-up
// step; the compaction still ends with its success message.
TEST_F(MaintenanceWindow, AFailedFixedRepairIsReportedAndNoStepRuns)
{
    // One mark means that the later steps are still due, so an empty list of steps run can only
    // come from the failed repair.
    c().exec("UPDATE 公司基本資料 SET 選項 = '2'");
    test::InsertRow(c(), "銷貨出庫資料", std::vector<std::pair<const char*, QVariant>>{{"出庫單號", "B1"}, {"借方會計科目", ""}});
    test::InsertRow(c(), "片語資料", std::vector<std::pair<const char*, QVariant>>{{"代號", "02-001"}, {"類別", "02-規格單位"}, {"內容", "吋"}});
    // Makes each deletion from this table fail, and with it the repair that would remove the
    // phrase inserted above. The empty account in the other row belongs to an earlier repair,
    // whose change must be undone.
    failOn("片語資料", "DELETE");
    std::vector<int> ran;
    SetFixupStepHook([&](int s) { ran.push_back(s); });
    rec.answer(msg::Answer::Yes);
    ui::click(button("cmd資料重整"));
    SetFixupStepHook({});
    ASSERT_EQ(rec.count(), 3) << rec.texts().join(" | ").toStdString();
    EXPECT_EQ(rec.messages().at(1).title, "檢核工單資料錯誤");
    EXPECT_EQ(rec.messages().at(1).icon, msg::Icon::Critical);
    EXPECT_TRUE(rec.messages().at(1).text.contains("blocked by test")) << rec.messages().at(1).text.toStdString();
    EXPECT_EQ(rec.messages().at(2).text, "資料庫已重整成功!");
    EXPECT_TRUE(ran.empty()) << "no fix-up step runs after a failed fixed repair";
    EXPECT_EQ(c().scalar("SELECT 選項 FROM 公司基本資料").toString(), "2");
    EXPECT_EQ(c().scalar("SELECT 借方會計科目 FROM 銷貨出庫資料").toString(), "") << "the repairs before the failed one are rolled back";
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 片語資料 WHERE 類別 = '02-規格單位'").toInt(), 1);
    EXPECT_EQ(stored("重整時間"), "2026/12/17  10:30:00");
}

TEST_F(MaintenanceWindow, TheSignedInUserChangesTheirPassword)
{
    addUser("A01", "王大明", "Y", {}, {}, {}, HashPassword("old-pw"));
    EditLogin([](LoginSettings& s) { s.user.code = "A01"; });
    struct Case {
        const char *old, *fresh, *again, *message;
    };
    // The order matters: the rows that are refused come first and must leave the old password
    // valid, as the last row needs it to succeed. Blanks alone count as an empty password.
    const Case cases[] = {
        {"old-pw", "", "", "新的密碼不可為空白, 請重新輸入!"},
        {"old-pw", "   ", "   ", "新的密碼不可為空白, 請重新輸入!"},
        {"old-pw", "new-pw", "new-px", "新的密碼與確認新的密碼不同, 請重新輸入!"},
        {"wrong", "new-pw", "new-pw", "舊的密碼錯誤, 請重新輸入!"},
        {"old-pw", "new-pw", "new-pw", "密碼已變更!"},
    };
    for (const char* name : {"txt舊的密碼", "txt新的密碼", "txt確認新的密碼"}) {
        auto* box = ui::find<QLineEdit>(w.get(), name);
        ui::retype(box, "ab1");
        // Three typed characters show as three asterisks, so what was entered is never readable on
        // the screen.
        EXPECT_EQ(box->displayText(), "***") << name;
        EXPECT_EQ(box->maxLength(), 20) << name;
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        ui::retype(ui::find<QLineEdit>(w.get(), "txt舊的密碼"), k.old);
        ui::retype(ui::find<QLineEdit>(w.get(), "txt新的密碼"), k.fresh);
        ui::retype(ui::find<QLineEdit>(w.get(), "txt確認新的密碼"), k.again);
        rec.clear();
        ui::click(button("cmd變更密碼"));
        EXPECT_EQ(rec.texts(), QStringList{k.message});
    }
    const QString stored = c().scalar("SELECT 密碼 FROM 使用者資料 WHERE 代號 = 'A01'").toString();
    // The stored value is checked through VerifyPassword and not compared with a hash made here,
    // which works even where each hash has a salt of its own.
    EXPECT_TRUE(VerifyPassword("new-pw", stored));
    EXPECT_FALSE(VerifyPassword("old-pw", stored));
    EXPECT_FALSE(stored.contains("new-pw")) << "only the hash is stored";
    EXPECT_EQ(ui::find<QLineEdit>(w.get(), "txt新的密碼")->text(), "");
}

TEST_F(MaintenanceWindow, BrowseChoosesTheTarget)
{
    auto* box = ui::find<QLineEdit>(w.get(), "txt資料備份目錄名稱");
    const QString proposed = box->text();
    // No file answer is queued, which the recorder treats as a cancelled dialog; the proposed path
    // has to survive that.
    ui::click(button("cmd瀏覽"));   // cancelled
    EXPECT_EQ(box->text(), proposed);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().kind, RecordedMessage::Kind::File);

    rec.answerFile(target("chosen.bak"));
    ui::click(button("cmd瀏覽"));
    EXPECT_EQ(box->text(), target("chosen.bak"));
}

TEST_F(MaintenanceWindow, ToolsOpenTheirWindowsOrSayTheyAreNotBuiltAndTheToolbarCloses)
{
    for (const char* name : {"scmd資料匯入", "scmd資料轉檔"}) {
        SCOPED_TRACE(name);
        rec.clear();
        ui::click(button(name));
        EXPECT_EQ(rec.texts(), QStringList{"此功能尚未提供"});
    }
    for (auto [name, form] : {std::pair{"scmd系統設定", "frm系統設定"}, std::pair{"scmd清除資料", "frm資料庫資料清除"},
                              std::pair{"scmd資料匯出", "frm資料匯出"}}) {
        SCOPED_TRACE(name);
        rec.clear();
        QString opened;
        // Set up before the click, because the click does not return while the modal window is
        // open. The callback notes which window it is and rejects it, which lets the click go on.
        whenModalOver(w.get(), [&](QWidget* m) {
            opened = m->objectName();
            static_cast<QDialog*>(m)->reject();
        });
        ui::click(button(name));
        EXPECT_EQ(opened, form);
        EXPECT_TRUE(rec.texts().isEmpty());
    }
    ui::click(toolButton(w.get(), "exit"));
    EXPECT_FALSE(w->isVisible());
}

} // namespace
