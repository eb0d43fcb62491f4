#include "platform/jet/LongValueReader.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/jet/ByteView.h"
#include "platform/jet/DataPage.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/PageChannel.h"

namespace jet {

QByteArray LongValueReader::read(PageChannel& channel, const QByteArray& field,
                                 const QString& what) {
    ByteView header(field, QStringLiteral("'%1', long value of %2").arg(channel.fileName(), what));
    const std::uint32_t word = header.u32(0);
    const std::uint32_t length = word & longvalue::kLengthMask;
    const std::uint8_t kind = static_cast<std::uint8_t>(word >> 24) & longvalue::kKindMask;
    if (length > kMaxLength) {
        header.fail(QStringLiteral("the value claims %1 bytes").arg(length));
    }
    if (kind == longvalue::kInline) {
        header.require(longvalue::kHeaderSize, length, "the inline value");
        return header.bytes(longvalue::kHeaderSize, length);
    }
    const std::uint32_t first = header.u32(longvalue::kPointerOffset);
    const QString rowWhat = QStringLiteral("long value of %1").arg(what);
    if (kind == longvalue::kSingleRow) {
        const DataPage::RowView row = DataPage::rowViewAt(channel, first, rowWhat);
        if (row.size < length) {
            header.fail(QStringLiteral("the value claims %1 bytes, its row holds %2")
                            .arg(length)
                            .arg(row.size));
        }
        return QByteArray(row.data, static_cast<qsizetype>(length));
    }
    if (kind != longvalue::kChained) {
        header.fail(
            QStringLiteral("unknown long value kind 0x%1").arg(kind, 2, 16, QLatin1Char('0')));
    }
    // A chain holds no more than the file does, whatever a damaged header
    // claims: the value is made that size at most and grows only if rows
    // that overlap add up to more.
    const std::uint64_t fileBytes =
        static_cast<std::uint64_t>(channel.pageCount()) * channel.pageSize();
    QByteArray out(static_cast<qsizetype>(std::min<std::uint64_t>(length, fileBytes)),
                   Qt::Uninitialized);
    std::uint32_t filled = 0;
    // The rows visited, to find a chain that loops: a short list while the
    // chain is short, as it is for all but the largest values.
    constexpr std::size_t kShortChain = 32;
    std::vector<std::uint32_t> recent;
    std::unordered_set<std::uint32_t> visited;
    auto firstVisit = [&](std::uint32_t p) {
        if (recent.size() < kShortChain) {
            if (std::find(recent.begin(), recent.end(), p) != recent.end()) return false;
            recent.push_back(p);
            return true;
        }
        if (visited.empty()) visited.insert(recent.begin(), recent.end());
        return visited.insert(p).second;
    };
    std::uint32_t pointer = first;
    while (filled < length) {
        if (pointer == 0) {
            header.fail(
                QStringLiteral("the chain ends after %1 of %2 bytes").arg(filled).arg(length));
        }
        if (!firstVisit(pointer)) {
            header.fail(QStringLiteral("the chain loops back to page %1 row %2")
                            .arg(rowpointer::pageOf(pointer))
                            .arg(rowpointer::rowOf(pointer)));
        }
        const DataPage::RowView row = DataPage::rowViewAt(channel, pointer, rowWhat);
        const PageChannel::Place place{&channel, rowpointer::pageOf(pointer), &rowWhat};
        ByteView chunk(row.data, row.size, &PageChannel::Place::describe, &place);
        pointer = chunk.u32(0);
        const std::uint32_t take =
            std::min(length - filled, chunk.size() - longvalue::kChainPointerSize);
        if (static_cast<qsizetype>(filled) + take > out.size()) {
            out.resize(static_cast<qsizetype>(filled) + take);
        }
        std::memcpy(out.data() + filled, row.data + longvalue::kChainPointerSize, take);
        filled += take;
    }
    out.truncate(static_cast<qsizetype>(filled));
    return out;
}

}  // namespace jet
