/*
 * Turns the ini file beside the program into connection data and opens the database it names.
 * loadOrCreateSettings writes the file with random passwords on a first start, then reads it back
 * the same way as one that was already there. Its result goes to openInstallation, which must
 * configure the shared conn() before using it and falls back on createMissingDatabase when that
 * first connection throws. writeFirstAdminPassword later edits the same file as plain lines.
 * Failures reach the user as db::Error texts.
 */
#include "db/Settings.h"
#include "db/Schema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <sodium.h>
#include <sys/stat.h>

namespace db {

// An empty ZELVORA_HOME counts as unset; a relative one is resolved against the current working
// directory.
QString programFolder()
{
    const QString home = qEnvironmentVariable("ZELVORA_HOME");
    if (!home.isEmpty()) return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString randomSecret(int length)
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and repeated calls are fine.
    if (sodium_init() < 0) throw Error(QStringLiteral("無法初始化亂數產生器"));
    // I, O, l, 0 and 1 are left out because they are easily misread. No character here has a
    // meaning in an ini file, so a secret can stand there unquoted.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    // The -1 leaves out the terminating NUL: 57 characters, indexes 0 to 56, each equally likely.
    for (int i = 0; i < length; ++i) s += QChar(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return s;
}

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// A settings file written by hand may have come with the folder's usual mode: it holds passwords,
// so it is made readable by its owner alone, or the program does not start.
void keepOwnerOnly(const QString& path)
{
    QFile f(path);
    // Mode 0640 has ReadGroup set and goes on to be narrowed; 0600 or 0400 returns here unchanged.
    if (!(f.permissions() & kOthers)) return;
    if (!f.setPermissions(kOwnerOnly))
        throw Error(QStringLiteral("安裝設定檔 %1 其他使用者也能讀取, 而程式無法改為只有擁有者能讀寫 (%2)。\n"
                                   "請由檔案的擁有者執行 chmod 600 %1 後再啟動。")
                        .arg(path, f.errorString()));
}

} // namespace

InstallSettings loadOrCreateSettings(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("zelvora.ini"));
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(folder);
        // With this mask a new file gets 0666 & ~077 = 0600 from its first moment, before a
        // password is in it. The mask belongs to the whole process, so it is put back right after
        // the open, before any throw.
        const mode_t old = ::umask(077);
        QFile f(path);
        // NewOnly fails if another process made the file since the check above, so its passwords
        // are not overwritten.
        const bool ok = f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        ::umask(old);
        if (!ok) throw Error(QStringLiteral("無法建立安裝設定檔 %1: %2").arg(path, f.errorString()));
        const QString text = QStringLiteral(
            "; Zelvora installation settings. Keep this file readable by its owner only.\n"
            "[Database]\n"
            "; sqlite: the encrypted file below, in the program's folder; postgres: the server below\n"
            "Engine=sqlite\n"
            "File=Zelvora.db\n"
            "Password=%1\n"
            "Host=\n"
            "Port=5432\n"
            "Name=zelvora\n"
            "User=zelvora\n"
            "; TLS to the server: SslMode as libpq takes it (disable, prefer, require; verify-ca and verify-full\n"
            "; check the server's certificate against SslRootCert, a certificate authority's file)\n"
            "SslMode=prefer\n"
            "SslRootCert=\n"
            "\n"
            "[FirstAdmin]\n"
            "; the administrator created together with a new database\n"
            "Code=ADMIN\n"
            "Password=%2\n")
                                 .arg(randomSecret(32), randomSecret(10));
        f.write(text.toUtf8());
        f.close();
        f.setPermissions(kOwnerOnly);
    }
    // QSettings does not throw for a file it cannot read, it just yields the defaults; opening it
    // here first gives the user the real reason.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("無法讀取安裝設定檔 %1: %2").arg(path, probe.errorString()));
    probe.close();
    keepOwnerOnly(path);

    QSettings ini(path, QSettings::IniFormat);
    InstallSettings s;
    s.file = path;
    const QString engine = ini.value(QStringLiteral("Database/Engine"), QStringLiteral("sqlite")).toString().toLower();
    // Only "postgres", in any letter case, selects the server; any other word, "postgresql"
    // included, means SQLite.
    s.connection.engine = engine == QLatin1String("postgres") ? Engine::Postgres : Engine::SQLite;
    // A relative name is taken from the folder, an absolute path stays as it is.
    s.connection.path = QDir(folder).filePath(ini.value(QStringLiteral("Database/File"), QStringLiteral("Zelvora.db")).toString());
    s.connection.password = ini.value(QStringLiteral("Database/Password")).toString();
    // Without it the embedded database would be written unencrypted and the server's backups
    // sealed with nothing.
    if (s.connection.password.isEmpty())
        throw Error(QStringLiteral("安裝設定檔 %1 的 [Database] 沒有資料庫密碼 (Password=): 沒有密碼, 內嵌的資料庫不會加密, 伺服器的備份也沒有密碼保護。\n"
                                   "請在 Password= 之後填入資料庫的密碼, 再重新啟動。")
                        .arg(path));
    s.connection.host = ini.value(QStringLiteral("Database/Host")).toString();
    // The default serves only a missing key: an empty "Port=" or one that is not a number gives 0.
    s.connection.port = ini.value(QStringLiteral("Database/Port"), 5432).toInt();
    s.connection.database = ini.value(QStringLiteral("Database/Name"), QStringLiteral("zelvora")).toString();
    s.connection.user = ini.value(QStringLiteral("Database/User"), QStringLiteral("zelvora")).toString();
    s.connection.sslMode = ini.value(QStringLiteral("Database/SslMode")).toString().trimmed();
    if (const QString ca = ini.value(QStringLiteral("Database/SslRootCert")).toString().trimmed(); !ca.isEmpty())
        s.connection.sslRootCert = QDir(folder).absoluteFilePath(ca);
    s.adminCode = ini.value(QStringLiteral("FirstAdmin/Code"), QStringLiteral("ADMIN")).toString().trimmed();
    // May be empty, unlike the database password: writeFirstAdminPassword can have removed it.
    s.adminPassword = ini.value(QStringLiteral("FirstAdmin/Password")).toString();
    return s;
}

