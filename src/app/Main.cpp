#include "app/Main.h"
#include "report/Report.h"
#include "admin/Permissions.h"
#include "app/AppForms.h"
#include "app/Shell.h"
#include "app/frm主畫面.h"
#include "app/frm登入畫面.h"
#include "common/AppStyle.h"
#include "common/MessageConvention.h"
#include "common/WorkerProgress.h"
#include "common/core/globals.h"
#include "maintenance/Maintenance.h"
#include "db/Database.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCryptographicHash>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <pwd.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QString g_lockFolder;

// Termination requests (SIGTERM, SIGHUP, SIGINT) reach the event loop through a pipe, so the
// main window can unregister the session and close as the program's own closing does.
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Runs a step once, in the event loop, after a window's first paint (a start-up being timed).
class OnFirstPaint : public QObject {
public:
    OnFirstPaint(QWidget* window, std::function<void()> then) : m_window(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_window && e->type() == QEvent::Paint && m_then) {
            m_window->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(m_then, {}));
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_then;
};

class TerminationWatcher {
public:
    explicit TerminationWatcher(frm主畫面* main)
    {
        if (::pipe(g_signalPipe) != 0) return;
        m_notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, main, [main] {
            char c;
            [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
            main->SystemShutdown();
        });
        struct sigaction sa {};
        sa.sa_handler = onTerminationSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int s : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(s, &sa, nullptr);
    }
    ~TerminationWatcher()
    {
        for (int s : {SIGTERM, SIGHUP, SIGINT}) std::signal(s, SIG_DFL);
        m_notifier.reset();
        if (g_signalPipe[0] >= 0) {
            ::close(g_signalPipe[0]);
            ::close(g_signalPipe[1]);
            g_signalPipe[0] = g_signalPipe[1] = -1;
        }
    }

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// Once the first administrator has logged in, his password leaves the settings file.
void ForgetFirstAdminPassword(const db::InstallSettings& s)
{
    if (s.adminPassword.isEmpty() || login().user.code != s.adminCode) return;
    try {
        db::writeFirstAdminPassword(s.file, {});
    } catch (const std::exception& e) {
        msg::warning(QStringLiteral("第一位管理者的密碼仍在安裝設定檔中, 請自行刪除: %1").arg(msg::errorText(e)), msg::kWarning);
    }
}

QString openErrorText(const std::exception& e, const db::InstallSettings& s)
{
    if (auto* de = dynamic_cast<const db::Error*>(&e); de && de->kind() == db::Error::Kind::WrongPassword)
        return QStringLiteral("無法開啟資料庫: 資料庫密碼不符。\n請檢查安裝設定檔 %1 的資料庫密碼。").arg(s.file);
    return QStringLiteral("無法開啟資料庫: %1").arg(msg::errorText(e));
}

} // namespace

QString LocalComputerName() { return QSysInfo::machineHostName(); }

namespace app {

QString WindowsUserName()
{
    const QString named = qEnvironmentVariable("username");
    if (!named.isEmpty()) return named;
    // The login name of the account the program runs under, whatever the environment holds.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char* name : {"USER", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(name);
        if (!v.isEmpty()) return v;
    }
    return {};
}

QTranslator* InstallQtTranslations()
{
    auto* t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Chinese, QLocale::Taiwan), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return nullptr;
    }
    QCoreApplication::installTranslator(t);
    return t;
}

QString ConnectionStringFor(const db::ConnectionInfo& info)
{
    if (info.engine == db::Engine::Postgres)
        return QStringLiteral("Engine=PostgreSQL;Host=%1;Port=%2;Database=%3;User=%4")
            .arg(info.host)
            .arg(info.port)
            .arg(info.database, info.user);
    return QStringLiteral("Engine=SQLite;Data Source=") + QDir::toNativeSeparators(info.path);
}

void SetStartupVariables(const db::InstallSettings& settings)
{
    gLoginOk = false;
    gDbPassword = settings.connection.password;
    gReamWeightFormat = QStringLiteral("0.00");
    gSessionId = LocalComputerName() + QLatin1Char('\\') + WindowsUserName();
    gConnectionString = ConnectionStringFor(settings.connection);
    gGridBackColorBkg = QString::number(12632064);
    gGridBackColor = QString::number(15728381);
    gGridBackColorFixed = QString::number(14221312);
    gGridForeColorFixed = QString::number(16777215);
    gGridBackColorSel = QString::number(16747326);
    gGridForeColorSel = QString::number(16777215);
    gGridLineColor = QString::number(4868863);
}

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

QString InstanceLockFolder()
{
    if (!g_lockFolder.isEmpty()) return g_lockFolder;
    // A folder of the user's own that nobody else may write into: the session's runtime folder,
    // which Qt takes only when it is the user's and closed to others, else one under the home.
    const auto own = [](const QString& folder) {
        if (folder.isEmpty()) return false;
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
        struct stat st {};
        return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
               (st.st_mode & 077) == 0;
    };
    if (const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); own(runtime)) return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return {};
    QDir().mkpath(cache);
    const QString home = QDir(cache).filePath(QStringLiteral("zelvora"));
    return own(home) ? home : QString();
}

