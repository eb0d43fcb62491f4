#include "tools/mkmdb/TableWriter.h"

#include <algorithm>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr int kBitsPerByte = 8;
constexpr int kJumpSpan = 256;
constexpr uint8_t kUnusedJump = 0xFF;
constexpr int kPagePointerSize = 4;
constexpr uint8_t kTdefSecondByte = jet::kPageSecondByte;

QString columnWhere(const TableContent& t, const PhysicalColumn& p, int row) {
    return QStringLiteral("table %1, row %2, column %3").arg(t.name).arg(row + 1).arg(p.desc.name);
}
}  // namespace

TableWriter::TableWriter(const Context& context) : c_(context), values_(context.text) {}

QByteArray TableWriter::encodeRow(const TableContent& t, const QList<CellValue>& values,
                                  int rowIndex, LongValueWriter& longValues) {
    const TableLayout& layout = *t.layout;
    const JetWriterFormat& f = c_.format;
    const int maskSize = (layout.maxColumns() + kBitsPerByte - 1) / kBitsPerByte;
    QByteArray mask(maskSize, '\0');
    QByteArray fixed(layout.fixedAreaSize(), '\0');
    QList<QByteArray> variable(layout.variableSlots());
    if (values.size() != layout.liveColumns()) {
        throw WriteError(QStringLiteral("table %1, row %2: %3 values for %4 columns")
                             .arg(t.name)
                             .arg(rowIndex + 1)
                             .arg(values.size())
                             .arg(layout.liveColumns()));
    }
    for (const PhysicalColumn& p : layout.byNumber()) {
        if (p.valueIndex < 0) continue;
        const CellValue& v = values.at(p.valueIndex);
        if (std::holds_alternative<std::monostate>(v)) continue;
        const QString where = columnWhere(t, p, rowIndex);
        const ColumnType type = p.desc.type;
        // Fixed-length text keeps whole UCS-2 characters.
        const bool compress =
            !p.fixed && ((p.extraFlags & jet::kColumnExtraCompressed) || type == ColumnType::Memo);
        QByteArray bytes = values_.encode(type, v, where, compress, p.desc.scale);
        if (type == ColumnType::Boolean) {
            if (bytes.at(0)) mask[p.number / kBitsPerByte] |= char(1 << (p.number % kBitsPerByte));
            continue;
        }
        mask[p.number / kBitsPerByte] |= char(1 << (p.number % kBitsPerByte));
        if (type == ColumnType::Text) {
            const auto* s = std::get_if<QString>(&v);
            if (s && s->size() * f.textBytesPerChar > p.lengthBytes)
                throw WriteError(where + QStringLiteral(": text longer than the column size"));
        } else if (type == ColumnType::Binary && bytes.size() > p.lengthBytes) {
            throw WriteError(where + QStringLiteral(": value longer than the column size"));
        }
        if (p.fixed) {
            bytes = bytes.leftJustified(p.lengthBytes, '\0', true);
            std::memcpy(fixed.data() + p.fixedOffset, bytes.constData(), size_t(bytes.size()));
        } else if (isLongValue(type)) {
            variable[p.varIndex] = longValues.store(bytes);
        } else {
            variable[p.varIndex] = bytes;
        }
    }
    QByteArray row;
    if (f.rowColumnCountSize == 1)
        ByteWriter::append8(row, uint8_t(layout.maxColumns()));
    else
        ByteWriter::append16(row, uint16_t(layout.maxColumns()));
    row.append(fixed);
    if (layout.liveVariableColumns() == 0) return row + mask;
    QList<int> offsets;
    for (const QByteArray& v : variable) {
        offsets.append(int(row.size()));
        row.append(v);
    }
    offsets.append(int(row.size()));
    if (f.version == JetVersion::Jet3)
        return row + jet3Trailer(int(row.size()), offsets, maskSize) + mask;
    for (auto it = offsets.crbegin(); it != offsets.crend(); ++it)
        ByteWriter::append16(row, uint16_t(*it));
    ByteWriter::append16(row, uint16_t(variable.size()));
    return row + mask;
}

