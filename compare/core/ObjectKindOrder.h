#pragma once

#include <array>

#include "schema/ObjectKinds.h"

namespace compare {

// The kinds of the deeper objects in the order every report lists them.
inline constexpr std::array<schema::ObjectKind, 9> kObjectKindOrder = {
    schema::kObjectIndexes, schema::kObjectRelationships, schema::kObjectLinks,
    schema::kObjectQueries, schema::kObjectModules,       schema::kObjectReferences,
    schema::kObjectMacros,  schema::kObjectForms,         schema::kObjectReports};

}  // namespace compare
