#pragma once

#include <QList>

#include "tools/mkmdb/FormDesc.h"
#include "tools/mkmdb/TableDesc.h"

namespace mkmdb {

// The system table MSysAccessStorage holding a storage tree: one row per
// storage or stream (Id, Name, ParentId, Type 1 storage / 2 stream, Lv the
// stream's bytes), the root MSysAccessStorage_ROOT its own parent, the
// storages on each stream's path made as needed.
class StorageTable {
public:
    static TableDesc build(const QList<StorageStreamDesc>& streams);
};

}  // namespace mkmdb
