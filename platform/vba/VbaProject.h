#pragma once

#include <vector>

#include "platform/vba/VbaModuleEntry.h"
#include "platform/vba/VbaModuleKind.h"
#include "platform/vba/VbaProjectInfo.h"
#include "platform/vba/VbaReference.h"

namespace vba {

// A database's VBA project as VbaProjectReader reads it: its settings, its
// references and its modules, without their code (VbaProjectReader::code
// reads one module's code when asked).
struct VbaProject {
    struct Module {
        VbaModuleEntry entry;
        VbaModuleKind kind = VbaModuleKind::Unknown;
    };

    VbaProjectInfo info;
    std::vector<VbaReference> references;
    std::vector<Module> modules;
};

}  // namespace vba
