#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "Login7Request.h"

namespace testpeers {

class PeerConnection;

// A small SQL Server on 127.0.0.1 (TCP, ephemeral port) for one client at a
// time: it answers PRELOGIN, offering encryption with the certificate it was
// given (TLS 1.2, the handshake inside PRELOGIN packets, then everything or
// only the login encrypted as the client asked) or refusing it, LOGIN7
// (accepting the logins it was given, refusing others with error 18456),
// and the database-list query with a one-column result set. It can also
// misbehave as a broken or hostile server does.
class TdsTestServer {
public:
    enum class Mode {
        Answer,                // a working server
        Silent,                // accepts the connection, reads, never answers
        CloseAtOnce,           // accepts the connection and closes it
        SilentAfterLogin,      // logs in, then never answers a query
        OfferLoginEncryption,  // PRELOGIN says the login may be encrypted;
                               // hangs up after the client's next packet
    };
    // The certificate it encrypts with (from TestCertificates), or none:
    // then it does not offer encryption. IssuedThenSelfSigned shows the
    // issued one on the first connection and the self-signed one after, as
    // a man in the middle who lets the first connection through would;
    // IssuedThenNone stops offering encryption after the first;
    // SelfSignedThenMisnamed shows the self-signed one on the first two (a
    // probe and its login) and the misnamed one after, as a server whose
    // certificate was replaced.
    enum class Certificate {
        Issued,
        Misnamed,
        SelfSigned,
        IssuedThenSelfSigned,
        IssuedThenNone,
        SelfSignedThenMisnamed,
        None
    };
    struct Behaviour {
        Mode mode = Mode::Answer;
        // Waits this long before answering LOGIN7.
        std::chrono::milliseconds loginDelay{0};
        Certificate certificate = Certificate::Issued;
    };

    TdsTestServer(std::map<QString, QString> logins, QStringList databases);
    TdsTestServer(std::map<QString, QString> logins, QStringList databases, Behaviour behaviour);
    ~TdsTestServer();
    TdsTestServer(const TdsTestServer&) = delete;
    TdsTestServer& operator=(const TdsTestServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "127.0.0.1,PORT", as a user would type it.
    QString serverName() const;

    // What arrived so far.
    QList<Login7Request> logins() const;
    QStringList batches() const;
    // The type byte of every packet received, in order (0x12 PRELOGIN,
    // 0x10 LOGIN7, 0x02 a TDS 4.2/5.0 login, 0x01 SQL batch, 0x06 attention).
    QList<std::uint8_t> packetTypes() const;
    // Whether a packet after an encryption-offering PRELOGIN carried a TLS
    // handshake record.
    bool tlsHandshakeSeen() const { return tlsHandshake_.load(); }
    // How many of the logins arrived inside TLS.
    int encryptedLogins() const { return encryptedLogins_.load(); }
    // How many SQL batches arrived inside TLS.
    int encryptedBatches() const { return encryptedBatches_.load(); }
    // Connections accepted so far.
    int connections() const { return connections_.load(); }

private:
    void serve();
    void handle(int client);
    void drain(PeerConnection& client);
    bool pause(std::chrono::milliseconds delay) const;
    bool reply(PeerConnection& client, std::uint8_t type, const QByteArray& message);
    QByteArray prelogin(std::uint8_t encryption) const;
    QByteArray login(const QByteArray& body);
    QByteArray batch(const QByteArray& body);

    std::map<QString, QString> accepted_;
    QStringList databases_;
    Behaviour behaviour_;
    std::atomic<bool> tlsHandshake_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> encryptedLogins_{0};
    std::atomic<int> encryptedBatches_{0};
    QList<std::uint8_t> packetTypes_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QList<Login7Request> logins_;
    QStringList batches_;
    std::thread thread_;
};

}  // namespace testpeers
