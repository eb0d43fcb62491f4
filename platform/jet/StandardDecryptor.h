#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/jet/CryptoApiHeader.h"
#include "platform/jet/PageDecryptor.h"

namespace jet {

// Office "standard" encryption (versions 2.2, 3.2 and 4.2 with AES): the
// SHA-1 of salt and password, spun, then hashed with each page's block and
// widened as CryptoAPI's CryptDeriveKey does, is the AES key of that page;
// pages and verifier are AES-ECB. Access writes it in two forms that differ
// only in the spin count: the standard form with the AES flag spins 50,000
// times; with compatibility off it sets no AES flag, names the AES cipher
// and does not spin at all.
class StandardDecryptor : public PageDecryptor {
public:
    static constexpr std::uint32_t kStandardSpinCount = 50000;
    static constexpr std::uint32_t kCompatibilityOffSpinCount = 0;

    // `keyBits` is 128, 192 or 256 (the caller takes it from the cipher).
    // Checks the password against the header's verifier. Throws
    // JetError(WrongPassword) when it does not match, Damaged when the
    // verifier's sizes cannot be right.
    StandardDecryptor(const CryptoApiHeader& header, std::uint32_t keyBits, std::uint32_t spinCount,
                      std::uint32_t databaseKey, const QString& password, const QString& file);

    void decrypt(std::uint32_t pageNumber, char* page, std::size_t pageSize) const override;

    // SHA-1(salt + password), then `spinCount` times SHA-1(round + hash).
    static QByteArray passwordHash(const QByteArray& salt, const QString& password,
                                   std::uint32_t spinCount);
    // The key of one block: F = SHA-1(passwordHash + block); the key is
    // SHA-1(64 bytes 0x36 XOR F) followed by SHA-1(64 bytes 0x5C XOR F),
    // cut to `keyBytes`.
    static QByteArray blockKey(const QByteArray& passwordHash, QByteArrayView block, int keyBytes);

private:
    QByteArray passwordHash_;
    int keyBytes_ = 0;
    std::uint32_t databaseKey_ = 0;
};

}  // namespace jet
