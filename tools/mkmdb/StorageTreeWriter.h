#pragma once

#include "tools/mkmdb/JetVersion.h"
#include "tools/mkmdb/TableDesc.h"
#include "tools/mkmdb/VbaProjectDesc.h"

namespace mkmdb {

// The system table that holds Access's storage tree with a VBA project in
// it, beside the empty storages Access always makes (Forms, Reports,
// Modules, Scripts, ...): MSysAccessStorage, one row per storage or stream;
// or MSysAccessObjects, a compound file cut into rows of 3992 bytes after
// a header row that holds its length.
class StorageTreeWriter {
public:
    static TableDesc table(const VbaProjectDesc& project, JetVersion version);
};

}  // namespace mkmdb
