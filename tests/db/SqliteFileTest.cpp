// Embedded files of either page size open, whatever a writer killed on them left behind.
#include "ChildProcess.h"
#include "DbFixture.h"
#include "db/SqliteFile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kFilled = "CREATE TABLE 清單 (號 INTEGER PRIMARY KEY, 值 BLOB); "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                            "INSERT INTO 清單 SELECT i, randomblob(300) FROM n";

sqlite3* openRaw(const db::ConnectionInfo& info)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(info.path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return h;
}

void runRaw(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string text = err ? err : sqlite3_errmsg(h);
        sqlite3_free(err);
        throw std::runtime_error(text + ": " + sql);
    }
}

// A raw handle keyed with the connection's password, for a child's work.
sqlite3* openKeyed(const db::ConnectionInfo& info)
{
    sqlite3* h = openRaw(info);
    if (db::keySqliteFile(h, info.path.toUtf8(), info.password.toUtf8()) != SQLITE_OK) throw std::runtime_error("no key");
    return h;
}

// A file keyed with `key` and filled, with pages of `pageSize` (the older size as SQLCipher makes it
// by default, without asking).
void makeFilledFile(const db::ConnectionInfo& info, const QByteArray& key, int pageSize)
{
    sqlite3* h = openRaw(info);
    sqlite3_key(h, key.constData(), int(key.size()));
    if (pageSize != db::kOlderSqlitePageSize) runRaw(h, ("PRAGMA cipher_page_size = " + std::to_string(pageSize)).c_str());
    runRaw(h, kFilled);
    sqlite3_close(h);
}

// The connection refused as one with a wrong password.
void expectWrongPassword(db::ConnectionInfo info, const QString& password)
{
    info.password = password;
    try {
        db::open(info);
        ADD_FAILURE() << "opened with another key";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::WrongPassword);
    }
}

