#include "platform/sqlserver/InstancePort.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <chrono>
#include <memory>

#include "platform/automation/AutomationError.h"
#include "platform/sqlserver/SsrpResponse.h"

namespace sqlserver {

namespace {

// The longest instance name SQL Server allows.
constexpr int kMaxInstanceName = 32;

}  // namespace

std::uint16_t InstancePort::lookup(const QString& host, const QString& instance,
                                   std::uint16_t browserPort, int timeoutSeconds) {
    const QByteArray name = instance.toLocal8Bit();
    if (name.isEmpty() || name.size() > kMaxInstanceName) {
        throw automation::AutomationError(
            QStringLiteral("'%1' is not a valid instance name").arg(instance));
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int resolved = ::getaddrinfo(host.toUtf8().constData(),
                                       QByteArray::number(browserPort).constData(), &hints, &found);
    if (resolved != 0) {
        throw automation::AutomationError(
            QStringLiteral("Unknown host machine name '%1': %2")
                .arg(host, QString::fromLocal8Bit(::gai_strerror(resolved))));
    }
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);
    const int fd = ::socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw automation::AutomationError(QStringLiteral("Cannot open a UDP socket"));
    std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    // A connected socket takes answers from the browser's address only.
    if (::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        throw automation::AutomationError(
            QStringLiteral("Cannot reach the SQL Server Browser on '%1'").arg(host));
    }
    QByteArray request;
    request.append(static_cast<char>(SsrpResponse::kClientUnicastInstance));
    request += name;
    request.append('\0');
    ::send(fd, request.constData(), request.size(), 0);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    QByteArray buffer(SsrpResponse::kMaxDatagram, '\0');
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd pfd{fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) break;  // ICMP "port unreachable": no browser there
        const std::uint16_t port =
            SsrpResponse::tcpPort(QByteArray(buffer.constData(), int(got)), instance);
        if (port != 0) return port;
    }
    throw automation::AutomationError(
        QStringLiteral("The SQL Server Browser on '%1' gave no TCP port for the instance '%2'")
            .arg(host, instance));
}

}  // namespace sqlserver
