// Start-up: the start-up variables, one instance per workstation, the database, the login and
// the main window as the program runs them.
#include "AppTestSupport.h"
#include "Patience.h"
#include "Ui.h"
#include "admin/Permissions.h"
#include "app/Main.h"
#include "app/frm主畫面.h"
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the program in a folder of its own, with the program's end recorded.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        ASSERT_TRUE(folder.isValid());
        savedHome = qgetenv("ZELVORA_HOME");
        qputenv("ZELVORA_HOME", folder.path().toUtf8());
        app::SetInstanceLockFolder(folder.path());
        app::ResetProgramEnding();
        app::SetEndProgramHook([this] { ++endCount; });
    }
    void TearDown() override
    {
        db::closeCached();
        app::SetEndProgramHook({});
        app::SetInstanceLockFolder({});
        app::ResetProgramEnding();
        if (savedHome.isEmpty()) qunsetenv("ZELVORA_HOME");
        else qputenv("ZELVORA_HOME", savedHome);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The program's last window, closing, posted a quit: left queued, it would end the next
        // test's modal loops as soon as they start.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        resetGlobals();
    }

    QString firstAdmin(const char* key)
    {
        QSettings ini(QDir(folder.path()).filePath("zelvora.ini"), QSettings::IniFormat);
        return ini.value(QStringLiteral("FirstAdmin/") + key).toString();
    }
    static QString thisWorkstation() { return LocalComputerName() + '\\' + app::WindowsUserName(); }

    QTemporaryDir folder;
    QByteArray savedHome;
    int endCount = 0;
    MessageRecorder rec;
};

TEST_F(StartupTest, SessionIdIsComputerNameAndUserName)
{
    const QByteArray saved = qgetenv("username"), user = qgetenv("USER"), logname = qgetenv("LOGNAME");
    db::InstallSettings s;
    qputenv("username", "clerk1");
    app::SetStartupVariables(s);
    EXPECT_EQ(gSessionId, LocalComputerName() + "\\clerk1");
    EXPECT_FALSE(LocalComputerName().isEmpty());
    // Without the variable the login name of the account is taken, even from a bare environment.
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    const QString account = QString::fromLocal8Bit(pw->pw_name);
    qunsetenv("username");
    qunsetenv("USER");
    qunsetenv("LOGNAME");
    app::SetStartupVariables(s);
    EXPECT_EQ(gSessionId, LocalComputerName() + '\\' + account);
    qputenv("USER", "someone-else");
    EXPECT_EQ(app::WindowsUserName(), account);
    for (const auto& [name, value] : {std::pair{"username", saved}, std::pair{"USER", user}, std::pair{"LOGNAME", logname}}) {
        if (value.isEmpty()) qunsetenv(name);
        else qputenv(name, value);
    }
}

TEST_F(StartupTest, VariablesBeforeLoginAndTheConnectionStringWithoutPassword)
{
    db::InstallSettings s;
    s.connection.path = "/srv/app/Zelvora.db";
    s.connection.password = "s3cret-key";
    gLoginOk = true;
    gReamWeightFormat = "0.0";
    app::SetStartupVariables(s);
    EXPECT_FALSE(gLoginOk);
    EXPECT_EQ(gReamWeightFormat, "0.00");
    EXPECT_EQ(gDbPassword, "s3cret-key");
    EXPECT_EQ(gConnectionString, "Engine=SQLite;Data Source=/srv/app/Zelvora.db");
    EXPECT_EQ(gGridBackColorBkg, "12632064");
    EXPECT_EQ(gGridBackColor, "15728381");
    EXPECT_EQ(gGridBackColorFixed, "14221312");
    EXPECT_EQ(gGridForeColorFixed, "16777215");
    EXPECT_EQ(gGridBackColorSel, "16747326");
    EXPECT_EQ(gGridForeColorSel, "16777215");
    EXPECT_EQ(gGridLineColor, "4868863");

    s.connection.engine = db::Engine::Postgres;
    s.connection.host = "db.local";
    s.connection.database = "zelvora";
    s.connection.user = "clerk";
    app::SetStartupVariables(s);
    EXPECT_EQ(gConnectionString, "Engine=PostgreSQL;Host=db.local;Port=5432;Database=zelvora;User=clerk");
    EXPECT_FALSE(gConnectionString.contains("s3cret"));
}

