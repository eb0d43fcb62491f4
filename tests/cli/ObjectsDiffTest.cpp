// `skemvar-cli diff` on the deeper objects, from snapshots written here:
// every format shows them, --objects chooses them, and a snapshot of
// format 1 leaves them unknown instead of missing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/cli/CliRun.h"

namespace {

QString workFolder() {
    return clitest::workFolder(QStringLiteral("objects"));
}

using Result = clitest::CliResult;
using clitest::diff;

// A snapshot of one table T(ID) with the given "objects" member (format 2),
// or without one (format 1).
QString snapshot(const QString& name, const char* objects) {
    const QString path = QDir(workFolder()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray text =
        QByteArray(R"({"format": "skemvar-schema/)") + (objects ? "2" : "1") +
        R"(", "database": ")" + name.toUtf8() +
        R"(", "tables": [{"name": "T", "fields": [{"name": "ID", "properties": {"Type": "4", "Size": "4"}}]}], "queries": [])";
    if (objects) text += QByteArray(R"(, "objects": )") + objects;
    file.write(text + "}\n");
    return path;
}

const char* const kSource = R"({
  "indexes": {"T": [
    {"name": "PrimaryKey", "fields": [["ID", "asc"]], "primary": true, "unique": true,
     "ignoreNulls": false, "required": true, "foreign": false},
    {"name": "Gone", "fields": [["ID", "desc"]], "primary": false, "unique": false,
     "ignoreNulls": false, "required": false, "foreign": false}]},
  "relationships": [{"name": "TU", "table": "T", "foreignTable": "U", "fields": [["ID", "TID"]],
    "enforced": true, "cascadeUpdates": false, "cascadeDeletes": true, "cascadeNull": false,
    "oneToOne": false, "join": "inner"}],
  "queries": [{"name": "Q", "type": "select", "sql": "SELECT ID\nFROM T\nWHERE ID > 1;", "system": false}],
  "linkedTables": [{"name": "L", "kind": "odbc", "database": null,
    "connect": "DSN=a;PWD=***", "sourceTable": "dbo.L"}]})";

const char* const kTarget = R"({
  "indexes": {"T": [
    {"name": "PRIMARYKEY", "fields": [["ID", "asc"]], "primary": true, "unique": false,
     "ignoreNulls": false, "required": true, "foreign": false}]},
  "relationships": [{"name": "TU", "table": "T", "foreignTable": "U", "fields": [["ID", "TID"]],
    "enforced": true, "cascadeUpdates": false, "cascadeDeletes": false, "cascadeNull": false,
    "oneToOne": false, "join": "inner"}],
  "queries": [{"name": "q", "type": "select", "sql": "SELECT ID\nFROM T\nWHERE ID > 2;", "system": false}],
  "linkedTables": [{"name": "L", "kind": "odbc", "database": null,
    "connect": "DSN=b;PWD=***", "sourceTable": "dbo.L"}]})";

TEST(ObjectsDiff, TextShowsEveryKindAndCountsThem) {
    const Result r = diff(
        {snapshot(QStringLiteral("s.json"), kSource), snapshot(QStringLiteral("t.json"), kTarget)});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(),
              "Objects Missed or Diffrent in Target Database:\n"
              "[database] s.json\n"
              "  [table] T\n"
              "    [missing index] Gone\n"
              "    [changed index] PrimaryKey\n"
              "      [difference] unique: True [False]\n"
              "  [group] Relationships\n"
              "    [changed relationship] TU\n"
              "      [difference] cascadeDeletes: True [False]\n"
              "  [group] Linked Tables\n"
              "    [changed link] L\n"
              "      [difference] connect: DSN=a;PWD=*** [DSN=b;PWD=***]\n"
              "  [group] Views\n"
              "    [changed query] Q\n"
              "      [difference] SQL:\n"
              "        [sql] @@ -1,3 +1,3 @@\n"
              "        [sql]  SELECT ID\n"
              "        [sql]  FROM T\n"
              "        [sql] -WHERE ID > 1;\n"
              "        [sql] +WHERE ID > 2;\n"
              "\n"
              "Objects Missed or Diffrent in Source Database:\n"
              "[database] t.json\n"
              "  [table] T\n"
              "    [changed index] PRIMARYKEY\n"
              "      [difference] unique: False [True]\n"
              "  [group] Relationships\n"
              "    [changed relationship] TU\n"
              "      [difference] cascadeDeletes: False [True]\n"
              "  [group] Linked Tables\n"
              "    [changed link] L\n"
              "      [difference] connect: DSN=b;PWD=*** [DSN=a;PWD=***]\n"
              "  [group] Views\n"
              "    [changed query] q\n"
              "      [difference] SQL:\n"
              "        [sql] @@ -1,3 +1,3 @@\n"
              "        [sql]  SELECT ID\n"
              "        [sql]  FROM T\n"
              "        [sql] -WHERE ID > 1;\n"
              "        [sql] +WHERE ID > 2;\n"
              "\n"
              "The modules, references, macros, forms and reports of " +
                  workFolder().toStdString() +
                  "/s.json are unknown (a snapshot of format 1 or 2 keeps none); they are not "
                  "compared.\n"
                  "The modules, references, macros, forms and reports of " +
                  workFolder().toStdString() +
                  "/t.json are unknown (a snapshot of format 1 or 2 keeps none); they are not "
                  "compared.\n"
                  "Summary: 0 tables only in source, 0 only in target; 0 fields only in source, 0 "
                  "only in target; 0 changed fields. Other objects differing: 2 indexes, 1 "
                  "relationship, 1 link, 1 query.\n");
}

