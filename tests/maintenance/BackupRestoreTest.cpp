// Backups cancelled half-way, the copies killed backups leave, the server's sealed backups, and a
// database restored from a backup.
#include "MaintenanceFixture.h"
#include "maintenance/BackupCipher.h"
#include "maintenance/BackupFolder.h"
#include "maintenance/DataClearing.h"
#include "maintenance/Maintenance.h"
#include "common/core/globals.h"
#include "db/Settings.h"
#include "db/Table.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <atomic>
#include <fcntl.h>
#include <random>
#include <set>
#include <thread>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

namespace backup_restore_test {

using namespace maintenancetest;

class BackupRestore : public BackupTest {
protected:
    // A progress that cancels at its first report of `percent` or more.
    static MaintenanceProgress cancelFrom(int percent)
    {
        return [percent](int p, const QString&) {
            if (p >= percent) throw WorkCancelled();
        };
    }
    // Holds the lock a running backup holds on its copy, as another process would.
    static int holdAsWriter(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_len = 1;
        EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
        return fd;
    }
};

// Cancelled at any report before the copy takes the target's place: the older backup stays as it
// was, nothing is left beside it and the database is as it was. Cancelled once it is in place, the
// backup is done.
TEST_F(BackupRestore, ACancelledBackupLeavesTheOlderBackupAndNothingElse)
{
    seed();
    const auto before = contents(c());
    const QByteArray old = "an older backup";
    for (const int percent : {0, 30, 61, 92, 96}) {
        SCOPED_TRACE(percent);
        writeAll(target(), old);
        EXPECT_THROW(BackupDatabase(c(), info, target(), cancelFrom(percent)), WorkCancelled);
        EXPECT_EQ(readAll(target()), old);
        EXPECT_EQ(leftovers(), QStringList{"backup.bak"});
        EXPECT_FALSE(c().inTransaction());
    }
    expectSame(contents(c()), before);
    // Owner-only whatever the process's umask lets others read.
    const mode_t mask = ::umask(022);
    BackupDatabase(c(), info, target(), cancelFrom(100));
    ::umask(mask);
    EXPECT_EQ(QFileInfo(target()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    expectSame(restored(target()), withoutSessions(before));
}

// Only this program's temporary copies go, and none that a backup still writes: the name says
// whose it is, the lock whether it is written.
TEST_F(BackupRestore, StaleCopiesAreSweptButNotOneBeingWrittenNorAnyOtherFile)
{
    seed();
    QDir(dir.path()).mkpath("elsewhere");
    writeAll(dir.filePath("elsewhere/kept.db"), "not ours");
    const QStringList stale{".backup.bak.zelvora-AbC123", ".backup.bak.zelvora-AbC123-journal", ".old.db.zelvora-Zz9Zz9",
                            ".gone.db.zelvora-QqQ111-wal"};
    const QStringList kept{"backup.bak.zelvora-AbC123", ".backup.bak.zelvora-AbC12", ".backup.bak.zelvora-AbC1234", ".notes.txt",
                           ".backup.bak.zelvora-Held01", "backup.bak", "elsewhere"};
    for (const QString& name : stale) writeAll(dir.filePath(name), "stale");
    for (const QString& name : kept)
        if (name != "elsewhere") writeAll(dir.filePath(name), "kept");
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere/kept.db"), dir.filePath(".link.zelvora-LnK111")));
    const int held = holdAsWriter(dir.filePath(".backup.bak.zelvora-Held01"));

    BackupDatabase(c(), info, target());
    QStringList expected = kept;
    expected << ".link.zelvora-LnK111";
    if (info.engine == db::Engine::SQLite) expected << "backup.bak.digest";
    expected.sort();
    QStringList now = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    now.sort();
    EXPECT_EQ(now, expected);
    EXPECT_EQ(readAll(dir.filePath("elsewhere/kept.db")), "not ours");

    // Once its writer is gone, the held copy is stale too; at start the program's folder and every
    // folder a backup went to are swept.
    ::close(held);
    writeAll(QDir(db::programFolder()).filePath(".清除前備份-1151217-080000.db.zelvora-Kill01"), "stale");
    SweepStaleBackupCopiesEverywhere();
    EXPECT_FALSE(QFile::exists(dir.filePath(".backup.bak.zelvora-Held01")));
    EXPECT_FALSE(QFile::exists(QDir(db::programFolder()).filePath(".清除前備份-1151217-080000.db.zelvora-Kill01")));
    EXPECT_TRUE(QFile::exists(dir.filePath(".backup.bak.zelvora-AbC12")));
}

// The server's backup is sealed with the database password: pg_restore cannot read it, and a
// sealed file altered, cut short or opened with another password is refused before anything is
// restored.
TEST_F(BackupRestore, TheServersBackupIsSealedWithTheDatabasePassword)
{
    if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's dump";
    seed();
    BackupDatabase(c(), info, target());
    const QByteArray sealed = readAll(target());
    EXPECT_TRUE(IsEncryptedBackup(sealed));
    EXPECT_FALSE(sealed.startsWith("PGDMP"));
    QProcess list;
    list.start("pg_restore", {"--list", target()});
    ASSERT_TRUE(list.waitForFinished(30000));
    EXPECT_NE(list.exitCode(), 0) << "pg_restore reads no table of contents in it";

    const auto live = contents(c());
    db::ConnectionInfo other = info;
    other.password = "another password";
    struct Case {
        const char* what;
        QByteArray bytes;
        db::ConnectionInfo as;
    };
    QByteArray flipped = sealed;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    const Case cases[] = {{"a byte altered", flipped, info}, {"cut short", sealed.left(sealed.size() - 20), info}, {"another password", sealed, other}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        writeAll(target("tampered.dump"), k.bytes);
        EXPECT_ANY_THROW(RestoreDatabase(c(), k.as, target("tampered.dump")));
        db::closeCached();
        expectSame(contents(c()), live);
    }
}

// A plain archive of pg_dump's (the backups made before they were sealed) is restored only as the
// administrator confirmed it; what it is comes from the archive itself (the database it was made
// from, when, the company it holds). One that holds no database of this program is refused.
TEST_F(BackupRestore, APlainArchiveOfTheServerIsRestoredOnlyOnceConfirmed)
{
    if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's dump";
    seed();
    for (const char* name : {"王", "李", "陳"}) c().exec("INSERT INTO 檢驗資料 (業務員) VALUES (?)", {QString::fromUtf8(name)});
    auto dumpOf = [&](const QString& database, const QString& file) {
        QProcess dump;
        dump.start("pg_dump", {"--format=custom", "--host", info.host, "--port", QString::number(info.port), "--username", info.user,
                               "--file", file, "--dbname", database});
        ASSERT_TRUE(dump.waitForFinished(60000));
        ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
    };
    dumpOf(info.database, target("plain.dump"));
    const auto dumped = contents(c());
    c().exec("DELETE FROM 片語資料");
    const auto later = contents(c());

    const BackupFile kind = InspectBackup(info, target("plain.dump"));
    EXPECT_EQ(kind.kind, BackupFile::Kind::PlainArchive);
    EXPECT_TRUE(kind.description.startsWith("伺服器資料庫「" + info.database + "」於 ")) << kind.description.toStdString();
    EXPECT_TRUE(kind.description.endsWith("的未加密 pg_dump 備份檔, 公司名稱「臺北紙業股份有限公司」")) << kind.description.toStdString();
    EXPECT_EQ(test::RefusalOf([&] { RestoreDatabase(c(), info, target("plain.dump")); }),
              "備份檔 " + target("plain.dump") + " 不是本系統加密的備份檔 (" + kind.description + "), 未經確認不還原!!");
    db::closeCached();
    expectSame(contents(c()), later);

    // Confirmed, a plain archive cut short or with a byte changed is refused all the same, a byte
    // changed in a definition too where what it makes is still valid (a view selecting the numeral
    // 2. in place of a column, an index under another name, a column's default, a sequence's step),
    // and a sequence set below the numbers its column holds.
    const QByteArray whole = readAll(target("plain.dump"));
    QByteArray changed = whole;
    // In the statement that loads a table's data (most of the archive is its table of contents,
    // much of it statements no restore runs, a byte anywhere in which goes unnoticed).
    const qsizetype copy = whole.indexOf("COPY public.\"片語資料\"");
    ASSERT_GE(copy, 0);
    changed[copy + 5] = char(changed[copy + 5] ^ 0x5a);
    QByteArray inView = whole;
    static const QRegularExpression aliasedColumn(R"(CREATE VIEW [^\n]* AS\n SELECT ([a-z])\.")");
    const QRegularExpressionMatch view = aliasedColumn.match(QString::fromLatin1(whole));
    ASSERT_TRUE(view.hasMatch());
    inView[view.capturedStart(1)] = '2';
    QByteArray inIndex = whole;
    const qsizetype index = whole.indexOf("CREATE INDEX \"");
    ASSERT_GE(index, 0);
    const qsizetype underscore = whole.indexOf('_', index);
    ASSERT_LT(underscore, whole.indexOf(" ON ", index));
    inIndex[underscore] = 'x';
    auto digitChanged = [&](const QByteArray& before, char to) {
        QByteArray b = whole;
        const qsizetype at = whole.indexOf(before);
        EXPECT_GE(at, 0) << before.toStdString();
        if (at >= 0) b[at + before.size() - 1] = to;
        return b;
    };
    const QByteArray inDefault = digitChanged(" DEFAULT 0", '7');
    const QByteArray inStep = digitChanged("INCREMENT BY 1", '3');
    const QByteArray inSequenceSet = digitChanged("檢驗資料_序號_seq\"', 3", '2');
    // A table's data entry given another section, which pg_restore passes over.
    QByteArray inSection = whole;
    const qsizetype data = whole.indexOf(QByteArray("片語資料") + QByteArray("\0\x0a\0\0\0TABLE DATA\0\x03", 17));
    ASSERT_GE(data, 0);
    inSection[data + 12 + 5 + 12] = char(inSection[data + 12 + 5 + 12] ^ 0x5a);
    // Its head's compression (after the mark, version and sizes), which its table of contents is read without.
    QByteArray inCompression = whole;
    inCompression[13] = char(inCompression[13] ^ 0x20);
    // A statement naming a schema that is not there, or another database; the database's own entry
    // made another kind, whose statement (CREATE DATABASE) is then given to the server.
    QByteArray inSchema = whole;
    const qsizetype table = whole.indexOf("CREATE TABLE public.");
    ASSERT_GE(table, 0);
    inSchema[table + 16] = 'm';
    QByteArray inName = whole;
    const qsizetype function = whole.indexOf("CREATE FUNCTION public.jet_date()");
    ASSERT_GE(function, 0);
    inName[function + 29] = '.';   // another database's: public.jet_da.e()
    QByteArray inEntryKind = whole;
    const qsizetype entry = whole.indexOf(QByteArray("\0DATABASE\0", 10));
    ASSERT_GE(entry, 0);
    inEntryKind[entry + 5] = char(inEntryKind[entry + 5] ^ 0x5a);
    for (const auto& [what, bytes, why] :
         {std::tuple{"cut to two thirds", whole.left(whole.size() * 2 / 3), ""}, std::tuple{"cut a byte short", whole.left(whole.size() - 1), ""},
          std::tuple{"a byte changed", changed, ""}, std::tuple{"a byte changed in its compression", inCompression, ""},
          std::tuple{"a byte changed in a schema's name", inSchema, ""}, std::tuple{"a byte changed in an entry's kind", inEntryKind, ""},
          std::tuple{"a byte changed in a function's name", inName, ""},
          std::tuple{"a byte changed in a view", inView, "與本系統的定義不同"},
          std::tuple{"a byte changed in an index", inIndex, "與本系統的定義不同"},
          std::tuple{"a byte changed in a column's default", inDefault, "與本系統的定義不同"},
          std::tuple{"a byte changed in a sequence's step", inStep, "與本系統的定義不同"},
          std::tuple{"a table's data entry in another section", inSection, "pg_restore 未讀到資料表 片語資料 的資料"},
          std::tuple{"a sequence set below its column's numbers", inSequenceSet, "序列「檢驗資料_序號_seq」的下一個值 3 已在資料表「檢驗資料」中"}}) {
        SCOPED_TRACE(what);
        writeAll(target("damaged.dump"), bytes);
        const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, target("damaged.dump"), {}, true); });
        EXPECT_TRUE(refusal.startsWith("備份檔 " + target("damaged.dump") + " 不完整或已損壞 (") && refusal.endsWith(QString(why) + "), 無法還原!!"))
            << refusal.toStdString();
        db::closeCached();
        expectSame(contents(c()), later);
    }
    EXPECT_EQ(c().scalar("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'zelvora\\_reference\\_%'").toInt(), 0);

