#pragma once

#include <cstdint>

namespace schema {

// The deeper objects of a database, beside its tables and fields, as bits
// so that a comparison can choose any of them.
enum ObjectKind : std::uint32_t {
    kObjectIndexes = 0x1,
    kObjectRelationships = 0x2,
    kObjectLinks = 0x4,
    kObjectQueries = 0x8,
    // The application objects that Access keeps in its own storage.
    kObjectModules = 0x10,     // the VBA project's settings and modules
    kObjectReferences = 0x20,  // the VBA project's settings and references
    kObjectForms = 0x40,
    kObjectReports = 0x80,
    kObjectMacros = 0x100,
};
using ObjectKinds = std::uint32_t;
inline constexpr ObjectKinds kAllObjectKinds =
    kObjectIndexes | kObjectRelationships | kObjectLinks | kObjectQueries | kObjectModules |
    kObjectReferences | kObjectMacros | kObjectForms | kObjectReports;

}  // namespace schema
