// Snapshots made or edited by hand or by another program are outside
// input: a password in them never reaches a report, control and
// bidirectional characters in their names and SQL are escaped, and names a
// database cannot hold twice (VBA modules and references among them) are
// refused naming the place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/cli/CliRun.h"

namespace {

QString workFolder() {
    return clitest::workFolder(QStringLiteral("input"));
}

using Result = clitest::CliResult;
using clitest::diff;

// A snapshot of format 3 with the given tables, select query names and
// objects, written as they stand.
QString snapshot(const QString& name, const QByteArray& tables, const QByteArray& queries,
                 const QByteArray& objects) {
    const QString path = QDir(workFolder()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"format": "skemvar-schema/3", "database": ")" + name.toUtf8() +
               R"(", "tables": )" + tables + R"(, "queries": )" + queries + R"(, "objects": )" +
               objects + "}\n");
    return path;
}

const QByteArray kTableT =
    R"([{"name": "T", "fields": [{"name": "ID", "properties": {"Type": "4", "Size": "4"}}]}])";

QByteArray link(const char* name, const char* connect) {
    return QByteArray(R"({"name": ")") + name +
           R"(", "kind": "linked", "database": "x.mdb", "connect": ")" + connect +
           R"(", "sourceTable": "S"})";
}

QByteArray query(const char* name, const char* type, const char* sql, const char* extra = "") {
    return QByteArray(R"({"name": ")") + name + R"(", "type": ")" + type + R"(", "sql": ")" + sql +
           R"(", "system": false)" + extra + "}";
}

QByteArray module(const char* name) {
    return QByteArray(R"({"name": ")") + name +
           R"(", "kind": "standard", "code": "Option Explicit"})";
}

QByteArray reference(const char* name) {
    return QByteArray(R"({"name": ")") + name +
           R"(", "kind": "registered", "guid": "{00020430-0000-0000-C000-000000000046}", )"
           R"("version": "2.0", "path": "stdole2.tlb"})";
}

const QStringList kFormats{QStringLiteral("text"), QStringLiteral("json"), QStringLiteral("html"),
                           QStringLiteral("markdown")};

// A password a snapshot holds is masked as a database's is, in every format
// and in the structure trees as well as the differences.
TEST(SnapshotInput, APasswordInASnapshotIsMaskedEverywhere) {
    const QString a = snapshot(
        QStringLiteral("pwd-a.json"), kTableT, "[]",
        "{\"linkedTables\": [" + link("L", ";DATABASE=x.mdb;PWD=hunter2") + "], \"queries\": [" +
            query("P", "pass-through", "SELECT 1", R"(, "connect": "ODBC;DSN=s;PWD={hunter2;x}")") +
            "]}");
    const QString b = snapshot(
        QStringLiteral("pwd-b.json"), kTableT, "[]",
        "{\"linkedTables\": [" + link("L", ";DATABASE=y.mdb;Pwd=swordfish") + "], \"queries\": [" +
            query("P", "pass-through", "SELECT 2", R"(, "connect": "ODBC;DSN=s;PWD=swordfish")") +
            "]}");
    for (const QString& format : kFormats) {
        SCOPED_TRACE(format.toStdString());
        const Result r =
            diff({QStringLiteral("--all-trees"), QStringLiteral("--format"), format, a, b});
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QLatin1String("hunter2")));
        EXPECT_FALSE(r.out.contains(QLatin1String("swordfish")));
        const QLatin1String masked(format == QLatin1String("markdown") ? "PWD=\\*\\*\\*"
                                                                       : "PWD=***");
        EXPECT_TRUE(r.out.contains(masked)) << r.out.toStdString();
    }
}

// U+009B is a one-character CSI; U+202E turns the rest of a line around.
// Both are written as escapes, as the C0 controls are, in names and SQL.
TEST(SnapshotInput, C1AndBidirectionalControlsAreEscapedInEveryReport) {
    const QByteArray tables =
        R"([{"name": "Rev\u202ekcab\u2066x\u2069", "fields": [{"name": "F\u009b31m", "properties": {}}]}])";
    const QString a =
        snapshot(QStringLiteral("bidi-a.json"), tables, "[]",
                 "{\"queries\": [" +
                     query("Q\\u0085", "select", "SELECT \\u202aA\\u202c\\tX\\nFROM T;") + "]}");
    const QString b =
        snapshot(QStringLiteral("bidi-b.json"), kTableT, "[]",
                 "{\"queries\": [" + query("Q\\u0085", "select", "SELECT B\\nFROM T;") + "]}");
    for (const QString& format : {QStringLiteral("text"), QStringLiteral("html"),
                                  QStringLiteral("markdown"), QStringLiteral("json")}) {
        SCOPED_TRACE(format.toStdString());
        const Result r =
            diff({QStringLiteral("--all-trees"), QStringLiteral("--format"), format, a, b});
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        for (const char16_t raw :
             {u'\u009b', u'\u0085', u'\u202a', u'\u202c', u'\u202e', u'\u2066', u'\u2069'}) {
            EXPECT_FALSE(r.out.contains(QChar(raw))) << std::hex << int(raw);
        }
        if (format == QLatin1String("json")) {
            EXPECT_TRUE(r.out.contains(QLatin1String("Rev\\u202ekcab\\u2066x\\u2069")));
            continue;
        }
        // Markdown writes a backslash before the escape's backslash.
        const QString slash =
            format == QLatin1String("markdown") ? QStringLiteral("\\\\") : QStringLiteral("\\");
        for (const QString& escaped : {QStringLiteral("Rev%1u202ekcab%1u2066x%1u2069"),
                                       QStringLiteral("F%1x9b31m"), QStringLiteral("Q%1x85")}) {
            EXPECT_TRUE(r.out.contains(escaped.arg(slash)))
                << escaped.arg(slash).toStdString() << "\n"
                << r.out.toStdString();
        }
        // The SQL's line diff, a tab in it written as the text report writes it.
        EXPECT_TRUE(r.out.contains(QLatin1String("\\u202aA\\u202c\\tX"))) << r.out.toStdString();
    }
}