    RestoreDatabase(c(), info, target("plain.dump"), {}, true);
    db::closeCached();
    expectSame(contents(c()), dumped);

    // Another database's archive, without this program's tables.
    const db::ConnectionInfo other = test::emptyDatabase();
    db::open(other)->execScript("CREATE TABLE 公司基本資料 (公司名稱 TEXT); INSERT INTO 公司基本資料 VALUES ('別家公司')");
    dumpOf(other.database, target("other.dump"));
    EXPECT_EQ(test::RefusalOf([&] { InspectBackup(info, target("other.dump")); }),
              target("other.dump") + " 不是本系統的資料庫備份檔!!");
    EXPECT_EQ(test::RefusalOf([&] { RestoreDatabase(c(), info, target("other.dump"), {}, true); }),
              target("other.dump") + " 不是本系統的資料庫備份檔!!");
    db::closeCached();
    expectSame(contents(c()), dumped);
}

// A restore puts back every table as the backup holds it, the workstations signed in at the
// backup's moment gone (only this one stays signed in), so that clearing is not refused for them.
// A cancel, a file that is no backup and another workstation signed in change nothing.
TEST_F(BackupRestore, ARestorePutsBackTheBackupsDataWithOnlyThisWorkstationSignedIn)
{
    seed();
    signIn("ws-other", "小王");
    BackupDatabase(c(), info, target());
    const auto backedUp = contents(c());
    c().exec("DELETE FROM SYSUSER WHERE ID = 'ws-other'");
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    c().exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('Z', '999', '後來的')");
    c().exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");
    const auto later = contents(c());

    EXPECT_THROW(RestoreDatabase(c(), info, target(), cancelFrom(6)), WorkCancelled);
    db::closeCached();
    expectSame(contents(c()), later);

    writeAll(target("not-a-backup.db"), QByteArray(4096, 'x'));
    EXPECT_TRUE(test::RefusalOf([&] { RestoreDatabase(c(), info, target("not-a-backup.db")); }).contains("不是本系統的資料庫備份檔"));
    signIn("ws-third", "老李");
    EXPECT_EQ(test::RefusalOf([&] { RestoreDatabase(c(), info, target()); }), "尚有其他人使用本系統 (老李), 請其他電腦退出軟體!!");
    c().exec("DELETE FROM SYSUSER WHERE ID = 'ws-third'");
    db::closeCached();
    expectSame(contents(c()), later);

    std::vector<int> percents;
    RestoreDatabase(c(), info, target(), [&](int p, const QString&) { percents.push_back(p); });
    db::closeCached();
    auto want = withoutSessions(backedUp);
    for (auto& [table, rows] : want)
        if (table.compare("SYSUSER", Qt::CaseInsensitive) == 0) rows = later.at(table);
    expectSame(contents(c()), want);
    EXPECT_EQ(OtherWorkstations(c()), QStringList{});
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    if (info.engine == db::Engine::SQLite) EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(test::RefusalOf([&] { ClearDatabaseData(c(), info, 3, target("before-clearing.bak")); }), "");
}

// A backup made while another connection writes holds one moment of those writes: each of the
// writer's transactions adds a phrase to two categories, and the restored database has as many of
// the one as of the other, with the rest of its data as the backup found it.
TEST_F(BackupRestore, ABackupMadeWhileWritesRunRestoresOneMomentOfThem)
{
    seed();
    std::atomic<int> written{0};
    std::atomic<bool> stop{false};
    std::string failure;
    std::thread writer([&] {
        try {
            auto w = db::open(info);
            for (int n = 0; !stop; ++n) {
                db::Transaction tx(*w);
                for (const char* kind : {"W", "X"})
                    w->exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES (?, ?, '寫入中')", {QString::fromLatin1(kind), kind + QString::number(n)});
                tx.commit();
                ++written;
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    while (written < 20 && failure.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int before = written;
    BackupDatabase(c(), info, target());
    const int after = written;
    stop = true;
    writer.join();
    ASSERT_EQ(failure, "");
    EXPECT_GT(after, before) << "no write ran beside the backup";

    c().exec("DELETE FROM 片語資料 WHERE 類別 IN ('W', 'X')");
    RestoreDatabase(c(), info, target());
    db::closeCached();
    const int w = c().scalar("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = 'W'").toInt();
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = 'X'").toInt(), w);
    EXPECT_GE(w, before);
    EXPECT_LE(w, after);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = 'W' AND CAST(substr(代號, 2) AS INTEGER) >= ?", {w}).toInt(), 0);   // the first w of them
}

// A backup cut short (inside its head, by part of a page, by whole pages) or with one byte changed
// is refused before anything is replaced, by the check that finds it, and the database stays as it
// was. An embedded backup with its digest file is refused by the digest; without it (copied alone,
// or made by an older program) by its size against its pages, its key or the integrity check. A
// server's sealed backup is opened whole first.
TEST_F(BackupRestore, ABackupCutShortOrAlteredIsRefusedByTheCheckThatFindsIt)
{
    seed();
    BackupDatabase(c(), info, target());
    const QByteArray whole = readAll(target());
    const bool embedded = info.engine == db::Engine::SQLite;
    const QByteArray digest = embedded ? readAll(target() + ".digest") : QByteArray();
    if (embedded) ASSERT_FALSE(digest.isEmpty()) << "the digest is written beside the backup";
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    c().exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");
    const auto live = contents(c());
    const qsizetype page = 4096, pages = whole.size() / page;
    auto changed = [&](qsizetype at) {
        QByteArray b = whole;
        b[at] = char(b[at] ^ 0x5a);
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* refusal;   // without the digest file on the embedded engine
    };
    std::vector<Case> cases;
    if (embedded) {
        ASSERT_EQ(whole.size() % page, 0);
        ASSERT_GT(pages, 8);
        cases = {
            {"cut inside the header", whole.left(100), "不完整 (100 位元組, 不是整數個資料頁)"},
            {"cut 100 bytes short", whole.left(whole.size() - 100), "不是整數個資料頁"},
            {"cut 512 bytes short", whole.left(whole.size() - 512), "不是整數個資料頁"},
            {"cut 4095 bytes short", whole.left(whole.size() - 4095), "不是整數個資料頁"},
            {"cut by its last page", whole.left(whole.size() - page), "不完整或已損壞"},
            {"cut to half its pages", whole.left(pages / 2 * page), "不完整或已損壞"},
            {"a byte changed in its first page", changed(300), "不是本系統的資料庫備份檔, 或密碼與資料庫不同"},
            {"a byte changed in its middle page", changed(pages / 2 * page + 1000), "已損壞"},
            {"a byte changed in its last page", changed(whole.size() - page + 100), "已損壞"},
        };
    } else {
        cases = {
            {"cut inside the header", whole.left(40), "無法解開 (檔案不完整)"},
            {"cut after the header", whole.left(72), "無法解開 (檔案不完整)"},
            {"cut 100 bytes short", whole.left(whole.size() - 100), "無法解開 (檔案不完整)"},
            {"cut 1 byte short", whole.left(whole.size() - 1), "無法解開 (檔案不完整)"},
            {"a byte changed in its salt", changed(40), "無法解開 (密碼與資料庫不同，或檔案損壞)"},
            {"a byte changed in the middle", changed(whole.size() / 2), "無法解開 (密碼與資料庫不同，或檔案損壞)"},
            {"its last byte changed", changed(whole.size() - 1), "無法解開 (密碼與資料庫不同，或檔案損壞)"},
        };
    }
    const QString damaged = target("damaged.bak");
    for (const bool withDigest : embedded ? std::vector<bool>{true, false} : std::vector<bool>{false})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (withDigest ? ", with its digest" : ""));
            writeAll(damaged, k.bytes);
            QFile::remove(damaged + ".digest");
            if (withDigest) writeAll(damaged + ".digest", digest);
            const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, damaged); });
            EXPECT_TRUE(refusal.startsWith("備份檔 " + damaged) || refusal.startsWith(damaged)) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(withDigest ? "與備份時記下的檢查碼不符" : k.refusal)) << refusal.toStdString();
            EXPECT_EQ(readAll(damaged), k.bytes) << "the backup is read, not written";
            db::closeCached();
            expectSame(contents(c()), live);
            if (embedded) EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");
        }
    // The whole backup, with its digest or without, is restored; and restored again: reading it
    // changed nothing in it, its digest still holds.
    for (const bool withDigest : {true, false}) {
        writeAll(damaged, whole);
        QFile::remove(damaged + ".digest");
        if (withDigest && embedded) writeAll(damaged + ".digest", digest);
        RestoreDatabase(c(), info, damaged);
        db::closeCached();
        EXPECT_EQ(readAll(damaged), whole);
        EXPECT_EQ(contents(c()).at("片語資料").size(), 40);
    }
    EXPECT_EQ(leftovers(), (QStringList{backupFiles({"backup.bak"}) << "damaged.bak"}));
}

