// A USys table is the application's own (Access lists it beside the user's
// tables): listed, it has its indexes read and compared as any table.
#include <gtest/gtest.h>

#include <QDir>

#include "cli/DiffCommand.h"
#include "cli/SchemaCommand.h"
#include "platform/dao/DaoServers.h"
#include "tests/cli/CliRun.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

using Result = clitest::CliResult;
using clitest::run;

TEST(UsysTable, ItsIndexesAreReadAndCompared) {
    dao::registerServers();
    const QDir dir(clitest::workFolder(QStringLiteral("usys")));
    mkmdb::TableDesc t;
    t.name = QStringLiteral("USysRegInfo");
    t.columns = {mkmdb::ColumnDesc(QStringLiteral("Subkey"), mkmdb::ColumnType::Text, 50)};
    mkmdb::DatabaseDesc b;
    b.tables = {t};
    mkmdb::IndexDesc index;
    index.name = QStringLiteral("Subkey");
    index.columns = {{QStringLiteral("Subkey"), false}};
    t.indexes = {index};
    mkmdb::DatabaseDesc a;
    a.tables = {t};
    const QString source = dir.filePath(QStringLiteral("a.mdb"));
    const QString target = dir.filePath(QStringLiteral("b.mdb"));
    mkmdb::writeDatabase(a, source);
    mkmdb::writeDatabase(b, target);

    const Result schema = run(cli::runSchema, {source});
    ASSERT_EQ(schema.code, 0) << schema.err.toStdString();
    EXPECT_TRUE(schema.out.contains(QLatin1String("\"USysRegInfo\": [\n")))
        << schema.out.toStdString();
    EXPECT_TRUE(schema.out.contains(QLatin1String("\"name\": \"Subkey\"")))
        << schema.out.toStdString();

    const Result diff = run(cli::runDiff, {QStringLiteral("--quiet"), source, target});
    EXPECT_EQ(diff.code, 1) << diff.err.toStdString();
    EXPECT_TRUE(
        diff.out.contains(QLatin1String("  [table] USysRegInfo\n    [missing index] Subkey\n")))
        << diff.out.toStdString();
}

}  // namespace
