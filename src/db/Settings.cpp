#include "db/Settings.h"
#include "db/Schema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <sodium.h>
#include <sys/stat.h>

namespace db {

QString programFolder()
{
    const QString home = qEnvironmentVariable("ZELVORA_HOME");
    if (!home.isEmpty()) return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString randomSecret(int length)
{
    if (sodium_init() < 0) throw Error(QStringLiteral("無法初始化亂數產生器"));
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < length; ++i) s += QChar(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return s;
}

InstallSettings loadOrCreateSettings(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("zelvora.ini"));
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(folder);
        const mode_t old = ::umask(077);
        QFile f(path);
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
            "\n"
            "[FirstAdmin]\n"
            "; the administrator created together with a new database\n"
            "Code=ADMIN\n"
            "Password=%2\n")
                                 .arg(randomSecret(32), randomSecret(10));
        f.write(text.toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("無法讀取安裝設定檔 %1: %2").arg(path, probe.errorString()));
    probe.close();

    QSettings ini(path, QSettings::IniFormat);
    InstallSettings s;
    s.file = path;
    const QString engine = ini.value(QStringLiteral("Database/Engine"), QStringLiteral("sqlite")).toString().toLower();
    s.connection.engine = engine == QLatin1String("postgres") ? Engine::Postgres : Engine::SQLite;
    s.connection.path = QDir(folder).filePath(ini.value(QStringLiteral("Database/File"), QStringLiteral("Zelvora.db")).toString());
    s.connection.password = ini.value(QStringLiteral("Database/Password")).toString();
    s.connection.host = ini.value(QStringLiteral("Database/Host")).toString();
    s.connection.port = ini.value(QStringLiteral("Database/Port"), 5432).toInt();
    s.connection.database = ini.value(QStringLiteral("Database/Name"), QStringLiteral("zelvora")).toString();
    s.connection.user = ini.value(QStringLiteral("Database/User"), QStringLiteral("zelvora")).toString();
    s.adminCode = ini.value(QStringLiteral("FirstAdmin/Code"), QStringLiteral("ADMIN")).toString().trimmed();
    s.adminPassword = ini.value(QStringLiteral("FirstAdmin/Password")).toString();
    return s;
}

namespace {

// The server's database named in the settings, when the server and role answer but that database
// is missing: created when the role may create databases (true); otherwise an error saying what to
// do. False when the failure was something else.
bool createMissingDatabase(const InstallSettings& s, const Error& failed)
{
    const ConnectionInfo& info = s.connection;
    if (info.engine != Engine::Postgres || failed.kind() != Error::Kind::CannotOpen) return false;
    std::unique_ptr<Connection> server;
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
    if (server->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {info.database}).toInt() > 0)
        return false;
    const bool mayCreate =
        server->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = current_user AND (rolcreatedb OR rolsuper)"))
            .toInt() > 0;
    if (!mayCreate)
        throw Error(QStringLiteral("伺服器上沒有資料庫「%1」, 而使用者「%2」無權建立資料庫。\n"
                                   "請資料庫管理者建立這個資料庫並交給此使用者 (例如: createdb -O %2 %1), "
                                   "或在安裝設定檔 %3 的 Name 填入已有的資料庫, 再重新啟動。\n\n詳細訊息: %4")
                        .arg(info.database, info.user, s.file, failed.message()),
                    {}, Error::Kind::CannotOpen);
    QString quoted = info.database;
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
    return createdDatabase;
}

} // namespace db