// Whatever else is offered to the embedded engine's restore in a backup's place is refused by the
// check that finds it, and the database stays as it was: a file damaged in other ways (pages
// zeroed or swapped, something appended, its first page alone, nothing), another installation's
// or a plain file, a file with none of the program's tables, one a later version of the program
// brought up to its schema, a folder, and the database itself under another name. A whole
// backup's digest beside a damaged file does not let it through either.
TEST_F(BackupRestore, AnyOtherFileInABackupsPlaceIsRefused)
{
    if (info.engine != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's file";
    seed();
    BackupDatabase(c(), info, target());
    const QByteArray whole = readAll(target());
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    const qsizetype page = 4096, pages = whole.size() / page;
    ASSERT_GT(pages, 8);
    auto zeroed = [&](qsizetype p) {
        QByteArray b = whole;
        b.replace(p * page, page, QByteArray(page, '\0'));
        return b;
    };
    QByteArray swapped = whole;
    swapped.replace(2 * page, page, whole.mid(3 * page, page));
    swapped.replace(3 * page, page, whole.mid(2 * page, page));
    QByteArray noise(page, Qt::Uninitialized);
    std::mt19937 rng(7);
    for (char& ch : noise) ch = char(rng());
    // Files the program's engine makes that are no backup of this database.
    auto made = [&](const QString& password, const std::function<void(db::Connection&)>& fill) {
        db::ConnectionInfo other = info;
        other.path = dir.filePath("made.db");
        other.password = password;
        QFile::remove(other.path);
        fill(*db::open(other));
        db::closeCached();
        return readAll(other.path);
    };
    auto ours = [](db::Connection& oc) { db::migrate(oc); };
    const QByteArray otherKey = made("another password", ours);
    const QByteArray plain = made(QString(), ours);
    const QByteArray foreign = made(info.password, [](db::Connection& oc) { oc.exec("CREATE TABLE 帳本 (代號 TEXT)"); });
    QByteArray newer;
    {
        db::ConnectionInfo later = info;
        later.path = dir.filePath("later.db");
        ASSERT_TRUE(QFile::copy(target(), later.path));
        db::open(later)->exec("INSERT INTO schema_migrations (area, number) VALUES ('master', 9999)");
        db::closeCached();
        newer = readAll(later.path);
    }
    const QString damaged = target("damaged.bak");
    struct Case {
        const char* what;
        std::function<void()> make;   // puts it at `damaged`
        const char* refusal;
        bool withDigest = true;       // also tried with the whole backup's digest beside it
    };
    auto bytes = [&](QByteArray b) { return [&, b] { writeAll(damaged, b); }; };
    const Case cases[] = {
        {"an empty file", bytes({}), "不完整 (0 位元組, 不是整數個資料頁)"},
        {"its first page alone", bytes(whole.left(page)), "不完整或已損壞 (開啟時: "},
        {"a middle page zeroed", bytes(zeroed(pages / 2)), "已損壞 (完整性檢查: "},
        {"its first page zeroed", bytes(zeroed(0)), "不是本系統的資料庫備份檔, 或密碼與資料庫不同"},
        {"its last page zeroed", bytes(zeroed(pages - 1)), "已損壞 (完整性檢查: "},
        {"two pages swapped", bytes(swapped), "已損壞 (完整性檢查: "},
        {"a page of noise appended", bytes(whole + noise), "其檔頭記載"},
        {"a few bytes appended", bytes(whole + "garbage"), "不是整數個資料頁"},
        {"sealed with another key", bytes(otherKey), "不是本系統的資料庫備份檔, 或密碼與資料庫不同"},
        {"a plain file", bytes(plain), "不是本系統的資料庫備份檔, 或密碼與資料庫不同"},
        {"none of the program's tables", bytes(foreign), "不是本系統的資料庫備份檔, 或密碼與資料庫不同"},
        {"a later version's", bytes(newer), "還原後的資料庫未通過檢查 (由較新版本的程式建立, 含本程式沒有的資料庫更新 master 9999), 已放回原來的資料庫!!", false},
        {"a folder", [&] { QDir().mkdir(damaged); }, "是一個目錄, 請輸入備份檔名稱!!", false},
        {"a symbolic link to the database", [&] { QFile::link(info.path, damaged); }, "您輸入的備份檔即是目前的系統資料庫", false},
        {"a hard link to the database",
         [&] { ASSERT_EQ(::link(QFile::encodeName(info.path).constData(), QFile::encodeName(damaged).constData()), 0); },
         "您輸入的備份檔即是目前的系統資料庫", false},
    };
    for (const Case& k : cases)
        for (const bool withDigest : {false, true}) {
            if (withDigest && !k.withDigest) continue;
            SCOPED_TRACE(std::string(k.what) + (withDigest ? ", a whole backup's digest beside it" : ""));
            QFile::remove(damaged);
            QDir().rmdir(damaged);
            QFile::remove(damaged + ".digest");
            k.make();
            if (withDigest) ASSERT_TRUE(QFile::copy(target() + ".digest", damaged + ".digest"));
            const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, damaged); });
            EXPECT_TRUE(refusal.contains(withDigest ? "與備份時記下的檢查碼不符" : k.refusal)) << refusal.toStdString();
            db::closeCached();
            expectSame(contents(c()), live);
            EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");
        }
}


// A page of an embedded backup that no check reads (one its deleted rows left free) and the cipher
// cannot read is met as the backup is copied in, in one transaction: the backup is refused as
// damaged and the database stays as it was.
TEST_F(BackupRestore, ABackupWithADamagedFreePageIsRefused)
{
    if (info.engine != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's file";
    seed();
    for (int i = 0; i < 200; ++i)
        c().exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('F', ?, ?)", {QString::number(i), QString(300, QChar(0x7d19))});
    c().exec("DELETE FROM 片語資料 WHERE 類別 = 'F'");
    const qsizetype free = c().scalar("PRAGMA freelist_count").toLongLong();
    ASSERT_GT(free, 8);
    BackupDatabase(c(), info, target());
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    // The rows' pages were the file's last ones.
    QByteArray damaged = readAll(target());
    const qsizetype page = 4096, at = (damaged.size() / page - free / 2) * page + 1000;
    damaged[at] = char(damaged[at] ^ 0x5a);
    writeAll(target("damaged.bak"), damaged);
    EXPECT_EQ(test::RefusalOf([&] { RestoreDatabase(c(), info, target("damaged.bak")); }),
              "備份檔 " + target("damaged.bak") + " 已損壞 (有資料頁無法讀取), 無法還原!!");
    db::closeCached();
    expectSame(contents(c()), live);
    EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(leftovers(), (QStringList{backupFiles({"backup.bak"}) << "damaged.bak"}));
}


// A backup of the other engine is refused as such, not as a damaged file, with nothing written: the
// server's sealed backup and its older plain archive on the embedded engine; on the server an
// embedded backup beside its digest file and an embedded file without a key. A sealed embedded
// backup alone cannot be told from any other file there.
TEST_F(BackupRestore, ABackupOfTheOtherEngineIsRefusedAsSuch)
{
    seed();
    const auto live = contents(c());
    const bool embedded = info.engine == db::Engine::SQLite;
    const QString offered = target("other-engine.bak");
    std::vector<std::pair<const char*, std::function<void()>>> cases;
    if (embedded) {
        // Four whole pages, so that its size alone would let it through.
        auto sealed = [&] {
            QByteArray out;
            BackupEncryptor sealer(info.password, [&](const char* p, size_t n) { out.append(p, qsizetype(n)); });
            const QByteArray archive = "PGDMP" + QByteArray(100, 'x');
            sealer.write(archive.constData(), size_t(archive.size()));
            sealer.finish();
            return out.leftJustified(4 * 4096, '\0');
        };
        cases = {{"the server's sealed backup", [&] { writeAll(offered, sealed()); }},
                 {"the server's plain archive", [&] { writeAll(offered, ("PGDMP" + QByteArray(100, 'x')).leftJustified(4 * 4096, '\0')); }}};
    } else {
        auto made = [&](const QString& password) {
            db::ConnectionInfo other;
            other.path = dir.filePath("other-engine.db");
            other.password = password;
            QFile::remove(other.path);
            std::unique_ptr<db::Connection> oc = db::open(other);
            db::migrate(*oc);
            QFile::remove(offered);
            BackupDatabase(*oc, other, offered);
            oc.reset();
            db::closeCached();
        };
        cases = {{"an embedded backup beside its digest", [&] { made(info.password); }},
                 {"an embedded file without a key", [&] {
                      made(QString());
                      QFile::remove(offered + ".digest");
                  }}};
    }
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        make();
        const QByteArray bytes = readAll(offered);
        const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, offered); });
        EXPECT_TRUE(refusal.startsWith("備份檔 " + offered)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(embedded ? "是資料庫伺服器的備份檔, 不是本機資料庫的備份檔" : "是本機資料庫的備份檔, 不是資料庫伺服器的備份檔"))
            << refusal.toStdString();
        EXPECT_EQ(readAll(offered), bytes) << "the backup is read, not written";
        db::closeCached();
        expectSame(contents(c()), live);
    }
}

