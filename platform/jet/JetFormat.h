#pragma once

#include <QString>
#include <cstdint>

namespace jet {

// Where each structure of the file lives, per engine version. Every offset
// and size the reader uses is named here; the reader holds no other format
// numbers.
struct JetFormat {
    enum class Version { Jet3, Jet4, Ace };

    Version version;
    QString label;
    std::uint32_t pageSize;
    bool unicodeText;        // UCS-2 / compressed text instead of code-page bytes
    bool pagesMayBeEncoded;  // RC4 page encoding with the database key

    // Page 0, after unmasking.
    std::uint32_t maskedHeaderLength;
    std::uint32_t codePageOffset;
    std::uint32_t databaseKeyOffset;
    std::uint32_t passwordOffset;
    std::uint32_t passwordLength;
    std::uint32_t sortOrderOffset;     // 0 = not stored
    std::uint32_t creationDateOffset;  // 0 = not stored

    // Data pages.
    std::uint32_t dataRowCountOffset;
    std::uint32_t dataRowTableOffset;

    // Table definition header.
    std::uint32_t tdefRowCountOffset;
    std::uint32_t tdefTableTypeOffset;
    std::uint32_t tdefMaxColumnsOffset;
    std::uint32_t tdefVarColumnsOffset;
    std::uint32_t tdefColumnCountOffset;
    std::uint32_t tdefLogicalIndexCountOffset;
    std::uint32_t tdefRealIndexCountOffset;
    std::uint32_t tdefOwnedPagesOffset;
    std::uint32_t tdefVariablePartOffset;
    std::uint32_t realIndexCountBlockSize;
    std::uint32_t realIndexColumnBlockSize;
    std::uint32_t logicalIndexBlockSize;

    // Column definition record.
    std::uint32_t columnRecordSize;
    std::uint32_t colTypeOffset;
    std::uint32_t colNumberOffset;
    std::uint32_t colVarIndexOffset;
    std::uint32_t colOrdinalOffset;
    std::uint32_t colSortOrderOffset;
    std::uint32_t colPrecisionOffset;  // 0 = not stored
    std::uint32_t colScaleOffset;      // 0 = not stored
    std::uint32_t colFlagsOffset;
    std::uint32_t colFixedOffsetOffset;
    std::uint32_t colLengthOffset;
    std::uint32_t nameLengthSize;  // bytes of the length before a column or index name

    // Real-index column block (one per real index, after the column names).
    std::uint32_t realIndexColumnsOffset;  // first of the column slots
    std::uint32_t realIndexFlagsOffset;
    // Logical-index block (one per logical index, after the real ones).
    std::uint32_t logicalIndexNumberOffset;
    std::uint32_t logicalRealIndexOffset;
    std::uint32_t logicalRelatedRoleOffset;
    std::uint32_t logicalRelatedIndexOffset;
    std::uint32_t logicalRelatedTableOffset;
    std::uint32_t logicalCascadeUpdatesOffset;
    std::uint32_t logicalCascadeDeletesOffset;
    std::uint32_t logicalIndexTypeOffset;

    // Rows.
    std::uint32_t rowColumnCountSize;  // bytes of the column count at the row start
    std::uint32_t rowVarCountSize;     // bytes of the variable column count / offsets

    // Property blobs.
    std::uint32_t propertyBlobSignature;  // 'KKD\0' or 'MR2\0', little-endian

    bool isJet3() const { return version == Version::Jet3; }

