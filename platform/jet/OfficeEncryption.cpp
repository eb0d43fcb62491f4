#include "platform/jet/OfficeEncryption.h"

#include "platform/jet/AgileDecryptor.h"
#include "platform/jet/AgileDescriptor.h"
#include "platform/jet/ByteView.h"
#include "platform/jet/CryptoApiHeader.h"
#include "platform/jet/EncryptionError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/Rc4CryptoApiDecryptor.h"
#include "platform/jet/StandardDecryptor.h"

namespace jet {

namespace {

constexpr qsizetype kLengthSize = 2;
// The key sizes of the AES cipher ids 0x660E, 0x660F and 0x6610, in bits.
constexpr std::uint32_t kAesKeyBits[] = {128, 192, 256};

// AES "standard" encryption: the header's key size is the cipher's, or 0
// for the cipher's.
std::unique_ptr<PageDecryptor> openStandard(const CryptoApiHeader& h, std::uint32_t keyBits,
                                            std::uint32_t spinCount, std::uint32_t databaseKey,
                                            const QString& file, const QString& password) {
    if (h.keySize != 0 && h.keySize != keyBits) {
        EncryptionError::damaged(file, QStringLiteral("the encryption header gives AES-%1 a key "
                                                      "of %2 bits")
                                           .arg(keyBits)
                                           .arg(h.keySize));
    }
    return std::make_unique<StandardDecryptor>(h, keyBits, spinCount, databaseKey, password, file);
}
constexpr qsizetype kVersionSize = 4;
constexpr qsizetype kAgileXmlOffset = 8;

std::unique_ptr<PageDecryptor> openCryptoApi(const QByteArray& info, std::uint16_t major,
                                             std::uint32_t databaseKey, const QString& file,
                                             const QString& password) {
    const QString version =
        QStringLiteral("%1.%2").arg(major).arg(OfficeEncryption::kCryptoApiMinor);
    const CryptoApiHeader h = CryptoApiHeader::parse(info, file);
    if (h.flags & CryptoApiHeader::kFlagExternal) {
        EncryptionError::unsupported(
            file, QStringLiteral("an external (extensible) encryption provider, version %1")
                      .arg(version));
    }
    if (!(h.flags & CryptoApiHeader::kFlagCryptoApi)) {
        EncryptionError::unsupported(
            file, QStringLiteral("Office encryption %1 without the CryptoAPI flag (flags 0x%2)")
                      .arg(version)
                      .arg(h.flags, 0, 16));
    }
    if (h.hash != CryptoApiHeader::kHashFromFlags && h.hash != CryptoApiHeader::kHashSha1) {
        EncryptionError::unsupported(file, QStringLiteral("Office encryption %1 with the hash 0x%2")
                                               .arg(version)
                                               .arg(h.hash, 4, 16, QLatin1Char('0')));
    }
    const bool aesFlag = (h.flags & CryptoApiHeader::kFlagAes) != 0;
    switch (h.algorithm) {
        case CryptoApiHeader::kAlgorithmFromFlags:
            if (!aesFlag) break;  // RC4
            // The AES flag and no cipher id: AES-128, the standard form.
            return openStandard(h, kAesKeyBits[0], StandardDecryptor::kStandardSpinCount,
                                databaseKey, file, password);
        case CryptoApiHeader::kAlgorithmRc4:
            if (aesFlag) {
                EncryptionError::damaged(
                    file, QStringLiteral("the AES flag is set but the cipher is RC4"));
            }
            break;
        case CryptoApiHeader::kAlgorithmAes128:
        case CryptoApiHeader::kAlgorithmAes192:
        case CryptoApiHeader::kAlgorithmAes256:
            // With the AES flag the standard form; without it, the form
            // Access writes when compatibility with older versions is
            // switched off, which does not spin.
            return openStandard(h, kAesKeyBits[h.algorithm - CryptoApiHeader::kAlgorithmAes128],
                                aesFlag ? StandardDecryptor::kStandardSpinCount
                                        : StandardDecryptor::kCompatibilityOffSpinCount,
                                databaseKey, file, password);
        default:
            EncryptionError::unsupported(file,
                                         QStringLiteral("Office encryption %1 with the cipher 0x%2")
                                             .arg(version)
                                             .arg(h.algorithm, 4, 16, QLatin1Char('0')));
    }
    return std::make_unique<Rc4CryptoApiDecryptor>(h, databaseKey, password, file);
}

}  // namespace

std::unique_ptr<PageDecryptor> OfficeEncryption::open(const QByteArray& page0,
                                                      std::uint32_t databaseKey,
                                                      const QString& file,
                                                      const QString& password) {
    const qsizetype start = header::kEncryptionInfoOffset;
    if (page0.size() < start + kLengthSize + kVersionSize) {
        EncryptionError::damaged(file, QStringLiteral("the page is too short for an encryption "
                                                      "structure"));
    }
    const ByteView v(page0, QStringLiteral("'%1', page 0 (encryption header)").arg(file));
    const qsizetype length = v.u16(static_cast<std::uint32_t>(start));
    if (length < kVersionSize || start + kLengthSize + length > page0.size()) {
        EncryptionError::damaged(
            file, QStringLiteral("the encryption structure claims %1 bytes").arg(length));
    }
    const QByteArray info = page0.mid(start + kLengthSize, length);
    const std::uint16_t major = static_cast<std::uint8_t>(info[0]) |
                                static_cast<std::uint16_t>(static_cast<std::uint8_t>(info[1]) << 8);
    const std::uint16_t minor = static_cast<std::uint8_t>(info[2]) |
                                static_cast<std::uint16_t>(static_cast<std::uint8_t>(info[3]) << 8);

    if (major == kAgileMajor && minor == kAgileMinor) {
        if (info.size() < kAgileXmlOffset ||
            ByteView(info, QString()).u32(kVersionSize) != kAgileReserved) {
            EncryptionError::damaged(file, QStringLiteral("the agile encryption structure does "
                                                          "not start as it should"));
        }
        const AgileDescriptor d = AgileDescriptor::parse(info.mid(kAgileXmlOffset), file);
        return std::make_unique<AgileDecryptor>(d, databaseKey, password);
    }
    if ((major == 2 || major == 3 || major == 4) && minor == kCryptoApiMinor) {
        return openCryptoApi(info, major, databaseKey, file, password);
    }
    if ((major == 3 || major == 4) && minor == kExtensibleMinor) {
        EncryptionError::unsupported(
            file,
            QStringLiteral("extensible Office encryption, version %1.%2").arg(major).arg(minor));
    }
    if (major == kBinaryRc4Version && minor == kBinaryRc4Version) {
        EncryptionError::unsupported(file, QStringLiteral("Office binary RC4 encryption, version "
                                                          "1.1"));
    }
    EncryptionError::unsupported(
        file, QStringLiteral("an unknown Office encryption, version %1.%2").arg(major).arg(minor));
}

}  // namespace jet
