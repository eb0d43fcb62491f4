// The deeper objects in snapshots: written as the "objects" member of
// format 3 and read back alike; format 1 still reads, its objects unknown,
// and format 2 with its VBA project unknown.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "platform/automation/AutomationError.h"
#include "schema/SchemaObjectsJson.h"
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
    o.vbaProject = SchemaVbaProject{QStringLiteral("Shop"),     QStringLiteral("The shop"),
                                    QStringLiteral("shop.chm"), 42,
                                    QStringLiteral("A = 1"),    true};
    o.references = {{QStringLiteral("stdole"), QStringLiteral("registered"),
                     QStringLiteral("{00020430-0000-0000-C000-000000000046}"),
                     QStringLiteral("2.0"), QStringLiteral("C:\\stdole2.tlb")},
                    {QStringLiteral("Tools"), QStringLiteral("project"), QString(), QString(),
                     QStringLiteral("C:\\Tools.accda")}};
    o.modules = {
        {QStringLiteral("modMain"), QStringLiteral("standard"),
         QStringLiteral("Sub A()\n    MsgBox \"\u00e9\"\nEnd Sub"), true, QString()},
        {QStringLiteral("Form_F"), QStringLiteral("document"), QString(), false, QString()},
        {QStringLiteral("modBad"), QStringLiteral("class"), QString(), true,
         QStringLiteral("Damaged database: 'db.mdb': module 'modBad': bad chunk")}};
    return o;
}

QByteArray written(SchemaSource& source) {
    QString text;
    QTextStream out(&text);
    SchemaSnapshot::write(source, out);
    out.flush();
    return text.toUtf8();
}

TEST(SnapshotObjects, WrittenAsFormatThreeAndReadBackAlike) {
    FixedSource source(sample());
    const QByteArray bytes = written(source);
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), QStringLiteral("skemvar-schema/3"));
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
    EXPECT_EQ(QJsonDocument(objects.value(QStringLiteral("vbaProject")).toObject())
                  .toJson(QJsonDocument::Compact),
              QByteArray(R"({"constants":"A = 1","description":"The shop","helpContext":42,)"
                         R"("helpFile":"shop.chm","name":"Shop"})"));
    EXPECT_EQ(QJsonDocument(objects.value(QStringLiteral("references")).toArray())
                  .toJson(QJsonDocument::Compact),
              QByteArray(R"([{"guid":"{00020430-0000-0000-C000-000000000046}","kind":"registered",)"
                         R"("name":"stdole","path":"C:\\stdole2.tlb","version":"2.0"},)"
                         R"({"guid":null,"kind":"project","name":"Tools",)"
                         R"("path":"C:\\Tools.accda","version":null}])"));
    // A compiled module and a failed one have no code, and say why.
    EXPECT_EQ(QJsonDocument(objects.value(QStringLiteral("modules")).toArray())
                  .toJson(QJsonDocument::Compact),
              QByteArray(R"([{"code":"Sub A()\n    MsgBox \"é\"\nEnd Sub","kind":"standard",)"
                         R"("name":"modMain"},)"
                         R"({"code":null,"hasSource":false,"kind":"document","name":"Form_F"},)"
                         R"({"code":null,"failure":"Damaged database: 'db.mdb': module 'modBad': )"
                         R"(bad chunk","kind":"class","name":"modBad"}])"));

    // Read back, it gives the same objects, and writes the same bytes again.
    auto snapshot = SchemaSnapshot::parse(bytes, QStringLiteral("s.json"));
    SchemaObjects back;
    snapshot->GetObjects(kAllObjectKinds, back);
    EXPECT_EQ(back.read, kAllObjectKinds);
    ASSERT_EQ(back.relationships.size(), 1u);
    EXPECT_EQ(back.relationships[0].attributes, sample().relationships[0].attributes);
    EXPECT_EQ(back.queries[1].system, true);
    ASSERT_TRUE(back.vbaProject);
    EXPECT_EQ(back.vbaProject->helpContext, 42);
    ASSERT_EQ(back.modules.size(), 3u);
    EXPECT_FALSE(back.modules[1].hasSource);
    EXPECT_EQ(back.modules[2].failure, sample().modules[2].failure);
    EXPECT_TRUE(back.references[1].guid.isEmpty());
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

