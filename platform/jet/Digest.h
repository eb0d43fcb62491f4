#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

typedef struct evp_md_ctx_st EVP_MD_CTX;
typedef struct evp_md_st EVP_MD;

namespace jet {

// A message digest from OpenSSL, for the key derivation of Office
// encryption. One object can hash many messages one after another.
class Digest {
public:
    enum class Algorithm { Md5, Sha1, Sha256, Sha384, Sha512 };

    // The algorithm an encryption descriptor names ("SHA1", "SHA-1",
    // "SHA512", ...), or none for a name we don't handle.
    static std::optional<Algorithm> fromName(const QString& name);
    static QString name(Algorithm algorithm);
    // The length of a hash in bytes.
    static int size(Algorithm algorithm);
    // The hash of the parts, one after the other.
    static QByteArray of(Algorithm algorithm, QByteArrayView first, QByteArrayView second = {});

    explicit Digest(Algorithm algorithm);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    Algorithm algorithm() const { return algorithm_; }
    Digest& add(QByteArrayView bytes);
    // The hash of everything added since the last result; starts over.
    QByteArray result();
    // Office's hash rounds: `rounds` times, the hash of the round number
    // (32-bit little-endian) followed by the previous hash.
    QByteArray spin(QByteArray hash, std::uint32_t rounds);

private:
    void start();

    Algorithm algorithm_;
    const EVP_MD* md_ = nullptr;
    EVP_MD_CTX* context_ = nullptr;
};

}  // namespace jet
