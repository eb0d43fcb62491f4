#pragma once

#include <QString>
#include <cstdint>

namespace vba {

// The VBA project's own settings, from its dir stream.
struct VbaProjectInfo {
    QString name;
    QString description;
    QString helpFile;
    std::uint32_t helpContext = 0;
    QString constants;  // conditional compilation constants, "A = 1 : B = 0"
    std::uint16_t codePage = 0;
};

}  // namespace vba
