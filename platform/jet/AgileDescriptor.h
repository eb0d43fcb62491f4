#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/jet/AesCipher.h"
#include "platform/jet/Digest.h"

namespace jet {

// The XML descriptor of agile encryption (version 4.4): how the data key
// is used (keyData) and how the password unlocks it (the password key
// encryptor). Parsed with Qt's XML reader; salts and keys are base64.
struct AgileDescriptor {
    // Cipher, chaining, hash and salt of one of the two elements.
    struct Parameters {
        int saltSize = 0;
        int blockSize = 0;
        int keyBits = 0;
        int hashSize = 0;
        AesCipher::Chaining chaining = AesCipher::Chaining::Cbc;
        Digest::Algorithm hash = Digest::Algorithm::Sha1;
        QByteArray salt;
    };

    Parameters keyData;
    Parameters password;
    std::uint32_t spinCount = 0;
    QByteArray encryptedVerifierHashInput;
    QByteArray encryptedVerifierHashValue;
    QByteArray encryptedKeyValue;

    // The most hash rounds the format allows; more would only make a
    // damaged file hang.
    static constexpr std::uint32_t kMaxSpinCount = 10'000'000;

    // Parses the descriptor of `file`. Throws JetError: Damaged for a
    // descriptor that is not well-formed or lacks a part, Encrypted for a
    // cipher, chaining or hash that is not handled.
    static AgileDescriptor parse(const QByteArray& xml, const QString& file);
};

}  // namespace jet
