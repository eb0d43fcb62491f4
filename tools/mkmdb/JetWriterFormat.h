#pragma once

#include <cstdint>

#include "tools/mkmdb/JetVersion.h"

namespace mkmdb {

// Every offset and size the builder writes, per engine version. Offsets are
// from the start of the page (header, data, TDEF) or of the record they
// belong to (column definitions, rows).
struct JetWriterFormat {
    JetVersion version;
    int pageSize;

    // Page 0
    uint8_t versionByte;
    int headerMaskOffset;
    int headerMaskLength;
    int headerSortOrderOffset;  // J3 only (-1 otherwise)
    int headerCodePageOffset;
    int headerDatabaseKeyOffset;
    int headerPasswordOffset;
    int headerPasswordLength;
    int headerJet4SortOffset;      // J4: LCID u16, unknown u8, sort version u8 (-1 in J3)
    int headerCreationDateOffset;  // J4 only (-1 in J3)

    // Data and long-value pages
    int dataFreeSpaceOffset;
    int dataOwnerOffset;
    int dataRowCountOffset;
    int dataRowTableOffset;

    // Table definition
    int tdefFreeSpaceOffset;  // J4 only (-1 in J3, which has "VC" there)
    int tdefNextPageOffset;
    int tdefLengthOffset;
    int tdefMagicOffset;  // J4 only
    int tdefRowCountOffset;
    int tdefAutoNumberOffset;
    int tdefAutoNumberFlagOffset;  // J4 only
    int tdefTableTypeOffset;
    int tdefMaxColumnsOffset;
    int tdefVarColumnsOffset;
    int tdefColumnsOffset;
    int tdefLogicalIndexesOffset;
    int tdefRealIndexesOffset;
    int tdefOwnedMapOffset;
    int tdefFreeMapOffset;
    int tdefVariablePartOffset;
    int tdefContinuationHeader;  // bytes at the start of a continuation page

    // Column definition record
    int columnDefSize;
    int colTypeOffset;
    int colMagicOffset;  // J4 only
    int colNumberOffset;
    int colVarIndexOffset;
    int colOrdinalOffset;
    int colSortOrderOffset;
    int colCodePageOffset;     // J3 only
    int colSortVersionOffset;  // J4 only
    int colPrecisionOffset;    // J4 only
    int colScaleOffset;        // J4 only
    int colFlagsOffset;
    int colExtraFlagsOffset;  // J4 only
    int colFixedOffsetOffset;
    int colLengthOffset;
    int columnNameLengthSize;  // u8 in J3, u16 in J4

    // Index entries of the table definition
    int realIndexRowCountSize;  // per real index, before the column definitions
    int realIndexBlockSize;     // per real index, after the column names
    int indexMagicOffset;       // J4 only: each index block opens with the magic number
    int realIndexColumnsOffset;
    int realIndexUsageMapOffset;
    int realIndexFirstPageOffset;
    int realIndexFlagsOffset;
    uint8_t realIndexExtraFlags;  // or-ed into every real index's flags
    int logicalIndexBlockSize;
    int logicalIndexNumberOffset;
    int logicalRealIndexOffset;
    int logicalRelatedRoleOffset;
    int logicalRelatedIndexOffset;
    int logicalRelatedTableOffset;
    int logicalCascadeUpdatesOffset;
    int logicalCascadeDeletesOffset;
    int logicalIndexTypeOffset;

    // Rows
    int rowColumnCountSize;  // u8 in J3, u16 in J4
    int maxInlineLongValue;

