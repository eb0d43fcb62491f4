#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace jet {

// Decrypts the pages of an Office-encrypted ACE file with the key that the
// user's password gave. Page 0 is never encrypted.
class PageDecryptor {
public:
    virtual ~PageDecryptor() = default;

    // Decrypts page `pageNumber` (>= 1) in place.
    virtual void decrypt(std::uint32_t pageNumber, char* page, std::size_t pageSize) const = 0;

    // The 4 bytes that make each page's key or IV different: the database
    // key of the header XOR the page number, little-endian.
    static QByteArray pageBlock(std::uint32_t databaseKey, std::uint32_t pageNumber) {
        const std::uint32_t v = databaseKey ^ pageNumber;
        QByteArray out(4, '\0');
        for (int k = 0; k < 4; ++k) out[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
        return out;
    }

    // The password as the key derivations hash it: UTF-16LE, at most 255
    // characters.
    static QByteArray passwordBytes(const QString& password) {
        const QString used = password.left(kMaxPasswordLength);
        QByteArray out;
        out.reserve(used.size() * 2);
        for (QChar c : used) {
            out.append(static_cast<char>(c.unicode() & 0xFF));
            out.append(static_cast<char>(c.unicode() >> 8));
        }
        return out;
    }

private:
    static constexpr qsizetype kMaxPasswordLength = 255;
};

}  // namespace jet
