#include "TdsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

#include "PeerConnection.h"
#include "TdsTokenWriter.h"
#include "TestCertificates.h"

namespace testpeers {

namespace {

constexpr int kHeaderSize = 8;
constexpr int kMaxPacket = 4096;
constexpr int kPollMs = 20;
constexpr std::uint8_t kStatusEom = 0x01;

enum PacketType : std::uint8_t {
    kSqlBatch = 0x01,
    kReply = 0x04,
    kAttention = 0x06,
    kLogin7 = 0x10,
    kPrelogin = 0x12,
};

// PRELOGIN options.
constexpr std::uint8_t kOptVersion = 0x00;
constexpr std::uint8_t kOptEncryption = 0x01;
constexpr std::uint8_t kOptTerminator = 0xFF;
constexpr std::uint8_t kEncryptOff = 0x00;  // only the login is encrypted
constexpr std::uint8_t kEncryptOn = 0x01;
constexpr std::uint8_t kEncryptNotSupported = 0x02;
constexpr std::uint8_t kEncryptRequired = 0x03;
constexpr char kTlsHandshakeRecord = 0x16;

constexpr std::int32_t kLoginFailed = 18456;
constexpr std::uint8_t kLoginFailedSeverity = 14;
constexpr const char* kServerName = "TESTSQL";

// The ENCRYPTION option of a client's PRELOGIN.
std::uint8_t requested(const QByteArray& message) {
    for (qsizetype i = 0; i + 5 <= message.size();) {
        const auto token = static_cast<std::uint8_t>(message[i]);
        if (token == kOptTerminator) break;
        const int offset = (static_cast<unsigned char>(message[i + 1]) << 8) |
                           static_cast<unsigned char>(message[i + 2]);
        if (token == kOptEncryption && offset < message.size())
            return static_cast<std::uint8_t>(message[offset]);
        i += 5;
    }
    return kEncryptNotSupported;
}

QString utf16(const QByteArray& bytes) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                              bytes.size() / 2);
}

}  // namespace

TdsTestServer::TdsTestServer(std::map<QString, QString> logins, QStringList databases)
    : TdsTestServer(std::move(logins), std::move(databases), Behaviour{}) {}

TdsTestServer::TdsTestServer(std::map<QString, QString> logins, QStringList databases,
                             Behaviour behaviour)
    : accepted_(std::move(logins)), databases_(std::move(databases)), behaviour_(behaviour) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("TdsTestServer: socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listener_);
        throw std::runtime_error("TdsTestServer: bind failed");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
}

TdsTestServer::~TdsTestServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

QString TdsTestServer::serverName() const {
    return QStringLiteral("127.0.0.1,%1").arg(port_);
}

QList<Login7Request> TdsTestServer::logins() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

QStringList TdsTestServer::batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

QList<std::uint8_t> TdsTestServer::packetTypes() const {
    std::lock_guard lock(mutex_);
    return packetTypes_;
}

