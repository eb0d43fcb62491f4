#include "platform/jet/IndexSection.h"

#include <QByteArray>

#include "platform/jet/ByteView.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/PageChannel.h"
#include "platform/jet/TableDefinition.h"
#include "platform/jet/TextDecoder.h"

namespace jet {

namespace {

struct RealIndex {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> columnSlots;  // column number, order
    std::uint8_t flags = 0;
};

struct LogicalIndex {
    std::uint32_t realIndex = 0;
    IndexDefinition definition;
};

}  // namespace

std::vector<IndexDefinition> IndexSection::read(PageChannel& channel, const TableDefinition& table,
                                                const TextDecoder& names) {
    const JetFormat& f = channel.format();
    const QString what = QStringLiteral("indexes of table '%1'").arg(table.tableName());
    const QByteArray buffer = TableDefinition::readBytes(channel, table.page(), what);
    const PageChannel::Place place{&channel, table.page(), &what};
    ByteView tdef(buffer.constData(), static_cast<std::uint32_t>(buffer.size()),
                  &PageChannel::Place::describe, &place);

    const std::uint32_t realCount = table.realIndexCount();
    const std::uint32_t logicalCount = table.logicalIndexCount();
    std::uint32_t offset = table.indexSectionOffset();
    // Both counts must fit the definition before anything is sized by them.
    if (realCount > tdef.size() / f.realIndexColumnBlockSize ||
        logicalCount > tdef.size() / f.logicalIndexBlockSize) {
        tdef.fail(QStringLiteral("%1 real and %2 logical indexes cannot fit in a definition of "
                                 "%3 bytes")
                      .arg(realCount)
                      .arg(logicalCount)
                      .arg(tdef.size()));
    }
    tdef.require(offset, realCount * f.realIndexColumnBlockSize, "the real-index blocks");

    std::vector<RealIndex> reals(realCount);
    for (RealIndex& r : reals) {
        for (std::uint32_t k = 0; k < indexdef::kColumnSlots; ++k) {
            const std::uint32_t slot =
                offset + f.realIndexColumnsOffset + k * indexdef::kColumnSlotSize;
            const std::uint16_t number = tdef.u16(slot);
            if (number == indexdef::kUnusedSlot) continue;
            r.columnSlots.emplace_back(number, tdef.u8(slot + 2));
        }
        r.flags = tdef.u8(offset + f.realIndexFlagsOffset);
        offset += f.realIndexColumnBlockSize;
    }

    tdef.require(offset, logicalCount * f.logicalIndexBlockSize, "the logical-index blocks");
    std::vector<LogicalIndex> logicals(logicalCount);
    for (LogicalIndex& l : logicals) {
        l.realIndex = tdef.u32(offset + f.logicalRealIndexOffset);
        l.definition.type = tdef.u8(offset + f.logicalIndexTypeOffset);
        l.definition.relatedRole = tdef.u8(offset + f.logicalRelatedRoleOffset);
        l.definition.relatedTablePage = tdef.u32(offset + f.logicalRelatedTableOffset);
        offset += f.logicalIndexBlockSize;
    }

    for (LogicalIndex& l : logicals) {
        const std::uint32_t length = f.nameLengthSize == 1 ? tdef.u8(offset) : tdef.u16(offset);
        offset += f.nameLengthSize;
        tdef.require(offset, length, "an index name");
        l.definition.name = names.decode(tdef.data() + offset, length);
        if (l.definition.name.isEmpty()) tdef.fail(QStringLiteral("an index has an empty name"));
        offset += length;
    }

    std::vector<IndexDefinition> out;
    out.reserve(logicals.size());
    for (LogicalIndex& l : logicals) {
        IndexDefinition& d = l.definition;
        const auto fail = [&](const QString& problem) {
            tdef.fail(QStringLiteral("index '%1': %2").arg(d.name, problem));
        };
        if (l.realIndex >= reals.size()) {
            fail(QStringLiteral("it uses real index %1 of %2").arg(l.realIndex).arg(reals.size()));
        }
        const RealIndex& r = reals.at(l.realIndex);
        if (r.columnSlots.empty()) fail(QStringLiteral("it has no columns"));
        d.flags = r.flags;
        for (const auto& [number, order] : r.columnSlots) {
            const ColumnDefinition* column = nullptr;
            for (const ColumnDefinition& c : table.columns()) {
                if (c.number == number) column = &c;
            }
            if (!column) {
                fail(QStringLiteral("it sorts by column number %1, which the table does not have")
                         .arg(number));
            } else {
                d.columns.push_back({column->name, (order & indexdef::kAscending) == 0});
            }
        }
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace jet
