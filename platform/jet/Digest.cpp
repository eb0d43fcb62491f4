#include "platform/jet/Digest.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <new>

#include "platform/jet/JetError.h"

namespace jet {

namespace {

// A failure inside OpenSSL or a misuse of these wrappers; neither depends
// on the file being read, but it still ends as an engine error.
JetError opensslFailure(const char* what) {
    return JetError(JetError::Kind::Damaged,
                    QStringLiteral("Decryption failed: %1.").arg(QString::fromLatin1(what)));
}

const EVP_MD* mdFor(Digest::Algorithm algorithm) {
    switch (algorithm) {
        case Digest::Algorithm::Md5:
            return EVP_md5();
        case Digest::Algorithm::Sha1:
            return EVP_sha1();
        case Digest::Algorithm::Sha256:
            return EVP_sha256();
        case Digest::Algorithm::Sha384:
            return EVP_sha384();
        case Digest::Algorithm::Sha512:
            return EVP_sha512();
    }
    return nullptr;
}

}  // namespace

std::optional<Digest::Algorithm> Digest::fromName(const QString& name) {
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("SHA1") || n == QLatin1String("SHA-1")) return Algorithm::Sha1;
    if (n == QLatin1String("SHA256") || n == QLatin1String("SHA-256")) return Algorithm::Sha256;
    if (n == QLatin1String("SHA384") || n == QLatin1String("SHA-384")) return Algorithm::Sha384;
    if (n == QLatin1String("SHA512") || n == QLatin1String("SHA-512")) return Algorithm::Sha512;
    if (n == QLatin1String("MD5")) return Algorithm::Md5;
    return std::nullopt;
}

QString Digest::name(Algorithm algorithm) {
    switch (algorithm) {
        case Algorithm::Md5:
            return QStringLiteral("MD5");
        case Algorithm::Sha1:
            return QStringLiteral("SHA-1");
        case Algorithm::Sha256:
            return QStringLiteral("SHA-256");
        case Algorithm::Sha384:
            return QStringLiteral("SHA-384");
        case Algorithm::Sha512:
            return QStringLiteral("SHA-512");
    }
    return QString();
}

int Digest::size(Algorithm algorithm) {
    return EVP_MD_get_size(mdFor(algorithm));
}

QByteArray Digest::of(Algorithm algorithm, QByteArrayView first, QByteArrayView second) {
    Digest d(algorithm);
    return d.add(first).add(second).result();
}

Digest::Digest(Algorithm algorithm) : algorithm_(algorithm), md_(mdFor(algorithm)) {
    context_ = EVP_MD_CTX_new();
    if (!context_) throw std::bad_alloc();
    start();
}

Digest::~Digest() {
    EVP_MD_CTX_free(context_);
}

void Digest::start() {
    if (EVP_DigestInit_ex(context_, md_, nullptr) != 1) {
        throw opensslFailure("OpenSSL could not start a digest");
    }
}

Digest& Digest::add(QByteArrayView bytes) {
    if (!bytes.isEmpty() &&
        EVP_DigestUpdate(context_, bytes.data(), static_cast<std::size_t>(bytes.size())) != 1) {
        throw opensslFailure("OpenSSL could not hash");
    }
    return *this;
}

QByteArray Digest::result() {
    QByteArray out(EVP_MD_get_size(md_), '\0');
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_, reinterpret_cast<unsigned char*>(out.data()), &length) != 1) {
        throw opensslFailure("OpenSSL could not finish a digest");
    }
    out.truncate(static_cast<qsizetype>(length));
    start();
    return out;
}

QByteArray Digest::spin(QByteArray hash, std::uint32_t rounds) {
    // The rounds run on one buffer: round number, then the hash, which each
    // round overwrites. Spin counts run to millions.
    const int size = EVP_MD_get_size(md_);
    if (hash.size() != size) throw opensslFailure("the hash to spin has the wrong size");
    unsigned char buffer[4 + EVP_MAX_MD_SIZE];
    std::memcpy(buffer + 4, hash.constData(), static_cast<std::size_t>(size));
    const std::size_t length = 4 + static_cast<std::size_t>(size);
    // Copying a started context is much cheaper than starting one.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> started(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    if (!started || EVP_DigestInit_ex(started.get(), md_, nullptr) != 1) {
        throw opensslFailure("OpenSSL could not start a digest");
    }
    for (std::uint32_t i = 0; i < rounds; ++i) {
        for (int k = 0; k < 4; ++k) buffer[k] = static_cast<unsigned char>((i >> (8 * k)) & 0xFF);
        unsigned int written = 0;
        if (EVP_MD_CTX_copy_ex(context_, started.get()) != 1 ||
            EVP_DigestUpdate(context_, buffer, length) != 1 ||
            EVP_DigestFinal_ex(context_, buffer + 4, &written) != 1) {
            throw opensslFailure("OpenSSL could not hash");
        }
    }
    start();
    return QByteArray(reinterpret_cast<const char*>(buffer + 4), size);
}

}  // namespace jet
