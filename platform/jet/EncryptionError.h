#pragma once

#include <QString>

#include "platform/jet/JetError.h"

namespace jet {

// The errors of reading an Office-encrypted file. None of them carries the
// password.
class EncryptionError {
public:
    // The file uses a scheme, cipher or hash this engine does not decrypt.
    [[noreturn]] static void unsupported(const QString& file, const QString& what) {
        throw JetError(JetError::Kind::Encrypted,
                       QStringLiteral("Cannot read '%1': the database is encrypted with %2, which "
                                      "is not supported.")
                           .arg(file, what));
    }
    // The encryption header on page 0 cannot be understood.
    [[noreturn]] static void damaged(const QString& file, const QString& what) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: '%1', page 0 (encryption header): %2.")
                           .arg(file, what));
    }
    [[noreturn]] static void wrongPassword() {
        throw JetError(JetError::Kind::WrongPassword, QStringLiteral("Not a valid password."));
    }
};

}  // namespace jet