TEST_F(StartupTest, SecondInstanceEndsSilently)
{
    app::InstanceLock running;
    ASSERT_TRUE(running.acquire(thisWorkstation()));
    EXPECT_EQ(app::RunProgram(), 0);
    EXPECT_TRUE(rec.empty());
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("Zelvora.db")));   // nothing opened or written
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());

    app::InstanceLock other;   // another user on the same workstation is not refused
    EXPECT_TRUE(other.acquire(LocalComputerName() + "\\someone-else"));
}

// The lock is a file of the user's own runtime folder, readable and writable by the user alone: a
// lock file planted by anyone in the shared temporary folder stops nothing.
TEST_F(StartupTest, TheInstanceLockIsInTheUsersOwnFolder)
{
    QTemporaryDir runtime, shared;
    ASSERT_TRUE(runtime.isValid() && shared.isValid());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"), savedTmp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("TMPDIR", shared.path().toUtf8());
    app::SetInstanceLockFolder({});
    const QString key = QString::fromLatin1(QCryptographicHash::hash(thisWorkstation().toUtf8(), QCryptographicHash::Sha1).toHex());
    QLockFile planted(QDir(QDir::tempPath()).filePath("zelvora-" + key + ".lock"));
    ASSERT_TRUE(planted.tryLock(0));
    {
        app::InstanceLock mine;
        EXPECT_TRUE(mine.acquire(thisWorkstation())) << "a planted lock in the temporary folder turns the start away";
        EXPECT_EQ(app::InstanceLockFolder(), runtime.path());
        const QString file = QDir(runtime.path()).filePath("zelvora-" + key + ".lock");
        ASSERT_TRUE(QFileInfo::exists(file));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        app::InstanceLock second;
        EXPECT_FALSE(second.acquire(thisWorkstation()));
    }
    if (savedRuntime.isNull()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedTmp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", savedTmp);
    app::SetInstanceLockFolder(folder.path());
}

TEST_F(StartupTest, ATimedStartUpMeetingARunningInstanceFails)
{
    // The benchmark times a start-up to the main window: ending silently is no start-up.
    app::InstanceLock running;
    ASSERT_TRUE(running.acquire(thisWorkstation()));
    qputenv("ZELVORA_EXIT_AT_MAIN_WINDOW", "1");
    const int code = app::RunProgram();
    qunsetenv("ZELVORA_EXIT_AT_MAIN_WINDOW");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(rec.empty());
}

// A backup killed half-way left its hidden copy beside its target: the next start removes it (and
// only such copies).
TEST_F(StartupTest, TheStartRemovesTheCopiesOfBackupsKilledHalfWay)
{
    const QString stale = QDir(folder.path()).filePath(".臺北紙業-1151217.db.zelvora-K1lled"), other = QDir(folder.path()).filePath(".keep-me");
    for (const QString& path : {stale, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copy");
    }
    ui::whenModal([](QWidget* login) { ui::key(ui::find(login, "txt密碼"), Qt::Key_Escape); });
    EXPECT_EQ(app::RunProgram(), 0);
    QElapsedTimer waited;
    waited.start();
    while (QFile::exists(stale) && waited.elapsed() < test::kPatienceMs) QThread::msleep(20);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(StartupTest, CancelledLoginEndsWithoutMainWindowOrSession)
{
    bool loginShown = false;
    ui::whenModal([&](QWidget* login) {
        loginShown = login->objectName() == "frm登入畫面";
        ui::key(ui::find(login, "txt密碼"), Qt::Key_Escape);
    });
    EXPECT_EQ(app::RunProgram(), 0);
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(gLoginOk);
    EXPECT_TRUE(rec.empty());
    // the new database holds the first administrator and no session
    EXPECT_EQ(apptest::countRows(db::conn(), "SYSUSER"), 0);
    EXPECT_EQ(db::conn().scalar("SELECT 管理者 FROM 使用者資料 WHERE 代號 = ?", {firstAdmin("Code")}).toString(), "Y");
    EXPECT_TRUE(gConnectionString.startsWith("Engine=SQLite;Data Source="));
    EXPECT_FALSE(gConnectionString.contains(gDbPassword));
}

TEST_F(StartupTest, LoginOpensTheMainWindowAndLeavingRemovesTheSession)
{
    app::SetEndProgramHook([this] {
        ++endCount;
        QCoreApplication::exit(0);
    });
    // create the installation, then log in as the first administrator
    db::loadOrCreateSettings(folder.path());
    const QString code = firstAdmin("Code"), password = firstAdmin("Password");
    int sessionsWhileRunning = -1;
    QString title;
    QTimer poll;   // acts on the main window once the program shows it
    poll.setInterval(10);
    QElapsedTimer started;
    started.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* main = dynamic_cast<frm主畫面*>(t); main && main->isVisible()) {
                poll.stop();
                title = main->windowTitle();
                sessionsWhileRunning = apptest::countRows(db::conn(), "SYSUSER");
                rec.answer(msg::Answer::Yes);
                ui::find<QAction>(main, "m離開")->trigger();
                return;
            }
        if (started.elapsed() > test::kPatienceMs) {
            poll.stop();
            QCoreApplication::exit(1);
        }
    });
    ui::whenModal([&](QWidget* login) {
        ui::retype(ui::find(login, "cbo代號"), code);
        ui::type(ui::find(login, "txt密碼"), password);
        ui::key(ui::find(login, "txt密碼"), Qt::Key_Return);
        poll.start();
    });
    EXPECT_EQ(app::RunProgram(), 0);
    EXPECT_TRUE(gLoginOk);
    EXPECT_EQ(login().user.code, code);
    EXPECT_EQ(title, "Zelvora");
    EXPECT_EQ(sessionsWhileRunning, 1);
    EXPECT_EQ(apptest::countRows(db::conn(), "SYSUSER"), 0);
    EXPECT_EQ(endCount, 1);
    // Logged in, the first administrator's password leaves the settings; his code stays.
    EXPECT_EQ(firstAdmin("Password"), "");
    EXPECT_EQ(firstAdmin("Code"), code);
    QFile ini(QDir(folder.path()).filePath("zelvora.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(ini.readAll()).contains(password));
}

TEST_F(StartupTest, ANewDatabaseWithoutTheFirstPasswordInTheSettingsGetsANewOne)
{
    // The settings of an installation whose first administrator logged in long ago; its database gone.
    const db::InstallSettings settings = db::loadOrCreateSettings(folder.path());
    db::writeFirstAdminPassword(settings.file, {});
    ui::whenModal([&](QWidget* login) { ui::key(ui::find(login, "txt密碼"), Qt::Key_Escape); });
    EXPECT_EQ(app::RunProgram(), 0);
    const QString password = firstAdmin("Password");
    EXPECT_GE(password.size(), 10);
    const QString stored = db::conn().scalar("SELECT 密碼 FROM 使用者資料 WHERE 代號 = ?", {firstAdmin("Code")}).toString();
    EXPECT_TRUE(VerifyPassword(password, stored));
    EXPECT_FALSE(VerifyPassword("", stored));
}

TEST_F(StartupTest, DatabaseThatCannotBeOpenedIsReportedClearly)
{
    const auto settings = db::loadOrCreateSettings(folder.path());
    db::openInstallation(settings);   // the database exists, keyed with the installation's password
    db::closeCached();
    QSettings ini(settings.file, QSettings::IniFormat);
    ini.setValue("Database/Password", "not-the-password");
    ini.sync();

    EXPECT_EQ(app::RunProgram(), 1);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), "開啟資料庫錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(rec.lastText().contains("資料庫密碼不符")) << rec.lastText().toStdString();
    EXPECT_FALSE(rec.lastText().contains("not-the-password"));
    EXPECT_FALSE(rec.lastText().contains(settings.connection.password));
}

// An empty database password in the settings is refused at the start, saying what to do: the
// embedded database is not made unencrypted, nor is a server's used with backups sealed with
// nothing. A new installation's settings come with a password of their own.
TEST_F(StartupTest, AnEmptyDatabasePasswordIsRefusedAtTheStart)
{
    const auto settings = db::loadOrCreateSettings(folder.path());
    EXPECT_GE(settings.connection.password.size(), 32);
    for (const char* engine : {"sqlite", "postgres"}) {
        SCOPED_TRACE(engine);
        QSettings ini(settings.file, QSettings::IniFormat);
        ini.setValue("Database/Engine", engine);
        ini.setValue("Database/Password", "");
        ini.sync();
        rec.clear();
        EXPECT_EQ(app::RunProgram(), 1);
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.lastTitle(), "開啟資料庫錯誤");
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_TRUE(rec.lastText().contains("沒有資料庫密碼 (Password=)")) << rec.lastText().toStdString();
        EXPECT_TRUE(rec.lastText().contains(settings.file)) << rec.lastText().toStdString();
        EXPECT_FALSE(QFileInfo::exists(settings.connection.path)) << "no database made without a key";
    }
}

