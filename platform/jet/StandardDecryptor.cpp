#include "platform/jet/StandardDecryptor.h"

#include <openssl/crypto.h>

#include "platform/jet/AesCipher.h"
#include "platform/jet/Digest.h"
#include "platform/jet/EncryptionError.h"

namespace jet {

namespace {

// CryptDeriveKey's two pads, each as long as a SHA-1 input block.
constexpr qsizetype kPadLength = 64;
constexpr char kInnerPad = 0x36;
constexpr char kOuterPad = 0x5C;
// The encrypted verifier hash: SHA-1's 20 bytes padded to two AES blocks.
constexpr qsizetype kEncryptedVerifierHashSize = 2 * AesCipher::kBlockSize;

QByteArray padded(const QByteArray& hash, char pad) {
    QByteArray out(kPadLength, pad);
    for (qsizetype i = 0; i < hash.size(); ++i) out[i] = static_cast<char>(out[i] ^ hash[i]);
    return out;
}

}  // namespace

QByteArray StandardDecryptor::passwordHash(const QByteArray& salt, const QString& password,
                                           std::uint32_t spinCount) {
    Digest digest(Digest::Algorithm::Sha1);
    return digest.spin(digest.add(salt).add(PageDecryptor::passwordBytes(password)).result(),
                       spinCount);
}

QByteArray StandardDecryptor::blockKey(const QByteArray& passwordHash, QByteArrayView block,
                                       int keyBytes) {
    Digest digest(Digest::Algorithm::Sha1);
    const QByteArray f = digest.add(passwordHash).add(block).result();
    const QByteArray inner = digest.add(padded(f, kInnerPad)).result();
    return (inner + digest.add(padded(f, kOuterPad)).result()).left(keyBytes);
}

StandardDecryptor::StandardDecryptor(const CryptoApiHeader& header, std::uint32_t keyBits,
                                     std::uint32_t spinCount, std::uint32_t databaseKey,
                                     const QString& password, const QString& file)
    : keyBytes_(static_cast<int>(keyBits / 8)), databaseKey_(databaseKey) {
    const int hashSize = Digest::size(Digest::Algorithm::Sha1);
    // SHA-1 is the only hash of this form: its verifier hash is 20 bytes.
    if (header.verifierHashSize != static_cast<std::uint32_t>(hashSize)) {
        EncryptionError::damaged(file, QStringLiteral("the verifier's hash is %1 bytes long, "
                                                      "SHA-1 gives %2")
                                           .arg(header.verifierHashSize)
                                           .arg(hashSize));
    }
    if (header.encryptedVerifierHash.size() < kEncryptedVerifierHashSize) {
        EncryptionError::damaged(file, QStringLiteral("the encrypted verifier hash is %1 bytes "
                                                      "long, AES needs %2")
                                           .arg(header.encryptedVerifierHash.size())
                                           .arg(kEncryptedVerifierHashSize));
    }
    passwordHash_ = passwordHash(header.salt, password, spinCount);

    // The verifier and its hash are decrypted with the key of block 0 (four
    // zero bytes, not XORed with the database key).
    const QByteArray key = blockKey(passwordHash_, pageBlock(0, 0), keyBytes_);
    const QByteArray verifier =
        AesCipher::decrypted(AesCipher::Chaining::Ecb, key, {}, header.encryptedVerifier);
    const QByteArray expected =
        AesCipher::decrypted(AesCipher::Chaining::Ecb, key, {},
                             header.encryptedVerifierHash.left(kEncryptedVerifierHashSize));
    const QByteArray actual = Digest::of(Digest::Algorithm::Sha1, verifier);
    if (CRYPTO_memcmp(actual.constData(), expected.constData(), header.verifierHashSize) != 0) {
        EncryptionError::wrongPassword();
    }
}

void StandardDecryptor::decrypt(std::uint32_t pageNumber, char* page, std::size_t pageSize) const {
    const QByteArray key = blockKey(passwordHash_, pageBlock(databaseKey_, pageNumber), keyBytes_);
    AesCipher::decrypt(AesCipher::Chaining::Ecb, key, {}, page, pageSize);
}

}  // namespace jet
