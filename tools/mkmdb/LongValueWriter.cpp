#include "tools/mkmdb/LongValueWriter.h"

#include <algorithm>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr int kChainPointerSize = 4;
constexpr uint32_t kMaxLength = 0x3FFFFFFF;
}  // namespace

LongValueWriter::LongValueWriter(PageStore& store, const JetWriterFormat& format)
    : format_(format), pages_(RowPageWriter::forLongValues(store, format)) {}

int LongValueWriter::maxSingleRow() const {
    return pages_.maxRowSize() - kChainPointerSize;
}

QByteArray LongValueWriter::store(const QByteArray& data) {
    if (uint32_t(data.size()) > kMaxLength) throw WriteError(QStringLiteral("long value too long"));
    QByteArray header(jet::kLongValueHeaderSize, '\0');
    const uint32_t length = uint32_t(data.size());
    if (data.size() <= format_.maxInlineLongValue) {
        ByteWriter::put32(header, 0, length | jet::kLongValueInline);
        return header + data;
    }
    if (data.size() <= maxSingleRow()) {
        const RowPointer where = pages_.add(data);
        ByteWriter::put32(header, 0, length | jet::kLongValueSingleRow);
        ByteWriter::put32(header, 4, where.encoded());
        return header;
    }
    // Chain: every row is a pointer to the next row plus a chunk. Written
    // last chunk first so that each row knows its successor.
    const int chunk = pages_.maxRowSize() - kChainPointerSize;
    QList<QByteArray> chunks;
    for (int at = 0; at < data.size(); at += chunk) chunks.append(data.mid(at, chunk));
    uint32_t next = 0;
    for (auto it = chunks.crbegin(); it != chunks.crend(); ++it) {
        QByteArray row(kChainPointerSize, '\0');
        ByteWriter::put32(row, 0, next);
        row.append(*it);
        next = pages_.add(row).encoded();
    }
    ByteWriter::put32(header, 0, length);
    ByteWriter::put32(header, 4, next);
    return header;
}

}  // namespace mkmdb
