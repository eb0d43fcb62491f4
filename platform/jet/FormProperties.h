#pragma once

#include <QString>
#include <cstdint>

#include "platform/jet/FormBlob.h"

namespace jet {

// What a design's numbers mean, as Access's SaveAsText writes them: the
// name of a property id, of an object type, and a value as text.
class FormProperties {
public:
    // The property's name; empty for an id not yet named.
    static QString name(std::uint16_t id);
    // How many property ids are named.
    static int namedCount();
    // The object type's name ("Label", "Section", "FormHeader"); empty for
    // a type not named.
    static QString typeName(std::uint16_t type);
    static bool isSection(std::uint16_t type);
    // The value as SaveAsText shows it: "NotDefault" for a yes/no stored
    // without a value, numbers in decimal, a single with its fraction
    // ("95.0"), texts as they are (an embedded macro's XML too), GUIDs,
    // doubles and binary values as "0x" and their bytes in hex.
    static QString valueText(const FormRecord& record);
};

}  // namespace jet