// Works on the text lines because QSettings would drop the file's comments when writing it back.
void writeFirstAdminPassword(const QString& file, const QString& password)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("無法讀取安裝設定檔 %1: %2").arg(file, in.errorString()));
    QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    in.close();
    const auto isSection = [](const QString& line) { return line.trimmed().startsWith(QLatin1Char('[')); };
    qsizetype section = -1;
    // The loop does not stop at a match, so of several such sections the last is edited.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().compare(QLatin1String("[FirstAdmin]"), Qt::CaseInsensitive) == 0) section = i;
    if (section < 0) {
        if (password.isEmpty()) return;
        // Text ending in a newline splits into a last empty line. It is taken off and added again
        // after the header: "A", "" becomes "A", "[FirstAdmin]", "", and section is 3 - 2 = 1.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        lines << QStringLiteral("[FirstAdmin]") << QString();
        section = lines.size() - 2;
    }
    qsizetype end = section + 1;
    while (end < lines.size() && !isSection(lines[end])) ++end;
    // Runs backwards so that a removal does not shift the lines still to be looked at. A commented
    // "; Password=" has another key and stays.
    for (qsizetype i = end - 1; i > section; --i)
        if (lines[i].section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
            lines.removeAt(i);
            --end;
        }
    if (!password.isEmpty()) {
        while (end > section + 1 && lines[end - 1].trimmed().isEmpty()) --end;
        // Goes in before the section's trailing blank lines, which keep separating it from the
        // next section or ending the file with a newline.
        lines.insert(end, QStringLiteral("Password=") + password);
    }
    // The new text replaces the file only at commit(), so a failed write leaves the old settings
    // whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0 || !out.commit())
        throw Error(QStringLiteral("無法寫入安裝設定檔 %1: %2").arg(file, out.errorString()));
    QFile(file).setPermissions(kOwnerOnly);
}

namespace {

// The server library's own text of a connection that did not open, without the advice before it.
QString serverWords(const Error& failed)
{
    const QString m = failed.message(), label = QStringLiteral("詳細訊息: ");
    const qsizetype at = m.lastIndexOf(label);
    return at < 0 ? m : m.mid(at + label.size());
}

// The server's database named in the settings, when the server and role answer but that database
// is missing: created when the role may create databases (true); otherwise an error saying what to
// do. False when the failure was something else.
bool createMissingDatabase(const InstallSettings& s, const Error& failed)
{
    const ConnectionInfo& info = s.connection;
    if (info.engine != Engine::Postgres || failed.kind() != Error::Kind::CannotOpen) return false;
    std::unique_ptr<Connection> server;
    // A PostgreSQL session must belong to some existing database, so one that servers normally
    // have is used to ask about the missing one.
    for (const char* maintenance : {"postgres", "template1"}) {
        ConnectionInfo other = info;
        other.database = QString::fromLatin1(maintenance);
        if (other.database == info.database) continue;
        try {
            server = open(other);
            break;
        } catch (const Error&) {
        }
    }
    if (!server) return false;
    // The database is there, so the connection failed for another reason and the caller rethrows
    // the first error.
    if (server->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {info.database}).toInt() > 0)
        return false;
    const bool mayCreate =
        server->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = current_user AND (rolcreatedb OR rolsuper)"))
            .toInt() > 0;
    if (!mayCreate)
        throw Error(QStringLiteral("伺服器上沒有資料庫「%1」, 而使用者「%2」無權建立資料庫。\n"
                                   "請資料庫管理者建立這個資料庫並交給此使用者 (例如: createdb -O %2 %1), "
                                   "或在安裝設定檔 %3 的 Name 填入已有的資料庫, 再重新啟動。\n\n詳細訊息: %4")
                        .arg(info.database, info.user, s.file, serverWords(failed)),
                    {}, Error::Kind::CannotOpen);
    QString quoted = info.database;
    // A name cannot be a bound parameter here, so its quotes are doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    server->execScript(QStringLiteral("CREATE DATABASE \"%1\"").arg(quoted));
    return true;
}

} // namespace

bool openInstallation(const InstallSettings& s, const std::function<void(Connection&)>& onCreated,
                      const std::function<void(Connection&)>& runMigrations)
{
    configure(s.connection);
    bool createdDatabase = false;
    try {
        conn();
    } catch (const Error& e) {
        if (!createMissingDatabase(s, e)) throw;
        createdDatabase = true;
    }
    Connection& c = conn();
    // Asked before the migrations, after which a new database looks like an old one. An empty
    // database prepared by an administrator counts as new too, which createdDatabase would not
    // tell.
    const bool fresh = !c.hasTable(QStringLiteral("schema_migrations"));
    if (runMigrations)
        runMigrations(c);
    else
        migrate(c);
    if (fresh && onCreated) {
        Transaction tx(c);
        onCreated(c);
        tx.commit();
    }
    // True only for a server database created above; a new SQLite file gives false.
    return createdDatabase;
}

} // namespace db