TEST(SnapshotObjects, FormatTwoReadsWithItsVbaProjectUnknown) {
    const QByteArray two = R"({"format": "skemvar-schema/2", "database": "a.mdb",
        "tables": [], "queries": [], "objects": {"indexes": {}, "relationships": [],
        "queries": [], "linkedTables": []}})";
    auto snapshot = SchemaSnapshot::parse(two, QStringLiteral("two.json"));
    SchemaObjects objects;
    snapshot->GetObjects(kAllObjectKinds, objects);
    EXPECT_EQ(objects.read, kAllObjectKinds & ~(kObjectModules | kObjectReferences | kObjectMacros |
                                                kObjectForms | kObjectReports));
    EXPECT_FALSE(objects.vbaProject);
}

TEST(SnapshotObjects, AFileWithoutAVbaProjectSaysNull) {
    SchemaObjects none;
    none.read = kObjectModules | kObjectReferences;
    FixedSource source(none);
    const QJsonObject objects = QJsonDocument::fromJson(written(source))
                                    .object()
                                    .value(QStringLiteral("objects"))
                                    .toObject();
    ASSERT_TRUE(objects.contains(QStringLiteral("vbaProject")));
    EXPECT_TRUE(objects.value(QStringLiteral("vbaProject")).isNull());
    EXPECT_EQ(objects.value(QStringLiteral("modules")).toArray().size(), 0);
    // A project that failed keeps its text in both kinds and in the settings.
    SchemaObjects failed = none;
    failed.failures = {{kObjectModules, QStringLiteral("Damaged database: 'x': dir stream")},
                       {kObjectReferences, QStringLiteral("Damaged database: 'x': dir stream")}};
    FixedSource broken(failed);
    auto back = SchemaSnapshot::parse(written(broken), QStringLiteral("f.json"));
    SchemaObjects read;
    back->GetObjects(kAllObjectKinds, read);
    EXPECT_EQ(read.failure(kObjectModules).value_or(QString()),
              QStringLiteral("Damaged database: 'x': dir stream"));
    EXPECT_FALSE(read.vbaProject);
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
        {R"({"modules": [{"name": "M", "kind": "standard", "code": null}]})",
         "s.json: objects.modules[0].code: expected a text"},
        {R"({"modules": [{"name": "M", "kind": "standard", "hasSource": false, "code": "x"}]})",
         "s.json: objects.modules[0].code: expected null for a module without its source"},
        {R"({"references": [{"name": "R", "kind": "registered", "guid": 1, "path": ""}]})",
         "s.json: objects.references[0].guid: expected a text"},
        {R"({"modules": [], "vbaProject": {"name": "P", "description": "", "helpFile": "",)"
         R"( "helpContext": "7", "constants": ""}})",
         "s.json: objects.vbaProject.helpContext: expected a number"},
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

// The expected readings of the real files hold the VBA project in the
// shape a snapshot keeps it: read as a snapshot's objects and written again,
// each gives back the same members.
TEST(SnapshotObjects, ExpectedApplicationReadingsKeepTheirShape) {
    const QDir folder(QStringLiteral(SKEMVAR_SHARED_DIR "/realdata/expected-app"));
    const QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
    if (files.isEmpty()) GTEST_SKIP() << "no expected readings in " << folder.path().toStdString();
    int projects = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
        QJsonObject members;
        for (const char* member : {"vbaProject", "references", "modules"}) {
            members.insert(QLatin1String(member), expected.value(QLatin1String(member)));
        }
        const SchemaObjects objects = SchemaObjectsJson::fromJson(members, name);
        EXPECT_EQ(objects.read, static_cast<ObjectKinds>(kObjectModules | kObjectReferences));
        const QJsonObject back = SchemaObjectsJson::toJson(objects);
        for (auto it = members.begin(); it != members.end(); ++it) {
            EXPECT_EQ(back.value(it.key()), it.value()) << it.key().toStdString();
        }
        if (objects.vbaProject) ++projects;
    }
    EXPECT_GT(projects, 0);
}

}  // namespace
