#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/jet/PageDecryptor.h"

namespace jet {

// Office encryption of ACE files: the structure at 0x299 on page 0 names
// the scheme by its version (and, for x.2, its flags). This picks the
// scheme, checks the password and gives the page decryptor.
class OfficeEncryption {
public:
    static constexpr std::uint16_t kAgileMajor = 4;
    static constexpr std::uint16_t kAgileMinor = 4;
    static constexpr std::uint16_t kCryptoApiMinor = 2;    // 2.2, 3.2, 4.2
    static constexpr std::uint16_t kExtensibleMinor = 3;   // 3.3, 4.3
    static constexpr std::uint16_t kBinaryRc4Version = 1;  // 1.1
    static constexpr std::uint32_t kAgileReserved = 0x40;

    // `page0` is page 0 as stored (the encryption structure is not masked);
    // `databaseKey` the key from the unmasked header. Throws JetError:
    // WrongPassword ("Not a valid password."), Encrypted for a scheme that
    // is not handled, Damaged for a structure that cannot be read.
    static std::unique_ptr<PageDecryptor> open(const QByteArray& page0, std::uint32_t databaseKey,
                                               const QString& file, const QString& password);
};

}  // namespace jet
