#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace sqlserver {

// One SVR_RESP datagram of the SQL Server Resolution Protocol, as the SQL
// Browser service sends it in answer to a CLNT_BCAST_EX request: a type
// byte, a little-endian length and a text of "key;value;" pairs, each
// instance closed by an empty field (";;").
class SsrpResponse {
public:
    static constexpr std::uint8_t kClientBroadcastEx = 0x02;      // CLNT_BCAST_EX
    static constexpr std::uint8_t kClientUnicastInstance = 0x04;  // CLNT_UCAST_INST
    static constexpr std::uint8_t kServerResponse = 0x05;         // SVR_RESP
    static constexpr int kHeaderSize = 3;                         // type + 16-bit size
    static constexpr int kMaxDatagram = kHeaderSize + 0xFFFF;
    // The instance name SQL Server gives its default instance.
    static constexpr const char* kDefaultInstance = "MSSQLSERVER";

    // The server names a datagram announces: "HOST" for a default instance,
    // "HOST\INSTANCE" otherwise, in the order they stand. A datagram that is
    // not a well-formed SVR_RESP gives no names; entries without a usable
    // host name are skipped.
    static QStringList serverNames(const QByteArray& datagram);

    // The TCP port a datagram gives for the named instance (letter case
    // ignored); 0 when it gives none.
    static std::uint16_t tcpPort(const QByteArray& datagram, const QString& instance);

    // A SVR_RESP datagram for the given instance texts (each a list of
    // key;value pairs without the closing ";"). Used by test responders.
    static QByteArray encode(const QStringList& instances);
};

}  // namespace sqlserver