// A backup of a database that lacks one of the program's tables (a master table, a work table) is
// refused on both engines, the database as it was: restored, the program would go on without the
// table, since the steps that made it are recorded as done. An earlier version's backup lacking a
// table of a step it holds is refused too where it is brought up inside the check (embedded).
TEST_F(BackupRestore, ABackupLackingOneOfTheProgramsTablesIsRefused)
{
    seed();
    c().exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");
    const auto live = contents(c());
    const bool embedded = info.engine == db::Engine::SQLite;
    std::vector<db::AreaSchema> earlier = db::allSchemas();
    earlier.pop_back();
    struct Case {
        const char* table;
        bool earlierVersion;
    };
    const Case cases[] = {{"片語資料", false}, {"銷貨明細報表", false}, {"片語資料", true}};
    for (const Case& k : cases) {
        if (k.earlierVersion && !embedded) continue;
        SCOPED_TRACE(std::string(k.table) + (k.earlierVersion ? ", an earlier version's" : ""));
        const db::ConnectionInfo other = k.earlierVersion ? test::emptyDatabase() : test::freshDatabase();
        {
            auto oc = db::open(other);
            if (k.earlierVersion) db::migrate(*oc, earlier);
            ASSERT_TRUE(oc->hasTable(QString::fromUtf8(k.table)));
            // The server drops the views on it with it.
            oc->exec(QStringLiteral("DROP TABLE %1%2").arg(QString::fromUtf8(k.table), embedded ? "" : " CASCADE"));
            BackupDatabase(*oc, other, target("lacking.bak"));
        }
        db::closeCached();
        const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, target("lacking.bak")); });
        EXPECT_EQ(refusal, QStringLiteral("還原後的資料庫未通過檢查 (缺少資料表 %1), %2").arg(QString::fromUtf8(k.table),
                                                                                     embedded ? "已放回原來的資料庫!!" : "資料庫未變更!!"));
        db::closeCached();
        expectSame(contents(c()), live);
        EXPECT_TRUE(c().hasTable(QString::fromUtf8(k.table)));
    }
}

// A backup whose table lacks one of the program's columns is refused on both engines, the database
// as it was: the first statement naming the column would fail. Ten are named, and how many in all.
TEST_F(BackupRestore, ABackupWhoseTableLacksAColumnIsRefused)
{
    seed();
    const auto live = contents(c());
    const bool embedded = info.engine == db::Engine::SQLite;
    const db::Table* widest = nullptr;
    for (const db::Table* t : db::allTables())
        if (!t->perSession && (!widest || t->columns.size() > widest->columns.size())) widest = t;
    ASSERT_GT(widest->columns.size(), size_t(12));
    struct Case {
        QString table;
        QStringList kept;   // empty: every column but `dropped`
        QString dropped;
        QString finding;
    };
    QStringList rest = widest->columnNames().mid(1);
    const Case cases[] = {
        {"片語資料", {}, "備註", "缺少欄位 片語資料.備註"},
        {widest->qname(), {widest->columnNames().first()}, {},
         QStringLiteral("缺少欄位 %1 等 %2 個")
             .arg(QStringList(rest.mid(0, 10)).replaceInStrings(QRegularExpression("^"), widest->qname() + ".").join(", "))
             .arg(rest.size())},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table.toStdString());
        const db::ConnectionInfo other = test::freshDatabase();
        {
            auto oc = db::open(other);
            QStringList kept = k.kept;
            if (kept.isEmpty())
                for (const QString& col : db::table(k.table).columnNames())
                    if (col != k.dropped) kept << col;
            if (embedded) {
                oc->exec(QStringLiteral("CREATE TABLE kept_rows AS SELECT %1 FROM %2").arg(kept.join(", "), k.table));
                oc->exec(QStringLiteral("DROP TABLE %1").arg(k.table));
                oc->exec(QStringLiteral("ALTER TABLE kept_rows RENAME TO %1").arg(k.table));
            } else {
                for (const QString& col : db::table(k.table).columnNames())
                    if (!kept.contains(col)) oc->exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2 CASCADE").arg(k.table, db::sqlName(col)));
            }
            BackupDatabase(*oc, other, target("lacking.bak"));
        }
        db::closeCached();
        const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, target("lacking.bak")); });
        EXPECT_EQ(refusal, QStringLiteral("還原後的資料庫未通過檢查 (%1), %2").arg(k.finding, embedded ? "已放回原來的資料庫!!" : "資料庫未變更!!"));
        db::closeCached();
        expectSame(contents(c()), live);
        EXPECT_EQ(c().columnsOf(k.table).size(), qsizetype(db::table(k.table).columns.size()));
    }
}

// A backup of an earlier version's database (fewer schema steps) is restored and brought up to the
// program's schema, on both engines.
TEST_F(BackupRestore, AnEarlierVersionsBackupIsRestoredAndBroughtUp)
{
    std::vector<db::AreaSchema> earlier = db::allSchemas();
    ASSERT_GT(earlier.size(), size_t(2));
    earlier.pop_back();
    const int left = int(db::allSchemas().back().migrations.size());
    ASSERT_GT(left, 0);
    const db::ConnectionInfo older = test::emptyDatabase();
    {
        auto oc = db::open(older);
        db::migrate(*oc, earlier);
        ASSERT_EQ(db::pendingMigrations(*oc), left);
        oc->exec("UPDATE 公司基本資料 SET 公司名稱 = '早期的公司'");
        if (oc->query("SELECT 1 FROM 公司基本資料").empty()) oc->exec("INSERT INTO 公司基本資料 (公司名稱) VALUES ('早期的公司')");
        BackupDatabase(*oc, older, target("earlier.bak"));
    }
    db::closeCached();
    seed();
    RestoreDatabase(c(), info, target("earlier.bak"));
    db::closeCached();
    EXPECT_EQ(db::pendingMigrations(c()), 0);
    EXPECT_EQ(c().scalar("SELECT 公司名稱 FROM 公司基本資料").toString(), "早期的公司");
    EXPECT_EQ(OtherWorkstations(c()), QStringList{});
}

// A restore whose pg_restore goes on without end (as on one damaged archive) is still stopped by a
// cancel pressed after the archive was given to it whole, with the database as it was. Here the
// pg_restore given the archive takes it all and then sits for 20 s.
TEST_F(BackupRestore, ACancelStopsARestoreWhoseArchiveReaderDoesNotEnd)
{
    if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's tools";
    seed();
    QProcess dump;
    dump.start("pg_dump", {"--format=custom", "--host", info.host, "--port", QString::number(info.port), "--username", info.user,
                           "--file", target("plain.dump"), "--dbname", info.database});
    ASSERT_TRUE(dump.waitForFinished(60000));
    ASSERT_EQ(dump.exitCode(), 0);
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    const QString tools = dir.filePath("tools");
    ASSERT_TRUE(QDir().mkpath(tools));
    writeAll(tools + "/pg_restore", "#!/bin/sh\ncase \" $* \" in *\" --no-owner \"*) cat > /dev/null; sleep 20; exit 1;; esac\nexec " +
                                        QFile::encodeName(QStandardPaths::findExecutable("pg_restore")) + " \"$@\"\n");
    ASSERT_TRUE(QFile::setPermissions(tools + "/pg_restore", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools) + ":" + path);
    // The administrator presses 取消 a second after the bar first stood at 90.
    QElapsedTimer since;
    auto late = [&](int p, const QString&) {
        if (p >= 90 && !since.isValid()) since.start();
        if (since.isValid() && since.elapsed() > 1000) throw WorkCancelled();
    };
    QElapsedTimer took;
    took.start();
    EXPECT_THROW(RestoreDatabase(c(), info, target("plain.dump"), late, true), WorkCancelled);
    EXPECT_LT(took.elapsed(), 15000);
    qputenv("PATH", path);
    db::closeCached();
    expectSame(contents(c()), live);
}

