#pragma once

#include <QString>
#include <cstdint>

namespace sqlserver {

// A server name as SQL Server clients write it: "HOST", "HOST\INSTANCE" or
// "HOST,PORT" ("(local)" and "." name this computer).
class SqlServerName {
public:
    // Fails with an AutomationError for an empty name or a bad port.
    static SqlServerName parse(const QString& text);

    const QString& text() const { return text_; }
    const QString& host() const { return host_; }
    // Empty for the default instance.
    const QString& instance() const { return instance_; }
    // 0 when no port was given.
    std::uint16_t port() const { return port_; }

    // True when the host is this computer.
    bool isLocal() const;
    // True when the host is the loopback interface.
    bool isLoopback() const;
    // The host to connect to: "localhost" for "." and "(local)".
    QString networkHost() const;
    // The name as FreeTDS takes it: "host", "host\instance" or "host:port".
    QString freeTdsName() const;

private:
    QString text_;
    QString host_;
    QString instance_;
    std::uint16_t port_ = 0;
};

}  // namespace sqlserver
