// VBA's decompression against the worked examples of [MS-OVBA] (literals
// only, and copy tokens) and
// against broken containers, each failing with the chunk and offset.
#include <gtest/gtest.h>

#include "platform/jet/JetError.h"
#include "platform/vba/OvbaDecompressor.h"

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

QByteArray decompress(const QByteArray& bytes) {
    return vba::OvbaDecompressor::decompress(bytes, 0, QStringLiteral("'x.mdb', stream 'dir'"));
}

struct Vector {
    const char* name;
    const char* compressed;
    QByteArray plain;
};

TEST(OvbaDecompressorTest, KnownVectors) {
    const Vector vectors[] = {
        {"literals only",
         "01 19 B0 00 61 62 63 64 65 66 67 68 00 69 6A 6B 6C 6D 6E 6F 70 00 71 72 73 74 75 76 2E",
         "abcdefghijklmnopqrstuv."},
        {"copy tokens",
         "01 2F B0 00 23 61 61 61 62 63 64 65 82 66 00 70 61 67 68 69 6A 01 38 08 61 6B 6C 00 30 "
         "6D 6E 6F "
         "70 06 71 02 70 04 10 72 73 74 75 76 10 77 78 79 7A 00 3C",
         "#aaabcdefaaaaghijaaaaaklaaamnopqaaaaaaaaaaaarstuvwxyzaaa"},
        // One literal, then a copy token 0x0045 one byte into the chunk: 4
        // offset bits, so 1 byte back, 0x45 + 3 = 72 bytes long, copying
        // what it writes.
        {"overlapping copy", "01 03 B0 02 61 45 00", QByteArray(73, 'a')},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(decompress(hex(v.compressed)), v.plain);
    }
}

TEST(OvbaDecompressorTest, RawChunkAndOffset) {
    // A raw chunk: header 0x3FFF (size 4098, not compressed), 4096 bytes.
    QByteArray raw = hex("00 00 00 01 FF 3F");
    raw += QByteArray(4096, 'x');
    EXPECT_EQ(vba::OvbaDecompressor::decompress(raw, 3, QStringLiteral("m")),
              QByteArray(4096, 'x'));
}

TEST(OvbaDecompressorTest, BrokenContainersSayWhere) {
    struct Case {
        const char* name;
        const char* bytes;
        const char* says;
    };
    const Case cases[] = {
        {"no signature", "02 19 B0 00 61", "starts with 0x02, not 0x01"},
        {"not a chunk header", "01 19 C0 00 61",
         "chunk 0 at offset 1: header 0xc019 is no chunk header"},
        {"copy before the chunk", "01 03 B0 01 00 00",
         "reaches 1 bytes back, before the chunk's start"},
        {"copy token cut short", "01 03 B0 02 61 45", "a copy token is cut short"},
        {"raw chunk cut short", "01 FF 3F 61 62", "a raw chunk holds 2 bytes, not 4096"},
        {"header cut short", "01 19", "its header is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            decompress(hex(c.bytes));
            ADD_FAILURE() << "read";
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.kind(), jet::JetError::Kind::Damaged);
            EXPECT_TRUE(
                e.text().startsWith(QLatin1String("Damaged database: 'x.mdb', stream 'dir': ")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QLatin1String(c.says))) << e.text().toStdString();
        }
    }
    EXPECT_THROW(vba::OvbaDecompressor::decompress(hex("01"), 1, QStringLiteral("m")),
                 jet::JetError);
}

// A chunk may not decompress to more than 4096 bytes, whatever its tokens say.
TEST(OvbaDecompressorTest, ChunkGrowsNoLargerThan4096) {
    QByteArray bytes = hex("01 FF BF");  // one compressed chunk of 4098 bytes
    bytes += hex("00 61");
    // Copy tokens of the largest length at 1 byte back, 8 to a flag byte.
    while (bytes.size() < 4099) {
        bytes += hex("FF");
        for (int k = 0; k < 8 && bytes.size() < 4099; ++k) bytes += hex("FF 0F");
    }
    bytes.truncate(4099);
    EXPECT_THROW(decompress(bytes), jet::JetError);
}

}  // namespace