// A pg_restore that fails without a word on its error output is named with how it ended, so the
// refusal never ends in an empty detail.
TEST_F(BackupRestore, AToolEndingWithoutAWordIsNamedWithHowItEnded)
{
    if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's tools";
    seed();
    dumpPlainArchive(info, target("plain.dump"));
    const QString tools = dir.filePath("silent-tools");
    ASSERT_TRUE(QDir().mkpath(tools));
    const QByteArray path = qgetenv("PATH");
    for (const auto& [script, detail] : {std::pair<QByteArray, QString>{"exit 3", "(pg_restore 失敗: 結束碼 3)"},
                                         {"echo; echo '  '; exit 1", "(pg_restore 失敗: 結束碼 1)"},
                                         {"kill -9 $$", "(pg_restore 失敗: 程式異常結束)"}}) {
        SCOPED_TRACE(script.toStdString());
        writeAll(tools + "/pg_restore", "#!/bin/sh\n" + script + "\n");
        ASSERT_TRUE(QFile::setPermissions(tools + "/pg_restore", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(tools) + ":" + path);
        const QString got = test::RefusalOf([&] { InspectBackup(info, target("plain.dump")); });
        qputenv("PATH", path);
        EXPECT_TRUE(got.contains(detail)) << got.toStdString();
    }
}

// A plain archive's inspection (its table of contents, its company row) and the restore's own
// listing of it stop at a cancel whichever of those pg_restore calls does not end, the inspection
// alone or inside the restore, with the database as it was. The cancel comes once the stand-in has
// been reached.
TEST_F(BackupRestore, ACancelStopsAnInspectionWhosePgRestoreDoesNotEnd)
{
    if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's tools";
    seed();
    dumpPlainArchive(info, target("plain.dump"));
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    struct Case {
        bool restore;
        int hangAt;   // 1: the inspection's --list, 2: its company's data, 3: the restore's --list
    };
    for (const Case k : {Case{false, 1}, Case{false, 2}, Case{true, 1}, Case{true, 2}, Case{true, 3}}) {
        SCOPED_TRACE(testing::Message() << (k.restore ? "restore" : "inspection") << " hangs at call " << k.hangAt);
        const HangingTool tool(dir.filePath(QStringLiteral("tools-%1-%2").arg(k.restore).arg(k.hangAt)), "pg_restore", k.hangAt);
        auto cancel = [&](int, const QString&) {
            if (tool.reached()) throw WorkCancelled();
        };
        QElapsedTimer took;
        took.start();
        if (k.restore)
            EXPECT_THROW(RestoreDatabase(c(), info, target("plain.dump"), cancel, true), WorkCancelled);
        else
            EXPECT_THROW(InspectBackup(info, target("plain.dump"), cancel), WorkCancelled);
        EXPECT_LT(took.elapsed(), 10000);
        EXPECT_TRUE(tool.reached());
        db::closeCached();
        expectSame(contents(c()), live);
    }
    // Without the stand-in the archive is still what it was.
    EXPECT_EQ(InspectBackup(info, target("plain.dump")).kind, BackupFile::Kind::PlainArchive);
}

// A restore whose psql is held up by one statement (a long index build, a large table's copy)
// while pg_restore has more for it is still stopped by a cancel, the database as it was. Here psql
// reads nothing for 20 s while the backup's data is more than is held back for it, and the cancel
// is pressed two seconds after psql was started.
TEST_F(BackupRestore, ACancelStopsARestoreWhosePsqlTakesNothing)
{
    if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's tools";
    seed();
    c().exec("INSERT INTO 片語資料 (類別, 代號, 內容) SELECT 'C', 'C' || lpad(i::text, 5, '0'), repeat('紙', 200) FROM generate_series(1, 12000) i");
    BackupDatabase(c(), info, target());
    c().exec("DELETE FROM 片語資料 WHERE 類別 = 'C'");
    const auto live = contents(c());
    const HangingTool tool(dir.filePath("tools"), "psql", 1);
    QElapsedTimer since;
    auto cancel = [&](int, const QString&) {
        if (!tool.reached()) return;
        if (!since.isValid()) since.start();
        if (since.elapsed() > 2000) throw WorkCancelled();
    };
    QElapsedTimer took;
    took.start();
    EXPECT_THROW(RestoreDatabase(c(), info, target(), cancel), WorkCancelled);
    EXPECT_LT(took.elapsed(), 15000);
    db::closeCached();
    expectSame(contents(c()), live);
}

// Cancelled at any of its reports, a restore either stops with the database as it was or, past the
// point where the restored database is in place, finishes; never anything between.
TEST_F(BackupRestore, ACancelAtAnyReportLeavesTheOldDataOrFinishes)
{
    seed();
    BackupDatabase(c(), info, target());
    const auto backedUp = withoutSessions(contents(c()));
    auto changeLater = [&] {
        c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
        c().exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");
    };
    changeLater();
    const auto later = withoutSessions(contents(c()));
    std::vector<int> reports;
    RestoreDatabase(c(), info, target(), [&](int p, const QString&) { reports.push_back(p); });
    db::closeCached();
    std::sort(reports.begin(), reports.end());
    reports.erase(std::unique(reports.begin(), reports.end()), reports.end());
    ASSERT_GT(reports.size(), size_t(3));
    for (const int at : reports) {
        SCOPED_TRACE(at);
        changeLater();
        int seen = 0;
        bool cancelled = false;
        try {
            RestoreDatabase(c(), info, target(), [&](int p, const QString&) {
                if (p >= at && seen++ == 0) throw WorkCancelled();
            });
        } catch (const WorkCancelled&) {
            cancelled = true;
        }
        db::closeCached();
        expectSame(withoutSessions(contents(c())), cancelled ? later : backedUp);
        if (info.engine == db::Engine::SQLite) EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");
        if (!cancelled) EXPECT_GE(at, 92) << "only once the restored database is in place is a cancel too late";
    }
}

// Killed anywhere in a restore, the database opens afterwards whole, holding either its own rows or
// the backup's; nothing half-restored.
[[maybe_unused]] const bool kRestoreWork = test::registerChildWork("restore", [](const db::ConnectionInfo& info, const QStringList& args) {
    auto own = db::open(info);
    RestoreDatabase(*own, info, args.at(0));
});

TEST_F(BackupRestore, KilledWhileRestoringLeavesTheOldDataOrTheBackups)
{
    seed();
    for (int i = 0; i < 400; ++i)
        c().exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('B', ?, ?)", {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QString(200, QChar(u'紙'))});
    BackupDatabase(c(), info, target());
    const auto backedUp = withoutSessions(contents(c()));
    c().exec("DELETE FROM 片語資料 WHERE 類別 = 'B'");
    c().exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");
    const auto later = withoutSessions(contents(c()));
    db::closeCached();
    const db::ConnectionInfo live = info;
    QElapsedTimer took;
    took.start();
    {
        auto own = db::open(live);
        RestoreDatabase(*own, live, target());
    }
    const qint64 runMs = took.elapsed();
    std::mt19937 rng(83);
    std::set<QString> seen;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        {
            auto own = db::open(live);
            own->exec("DELETE FROM 片語資料 WHERE 類別 = 'B'");
            own->exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");
        }
        db::closeCached();
        ASSERT_TRUE(test::KillChildWhileRunning("restore", live, {target()}, unsigned(1000 * (rng() % (runMs + 1)))));
        db::closeCached();
        auto again = db::open(live);
        if (info.engine == db::Engine::SQLite) EXPECT_EQ(again->scalar("PRAGMA integrity_check").toString(), "ok");
        const auto now = withoutSessions(contents(*again));
        const bool old = now == later, restored = now == backedUp;
        EXPECT_TRUE(old || restored) << "half-restored";
        seen.insert(old ? "old" : "restored");
    }
}

// A log of the engine's beside an embedded backup (here the database's own, written after the
// backup) would be read as part of it and written into it: the backup is refused, with its digest
// or without, and neither it nor the database is changed. A file of that name that is no log of
// the engine's is let be, and the backup restored.
TEST_F(BackupRestore, ABackupWithALogBesideItIsRefused)
{
    if (info.engine != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's log";
    seed();
    BackupDatabase(c(), info, target());
    const QByteArray whole = readAll(target());
    const auto backedUp = withoutSessions(contents(c()));
    // Changes after the backup, kept in the database's log.
    auto changeLater = [&] {
        c().exec("PRAGMA wal_autocheckpoint=0");
        c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
        c().exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");
    };
    changeLater();
    const QByteArray log = readAll(info.path + "-wal");
    ASSERT_GT(log.size(), 32);
    const auto live = withoutSessions(contents(c()));
    const QString copy = target("copy.bak");
    struct Case {
        const char* what;
        const char* suffix;
        QByteArray bytes;
        bool digest;
        bool refused;
    };
    const Case cases[] = {
        {"the database's log", "-wal", log, true, true},
        {"the database's log, no digest", "-wal", log, false, true},
        {"a rollback journal", "-journal", QByteArray::fromHex("d9d505f920a163d7") + QByteArray(4088, '\1'), true, true},
        {"no log at all under its name", "-wal", QByteArray(40000, 'x'), true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* s : {"", ".digest", "-wal", "-journal", "-shm"}) QFile::remove(copy + s);
        writeAll(copy, whole);
        if (k.digest) ASSERT_TRUE(QFile::copy(target() + ".digest", copy + ".digest"));
        writeAll(copy + k.suffix, k.bytes);
        const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, copy); });
        db::closeCached();
        EXPECT_EQ(readAll(copy), whole) << "the backup is read, not written";
        if (k.refused) {
            EXPECT_EQ(refusal, "備份檔 " + copy + " 旁有資料庫記錄檔 " + copy + k.suffix + " (備份後曾被開啟寫入), 無法還原!!");
            EXPECT_EQ(readAll(copy + k.suffix), k.bytes);
            expectSame(withoutSessions(contents(c())), live);
        } else {
            EXPECT_EQ(refusal, "");
            expectSame(withoutSessions(contents(c())), backedUp);
            changeLater();
        }
    }
}

