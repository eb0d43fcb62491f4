#pragma once

#include <QByteArray>
#include <QList>

#include "tools/mkmdb/LongValueWriter.h"
#include "tools/mkmdb/RowPageWriter.h"
#include "tools/mkmdb/TableContent.h"
#include "tools/mkmdb/TextEncoder.h"
#include "tools/mkmdb/ValueEncoder.h"

namespace mkmdb {

// Writes one table: its data pages, its own long-value pages, usage maps and the
// definition (TDEF) at a page reserved for it beforehand.
class TableWriter {
public:
    struct Context {
        PageStore& store;
        const JetWriterFormat& format;
        const TextEncoder& text;
        RowPageWriter& usageMaps;  // shared page(s) holding the map rows
        int sortOrder;
        int sortVersion;
        int codePage;
    };

    explicit TableWriter(const Context& context);
    void write(int tdefPage, const TableContent& table);

private:
    QByteArray encodeRow(const TableContent& table, const QList<CellValue>& values, int rowIndex,
                         LongValueWriter& longValues);
    QByteArray jet3Trailer(int contentSize, const QList<int>& offsets, int maskSize) const;
    QByteArray usageMap(const QList<int>& pages, UsageMapKind kind, int fallbackStart);
    QByteArray columnDefinition(const PhysicalColumn& column) const;
    QByteArray definition(const TableContent& table, RowPointer owned, RowPointer freeMap) const;
    void appendIndexes(QByteArray& definition, const TableIndexes& indexes) const;
    void storeDefinition(int tdefPage, const QByteArray& definition);

    Context c_;
    ValueEncoder values_;
};

}  // namespace mkmdb
