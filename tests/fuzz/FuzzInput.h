#pragma once

// The input layout of the fuzz targets: each database is its password and
// its file image, so that the fuzzer varies the password as well as the
// bytes and reaches past the password check of protected files.
//
//   one database:   [n][n bytes of password, UTF-8][image ...]
//   two databases:  [n][password][4-byte LE length L][L bytes of image A]
//                   [m][password][image B ...]
//
// Lengths that run past the end are cut to what is there.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzinput {

struct Database {
    QString password;
    QByteArray image;
};

// Reads the parts of an input in order.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    QString password() {
        const std::size_t n = take(1) ? data_[at_ - 1] : 0;
        const std::size_t begin = at_;
        const std::size_t got = take(n);
        return QString::fromUtf8(reinterpret_cast<const char*>(data_ + begin),
                                 static_cast<qsizetype>(got));
    }
    // The image: `length` bytes when sized, else the rest. A copy, unless
    // `inPlace`: then the bytes of the input itself, valid while it is.
    QByteArray image(bool sized, bool inPlace = false) {
        std::size_t n = size_ - at_;
        if (sized) {
            const std::size_t begin = at_;
            n = 0;
            // A length cut short by the end of the input counts as 0.
            if (take(4) == 4) {
                for (int k = 3; k >= 0; --k)
                    n = (n << 8) | data_[begin + static_cast<std::size_t>(k)];
            }
        }
        const std::size_t begin = at_;
        const std::size_t got = take(n);
        const auto* bytes = reinterpret_cast<const char*>(data_ + begin);
        return inPlace ? QByteArray::fromRawData(bytes, static_cast<qsizetype>(got))
                       : QByteArray(bytes, static_cast<qsizetype>(got));
    }

private:
    // Moves on by up to n bytes; gives how many there were.
    std::size_t take(std::size_t n) {
        const std::size_t got = n < size_ - at_ ? n : size_ - at_;
        at_ += got;
        return got;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

inline QByteArray passwordBytes(const QString& password) {
    const QByteArray utf8 = password.toUtf8().left(255);
    return QByteArray(1, static_cast<char>(utf8.size())) + utf8;
}

// A seed for the one-database target.
inline QByteArray encodeOne(const Database& db) {
    return passwordBytes(db.password) + db.image;
}

// A seed for the two-database target.
inline QByteArray encodePair(const Database& a, const Database& b) {
    QByteArray out = passwordBytes(a.password);
    const auto length = static_cast<std::uint32_t>(a.image.size());
    for (int k = 0; k < 4; ++k) out.append(static_cast<char>((length >> (8 * k)) & 0xFF));
    return out + a.image + passwordBytes(b.password) + b.image;
}

}  // namespace fuzzinput