// The restored database is checked before it is kept: one that fails its check is not left in
// place (the embedded engine puts the database as it was back; on the server nothing is
// committed), and the message says what the check found.
TEST_F(BackupRestore, ARestoredDatabaseThatFailsItsCheckIsNotKept)
{
    seed();
    BackupDatabase(c(), info, target());
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    // Damage done to the restored database as a failing disk or copy would leave it: indexes that
    // read another table's pages, or the program's tables gone.
    SetRestoredDatabaseHook([this] {
        if (info.engine == db::Engine::SQLite)
            return QStringLiteral("PRAGMA writable_schema=ON; "
                                  "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '公司基本資料') "
                                  "WHERE type = 'index' AND tbl_name = '片語資料'; "
                                  "PRAGMA writable_schema=OFF; PRAGMA schema_version = 9000;");
        return QStringLiteral("DROP TABLE public.schema_migrations;");
    });
    const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, target()); });
    SetRestoredDatabaseHook({});
    EXPECT_TRUE(refusal.startsWith("還原後的資料庫未通過檢查 (")) << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(info.engine == db::Engine::SQLite ? "已放回原來的資料庫!!" : "資料庫未變更!!")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(info.engine == db::Engine::SQLite ? "malformed" : "沒有本系統的資料表")) << refusal.toStdString();
    db::closeCached();
    expectSame(contents(c()), live);
    if (info.engine == db::Engine::SQLite) EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");
    const QFileInfo database(info.path);
    EXPECT_EQ(QDir(database.absolutePath()).entryList({"." + database.fileName() + ".zelvora-*"}, QDir::Files | QDir::Hidden), QStringList{})
        << "the copy of the database as it was goes";
}

// A compaction cancelled inside the engine's work leaves the database as it was and in its mode.
TEST_F(BackupRestore, ACancelledCompactionLeavesTheDatabaseAsItWas)
{
    seed();
    {
        // Enough rows that the engine's copy of the table takes a while; half of them deleted.
        db::Transaction tx(c());
        for (int i = 0; i < 4000; ++i)
            c().exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('Y', ?, ?)", {QString::number(i), QString(40, QChar(0x7D19 + i % 7))});
        tx.commit();
    }
    c().exec("DELETE FROM 片語資料 WHERE 類別 = 'Y' AND 代號 >= '2'");
    const auto before = contents(c());
    int reports = 0;
    EXPECT_THROW(CompactDatabase(c(), [&](int, const QString&) {
        if (++reports == 2) throw WorkCancelled();
    }), WorkCancelled);
    EXPECT_FALSE(c().inTransaction());
    expectSame(contents(c()), before);
    if (info.engine == db::Engine::SQLite) {
        EXPECT_EQ(c().scalar("PRAGMA journal_mode").toString(), "wal");
        EXPECT_GT(c().scalar("PRAGMA freelist_count").toInt(), 0) << "not compacted";
        EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");
    }
    CompactDatabase(c());
    expectSame(contents(c()), before);
    if (info.engine == db::Engine::SQLite) {
        EXPECT_EQ(c().scalar("PRAGMA journal_mode").toString(), "wal");
        EXPECT_EQ(c().scalar("PRAGMA freelist_count").toInt(), 0);
    }
}

// ---- the server's backups of pg_dump's directory format ---------------------------------------

