#include "platform/jet/TableScanner.h"

#include "platform/jet/ByteView.h"
#include "platform/jet/DataPage.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/PageChannel.h"
#include "platform/jet/TableDefinition.h"
#include "platform/jet/UsageMap.h"

namespace jet {

namespace {

// Overflow rows may point at further overflow rows; no real file nests deeper.
constexpr int kMaxOverflowHops = 8;

}  // namespace

void TableScanner::scan(PageChannel& channel, const TableDefinition& table, const Visitor& visit) {
    const QString what = QStringLiteral("data of '%1'").arg(table.tableName());
    const std::vector<std::uint32_t> pages = UsageMap::pages(
        channel, table.ownedPagesPointer(), QStringLiteral("'%1'").arg(table.tableName()));
    for (std::uint32_t pageNumber : pages) {
        const QByteArray bytes = channel.page(pageNumber, what);
        if (bytes.isEmpty() || static_cast<std::uint8_t>(bytes[0]) != page::kData) continue;
        ByteView head(bytes, channel.where(pageNumber, what));
        if (head.u32(page::kDataOwnerOffset) != table.page()) continue;
        DataPage page(channel.format(), bytes, channel.where(pageNumber, what));
        for (std::uint32_t r = 0; r < page.rowCount(); ++r) {
            const std::uint16_t flags = page.rowFlags(r);
            if (flags & row::kDeleted) continue;
            const QString where =
                QStringLiteral("%1, row %2").arg(channel.where(pageNumber, what)).arg(r);
            QByteArray rowBytes = page.rowBytes(page.row(r));
            bool overflow = (flags & row::kOverflow) != 0;
            int hops = 0;
            while (overflow) {
                if (++hops > kMaxOverflowHops) {
                    head.fail(QStringLiteral("row %1 overflows through more than %2 rows")
                                  .arg(r)
                                  .arg(kMaxOverflowHops));
                }
                ByteView pointerView(rowBytes, where);
                const std::uint32_t pointer = pointerView.u32(0);
                const std::uint32_t targetPage = rowpointer::pageOf(pointer);
                DataPage target(channel.format(), channel.page(targetPage, what),
                                channel.where(targetPage, what));
                const DataPage::Row targetRow = target.row(rowpointer::rowOf(pointer));
                rowBytes = target.rowBytes(targetRow);
                // The target itself is marked deleted; a further overflow bit chains on.
                overflow = targetRow.overflow() && !targetRow.deleted();
            }
            if (rowBytes.isEmpty()) continue;  // an empty slot holds no row
            visit(rowBytes, where);
        }
    }
}

}  // namespace jet
