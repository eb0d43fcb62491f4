#include "platform/jet/ByteView.h"

#include <cstring>

#include "platform/jet/JetError.h"

namespace jet {

void ByteView::outside(std::uint32_t offset, std::uint32_t length, const char* what) const {
    fail(QStringLiteral("%1 at offset %2 (%3 bytes) lies outside the %4 bytes there")
             .arg(QString::fromLatin1(what))
             .arg(offset)
             .arg(length)
             .arg(size_));
}

void ByteView::fail(const QString& what) const {
    throw JetError(JetError::Kind::Damaged,
                   QStringLiteral("Damaged database: %1: %2.").arg(where(), what));
}

std::uint32_t ByteView::u24(std::uint32_t offset) const {
    require(offset, 3, "a 24-bit value");
    auto p = reinterpret_cast<const unsigned char*>(data_ + offset);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16);
}

std::int64_t ByteView::i64(std::uint32_t offset) const {
    require(offset, 8, "a 64-bit value");
    std::uint64_t low = u32(offset);
    std::uint64_t high = u32(offset + 4);
    return static_cast<std::int64_t>(low | (high << 32));
}

float ByteView::f32(std::uint32_t offset) const {
    std::uint32_t bits = u32(offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ByteView::f64(std::uint32_t offset) const {
    std::uint64_t bits = static_cast<std::uint64_t>(i64(offset));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray ByteView::bytes(std::uint32_t offset, std::uint32_t length) const {
    require(offset, length, "a byte range");
    return QByteArray(data_ + offset, static_cast<qsizetype>(length));
}

}  // namespace jet
