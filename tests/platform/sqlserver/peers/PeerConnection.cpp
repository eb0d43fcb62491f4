#include "PeerConnection.h"

#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

namespace testpeers {

namespace {

constexpr int kHeaderSize = 8;
constexpr int kMaxPacket = 4096;
constexpr int kPollMs = 20;
constexpr std::uint8_t kPrelogin = 0x12;
constexpr std::uint8_t kStatusEom = 0x01;

}  // namespace

PeerConnection::PeerConnection(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}

PeerConnection::~PeerConnection() {
    if (ssl_) SSL_free(ssl_);  // frees both memory BIOs
    if (context_) SSL_CTX_free(context_);
}

bool PeerConnection::receiveRaw(char* into, qsizetype size, qsizetype* got) {
    for (;;) {
        pollfd pfd{fd_, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, kPollMs);
        if (stop_) return false;
        if (ready <= 0) continue;
        const ssize_t n = ::recv(fd_, into, size, 0);
        if (n <= 0) return false;
        *got = n;
        return true;
    }
}

bool PeerConnection::sendRaw(const QByteArray& bytes) {
    return ::send(fd_, bytes.constData(), bytes.size(), MSG_NOSIGNAL) == bytes.size();
}

QByteArray PeerConnection::drainOutgoing() {
    QByteArray bytes;
    char chunk[kMaxPacket];
    int n;
    while ((n = BIO_read(outgoing_, chunk, sizeof chunk)) > 0) bytes.append(chunk, n);
    return bytes;
}

// Makes the clear text hold at least `size` bytes. In clear, no more is read
// from the socket than asked for, so that TLS records that follow the
// handshake stay in the socket.
bool PeerConnection::fill(qsizetype size) {
    char buffer[kMaxPacket];
    while (plain_.size() < size) {
        if (!encrypting_) {
            qsizetype got = 0;
            const qsizetype want = std::min<qsizetype>(size - plain_.size(), sizeof buffer);
            if (!receiveRaw(buffer, want, &got)) return false;
            plain_.append(buffer, got);
            continue;
        }
        const int n = SSL_read(ssl_, buffer, sizeof buffer);
        if (n > 0) {
            plain_.append(buffer, n);
            continue;
        }
        if (SSL_get_error(ssl_, n) != SSL_ERROR_WANT_READ) return false;
        qsizetype got = 0;
        if (!receiveRaw(buffer, sizeof buffer, &got)) return false;
        BIO_write(incoming_, buffer, static_cast<int>(got));
    }
    return true;
}

bool PeerConnection::readPacket(std::uint8_t* type, bool* last, QByteArray* body) {
    if (!fill(kHeaderSize)) return false;
    const int length =
        (static_cast<unsigned char>(plain_[2]) << 8) | static_cast<unsigned char>(plain_[3]);
    if (length < kHeaderSize || !fill(length)) return false;
    *type = static_cast<std::uint8_t>(plain_[0]);
    *last = (plain_[1] & kStatusEom) != 0;
    *body = plain_.mid(kHeaderSize, length - kHeaderSize);
    plain_.remove(0, length);
    return true;
}

bool PeerConnection::write(const QByteArray& packets) {
    if (!encrypting_) return sendRaw(packets);
    if (SSL_write(ssl_, packets.constData(), static_cast<int>(packets.size())) <= 0) return false;
    return sendRaw(drainOutgoing());
}

bool PeerConnection::handshake(const QByteArray& hello, const QString& certificateFile,
                               const QString& keyFile) {
    context_ = SSL_CTX_new(TLS_server_method());
    if (!context_) return false;
    // SQL Server speaks TLS 1.2 inside TDS 7; no session tickets follow the
    // handshake.
    SSL_CTX_set_max_proto_version(context_, TLS1_2_VERSION);
    SSL_CTX_set_options(context_, SSL_OP_NO_TICKET);
    if (SSL_CTX_use_certificate_file(context_, certificateFile.toLocal8Bit().constData(),
                                     SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context_, keyFile.toLocal8Bit().constData(),
                                    SSL_FILETYPE_PEM) != 1)
        return false;
    ssl_ = SSL_new(context_);
    incoming_ = BIO_new(BIO_s_mem());
    outgoing_ = BIO_new(BIO_s_mem());
    SSL_set_bio(ssl_, incoming_, outgoing_);
    SSL_set_accept_state(ssl_);
    BIO_write(incoming_, hello.constData(), static_cast<int>(hello.size()));
    for (;;) {
        const int done = SSL_do_handshake(ssl_);
        const QByteArray out = drainOutgoing();
        for (qsizetype sent = 0; sent < out.size();) {
            const qsizetype chunk =
                std::min<qsizetype>(kMaxPacket - kHeaderSize, out.size() - sent);
            const int length = static_cast<int>(chunk) + kHeaderSize;
            QByteArray packet;
            packet.append(static_cast<char>(kPrelogin));
            packet.append(static_cast<char>(sent + chunk == out.size() ? kStatusEom : 0));
            packet.append(static_cast<char>(length >> 8));
            packet.append(static_cast<char>(length & 0xFF));
            packet.append(4, '\0');
            packet += out.mid(sent, chunk);
            if (!sendRaw(packet)) return false;
            sent += chunk;
        }
        if (done == 1) break;
        if (SSL_get_error(ssl_, done) != SSL_ERROR_WANT_READ) return false;
        std::uint8_t type = 0;
        bool last = false;
        QByteArray body;
        if (!readPacket(&type, &last, &body)) return false;
        BIO_write(incoming_, body.constData(), static_cast<int>(body.size()));
    }
    encrypting_ = true;
    return true;
}

}  // namespace testpeers
