#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>

namespace sqlserver {

// Finds SQL Server instances the way SQL Server's own clients do: one
// CLNT_BCAST_EX datagram to the SQL Browser port, then every SVR_RESP that
// arrives within the wait time. Where the request goes is a parameter; a
// build made with SKEMVAR_LOOPBACK_ONLY refuses anything but 127.0.0.1.
class SsrpDiscovery {
public:
    SsrpDiscovery(QString address, std::uint16_t port, std::chrono::milliseconds wait);

    // Server names in the order the answers came, each once (letter case
    // ignored). Fails with an AutomationError when the request cannot be
    // sent.
    QStringList listServers() const;

    // True when this build may send discovery requests to the address.
    static bool destinationAllowed(const QString& address);

private:
    QString address_;
    std::uint16_t port_;
    std::chrono::milliseconds wait_;
};

}  // namespace sqlserver
