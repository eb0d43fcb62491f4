#include "platform/jet/TableDefinition.h"

#include <QByteArray>
#include <algorithm>

#include "platform/jet/ByteView.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/PageChannel.h"
#include "platform/jet/TextDecoder.h"

namespace jet {

namespace {

QString what(const QString& tableName) {
    return QStringLiteral("table definition of '%1'").arg(tableName);
}

// The first page whole, then each continuation page from its data start.
QByteArray readChain(PageChannel& channel, std::uint32_t first, const QString& whatText) {
    QByteArray buffer;
    std::vector<std::uint32_t> visited;  // a definition spans a few pages
    std::uint32_t current = first;
    while (current != 0) {
        if (std::find(visited.begin(), visited.end(), current) != visited.end()) {
            throw JetError(JetError::Kind::Damaged,
                           QStringLiteral("Damaged database: %1: the definition's page chain "
                                          "loops back to page %2.")
                               .arg(channel.where(first, whatText))
                               .arg(current));
        }
        visited.push_back(current);
        const QByteArray bytes = channel.page(current, whatText);
        const PageChannel::Place place{&channel, current, &whatText};
        ByteView page(bytes.constData(), static_cast<std::uint32_t>(bytes.size()),
                      &PageChannel::Place::describe, &place);
        if (page.u8(0) != page::kTableDefinition) {
            page.fail(QStringLiteral("the page is of kind 0x%1, not a table definition")
                          .arg(page.u8(0), 2, 16, QLatin1Char('0')));
        }
        if (buffer.isEmpty()) {
            buffer = bytes;
        } else {
            buffer.append(bytes.constData() + page::kTdefContinuationData,
                          bytes.size() - page::kTdefContinuationData);
        }
        current = page.u32(page::kTdefNextPageOffset);
    }
    return buffer;
}

}  // namespace

QByteArray TableDefinition::readBytes(PageChannel& channel, std::uint32_t page,
                                      const QString& what) {
    return readChain(channel, page, what);
}

const ColumnDefinition* TableDefinition::column(const QString& name) const {
    for (const ColumnDefinition& c : columns_) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    }
    return nullptr;
}

TableDefinition TableDefinition::read(PageChannel& channel, std::uint32_t page,
                                      const QString& tableName, const TextDecoder& names) {
    const JetFormat& f = channel.format();
    const QString whatText = what(tableName);
    const QByteArray buffer = readChain(channel, page, whatText);
    const PageChannel::Place place{&channel, page, &whatText};
    ByteView tdef(buffer.constData(), static_cast<std::uint32_t>(buffer.size()),
                  &PageChannel::Place::describe, &place);

    TableDefinition t;
    t.page_ = page;
    t.tableName_ = tableName;
    t.tableType_ = tdef.u8(f.tdefTableTypeOffset);
    t.maxColumns_ = tdef.u16(f.tdefMaxColumnsOffset);
    t.variableColumns_ = tdef.u16(f.tdefVarColumnsOffset);
    const std::uint16_t columnCount = tdef.u16(f.tdefColumnCountOffset);
    const std::uint32_t realIndexCount = tdef.u32(f.tdefRealIndexCountOffset);
    t.realIndexCount_ = realIndexCount;
    t.logicalIndexCount_ = tdef.u32(f.tdefLogicalIndexCountOffset);
    t.ownedPagesPointer_ = tdef.u32(f.tdefOwnedPagesOffset);

    // Skip the per-index row-count blocks; the count must fit the buffer.
    if (realIndexCount > tdef.size() / f.realIndexCountBlockSize) {
        tdef.fail(QStringLiteral("%1 indexes cannot fit in a definition of %2 bytes")
                      .arg(realIndexCount)
                      .arg(tdef.size()));
    }
    std::uint32_t offset = f.tdefVariablePartOffset + realIndexCount * f.realIndexCountBlockSize;
    tdef.require(offset, static_cast<std::uint32_t>(columnCount) * f.columnRecordSize,
                 "the column definitions");

    t.columns_.resize(columnCount);
    for (ColumnDefinition& c : t.columns_) {
        c.type = tdef.u8(offset + f.colTypeOffset);
        c.number = tdef.u16(offset + f.colNumberOffset);
        c.varIndex = tdef.u16(offset + f.colVarIndexOffset);
        c.ordinal = tdef.u16(offset + f.colOrdinalOffset);
        c.sortOrder = tdef.u16(offset + f.colSortOrderOffset);
        if (f.colPrecisionOffset != 0 && c.type == type::kNumeric) {
            c.precision = tdef.u8(offset + f.colPrecisionOffset);
            c.scale = tdef.u8(offset + f.colScaleOffset);
        }
        c.flags = tdef.u8(offset + f.colFlagsOffset);
        c.fixedOffset = tdef.u16(offset + f.colFixedOffsetOffset);
        c.length = tdef.u16(offset + f.colLengthOffset);
        offset += f.columnRecordSize;
    }

    for (ColumnDefinition& c : t.columns_) {
        const std::uint32_t length = f.nameLengthSize == 1 ? tdef.u8(offset) : tdef.u16(offset);
        offset += f.nameLengthSize;
        tdef.require(offset, length, "a column name");
        c.name = names.decode(tdef.data() + offset, length);
        if (c.name.isEmpty()) tdef.fail(QStringLiteral("a column has an empty name"));
        offset += length;
    }
    t.indexSectionOffset_ = offset;
    return t;
}

}  // namespace jet
