// Schema snapshots on either side of `skemvar-cli diff`: a failure kept in
// the snapshot stops the comparison where the file would, and a snapshot
// that cannot be read is an error naming the file and the place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cli/DiffCommand.h"
#include "cli/SchemaCommand.h"
#include "platform/dao/DaoServers.h"
#include "schema/SchemaSnapshot.h"
#include "tests/cli/CliRun.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

QString workFolder() {
    return clitest::workFolder(QStringLiteral("snapshot"));
}
const QString kWork = workFolder();

using Result = clitest::CliResult;
using clitest::run;

QString path(const QString& name) {
    return QDir(kWork).filePath(name);
}

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

mkmdb::ColumnDesc column(const char* name, mkmdb::ColumnType type,
                         const QList<std::pair<QString, mkmdb::CellValue>>& properties = {}) {
    mkmdb::ColumnDesc c(QLatin1String(name), type);
    for (const auto& [property, value] : properties) {
        c.properties.append(mkmdb::PropertyDesc::standard(property, value));
    }
    return c;
}

class Snapshot : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dao::registerServers();
        // Table A's field Odd has a null DisplayControl: reading that one
        // property fails. Table B comes after it.
        mkmdb::DatabaseDesc nulls;
        mkmdb::TableDesc a;
        a.name = QStringLiteral("A");
        a.columns = {column("ID", mkmdb::ColumnType::Long),
                     column("Odd", mkmdb::ColumnType::Text,
                            {{QStringLiteral("DisplayControl"), mkmdb::CellValue()}})};
        mkmdb::TableDesc b;
        b.name = QStringLiteral("B");
        b.columns = {column("Code", mkmdb::ColumnType::Text,
                            {{QStringLiteral("Caption"), QStringLiteral("Code")}})};
        nulls.tables = {a, b};
        mkmdb::writeDatabase(nulls, path(QStringLiteral("nulls.mdb")));
        mkmdb::DatabaseDesc other;
        b.columns = {column("Code", mkmdb::ColumnType::Long)};
        other.tables = {b};
        mkmdb::writeDatabase(other, path(QStringLiteral("other.mdb")));
    }

    // The snapshot of a database file, written where `schema` puts it.
    static QString snapshotOf(const QString& database) {
        const Result r = run(cli::runSchema, {database});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        const QString json = database + QStringLiteral(".json");
        QFile file(json);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(r.out.toUtf8());
        return json;
    }
};

TEST_F(Snapshot, AFailureKeptInTheSnapshotStopsTheComparisonAtTheSamePlace) {
    const QString nulls = path(QStringLiteral("nulls.mdb"));
    const QString other = path(QStringLiteral("other.mdb"));
    const QString snapshot = snapshotOf(nulls);
    QFile written(snapshot);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("\"DisplayControl\": {\"error\": \"Could not convert"));

    // The tables and fields only: the deeper objects' notes name each side
    // as it is given.
    const QStringList tables{QStringLiteral("--objects"), QStringLiteral("tables")};
    for (const QStringList& options :
         {tables + QStringList{QStringLiteral("--properties"), QStringLiteral("all")}, tables,
          tables + QStringList{QStringLiteral("--properties"), QStringLiteral("Display Control"),
                               QStringLiteral("--all-trees")}}) {
        SCOPED_TRACE(options.join(QLatin1Char(' ')).toStdString());
        for (const auto& [source, target] :
             {std::pair{nulls, other}, std::pair{other, nulls}, std::pair{nulls, nulls}}) {
            const Result files = run(cli::runDiff, options + QStringList{source, target});
            auto side = [&](const QString& p) { return p == nulls ? snapshot : p; };
            const Result snap =
                run(cli::runDiff, options + QStringList{side(source), side(target)});
            EXPECT_EQ(snap.code, files.code);
            EXPECT_EQ(snap.out, files.out);
            EXPECT_EQ(snap.err, files.err);
        }
    }
    // With every property compared, the null value is read and fails.
    const Result failing =
        run(cli::runDiff, {QStringLiteral("--properties"), QStringLiteral("all"), snapshot, other});
    EXPECT_EQ(failing.code, 2);
    EXPECT_TRUE(failing.err.contains(QLatin1String("Could not convert")))
        << failing.err.toStdString();
}

