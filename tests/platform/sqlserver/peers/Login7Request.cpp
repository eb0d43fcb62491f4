#include "Login7Request.h"

namespace testpeers {

namespace {

constexpr int kFixedPartSize = 94;
constexpr int kOptionFlags2 = 25;
constexpr unsigned char kIntegratedSecurity = 0x80;
constexpr int kUserName = 40;
constexpr int kPassword = 44;
constexpr int kDatabase = 68;
constexpr int kSspi = 78;
constexpr unsigned char kPasswordMask = 0xA5;

unsigned u16At(const QByteArray& b, int at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// The offset/length pair at `at` names a UTF-16 text of `length` characters.
bool slice(const QByteArray& body, int at, QByteArray* out) {
    const unsigned offset = u16At(body, at);
    const unsigned length = u16At(body, at + 2) * 2;
    if (offset + length > static_cast<unsigned>(body.size())) return false;
    *out = body.mid(static_cast<int>(offset), static_cast<int>(length));
    return true;
}

QString fromUtf16(const QByteArray& bytes) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                              bytes.size() / 2);
}

}  // namespace

QByteArray Login7Request::unscramblePassword(const QByteArray& scrambled) {
    QByteArray plain(scrambled.size(), '\0');
    for (int i = 0; i < scrambled.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(scrambled[i]) ^ kPasswordMask;
        plain[i] = static_cast<char>(((b & 0x0F) << 4) | (b >> 4));
    }
    return plain;
}

Login7Request Login7Request::parse(const QByteArray& body, bool* valid) {
    Login7Request request;
    *valid = false;
    if (body.size() < kFixedPartSize) return request;
    QByteArray user, password, database;
    if (!slice(body, kUserName, &user) || !slice(body, kPassword, &password) ||
        !slice(body, kDatabase, &database))
        return request;
    request.userName = fromUtf16(user);
    request.password = fromUtf16(unscramblePassword(password));
    request.database = fromUtf16(database);
    request.integratedSecurity =
        (static_cast<unsigned char>(body[kOptionFlags2]) & kIntegratedSecurity) != 0 ||
        u16At(body, kSspi + 2) != 0;
    *valid = true;
    return request;
}

}  // namespace testpeers
