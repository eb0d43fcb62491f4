#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/jet/ByteView.h"

namespace jet {

struct JetFormat;
class PageChannel;

// The row table of one data page (also long-value and usage-map pages).
// Checks every offset before handing out a row.
class DataPage {
public:
    struct Row {
        std::uint16_t flags = 0;  // deleted / overflow bits of the offset entry
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        bool deleted() const;
        bool overflow() const;
    };

    DataPage(const JetFormat& format, QByteArray bytes, QString where);
    // The place put into words only when an error names it; `context` must
    // outlive the page.
    DataPage(const JetFormat& format, QByteArray bytes, ByteView::Describe describe,
             const void* context);

    const ByteView& view() const { return view_; }
    std::uint32_t rowCount() const { return rowCount_; }
    // The offset entry's flag bits of row r.
    std::uint16_t rowFlags(std::uint32_t r) const;
    // Row r; throws JetError(Damaged) when the row is not there or its
    // bounds do not fit the page. A deleted row's bounds are checked too, so
    // ask for one only when it is wanted (the target of an overflow row).
    Row row(std::uint32_t r) const;
    QByteArray rowBytes(const Row& row) const;

    // The bytes of the row a row pointer (page << 8 | row) addresses,
    // deleted or not. `what` names what the pointer should lead to.
    static QByteArray rowAt(PageChannel& channel, std::uint32_t pointer, const QString& what);

    // The same row without a copy: it keeps its page.
    struct RowView {
        QByteArray page;
        const char* data = nullptr;
        std::uint32_t size = 0;
    };
    static RowView rowViewAt(PageChannel& channel, std::uint32_t pointer, const QString& what);

private:
    void checkRowTable(const JetFormat& format);

    QByteArray bytes_;
    ByteView view_;
    std::uint32_t rowTable_;
    std::uint32_t rowCount_;
};

}  // namespace jet
