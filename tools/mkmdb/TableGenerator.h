#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "tools/mkmdb/DatabaseDesc.h"

namespace mkmdb {

// Generates many similar tables (for scale tests and the benchmark pair).
struct GeneratorOptions {
    int tables = 1000;
    int fields = 40;
    bool properties = true;  // twelve stored properties on every field
    int rows = 0;            // rows per table
    QString prefix = QStringLiteral("Table");
    int queries = 0;  // saved queries of the bench pair (mkmdb --bench-pair: 1,000)
};

class TableGenerator {
public:
    static QList<TableDesc> tables(const GeneratorOptions& options);
    // The twelve properties of field `field` of table `table`.
    static QList<PropertyDesc> fieldProperties(int table, int field, ColumnType type);
    // `options.queries` saved queries over the generated tables: joins,
    // criteria, grouping and sorting, and every action kind, union and crosstab.
    static QList<QueryDesc> queries(const GeneratorOptions& options);

    // Two databases with about 10 % drift between them: tables missing on
    // either side, fields missing in the target, changed properties. Their
    // queries differ in their criteria or are missing on one side; their
    // tables vary as files written over years do: property order rotated
    // per field and reversed in some tables, long descriptions, fields with
    // few properties or with datasheet layout properties, properties spread
    // over two chunks of the blob, and deleted columns. Every table has a
    // primary key and two more indexes, every third a relationship to the
    // table before it (about 330 for 1,000 tables), with some drift in both.
    struct Pair {
        DatabaseDesc source;
        DatabaseDesc target;
    };
    static Pair benchPair(const GeneratorOptions& options, JetVersion version);
};

}  // namespace mkmdb
