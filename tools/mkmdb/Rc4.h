#pragma once

#include <QByteArray>
#include <cstdint>

namespace mkmdb {

// RC4 keystream applied in place (encoding and decoding are the same).
class Rc4 {
public:
    static void apply(const uint8_t* key, int keyLength, char* data, int length);
    // Key = the 32-bit value written little-endian.
    static void applyWithKey32(uint32_t key, char* data, int length);
};

}  // namespace mkmdb