// Sleeps for `delay` unless the server is stopped first.
bool TdsTestServer::pause(std::chrono::milliseconds delay) const {
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) {
        if (stop_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return !stop_;
}

// Reads packets and never answers, until the client hangs up.
void TdsTestServer::drain(PeerConnection& client) {
    std::uint8_t type = 0;
    bool last = false;
    QByteArray body;
    while (client.readPacket(&type, &last, &body)) {
        std::lock_guard lock(mutex_);
        packetTypes_.append(type);
    }
}

void TdsTestServer::serve() {
    while (!stop_) {
        pollfd pfd{listener_, POLLIN, 0};
        if (::poll(&pfd, 1, kPollMs) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++connections_;
        if (behaviour_.mode == Mode::Silent) {
            PeerConnection connection(client, stop_);
            drain(connection);
        } else if (behaviour_.mode != Mode::CloseAtOnce) {
            handle(client);
        }
        ::close(client);
    }
}

// One client: messages until it hangs up.
void TdsTestServer::handle(int fd) {
    PeerConnection client(fd, stop_);
    const TestCertificates::Identity* identity = nullptr;
    switch (behaviour_.certificate) {
        case Certificate::Issued:
            identity = &TestCertificates::shared().issued();
            break;
        case Certificate::Misnamed:
            identity = &TestCertificates::shared().misnamed();
            break;
        case Certificate::SelfSigned:
            identity = &TestCertificates::shared().selfSigned();
            break;
        case Certificate::IssuedThenSelfSigned:
            identity = connections_ == 1 ? &TestCertificates::shared().issued()
                                         : &TestCertificates::shared().selfSigned();
            break;
        case Certificate::SelfSignedThenMisnamed:
            identity = connections_ <= 2 ? &TestCertificates::shared().selfSigned()
                                         : &TestCertificates::shared().misnamed();
            break;
        case Certificate::IssuedThenNone:
            if (connections_ == 1) identity = &TestCertificates::shared().issued();
            break;
        case Certificate::None:
            break;
    }
    // What this server answered to the client's encryption request.
    std::optional<std::uint8_t> encryption;
    for (;;) {
        QByteArray message;
        std::uint8_t type = 0;
        for (;;) {
            bool last = false;
            QByteArray body;
            if (!client.readPacket(&type, &last, &body)) return;
            {
                std::lock_guard lock(mutex_);
                packetTypes_.append(type);
            }
            if (behaviour_.mode == Mode::OfferLoginEncryption && type != kPrelogin) return;
            message += body;
            if (last) break;
        }
        if (type == kPrelogin && encryption) {
            // The second PRELOGIN carries the client's TLS handshake.
            if (message.startsWith(kTlsHandshakeRecord)) tlsHandshake_ = true;
            if (behaviour_.mode == Mode::OfferLoginEncryption ||
                *encryption == kEncryptNotSupported ||
                !client.handshake(message, identity->certificateFile, identity->keyFile))
                return;
            continue;
        }
        QByteArray answer;
        switch (type) {
            case kPrelogin:
                if (behaviour_.mode == Mode::OfferLoginEncryption) {
                    encryption = kEncryptOff;
                } else if (!identity) {
                    encryption = kEncryptNotSupported;
                } else {
                    const std::uint8_t asked = requested(message);
                    encryption = asked == kEncryptOn || asked == kEncryptRequired ? kEncryptOn
                                 : asked == kEncryptOff                           ? kEncryptOff
                                                        : kEncryptNotSupported;
                }
                answer = prelogin(*encryption);
                break;
            case kLogin7:
                if (client.encrypting()) ++encryptedLogins_;
                // With encryption off, only the login was encrypted.
                if (encryption == kEncryptOff) client.setEncrypting(false);
                if (!pause(behaviour_.loginDelay)) return;
                answer = login(message);
                break;
            case kSqlBatch:
                if (client.encrypting()) ++encryptedBatches_;
                if (behaviour_.mode == Mode::SilentAfterLogin) {
                    batch(message);
                    drain(client);
                    return;
                }
                answer = batch(message);
                break;
            case kAttention: {
                TdsTokenWriter w;
                w.done(TdsTokenWriter::kDoneAttention, 0, 0);
                answer = w.bytes();
                break;
            }
            default:
                return;
        }
        if (!reply(client, kReply, answer)) return;
    }
}

bool TdsTestServer::reply(PeerConnection& client, std::uint8_t type, const QByteArray& message) {
    int sent = 0;
    std::uint8_t packetId = 1;
    QByteArray packets;
    do {
        const int chunk = std::min<int>(kMaxPacket - kHeaderSize, message.size() - sent);
        const bool last = sent + chunk == message.size();
        const int length = chunk + kHeaderSize;
        QByteArray packet;
        packet.append(static_cast<char>(type));
        packet.append(static_cast<char>(last ? kStatusEom : 0));
        packet.append(static_cast<char>(length >> 8));
        packet.append(static_cast<char>(length & 0xFF));
        packet.append(2, '\0');  // SPID
        packet.append(static_cast<char>(packetId++));
        packet.append('\0');
        packet += message.mid(sent, chunk);
        packets += packet;
        sent += chunk;
    } while (sent < message.size());
    return client.write(packets);
}

QByteArray TdsTestServer::prelogin(std::uint8_t encryption) const {
    // Two options and the terminator: 2 * 5 + 1 bytes of table, then data.
    constexpr int kTableSize = 11;
    constexpr std::uint8_t kVersion[] = {16, 0, 0x10, 0x00, 0, 0};
    QByteArray b;
    b.append(static_cast<char>(kOptVersion));
    b.append('\0');
    b.append(static_cast<char>(kTableSize));
    b.append('\0');
    b.append(static_cast<char>(sizeof kVersion));
    b.append(static_cast<char>(kOptEncryption));
    b.append('\0');
    b.append(static_cast<char>(kTableSize + sizeof kVersion));
    b.append('\0');
    b.append(static_cast<char>(1));
    b.append(static_cast<char>(kOptTerminator));
    b.append(reinterpret_cast<const char*>(kVersion), sizeof kVersion);
    b.append(static_cast<char>(encryption));
    return b;
}

QByteArray TdsTestServer::login(const QByteArray& body) {
    bool valid = false;
    const Login7Request request = Login7Request::parse(body, &valid);
    {
        std::lock_guard lock(mutex_);
        if (valid) logins_.append(request);
    }
    TdsTokenWriter w;
    const auto found = accepted_.find(request.userName);
    if (valid && !request.integratedSecurity && found != accepted_.end() &&
        found->second == request.password) {
        w.envChangeDatabase(QStringLiteral("master"));
        w.loginAck(QStringLiteral("Microsoft SQL Server"));
        w.done(TdsTokenWriter::kDoneFinal, 0, 0);
    } else {
        w.error(kLoginFailed, kLoginFailedSeverity,
                QStringLiteral("Login failed for user '%1'.").arg(request.userName),
                QString::fromLatin1(kServerName));
        w.done(TdsTokenWriter::kDoneError, 0, 0);
    }
    return w.bytes();
}

QByteArray TdsTestServer::batch(const QByteArray& body) {
    // TDS 7.2 and later put ALL_HEADERS, led by their total length, before
    // the text.
    QByteArray text = body;
    if (body.size() >= 4) {
        const unsigned total = static_cast<unsigned char>(body[0]) |
                               (static_cast<unsigned char>(body[1]) << 8) |
                               (static_cast<unsigned char>(body[2]) << 16) |
                               (static_cast<unsigned>(static_cast<unsigned char>(body[3])) << 24);
        if (total >= 4 && total <= static_cast<unsigned>(body.size()))
            text = body.mid(static_cast<int>(total));
    }
    const QString sql = utf16(text);
    {
        std::lock_guard lock(mutex_);
        batches_.append(sql);
    }
    TdsTokenWriter w;
    if (sql.contains(QLatin1String("sysdatabases"), Qt::CaseInsensitive)) {
        w.textColumn(QStringLiteral("name"), databases_);
        w.done(TdsTokenWriter::kDoneCount, TdsTokenWriter::kSelectCommand,
               static_cast<std::uint64_t>(databases_.size()));
    } else {
        w.done(TdsTokenWriter::kDoneFinal, 0, 0);
    }
    return w.bytes();
}

}  // namespace testpeers
