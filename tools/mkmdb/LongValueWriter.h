#pragma once

#include <QByteArray>

#include "tools/mkmdb/RowPageWriter.h"

namespace mkmdb {

// Stores memo and OLE values the way the engine does: short values inline
// in the row, longer ones as one row on a long-value page, the longest as a
// chain of rows across several pages.
class LongValueWriter {
public:
    LongValueWriter(PageStore& store, const JetWriterFormat& format);

    // The bytes that go into the row's variable area (12-byte header,
    // followed by the data when it is inline).
    QByteArray store(const QByteArray& data);

    // Largest value kept in a single long-value row.
    int maxSingleRow() const;

private:
    const JetWriterFormat& format_;
    RowPageWriter pages_;
};

}  // namespace mkmdb