// Jet3 keeps one byte per offset; a jump table counts the 256-byte
// boundaries the offsets cross.
QByteArray TableWriter::jet3Trailer(int contentSize, const QList<int>& offsets,
                                    int maskSize) const {
    const int n = int(offsets.size()) - 1;
    const int base = contentSize + (n + 1) + 1 + maskSize;
    int jumps = 0;
    for (;;) {
        const int next = (base + jumps - 1) / kJumpSpan;
        if (next == jumps) break;
        jumps = next;
    }
    const int used = offsets.last() / kJumpSpan;
    QByteArray out;
    for (int i = n; i >= 0; --i) ByteWriter::append8(out, uint8_t(offsets.at(i) & 0xFF));
    // Jump k sits at (row end - mask - 2 - k): write the highest k first.
    for (int k = jumps - 1; k >= 0; --k) {
        uint8_t value = kUnusedJump;
        if (k < used) {
            for (int i = 0; i <= n; ++i) {
                if (offsets.at(i) >= kJumpSpan * (k + 1)) {
                    value = uint8_t(i);
                    break;
                }
            }
        }
        ByteWriter::append8(out, value);
    }
    ByteWriter::append8(out, uint8_t(n));
    return out;
}

QByteArray TableWriter::usageMap(const QList<int>& pages, UsageMapKind kind, int fallbackStart) {
    const int maxRow = c_.usageMaps.maxRowSize();
    const int start = pages.isEmpty() ? fallbackStart : pages.first();
    const int last = pages.isEmpty() ? start : pages.last();
    const int inlineBytes = std::max(jet::kUsageMapMinBitmap, (last - start) / kBitsPerByte + 1);
    if (kind == UsageMapKind::Automatic)
        kind = jet::kUsageMapInlineHeader + inlineBytes <= maxRow ? UsageMapKind::Inline
                                                                  : UsageMapKind::Reference;
    QByteArray row;
    if (kind == UsageMapKind::Inline) {
        if (jet::kUsageMapInlineHeader + inlineBytes > maxRow)
            throw WriteError(QStringLiteral("usage map too large for an inline map"));
        row = QByteArray(jet::kUsageMapInlineHeader + inlineBytes, '\0');
        row[0] = char(jet::kUsageMapInline);
        ByteWriter::put32(row, 1, uint32_t(start));
        for (int p : pages) {
            const int bit = p - start;
            row[jet::kUsageMapInlineHeader + bit / kBitsPerByte] |= char(1 << (bit % kBitsPerByte));
        }
        return row;
    }
    const int perBitmap = (c_.format.pageSize - jet::kUsageBitmapPageHeader) * kBitsPerByte;
    const int slotCount = last / perBitmap + 1;
    row = QByteArray(1 + kPagePointerSize * slotCount, '\0');
    row[0] = char(jet::kUsageMapReference);
    QList<int> bitmapPages(slotCount, 0);
    for (int p : pages) {
        const int slot = p / perBitmap;
        if (bitmapPages[slot] == 0) {
            const int bp = c_.store.allocate();
            QByteArray& page = c_.store.page(bp);
            page[0] = char(jet::kPageUsageBitmap);
            page[1] = char(jet::kPageSecondByte);
            bitmapPages[slot] = bp;
            ByteWriter::put32(row, 1 + kPagePointerSize * slot, uint32_t(bp));
        }
        QByteArray& page = c_.store.page(bitmapPages[slot]);
        const int bit = p - slot * perBitmap;
        page[jet::kUsageBitmapPageHeader + bit / kBitsPerByte] |= char(1 << (bit % kBitsPerByte));
    }
    return row;
}

QByteArray TableWriter::columnDefinition(const PhysicalColumn& p) const {
    const JetWriterFormat& f = c_.format;
    QByteArray d(f.columnDefSize, '\0');
    const ColumnType type = p.desc.type;
    ByteWriter::put8(d, f.colTypeOffset, uint8_t(type));
    if (f.colMagicOffset >= 0) ByteWriter::put32(d, f.colMagicOffset, kJet4Magic);
    ByteWriter::put16(d, f.colNumberOffset, uint16_t(p.number));
    ByteWriter::put16(d, f.colVarIndexOffset, uint16_t(p.fixed ? 0 : p.varIndex));
    ByteWriter::put16(d, f.colOrdinalOffset, uint16_t(p.ordinal));
    const bool text = type == ColumnType::Text || type == ColumnType::Memo;
    if (type == ColumnType::Decimal && f.colPrecisionOffset >= 0) {
        ByteWriter::put8(d, f.colPrecisionOffset, uint8_t(p.desc.precision));
        ByteWriter::put8(d, f.colScaleOffset, uint8_t(p.desc.scale));
    } else if (text) {
        ByteWriter::put16(d, f.colSortOrderOffset, uint16_t(c_.sortOrder));
        if (f.colSortVersionOffset >= 0)
            ByteWriter::put8(d, f.colSortVersionOffset, uint8_t(c_.sortVersion));
    }
    if (f.colCodePageOffset >= 0) {
        if (text) ByteWriter::put16(d, f.colSortOrderOffset, uint16_t(c_.sortOrder));
        ByteWriter::put16(d, f.colCodePageOffset, uint16_t(c_.codePage));
    }
    ByteWriter::put8(d, f.colFlagsOffset, p.flags);
    if (f.colExtraFlagsOffset >= 0) ByteWriter::put8(d, f.colExtraFlagsOffset, p.extraFlags);
    ByteWriter::put16(d, f.colFixedOffsetOffset, uint16_t(p.fixed ? p.fixedOffset : 0));
    ByteWriter::put16(d, f.colLengthOffset, uint16_t(p.lengthBytes));
    return d;
}

