#include "platform/jet/DataPage.h"

#include "platform/jet/JetFormat.h"
#include "platform/jet/PageChannel.h"

namespace jet {

bool DataPage::Row::deleted() const {
    return (flags & row::kDeleted) != 0;
}
bool DataPage::Row::overflow() const {
    return (flags & row::kOverflow) != 0;
}

DataPage::DataPage(const JetFormat& format, QByteArray bytes, QString where)
    : bytes_(std::move(bytes)),
      view_(bytes_, std::move(where)),
      rowTable_(format.dataRowTableOffset) {
    checkRowTable(format);
}

DataPage::DataPage(const JetFormat& format, QByteArray bytes, ByteView::Describe describe,
                   const void* context)
    : bytes_(std::move(bytes)),
      view_(bytes_.constData(), static_cast<std::uint32_t>(bytes_.size()), describe, context),
      rowTable_(format.dataRowTableOffset) {
    checkRowTable(format);
}

void DataPage::checkRowTable(const JetFormat& format) {
    rowCount_ = view_.u16(format.dataRowCountOffset);
    if (rowCount_ > row::kMaxRowsPerPage) {
        view_.fail(QStringLiteral("the page claims %1 rows").arg(rowCount_));
    }
    view_.require(rowTable_, rowCount_ * 2, "the row offset table");
}

std::uint16_t DataPage::rowFlags(std::uint32_t r) const {
    if (r >= rowCount_) {
        view_.fail(
            QStringLiteral("row %1 is asked for, but the page has %2 rows").arg(r).arg(rowCount_));
    }
    return view_.u16(rowTable_ + 2 * r) & static_cast<std::uint16_t>(~row::kOffsetMask);
}

DataPage::Row DataPage::row(std::uint32_t r) const {
    if (r >= rowCount_) {
        view_.fail(
            QStringLiteral("row %1 is asked for, but the page has %2 rows").arg(r).arg(rowCount_));
    }
    const std::uint16_t entry = view_.u16(rowTable_ + 2 * r);
    Row result;
    result.flags = entry & static_cast<std::uint16_t>(~row::kOffsetMask);
    result.start = entry & row::kOffsetMask;
    result.end = r == 0 ? view_.size() : (view_.u16(rowTable_ + 2 * (r - 1)) & row::kOffsetMask);
    const std::uint32_t tableEnd = rowTable_ + rowCount_ * 2;
    if (result.start < tableEnd || result.start > result.end || result.end > view_.size()) {
        view_.fail(QStringLiteral("row %1 has the bounds %2..%3, outside the row area %4..%5")
                       .arg(r)
                       .arg(result.start)
                       .arg(result.end)
                       .arg(tableEnd)
                       .arg(view_.size()));
    }
    return result;
}

QByteArray DataPage::rowBytes(const Row& row) const {
    return view_.bytes(row.start, row.end - row.start);
}

QByteArray DataPage::rowAt(PageChannel& channel, std::uint32_t pointer, const QString& what) {
    const RowView r = rowViewAt(channel, pointer, what);
    return QByteArray(r.data, static_cast<qsizetype>(r.size));
}

DataPage::RowView DataPage::rowViewAt(PageChannel& channel, std::uint32_t pointer,
                                      const QString& what) {
    const std::uint32_t pageNumber = rowpointer::pageOf(pointer);
    const std::uint32_t rowNumber = rowpointer::rowOf(pointer);
    const PageChannel::Place place{&channel, pageNumber, &what};
    DataPage page(channel.format(), channel.page(pageNumber, what), &PageChannel::Place::describe,
                  &place);
    if (page.view().u8(0) != page::kData) {
        page.view().fail(QStringLiteral("the page is of kind 0x%1, not a data page")
                             .arg(page.view().u8(0), 2, 16, QLatin1Char('0')));
    }
    const Row row = page.row(rowNumber);
    RowView out;
    out.data = page.bytes_.constData() + row.start;
    out.size = row.end - row.start;
    out.page = std::move(page.bytes_);  // the data stays where it is
    return out;
}

}  // namespace jet
