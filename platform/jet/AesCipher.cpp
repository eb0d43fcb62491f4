#include "platform/jet/AesCipher.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/jet/JetError.h"

namespace jet {

namespace {

// A failure inside OpenSSL or a misuse of these wrappers; neither depends
// on the file being read, but it still ends as an engine error.
JetError opensslFailure(const char* what) {
    return JetError(JetError::Kind::Damaged,
                    QStringLiteral("Decryption failed: %1.").arg(QString::fromLatin1(what)));
}

const EVP_CIPHER* cipherFor(AesCipher::Chaining chaining, qsizetype keyBytes) {
    using C = AesCipher::Chaining;
    switch (keyBytes) {
        case 16:
            return chaining == C::Cbc   ? EVP_aes_128_cbc()
                   : chaining == C::Ecb ? EVP_aes_128_ecb()
                                        : EVP_aes_128_cfb8();
        case 24:
            return chaining == C::Cbc   ? EVP_aes_192_cbc()
                   : chaining == C::Ecb ? EVP_aes_192_ecb()
                                        : EVP_aes_192_cfb8();
        case 32:
            return chaining == C::Cbc   ? EVP_aes_256_cbc()
                   : chaining == C::Ecb ? EVP_aes_256_ecb()
                                        : EVP_aes_256_cfb8();
        default:
            return nullptr;
    }
}

void run(bool encrypt, AesCipher::Chaining chaining, QByteArrayView key, QByteArrayView iv,
         char* data, std::size_t length) {
    const EVP_CIPHER* cipher = cipherFor(chaining, key.size());
    const bool ecb = chaining == AesCipher::Chaining::Ecb;
    if (!cipher || iv.size() != (ecb ? 0 : AesCipher::kBlockSize)) {
        throw opensslFailure(
            "AES needs a key of 16, 24 or 32 bytes and a 16-byte IV (none for "
            "ECB)");
    }
    if (chaining != AesCipher::Chaining::Cfb8 && length % AesCipher::kBlockSize != 0) {
        throw opensslFailure("AES-CBC and AES-ECB data must be whole blocks");
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = ecb ? nullptr : reinterpret_cast<const unsigned char*>(iv.data());
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    int written = 0;
    int finalWritten = 0;
    const bool ok =
        context && EVP_CipherInit_ex(context.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
        EVP_CipherUpdate(context.get(), bytes, &written, bytes, static_cast<int>(length)) == 1 &&
        EVP_CipherFinal_ex(context.get(), bytes + written, &finalWritten) == 1;
    if (!ok || static_cast<std::size_t>(written + finalWritten) != length) {
        throw opensslFailure("OpenSSL could not run AES");
    }
}

}  // namespace

bool AesCipher::validKeyLength(qsizetype bytes) {
    return bytes == 16 || bytes == 24 || bytes == 32;
}

void AesCipher::decrypt(Chaining chaining, QByteArrayView key, QByteArrayView iv, char* data,
                        std::size_t length) {
    run(false, chaining, key, iv, data, length);
}

void AesCipher::encrypt(Chaining chaining, QByteArrayView key, QByteArrayView iv, char* data,
                        std::size_t length) {
    run(true, chaining, key, iv, data, length);
}

QByteArray AesCipher::decrypted(Chaining chaining, QByteArrayView key, QByteArrayView iv,
                                QByteArray data) {
    decrypt(chaining, key, iv, data.data(), static_cast<std::size_t>(data.size()));
    return data;
}

}  // namespace jet
