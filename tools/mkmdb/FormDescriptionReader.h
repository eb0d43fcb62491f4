#pragma once

#include <QJsonObject>
#include <QString>

#include "tools/mkmdb/FormDesc.h"

namespace mkmdb {

// One member of the "forms" or "reports" list of a database description
// (tools/mkmdb/README.md). Unknown keys are errors, as elsewhere in the
// description.
class FormDescriptionReader {
public:
    // `where` names the member in errors ("db.json: $.forms[0]").
    static FormDesc read(const QJsonObject& o, const QString& where);
};

}  // namespace mkmdb
