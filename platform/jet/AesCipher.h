#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>

namespace jet {

// AES from OpenSSL with the chaining modes that Office encryption uses:
// CBC and CFB with an 8-bit feedback (agile), and ECB, block by block with
// no IV ("standard" encryption). No padding: the data is a whole number of
// 16-byte blocks (CBC, ECB) or any length (CFB).
class AesCipher {
public:
    enum class Chaining { Cbc, Cfb8, Ecb };
    static constexpr int kBlockSize = 16;

    // True for the key lengths AES knows: 16, 24 or 32 bytes.
    static bool validKeyLength(qsizetype bytes);

    // Key of 16, 24 or 32 bytes, IV of 16 bytes (none for ECB); the caller
    // checks both (and, for CBC and ECB, that the length is a multiple of
    // the block size).
    static void decrypt(Chaining chaining, QByteArrayView key, QByteArrayView iv, char* data,
                        std::size_t length);
    static void encrypt(Chaining chaining, QByteArrayView key, QByteArrayView iv, char* data,
                        std::size_t length);
    static QByteArray decrypted(Chaining chaining, QByteArrayView key, QByteArrayView iv,
                                QByteArray data);
};

}  // namespace jet
