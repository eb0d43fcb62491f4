#pragma once

#include <QStringView>
#include <cstdint>

namespace schema {

// A 128-bit fingerprint of a text: two 64-bit hashes with independent
// constants over its UTF-16 units and its length. Equal texts have equal
// fingerprints; two different texts share one with a chance of about one
// in 2^128, far below that of an undetected memory error. All zeros is
// kept for "no fingerprint": a text never gets it.
struct TextFingerprint {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    static TextFingerprint of(QStringView text);
    // The fingerprint of `text` as the value of a property whose name has
    // the fingerprint `name`.
    static TextFingerprint ofNamed(const TextFingerprint& name, QStringView text);
    bool known() const { return low != 0 || high != 0; }
    // Fingerprints of named texts add up to one of the set of them, the
    // same whatever order they come in.
    TextFingerprint& operator+=(const TextFingerprint& other) {
        low += other.low;
        high += other.high;
        return *this;
    }
    friend bool operator==(const TextFingerprint&, const TextFingerprint&) = default;
};

}  // namespace schema
