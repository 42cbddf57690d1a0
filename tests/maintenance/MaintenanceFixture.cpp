/*
 * Gives the maintenance tests their ground: a seeded database, pictures of its contents and ways
 * to disturb a backup. A picture maps each table to its rows as sorted text, so the state before a
 * backup can be compared with what restored() reads back from it. Session rows can be blanked out
 * of a picture first. The fixtures share the global session id and the copy hook, which are reset
 * before the base class tears down. HangingTool works through PATH, so it affects programs started
 * while it lives.
 */
#include "MaintenanceFixture.h"
#include "admin/Company.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include "common/core/globals.h"
#include "maintenance/Maintenance.h"

namespace maintenancetest {

namespace {

QStringList userTables(db::Connection& c)
{
    QStringList names;
    const db::Rows rows = c.engine() == db::Engine::SQLite
                              ? c.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
                              : c.query("SELECT table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE'"
                                        " AND table_schema = 'public' ORDER BY table_name");
    for (const db::Row& r : rows) names << r.text(0);
    return names;
}

} // namespace

std::map<QString, QStringList> contents(db::Connection& c)
{
    std::map<QString, QStringList> out;
    for (const QString& t : userTables(c)) {
        // Leaving the table out here keeps it out of both sides of a comparison.
        if (t == QStringLiteral("資料異動")) continue;   // the kept lists' marks are random numbers, not data
        QStringList rows;
        for (const db::Row& r : c.query(QStringLiteral("SELECT * FROM \"%1\"").arg(t))) {
            QStringList cells;
            // Nulls get their own mark so that they differ from empty text, and binary cells
            // become hex so that no byte is lost in a text conversion.
            for (int i = 0; i < r.size(); ++i)
                cells << (r.isNull(i) ? QStringLiteral("<null>")
                                      : r[i].typeId() == QMetaType::QByteArray ? QString::fromLatin1(r[i].toByteArray().toHex())
                                                                              : r.text(i));
            rows << cells.join(QLatin1Char('|'));
        }
        // The SELECT asks for no order, so equal tables could come back in different sequences.
        rows.sort();
        out[t] = rows;
    }
    return out;
}

// Works on its own copy. The table stays as an empty entry, so the lists of table names still
// match.
std::map<QString, QStringList> withoutSessions(std::map<QString, QStringList> picture)
{
    for (auto& [table, rows] : picture)
        if (table.compare(QStringLiteral("SYSUSER"), Qt::CaseInsensitive) == 0) rows.clear();
    return picture;
}

void expectSame(const std::map<QString, QStringList>& got, const std::map<QString, QStringList>& want)
{
    QStringList tables;
    for (const auto& [t, rows] : want) tables << t;
    QStringList gotTables;
    for (const auto& [t, rows] : got) gotTables << t;
    EXPECT_EQ(gotTables, tables);
    for (const auto& [t, rows] : want) {
        // A missing table was already reported by the name comparison; its rows are skipped.
        auto it = got.find(t);
        if (it != got.end()) EXPECT_EQ(it->second, rows) << t.toStdString();
    }
}

void MaintenanceTest::SetUp()
{
    AdminTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    gSessionId = QStringLiteral("ws-self");
}

void MaintenanceTest::TearDown()
{
    SetBackupCopyHook({});
    gSessionId.clear();
    AdminTest::TearDown();
}

void MaintenanceTest::signIn(const QString& id, const QString& user)
{
    c().exec(QStringLiteral("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, '1151217', 'AM 08:00:00', ?)"), {id, user});
}

void BackupTest::seed()
{
    CompanyRecord company;
    company.公司名稱 = QStringLiteral("臺北紙業股份有限公司");
    // Every byte value once, zero included, so an image cut or converted on its way through a
    // backup is noticed.
    for (int i = 0; i < 256; ++i) company.image.append(char(i));
    WriteCompany(c(), company);
    for (int i = 0; i < 40; ++i)
        c().exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('A', ?, ?)",
                 {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("名稱%1").arg(i)});
    signIn(gSessionId, QStringLiteral("管理者"));
}

std::map<QString, QStringList> BackupTest::restored(const QString& backup)
{
    if (info.engine == db::Engine::SQLite) {
        db::ConnectionInfo copy = info;
        // QFile::copy does not overwrite, so each call needs a new file name.
        static int n = 0;
        copy.path = QDir(test::tempFolder()).filePath(QStringLiteral("restored%1.db").arg(++n));
        EXPECT_TRUE(QFile::copy(backup, copy.path));
        return contents(*db::open(copy));
    }
    // Elsewhere the backup is no database file: it is restored into a fresh database and read
    // through a new connection.
    const db::ConnectionInfo into = test::freshDatabase();
    RestoreDatabase(*db::open(into), into, backup);
    return contents(*db::open(into));
}

QStringList BackupTest::leftovers() const
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

QStringList BackupTest::backupFiles(QStringList names) const
{
    // A SQLite backup has a .digest file beside it. The loop runs over a copy because names grows
    // inside it.
    if (info.engine == db::Engine::SQLite)
        for (const QString& n : QStringList(names)) names << n + QStringLiteral(".digest");
    names.sort();
    return names;
}

void dumpPlainArchive(const db::ConnectionInfo& info, const QString& file)
{
    QProcess dump;
    dump.start("pg_dump", {"--format=custom", "--host", info.host, "--port", QString::number(info.port), "--username", info.user, "--file", file,
                           "--dbname", info.database});
    ASSERT_TRUE(dump.waitForFinished(60000));
    ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
}

// Puts a script of the program's name in front of PATH. It counts its calls in a file and hangs at
// call hangAt; with 2, the first call reaches the real program and the second leaves the reached
// mark, sleeps 20 seconds and fails.
HangingTool::HangingTool(const QString& folder, const QString& program, int hangAt) : m_folder(folder), m_path(qgetenv("PATH"))
{
    QDir().mkpath(folder);
    const QByteArray dir = QFile::encodeName(folder);
    // The real program is looked up before PATH changes; afterwards the script would find and
    // start itself.
    writeAll(folder + "/" + program, "#!/bin/sh\n"
                                     "n=$(( $(cat '" + dir + "/calls' 2>/dev/null || echo 0) + 1 ))\n"
                                     "echo $n > '" + dir + "/calls'\n"
                                     "if [ $n -eq " + QByteArray::number(hangAt) + " ]; then touch '" + dir + "/reached'; sleep 20; exit 1; fi\n"
                                     "exec '" + QFile::encodeName(QStandardPaths::findExecutable(program)) + "' \"$@\"\n");
    QFile::setPermissions(folder + "/" + program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", dir + ":" + m_path);
}

HangingTool::~HangingTool() { qputenv("PATH", m_path); }

bool HangingTool::reached() const { return QFile::exists(m_folder + "/reached"); }

} // namespace maintenancetest
