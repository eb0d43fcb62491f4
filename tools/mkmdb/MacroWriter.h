#pragma once

#include <QByteArray>
#include <QList>

#include "tools/mkmdb/CellValue.h"
#include "tools/mkmdb/MacroDesc.h"
#include "tools/mkmdb/TableDesc.h"

namespace mkmdb {

// The bytes Access keeps for macros (platform/jet/doc/jet-format.md,
// "Macros"): a named macro's Blob (its action grid), a table's data macros
// (LvExtra), and the MSysAccessStorage table holding the Scripts storage.
class MacroWriter {
public:
    static QByteArray blob(const MacroDesc& macro);
    static QByteArray dataMacros(const QList<DataMacroDesc>& macros);
    // The system table MSysAccessStorage with the root, the Scripts storage,
    // its DirData and one storage with a Blob per macro.
    static TableDesc storageTable(const QList<MacroDesc>& macros);
};

}  // namespace mkmdb
