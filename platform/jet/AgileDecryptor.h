#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/jet/AgileDescriptor.h"
#include "platform/jet/PageDecryptor.h"

namespace jet {

// Agile encryption (version 4.4): the password, hashed with the salt and
// spin count of the descriptor, unlocks a random data key; each page is
// then AES-encrypted with that key and an IV made from the keyData salt and
// the page's block.
class AgileDecryptor : public PageDecryptor {
public:
    // Checks the password against the descriptor's verifier and unlocks
    // the data key. Throws JetError(WrongPassword) when it does not match.
    AgileDecryptor(const AgileDescriptor& descriptor, std::uint32_t databaseKey,
                   const QString& password);

    void decrypt(std::uint32_t pageNumber, char* page, std::size_t pageSize) const override;

    // The key derivation of agile encryption: the password (UTF-16LE) hashed
    // with the salt, rehashed spinCount times with the round number in front,
    // then once more with a block key.
    static QByteArray passwordHash(Digest::Algorithm hash, const QByteArray& salt,
                                   const QString& password, std::uint32_t spinCount);
    static QByteArray blockKey(Digest::Algorithm hash, const QByteArray& passwordHash,
                               QByteArrayView block, int keyBytes);
    // A hash, salt or key cut to `length` bytes, or padded with 0x36.
    static QByteArray fitted(QByteArray bytes, int length);

private:
    AgileDescriptor::Parameters keyData_;
    QByteArray key_;
    std::uint32_t databaseKey_ = 0;
};

}  // namespace jet
