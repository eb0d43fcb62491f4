#include "platform/sqlserver/PreloginProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "platform/automation/AutomationError.h"

namespace sqlserver {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeaderSize = 8;
constexpr std::uint8_t kStatusEndOfMessage = 0x01;
// Packets of the pre-login phase are at most this long (SQL Server's
// default packet size).
constexpr int kPacketSize = 4096;
constexpr int kMaxReply = 1 << 20;

// PRELOGIN option tokens.
constexpr std::uint8_t kOptVersion = 0x00;
constexpr std::uint8_t kOptEncryption = 0x01;
constexpr std::uint8_t kOptInstance = 0x02;
constexpr std::uint8_t kOptThreadId = 0x03;
constexpr std::uint8_t kOptMars = 0x04;
constexpr std::uint8_t kOptTerminator = 0xFF;
constexpr int kOptionEntrySize = 5;

[[noreturn]] void fail(const QString& text) {
    throw automation::AutomationError(text);
}

QString openSslReason() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return QStringLiteral("the server broke off the handshake");
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// A TCP connection whose every wait ends at one deadline.
class Link {
public:
    Link(const QString& host, std::uint16_t port, int timeoutSeconds)
        : timeoutSeconds_(timeoutSeconds),
          deadline_(Clock::now() + std::chrono::seconds(timeoutSeconds)) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const QByteArray name = host.toUtf8();
        const QByteArray service = QByteArray::number(port);
        const int resolved = ::getaddrinfo(name.constData(), service.constData(), &hints, &found);
        if (resolved != 0) {
            fail(QStringLiteral("Unknown host machine name '%1': %2")
                     .arg(host, QString::fromLocal8Bit(::gai_strerror(resolved))));
        }
        std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);
        int error = 0;
        for (const addrinfo* a = found; a && fd_ < 0; a = a->ai_next) {
            fd_ = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                           a->ai_protocol);
            if (fd_ < 0) {
                error = errno;
                continue;
            }
            try {
                error = connectWithin(a);
            } catch (...) {
                ::close(fd_);
                throw;
            }
            if (error != 0) {
                ::close(fd_);
                fd_ = -1;
            }
        }
        if (fd_ < 0) {
            fail(QStringLiteral("Unable to connect: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(error))));
        }
    }
    ~Link() {
        if (fd_ >= 0) ::close(fd_);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Sends one message as packets of the given type.
    void sendMessage(std::uint8_t type, const QByteArray& message) {
        int sent = 0;
        std::uint8_t packetId = 1;
        do {
            const int chunk = std::min(kPacketSize - kHeaderSize, int(message.size()) - sent);
            const bool last = sent + chunk == message.size();
            const int length = chunk + kHeaderSize;
            QByteArray packet;
            packet.append(static_cast<char>(type));
            packet.append(static_cast<char>(last ? kStatusEndOfMessage : 0));
            packet.append(static_cast<char>(length >> 8));
            packet.append(static_cast<char>(length & 0xFF));
            packet.append(3, '\0');  // SPID, then the packet number
            packet[6] = static_cast<char>(packetId++);
            packet.append('\0');
            packet += message.mid(sent, chunk);
            sendAll(packet);
            sent += chunk;
        } while (sent < message.size());
    }

    // The body of the next packet; `last` tells whether it ends a message.
    QByteArray readPacket(bool* last) {
        char header[kHeaderSize];
        readExactly(header, kHeaderSize);
        const int length =
            (static_cast<unsigned char>(header[2]) << 8) | static_cast<unsigned char>(header[3]);
        if (length < kHeaderSize) fail(QStringLiteral("SQL Server sent a malformed packet"));
        QByteArray body(length - kHeaderSize, '\0');
        readExactly(body.data(), body.size());
        *last = (header[1] & kStatusEndOfMessage) != 0;
        return body;
    }

    QByteArray readMessage() {
        QByteArray message;
        bool last = false;
        while (!last) {
            message += readPacket(&last);
            if (message.size() > kMaxReply) fail(QStringLiteral("SQL Server sent too much"));
        }
        return message;
    }

private:
    int waitFor(short events) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0) timedOut();
            pollfd pfd{fd_, events, 0};
            const int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
            if (ready > 0) return pfd.revents;
            if (ready < 0 && errno != EINTR) fail(QStringLiteral("Waiting for SQL Server failed"));
        }
    }

    int connectWithin(const addrinfo* a) {
        if (::connect(fd_, a->ai_addr, a->ai_addrlen) == 0) return 0;
        if (errno != EINPROGRESS) return errno;
        waitFor(POLLOUT);
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
        return error;
    }

    [[noreturn]] void timedOut() const {
        const QString span = timeoutSeconds_ == 1
                                 ? QStringLiteral("1 second")
                                 : QStringLiteral("%1 seconds").arg(timeoutSeconds_);
        fail(QStringLiteral("SQL Server did not answer within %1 (timed out)").arg(span));
    }

    void sendAll(const QByteArray& bytes) {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            waitFor(POLLOUT);
            const ssize_t n =
                ::send(fd_, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) {
                fail(QStringLiteral("SQL Server closed the connection: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno))));
            }
            sent += n;
        }
    }

    void readExactly(char* into, qsizetype size) {
        qsizetype have = 0;
        while (have < size) {
            waitFor(POLLIN);
            const ssize_t n = ::recv(fd_, into + have, size - have, 0);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n == 0) fail(QStringLiteral("SQL Server closed the connection before the login"));
            if (n < 0) {
                fail(QStringLiteral("Reading from SQL Server failed: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno))));
            }
            have += n;
        }
    }

    int fd_ = -1;
    int timeoutSeconds_;
    Clock::time_point deadline_;
};

void appendOption(QByteArray& table, std::uint8_t token, int offset, int length) {
    table.append(static_cast<char>(token));
    table.append(static_cast<char>(offset >> 8));
    table.append(static_cast<char>(offset & 0xFF));
    table.append(static_cast<char>(length >> 8));
    table.append(static_cast<char>(length & 0xFF));
}

// A PRELOGIN that asks for encryption. The instance name is left empty,
// which asks the server not to check it.
QByteArray preloginRequest() {
    const QByteArray version(6, '\0');
    const QByteArray encryption(1, static_cast<char>(PreloginProbe::kEncryptOn));
    const QByteArray instance(1, '\0');
    const QByteArray threadId(4, '\0');
    const QByteArray mars(1, '\0');
    const QByteArray* data[] = {&version, &encryption, &instance, &threadId, &mars};
    const std::uint8_t tokens[] = {kOptVersion, kOptEncryption, kOptInstance, kOptThreadId,
                                   kOptMars};
    QByteArray table;
    QByteArray values;
    int offset = static_cast<int>(std::size(tokens)) * kOptionEntrySize + 1;
    for (std::size_t i = 0; i < std::size(tokens); ++i) {
        appendOption(table, tokens[i], offset + static_cast<int>(values.size()),
                     static_cast<int>(data[i]->size()));
        values += *data[i];
    }
    table.append(static_cast<char>(kOptTerminator));
    return table + values;
}

// The ENCRYPTION option of a PRELOGIN reply; "not supported" when absent.
std::uint8_t encryptionOf(const QByteArray& reply) {
    for (qsizetype i = 0; i < reply.size();) {
        const auto token = static_cast<std::uint8_t>(reply[i]);
        if (token == kOptTerminator) break;
        if (i + kOptionEntrySize > reply.size()) break;
        const int offset = (static_cast<unsigned char>(reply[i + 1]) << 8) |
                           static_cast<unsigned char>(reply[i + 2]);
        const int length = (static_cast<unsigned char>(reply[i + 3]) << 8) |
                           static_cast<unsigned char>(reply[i + 4]);
        if (token == kOptEncryption && length >= 1 && offset < reply.size())
            return static_cast<std::uint8_t>(reply[offset]);
        i += kOptionEntrySize;
    }
    return PreloginProbe::kEncryptNotSupported;
}

struct SslFree {
    void operator()(SSL_CTX* p) const { SSL_CTX_free(p); }
    void operator()(SSL* p) const { SSL_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};

QByteArray drain(BIO* bio) {
    QByteArray bytes;
    char chunk[4096];
    int n;
    while ((n = BIO_read(bio, chunk, sizeof chunk)) > 0) bytes.append(chunk, n);
    return bytes;
}

QString nameText(const X509_NAME* name) {
    std::unique_ptr<BIO, SslFree> out(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(out.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return QString::fromUtf8(drain(out.get()));
}

ServerCertificate describe(X509* certificate, long verifyResult) {
    ServerCertificate info;
    info.subject = nameText(X509_get_subject_name(certificate));
    info.issuer = nameText(X509_get_issuer_name(certificate));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    X509_digest(certificate, EVP_sha256(), digest, &size);
    info.sha256Fingerprint = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex(':').toUpper());
    std::unique_ptr<BIO, SslFree> pem(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(pem.get(), certificate);
    info.pem = drain(pem.get());
    if (verifyResult != X509_V_OK)
        info.problem = QString::fromUtf8(X509_verify_cert_error_string(verifyResult));
    return info;
}

}  // namespace

ServerCertificate PreloginProbe::run(const QString& host, std::uint16_t port,
                                     const QString& authorityFile, int timeoutSeconds) {
    Link link(host, port, timeoutSeconds);
    link.sendMessage(kPreloginPacket, preloginRequest());
    const std::uint8_t offered = encryptionOf(link.readMessage());
    if (offered != kEncryptOn && offered != kEncryptOff && offered != kEncryptRequired)
        fail(QString::fromLatin1(kNoEncryption));

    std::unique_ptr<SSL_CTX, SslFree> context(SSL_CTX_new(TLS_client_method()));
    if (!context) fail(QStringLiteral("TLS cannot start: ") + openSslReason());
    const int loaded = authorityFile.isEmpty()
                           ? SSL_CTX_set_default_verify_paths(context.get())
                           : SSL_CTX_load_verify_locations(
                                 context.get(), authorityFile.toLocal8Bit().constData(), nullptr);
    if (loaded != 1)
        fail(QStringLiteral("Cannot load the trusted authorities: ") + openSslReason());
    // The handshake runs to its end whatever the certificate; whether it is
    // trusted is decided afterwards, from the verification result.
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_NONE, nullptr);

    std::unique_ptr<SSL, SslFree> ssl(SSL_new(context.get()));
    if (!ssl) fail(QStringLiteral("TLS cannot start: ") + openSslReason());
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl.get());
    const QByteArray hostBytes = host.toUtf8();
    in6_addr ip{};
    const bool isAddress = ::inet_pton(AF_INET, hostBytes.constData(), &ip) == 1 ||
                           ::inet_pton(AF_INET6, hostBytes.constData(), &ip) == 1;
    if (isAddress) {
        X509_VERIFY_PARAM_set1_ip_asc(param, hostBytes.constData());
    } else {
        X509_VERIFY_PARAM_set1_host(param, hostBytes.constData(), 0);
        SSL_set_tlsext_host_name(ssl.get(), hostBytes.constData());
    }
    // TDS carries the handshake inside PRELOGIN packets: the records go
    // through memory buffers and are wrapped here.
    BIO* incoming = BIO_new(BIO_s_mem());
    BIO* outgoing = BIO_new(BIO_s_mem());
    SSL_set_bio(ssl.get(), incoming, outgoing);
    SSL_set_connect_state(ssl.get());
    for (;;) {
        ERR_clear_error();
        const int done = SSL_do_handshake(ssl.get());
        const QByteArray out = drain(outgoing);
        if (!out.isEmpty()) link.sendMessage(kPreloginPacket, out);
        if (done == 1) break;
        if (SSL_get_error(ssl.get(), done) != SSL_ERROR_WANT_READ)
            fail(QStringLiteral("TLS handshake failed: ") + openSslReason());
        bool last = false;
        const QByteArray in = link.readPacket(&last);
        BIO_write(incoming, in.constData(), static_cast<int>(in.size()));
    }
    X509* certificate = SSL_get0_peer_certificate(ssl.get());
    if (!certificate) fail(QStringLiteral("SQL Server showed no certificate"));
    return describe(certificate, SSL_get_verify_result(ssl.get()));
}

}  // namespace sqlserver
