#pragma once

#include <QString>

namespace compare {

// One entry of the field property catalogue: a property the comparison looks
// at, the label of its lines, and whether it is shown in the structure trees
// and compared in the difference trees.
struct TFieldProperty {
    QString Name;     // the property's name as the engine knows it
    QString Caption;  // starts every line written for the property
    bool Show = false;
    bool Compare = false;
};

}  // namespace compare
