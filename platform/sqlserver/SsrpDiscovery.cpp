#include "platform/sqlserver/SsrpDiscovery.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <cstring>

#include "platform/automation/AutomationError.h"
#include "platform/sqlserver/SsrpResponse.h"

namespace sqlserver {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kLimitedBroadcast = "255.255.255.255";

class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void fail(const QString& what, const QString& where, int error) {
    throw automation::AutomationError(
        QStringLiteral("SQL Server discovery: %1 (%2): %3")
            .arg(what, where, QString::fromLocal8Bit(std::strerror(error))));
}

void addOnce(QStringList& names, const QString& name) {
    if (!names.contains(name, Qt::CaseInsensitive)) names.append(name);
}

}  // namespace

SsrpDiscovery::SsrpDiscovery(QString address, std::uint16_t port, std::chrono::milliseconds wait)
    : address_(std::move(address)), port_(port), wait_(wait) {}

bool SsrpDiscovery::destinationAllowed(const QString& address) {
#if defined(SKEMVAR_LOOPBACK_ONLY)
    return address == QLatin1String(kLoopback);
#else
    in_addr parsed{};
    return inet_pton(AF_INET, address.toLatin1().constData(), &parsed) == 1;
#endif
}

QStringList SsrpDiscovery::listServers() const {
    const QString where = QStringLiteral("%1:%2").arg(address_).arg(port_);
    if (!destinationAllowed(address_)) {
        throw automation::AutomationError(
            QStringLiteral("SQL Server discovery: this build may not send to %1").arg(where));
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    if (inet_pton(AF_INET, address_.toLatin1().constData(), &to.sin_addr) != 1) {
        throw automation::AutomationError(
            QStringLiteral("SQL Server discovery: invalid address %1").arg(where));
    }

    Socket socket;
    if (socket.fd() < 0) fail(QStringLiteral("cannot open a UDP socket"), where, errno);
    if (address_ == QLatin1String(kLimitedBroadcast)) {
        const int on = 1;
        if (::setsockopt(socket.fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
            fail(QStringLiteral("cannot enable broadcast"), where, errno);
    }
    const char request = static_cast<char>(SsrpResponse::kClientBroadcastEx);
    if (::sendto(socket.fd(), &request, 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) !=
        1)
        fail(QStringLiteral("cannot send the request"), where, errno);

    QStringList names;
    QByteArray buffer(SsrpResponse::kMaxDatagram, '\0');
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + wait_;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd pfd{socket.fd(), POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready < 0) {
            if (errno == EINTR) continue;
            fail(QStringLiteral("waiting for answers failed"), where, errno);
        }
        if (ready == 0) break;
        const ssize_t got = ::recv(socket.fd(), buffer.data(), buffer.size(), 0);
        if (got < 0) {
            // An ICMP "port unreachable" from a loopback peer surfaces here;
            // it only means that nobody answers.
            if (errno == EINTR || errno == ECONNREFUSED || errno == EAGAIN) continue;
            fail(QStringLiteral("receiving an answer failed"), where, errno);
        }
        const QStringList found =
            SsrpResponse::serverNames(QByteArray(buffer.constData(), static_cast<int>(got)));
        for (const QString& name : found) addOnce(names, name);
    }
    return names;
}

}  // namespace sqlserver
