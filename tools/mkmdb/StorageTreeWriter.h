#pragma once

#include <QList>

#include "tools/mkmdb/JetVersion.h"
#include "tools/mkmdb/MacroDesc.h"
#include "tools/mkmdb/StorageNode.h"
#include "tools/mkmdb/TableDesc.h"
#include "tools/mkmdb/VbaProjectDesc.h"

namespace mkmdb {

// The system table that holds Access's storage tree with a VBA project
// and the named macros (the Scripts storage) in it, beside the empty storages Access always makes
// (Forms, Reports, Modules, Scripts, ...): MSysAccessStorage, one row per storage or stream; or
// MSysAccessObjects, a compound file cut into rows of 3992 bytes after a header row that holds its
// length.
class StorageTreeWriter {
public:
    // `project` may be null (a file with macros only); its layout then
    // follows the version (a compound file for Jet 3).
    // `more`: further storages and streams (the forms' and reports'
    // designs), parents first.
    static TableDesc table(const VbaProjectDesc* project, const QList<MacroDesc>& macros,
                           JetVersion version, const QList<StorageNode>& more = {});
};

}  // namespace mkmdb
