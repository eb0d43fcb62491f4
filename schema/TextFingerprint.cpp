#include "schema/TextFingerprint.h"

#include <cstring>

namespace schema {

namespace {

// Multipliers of two unrelated 64-bit mixers (from the splitmix64 and
// murmur3 finalisers) and their final avalanche.
constexpr std::uint64_t kLowMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kHighMultiplier = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kAvalanche1 = 0xFF51AFD7ED558CCDull;
constexpr std::uint64_t kAvalanche2 = 0xC4CEB9FE1A85EC53ull;
constexpr int kRotate = 31;
constexpr int kShift = 33;

std::uint64_t rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

std::uint64_t avalanche(std::uint64_t h) {
    h ^= h >> kShift;
    h *= kAvalanche1;
    h ^= h >> kShift;
    h *= kAvalanche2;
    h ^= h >> kShift;
    return h;
}

}  // namespace

namespace {

// The two hashes of `text`, starting from the given states, before the
// final avalanche.
void mixText(QStringView text, std::uint64_t& low, std::uint64_t& high) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.utf16());
    std::size_t left = static_cast<std::size_t>(text.size()) * sizeof(char16_t);
    low ^= left;
    high ^= ~left;
    auto mix = [&](std::uint64_t word) {
        low = rotl(low ^ (word * kLowMultiplier), kRotate) * kHighMultiplier;
        high = rotl(high ^ (word * kHighMultiplier), kRotate + 2) * kLowMultiplier;
    };
    while (left >= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        mix(word);
        bytes += sizeof word;
        left -= sizeof word;
    }
    if (left > 0) {
        // At most three units are left: read one by one, not by a copy of
        // variable length.
        std::uint64_t word = 0;
        const auto* units = reinterpret_cast<const char16_t*>(bytes);
        for (std::size_t k = 0; k < left / sizeof(char16_t); ++k) {
            word |= static_cast<std::uint64_t>(units[k]) << (16 * k);
        }
        mix(word | (std::uint64_t{1} << 63));  // the tail, marked apart from a full word
    }
}

}  // namespace

TextFingerprint TextFingerprint::of(QStringView text) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    mixText(text, low, high);
    TextFingerprint f{avalanche(low), avalanche(high + low)};
    if (!f.known()) f.low = 1;
    return f;
}

TextFingerprint TextFingerprint::ofNamed(const TextFingerprint& name, QStringView text) {
    // The text hashed from states that the name's fingerprint set.
    std::uint64_t low = name.low;
    std::uint64_t high = name.high;
    mixText(text, low, high);
    return {avalanche(low), avalanche(high + low)};
}

}  // namespace schema