QByteArray TableWriter::definition(const TableContent& t, RowPointer owned,
                                   RowPointer freeMap) const {
    const JetWriterFormat& f = c_.format;
    const TableLayout& layout = *t.layout;
    QByteArray d(f.tdefVariablePartOffset, '\0');
    d[0] = char(jet::kPageTableDef);
    d[1] = char(kTdefSecondByte);
    if (f.version == JetVersion::Jet3) {
        d[2] = jet::kJet3TdefTag[0];
        d[3] = jet::kJet3TdefTag[1];
    }
    if (f.tdefMagicOffset >= 0) ByteWriter::put32(d, f.tdefMagicOffset, kJet4Magic);
    ByteWriter::put32(d, f.tdefRowCountOffset, uint32_t(t.rows.size()));
    int64_t nextAuto = 1;
    for (const PhysicalColumn* p : layout.definitions()) {
        if (!(p->flags & jet::kColumnAutoLong)) continue;
        for (const QList<CellValue>& r : t.rows) {
            if (const auto* i = std::get_if<int64_t>(&r.at(p->valueIndex)))
                nextAuto = std::max(nextAuto, *i + 1);
        }
    }
    ByteWriter::put32(d, f.tdefAutoNumberOffset, uint32_t(nextAuto));
    if (f.tdefAutoNumberFlagOffset >= 0) ByteWriter::put8(d, f.tdefAutoNumberFlagOffset, 1);
    ByteWriter::put8(d, f.tdefTableTypeOffset,
                     t.systemTable ? jet::kTableTypeSystem : jet::kTableTypeUser);
    ByteWriter::put16(d, f.tdefMaxColumnsOffset, uint16_t(layout.maxColumns()));
    ByteWriter::put16(d, f.tdefVarColumnsOffset, uint16_t(layout.liveVariableColumns()));
    ByteWriter::put16(d, f.tdefColumnsOffset, uint16_t(layout.liveColumns()));
    const TableIndexes none;
    const TableIndexes& indexes = t.indexes ? *t.indexes : none;
    ByteWriter::put32(d, f.tdefLogicalIndexesOffset, uint32_t(indexes.logical.size()));
    ByteWriter::put32(d, f.tdefRealIndexesOffset, uint32_t(indexes.real.size()));
    ByteWriter::put32(d, f.tdefOwnedMapOffset, owned.encoded());
    ByteWriter::put32(d, f.tdefFreeMapOffset, freeMap.encoded());
    // The row counts of the real indexes come before the columns.
    d.append(QByteArray(f.realIndexRowCountSize * int(indexes.real.size()), '\0'));
    for (const PhysicalColumn* p : layout.definitions()) d.append(columnDefinition(*p));
    for (const PhysicalColumn* p : layout.definitions()) {
        const QByteArray name = c_.text.plain(p->desc.name);
        if (f.columnNameLengthSize == 1)
            ByteWriter::append8(d, uint8_t(name.size()));
        else
            ByteWriter::append16(d, uint16_t(name.size()));
        d.append(name);
    }
    appendIndexes(d, indexes);
    ByteWriter::put32(d, f.tdefLengthOffset, uint32_t(d.size()));
    return d;
}

