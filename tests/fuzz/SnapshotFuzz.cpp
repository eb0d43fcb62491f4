// libFuzzer target: a schema snapshot as `skemvar-cli diff` reads it in
// place of a database, then asked what the trees ask: the table names,
// each table's fields and each field's twelve properties, the queries, and
// names the snapshot lacks. Any outcome but a SnapshotError, an
// AutomationError or answers (a crash, a hang, a sanitizer report, another
// exception) is a finding. Seeds: tests/fuzz/snapshot-seeds; dictionary:
// tests/fuzz/snapshot.dict.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/automation/AutomationError.h"
#include "schema/SchemaSnapshot.h"
#include "schema/SnapshotError.h"
#include "schema/StringList.h"

namespace {

const QString kPath = QStringLiteral("fuzz.json");

void ask(schema::SchemaSnapshot& s) {
    schema::StringList tables;
    s.GetTableNames(tables, 0);
    for (int t = 0; t < tables.Count(); ++t) {
        schema::StringList fields;
        try {
            s.GetFieldNames(fields, tables.Get(t));
        } catch (const automation::AutomationError&) {
            continue;
        }
        for (int f = 0; f < fields.Count(); ++f) {
            for (const QString& property : schema::SchemaSnapshot::propertyNames()) {
                try {
                    s.GetFieldProperty(tables.Get(t), fields.Get(f), property);
                } catch (const automation::AutomationError&) {
                }
            }
        }
        try {
            s.GetFieldProperty(tables.Get(t), QStringLiteral("no such field"),
                               QStringLiteral("Type"));
        } catch (const automation::AutomationError&) {
        }
    }
    try {
        schema::StringList none;
        s.GetFieldNames(none, QStringLiteral("no such table"));
    } catch (const automation::AutomationError&) {
    }
    schema::StringList queries;
    try {
        s.GetQueryNames(queries, 0);
    } catch (const automation::AutomationError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const std::unique_ptr<schema::SchemaSnapshot> s =
            schema::SchemaSnapshot::parse(bytes, kPath);
        ask(*s);
    } catch (const schema::SnapshotError&) {
    } catch (const automation::AutomationError&) {
    }
    return 0;
}
