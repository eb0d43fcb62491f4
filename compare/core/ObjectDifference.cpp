#include "compare/core/ObjectDifference.h"

namespace compare {

QString ObjectDifference::kindName(schema::ObjectKind kind) {
    switch (kind) {
        case schema::kObjectIndexes:
            return QStringLiteral("index");
        case schema::kObjectRelationships:
            return QStringLiteral("relationship");
        case schema::kObjectLinks:
            return QStringLiteral("link");
        case schema::kObjectQueries:
            return QStringLiteral("query");
        case schema::kObjectModules:
            return QStringLiteral("module");
        case schema::kObjectReferences:
            return QStringLiteral("reference");
        case schema::kObjectMacros:
            return QStringLiteral("macro");
        case schema::kObjectForms:
            return QStringLiteral("form");
        case schema::kObjectReports:
            return QStringLiteral("report");
        default:
            break;
    }
    return QString();
}

QString ObjectDifference::kindsName(schema::ObjectKind kind) {
    switch (kind) {
        case schema::kObjectIndexes:
            return QStringLiteral("indexes");
        case schema::kObjectRelationships:
            return QStringLiteral("relationships");
        case schema::kObjectLinks:
            return QStringLiteral("links");
        case schema::kObjectQueries:
            return QStringLiteral("queries");
        case schema::kObjectModules:
            return QStringLiteral("modules");
        case schema::kObjectReferences:
            return QStringLiteral("references");
        case schema::kObjectMacros:
            return QStringLiteral("macros");
        case schema::kObjectForms:
            return QStringLiteral("forms");
        case schema::kObjectReports:
            return QStringLiteral("reports");
        default:
            break;
    }
    return QString();
}

}  // namespace compare
