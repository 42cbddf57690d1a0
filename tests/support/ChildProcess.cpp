/*
 * Runs this same binary again as a child process that does one registered piece of database work,
 * so that a test can end it with SIGKILL at a chosen moment. The parent passes the work's name,
 * connection and arguments as JSON in an environment variable, and runChildIfAsked in the child
 * must find it before any tests are run. The child answers on its stdout pipe: a start marker, one
 * byte per finished step and one byte at the end. Child reads these in order, and the public
 * functions differ only in which signal they wait for before killing.
 */
#include "ChildProcess.h"
#include "Patience.h"
#include "common/core/globals.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace test {
namespace {

const char* const kChildVariable = "ZELVORA_TEST_CHILD";
const char kBegun[] = "begun\n";
constexpr char kStep = 's', kDone = 'd';
constexpr int kSignalWaitMs = kPatienceMs;

// Stays -1 except in a child, so work run directly in a test process reports its steps to nobody.
int g_signalFd = -1;

void signalParent(char c)
{
    if (g_signalFd >= 0 && ::write(g_signalFd, &c, 1) < 0) {}
}

std::map<std::string, ChildWork>& childWorks()
{
    // Built on first use, so works can be registered from static initialisers in other files
    // whatever order those run in.
    static std::map<std::string, ChildWork> works;
    return works;
}

// The keys must match those runChildIfAsked reads back; an engine text other than "postgres" is
// taken there as SQLite.
QByteArray childRequest(const char* name, const db::ConnectionInfo& info, const QStringList& args)
{
    QJsonObject o{{"work", QString::fromUtf8(name)},
                  {"engine", info.engine == db::Engine::Postgres ? "postgres" : "sqlite"},
                  {"path", info.path},
                  {"password", info.password},
                  {"host", info.host},
                  {"database", info.database},
                  {"user", info.user},
                  {"port", info.port},
                  {"connectTimeout", info.connectTimeout},
                  {"session", gSessionId},
                  {"args", QJsonArray::fromStringList(args)}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

bool registerChildWork(const char* name, ChildWork work)
{
    // A name registered twice keeps the later work. The constant result lets a registration
    // initialise a variable.
    childWorks()[name] = std::move(work);
    return true;
}

// Empty means that no work was requested and the caller goes on as usual. Work that succeeds never
// returns from here; 2 reports an unknown name, a failed start marker or an exception.
std::optional<int> runChildIfAsked(int argc, char** argv)
{
    const QByteArray request = qgetenv(kChildVariable);
    if (request.isEmpty()) return std::nullopt;
    QCoreApplication app(argc, argv);
    const QJsonObject o = QJsonDocument::fromJson(request).object();
    const auto work = childWorks().find(o.value("work").toString().toStdString());
    if (work == childWorks().end()) {
        fprintf(stderr, "killed child: no work named %s\n", qPrintable(o.value("work").toString()));
        return 2;
    }
    db::ConnectionInfo info;
    info.engine = o.value("engine").toString() == QLatin1String("postgres") ? db::Engine::Postgres : db::Engine::SQLite;
    info.path = o.value("path").toString();
    info.password = o.value("password").toString();
    info.host = o.value("host").toString();
    info.database = o.value("database").toString();
    info.user = o.value("user").toString();
    info.port = o.value("port").toInt();
    info.connectTimeout = o.value("connectTimeout").toInt(10);
    gSessionId = o.value("session").toString();
    QStringList args;
    for (const QJsonValue& v : o.value("args").toArray()) args << v.toString();
    if (::write(STDOUT_FILENO, kBegun, sizeof kBegun - 1) < 0) return 2;
    // The pipe carries the work's signals only: what the work prints goes to stderr.
    g_signalFd = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    try {
        work->second(info, args);
        signalParent(kDone);
        // Waits to be killed: a child that exited by itself would make kill() report failure.
        for (;;) ::pause();
    } catch (const std::exception& e) {
        fprintf(stderr, "killed child: %s\n", e.what());
    }
    return 2;
}

namespace {

// A child started with its signals on a pipe; kill() ends it and says whether SIGKILL did.
class Child {
public:
    // On failure m_begun stays false, so callers test begun() before waiting for anything.
    Child(const char* name, const db::ConnectionInfo& info, const QStringList& args)
    {
        int out[2];
        if (::pipe(out) != 0) {
            ADD_FAILURE() << "no pipe for the child";
            return;
        }
        // The environment as it is, the request in place of any the parent was started with.
        const QByteArray request = QByteArray(kChildVariable) + '=' + childRequest(name, info, args);
        std::vector<char*> env;
        // The '=' check drops the variable itself but keeps one whose longer name merely starts
        // the same way.
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, kChildVariable, std::strlen(kChildVariable)) != 0 || (*e)[std::strlen(kChildVariable)] != '=') env.push_back(*e);
        // Only the pointer is stored, so request has to live until posix_spawn has returned.
        env.push_back(const_cast<char*>(request.constData()));
        env.push_back(nullptr);
        char program[] = "/proc/self/exe";
        char* argv[] = {program, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The write end becomes stdout before both original descriptors are closed; closing it
        // first would leave nothing to duplicate.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        const int spawned = posix_spawn(&m_pid, program, &actions, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // posix_spawn returns its error number, which is why strerror gets the result and not
        // errno.
        if (spawned != 0) {
            ::close(out[0]);
            m_pid = 0;
            ADD_FAILURE() << "the child did not start: " << std::strerror(spawned);
            return;
        }
        m_fd = out[0];
        char seen[sizeof kBegun] = {};
        size_t got = 0;
        pollfd p{m_fd, POLLIN, 0};
        // A pipe may deliver the marker in pieces. Reading no more than the missing bytes leaves a
        // step signal that follows at once for next().
        while (got < sizeof kBegun - 1 && ::poll(&p, 1, kSignalWaitMs) > 0) {
            const ssize_t n = ::read(m_fd, seen + got, sizeof kBegun - 1 - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        m_begun = got == sizeof kBegun - 1 && std::memcmp(seen, kBegun, got) == 0;
        // Started after the marker, so process start-up is not counted in the first step.
        m_clock.start();
        EXPECT_TRUE(m_begun) << "the child did not begin its work";
    }
    ~Child() { kill(); }

    bool begun() const { return m_begun; }
    // The next signal: a step or the work's end; 0 when the child ended or said nothing.
    char next()
    {
        pollfd p{m_fd, POLLIN, 0};
        char c = 0;
        if (::poll(&p, 1, kSignalWaitMs) <= 0 || ::read(m_fd, &c, 1) != 1) return 0;
        return c;
    }
    // Waits for `steps` further steps; false when the work ended or stopped reporting first.
    bool waitForSteps(int steps)
    {
        // Zero steps succeed without reading; an end signal that comes before the last awaited
        // step counts as a failure.
        for (int n = 0; n < steps; ++n)
            if (next() != kStep) {
                ADD_FAILURE() << "the child's work did not reach step " << steps;
                return false;
            }
        return true;
    }
    bool waitForDone()
    {
        // Step signals on the way are read and dropped.
        for (char c; (c = next()) != kDone;)
            if (c == 0) {
                ADD_FAILURE() << "the child's work did not end";
                return false;
            }
        return true;
    }
    double elapsedMs() { return double(m_clock.nsecsElapsed()) / 1e6; }
    bool kill()
    {
        // Makes a second call harmless, such as the destructor's after an explicit kill().
        if (m_pid == 0) return false;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        // A child that had already exited still accepts the signal but keeps its own status: exit
        // code 2 gives 512 on Linux, which is not a death by SIGKILL.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(!m_begun || killed) << "the child stopped on its own: " << status;
        return m_begun && killed;
    }

private:
    pid_t m_pid = 0;
    int m_fd = -1;
    bool m_begun = false;
    QElapsedTimer m_clock;
};

} // namespace

void childStepDone() { signalParent(kStep); }

bool KillChildWhileRunning(const char* name, const db::ConnectionInfo& info, const QStringList& args, unsigned delay)
{
    // With no steps to wait for, the delay in microseconds runs from the start marker.
    return KillChildAt(name, info, args, {0, delay});
}

bool KillChildAt(const char* name, const db::ConnectionInfo& info, const QStringList& args, KillPoint at)
{
    // The delay begins once the last awaited step is heard, so the kill lands in whatever the work
    // does next.
    Child child(name, info, args);
    if (!child.begun() || !child.waitForSteps(at.steps)) return false;
    ::usleep(at.delay);
    return child.kill();
}

bool KillChildWhenDone(const char* name, const db::ConnectionInfo& info, const QStringList& args)
{
    Child child(name, info, args);
    if (!child.begun() || !child.waitForDone()) return false;
    return child.kill();
}

// Lengths are gaps between arrivals in the parent: signals heard at 12, 30 and 45 ms give 12, 18
// and 15. Too few steps fail the test and return an empty list, never a partial one.
std::vector<double> TimeChildSteps(const char* name, const db::ConnectionInfo& info, const QStringList& args, int steps)
{
    Child child(name, info, args);
    std::vector<double> lengths;
    double last = 0;
    while (child.begun() && int(lengths.size()) < steps && child.next() == kStep) {
        const double now = child.elapsedMs();
        lengths.push_back(now - last);
        last = now;
    }
    const bool killed = child.kill();
    if (!killed || int(lengths.size()) < steps) {
        ADD_FAILURE() << "the child's work reported " << lengths.size() << " of " << steps << " steps";
        return {};
    }
    return lengths;
}

} // namespace test