    static const JetFormat& jet3();
    static const JetFormat& jet4();
    static const JetFormat& ace();
};

// Offsets on page 0 that every version shares.
namespace header {
constexpr std::uint32_t kEngineNameOffset = 4;
constexpr std::uint32_t kEngineNameLength = 16;
constexpr std::uint32_t kVersionOffset = 0x14;
constexpr std::uint32_t kMaskedRegionOffset = 0x18;
constexpr std::uint32_t kEncryptionInfoOffset = 0x299;
constexpr std::uint8_t kVersionJet3 = 0x00;
constexpr std::uint8_t kVersionJet4 = 0x01;
constexpr std::uint8_t kVersionAceFirst = 0x02;
constexpr std::uint8_t kVersionAceLast = 0x06;
}  // namespace header

// Page kinds (first byte of a page).
namespace page {
constexpr std::uint8_t kData = 0x01;
constexpr std::uint8_t kTableDefinition = 0x02;
constexpr std::uint8_t kUsageMap = 0x05;
constexpr std::uint32_t kCatalogTdef = 2;
constexpr std::uint32_t kTdefNextPageOffset = 4;
constexpr std::uint32_t kTdefLengthOffset = 8;
constexpr std::uint32_t kTdefContinuationData = 8;  // continuation pages add bytes from here
constexpr std::uint32_t kDataOwnerOffset = 4;
constexpr std::uint32_t kUsageMapBitmapOffset = 4;
}  // namespace page

// Row pointers: the row number in the low byte, the page above it.
namespace rowpointer {
constexpr std::uint32_t kRowBits = 8;
constexpr std::uint32_t kRowMask = 0xFF;
constexpr std::uint32_t pageOf(std::uint32_t pointer) {
    return pointer >> kRowBits;
}
constexpr std::uint32_t rowOf(std::uint32_t pointer) {
    return pointer & kRowMask;
}
}  // namespace rowpointer

// Row offset table entries of data pages.
namespace row {
constexpr std::uint16_t kOffsetMask = 0x1FFF;
constexpr std::uint16_t kDeleted = 0x8000;
constexpr std::uint16_t kOverflow = 0x4000;
constexpr std::uint32_t kMaxRowsPerPage = 255;
}  // namespace row

// Column type codes.
namespace type {
constexpr std::uint8_t kBoolean = 0x01;
constexpr std::uint8_t kByte = 0x02;
constexpr std::uint8_t kInteger = 0x03;
constexpr std::uint8_t kLong = 0x04;
constexpr std::uint8_t kCurrency = 0x05;
constexpr std::uint8_t kSingle = 0x06;
constexpr std::uint8_t kDouble = 0x07;
constexpr std::uint8_t kDateTime = 0x08;
constexpr std::uint8_t kBinary = 0x09;
constexpr std::uint8_t kText = 0x0A;
constexpr std::uint8_t kOle = 0x0B;
constexpr std::uint8_t kMemo = 0x0C;
constexpr std::uint8_t kGuid = 0x0F;
constexpr std::uint8_t kNumeric = 0x10;
constexpr std::uint8_t kComplex = 0x12;
constexpr std::uint8_t kBigInt = 0x13;
constexpr std::uint8_t kExtendedDate = 0x14;
}  // namespace type

// Column flags.
namespace column {
constexpr std::uint8_t kFixed = 0x01;
constexpr std::uint8_t kAutoLong = 0x04;
constexpr std::uint8_t kSystem = 0x10;
constexpr std::uint8_t kAutoGuid = 0x40;
constexpr std::uint8_t kHyperlink = 0x80;
}  // namespace column

// Index entries of a table definition.
namespace indexdef {
constexpr std::uint32_t kColumnSlots = 10;    // columns a real index can hold
constexpr std::uint32_t kColumnSlotSize = 3;  // u16 column number, u8 order
constexpr std::uint16_t kUnusedSlot = 0xFFFF;
constexpr std::uint8_t kAscending = 0x01;  // order byte bit; clear = descending
// Real-index flags.
constexpr std::uint8_t kUnique = 0x01;
constexpr std::uint8_t kIgnoreNulls = 0x02;
constexpr std::uint8_t kRequired = 0x08;
// Logical-index types.
constexpr std::uint8_t kNormal = 0;
constexpr std::uint8_t kPrimaryKey = 1;
constexpr std::uint8_t kForeignKey = 2;
// Which side of a relationship a foreign-key index serves.
constexpr std::uint8_t kPrimarySide = 1;
constexpr std::uint8_t kForeignSide = 2;
}  // namespace indexdef

// Long-value headers in the variable part of a row.
namespace longvalue {
constexpr std::uint32_t kHeaderSize = 12;
constexpr std::uint32_t kLengthMask = 0x3FFFFFFF;
constexpr std::uint8_t kKindMask = 0xC0;
constexpr std::uint8_t kInline = 0x80;
constexpr std::uint8_t kSingleRow = 0x40;
constexpr std::uint8_t kChained = 0x00;
constexpr std::uint32_t kPointerOffset = 4;
constexpr std::uint32_t kChainPointerSize = 4;
}  // namespace longvalue

// Compressed Unicode text.
namespace text {
constexpr std::uint8_t kCompressedMarker0 = 0xFF;
constexpr std::uint8_t kCompressedMarker1 = 0xFE;
}  // namespace text

}  // namespace jet
