#include "tests/platform/jet/DamagedBytes.h"

namespace jettest {

namespace {
const QByteArray kLongValueTag("LVAL");
constexpr std::uint32_t kOwnerOffset = 4;
constexpr std::uint8_t kDataPage = 0x01;
}  // namespace

DamagedBytes& DamagedBytes::flip(std::uint32_t offset, std::uint8_t mask) {
    bytes_[offset] = static_cast<char>(bytes_[offset] ^ mask);
    return *this;
}

DamagedBytes& DamagedBytes::put16(std::uint32_t offset, std::uint16_t value) {
    bytes_[offset] = static_cast<char>(value & 0xFF);
    bytes_[offset + 1] = static_cast<char>(value >> 8);
    return *this;
}

DamagedBytes& DamagedBytes::put32(std::uint32_t offset, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes_[offset + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
    return *this;
}

DamagedBytes& DamagedBytes::truncate(std::uint32_t size) {
    bytes_.truncate(size);
    return *this;
}

std::uint32_t DamagedBytes::get32(std::uint32_t offset) const {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | at(offset + k);
    return v;
}

std::vector<std::uint32_t> DamagedBytes::pagesOfKind(std::uint8_t kind, bool longValues) const {
    std::vector<std::uint32_t> out;
    for (std::uint32_t p = 1; p < pageCount(); ++p) {
        if (at(pageOffset(p)) != kind) continue;
        if (kind == kDataPage && (bytes_.mid(pageOffset(p) + kOwnerOffset, kLongValueTag.size()) ==
                                  kLongValueTag) != longValues) {
            continue;
        }
        out.push_back(p);
    }
    return out;
}

std::vector<std::uint32_t> DamagedBytes::find(const QByteArray& needle) const {
    std::vector<std::uint32_t> out;
    for (qsizetype at = bytes_.indexOf(needle); at >= 0; at = bytes_.indexOf(needle, at + 1)) {
        out.push_back(static_cast<std::uint32_t>(at));
    }
    return out;
}

}  // namespace jettest
