#include "tools/mkmdb/RowPageWriter.h"

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr int kRowOffsetEntrySize = 2;
}

RowPageWriter::RowPageWriter(PageStore& store, const JetWriterFormat& format, uint32_t owner)
    : store_(store), format_(format), owner_(owner) {}

RowPageWriter RowPageWriter::forLongValues(PageStore& store, const JetWriterFormat& format) {
    const auto* tag = reinterpret_cast<const uint8_t*>(jet::kLongValueTag);
    const uint32_t owner =
        uint32_t(tag[0]) | uint32_t(tag[1]) << 8 | uint32_t(tag[2]) << 16 | uint32_t(tag[3]) << 24;
    return RowPageWriter(store, format, owner);
}

int RowPageWriter::maxRowSize() const {
    return format_.pageSize - format_.dataRowTableOffset - kRowOffsetEntrySize;
}

void RowPageWriter::startPage() {
    current_ = store_.allocate();
    pages_.append(current_);
    QByteArray& p = store_.page(current_);
    p[0] = char(jet::kPageData);
    p[1] = char(jet::kPageSecondByte);
    ByteWriter::put32(p, format_.dataOwnerOffset, owner_);
    rowCount_ = 0;
    lowest_ = format_.pageSize;
    ByteWriter::put16(p, format_.dataFreeSpaceOffset,
                      uint16_t(format_.pageSize - format_.dataRowTableOffset));
}

RowPointer RowPageWriter::add(const QByteArray& row, uint16_t rowFlags) {
    if (row.size() > maxRowSize()) {
        throw WriteError(QStringLiteral("a row of %1 bytes does not fit a page (at most %2)")
                             .arg(row.size())
                             .arg(maxRowSize()));
    }
    const auto fits = [&] {
        const int tableEnd = format_.dataRowTableOffset + (rowCount_ + 1) * kRowOffsetEntrySize;
        return current_ >= 0 && rowCount_ < jet::kMaxRowsPerPage &&
               lowest_ - row.size() >= tableEnd;
    };
    if (!fits()) startPage();
    QByteArray& p = store_.page(current_);
    const int start = lowest_ - int(row.size());
    std::memcpy(p.data() + start, row.constData(), size_t(row.size()));
    ByteWriter::put16(p, format_.dataRowTableOffset + rowCount_ * kRowOffsetEntrySize,
                      uint16_t(start | rowFlags));
    const RowPointer where{current_, rowCount_};
    ++rowCount_;
    lowest_ = start;
    ByteWriter::put16(p, format_.dataRowCountOffset, uint16_t(rowCount_));
    ByteWriter::put16(
        p, format_.dataFreeSpaceOffset,
        uint16_t(lowest_ - format_.dataRowTableOffset - rowCount_ * kRowOffsetEntrySize));
    return where;
}

}  // namespace mkmdb
