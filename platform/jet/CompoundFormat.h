/*
 * Holds the byte positions, marks and limits by which the compound file reader picks single fields
 * out of raw bytes. Header offsets count from the start of the file, entry offsets from the start
 * of a 128-byte directory entry.
 */
#pragma once

#include <cstdint>

// Where a compound file keeps what (platform/jet/doc/jet-format.md, "The
// compound file of MSysAccessObjects").
namespace jet::cfb {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kHeaderSize = 512;

// Header fields.
constexpr std::uint32_t kMajorVersionOffset = 26;
constexpr std::uint32_t kByteOrderOffset = 28;
// As read low byte first; in the file the bytes are FE FF.
constexpr std::uint16_t kLittleEndian = 0xFFFE;
constexpr std::uint32_t kSectorShiftOffset = 30;
constexpr std::uint32_t kMiniSectorShiftOffset = 32;
constexpr std::uint32_t kFatSectorsOffset = 44;
constexpr std::uint32_t kFirstDirectorySectorOffset = 48;
constexpr std::uint32_t kMiniStreamCutoffOffset = 56;
constexpr std::uint32_t kFirstMiniFatSectorOffset = 60;
constexpr std::uint32_t kMiniFatSectorsOffset = 64;
constexpr std::uint32_t kFirstDifatSectorOffset = 68;
constexpr std::uint32_t kDifatSectorsOffset = 72;
constexpr std::uint32_t kHeaderDifatOffset = 76;
// These fill the header exactly: 76 + 109 * 4 = 512.
constexpr std::uint32_t kHeaderDifatEntries = 109;

// Version 3 files have 512-byte sectors, version 4 files 4096-byte ones.
constexpr std::uint16_t kVersion3 = 3;
constexpr std::uint16_t kVersion4 = 4;
constexpr std::uint16_t kVersion3SectorShift = 9;
constexpr std::uint16_t kVersion4SectorShift = 12;
// Mini sectors have 2^6 = 64 bytes in both versions.
constexpr std::uint16_t kMiniSectorShift = 6;

// Special sector numbers of the allocation tables.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

// Directory entries.
constexpr std::uint32_t kEntrySize = 128;
// Room for 31 UTF-16 units and the terminating null. The length field that follows counts bytes,
// not characters.
constexpr std::uint32_t kNameBytes = 64;
constexpr std::uint32_t kNameLengthOffset = 64;
constexpr std::uint32_t kTypeOffset = 66;
constexpr std::uint32_t kLeftOffset = 68;
constexpr std::uint32_t kRightOffset = 72;
constexpr std::uint32_t kChildOffset = 76;
constexpr std::uint32_t kStartSectorOffset = 116;
// Eight bytes, up to the entry's end at 128; only version 4 uses the upper four.
constexpr std::uint32_t kSizeOffset = 120;
constexpr std::uint8_t kStorage = 1;
constexpr std::uint8_t kStream = 2;
constexpr std::uint8_t kRoot = 5;
// The same value as kFreeSector, but it stands for a missing link between directory entries, not
// for a sector.
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

}  // namespace jet::cfb
