#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>

#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/PageStore.h"
#include "tools/mkmdb/RowPointer.h"

namespace mkmdb {

// Packs rows into pages of type 0x01: table data pages (owner = the TDEF
// page), long-value pages (owner = "LVAL") or usage-map pages (owner 0).
class RowPageWriter {
public:
    RowPageWriter(PageStore& store, const JetWriterFormat& format, uint32_t owner);
    static RowPageWriter forLongValues(PageStore& store, const JetWriterFormat& format);

    // The largest row a page can hold.
    int maxRowSize() const;
    // Appends the row to the current page, or to a new one when it is full.
    RowPointer add(const QByteArray& row, uint16_t rowFlags = 0);
    // Starts a new page for the next row.
    void breakPage() { current_ = -1; }
    const QList<int>& pages() const { return pages_; }

private:
    void startPage();

    PageStore& store_;
    const JetWriterFormat& format_;
    uint32_t owner_;
    QList<int> pages_;
    int current_ = -1;
    int rowCount_ = 0;
    int lowest_ = 0;  // start of the lowest row on the current page
};

}  // namespace mkmdb
