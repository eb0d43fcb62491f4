#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace jet {

// The binary encryption header and verifier of the CryptoAPI schemes
// (versions 2.2, 3.2 and 4.2): which cipher and hash, the key size, the
// provider's name, the salt and the encrypted verifier.
struct CryptoApiHeader {
    static constexpr std::uint32_t kFlagCryptoApi = 0x04;
    static constexpr std::uint32_t kFlagExternal = 0x10;
    static constexpr std::uint32_t kFlagAes = 0x20;
    static constexpr std::uint32_t kAlgorithmFromFlags = 0;
    static constexpr std::uint32_t kAlgorithmRc4 = 0x6801;
    static constexpr std::uint32_t kAlgorithmAes128 = 0x660E;
    static constexpr std::uint32_t kAlgorithmAes192 = 0x660F;
    static constexpr std::uint32_t kAlgorithmAes256 = 0x6610;
    static constexpr std::uint32_t kHashFromFlags = 0;
    static constexpr std::uint32_t kHashSha1 = 0x8004;
    static constexpr int kVerifierSize = 16;

    std::uint32_t flags = 0;
    std::uint32_t algorithm = 0;
    std::uint32_t hash = 0;
    // In bits, as the header gives it (0: the provider's default).
    std::uint32_t keySize = 0;
    QString providerName;
    QByteArray salt;
    QByteArray encryptedVerifier;
    std::uint32_t verifierHashSize = 0;
    // Everything after the hash size: 20 bytes for RC4, 32 for AES.
    QByteArray encryptedVerifierHash;

    // Parses the encryption structure of `file` (starting with its version).
    // Throws JetError(Damaged) where a length runs past the structure.
    static CryptoApiHeader parse(const QByteArray& info, const QString& file);

    // The key size in bits, with the default of the provider when the
    // header gives none: 40 bits for a "Base" provider (or none named),
    // 128 for the others.
    std::uint32_t effectiveKeySize() const;
};

}  // namespace jet
