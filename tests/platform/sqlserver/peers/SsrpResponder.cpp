#include "SsrpResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testpeers {

namespace {
constexpr std::uint8_t kClientBroadcastEx = 0x02;
constexpr std::uint8_t kClientUnicastInstance = 0x04;
constexpr int kPollMs = 20;
}  // namespace

SsrpResponder::SsrpResponder(QList<QByteArray> answers) : answers_(std::move(answers)) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw std::runtime_error("SsrpResponder: socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd_);
        throw std::runtime_error("SsrpResponder: bind failed");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
}

SsrpResponder::~SsrpResponder() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
}

void SsrpResponder::serve() {
    while (!stop_) {
        pollfd pfd{fd_, POLLIN, 0};
        if (::poll(&pfd, 1, kPollMs) <= 0) continue;
        unsigned char request[64];
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t got = ::recvfrom(fd_, request, sizeof request, 0,
                                       reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got < 1 || (request[0] != kClientBroadcastEx && request[0] != kClientUnicastInstance))
            continue;
        ++requests_;
        for (const QByteArray& answer : answers_) {
            ::sendto(fd_, answer.constData(), answer.size(), 0,
                     reinterpret_cast<const sockaddr*>(&from), fromLen);
        }
    }
}

}  // namespace testpeers
