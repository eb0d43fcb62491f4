#pragma once

#include <QString>
#include <vector>

#include "platform/automation/Variant.h"
#include "schema/SchemaForm.h"

namespace schema {

// Reads the forms or the reports of a database through the late-bound
// members AllForms / AllReports: each one's name, its own properties, its
// sections and controls with theirs, its default controls; a design that
// could not be read keeps its failure; an Access 97 design its digest.
class DaoFormReader {
public:
    // `member` is "AllForms" or "AllReports".
    static std::vector<SchemaForm> read(const automation::Variant& database, const QString& member);
};

}  // namespace schema