// A database holds no two tables, fields, queries, indexes of a table,
// relationships, links, VBA modules, references, forms or reports with
// names equal without regard to case, nor indexes of a table it lacks, and a snapshot has no
// repeated key: such a snapshot is refused, naming the place, instead of
// the first one winning.
TEST(SnapshotInput, NamesADatabaseCannotHoldTwiceAreRefused) {
    const QByteArray index =
        R"({"name": "PK", "fields": [["ID", "asc"]], "primary": true, "unique": true, "ignoreNulls": false, "required": true, "foreign": false})";
    const QByteArray relation =
        R"({"name": "R", "table": "T", "foreignTable": "T", "fields": [["ID", "ID"]], "enforced": true, "cascadeUpdates": false, "cascadeDeletes": false, "cascadeNull": false, "oneToOne": false, "join": "inner"})";
    const struct {
        const char* what;
        QByteArray tables;
        QByteArray queries;
        QByteArray objects;
        const char* message;
    } cases[] = {
        {"two queries named Q", kTableT, "[]",
         "{\"queries\": [" + query("Q", "select", "SELECT 1;") + ", " +
             query("Q", "delete", "DELETE FROM T;") + "]}",
         "objects.queries[1].name: a second query 'Q'"},
        {"tables differing in case",
         R"([{"name": "Customers", "fields": []}, {"name": "customers", "fields": []}])", "[]",
         "{}", "tables[1].name: a second table 'customers'"},
        {"two fields", R"([{"name": "T", "fields": [{"name": "ID"}, {"name": "Id"}]}])", "[]", "{}",
         "tables[0].fields[1].name: a second field 'Id'"},
        {"two select queries", kTableT, R"(["Q", "q"])", "{}", "queries[1]: a second query 'q'"},
        {"indexes of a table the snapshot lacks", kTableT, "[]",
         "{\"indexes\": {\"T\": [], \"U\": [" + index + "]}}",
         "objects.indexes.U: indexes of a table the snapshot does not list"},
        {"two indexes of one table", kTableT, "[]",
         "{\"indexes\": {\"T\": [" + index + ", " + index + "]}}",
         "objects.indexes.T[1].name: a second index 'PK'"},
        {"index tables differing in case", R"([{"name": "T", "fields": []}])", "[]",
         "{\"indexes\": {\"T\": [], \"t\": []}}", "objects.indexes.t: a second table 't'"},
        {"two relationships", kTableT, "[]",
         "{\"relationships\": [" + relation + ", " + relation + "]}",
         "objects.relationships[1].name: a second relationship 'R'"},
        {"two links", kTableT, "[]",
         "{\"linkedTables\": [" + link("L", "") + ", " + link("l", "") + "]}",
         "objects.linkedTables[1].name: a second linked table 'l'"},
        {"two modules", kTableT, "[]",
         "{\"modules\": [" + module("modMain") + ", " + module("MODMAIN") + "]}",
         "objects.modules[1].name: a second module 'MODMAIN'"},
        {"two references", kTableT, "[]",
         "{\"references\": [" + reference("stdole") + ", " + reference("StdOle") + "]}",
         "objects.references[1].name: a second reference 'StdOle'"},
        {"two forms", kTableT, "[]",
         R"({"forms": [{"name": "frmMain", "decoded": false, "designDigest": "ab"},
                       {"name": "FRMMAIN", "decoded": false, "designDigest": "cd"}]})",
         "objects.forms[1].name: a second form 'FRMMAIN'"},
        {"two reports", kTableT, "[]",
         R"({"reports": [{"name": "rptA", "decoded": false, "designDigest": "ab"},
                         {"name": "rpta", "decoded": false, "designDigest": "cd"}]})",
         "objects.reports[1].name: a second report 'rpta'"},
        {"a repeated key", kTableT, "[]",
         "{\"queries\": [{\"name\": \"A\", \"name\": \"B\", \"type\": \"select\", \"sql\": \"\", "
         "\"system\": false}]}",
         "line 1, column "},
        {"a repeated key spelt another way", kTableT, "[]",
         "{\"queries\": [], \"qu\\u0065ries\": []}", "a second member 'queries' in one object"},
    };
    const QString other = snapshot(QStringLiteral("plain.json"), kTableT, "[]", "{}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString bad = snapshot(QStringLiteral("twice.json"), c.tables, c.queries, c.objects);
        const Result r = diff({bad, other});
        EXPECT_EQ(r.code, 2) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(bad + QStringLiteral(": "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    EXPECT_EQ(diff({other, other}).code, 0);
}

}  // namespace
