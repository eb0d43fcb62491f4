#pragma once

#include <QString>

#include "platform/automation/Variant.h"

namespace dao {

// One entry of a Properties collection: its name, DAO data type, and value,
// or the mark that reading the value is not allowed here.
struct DaoPropertyValue {
    QString name;
    int daoType = 0;
    automation::Variant value;
    bool readable = true;  // false: reading Value fails with "Invalid operation."
};

}  // namespace dao
