// A query whose SQL cannot be read fails alone: `schema` keeps the query
// list with the error in that query's "sql", and `diff` shows that query as
// failed in every report while everything else is compared.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/DiffCommand.h"
#include "cli/SchemaCommand.h"
#include "platform/dao/DaoServers.h"
#include "tests/cli/CliRun.h"
#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/WriteError.h"

namespace {

// Builds two small databases that both hold a crosstab whose SQL cannot be made, runs the schema
// and diff commands on them, and checks that the failure stays inside that query. The suite setup
// writes a.mdb and b.mdb once, and the tests find them again through path(), so the file names on
// both sides must agree. Two tests also write a snapshot of a.mdb and hold the database and the
// snapshot to the same expectations. The last test needs no file: it hands a description straight
// to the builder and waits for its refusal.
QString workFolder() {
    return clitest::workFolder(QStringLiteral("failure"));
}

QString path(const QString& name) {
    return QDir(workFolder()).filePath(name);
}

using Result = clitest::CliResult;
using clitest::run;

// An empty `where` gives SQL without a WHERE line, as the text expected of qFirst shows; "T.ID >
// 1" gives qLast a third line, "WHERE T.ID > 1;".
mkmdb::QueryDesc select(const char* name, const char* where = "") {
    mkmdb::QueryDesc q;
    q.name = QLatin1String(name);
    q.tables = {QStringLiteral("T")};
    q.columns = {QStringLiteral("T.ID")};
    q.where = QLatin1String(where);
    return q;
}

// A crosstab whose stored rows have no pivot: its SQL cannot be made.
mkmdb::QueryDesc noPivot() {
    mkmdb::QueryDesc q;
    q.name = QStringLiteral("qBroken");
    q.type = mkmdb::QueryType::Crosstab;
    // The rows are given directly because the builder refuses a crosstab that is described by its
    // tables and columns and has no pivot, as the last test shows. Described that way, the broken
    // query would not get into the file.
    q.rows = {{1, QString(), 6, QString(), QString()},
              {5, QString(), 0, QStringLiteral("T"), QString()},
              {6, QStringLiteral("Count(*)"), 0, QString(), QString()},
              {6, QStringLiteral("T.ID"), 2, QString(), QString()}};
    return q;
}

class QueryFailure : public testing::Test {
protected:
    // Runs once for the suite. The tests read these two databases and write their snapshots under
    // other names, so they do not depend on the order they run in.
    static void SetUpTestSuite() {
        dao::registerServers();
        mkmdb::DatabaseDesc a;
        mkmdb::TableDesc t;
        t.name = QStringLiteral("T");
        t.columns = {mkmdb::ColumnDesc(QStringLiteral("ID"), mkmdb::ColumnType::Long)};
        a.tables = {t};
        a.queries = {select("qFirst"), noPivot(), select("qLast", "T.ID > 1")};
        mkmdb::writeDatabase(a, path(QStringLiteral("a.mdb")));
        mkmdb::DatabaseDesc b = a;
        // b starts as a copy of a, so table T is the same in both. The lone change is in qLast,
        // "T.ID > 1" against "T.ID > 2"; qBroken stands on both sides, so it is reported as failed
        // and not as missing.
        b.queries = {select("qFirst"), noPivot(), select("qLast", "T.ID > 2")};
        mkmdb::writeDatabase(b, path(QStringLiteral("b.mdb")));
    }
};

TEST_F(QueryFailure, TheSnapshotKeepsTheListWithTheErrorInThatQuery) {
    const Result r = run(cli::runSchema, {path(QStringLiteral("a.mdb"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray queries = QJsonDocument::fromJson(r.out.toUtf8())
                                   .object()[QLatin1String("objects")]
                                   .toObject()[QLatin1String("queries")]
                                   .toArray();
    // Output that is not JSON, or lacks one of these keys, ends up as an empty array and stops
    // here with the output shown.
    ASSERT_EQ(queries.size(), 3) << r.out.toStdString();
    QHash<QString, QJsonValue> sql;
    for (const QJsonValue& q : queries) {
        // Keyed by name, so the checks below do not depend on the order of the list. The value is
        // kept as a QJsonValue because "sql" is a string for a query that was read and an object
        // with "error" for one that was not.
        sql.insert(q[QLatin1String("name")].toString(), q[QLatin1String("sql")]);
    }
    EXPECT_EQ(sql[QStringLiteral("qFirst")].toString(), QStringLiteral("SELECT T.ID\nFROM T;"));
    EXPECT_EQ(sql[QStringLiteral("qLast")].toString(),
              QStringLiteral("SELECT T.ID\nFROM T\nWHERE T.ID > 1;"));
    const QString error = sql[QStringLiteral("qBroken")][QLatin1String("error")].toString();
    EXPECT_TRUE(
        error.contains(QLatin1String("query 'qBroken' cannot be read: the crosstab has no "
                                     "pivot column")))
        << error.toStdString();
}

TEST_F(QueryFailure, TheFailedQueryShowsAsFailedAndTheRestIsCompared) {
    const QString a = path(QStringLiteral("a.mdb"));
    const QString b = path(QStringLiteral("b.mdb"));
    const QString snapshot = path(QStringLiteral("a.json"));
    {
        // The block destroys the QFile and so flushes and closes it before the diff below opens
        // the snapshot.
        QFile file(snapshot);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(run(cli::runSchema, {a}).out.toUtf8());
    }
    for (const QString& source : {a, snapshot}) {
        SCOPED_TRACE(source.toStdString());
        const Result text = run(cli::runDiff, {QStringLiteral("--quiet"), source, b});
        // qLast differs, which alone would give 1; a query that could not be read raises the code
        // to 2.
        EXPECT_EQ(text.code, 2) << text.err.toStdString();
        EXPECT_TRUE(
            text.err.contains(QLatin1String("1 query could not be read; the rest is "
                                            "compared")))
            << text.err.toStdString();
        for (const char* shown :
             {"[changed query] qBroken\n      [difference] error: ", "no pivot",
              "[changed query] qLast\n", "-WHERE T.ID > 1;", "1 query could not be read."}) {
            EXPECT_TRUE(text.out.contains(QLatin1String(shown))) << shown << "\n"
                                                                 << text.out.toStdString();
        }
        // qFirst is equal on both sides, so without --all-trees its name must not turn up in the
        // report.
        EXPECT_FALSE(text.out.contains(QLatin1String("qFirst")));

        const Result json =
            run(cli::runDiff, {QStringLiteral("--quiet"), QStringLiteral("--format"),
                               QStringLiteral("json"), source, b});
        EXPECT_EQ(json.code, 2);
        const QJsonArray records = QJsonDocument::fromJson(json.out.toUtf8())
                                       .object()[QLatin1String("objects")]
                                       .toObject()[QLatin1String("differences")]
                                       .toArray();
        // qBroken fails in source and target alike, yet must give one record with "failed" set,
        // not one for each side.
        int failed = 0;
        for (const QJsonValue& v : records) {
            const QJsonObject o = v.toObject();
            if (o[QLatin1String("failed")].toBool()) {
                ++failed;
                EXPECT_EQ(o[QLatin1String("name")].toString(), QStringLiteral("qBroken"));
                EXPECT_EQ(o[QLatin1String("what")].toString(), QStringLiteral("error"));
            }
        }
        EXPECT_EQ(failed, 1) << json.out.toStdString();
    }
    // The structure tree says so too.
    const Result trees =
        run(cli::runDiff, {QStringLiteral("--quiet"), QStringLiteral("--all-trees"), a, a});
    // The database is compared with itself, so nothing differs, and the code is still 2 because
    // qBroken could not be read.
    EXPECT_EQ(trees.code, 2);
    EXPECT_TRUE(
        trees.out.contains(QLatin1String("    [query] qBroken\n      [property] type: "
                                         "crosstab\n      [property] error: ")))
        << trees.out.toStdString();
}

// The text view (`schema --format text`, git's textconv) writes the failed
// query's error where its SQL would be, without the file's path, from the
// database and from its snapshot alike; the other queries keep their SQL.
TEST_F(QueryFailure, TheTextViewWritesTheErrorInPlaceOfTheSql) {
    const QString a = path(QStringLiteral("a.mdb"));
    const QString snapshot = path(QStringLiteral("a-text.json"));
    {
        QFile file(snapshot);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(run(cli::runSchema, {a}).out.toUtf8());
    }
    for (const QString& source : {a, snapshot}) {
        SCOPED_TRACE(source.toStdString());
        const Result r =
            run(cli::runSchema, {QStringLiteral("--format"), QStringLiteral("text"), source});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The newline in front ties the match to the start of a line, so the name inside some
        // other text is not taken for the heading.
        const qsizetype broken = r.out.indexOf(QLatin1String("\nquery qBroken\n"));
        ASSERT_GE(broken, 0) << r.out.toStdString();
        // `broken` is the position of the newline before the heading, so the block starts one
        // later. With that newline at 100 and the next "\nquery " at 180, mid(101, 80) takes 101
        // to 180, the closing newline included. This keeps qLast's "sql:" out of the check below.
        const QString block =
            r.out.mid(broken + 1, r.out.indexOf(QLatin1String("\nquery "), broken + 1) - broken);
        EXPECT_TRUE(block.startsWith(QLatin1String("query qBroken\n  type: crosstab\n  error: ")))
            << block.toStdString();
        EXPECT_TRUE(block.contains(QLatin1String("the crosstab has no pivot column")))
            << block.toStdString();
        EXPECT_FALSE(block.contains(QLatin1String("sql:"))) << block.toStdString();
        if (source == a) {
            EXPECT_FALSE(r.out.contains(a)) << r.out.toStdString();
        }
        const QLatin1String last(
            "query qLast\n  type: select\n  sql:\n"
            "    SELECT T.ID\n    FROM T\n    WHERE T.ID > 1;\n");
        EXPECT_TRUE(r.out.contains(last)) << r.out.toStdString();
    }
}

// The builder writes only crosstabs Access could save: one made from its
// columns needs a pivot.
TEST_F(QueryFailure, TheBuilderRefusesACrosstabWithoutAPivot) {
    mkmdb::DatabaseDesc d;
    // select() fills in a table and a column, so the missing pivot is what the builder has to
    // object to.
    mkmdb::QueryDesc q = select("qCross");
    q.type = mkmdb::QueryType::Crosstab;
    d.queries = {q};
    try {
        mkmdb::buildDatabase(d);
        // Reached when buildDatabase returns normally; without this line a builder that accepts
        // the query would pass the test unnoticed.
        ADD_FAILURE() << "a crosstab without a pivot was written";
    } catch (const mkmdb::WriteError& e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("query 'qCross': a crosstab needs a pivot")))
            << e.text().toStdString();
    }
}

}  // namespace
