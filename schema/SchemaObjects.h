#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "schema/ObjectKinds.h"
#include "schema/SchemaForm.h"
#include "schema/SchemaIndex.h"
#include "schema/SchemaLink.h"
#include "schema/SchemaMacro.h"
#include "schema/SchemaQuery.h"
#include "schema/SchemaRelationship.h"
#include "schema/SchemaVbaProject.h"

namespace schema {

// The indexes of one table.
struct SchemaTableIndexes {
    QString table;
    std::vector<SchemaIndex> indexes;
};

// A database's deeper objects, as a plain model that comparisons walk by
// name. `read` says which kinds were read; a kind not read is unknown (a
// snapshot of format 1 keeps none). A kind whose reading failed keeps the
// failure's text instead of its objects.
struct SchemaObjects {
    ObjectKinds read = 0;
    std::vector<SchemaTableIndexes> indexes;  // every user table, in the engine's order
    std::vector<SchemaRelationship> relationships;
    std::vector<SchemaLink> links;
    std::vector<SchemaQuery> queries;
    // Modules or references: the project's settings; empty when the file
    // has no VBA project.
    std::optional<SchemaVbaProject> vbaProject;
    std::vector<SchemaReference> references;
    std::vector<SchemaModule> modules;
    // Macros: the named macros, and the data macros of each table that has any.
    std::vector<SchemaMacro> macros;
    std::vector<SchemaDataMacro> dataMacros;
    std::vector<SchemaForm> forms;  // in the catalogue's order
    std::vector<SchemaForm> reports;
    std::vector<std::pair<ObjectKind, QString>> failures;

    bool known(ObjectKind kind) const { return (read & kind) != 0; }
    // The failure of that kind, if its reading failed.
    std::optional<QString> failure(ObjectKind kind) const {
        for (const auto& [k, text] : failures) {
            if (k == kind) return text;
        }
        return std::nullopt;
    }
};

}  // namespace schema