TEST(ObjectsDiff, ObjectsChooseWhatIsCompared) {
    const QString s = snapshot(QStringLiteral("s.json"), kSource);
    const QString t = snapshot(QStringLiteral("t.json"), kTarget);
    const Result tables = diff({QStringLiteral("--objects"), QStringLiteral("tables"), s, t});
    EXPECT_EQ(tables.code, 0) << tables.err.toStdString();
    EXPECT_EQ(tables.out.toStdString(),
              "Objects Missed or Diffrent in Target Database:\n[database] s.json\n\n"
              "Objects Missed or Diffrent in Source Database:\n[database] t.json\n\n"
              "Summary: 0 tables only in source, 0 only in target; 0 fields only in source, 0 only "
              "in target; 0 changed fields.\n");
    const Result some =
        diff({QStringLiteral("--objects"), QStringLiteral("relationships,LINKS"), s, t});
    EXPECT_EQ(some.code, 1);
    EXPECT_FALSE(some.out.contains(QStringLiteral("index")));
    EXPECT_FALSE(some.out.contains(QStringLiteral("[group] Queries")));
    EXPECT_FALSE(some.out.contains(QStringLiteral("[group] Views")));
    EXPECT_TRUE(
        some.out.endsWith(QStringLiteral("Other objects differing: 1 relationship, 1 link.\n")));
    const Result bad = diff({QStringLiteral("--objects"), QStringLiteral("tables,views"), s, t});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err.toStdString(),
              "skemvar-cli diff: unknown object kind 'views' (tables, indexes, relationships, "
              "links, queries, modules, references, macros, forms, reports or all)\n");
}

TEST(ObjectsDiff, FormatOneSaysItsObjectsAreUnknown) {
    const QString old = snapshot(QStringLiteral("old.json"), nullptr);
    const Result r = diff({old, snapshot(QStringLiteral("t.json"), kTarget)});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(
        QStringLiteral(
            "\nThe indexes, relationships, links, queries, modules, references, macros, forms and "
            "reports of %1 "
            "are unknown (a snapshot of format 1 keeps none); they are not compared.\n"
            "The modules, references, macros, forms and reports of %2 are unknown (a snapshot of "
            "format 1 or "
            "2 keeps none); they are not compared.\n"
            "Summary: 0 tables only in source, 0 only in target; 0 fields only in "
            "source, 0 only in target; 0 changed fields.\n")
            .arg(old, QDir(workFolder()).filePath(QStringLiteral("t.json")))))
        << r.out.toStdString();
}

// A snapshot of format 3 written before macros, forms and reports were
// kept: its VBA project compares, those are unknown.
TEST(ObjectsDiff, FormatThreeWithoutMacrosSaysOnlyThoseAreUnknown) {
    const QString path = QDir(workFolder()).filePath(QStringLiteral("f3.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"format": "skemvar-schema/3", "database": "f3.mdb", "tables": [],
        "queries": [], "objects": {"indexes": {}, "relationships": [], "queries": [],
        "linkedTables": [], "vbaProject": null, "references": [], "modules": []}})");
    file.close();
    const Result r = diff({path, path});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("are unknown")), 2) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(
        QStringLiteral("\nThe macros, forms and reports of %1 are unknown (the snapshot keeps "
                       "none); they are not compared.\n")
            .arg(path)))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("0 queries, 0 modules, 0 references.\n")))
        << r.out.toStdString();
}

