#pragma once

#include <QList>

#include "tools/mkmdb/StorageNode.h"
#include "tools/mkmdb/VbaProjectDesc.h"

namespace mkmdb {

// The storages and streams of a VBA project as Access keeps them below
// VBA/VBAProject ([MS-OVBA]): PROJECT (module kinds, settings, protection
// fields, the editor's window positions), PROJECTwm, and VBA with the
// compressed dir stream, _VBA_PROJECT and one stream per module (a block
// standing for the compiled code, then the compressed source).
class VbaProjectWriter {
public:
    static QList<StorageNode> nodes(const VbaProjectDesc& project);
    // The module's source as stored, before compression.
    static QString storedSource(const VbaModuleDesc& module);
    // The stream name of a module: its own, or one made from its name.
    static QString streamName(const VbaModuleDesc& module, int position);
};

}  // namespace mkmdb
