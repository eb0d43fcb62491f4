#include "platform/jet/AgileDecryptor.h"

#include <openssl/crypto.h>

#include "platform/jet/EncryptionError.h"

namespace jet {

namespace {

// The block keys that tell the three uses of the password apart.
constexpr char kVerifierInputBlock[] = "\xfe\xa7\xd2\x76\x3b\x4b\x9e\x79";
constexpr char kVerifierValueBlock[] = "\xd7\xaa\x0f\x6d\x30\x61\x34\x4e";
constexpr char kKeyValueBlock[] = "\x14\x6e\x0b\xe7\xab\xac\xd0\xd6";
constexpr qsizetype kBlockKeyLength = 8;
constexpr char kPadByte = 0x36;

QByteArray decryptValue(const AgileDescriptor& d, const QByteArray& hash, const char* block,
                        const QByteArray& value) {
    const QByteArray key = AgileDecryptor::blockKey(
        d.password.hash, hash, QByteArrayView(block, kBlockKeyLength), d.password.keyBits / 8);
    const QByteArray iv = AgileDecryptor::fitted(d.password.salt, d.password.blockSize);
    return AesCipher::decrypted(d.password.chaining, key, iv, value);
}

}  // namespace

QByteArray AgileDecryptor::fitted(QByteArray bytes, int length) {
    if (bytes.size() > length) bytes.truncate(length);
    while (bytes.size() < length) bytes.append(kPadByte);
    return bytes;
}

QByteArray AgileDecryptor::passwordHash(Digest::Algorithm hash, const QByteArray& salt,
                                        const QString& password, std::uint32_t spinCount) {
    Digest digest(hash);
    return digest.spin(digest.add(salt).add(PageDecryptor::passwordBytes(password)).result(),
                       spinCount);
}

QByteArray AgileDecryptor::blockKey(Digest::Algorithm hash, const QByteArray& passwordHash,
                                    QByteArrayView block, int keyBytes) {
    return fitted(Digest::of(hash, passwordHash, block), keyBytes);
}

AgileDecryptor::AgileDecryptor(const AgileDescriptor& d, std::uint32_t databaseKey,
                               const QString& password)
    : keyData_(d.keyData), databaseKey_(databaseKey) {
    const QByteArray hash = passwordHash(d.password.hash, d.password.salt, password, d.spinCount);
    const QByteArray input =
        decryptValue(d, hash, kVerifierInputBlock, d.encryptedVerifierHashInput)
            .left(d.password.saltSize);
    const QByteArray expected =
        decryptValue(d, hash, kVerifierValueBlock, d.encryptedVerifierHashValue)
            .left(d.password.hashSize);
    const QByteArray actual = Digest::of(d.password.hash, input);
    if (actual.size() != expected.size() ||
        CRYPTO_memcmp(actual.constData(), expected.constData(),
                      static_cast<std::size_t>(actual.size())) != 0) {
        EncryptionError::wrongPassword();
    }
    key_ = decryptValue(d, hash, kKeyValueBlock, d.encryptedKeyValue).left(keyData_.keyBits / 8);
}

void AgileDecryptor::decrypt(std::uint32_t pageNumber, char* page, std::size_t pageSize) const {
    const QByteArray iv =
        fitted(Digest::of(keyData_.hash, keyData_.salt, pageBlock(databaseKey_, pageNumber)),
               keyData_.blockSize);
    AesCipher::decrypt(keyData_.chaining, key_, iv, page, pageSize);
}

}  // namespace jet
