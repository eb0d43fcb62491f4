#pragma once

#include <QJsonObject>
#include <QString>

#include "schema/SchemaForm.h"

namespace schema {

// One form or report in a snapshot's "objects.forms" / "objects.reports":
//   {name, recordSource (null when none), properties: {name: value},
//    controls: [{name, type, section, parent, properties: {name: value}}],
//    defaults: [the same, for the default controls and grouping levels]}
// with the values as SaveAsText shows them and an id not yet named as its
// number. An Access 97 design is {name, decoded: false, designDigest}; one
// that could not be read {name, failure}.
class SchemaFormJson {
public:
    static QJsonObject toJson(const SchemaForm& form);
    // Fails with SnapshotError naming `path` and `place`.
    static SchemaForm fromJson(const QJsonValue& value, const QString& path, const QString& place);
};

}  // namespace schema
