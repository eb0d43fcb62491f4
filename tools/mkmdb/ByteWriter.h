#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace mkmdb {

// Little-endian stores into a byte buffer. put* write at an offset that must
// already exist; append* grow the buffer.
class ByteWriter {
public:
    static void put8(QByteArray& b, int at, uint8_t v) { b[at] = char(v); }
    static void put16(QByteArray& b, int at, uint16_t v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    }
    static void put32(QByteArray& b, int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
    }
    static void put64(QByteArray& b, int at, uint64_t v) {
        for (int i = 0; i < 8; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
    }
    static void putDouble(QByteArray& b, int at, double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        put64(b, at, bits);
    }
    static void putFloat(QByteArray& b, int at, float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        put32(b, at, bits);
    }
    static void append8(QByteArray& b, uint8_t v) { b.append(char(v)); }
    static void append16(QByteArray& b, uint16_t v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    static void append32(QByteArray& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    }
};

}  // namespace mkmdb
