#pragma once

#include <QByteArray>
#include <QString>

#include "platform/jet/CryptoApiHeader.h"
#include "platform/jet/PageDecryptor.h"

namespace jet {

// RC4 CryptoAPI encryption (versions 2.2, 3.2 and 4.2 without the AES
// flag): the SHA-1 of salt and password, hashed again with each page's
// block, is the RC4 key of that page.
class Rc4CryptoApiDecryptor : public PageDecryptor {
public:
    // Checks the password against the header's verifier. Throws
    // JetError(WrongPassword) when it does not match, Damaged when the
    // verifier or the key size cannot be right.
    Rc4CryptoApiDecryptor(const CryptoApiHeader& header, std::uint32_t databaseKey,
                          const QString& password, const QString& file);

    void decrypt(std::uint32_t pageNumber, char* page, std::size_t pageSize) const override;

    // The RC4 key for one block: SHA-1(baseHash + block) cut to the key
    // size; a 40-bit key is padded with zeros to 128 bits.
    static QByteArray blockKey(const QByteArray& baseHash, QByteArrayView block,
                               std::uint32_t keyBits);

private:
    QByteArray baseHash_;
    std::uint32_t keyBits_ = 0;
    std::uint32_t databaseKey_ = 0;
};

}  // namespace jet
