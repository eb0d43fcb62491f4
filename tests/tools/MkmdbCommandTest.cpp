// The mkmdb command: descriptions in, files out, and its exit codes.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "MdbTools.h"

namespace {

struct Result {
    int exitCode = -1;
    QString errors;
};

Result mkmdb(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(SKEMVAR_BINARY_DIR "/tools/mkmdb/mkmdb"), arguments);
    if (!p.waitForFinished(120000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

TEST(MkmdbCommand, WritesADescriptionAndReportsFailures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("example.mdb");
    const Result ok = mkmdb({SKEMVAR_SOURCE_DIR "/tools/mkmdb/examples/features-jet4.json", out});
    EXPECT_EQ(ok.exitCode, 0) << ok.errors.toStdString();
    EXPECT_GT(QFileInfo(out).size(), 0);

    QFile bad(dir.filePath("bad.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(R"({"tables": [{"name": "T", "columns": [{"name": "C", "typ": "Long"}]}]})");
    bad.close();
    const Result refused = mkmdb({bad.fileName(), dir.filePath("bad.mdb")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains("bad.json: $.tables[0].columns[0].typ: unknown key"))
        << refused.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bad.mdb")));

    EXPECT_EQ(mkmdb({}).exitCode, 2);
    EXPECT_EQ(mkmdb({"--bench-pair"}).exitCode, 2);
    EXPECT_EQ(mkmdb({"--bench-pair", dir.path(), "--format", "jet5"}).exitCode, 2);
}

TEST(MkmdbCommand, BenchPairDriftsBetweenSourceAndTarget) {
    if (!MdbTools::available()) GTEST_SKIP() << "mdbtools is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Result r = mkmdb({"--bench-pair", dir.path(), "--tables", "40", "--fields", "4"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QStringList source =
        MdbTools::lines("mdb-tables", {"-1", dir.filePath("bench-source.mdb")});
    const QStringList target =
        MdbTools::lines("mdb-tables", {"-1", dir.filePath("bench-target.mdb")});
    // Table 1 exists only in the source, table 21 only in the target.
    EXPECT_EQ(source.size(), 39);
    EXPECT_EQ(target.size(), 39);
    EXPECT_TRUE(source.contains("Table0001") && !target.contains("Table0001"));
    EXPECT_TRUE(target.contains("Table0021") && !source.contains("Table0021"));
    // Table 11 lacks a field in the target.
    const QString sourceSchema =
        MdbTools::run("mdb-schema", {dir.filePath("bench-source.mdb"), "-T", "Table0011"});
    const QString targetSchema =
        MdbTools::run("mdb-schema", {dir.filePath("bench-target.mdb"), "-T", "Table0011"});
    EXPECT_EQ(sourceSchema.count("[Field"), 4);
    EXPECT_EQ(targetSchema.count("[Field"), 3);
}

}  // namespace
