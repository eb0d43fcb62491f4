#pragma once

#include <QString>
#include <chrono>
#include <cstdint>

#include "platform/sqlserver/ServerCertificate.h"

namespace sqlserver {

// Where the "SQLDMO.SQLServer" objects of this process look for servers and
// how they start one. The defaults are what the application ships with.
struct SqlServerOptions {
    // SSRP destination. A build made with SKEMVAR_LOOPBACK_ONLY sends to
    // 127.0.0.1 only and refuses any other address.
    QString discoveryAddress = defaultDiscoveryAddress();
    std::uint16_t discoveryPort = kSsrpPort;
    // How long discovery collects answers after its request.
    std::chrono::milliseconds discoveryWait{2000};
    // The service manager used to start a server on this computer; it is
    // run with a fixed argument list, never through a shell.
    QString serviceManager = QStringLiteral("/usr/bin/systemctl");
    // When positive, no login or database listing waits longer than this
    // many seconds, whatever `LoginTimeout` says; tests shorten the wait for
    // a server that does not answer with it.
    int loginTimeoutLimitSeconds = 0;
    // Asked when a server's certificate is not trusted, whether to log in
    // anyway; the windows ask the user. Unset, such logins are refused.
    CertificateQuestion askToTrust;
    // A PEM file of the authorities trusted instead of the system's. Empty
    // (the shipped setting) trusts the system's; tests trust their own.
    QString authorityFile;

    static constexpr std::uint16_t kSsrpPort = 1434;

    static QString defaultDiscoveryAddress() {
#if defined(SKEMVAR_LOOPBACK_ONLY)
        return QStringLiteral("127.0.0.1");
#else
        return QStringLiteral("255.255.255.255");
#endif
    }
};

}  // namespace sqlserver