TEST_F(Snapshot, AnUnreadableSnapshotNamesTheFileAndThePlace) {
    const QString other = path(QStringLiteral("other.mdb"));
    const QByteArray good = run(cli::runSchema, {other}).out.toUtf8();
    ASSERT_TRUE(good.contains("\"format\": \"skemvar-schema/3\""));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* place;
    } cases[] = {
        {"syntax.json", "{\n  \"format\": \"skemvar-schema/1\",\n  \"tables\": [,]\n}",
         "line 3, column"},
        {"version.json", QByteArray(good).replace("skemvar-schema/3", "skemvar-schema/4"),
         "format: version 4 is not supported"},
        {"foreign.json", "{\"name\": \"something else\"}", "format: missing"},
        {"kind.json", QByteArray(good).replace("skemvar-schema/3", "other-tool/3"),
         "format: 'other-tool/3' is not a skemvar schema snapshot"},
        {"objects.json", QByteArray(good).replace("\"linkedTables\": [", "\"linkedTables\": [1"),
         "objects.linkedTables[0]: expected an object"},
        {"tables.json", QByteArray(good).replace("\"tables\": [", "\"tables\": \"none\", \"x\": ["),
         "tables: expected a list"},
        {"property.json", QByteArray(good).replace("\"Size\": \"4\"", "\"Size\": 4"),
         "tables[0].fields[0].properties.Size: expected a text or {\"error\": text}"},
        {"unknown.json", QByteArray(good).replace("\"Size\"", "\"Colour\""),
         "tables[0].fields[0].properties.Colour: not one of the twelve field properties"},
        {"name.json", QByteArray(good).replace("\"name\": \"Code\"", "\"name\": null"),
         "tables[0].fields[0].name: expected a text"},
        {"queries.json", QByteArray(good).replace("\"queries\": []", "\"queries\": [1]"),
         "queries[0]: expected a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QLatin1String(c.name), c.bytes);
        for (const auto& [source, target] : {std::pair{path(QLatin1String(c.name)), other},
                                             std::pair{other, path(QLatin1String(c.name))}}) {
            const Result r = run(cli::runDiff, {source, target});
            EXPECT_EQ(r.code, 2);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_TRUE(r.err.contains(path(QLatin1String(c.name)) + QStringLiteral(": ")))
                << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QLatin1String(c.place))) << r.err.toStdString();
        }
    }
}

// Snapshot texts are outside input: what a message quotes of them has its
// control characters escaped and is cut to a sane length.
TEST_F(Snapshot, TextsFromASnapshotReachMessagesEscapedAndCut) {
    const QString other = path(QStringLiteral("other.mdb"));
    const QByteArray good = run(cli::runSchema, {other}).out.toUtf8();
    const QByteArray huge(1000000, 'x');
    const struct {
        const char* name;
        QByteArray bytes;
        const char* shown;
    } cases[] = {
        {"escape-error.json",
         QByteArray(good).replace("\"queries\": []",
                                  "\"queries\": {\"error\": \"red\\u001b[31m\\nline\\u0007\"}"),
         "red\\x1b[31m\\nline\\x07"},
        {"escape-format.json",
         QByteArray(good).replace("skemvar-schema/3", "x\\u001b]0;title\\u0007"),
         "'x\\x1b]0;title\\x07' is not a skemvar schema snapshot"},
        {"huge-error.json",
         QByteArray(good).replace("\"queries\": []", "\"queries\": {\"error\": \"" + huge + "\"}"),
         "more characters)"},
        {"huge-format.json", QByteArray(good).replace("skemvar-schema/3", huge),
         "more characters)"},
        {"huge-key.json", QByteArray(good).replace("\"Size\"", "\"" + huge + "\""),
         "more characters): not one of the twelve field properties"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QLatin1String(c.name), c.bytes);
        const Result r = run(cli::runDiff, {path(QLatin1String(c.name)), other});
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.shown))) << r.err.left(300).toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.left(300).toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1Char('\x1b')));
        EXPECT_LT(r.err.size(), 3000);
    }
}

// The deeper objects are indented as the rest of the snapshot: two spaces a
// level, inside "objects".
TEST_F(Snapshot, TheObjectsAreIndentedAsTheRest) {
    const QString json = run(cli::runSchema, {path(QStringLiteral("other.mdb"))}).out;
    // The members by name: the data macros first, the indexes by table.
    EXPECT_TRUE(json.contains(QLatin1String("\n  \"objects\": {\n    \"dataMacros\": [\n    ],\n")))
        << json.toStdString();
    EXPECT_TRUE(json.contains(QLatin1String("\n    \"indexes\": {\n      \"B\": [")))
        << json.toStdString();
    for (const QString& line : json.split(QLatin1Char('\n'))) {
        qsizetype spaces = 0;
        while (spaces < line.size() && line.at(spaces) == u' ') ++spaces;
        EXPECT_EQ(spaces % 2, 0) << line.toStdString();
    }
}