// Real-index blocks, logical-index blocks, then the logical names. Real
// indexes point at no index pages: nothing here looks rows up by them.
void TableWriter::appendIndexes(QByteArray& d, const TableIndexes& indexes) const {
    const JetWriterFormat& f = c_.format;
    for (const RealIndexEntry& r : indexes.real) {
        QByteArray b(f.realIndexBlockSize, '\0');
        if (f.indexMagicOffset >= 0) ByteWriter::put32(b, f.indexMagicOffset, kJet4Magic);
        for (int k = 0; k < jet::kIndexColumnSlots; ++k) {
            const int slot = f.realIndexColumnsOffset + k * jet::kIndexColumnSlotSize;
            if (k < r.columns.size()) {
                ByteWriter::put16(b, slot, uint16_t(r.columns.at(k).first));
                ByteWriter::put8(
                    b, slot + 2,
                    r.columns.at(k).second ? jet::kIndexDescending : jet::kIndexAscending);
            } else {
                ByteWriter::put16(b, slot, jet::kIndexUnusedSlot);
            }
        }
        ByteWriter::put8(b, f.realIndexFlagsOffset, uint8_t(r.flags | f.realIndexExtraFlags));
        d.append(b);
    }
    for (int i = 0; i < indexes.logical.size(); ++i) {
        const LogicalIndexEntry& l = indexes.logical.at(i);
        QByteArray b(f.logicalIndexBlockSize, '\0');
        if (f.indexMagicOffset >= 0) ByteWriter::put32(b, f.indexMagicOffset, kJet4Magic);
        ByteWriter::put32(b, f.logicalIndexNumberOffset, uint32_t(i));
        ByteWriter::put32(b, f.logicalRealIndexOffset, uint32_t(l.realIndex));
        ByteWriter::put8(b, f.logicalRelatedRoleOffset, l.relatedRole);
        ByteWriter::put32(b, f.logicalRelatedIndexOffset, l.relatedIndex);
        ByteWriter::put32(b, f.logicalRelatedTableOffset, l.relatedTablePage);
        ByteWriter::put8(b, f.logicalCascadeUpdatesOffset, l.cascadeUpdates);
        ByteWriter::put8(b, f.logicalCascadeDeletesOffset, l.cascadeDeletes);
        ByteWriter::put8(b, f.logicalIndexTypeOffset, l.type);
        d.append(b);
    }
    for (const LogicalIndexEntry& l : indexes.logical) {
        const QByteArray name = c_.text.plain(l.name);
        if (f.columnNameLengthSize == 1)
            ByteWriter::append8(d, uint8_t(name.size()));
        else
            ByteWriter::append16(d, uint16_t(name.size()));
        d.append(name);
    }
}

void TableWriter::storeDefinition(int tdefPage, const QByteArray& def) {
    const JetWriterFormat& f = c_.format;
    const int pageSize = f.pageSize;
    int page = tdefPage;
    int at = 0;
    bool first = true;
    while (true) {
        QByteArray& p = c_.store.page(page);
        const int header = first ? 0 : f.tdefContinuationHeader;
        const int take = std::min(int(def.size()) - at, pageSize - header);
        std::memcpy(p.data() + header, def.constData() + at, size_t(take));
        if (!first) {
            p[0] = char(jet::kPageTableDef);
            p[1] = char(kTdefSecondByte);
            if (f.version == JetVersion::Jet3) {
                p[2] = jet::kJet3TdefTag[0];
                p[3] = jet::kJet3TdefTag[1];
            }
        }
        if (f.tdefFreeSpaceOffset >= 0)
            ByteWriter::put16(p, f.tdefFreeSpaceOffset, uint16_t(pageSize - header - take));
        at += take;
        if (at >= def.size()) break;
        const int next = c_.store.allocate();
        ByteWriter::put32(c_.store.page(page), f.tdefNextPageOffset, uint32_t(next));
        page = next;
        first = false;
    }
}

void TableWriter::write(int tdefPage, const TableContent& t) {
    RowPageWriter data(c_.store, c_.format, uint32_t(tdefPage));
    RowPageWriter overflow(c_.store, c_.format, uint32_t(tdefPage));
    LongValueWriter longValues(c_.store, c_.format);
    for (int i = 0; i < t.rows.size(); ++i) {
        const QByteArray row = encodeRow(t, t.rows.at(i), i, longValues);
        if (t.deletedRows.contains(i)) {
            data.add(row, jet::kRowDeleted);
        } else if (t.overflowRows.contains(i)) {
            const RowPointer target = overflow.add(row, jet::kRowDeleted);
            QByteArray pointer(kPagePointerSize, '\0');
            ByteWriter::put32(pointer, 0, target.encoded());
            data.add(pointer, jet::kRowOverflow);
        } else {
            data.add(row);
        }
    }
    QList<int> pages = data.pages() + overflow.pages();
    std::sort(pages.begin(), pages.end());
    const RowPointer owned = c_.usageMaps.add(usageMap(pages, t.usageMap, tdefPage));
    const RowPointer freeMap = c_.usageMaps.add(usageMap({}, UsageMapKind::Inline, tdefPage));
    storeDefinition(tdefPage, definition(t, owned, freeMap));
}

}  // namespace mkmdb
