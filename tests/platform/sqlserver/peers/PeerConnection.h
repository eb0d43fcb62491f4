#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>

struct ssl_ctx_st;
struct ssl_st;
struct bio_st;

namespace testpeers {

// One client of TdsTestServer: TDS packets read and written in clear or,
// once TLS is on, inside TLS records sent as they are; the TLS handshake
// itself travels inside PRELOGIN packets, as SQL Server does it (TLS 1.2).
class PeerConnection {
public:
    PeerConnection(int fd, const std::atomic<bool>& stop);
    ~PeerConnection();
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    // The next packet; false when the client hung up, sent garbage or the
    // server stops.
    bool readPacket(std::uint8_t* type, bool* last, QByteArray* body);
    // Whole packets (headers included), through TLS when it is on.
    bool write(const QByteArray& packets);

    // The server side of the handshake whose first PRELOGIN body (the
    // client's hello) has arrived; on success TLS is on.
    bool handshake(const QByteArray& hello, const QString& certificateFile, const QString& keyFile);
    // Whether what follows goes through TLS.
    void setEncrypting(bool on) { encrypting_ = on; }
    bool encrypting() const { return encrypting_; }

private:
    bool fill(qsizetype size);
    bool receiveRaw(char* into, qsizetype size, qsizetype* got);
    bool sendRaw(const QByteArray& bytes);
    QByteArray drainOutgoing();

    int fd_;
    const std::atomic<bool>& stop_;
    ssl_ctx_st* context_ = nullptr;
    ssl_st* ssl_ = nullptr;
    bio_st* incoming_ = nullptr;
    bio_st* outgoing_ = nullptr;
    bool encrypting_ = false;
    QByteArray plain_;
};

}  // namespace testpeers
