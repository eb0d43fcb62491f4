#pragma once

#include <QString>
#include <cstdint>

namespace sqlserver {

// The TCP port of a named SQL Server instance, asked of the SQL Server
// Browser on the instance's host (one CLNT_UCAST_INST datagram).
class InstancePort {
public:
    // Fails with an AutomationError when the host cannot be resolved, is not
    // one this build may send to, or the browser gives no TCP port for the
    // instance within timeoutSeconds.
    static std::uint16_t lookup(const QString& host, const QString& instance,
                                std::uint16_t browserPort, int timeoutSeconds);
};

}  // namespace sqlserver
