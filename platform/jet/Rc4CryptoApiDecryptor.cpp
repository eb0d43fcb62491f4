#include "platform/jet/Rc4CryptoApiDecryptor.h"

#include <openssl/crypto.h>

#include "platform/jet/Digest.h"
#include "platform/jet/EncryptionError.h"
#include "platform/jet/Rc4.h"

namespace jet {

namespace {

// Key sizes that CryptoAPI's RC4 allows here, in bits.
constexpr std::uint32_t kMinKeyBits = 40;
constexpr std::uint32_t kMaxKeyBits = 128;
constexpr std::uint32_t kShortKeyBits = 40;
constexpr qsizetype kShortKeyPaddedBytes = 16;

}  // namespace

QByteArray Rc4CryptoApiDecryptor::blockKey(const QByteArray& baseHash, QByteArrayView block,
                                           std::uint32_t keyBits) {
    QByteArray key = Digest::of(Digest::Algorithm::Sha1, baseHash, block)
                         .left(static_cast<qsizetype>(keyBits / 8));
    if (keyBits == kShortKeyBits) key.append(QByteArray(kShortKeyPaddedBytes - key.size(), '\0'));
    return key;
}

Rc4CryptoApiDecryptor::Rc4CryptoApiDecryptor(const CryptoApiHeader& header,
                                             std::uint32_t databaseKey, const QString& password,
                                             const QString& file)
    : keyBits_(header.effectiveKeySize()), databaseKey_(databaseKey) {
    if (keyBits_ < kMinKeyBits || keyBits_ > kMaxKeyBits || keyBits_ % 8 != 0) {
        EncryptionError::damaged(file, QStringLiteral("the encryption header gives RC4 a key of "
                                                      "%1 bits")
                                           .arg(keyBits_));
    }
    const int hashSize = Digest::size(Digest::Algorithm::Sha1);
    // SHA-1 is the only hash of this form: its verifier hash is 20 bytes.
    if (header.verifierHashSize != static_cast<std::uint32_t>(hashSize) ||
        header.encryptedVerifierHash.size() < hashSize) {
        EncryptionError::damaged(file, QStringLiteral("the verifier's hash is %1 bytes long, "
                                                      "SHA-1 gives %2")
                                           .arg(header.verifierHashSize)
                                           .arg(hashSize));
    }
    baseHash_ =
        Digest::of(Digest::Algorithm::Sha1, header.salt, PageDecryptor::passwordBytes(password));

    // The verifier and its hash follow each other in one RC4 stream, keyed
    // with block 0.
    const QByteArray key = blockKey(baseHash_, pageBlock(0, 0), keyBits_);
    Rc4 rc4(reinterpret_cast<const std::uint8_t*>(key.constData()),
            static_cast<std::size_t>(key.size()));
    QByteArray verifier = header.encryptedVerifier;
    QByteArray expected = header.encryptedVerifierHash.left(hashSize);
    rc4.apply(reinterpret_cast<std::uint8_t*>(verifier.data()),
              static_cast<std::size_t>(verifier.size()));
    rc4.apply(reinterpret_cast<std::uint8_t*>(expected.data()),
              static_cast<std::size_t>(expected.size()));
    const QByteArray actual = Digest::of(Digest::Algorithm::Sha1, verifier);
    if (CRYPTO_memcmp(actual.constData(), expected.constData(), header.verifierHashSize) != 0) {
        EncryptionError::wrongPassword();
    }
}

void Rc4CryptoApiDecryptor::decrypt(std::uint32_t pageNumber, char* page,
                                    std::size_t pageSize) const {
    const QByteArray key = blockKey(baseHash_, pageBlock(databaseKey_, pageNumber), keyBits_);
    Rc4 rc4(reinterpret_cast<const std::uint8_t*>(key.constData()),
            static_cast<std::size_t>(key.size()));
    rc4.apply(reinterpret_cast<std::uint8_t*>(page), pageSize);
}

}  // namespace jet