// Killed with its last transaction committed into the log and not yet checkpointed.
[[maybe_unused]] const bool kLoggedWork = test::registerChildWork("commit-into-the-log", [](const db::ConnectionInfo& info, const QStringList&) {
    sqlite3* h = openKeyed(info);
    runRaw(h, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; INSERT INTO 清單 VALUES (5000, 'last')");
});

// Killed half-way through a transaction whose pages spilled into the file: the journal is left hot.
[[maybe_unused]] const bool kJournaledWork = test::registerChildWork("die-mid-transaction", [](const db::ConnectionInfo& info, const QStringList&) {
    sqlite3* h = openKeyed(info);
    runRaw(h, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=8; BEGIN; UPDATE 清單 SET 值 = zeroblob(300)");
});

// A file of each page size, closed cleanly, with committed pages only in its log, and with the
// journal of a writer killed mid-transaction (played back at the file's own page size: another
// overruns the cipher's buffers), opens with its key, holds its rows and passes its check; another
// key is refused as a wrong password at either size.
TEST(SqliteFile, EitherPageSizeOpensWhateverAKilledWriterLeft)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's files";
    enum class Left { Nothing, Log, Journal };
    for (const int pageSize : {db::kOlderSqlitePageSize, db::kSqlitePageSize})
        for (const Left left : {Left::Nothing, Left::Log, Left::Journal}) {
            SCOPED_TRACE(pageSize);
            SCOPED_TRACE(int(left));
            db::ConnectionInfo info = test::emptyDatabase();
            makeFilledFile(info, info.password.toUtf8(), pageSize);
            if (left == Left::Log) {
                ASSERT_TRUE(test::KillChildWhenDone("commit-into-the-log", info, {}));
                ASSERT_GT(QFile(info.path + "-wal").size(), 0);
            } else if (left == Left::Journal) {
                ASSERT_TRUE(test::KillChildWhenDone("die-mid-transaction", info, {}));
                ASSERT_GT(QFile(info.path + "-journal").size(), 0);
            }
            auto c = db::open(info);
            EXPECT_EQ(c->scalar("PRAGMA page_size").toInt(), pageSize);
            EXPECT_EQ(c->scalar("PRAGMA integrity_check").toString(), "ok");
            EXPECT_EQ(c->scalar("SELECT count(*) FROM 清單 WHERE 號 <= 3000 AND 值 <> zeroblob(300)").toInt(), 3000);
            EXPECT_EQ(c->scalar("SELECT count(*) FROM 清單 WHERE 號 = 5000").toInt(), left == Left::Log ? 1 : 0);
            c.reset();
            expectWrongPassword(info, "x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'");
        }
}

// A passphrase's key derived from the file's own salt opens the file as the cipher's own derivation
// does, at either page size; the salt is the file's the handle has open, whatever path it is told;
// a wrong passphrase is refused either way.
TEST(SqliteFile, APassphrasesKeyDerivedFromTheFilesSaltOpensIt)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's files";
    const QByteArray passphrase = "紙業 passphrase";
    for (const int pageSize : {db::kOlderSqlitePageSize, db::kSqlitePageSize}) {
        SCOPED_TRACE(pageSize);
        db::ConnectionInfo info = test::emptyDatabase();
        info.password = QString::fromUtf8(passphrase);
        db::ConnectionInfo other = test::emptyDatabase();
        other.password = info.password;
        for (const db::ConnectionInfo* file : {&info, &other}) makeFilledFile(*file, passphrase, pageSize);
        sqlite3* h = openRaw(info);
        EXPECT_EQ(db::keySqliteFileFromItsSalt(h, info.path.toUtf8(), passphrase), SQLITE_OK);
        runRaw(h, "SELECT count(*) FROM 清單");
        sqlite3_close(h);
        h = openRaw(info);
        EXPECT_EQ(db::keySqliteFileFromItsSalt(h, other.path.toUtf8(), passphrase), SQLITE_OK);
        sqlite3_close(h);
        h = openRaw(info);
        EXPECT_EQ(db::keySqliteFileFromItsSalt(h, info.path.toUtf8(), "another"), SQLITE_NOTADB);
        sqlite3_close(h);

        auto c = db::open(info);
        EXPECT_EQ(c->scalar("PRAGMA page_size").toInt(), pageSize);
        EXPECT_EQ(c->scalar("SELECT count(*) FROM 清單").toInt(), 3000);
        c->exec("INSERT INTO 清單 VALUES (5000, 'kept')");
        c.reset();
        // What the derived key wrote, the cipher's own derivation reads.
        h = openRaw(info);
        EXPECT_EQ(db::keySqliteFile(h, info.path.toUtf8(), passphrase), SQLITE_OK);
        runRaw(h, "SELECT 值 FROM 清單 WHERE 號 = 5000");
        sqlite3_close(h);
        expectWrongPassword(info, QStringLiteral("another"));
    }
}

// Another process that opens the file and closes it again, as the only one there.
[[maybe_unused]] const bool kOpenAndCloseWork = test::registerChildWork("open-and-close", [](const db::ConnectionInfo& info, const QStringList&) {
    sqlite3* h = openKeyed(info);
    runRaw(h, "SELECT count(*) FROM 清單");
    sqlite3_close(h);
});

// Keying a connection leaves the file's locks that the process's other connections hold: another
// process that opens and closes the file meanwhile does not take it for its own, so the log that the
// connections here write stays, and a connection opened afterwards reads what they wrote.
TEST(SqliteFile, AnotherProcessClosingTheFileLeavesTheLogOfTheConnectionsHere)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's files";
    db::ConnectionInfo info = test::emptyDatabase();
    info.password = QStringLiteral("紙業 passphrase");
    makeFilledFile(info, info.password.toUtf8(), db::kSqlitePageSize);
    // A connection of a tool's first, then the program's.
    sqlite3* tool = openRaw(info);
    ASSERT_EQ(db::keySqliteFile(tool, info.path.toUtf8(), info.password.toUtf8()), SQLITE_OK);
    runRaw(tool, "PRAGMA journal_mode=WAL; SELECT count(*) FROM 清單");
    auto c = db::open(info);
    c->exec("INSERT INTO 清單 VALUES (5000, 'kept')");
    ASSERT_TRUE(test::KillChildWhenDone("open-and-close", info, {}));
    EXPECT_TRUE(QFile::exists(info.path + "-wal"));
    c->exec("INSERT INTO 清單 VALUES (5001, 'kept too')");
    auto later = db::open(info);
    EXPECT_EQ(later->scalar("SELECT count(*) FROM 清單 WHERE 號 >= 5000").toInt(), 2);
    sqlite3_close(tool);
}