// A first start on a server whose database is missing: created when the configured role may
// create databases, otherwise the user is told in Chinese what to do (the server's text as detail).
class ServerStartupTest : public StartupTest {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "server engine only";
        StartupTest::SetUp();
        database = QStringLiteral("zt_%1_first_start").arg(::getpid());
    }
    void TearDown() override
    {
        if (test::engineUnderTest() != db::Engine::Postgres) return;
        StartupTest::TearDown();
        auto admin = db::open(server(QStringLiteral("postgres")));
        admin->execScript(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(database));
        if (!role.isEmpty()) admin->execScript(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    }
    static db::ConnectionInfo server(const QString& name, const QString& user = {})
    {
        db::ConnectionInfo i;
        i.engine = db::Engine::Postgres;
        i.host = qEnvironmentVariable("ZELVORA_PG_HOST", QStringLiteral("/tmp"));
        i.port = qEnvironmentVariableIntValue("ZELVORA_PG_PORT") ? qEnvironmentVariableIntValue("ZELVORA_PG_PORT") : 5432;
        i.user = user.isEmpty() ? qEnvironmentVariable("ZELVORA_PG_USER", QStringLiteral("postgres")) : user;
        i.database = name;
        i.connectTimeout = 300;
        return i;
    }
    // The settings file of a first start on the server as `user`.
    void configureServer(const QString& user)
    {
        const db::ConnectionInfo i = server(database, user);
        db::loadOrCreateSettings(folder.path());
        QSettings ini(QDir(folder.path()).filePath("zelvora.ini"), QSettings::IniFormat);
        ini.setValue("Database/Engine", "postgres");
        ini.setValue("Database/Host", i.host);
        ini.setValue("Database/Port", i.port);
        ini.setValue("Database/User", i.user);
        ini.setValue("Database/Name", database);
        ini.sync();
    }
    bool databaseExists()
    {
        return db::open(server(QStringLiteral("postgres")))
                   ->scalar("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {database})
                   .toInt() == 1;
    }

    QString database, role;
};

TEST_F(ServerStartupTest, AMissingDatabaseIsCreatedWhenTheRoleMay)
{
    configureServer({});
    ui::whenModal([&](QWidget* login) { ui::key(ui::find(login, "txt密碼"), Qt::Key_Escape); });
    EXPECT_EQ(app::RunProgram(), 0);
    ASSERT_GE(rec.count(), 1);
    EXPECT_EQ(rec.texts().first(), QStringLiteral("伺服器上原本沒有資料庫「%1」, 已為您建立。").arg(database));
    EXPECT_EQ(rec.all().front().icon, msg::Icon::Information);
    EXPECT_TRUE(databaseExists());
    // The new database holds the schema and the first administrator.
    EXPECT_EQ(db::conn().scalar("SELECT 管理者 FROM 使用者資料 WHERE 代號 = ?", {firstAdmin("Code")}).toString(), "Y");
    db::closeCached();

    // A second start finds it and says nothing.
    rec.clear();
    ui::whenModal([&](QWidget* login) { ui::key(ui::find(login, "txt密碼"), Qt::Key_Escape); });
    EXPECT_EQ(app::RunProgram(), 0);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

TEST_F(ServerStartupTest, ARoleThatMayNotCreateDatabasesIsToldWhatToDo)
{
    role = QStringLiteral("zt_%1_clerk").arg(::getpid());
    db::open(server(QStringLiteral("postgres")))->execScript(QStringLiteral("CREATE ROLE %1 LOGIN NOCREATEDB").arg(role));
    configureServer(role);
    EXPECT_EQ(app::RunProgram(), 1);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), "開啟資料庫錯誤");
    const QString text = rec.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("伺服器上沒有資料庫「%1」, 而使用者「%2」無權建立資料庫。").arg(database, role)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("createdb -O %1 %2").arg(role, database))) << text.toStdString();
    // The server's own words come along as the detail.
    EXPECT_TRUE(text.contains(QStringLiteral("詳細訊息: ")) && text.contains(database)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("請確認伺服器已啟動"))) << "the server answered: " << text.toStdString();
    EXPECT_FALSE(databaseExists());
}

} // namespace
