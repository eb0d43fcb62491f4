#pragma once

#include <QList>
#include <QString>

#include "tools/mkmdb/CatalogRows.h"
#include "tools/mkmdb/DatabaseDesc.h"
#include "tools/mkmdb/IndexLayout.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/PageStore.h"
#include "tools/mkmdb/TextEncoder.h"

namespace mkmdb {

class TableWriter;

// Lays out a database: reserves the definition pages, writes the system
// tables (MSysObjects with every catalog row, MSysQueries, MSysACEs,
// MSysRelationships) and the user tables into the page store.
class CatalogBuilder {
public:
    CatalogBuilder(const DatabaseDesc& desc, const JetWriterFormat& format, const TextEncoder& text,
                   PageStore& store);
    void build();

private:
    void checkNames() const;
    void writeGlobalUsageMap();
    void reservePages();
    int32_t newId() { return int32_t(++nextId_); }
    void writeSystemTable(int page, const char* name, const QList<ColumnDesc>& columns,
                          const QList<QList<CellValue>>& rows, const QList<int>& deletedRows = {});
    void writeRelationships();
    void addContainersAndDatabase(CatalogRows& rows);
    void addObjects(CatalogRows& rows, const QList<int32_t>& queryIds);
    void writeUserTables();

    const DatabaseDesc& desc_;
    const JetWriterFormat& format_;
    const TextEncoder& text_;
    PageStore& store_;
    TableWriter* writer_ = nullptr;  // valid while build() runs; not owned
    uint32_t nextId_;
    int acesPage_ = 0;
    int queriesPage_ = 0;
    int relationsPage_ = 0;
    QList<int> tablePages_;
    QList<int> linkPages_;         // 0 for Access links (no local definition)
    QList<TableIndexes> indexes_;  // per user table
    int32_t formsContainer_ = 0;
    int32_t reportsContainer_ = 0;
    int32_t scriptsContainer_ = 0;
};

}  // namespace mkmdb