// A snapshot shown on a terminal or in a review reads as it is: C1 controls
// and bidirectional marks in names and SQL are written as escapes, in the
// tables and in the objects alike, and read back unchanged.
TEST_F(Snapshot, ControlsAndBidirectionalMarksAreWrittenAsEscapes) {
    mkmdb::DatabaseDesc d;
    mkmdb::TableDesc t;
    t.name = QStringLiteral("Rev") + QChar(0x202E) + QStringLiteral("ed");
    t.columns = {mkmdb::ColumnDesc(QStringLiteral("F") + QChar(0x9B), mkmdb::ColumnType::Long)};
    d.tables = {t};
    mkmdb::QueryDesc q;
    q.name = QStringLiteral("Q") + QChar(0x2066);
    q.tables = {t.name};
    q.columns = {QStringLiteral("'") + QChar(0x85) + QStringLiteral("'")};
    d.queries = {q};
    const QString database = path(QStringLiteral("marks.mdb"));
    mkmdb::writeDatabase(d, database);
    const QString json = run(cli::runSchema, {database}).out;
    for (const char16_t raw : {u'\u009b', u'\u0085', u'\u202e', u'\u2066'}) {
        EXPECT_FALSE(json.contains(QChar(raw))) << std::hex << int(raw) << json.toStdString();
    }
    for (const char* escaped :
         {"\"name\": \"Rev\\u202eed\"", "F\\u009b", "Q\\u2066", "'\\u0085'"}) {
        EXPECT_TRUE(json.contains(QLatin1String(escaped))) << escaped << json.toStdString();
    }
    const QString snapshot = snapshotOf(database);
    const Result r = run(cli::runDiff, {QStringLiteral("--quiet"), database, snapshot});
    EXPECT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
}

// A snapshot larger than the limit is refused with a message that says
// so, before it is read (the file here is sparse).
TEST_F(Snapshot, ASnapshotLargerThanTheLimitIsRefused) {
    const QString other = path(QStringLiteral("other.mdb"));
    const QString big = path(QStringLiteral("big.json"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"format\": \"skemvar-schema/1\", \"database\": \"\", \"tables\": [");
        ASSERT_TRUE(file.resize(schema::SchemaSnapshot::kMaxBytes + 1));
    }
    const Result r = run(cli::runDiff, {big, other});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(big + QStringLiteral(": the file is larger than a schema snapshot "
                                                    "can be")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("128 MiB"))) << r.err.toStdString();
}

// A snapshot is still one with any amount of white space before it, and
// names with an unpaired UTF-16 surrogate come back from it unchanged.
TEST_F(Snapshot, LeadingWhiteSpaceAndUnpairedSurrogatesRoundTrip) {
    mkmdb::DatabaseDesc odd;
    mkmdb::TableDesc lone;
    lone.name = QStringLiteral("Lone") + QChar(0xD800) + QStringLiteral("High");
    lone.columns = {
        mkmdb::ColumnDesc(QStringLiteral("F") + QChar(0xDC01), mkmdb::ColumnType::Long)};
    mkmdb::TableDesc low;
    low.name = QChar(0xDFFF) + QStringLiteral("Low") + QChar(0xD834);
    low.columns = {column("ID", mkmdb::ColumnType::Long)};
    odd.tables = {lone, low};
    const QString database = path(QStringLiteral("surrogates.mdb"));
    mkmdb::writeDatabase(odd, database);
    const QString snapshot = snapshotOf(database);
    QFile written(snapshot);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray json = written.readAll();
    EXPECT_TRUE(json.contains("Lone\\ud800High")) << json.toStdString();
    const Result both = run(cli::runDiff, {QStringLiteral("--all-trees"), database, snapshot});
    EXPECT_EQ(both.code, 0) << both.out.toStdString() << both.err.toStdString();

    const QString padded = path(QStringLiteral("padded.json"));
    writeFile(QStringLiteral("padded.json"), QByteArray(5000, ' ') + "\n\t\r\n" + json);
    const Result r = run(cli::runDiff, {padded, database});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

}  // namespace