TEST(ObjectsDiff, JsonGivesTypedRecordsBesideTheTrees) {
    const Result r = diff({QStringLiteral("--format"), QStringLiteral("json"),
                           snapshot(QStringLiteral("s.json"), kSource),
                           snapshot(QStringLiteral("t.json"), kTarget)});
    EXPECT_EQ(r.code, 1);
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(root.value(QStringLiteral("trees")).toArray().size(), 2);
    EXPECT_TRUE(root.value(QStringLiteral("different")).toBool());
    const QJsonObject objects = root.value(QStringLiteral("objects")).toObject();
    EXPECT_EQ(objects.value(QStringLiteral("compared")).toArray().size(), 9);
    const QJsonArray records = objects.value(QStringLiteral("differences")).toArray();
    std::vector<std::string> seen;
    for (const auto& v : records) {
        const QJsonObject o = v.toObject();
        seen.push_back((o.value(QStringLiteral("kind")).toString() + QLatin1Char('|') +
                        o.value(QStringLiteral("table")).toString() + QLatin1Char('|') +
                        o.value(QStringLiteral("name")).toString() + QLatin1Char('|') +
                        o.value(QStringLiteral("change")).toString() + QLatin1Char('|') +
                        o.value(QStringLiteral("what")).toString() + QLatin1Char('|') +
                        o.value(QStringLiteral("source")).toString() + QLatin1Char('|') +
                        o.value(QStringLiteral("target")).toString())
                           .toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "index|T|PrimaryKey|changed|unique|True|False",
                        "index|T|Gone|only in source|||",
                        "relationship||TU|changed|cascadeDeletes|True|False",
                        "link||L|changed|connect|DSN=a;PWD=***|DSN=b;PWD=***",
                        "query||Q|changed|SQL|SELECT ID\nFROM T\nWHERE ID > 1;|SELECT ID\nFROM "
                        "T\nWHERE ID > 2;",
                    }));
}

TEST(ObjectsDiff, ReportsShowTheSqlAsALineDiff) {
    const QString s = snapshot(QStringLiteral("s.json"), kSource);
    const QString t = snapshot(QStringLiteral("t.json"), kTarget);
    const Result html = diff({QStringLiteral("--format"), QStringLiteral("html"), s, t});
    EXPECT_EQ(html.code, 1);
    EXPECT_TRUE(html.out.contains(QStringLiteral("<li class=\"i13 sr\">-WHERE ID &gt; 1;</li>")));
    EXPECT_TRUE(html.out.contains(QStringLiteral("<li class=\"i13 sa\">+WHERE ID &gt; 2;</li>")));
    EXPECT_TRUE(
        html.out.contains(QStringLiteral("<tr><th scope=\"row\">Queries differing</th><td "
                                         "class=\"num\" colspan=\"2\">1</td></tr>")));
    const Result md = diff({QStringLiteral("--format"), QStringLiteral("markdown"), s, t});
    EXPECT_EQ(md.code, 1);
    EXPECT_TRUE(
        md.out.contains(QStringLiteral("      - SQL: *(difference)*\n\n"
                                       "        ```diff\n"
                                       "        @@ -1,3 +1,3 @@\n"
                                       "         SELECT ID\n"
                                       "         FROM T\n"
                                       "        -WHERE ID > 1;\n"
                                       "        +WHERE ID > 2;\n"
                                       "        ```\n")))
        << md.out.toStdString();
}

// The macros of the golden scenario, in HTML: their changed lines coloured
// as added and removed, and counted in the summary.
TEST(ObjectsDiff, HtmlColoursAMacrosLines) {
    const QString dir = QStringLiteral(SKEMVAR_SOURCE_DIR "/tests/cli/diff/macros/");
    const Result html =
        diff({QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("--objects"),
              QStringLiteral("macros"), dir + QStringLiteral("source.snapshot.json"),
              dir + QStringLiteral("target.snapshot.json")});
    EXPECT_EQ(html.code, 1);
    EXPECT_TRUE(html.out.contains(
        QStringLiteral("<li class=\"i24 sr\">-OpenForm FormName=&quot;frmMain&quot;</li>")))
        << html.out.toStdString();
    EXPECT_TRUE(html.out.contains(QStringLiteral(
        "<li class=\"i24 sa\">+OpenForm FormName=&quot;frmStart&quot;, View=Datasheet</li>")));
    EXPECT_TRUE(
        html.out.contains(QStringLiteral("<tr><th scope=\"row\">Macros differing</th><td "
                                         "class=\"num\" colspan=\"2\">6</td></tr>")));
}

}  // namespace
