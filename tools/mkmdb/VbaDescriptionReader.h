#pragma once

#include <QJsonObject>
#include <QString>

#include "tools/mkmdb/VbaProjectDesc.h"

namespace mkmdb {

// The "vbaProject" member of a database description (tools/mkmdb/README.md).
// Unknown keys are errors, as elsewhere in the description.
class VbaDescriptionReader {
public:
    // `where` names the member in errors ("db.json: $.vbaProject").
    static VbaProjectDesc read(const QJsonObject& o, const QString& where);
};

}  // namespace mkmdb
