#pragma once

#include <QList>
#include <QString>

#include "tools/mkmdb/DatabaseSpec.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/PageStore.h"
#include "tools/mkmdb/TextEncoder.h"

namespace mkmdb {

// Lays out a database: reserves the definition pages, writes the system
// tables (MSysObjects with every catalog row, MSysQueries, MSysACEs,
// MSysRelationships) and the user tables into the page store.
class CatalogBuilder {
public:
    CatalogBuilder(const DatabaseSpec& spec, const JetWriterFormat& format, const TextEncoder& text,
                   PageStore& store);
    void build();

private:
    void checkNames() const;
    void writeGlobalUsageMap();

    const DatabaseSpec& spec_;
    const JetWriterFormat& format_;
    const TextEncoder& text_;
    PageStore& store_;
};

}  // namespace mkmdb
