#include "tools/mkmdb/Rc4.h"

#include <array>
#include <utility>

namespace mkmdb {

void Rc4::apply(const uint8_t* key, int keyLength, char* data, int length) {
    constexpr int kStateSize = 256;
    std::array<uint8_t, kStateSize> s{};
    for (int i = 0; i < kStateSize; ++i) s[i] = uint8_t(i);
    int j = 0;
    for (int i = 0; i < kStateSize; ++i) {
        j = (j + s[i] + key[i % keyLength]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    int a = 0;
    int b = 0;
    for (int n = 0; n < length; ++n) {
        a = (a + 1) & 0xFF;
        b = (b + s[a]) & 0xFF;
        std::swap(s[a], s[b]);
        data[n] = char(uint8_t(data[n]) ^ s[(s[a] + s[b]) & 0xFF]);
    }
}

void Rc4::applyWithKey32(uint32_t key, char* data, int length) {
    const uint8_t bytes[4] = {uint8_t(key), uint8_t(key >> 8), uint8_t(key >> 16),
                              uint8_t(key >> 24)};
    apply(bytes, 4, data, length);
}

}  // namespace mkmdb
