#include "schema/SchemaQuery.h"

#include <array>
#include <utility>

namespace schema {

namespace {

const std::array<std::pair<std::int64_t, const char*>, 9> kTypeNames = {{
    {SchemaQuery::kSelect, "select"},
    {SchemaQuery::kCrosstab, "crosstab"},
    {SchemaQuery::kDelete, "delete"},
    {SchemaQuery::kUpdate, "update"},
    {SchemaQuery::kAppend, "append"},
    {SchemaQuery::kMakeTable, "make-table"},
    {SchemaQuery::kDataDefinition, "data-definition"},
    {SchemaQuery::kPassThrough, "pass-through"},
    {SchemaQuery::kUnion, "union"},
}};

}  // namespace

QString SchemaQuery::typeName(std::int64_t type) {
    for (const auto& [value, name] : kTypeNames) {
        if (value == type) return QString::fromLatin1(name);
    }
    return QString();
}

std::int64_t SchemaQuery::typeOf(const QString& name) {
    for (const auto& [value, text] : kTypeNames) {
        if (name == QLatin1String(text)) return value;
    }
    return -1;
}

}  // namespace schema
