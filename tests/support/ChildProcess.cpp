#include "ChildProcess.h"
#include "common/core/globals.h"
#include <QCoreApplication>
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

std::map<std::string, ChildWork>& childWorks()
{
    static std::map<std::string, ChildWork> works;
    return works;
}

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
                  {"session", gSessionId},
                  {"args", QJsonArray::fromStringList(args)}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

bool registerChildWork(const char* name, ChildWork work)
{
    childWorks()[name] = std::move(work);
    return true;
}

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
    gSessionId = o.value("session").toString();
    QStringList args;
    for (const QJsonValue& v : o.value("args").toArray()) args << v.toString();
    if (::write(STDOUT_FILENO, kBegun, sizeof kBegun - 1) < 0) return 2;
    ::dup2(STDERR_FILENO, STDOUT_FILENO);   // the parent reads no further
    try {
        work->second(info, args);
        for (;;) ::pause();
    } catch (const std::exception& e) {
        fprintf(stderr, "killed child: %s\n", e.what());
    }
    return 2;
}

bool KillChildWhileRunning(const char* name, const db::ConnectionInfo& info, const QStringList& args, unsigned delay)
{
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "no pipe for the child";
        return false;
    }
    // The environment as it is, the request in place of any the parent was started with.
    const QByteArray request = QByteArray(kChildVariable) + '=' + childRequest(name, info, args);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kChildVariable, std::strlen(kChildVariable)) != 0 || (*e)[std::strlen(kChildVariable)] != '=') env.push_back(*e);
    env.push_back(const_cast<char*>(request.constData()));
    env.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* argv[] = {program, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ADD_FAILURE() << "the child did not start: " << std::strerror(spawned);
        return false;
    }
    // The delay counts from the moment the work begins, not from the program's start.
    char seen[sizeof kBegun] = {};
    size_t got = 0;
    pollfd p{out[0], POLLIN, 0};
    while (got < sizeof kBegun - 1 && ::poll(&p, 1, 60000) > 0) {
        const ssize_t n = ::read(out[0], seen + got, sizeof kBegun - 1 - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(out[0]);
    const bool begun = got == sizeof kBegun - 1 && std::memcmp(seen, kBegun, got) == 0;
    if (begun) ::usleep(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(begun) << "the child did not begin its work";
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(!begun || killed) << "the child stopped on its own: " << status;
    return begun && killed;
}

} // namespace test
