#include "platform/jet/JetFormat.h"

namespace jet {

namespace {

constexpr std::uint32_t kSignatureKkd = 0x00444B4B;  // "KKD\0"
constexpr std::uint32_t kSignatureMr2 = 0x0032524D;  // "MR2\0"

JetFormat makeJet3() {
    JetFormat f{};
    f.version = JetFormat::Version::Jet3;
    f.label = QStringLiteral("Jet 3");
    f.pageSize = 2048;
    f.unicodeText = false;
    f.pagesMayBeEncoded = true;
    f.maskedHeaderLength = 126;
    f.codePageOffset = 0x3C;
    f.databaseKeyOffset = 0x3E;
    f.passwordOffset = 0x42;
    f.passwordLength = 20;
    f.sortOrderOffset = 0x3A;
    f.creationDateOffset = 0;
    f.dataRowCountOffset = 8;
    f.dataRowTableOffset = 10;
    f.tdefRowCountOffset = 12;
    f.tdefTableTypeOffset = 20;
    f.tdefMaxColumnsOffset = 21;
    f.tdefVarColumnsOffset = 23;
    f.tdefColumnCountOffset = 25;
    f.tdefLogicalIndexCountOffset = 27;
    f.tdefRealIndexCountOffset = 31;
    f.tdefOwnedPagesOffset = 35;
    f.tdefVariablePartOffset = 43;
    f.realIndexCountBlockSize = 8;
    f.realIndexColumnBlockSize = 39;
    f.logicalIndexBlockSize = 20;
    f.columnRecordSize = 18;
    f.colTypeOffset = 0;
    f.colNumberOffset = 1;
    f.colVarIndexOffset = 3;
    f.colOrdinalOffset = 5;
    f.colSortOrderOffset = 9;
    f.colPrecisionOffset = 0;
    f.colScaleOffset = 0;
    f.colFlagsOffset = 13;
    f.colFixedOffsetOffset = 14;
    f.colLengthOffset = 16;
    f.nameLengthSize = 1;
    f.realIndexColumnsOffset = 0;
    f.realIndexFlagsOffset = 38;
    f.logicalIndexNumberOffset = 0;
    f.logicalRealIndexOffset = 4;
    f.logicalRelatedRoleOffset = 8;
    f.logicalRelatedIndexOffset = 9;
    f.logicalRelatedTableOffset = 13;
    f.logicalCascadeUpdatesOffset = 17;
    f.logicalCascadeDeletesOffset = 18;
    f.logicalIndexTypeOffset = 19;
    f.rowColumnCountSize = 1;
    f.rowVarCountSize = 1;
    f.propertyBlobSignature = kSignatureKkd;
    return f;
}

JetFormat makeJet4(JetFormat::Version version, const char* label, bool encoded) {
    JetFormat f{};
    f.version = version;
    f.label = QString::fromLatin1(label);
    f.pageSize = 4096;
    f.unicodeText = true;
    f.pagesMayBeEncoded = encoded;
    f.maskedHeaderLength = 128;
    f.codePageOffset = 0x3C;
    f.databaseKeyOffset = 0x3E;
    f.passwordOffset = 0x42;
    f.passwordLength = 40;
    f.sortOrderOffset = 0x6E;
    f.creationDateOffset = 0x72;
    f.dataRowCountOffset = 12;
    f.dataRowTableOffset = 14;
    f.tdefRowCountOffset = 16;
    f.tdefTableTypeOffset = 40;
    f.tdefMaxColumnsOffset = 41;
    f.tdefVarColumnsOffset = 43;
    f.tdefColumnCountOffset = 45;
    f.tdefLogicalIndexCountOffset = 47;
    f.tdefRealIndexCountOffset = 51;
    f.tdefOwnedPagesOffset = 55;
    f.tdefVariablePartOffset = 63;
    f.realIndexCountBlockSize = 12;
    f.realIndexColumnBlockSize = 52;
    f.logicalIndexBlockSize = 28;
    f.columnRecordSize = 25;
    f.colTypeOffset = 0;
    f.colNumberOffset = 5;
    f.colVarIndexOffset = 7;
    f.colOrdinalOffset = 9;
    f.colSortOrderOffset = 11;
    f.colPrecisionOffset = 11;
    f.colScaleOffset = 12;
    f.colFlagsOffset = 15;
    f.colFixedOffsetOffset = 21;
    f.colLengthOffset = 23;
    f.nameLengthSize = 2;
    // Jet 4 opens both index blocks with the magic number of the column
    // definitions and keeps four more bytes before the real-index flags.
    f.realIndexColumnsOffset = 4;
    f.realIndexFlagsOffset = 46;
    f.logicalIndexNumberOffset = 4;
    f.logicalRealIndexOffset = 8;
    f.logicalRelatedRoleOffset = 12;
    f.logicalRelatedIndexOffset = 13;
    f.logicalRelatedTableOffset = 17;
    f.logicalCascadeUpdatesOffset = 21;
    f.logicalCascadeDeletesOffset = 22;
    f.logicalIndexTypeOffset = 23;
    f.rowColumnCountSize = 2;
    f.rowVarCountSize = 2;
    f.propertyBlobSignature = kSignatureMr2;
    return f;
}

}  // namespace

const JetFormat& JetFormat::jet3() {
    static const JetFormat format = makeJet3();
    return format;
}

const JetFormat& JetFormat::jet4() {
    static const JetFormat format = makeJet4(Version::Jet4, "Jet 4", true);
    return format;
}

const JetFormat& JetFormat::ace() {
    // ACE files use Office encryption instead of the page key.
    static const JetFormat format = makeJet4(Version::Ace, "ACE", false);
    return format;
}

}  // namespace jet