class ServerBackup : public BackupRestore {
protected:
    void SetUp() override
    {
        BackupRestore::SetUp();
        if (info.engine != db::Engine::Postgres) GTEST_SKIP() << "the server's dump";
        seed();
    }
    // The dump folders of backups and restores in the program's folder.
    static QStringList dumpFolders()
    {
        return QDir(db::programFolder()).entryList({".zelvora-dump-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The members of a sealed packed folder, in their order.
    std::vector<std::pair<QString, QByteArray>> membersOf(const QString& backup) const
    {
        QFile f(backup);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        BackupDecryptor opener(info.password, [&](char* into, size_t max) { return size_t(f.read(into, qint64(max))); });
        FolderUnpacker unpacker(opener);
        std::vector<std::pair<QString, QByteArray>> out;
        QString name;
        qint64 size = 0;
        while (unpacker.next(name, size)) {
            QByteArray bytes;
            unpacker.read([&](const char* p, qint64 n) { bytes.append(p, n); });
            EXPECT_EQ(bytes.size(), size);
            out.emplace_back(name, bytes);
        }
        return out;
    }
    // `members` packed and sealed with the database password, as a backup holds them.
    QByteArray sealed(const std::vector<std::pair<QString, QByteArray>>& members) const
    {
        QByteArray out;
        BackupEncryptor sealer(info.password, [&](const char* p, size_t n) { out.append(p, qsizetype(n)); });
        FolderPacker pack(sealer);
        for (const auto& [name, bytes] : members) {
            const QString file = dir.filePath("member.tmp");
            writeAll(file, bytes);
            pack.add(file, name);
            QFile::remove(file);
        }
        pack.finish();
        sealer.finish();
        return out;
    }
};

// The compaction rewrites the database's own tables only: a session of another database that is
// reading the catalogs all the server's databases share (as every new connection does) does not
// hold it up, nor is it held up by it.
TEST_F(ServerBackup, TheCompactionLeavesTheCatalogsEveryDatabaseSharesAlone)
{
    db::ConnectionInfo elsewhere = info;
    elsewhere.database = "postgres";
    auto other = db::open(elsewhere);
    db::Transaction reading(*other);
    other->query("SELECT count(*) FROM pg_database");
    const int wait = db::writeLockWait();
    db::setWriteLockWait(2000);
    auto own = db::open(info);
    db::setWriteLockWait(wait);
    const auto before = contents(*own);
    EXPECT_NO_THROW(CompactDatabase(*own));
    expectSame(contents(*own), before);
    reading.rollback();
}

// The backup is pg_dump's directory format, its table of contents first and every table's data in
// a file of its own, packed into the one sealed file; restored, it gives the data back.
TEST_F(ServerBackup, HoldsTheDumpFolderPackedInOneSealedFile)
{
    BackupDatabase(c(), info, target());
    const auto backedUp = contents(c());
    const auto members = membersOf(target());
    ASSERT_GT(members.size(), size_t(2));
    EXPECT_EQ(members.front().first, "toc.dat");
    EXPECT_TRUE(members.front().second.startsWith("PGDMP"));
    int data = 0;
    for (const auto& [name, bytes] : members) data += name.endsWith(".dat.gz") ? 1 : 0;
    EXPECT_GT(data, 10) << "a file for each table's data";
    EXPECT_EQ(leftovers(), QStringList{"backup.bak"});
    EXPECT_EQ(dumpFolders(), QStringList{}) << "the plain dump goes once it is sealed";

    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    c().exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");
    RestoreDatabase(c(), info, target());
    db::closeCached();
    expectSame(contents(c()), backedUp);
    EXPECT_EQ(dumpFolders(), QStringList{});
}

// A backup made before the dump was written by several jobs (pg_dump's single custom-format
// archive, sealed the same way) is still restored.
TEST_F(ServerBackup, AnOlderSingleArchiveBackupIsStillRestored)
{
    QProcess dump;
    dump.start("pg_dump", {"--format=custom", "--exclude-table-data=sysuser", "--host", info.host, "--port", QString::number(info.port),
                           "--username", info.user, "--dbname", info.database});
    ASSERT_TRUE(dump.waitForFinished(60000));
    ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
    const QByteArray archive = dump.readAllStandardOutput();
    ASSERT_TRUE(archive.startsWith("PGDMP"));
    QByteArray older;
    {
        BackupEncryptor sealer(info.password, [&](const char* p, size_t n) { older.append(p, qsizetype(n)); });
        sealer.write(archive.constData(), size_t(archive.size()));
        sealer.finish();
    }
    writeAll(target("older.dump"), older);
    const auto dumped = contents(c());
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    c().exec("UPDATE 公司基本資料 SET 公司名稱 = '後來的公司'");

    EXPECT_EQ(InspectBackup(info, target("older.dump")).kind, BackupFile::Kind::Sealed);
    RestoreDatabase(c(), info, target("older.dump"));
    db::closeCached();
    expectSame(contents(c()), dumped);
    EXPECT_EQ(dumpFolders(), QStringList{});
}

// A sealed backup whose folder lacks a member, has one of its data files or its table of contents
// damaged, or is cut short or altered, is refused before anything is restored; the database stays as
// it was and nothing is left of the unpacking.
TEST_F(ServerBackup, ADamagedOrIncompleteDumpFolderIsRefused)
{
    BackupDatabase(c(), info, target());
    const QByteArray whole = readAll(target());
    const auto members = membersOf(target());
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());

    // The largest data file: the phrases' or the company's with its logo.
    size_t largest = 0;
    for (size_t i = 1; i < members.size(); ++i)
        if (members[i].first.endsWith(".dat.gz") && (largest == 0 || members[i].second.size() > members[largest].second.size())) largest = i;
    ASSERT_GT(largest, size_t(0));
    auto without = [&](size_t i) {
        auto m = members;
        m.erase(m.begin() + qsizetype(i));
        return m;
    };
    auto altered = [&](size_t i, qsizetype at) {
        auto m = members;
        m[i].second[at] = char(m[i].second[at] ^ 0x5a);
        return m;
    };
    auto extra = members;
    extra.emplace_back("toc.dat", members.front().second);
    // Another table's data under the largest one's name, and the other way round.
    size_t other = 0;
    for (size_t i = 1; i < members.size(); ++i)
        if (i != largest && members[i].first.endsWith(".dat.gz") && (other == 0 || members[i].second.size() > members[other].second.size())) other = i;
    ASSERT_GT(other, size_t(0));
    auto swapped = members;
    std::swap(swapped[largest].first, swapped[other].first);
    auto renamed = members;
    renamed[largest].first = "9999.dat.gz";
    QByteArray flipped = whole;
    flipped[whole.size() / 3] = char(flipped[whole.size() / 3] ^ 0x01);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* refusal;
    };
    const Case cases[] = {
        {"a data file missing", sealed(without(largest)), "不完整或已損壞"},
        {"the table of contents missing", sealed(without(0)), "不完整或已損壞"},
        {"a data file damaged", sealed(altered(largest, members[largest].second.size() / 2)), "不完整或已損壞"},
        {"a member twice", sealed(extra), "無法解開 (檔名重複)"},
        {"two data files' names swapped", sealed(swapped), "不完整或已損壞"},
        {"a data file renamed", sealed(renamed), "不完整或已損壞"},
        {"a byte flipped", flipped, "無法解開 (密碼與資料庫不同，或檔案損壞)"},
        {"cut short", whole.left(whole.size() * 2 / 3), "無法解開 (檔案不完整)"},
        {"cut by its last piece's end", whole.left(whole.size() - 17), "無法解開"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        writeAll(target("damaged.dump"), k.bytes);
        const QString refusal = test::RefusalOf([&] { RestoreDatabase(c(), info, target("damaged.dump")); });
        EXPECT_TRUE(refusal.startsWith("備份檔 " + target("damaged.dump"))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(k.refusal)) << refusal.toStdString();
        db::closeCached();
        expectSame(contents(c()), live);
        EXPECT_EQ(dumpFolders(), QStringList{});
    }
}

// A sealed server backup whose seal is whole but which holds no backup of this database, or a dump
// that cannot be read to its end, is refused with nothing committed: another database's dump, a
// later version's, a dump of the schema alone, an older single archive cut short before it was
// sealed, a plain archive cut short (confirmed by the administrator), an empty file.
TEST_F(ServerBackup, ASealedBackupThatHoldsNoWholeDumpOfOursIsRefused)
{
    c().exec("DELETE FROM 片語資料 WHERE 代號 < '020'");
    const auto live = contents(c());
    auto dumpOf = [&](QStringList options) {
        QProcess dump;
        dump.start("pg_dump", QStringList{"--format=custom", "--host", info.host, "--port", QString::number(info.port), "--username", info.user,
                                          "--dbname", info.database} + options);
        EXPECT_TRUE(dump.waitForFinished(60000));
        EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
        return dump.readAllStandardOutput();
    };
    auto seal = [&](const QByteArray& archive) {
        QByteArray out;
        BackupEncryptor sealer(info.password, [&](const char* p, size_t n) { out.append(p, qsizetype(n)); });
        sealer.write(archive.constData(), size_t(archive.size()));
        sealer.finish();
        return out;
    };
    const db::ConnectionInfo foreign = test::emptyDatabase();
    db::open(foreign)->exec("CREATE TABLE 帳本 (代號 TEXT)");
    BackupDatabase(*db::open(foreign), foreign, target("foreign.dump"));
    const db::ConnectionInfo newer = test::freshDatabase();
    db::open(newer)->exec("INSERT INTO schema_migrations (area, number) VALUES ('master', 9999)");
    BackupDatabase(*db::open(newer), newer, target("newer.dump"));
    const QByteArray archive = dumpOf({"--exclude-table-data=sysuser"});
    writeAll(target("schema-only.dump"), seal(dumpOf({"--schema-only"})));
    writeAll(target("archive-cut.dump"), seal(archive.left(archive.size() * 2 / 3)));
    writeAll(target("archive-cut-at-end.dump"), seal(archive.left(archive.size() - 10)));
    writeAll(target("plain-cut.dump"), archive.left(archive.size() * 2 / 3));
    writeAll(target("empty.dump"), QByteArray());
    const std::pair<const char*, const char*> cases[] = {
        {"foreign.dump", "還原後的資料庫未通過檢查 (沒有本系統的資料表), 資料庫未變更!!"},
        {"newer.dump", "還原後的資料庫未通過檢查 (由較新版本的程式建立, 含本程式沒有的資料庫更新 master 9999), 資料庫未變更!!"},
        {"schema-only.dump", "還原後的資料庫未通過檢查 (沒有本系統的資料庫更新紀錄), 資料庫未變更!!"},
        {"archive-cut.dump", "不完整或已損壞 (pg_restore 失敗: "},
        {"archive-cut-at-end.dump", "不完整或已損壞 (pg_restore 失敗: "},
        {"plain-cut.dump", "不完整或已損壞 (pg_restore 失敗: "},
        {"empty.dump", "不是本系統的資料庫備份檔!!"},
    };
    for (const auto& [name, refusal] : cases) {
        SCOPED_TRACE(name);
        const QString got = test::RefusalOf([&] { RestoreDatabase(c(), info, target(name), {}, true); });
        EXPECT_TRUE(got.contains(refusal)) << got.toStdString();
        db::closeCached();
        expectSame(contents(c()), live);
        EXPECT_EQ(dumpFolders(), QStringList{});
    }
}

// Cancelled while pg_dump's jobs write the dump (or as soon after as the first report comes), the
// backup leaves nothing: no dump folder, no temporary copy, the older backup as it was.
TEST_F(ServerBackup, ACancelDuringTheDumpLeavesNothingBehind)
{
    writeAll(target(), "an older backup");
    bool dumping = false;
    EXPECT_THROW(BackupDatabase(c(), info, target(), [&](int, const QString&) {
        for (const QString& folder : dumpFolders())
            if (QFileInfo(QDir(db::programFolder()).filePath(folder + "/dump")).isDir()) dumping = true;
        if (dumping) throw WorkCancelled();
    }), WorkCancelled);
    EXPECT_TRUE(dumping);
    EXPECT_EQ(dumpFolders(), QStringList{});
    EXPECT_EQ(readAll(target()), "an older backup");
    EXPECT_EQ(leftovers(), QStringList{"backup.bak"});
    EXPECT_FALSE(c().inTransaction());
}

// A dump folder that a killed backup left is swept at start; one a running backup holds is not.
TEST_F(ServerBackup, StaleDumpFoldersAreSweptButNotOneInUse)
{
    const QDir home(db::programFolder());
    ASSERT_TRUE(home.mkpath(".zelvora-dump-Kill01/dump"));
    writeAll(home.filePath(".zelvora-dump-Kill01/lock"), "");
    writeAll(home.filePath(".zelvora-dump-Kill01/dump/toc.dat"), "PGDMP plain");
    ASSERT_TRUE(home.mkpath(".zelvora-dump-Held01/dump"));
    writeAll(home.filePath(".zelvora-dump-Held01/lock"), "");
    const int held = holdAsWriter(home.filePath(".zelvora-dump-Held01/lock"));
    ASSERT_TRUE(home.mkpath(".zelvora-dump-notours"));
    SweepStaleBackupCopiesEverywhere();
    EXPECT_EQ(dumpFolders(), (QStringList{".zelvora-dump-Held01", ".zelvora-dump-notours"}));
    ::close(held);
    SweepStaleBackupCopiesEverywhere();
    EXPECT_EQ(dumpFolders(), QStringList{".zelvora-dump-notours"});
    QDir(home.filePath(".zelvora-dump-notours")).removeRecursively();
}

// The compaction writes the embedded database anew with the same schema to the letter (tables and
// their indexes, views, triggers, the statistics and autoincrement counters) and the same rows, and
// the new file passes the engine's integrity check.
TEST_F(BackupRestore, TheCompactionKeepsTheSchemaAndEveryRow)
{
    if (info.engine != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's file";
    seed();
    c().execScript("CREATE TABLE 壓縮測試 (編號 INTEGER PRIMARY KEY AUTOINCREMENT, 名稱 TEXT UNIQUE, 數量 INTEGER CHECK (數量 >= 0));"
                   "CREATE INDEX 壓縮測試_數量 ON 壓縮測試 (數量 DESC, 名稱);"
                   "CREATE UNIQUE INDEX 壓縮測試_反向 ON 壓縮測試 (名稱 COLLATE NOCASE, 編號);"
                   "CREATE VIEW 壓縮測試檢視 AS SELECT 名稱, 數量 * 2 AS 兩倍 FROM 壓縮測試;"
                   "CREATE TRIGGER 壓縮測試_刪除 AFTER DELETE ON 壓縮測試 BEGIN INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('T', old.編號, old.名稱); END;");
    {
        db::Transaction tx(c());
        for (int i = 0; i < 3000; ++i) c().exec("INSERT INTO 壓縮測試 (名稱, 數量) VALUES (?, ?)", {QStringLiteral("品%1").arg(i) + QString(30, QChar(0x7D19)), (i * 37) % 101});
        tx.commit();
    }
    c().exec("DELETE FROM 壓縮測試 WHERE 編號 > 2000");
    c().exec("DELETE FROM 壓縮測試 WHERE 編號 % 3 = 0");
    c().execScript("ANALYZE");
    auto schema = [&] {
        QStringList out;
        for (const db::Row& r : c().query("SELECT type, name, tbl_name, COALESCE(sql, '') FROM sqlite_master ORDER BY type, name"))
            out << r.text(0) + "|" + r.text(1) + "|" + r.text(2) + "|" + r.text(3);
        return out;
    };
    const QStringList schemaBefore = schema();
    const auto before = contents(c());
    const QString statistics = c().query("SELECT group_concat(tbl || ' ' || COALESCE(idx, '') || ' ' || stat, ';') FROM sqlite_stat1")[0].text(0);
    const QString sequence = c().query("SELECT seq FROM sqlite_sequence WHERE name = '壓縮測試'")[0].text(0);
    ASSERT_GT(c().scalar("PRAGMA freelist_count").toInt(), 0);

    CompactDatabase(c());
    EXPECT_EQ(c().scalar("PRAGMA freelist_count").toInt(), 0);
    EXPECT_EQ(schema(), schemaBefore);
    expectSame(contents(c()), before);
    EXPECT_EQ(c().query("SELECT group_concat(tbl || ' ' || COALESCE(idx, '') || ' ' || stat, ';') FROM sqlite_stat1")[0].text(0), statistics);
    EXPECT_EQ(c().query("SELECT seq FROM sqlite_sequence WHERE name = '壓縮測試'")[0].text(0), sequence);
    EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");
    // The indexes answer as they did; the trigger and the autoincrement go on.
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 壓縮測試 INDEXED BY 壓縮測試_數量 WHERE 數量 = 5").toInt(),
              c().scalar("SELECT count(*) FROM 壓縮測試 NOT INDEXED WHERE 數量 = 5").toInt());
    EXPECT_THROW(c().exec("INSERT INTO 壓縮測試 (名稱, 數量) VALUES (?, 1)", {"品1" + QString(30, QChar(0x7D19))}), std::exception)
        << "the unique index holds";
    const int logged = c().scalar("SELECT count(*) FROM 片語資料 WHERE 類別 = 'T'").toInt();
    c().exec("DELETE FROM 壓縮測試 WHERE 編號 = 1");
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 片語資料 WHERE 類別 = 'T'").toInt(), logged + 1);
    c().exec("INSERT INTO 壓縮測試 (名稱, 數量) VALUES ('新品', 1)");
    EXPECT_EQ(c().scalar("SELECT 編號 FROM 壓縮測試 WHERE 名稱 = '新品'").toLongLong(), sequence.toLongLong() + 1);
}

// The proposed name is a file in the backup folder whatever the company is called.
TEST_F(BackupRestore, TheProposedBackupStaysInTheBackupFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"../../etc/passwd", "_.-1151217.db"},   // its first four characters, "../."
        {"a/b", "a_b-1151217.db"},
        {"..", "-1151217.db"},
        {"C:\\紙", "C__紙-1151217.db"},
        {"紙\n業", "紙_業-1151217.db"},
        {" .紙業", "紙業-1151217.db"},
        {"臺北紙業股份有限公司", "臺北紙業-1151217.db"},
    };
    for (const auto& [company, name] : cases) {
        SCOPED_TRACE(company);
        const QString proposed = DefaultBackupPath("/backups", QString::fromUtf8(company), "1151217", db::Engine::SQLite);
        EXPECT_EQ(QFileInfo(proposed).absolutePath(), "/backups");
        EXPECT_EQ(QFileInfo(proposed).fileName(), QString::fromUtf8(name));
    }
}