    // Text
    int textBytesPerChar;  // TDEF text length in bytes per character
    const char* propertySignature;
};

// The J4 magic number that opens the TDEF header and each column definition.
inline constexpr uint32_t kJet4Magic = 1625;

inline constexpr JetWriterFormat kJet3Format = {
    .version = JetVersion::Jet3,
    .pageSize = 2048,
    .versionByte = 0x00,
    .headerMaskOffset = 0x18,
    .headerMaskLength = 126,
    .headerSortOrderOffset = 0x3A,
    .headerCodePageOffset = 0x3C,
    .headerDatabaseKeyOffset = 0x3E,
    .headerPasswordOffset = 0x42,
    .headerPasswordLength = 20,
    .headerJet4SortOffset = -1,
    .headerCreationDateOffset = -1,
    .dataFreeSpaceOffset = 2,
    .dataOwnerOffset = 4,
    .dataRowCountOffset = 8,
    .dataRowTableOffset = 10,
    .tdefFreeSpaceOffset = -1,
    .tdefNextPageOffset = 4,
    .tdefLengthOffset = 8,
    .tdefMagicOffset = -1,
    .tdefRowCountOffset = 12,
    .tdefAutoNumberOffset = 16,
    .tdefAutoNumberFlagOffset = -1,
    .tdefTableTypeOffset = 20,
    .tdefMaxColumnsOffset = 21,
    .tdefVarColumnsOffset = 23,
    .tdefColumnsOffset = 25,
    .tdefLogicalIndexesOffset = 27,
    .tdefRealIndexesOffset = 31,
    .tdefOwnedMapOffset = 35,
    .tdefFreeMapOffset = 39,
    .tdefVariablePartOffset = 43,
    .tdefContinuationHeader = 8,
    .columnDefSize = 18,
    .colTypeOffset = 0,
    .colMagicOffset = -1,
    .colNumberOffset = 1,
    .colVarIndexOffset = 3,
    .colOrdinalOffset = 5,
    .colSortOrderOffset = 9,
    .colCodePageOffset = 11,
    .colSortVersionOffset = -1,
    .colPrecisionOffset = -1,
    .colScaleOffset = -1,
    .colFlagsOffset = 13,
    .colExtraFlagsOffset = -1,
    .colFixedOffsetOffset = 14,
    .colLengthOffset = 16,
    .columnNameLengthSize = 1,
    .realIndexRowCountSize = 8,
    .realIndexBlockSize = 39,
    .indexMagicOffset = -1,
    .realIndexColumnsOffset = 0,
    .realIndexUsageMapOffset = 30,
    .realIndexFirstPageOffset = 34,
    .realIndexFlagsOffset = 38,
    .realIndexExtraFlags = 0x00,
    .logicalIndexBlockSize = 20,
    .logicalIndexNumberOffset = 0,
    .logicalRealIndexOffset = 4,
    .logicalRelatedRoleOffset = 8,
    .logicalRelatedIndexOffset = 9,
    .logicalRelatedTableOffset = 13,
    .logicalCascadeUpdatesOffset = 17,
    .logicalCascadeDeletesOffset = 18,
    .logicalIndexTypeOffset = 19,
    .rowColumnCountSize = 1,
    .maxInlineLongValue = 64,
    .textBytesPerChar = 1,
    .propertySignature = "KKD",
};

inline constexpr JetWriterFormat kJet4Format = {
    .version = JetVersion::Jet4,
    .pageSize = 4096,
    .versionByte = 0x01,
    .headerMaskOffset = 0x18,
    .headerMaskLength = 128,
    .headerSortOrderOffset = -1,
    .headerCodePageOffset = 0x3C,
    .headerDatabaseKeyOffset = 0x3E,
    .headerPasswordOffset = 0x42,
    .headerPasswordLength = 40,
    .headerJet4SortOffset = 0x6E,
    .headerCreationDateOffset = 0x72,
    .dataFreeSpaceOffset = 2,
    .dataOwnerOffset = 4,
    .dataRowCountOffset = 12,
    .dataRowTableOffset = 14,
    .tdefFreeSpaceOffset = 2,
    .tdefNextPageOffset = 4,
    .tdefLengthOffset = 8,
    .tdefMagicOffset = 12,
    .tdefRowCountOffset = 16,
    .tdefAutoNumberOffset = 20,
    .tdefAutoNumberFlagOffset = 24,
    .tdefTableTypeOffset = 40,
    .tdefMaxColumnsOffset = 41,
    .tdefVarColumnsOffset = 43,
    .tdefColumnsOffset = 45,
    .tdefLogicalIndexesOffset = 47,
    .tdefRealIndexesOffset = 51,
    .tdefOwnedMapOffset = 55,
    .tdefFreeMapOffset = 59,
    .tdefVariablePartOffset = 63,
    .tdefContinuationHeader = 8,
    .columnDefSize = 25,
    .colTypeOffset = 0,
    .colMagicOffset = 1,
    .colNumberOffset = 5,
    .colVarIndexOffset = 7,
    .colOrdinalOffset = 9,
    .colSortOrderOffset = 11,
    .colCodePageOffset = -1,
    .colSortVersionOffset = 14,
    .colPrecisionOffset = 11,
    .colScaleOffset = 12,
    .colFlagsOffset = 15,
    .colExtraFlagsOffset = 16,
    .colFixedOffsetOffset = 21,
    .colLengthOffset = 23,
    .columnNameLengthSize = 2,
    .realIndexRowCountSize = 12,
    .realIndexBlockSize = 52,
    .indexMagicOffset = 0,
    .realIndexColumnsOffset = 4,
    .realIndexUsageMapOffset = 34,
    .realIndexFirstPageOffset = 38,
    .realIndexFlagsOffset = 46,
    .realIndexExtraFlags = 0x80,
    .logicalIndexBlockSize = 28,
    .logicalIndexNumberOffset = 4,
    .logicalRealIndexOffset = 8,
    .logicalRelatedRoleOffset = 12,
    .logicalRelatedIndexOffset = 13,
    .logicalRelatedTableOffset = 17,
    .logicalCascadeUpdatesOffset = 21,
    .logicalCascadeDeletesOffset = 22,
    .logicalIndexTypeOffset = 23,
    .rowColumnCountSize = 2,
    .maxInlineLongValue = 64,
    .textBytesPerChar = 2,
    .propertySignature = "MR2",
};

inline const JetWriterFormat& formatFor(JetVersion v) {
    return v == JetVersion::Jet3 ? kJet3Format : kJet4Format;
}

// Facts shared by both versions.
namespace jet {
inline constexpr char kEngineName[] = "Standard Jet DB";
inline constexpr int kEngineNameOffset = 4;
inline constexpr int kVersionOffset = 0x14;
inline constexpr uint8_t kHeaderMaskKey[4] = {0xC7, 0xDA, 0x39, 0x6B};
// Plain bytes every header region starts with (seen in all engine files).
inline constexpr uint8_t kHeaderRegionPrefix[8] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00};

inline constexpr uint8_t kPageHeader = 0x00;
// Byte 1 of every page in use.
inline constexpr uint8_t kPageSecondByte = 0x01;
inline constexpr uint8_t kPageData = 0x01;
inline constexpr uint8_t kPageTableDef = 0x02;
inline constexpr uint8_t kPageUsageBitmap = 0x05;
inline constexpr char kLongValueTag[] = "LVAL";
inline constexpr char kJet3TdefTag[] = "VC";

inline constexpr int kMaxRowsPerPage = 255;
inline constexpr uint16_t kRowOffsetMask = 0x1FFF;
inline constexpr uint16_t kRowDeleted = 0x8000;
inline constexpr uint16_t kRowOverflow = 0x4000;

inline constexpr uint32_t kLongValueInline = 0x80000000u;
inline constexpr uint32_t kLongValueSingleRow = 0x40000000u;
inline constexpr int kLongValueHeaderSize = 12;

inline constexpr uint8_t kUsageMapInline = 0;
inline constexpr uint8_t kUsageMapReference = 1;
inline constexpr int kUsageMapInlineHeader = 5;  // type byte + start page
inline constexpr int kUsageMapMinBitmap = 64;
inline constexpr int kUsageBitmapPageHeader = 4;

inline constexpr uint8_t kTableTypeUser = 0x4E;    // 'N'
inline constexpr uint8_t kTableTypeSystem = 0x53;  // 'S'

inline constexpr uint8_t kColumnFixed = 0x01;
inline constexpr uint8_t kColumnUpdatable = 0x02;
inline constexpr uint8_t kColumnAutoLong = 0x04;
inline constexpr uint8_t kColumnSystem = 0x10;
inline constexpr uint8_t kColumnAutoGuid = 0x40;
inline constexpr uint8_t kColumnHyperlink = 0x80;
inline constexpr uint8_t kColumnExtraCompressed = 0x01;

inline constexpr int kCompressMinChars = 3;
inline constexpr int kCompressMaxChars = 1024;
inline constexpr uint8_t kCompressedMarker[2] = {0xFF, 0xFE};

inline constexpr int kIndexColumnSlots = 10;
inline constexpr int kIndexColumnSlotSize = 3;  // u16 column number, u8 order
inline constexpr uint16_t kIndexUnusedSlot = 0xFFFF;
inline constexpr uint8_t kIndexAscending = 0x01;
inline constexpr uint8_t kIndexDescending = 0x00;
inline constexpr uint8_t kIndexUnique = 0x01;
inline constexpr uint8_t kIndexIgnoreNulls = 0x02;
inline constexpr uint8_t kIndexRequired = 0x08;
inline constexpr uint8_t kIndexTypeNormal = 0;
inline constexpr uint8_t kIndexTypePrimaryKey = 1;
inline constexpr uint8_t kIndexTypeForeignKey = 2;
inline constexpr uint8_t kRelatedPrimarySide = 1;
inline constexpr uint8_t kRelatedForeignSide = 2;
inline constexpr uint32_t kNoRelatedIndex = 0xFFFFFFFFu;
inline constexpr uint8_t kCascadeUpdates = 0x01;
inline constexpr uint8_t kCascadeDeletes = 0x01;
inline constexpr uint8_t kCascadeNull = 0x02;

inline constexpr uint16_t kPropChunkNamePool = 0x0080;
inline constexpr uint16_t kPropChunkObject = 0x0000;
inline constexpr uint16_t kPropChunkColumn = 0x0001;

// Catalog
inline constexpr int32_t kRootContainerId = 0x0F000000;
inline constexpr int32_t kTablesContainerId = 0x0F000001;
inline constexpr int32_t kDatabasesContainerId = 0x0F000002;
inline constexpr int32_t kRelationshipsContainerId = 0x0F000003;
inline constexpr int32_t kDatabaseObjectId = 0x10000000;
inline constexpr uint32_t kNonTableIdBase = 0x80000000u;

inline constexpr int16_t kObjectTable = 1;
inline constexpr int16_t kObjectDatabase = 2;
inline constexpr int16_t kObjectContainer = 3;
inline constexpr int16_t kObjectOdbcLink = 4;
inline constexpr int16_t kObjectQuery = 5;
inline constexpr int16_t kObjectLink = 6;

inline constexpr uint32_t kFlagSystem = 0x80000000u;
inline constexpr uint32_t kFlagSystemAlt = 0x00000002u;
inline constexpr uint32_t kFlagHidden = 0x00000008u;
inline constexpr uint32_t kFlagTemporary = 0x00000001u;
inline constexpr uint32_t kFlagAccessLink = 0x00200000u;
inline constexpr uint32_t kFlagOdbcLink = 0x20100000u;
inline constexpr uint32_t kFlagHiddenQuery = 0x00000003u;  // ~sq_ queries

// MSysQueries attributes
inline constexpr uint8_t kQueryAttrStart = 0;
inline constexpr uint8_t kQueryAttrType = 1;
inline constexpr uint8_t kQueryAttrParameter = 2;
inline constexpr uint8_t kQueryAttrFlag = 3;
inline constexpr uint8_t kQueryAttrRemoteDb = 4;
inline constexpr uint8_t kQueryAttrTable = 5;
inline constexpr uint8_t kQueryAttrColumn = 6;
inline constexpr uint8_t kQueryAttrJoin = 7;
inline constexpr uint8_t kQueryAttrWhere = 8;
inline constexpr uint8_t kQueryAttrGroupBy = 9;
inline constexpr uint8_t kQueryAttrHaving = 10;
inline constexpr uint8_t kQueryAttrOrderBy = 11;
inline constexpr uint8_t kQueryAttrEnd = 255;

// Date of 1899-12-30, day 0 of the Access date scale, as a Julian day.
inline constexpr int64_t kAccessEpochJulianDay = 2415019;
}  // namespace jet

}  // namespace mkmdb