bool InstanceLock::acquire(const QString& sessionId)
{
    const QString folder = InstanceLockFolder();
    // No folder of the user's own: no lock rather than one that others could plant.
    if (folder.isEmpty()) return true;
    const QByteArray key = QCryptographicHash::hash(sessionId.toUtf8(), QCryptographicHash::Sha1).toHex();
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("zelvora-%1.lock").arg(QString::fromLatin1(key))));
    m_lock->setStaleLockTime(0);   // a running instance never goes stale; a dead one does
    const mode_t mask = ::umask(077);
    const bool locked = m_lock->tryLock(0);
    ::umask(mask);
    return locked;
}

void SetInstanceLockFolder(const QString& folder) { g_lockFolder = folder; }

void MigrateWithProgress(db::Connection& c, const std::vector<db::AreaSchema>& areas)
{
    // A new database is made in moments: the dialog is for updates.
    if (!c.hasTable(QStringLiteral("schema_migrations")) || db::pendingMigrations(c, areas) == 0) {
        db::migrate(c, areas);
        return;
    }
    // The steps may take minutes on a large database: they run on a worker thread, so the
    // dialog stays painted.
    RunWithProgress(nullptr, QStringLiteral("資料庫更新"), [&areas](db::Connection& own, const WorkProgress& shown) {
        db::migrate(own, areas, [&shown](int done, int total, const QString& step) {
            shown(done * 100 / total, step.isEmpty() ? QStringLiteral("資料庫更新完成")
                                                     : QStringLiteral("資料庫更新中… 第 %1 步, 共 %2 步 (%3)")
                                                           .arg(done + 1)
                                                           .arg(total)
                                                           .arg(step));
        });
    });
}

int RunProgram()
{
    ResetProgramEnding();
    db::InstallSettings settings;
    try {
        settings = db::loadOrCreateSettings(db::programFolder());
    } catch (const std::exception& e) {
        msg::error(msg::errorText(e), QStringLiteral("開啟資料庫錯誤"));
        return 1;
    }
    SetStartupVariables(settings);

    InstanceLock lock;
    // Already running here: end silently; a start-up being timed (scripts/bench) has failed.
    if (!lock.acquire(gSessionId)) return qEnvironmentVariableIsSet("ZELVORA_EXIT_AT_MAIN_WINDOW") ? 1 : 0;

    // What backups killed half-way left behind, off the start's path (a folder may be slow to reach).
    std::thread([] { SweepStaleBackupCopiesEverywhere(); }).detach();

    // The database opens (its key derived, a noticeable moment) while the windows are registered and
    // the login window is built.
    db::openAhead(settings.connection);
    registerAllForms();
    auto login = std::make_unique<frm登入畫面>();

    try {
        const bool created = db::openInstallation(
            settings,
            [&settings](db::Connection& c) {
                // A new database after its first administrator's password left the settings: a
                // new one, written where the first was, so that the administrator has one.
                if (settings.adminPassword.isEmpty() && !settings.adminCode.isEmpty()) {
                    settings.adminPassword = db::randomSecret(10);
                    db::writeFirstAdminPassword(settings.file, settings.adminPassword);
                }
                createFirstAdministrator(c, settings.adminCode, settings.adminPassword);
            },
            [](db::Connection& c) { MigrateWithProgress(c); });
        if (created)
            msg::info(QStringLiteral("伺服器上原本沒有資料庫「%1」, 已為您建立。").arg(settings.connection.database),
                      QStringLiteral("開啟資料庫"));
    } catch (const std::exception& e) {
        msg::error(openErrorText(e, settings), QStringLiteral("開啟資料庫錯誤"));
        return 1;
    }

    const bool timed = qEnvironmentVariableIsSet("ZELVORA_EXIT_AT_MAIN_WINDOW");
    {
        std::optional<OnFirstPaint> typeLogin;
        if (timed)
            typeLogin.emplace(login.get(), [&login] {
                // Code and password come on standard input (never the environment), typed into the
                // login window and confirmed as a user does.
                QTextStream in(stdin);
                const QString code = in.readLine(), password = in.readLine();
                auto* codeBox = login->findChild<QComboBox*>(QStringLiteral("cbo代號"));
                auto* passwordBox = login->findChild<QLineEdit*>(QStringLiteral("txt密碼"));
                if (codeBox && passwordBox) {
                    codeBox->setEditText(code);
                    passwordBox->setText(password);
                    login->LoginAction();
                }
                if (!gLoginOk) login->reject();
            });
        login->exec();
        login.reset();
    }
    if (ProgramEnding() || !gLoginOk) return timed ? 1 : 0;
    ForgetFirstAdminPassword(settings);

    frm主畫面 main;
    TerminationWatcher watcher(&main);
    // A start-up timed to the main window ends as soon as it is painted, its session given back. The
    // line it writes stops the clock: the ending is no part of the start-up.
    bool shown = false;
    std::optional<OnFirstPaint> stopClock;
    if (timed)
        stopClock.emplace(&main, [&main, &shown] {
            shown = true;
            std::fputs("main window shown\n", stdout);
            std::fflush(stdout);
            main.SystemShutdown();
        });
    main.show();
    const int code = QApplication::exec();
    return timed ? (shown ? 0 : 1) : code;
}

} // namespace app

int zelvoraMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvora"));
    QApplication::setApplicationVersion(app::VersionNumber());
    report::installFontSubstitutions();
    app::InstallQtTranslations();
    InstallAppStyle();
    // Traditional Chinese glyphs everywhere, not whichever CJK face the system prefers.
    QApplication::setFont(ProgramFont());
    return app::RunProgram();
}