// ---- files of the older page size ------------------------------------------------------------

class OlderFile : public BackupRestore {
protected:
    void SetUp() override
    {
        BackupRestore::SetUp();
        if (info.engine != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's files";
        seed();
        older = test::olderPagedCopyOf(info);
        before = contents(c());
    }
    // What a killed compaction could leave beside the older file.
    QStringList scratchLeft() const
    {
        const QFileInfo fi(older.path);
        return QDir(fi.absolutePath()).entryList({"." + fi.fileName() + ".zelvora-*"}, QDir::Files | QDir::Hidden);
    }

    db::ConnectionInfo older;
    std::map<QString, QStringList> before;
};

// An installed file of 1 KB pages opens; its compaction writes it anew with 4 KB pages in its
// place, keeping its rows, its owner's permissions and the connection, which goes on with the new
// file; it opens again afterwards.
TEST_F(OlderFile, IsCompactedIntoLargerPagesAndOpensAgain)
{
    auto own = db::open(older);
    EXPECT_EQ(own->scalar("PRAGMA page_size").toInt(), 1024);
    expectSame(contents(*own), before);
    own->exec("INSERT INTO 片語資料 (類別, 代號, 內容) SELECT 'C', 'C' || 代號, 內容 FROM 片語資料");
    own->exec("DELETE FROM 片語資料 WHERE 類別 = 'C'");
    ASSERT_GT(own->scalar("PRAGMA freelist_count").toInt(), 0);
    ::chmod(QFile::encodeName(older.path).constData(), 0640);

    CompactDatabase(*own);
    EXPECT_EQ(own->scalar("PRAGMA page_size").toInt(), 4096);
    EXPECT_EQ(own->scalar("PRAGMA freelist_count").toInt(), 0);
    EXPECT_EQ(own->scalar("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(own->scalar("PRAGMA integrity_check").toString(), "ok");
    expectSame(contents(*own), before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(older.path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(scratchLeft(), QStringList{});
    EXPECT_FALSE(QFile::exists(older.path + "-journal"));

    own->exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('B', '1', '重整後')");
    auto again = db::open(older);
    EXPECT_EQ(again->scalar("PRAGMA page_size").toInt(), 4096);
    EXPECT_EQ(again->scalar("SELECT 內容 FROM 片語資料 WHERE 類別 = 'B'").toString(), "重整後");
}

// A connection that opens the file while the compaction holds it (a workstation starting) waits,
// and then opens the new file, not the one replaced: what it writes is in the database.
TEST_F(OlderFile, AConnectionOpeningDuringTheCompactionGetsTheNewFile)
{
    auto own = db::open(older);
    std::unique_ptr<db::Connection> late;
    std::string lateError;
    std::thread opener;
    int reports = 0;
    CompactDatabase(*own, [&](int, const QString&) {
        // The first report comes before the engine's work, the second from inside it.
        if (++reports != 2) return;
        opener = std::thread([&] {
            try {
                late = db::open(older);
            } catch (const std::exception& e) {
                lateError = e.what();
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));   // until it waits for the file
    });
    ASSERT_TRUE(opener.joinable()) << "no progress reported";
    opener.join();
    ASSERT_TRUE(late) << lateError;
    EXPECT_EQ(late->scalar("PRAGMA page_size").toInt(), 4096);
    late->exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('B', '2', '晚到')");
    EXPECT_EQ(own->scalar("SELECT 內容 FROM 片語資料 WHERE 類別 = 'B'").toString(), "晚到");
}

// A backup keeps the size of the file it copies; one of the other size is restored into the
// database, which keeps its own size, and the rewritten copy goes with the restore.
TEST_F(OlderFile, BackupsAndRestoresCrossPageSizes)
{
    auto own = db::open(older);
    own->exec("UPDATE 片語資料 SET 內容 = '舊檔' WHERE 代號 = '001'");
    const auto olderData = contents(*own);
    BackupDatabase(*own, older, target("older.bak"));
    BackupDatabase(c(), info, target("newer.bak"));

    RestoreDatabase(c(), info, target("older.bak"));
    db::closeCached();
    expectSame(withoutSessions(contents(c())), withoutSessions(olderData));
    EXPECT_EQ(c().scalar("PRAGMA page_size").toInt(), 4096);
    EXPECT_EQ(c().scalar("PRAGMA integrity_check").toString(), "ok");

    RestoreDatabase(*own, older, target("newer.bak"));
    auto restoredOlder = db::open(older);
    expectSame(withoutSessions(contents(*restoredOlder)), withoutSessions(before));
    EXPECT_EQ(restoredOlder->scalar("PRAGMA page_size").toInt(), 1024);
    EXPECT_EQ(restoredOlder->scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(scratchLeft(), QStringList{});
    const QFileInfo live(info.path);
    EXPECT_EQ(QDir(live.absolutePath()).entryList({"." + live.fileName() + ".zelvora-*"}, QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_EQ(leftovers(), backupFiles({"newer.bak", "older.bak"}));
}

[[maybe_unused]] const bool kCompactAloneWork = test::registerChildWork("compact-alone", [](const db::ConnectionInfo& info, const QStringList&) {
    auto own = db::open(info);
    for (;;) {
        CompactDatabase(*own);
        test::childStepDone();
    }
});

// Killed anywhere in compactions run alone on an older file (its first one rewriting it with
// larger pages): the file opens at one size or the other with every row and passes its check; the
// new file a kill left beside it goes at the next start. The kills fall inside the first compaction
// and inside a later one, at points drawn from how long each takes on a copy of the file.
TEST_F(OlderFile, KilledWhileCompactingAloneLosesNothing)
{
    const std::vector<double> lengths = test::TimeChildSteps("compact-alone", test::olderPagedCopyOf(info), {}, 2);
    ASSERT_EQ(lengths.size(), 2u);
    std::mt19937 rng(61);
    std::set<int> sizes;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int step = round % 2;
        const auto delay = unsigned(1000 * lengths[size_t(step)] * std::uniform_real_distribution<>(0, 1)(rng));
        ASSERT_TRUE(test::KillChildAt("compact-alone", older, {}, {step, delay}));
        auto again = db::open(older);
        sizes.insert(again->scalar("PRAGMA page_size").toInt());
        EXPECT_EQ(again->scalar("PRAGMA integrity_check").toString(), "ok");
        expectSame(contents(*again), before);
    }
    EXPECT_TRUE(sizes.count(4096)) << "never compacted before the kill";
    // The new files kills left beside it (one made here as a kill between its writing and the rename
    // leaves it) go at the next compaction, not only at the next start.
    const QFileInfo fi(older.path);
    const QString left = QDir(fi.absolutePath()).filePath("." + fi.fileName() + ".zelvora-Kx7q2A");
    for (const QString& name : {left, left + "-journal"}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    CompactDatabase(*db::open(older));
    EXPECT_EQ(scratchLeft(), QStringList{});
}

} // namespace backup_restore_test
