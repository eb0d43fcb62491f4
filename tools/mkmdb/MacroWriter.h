#pragma once

#include <QByteArray>
#include <QList>

#include "tools/mkmdb/MacroDesc.h"
#include "tools/mkmdb/StorageNode.h"

namespace mkmdb {

// The bytes Access keeps for macros (platform/jet/doc/jet-format.md,
// "Macros"): a named macro's Blob (its action grid), a table's data macros
// (LvExtra), and the Scripts storage of the storage tree.
class MacroWriter {
public:
    static QByteArray blob(const MacroDesc& macro);
    static QByteArray dataMacros(const QList<DataMacroDesc>& macros);
    // The nodes of the Scripts storage below it (StorageTreeWriter writes
    // the storage itself): one storage per macro, named 0, 1, ..., with its
    // Blob, and the DirData that names them.
    static QList<StorageNode> nodes(const QList<MacroDesc>& macros);
};

}  // namespace mkmdb
