// The deeper objects in snapshots: written as the "objects" member of
// format 2 and read back alike; format 1 still reads, its objects unknown.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "platform/automation/AutomationError.h"
#include "schema/SchemaSnapshot.h"
#include "schema/SnapshotError.h"

namespace {

using namespace schema;

// A source with one table, no fields, and the given objects.
class FixedSource : public SchemaSource {
public:
    explicit FixedSource(SchemaObjects objects) : objects_(std::move(objects)) {
        DatabaseName = QStringLiteral("db.mdb");
    }
    void GetTableNames(StringList& list, std::int64_t) override { list.Add(QStringLiteral("T")); }
    void GetFieldNames(StringList&, const QString&) override {}
    QString GetFieldProperty(const QString&, const QString&, const QString&) override { return {}; }
    void GetQueryNames(StringList&, std::int64_t) override {}
    void GetObjects(ObjectKinds kinds, SchemaObjects& out) override {
        out = objects_;
        out.read &= kinds;
    }

private:
    SchemaObjects objects_;
};

SchemaObjects sample() {
    SchemaObjects o;
    o.read = kAllObjectKinds;
    SchemaIndex pk;
    pk.name = QStringLiteral("PrimaryKey");
    pk.fields = {{QStringLiteral("ID"), false}, {QStringLiteral("Name \"x\""), true}};
    pk.primary = pk.unique = pk.required = true;
    o.indexes = {{QStringLiteral("T"), {pk}}};
    SchemaRelationship r;
    r.name = QStringLiteral("TU");
    r.table = QStringLiteral("T");
    r.foreignTable = QStringLiteral("U");
    r.fields = {{QStringLiteral("ID"), QStringLiteral("TID")}};
    r.attributes = SchemaRelationship::kUpdateCascade | SchemaRelationship::kRight |
                   SchemaRelationship::kUnique;
    o.relationships = {r};
    o.links = {{QStringLiteral("L"), false, QStringLiteral("C:\\b.mdb"),
                QStringLiteral(";DATABASE=C:\\b.mdb"), QStringLiteral("T")},
               {QStringLiteral("O"), true, QString(), QStringLiteral("DSN=a;PWD=***"),
                QStringLiteral("dbo.T")}};
    o.queries = {{QStringLiteral("Q"), SchemaQuery::kCrosstab,
                  QStringLiteral("TRANSFORM Count(A)\nSELECT B\nPIVOT C;"), QString(), false},
                 {QStringLiteral("~sq_cF~sq_cC"), SchemaQuery::kSelect, QStringLiteral("SELECT 1;"),
                  QString(), true}};
    return o;
}

QByteArray written(SchemaSource& source) {
    QString text;
    QTextStream out(&text);
    SchemaSnapshot::write(source, out);
    out.flush();
    return text.toUtf8();
}

TEST(SnapshotObjects, WrittenAsFormatTwoAndReadBackAlike) {
    FixedSource source(sample());
    const QByteArray bytes = written(source);
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), QStringLiteral("skemvar-schema/2"));
    const QJsonObject objects = root.value(QStringLiteral("objects")).toObject();
    // The shapes the expected readings use.
    EXPECT_EQ(
        QJsonDocument(objects.value(QStringLiteral("relationships")).toArray())
            .toJson(QJsonDocument::Compact),
        QByteArray(R"([{"cascadeDeletes":false,"cascadeNull":false,"cascadeUpdates":true,)"
                   R"("enforced":true,"fields":[["ID","TID"]],"foreignTable":"U","join":"right",)"
                   R"("name":"TU","oneToOne":true,"table":"T"}])"));
    EXPECT_EQ(
        QJsonDocument(objects.value(QStringLiteral("indexes")).toObject())
            .toJson(QJsonDocument::Compact),
        QByteArray(R"({"T":[{"fields":[["ID","asc"],["Name \"x\"","desc"]],"foreign":false,)"
                   R"("ignoreNulls":false,"name":"PrimaryKey","primary":true,"required":true,)"
                   R"("unique":true}]})"));
    const QJsonObject odbc =
        objects.value(QStringLiteral("linkedTables")).toArray().at(1).toObject();
    EXPECT_EQ(odbc.value(QStringLiteral("kind")).toString(), QStringLiteral("odbc"));
    EXPECT_TRUE(odbc.value(QStringLiteral("database")).isNull());
    EXPECT_EQ(objects.value(QStringLiteral("queries"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("type"))
                  .toString(),
              QStringLiteral("crosstab"));

    // Read back, it gives the same objects, and writes the same bytes again.
    auto snapshot = SchemaSnapshot::parse(bytes, QStringLiteral("s.json"));
    SchemaObjects back;
    snapshot->GetObjects(kAllObjectKinds, back);
    EXPECT_EQ(back.read, kAllObjectKinds);
    ASSERT_EQ(back.relationships.size(), 1u);
    EXPECT_EQ(back.relationships[0].attributes, sample().relationships[0].attributes);
    EXPECT_EQ(back.queries[1].system, true);
    EXPECT_EQ(written(*snapshot), bytes);
}

TEST(SnapshotObjects, FormatOneReadsWithItsObjectsUnknown) {
    const QByteArray old = R"({"format": "skemvar-schema/1", "database": "a.mdb",
        "tables": [{"name": "T", "fields": []}], "queries": []})";
    auto snapshot = SchemaSnapshot::parse(old, QStringLiteral("old.json"));
    SchemaObjects objects;
    snapshot->GetObjects(kAllObjectKinds, objects);
    EXPECT_EQ(objects.read, 0u);
}

TEST(SnapshotObjects, BadObjectsAndFailuresNameTheirPlace) {
    const auto parse = [](const char* objects) {
        const QByteArray bytes =
            QByteArray(R"({"format": "skemvar-schema/2", "database": "a.mdb", "tables": [],
                "queries": [], "objects": )") +
            objects + '}';
        return SchemaSnapshot::parse(bytes, QStringLiteral("s.json"));
    };
    const struct {
        const char* objects;
        const char* error;
    } bad[] = {
        {R"([])", "s.json: objects: expected an object"},
        {R"({"relationships": [{"name": "R"}]})",
         "s.json: objects.relationships[0].table: expected a text"},
        {R"({"indexes": {"T": [{"name": "I", "fields": [["A", "up"]]}]}})",
         "s.json: objects.indexes.T[0].fields[0]: expected \"asc\" or \"desc\""},
        {R"({"queries": [{"name": "Q", "type": "pivot", "sql": "", "system": false}]})",
         "s.json: objects.queries[0].type: not a query type"},
        {R"({"linkedTables": [{"name": "L", "kind": "web"}]})",
         "s.json: objects.linkedTables[0].kind: expected linked or odbc"},
    };
    for (const auto& c : bad) {
        try {
            parse(c.objects);
            ADD_FAILURE() << "accepted " << c.objects;
        } catch (const SnapshotError& e) {
            EXPECT_EQ(e.text().toStdString(), c.error);
        }
    }
    // A kind whose reading failed keeps its text for the comparison.
    auto s = parse(R"({"relationships": {"error": "a.mdb: relationship R: damaged"}})");
    SchemaObjects objects;
    s->GetObjects(kAllObjectKinds, objects);
    EXPECT_EQ(objects.read, static_cast<ObjectKinds>(kObjectRelationships));
    EXPECT_EQ(objects.failure(kObjectRelationships).value_or(QString()),
              QStringLiteral("a.mdb: relationship R: damaged"));
}

}  // namespace
