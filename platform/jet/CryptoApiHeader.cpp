#include "platform/jet/CryptoApiHeader.h"

#include "platform/jet/ByteView.h"
#include "platform/jet/EncryptionError.h"
#include "platform/jet/TextDecoder.h"

namespace jet {

namespace {

// Offsets in the encryption structure, from its version.
constexpr qsizetype kFlagsOffset = 4;
constexpr qsizetype kHeaderSizeOffset = 8;
constexpr qsizetype kHeaderOffset = 12;
// Offsets in the header.
constexpr qsizetype kHeaderAlgorithmOffset = 8;
constexpr qsizetype kHeaderHashOffset = 12;
constexpr qsizetype kHeaderKeySizeOffset = 16;
constexpr qsizetype kHeaderProviderNameOffset = 32;
constexpr std::uint32_t kBaseProviderKeyBits = 40;
constexpr std::uint32_t kStrongProviderKeyBits = 128;

}  // namespace

CryptoApiHeader CryptoApiHeader::parse(const QByteArray& info, const QString& file) {
    auto need = [&](qsizetype end, const char* what) {
        if (end > info.size()) {
            EncryptionError::damaged(
                file, QStringLiteral("the %1 runs past the end of the encryption structure")
                          .arg(QString::fromLatin1(what)));
        }
    };
    const ByteView v(info, QStringLiteral("'%1', page 0 (encryption header)").arg(file));
    need(kHeaderOffset, "encryption header");
    CryptoApiHeader h;
    h.flags = v.u32(kFlagsOffset);
    const std::uint32_t headerSize = v.u32(kHeaderSizeOffset);
    if (headerSize < kHeaderProviderNameOffset ||
        headerSize > static_cast<std::uint32_t>(info.size())) {
        EncryptionError::damaged(
            file, QStringLiteral("the encryption header claims %1 bytes").arg(headerSize));
    }
    const qsizetype header = kHeaderOffset;
    const qsizetype headerEnd = header + static_cast<qsizetype>(headerSize);
    need(headerEnd, "encryption header");
    h.algorithm = v.u32(header + kHeaderAlgorithmOffset);
    h.hash = v.u32(header + kHeaderHashOffset);
    h.keySize = v.u32(header + kHeaderKeySizeOffset);
    qsizetype nameEnd = header + kHeaderProviderNameOffset;
    while (nameEnd + 1 < headerEnd && (info[nameEnd] != 0 || info[nameEnd + 1] != 0)) nameEnd += 2;
    const qsizetype nameStart = header + kHeaderProviderNameOffset;
    h.providerName = TextDecoder::decodeUnicode(info.constData() + nameStart,
                                                static_cast<std::uint32_t>(nameEnd - nameStart));

    qsizetype at = headerEnd;
    need(at + 4, "verifier");
    const std::uint32_t saltSize = v.u32(at);
    at += 4;
    if (saltSize == 0 || saltSize > static_cast<std::uint32_t>(info.size())) {
        EncryptionError::damaged(
            file, QStringLiteral("the verifier claims a salt of %1 bytes").arg(saltSize));
    }
    need(at + static_cast<qsizetype>(saltSize) + kVerifierSize + 4, "verifier");
    h.salt = info.mid(at, saltSize);
    at += saltSize;
    h.encryptedVerifier = info.mid(at, kVerifierSize);
    at += kVerifierSize;
    h.verifierHashSize = v.u32(at);
    at += 4;
    h.encryptedVerifierHash = info.mid(at);
    return h;
}

std::uint32_t CryptoApiHeader::effectiveKeySize() const {
    if (keySize != 0) return keySize;
    const QString name = providerName.trimmed().toLower();
    return name.isEmpty() || name.contains(QLatin1String(" base ")) ? kBaseProviderKeyBits
                                                                    : kStrongProviderKeyBits;
}

}  // namespace jet
