// libFuzzer target: a schema snapshot as `skemvar-cli diff` reads it in
// place of a database, then asked what the trees ask: the table names,
// each table's fields and each field's twelve properties, the queries, and
// names the snapshot lacks; then its deeper objects (the VBA project's
// modules among them) compared with themselves in both code cases, with an
// empty database's and with none read, into difference and structure
// trees; and the snapshot written again, which must read back. Any outcome
// but a SnapshotError, an AutomationError or answers (a crash, a hang, a
// sanitizer report, another exception, a written snapshot that does not
// read) is a finding. Seeds: tests/fuzz/snapshot-seeds; dictionary:
// tests/fuzz/snapshot.dict.
#include <QTextStream>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "compare/core/ObjectComparison.h"
#include "compare/core/ObjectTreeBuilder.h"
#include "compare/core/TreeStore.h"
#include "platform/automation/AutomationError.h"
#include "schema/SchemaSnapshot.h"
#include "schema/SnapshotError.h"
#include "schema/StringList.h"

namespace {

const QString kPath = QStringLiteral("fuzz.json");
// Every kind, those not yet read included.
constexpr schema::ObjectKinds kEveryKind = ~schema::ObjectKinds{0};

// A snapshot read is written as `schema` writes one, and must read back.
void writeAgain(schema::SchemaSnapshot& s) {
    QString text;
    {
        QTextStream out(&text);
        schema::SchemaSnapshot::write(s, out);
    }
    try {
        schema::SchemaSnapshot::parse(text.toUtf8(), kPath);
    } catch (const schema::SnapshotError& e) {
        std::fprintf(stderr, "a written snapshot does not read: %s\n", qPrintable(e.text()));
        std::abort();
    }
}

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

void addRoot(compare::TreeStore& tree) {
    tree.BeginUpdate();
    tree.AddChild(compare::kNoNode, QStringLiteral("db"));
    tree.EndUpdate();
}

// The objects compared as `diff` compares them, and put in trees that hold
// a root each, as the tree builder leaves them.
void compareObjects(schema::SchemaSnapshot& s) {
    schema::SchemaObjects objects;
    s.GetObjects(kEveryKind, objects);
    schema::SchemaObjects empty;  // every kind read, none held
    empty.read = schema::kAllObjectKinds;
    const schema::SchemaObjects none;  // no kind read
    const struct {
        const schema::SchemaObjects* source;
        const schema::SchemaObjects* target;
        compare::CodeCase codeCase;
    } pairs[] = {{&objects, &objects, compare::CodeCase::Exact},
                 {&objects, &objects, compare::CodeCase::Ignore},
                 {&objects, &empty, compare::CodeCase::Ignore},
                 {&empty, &objects, compare::CodeCase::Exact},
                 {&objects, &none, compare::CodeCase::Ignore},
                 {&none, &objects, compare::CodeCase::Ignore}};
    for (const auto& p : pairs) {
        try {
            const compare::ObjectComparison c =
                compare::ObjectComparison::compare(kEveryKind, *p.source, *p.target, p.codeCase);
            compare::TreeStore a;
            compare::TreeStore b;
            addRoot(a);
            addRoot(b);
            compare::ObjectTreeBuilder::ShowDifferences(c, a, b);
        } catch (const automation::AutomationError&) {
        }
    }
    compare::TreeStore structure;
    addRoot(structure);
    compare::ObjectTreeBuilder::ShowStructure(objects, kEveryKind, structure);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const std::unique_ptr<schema::SchemaSnapshot> s =
            schema::SchemaSnapshot::parse(bytes, kPath);
        ask(*s);
        compareObjects(*s);
        writeAgain(*s);
    } catch (const schema::SnapshotError&) {
    } catch (const automation::AutomationError&) {
    }
    return 0;
}
