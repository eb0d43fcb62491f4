#include "platform/sqlserver/ServiceStarter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "platform/automation/AutomationError.h"

extern char** environ;

namespace sqlserver {

namespace {

constexpr const char* kDefaultUnit = "mssql-server";
constexpr const char* kDefaultInstance = "MSSQLSERVER";
constexpr int kMaxReport = 4096;

[[noreturn]] void fail(const QString& server, const QString& why) {
    throw automation::AutomationError(
        QStringLiteral("Cannot start SQL Server '%1': %2").arg(server, why));
}

class Pipe {
public:
    Pipe() {
        if (::pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return fds_[0] >= 0; }
    int read() const { return fds_[0]; }
    int write() const { return fds_[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    void closeEnd(int i) {
        if (fds_[i] >= 0) ::close(fds_[i]);
        fds_[i] = -1;
    }
    int fds_[2];
};

}  // namespace

ServiceStarter::ServiceStarter(QString serviceManager, std::chrono::seconds timeout)
    : serviceManager_(std::move(serviceManager)), timeout_(timeout) {}

QString ServiceStarter::unitName(const QString& instance) {
    if (instance.isEmpty() ||
        instance.compare(QLatin1String(kDefaultInstance), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(kDefaultUnit);
    static const QRegularExpression kAllowed(QStringLiteral("^[A-Za-z0-9_]{1,16}$"));
    if (!kAllowed.match(instance).hasMatch()) {
        throw automation::AutomationError(
            QStringLiteral("'%1' is not a valid SQL Server instance name").arg(instance));
    }
    return QString::fromLatin1(kDefaultUnit) + QLatin1Char('@') + instance;
}

void ServiceStarter::start(const SqlServerName& server) const {
    const QString name = server.text();
    if (!server.isLocal()) {
        fail(name, QStringLiteral("a server on another computer can't be started from here"));
    }
    const QByteArray unit = unitName(server.instance()).toLatin1();
    const QByteArray program = serviceManager_.toLocal8Bit();
    const char* const argv[] = {program.constData(), "--no-ask-password", "start", unit.constData(),
                                nullptr};

    Pipe errors;
    if (!errors.ok()) fail(name, QString::fromLocal8Bit(std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors.write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.write(), STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.constData(), &actions, nullptr,
                                      const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        fail(name, QStringLiteral("%1: %2").arg(serviceManager_,
                                                QString::fromLocal8Bit(std::strerror(spawned))));
    }
    errors.closeWrite();

    // Gather what the manager says until it closes its output or the time
    // is up.
    QByteArray report;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout_;
    bool timedOut = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd pfd{errors.read(), POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char chunk[512];
        const ssize_t got = ::read(errors.read(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        if (report.size() < kMaxReport) report.append(chunk, static_cast<int>(got));
    }
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        fail(name, QStringLiteral("the service %1 did not start within %2 seconds")
                       .arg(QString::fromLatin1(unit))
                       .arg(timeout_.count()));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QString why = QString::fromLocal8Bit(report).trimmed();
        if (why.isEmpty()) {
            why = QStringLiteral("the service manager could not start %1")
                      .arg(QString::fromLatin1(unit));
        }
        fail(name, why);
    }
}

}  // namespace sqlserver
