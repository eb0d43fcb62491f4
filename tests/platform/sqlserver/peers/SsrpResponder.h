#pragma once

#include <QByteArray>
#include <QList>
#include <atomic>
#include <cstdint>
#include <thread>

namespace testpeers {

// A SQL Browser stand-in on 127.0.0.1 (UDP, ephemeral port): it answers each
// CLNT_BCAST_EX request with its datagrams, one after the other, as several
// servers on a network would, and each CLNT_UCAST_INST request (one
// instance's port) the same way.
class SsrpResponder {
public:
    explicit SsrpResponder(QList<QByteArray> answers);
    ~SsrpResponder();
    SsrpResponder(const SsrpResponder&) = delete;
    SsrpResponder& operator=(const SsrpResponder&) = delete;

    std::uint16_t port() const { return port_; }
    // How many requests have arrived so far.
    int requests() const { return requests_.load(); }

private:
    void serve();

    QList<QByteArray> answers_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testpeers