// A new file, which has no salt yet, is made with the passphrase and opens again with it.
TEST(SqliteFile, ANewFileMadeWithAPassphraseOpensAgain)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's files";
    db::ConnectionInfo info = test::emptyDatabase();
    info.password = QStringLiteral("新的 passphrase");
    QFile::remove(info.path);
    db::open(info)->execScript(kFilled);
    auto c = db::open(info);
    EXPECT_EQ(c->scalar("PRAGMA page_size").toInt(), db::kSqlitePageSize);
    EXPECT_EQ(c->scalar("SELECT count(*) FROM 清單").toInt(), 3000);
}

// What opening `info` in a child process says when it fails ("" when it opens), the child run as
// another user (`asUser`, when this one is the administrator, whom no permission stops) or with
// files it may write no larger than `largest` bytes (0: no limit), as a full disk leaves it.
QString OpenFailureOf(const db::ConnectionInfo& info, uid_t asUser, rlim_t largest)
{
    int out[2];
    if (::pipe(out) != 0) return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        QByteArray said;
        if (::geteuid() == 0 && asUser != 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) said = "could not change user";
        if (largest) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{largest, largest};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (said.isEmpty()) try {
            db::open(info);
        } catch (const std::exception& e) {
            said = e.what();
        }
        [[maybe_unused]] const ssize_t n = ::write(out[1], said.constData(), size_t(said.size()));
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, qsizetype(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return QString::fromUtf8(said);
}

// A database whose folder cannot be written (the log files go beside it), or on a full disk, is not
// opened with the engine's code: the user is told what is wrong and what to do.
TEST(SqliteFile, AFolderThatCannotBeWrittenAndAFullDiskAreSaidPlainlyAtOpen)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's files";
    QTemporaryDir dir;
    db::ConnectionInfo info = test::freshDatabase();
    const QString path = dir.filePath(QStringLiteral("Zelvora.db"));
    ASSERT_TRUE(QFile::copy(info.path, path));
    info.path = path;
    EXPECT_EQ(OpenFailureOf(info, 0, 0), QString()) << "opens where it can be written";

    // A user who may not write the folder (the file is his).
    constexpr uid_t kOther = 65534;
    const QByteArray folder = QFile::encodeName(dir.path()), file = QFile::encodeName(path);
    ASSERT_EQ(::chown(folder.constData(), kOther, kOther), 0);
    ASSERT_EQ(::chown(file.constData(), kOther, kOther), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const QString readOnly = OpenFailureOf(info, kOther, 0);
    ::chmod(folder.constData(), 0755);
    EXPECT_EQ(readOnly, QStringLiteral("資料庫所在的資料夾 %1 無法寫入 (資料夾唯讀或沒有寫入權限)。\n"
                                       "本系統開啟資料庫時要在同一個資料夾寫入它的記錄檔: 請讓執行本系統的使用者可以寫入這個資料夾, "
                                       "或把資料庫移到可以寫入的資料夾並修改安裝設定檔, 再重新啟動本系統。")
                            .arg(QFileInfo(dir.path()).absoluteFilePath()));

    // A disk with no room left: the log files beside the database cannot grow.
    db::setFreeSpaceFunction([](const QString&) { return qint64(8 * 1024); });
    const QString full = OpenFailureOf(info, kOther, 4096);
    db::setFreeSpaceFunction({});
    EXPECT_EQ(full, QStringLiteral("資料庫 %1 所在的磁碟已滿 (只剩 8 KB)。\n"
                                   "請清出磁碟空間 (例如刪除不需要的檔案, 或把舊的備份移到別處) 後再重新啟動本系統。")
                        .arg(QFileInfo(path).absoluteFilePath()));
    ::chown(folder.constData(), ::geteuid(), ::getegid());
    ::chown(file.constData(), ::geteuid(), ::getegid());
}

// What a save of many rows in one transaction says in a child process whose files may grow no further
// than `largest` bytes, as a full or failing disk leaves them ("" when it is stored).
QString SaveFailureOf(const db::ConnectionInfo& info, rlim_t largest)
{
    int out[2];
    if (::pipe(out) != 0) return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        QByteArray said;
        try {
            auto c = db::open(info);
            c->scalar(QStringLiteral("SELECT COUNT(*) FROM 清單"));
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{largest, largest};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            db::Transaction tx(*c);
            for (int i = 0; i < 3000; ++i) c->exec(QStringLiteral("INSERT INTO 清單 VALUES (?, randomblob(1000))"), {10000 + i});
            tx.commit();
        } catch (const std::exception& e) {
            said = e.what();
        }
        [[maybe_unused]] const ssize_t n = ::write(out[1], said.constData(), size_t(said.size()));
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, qsizetype(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return QString::fromUtf8(said);
}

// A save that meets a full disk, a disk that will not take its writes or a file that may not be
// written says so and what to do, with nothing of it stored; the next save after room was made
// gets through.
TEST(SqliteFile, ASaveOnAFullOrFailingDiskIsSaidPlainlyAndStoresNothing)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's files";
    QTemporaryDir dir;
    db::ConnectionInfo info = test::emptyDatabase();
    info.path = dir.filePath(QStringLiteral("Zelvora.db"));
    db::open(info)->execScript(QString::fromUtf8(kFilled));
    const QString file = QFileInfo(info.path).absoluteFilePath();
    const struct {
        const char* name;
        qint64 free;   // what the disk has left; below zero: unknown
        QString said;
    } cases[] = {
        {"a full disk", 8 * 1024,
         QStringLiteral("資料庫 %1 所在的磁碟已滿 (只剩 8 KB), 這項作業沒有完成, 資料沒有存入。\n"
                        "請清出磁碟空間 (例如刪除不需要的檔案, 或把舊的備份移到別處) 後再試一次。")
             .arg(file)},
        {"a disk that fails with room left", -1,
         QStringLiteral("讀寫資料庫 %1 時磁碟發生錯誤 (錯誤碼 778), 這項作業沒有完成, 資料沒有存入。\n"
                        "請確認磁碟空間足夠、磁碟可以寫入後再試一次。")
             .arg(file)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        db::setFreeSpaceFunction([&](const QString&) { return k.free; });
        const QString said = SaveFailureOf(info, 64 * 1024);
        db::setFreeSpaceFunction({});
        EXPECT_TRUE(said.startsWith(k.said + QStringLiteral("\n\n詳細訊息: "))) << said.toStdString();
        EXPECT_EQ(db::open(info)->scalar(QStringLiteral("SELECT COUNT(*) FROM 清單")).toInt(), 3000) << "stored in part";
    }
    // A file that stopped taking writes (the engine told to write nothing stands for it).
    {
        auto readOnly = db::open(info);
        readOnly->execScript(QStringLiteral("PRAGMA query_only = 1"));
        try {
            db::Transaction tx(*readOnly);
            readOnly->exec(QStringLiteral("INSERT INTO 清單 VALUES (9998, 'read-only')"));
            tx.commit();
            ADD_FAILURE() << "saved into a read-only file";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("資料庫 %1 無法寫入 (檔案或磁碟唯讀), 這項作業沒有完成, 資料沒有存入。\n").arg(file)))
                << e.what();
        }
        EXPECT_FALSE(readOnly->inTransaction());
    }
    auto c = db::open(info);
    db::Transaction tx(*c);
    c->exec(QStringLiteral("INSERT INTO 清單 VALUES (9999, 'after')"));
    tx.commit();
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM 清單")).toInt(), 3001);
}

} // namespace
