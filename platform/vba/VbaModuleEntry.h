#pragma once

#include <QString>
#include <cstdint>

namespace vba {

// One module of the VBA project, as its dir stream lists it.
struct VbaModuleEntry {
    QString name;
    QString streamName;        // its stream below VBA/VBAProject/VBA
    std::uint32_t offset = 0;  // where its compressed source starts in that stream
    bool procedural = true;    // a standard module; else a class, document or designer
};

}  // namespace vba
