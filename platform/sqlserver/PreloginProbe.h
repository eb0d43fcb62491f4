#pragma once

#include <QString>
#include <cstdint>

#include "platform/sqlserver/ServerCertificate.h"

namespace sqlserver {

// Asks a SQL Server, before any login, whether it will encrypt the login and
// which certificate it encrypts with: a PRELOGIN that asks for encryption,
// then the TLS handshake that TDS carries inside PRELOGIN packets, checked
// with OpenSSL against the trusted authorities and the server's name. The
// connection is closed right after the handshake; no login is ever sent on
// it.
class PreloginProbe {
public:
    // Connects to host:port and returns the server's certificate, trusted or
    // not. Fails with an AutomationError (that does not name the server: the
    // caller does) when the server cannot be reached, does not answer within
    // timeoutSeconds, will not encrypt (kNoEncryption), or the handshake
    // fails. authorityFile, when not empty, is a PEM file of the authorities
    // trusted instead of the system's.
    static ServerCertificate run(const QString& host, std::uint16_t port,
                                 const QString& authorityFile, int timeoutSeconds);

    static constexpr const char* kNoEncryption =
        "SQL Server does not offer encryption, so the login was not sent: without "
        "encryption the password would cross the network readable";

    // PRELOGIN packets and options.
    static constexpr std::uint8_t kPreloginPacket = 0x12;
    static constexpr std::uint8_t kReplyPacket = 0x04;
    static constexpr std::uint8_t kEncryptOff = 0x00;  // the login only
    static constexpr std::uint8_t kEncryptOn = 0x01;
    static constexpr std::uint8_t kEncryptNotSupported = 0x02;
    static constexpr std::uint8_t kEncryptRequired = 0x03;
};

}  // namespace sqlserver
