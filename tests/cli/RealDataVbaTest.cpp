// The VBA projects of the real files in the shared folder through the
// command line: `schema --format text` shows every expected module with its
// code, and `diff --objects all` of two real files compares their modules and
// references without calling them unknown. Skips when the shared folder is
// absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/cli/GitSandbox.h"

namespace {

using clitest::GitSandbox;

// Checks the VBA part of the schema and diff commands against real database files, run through the
// sandbox. The first test walks the expected JSON files, finds the database that belongs to each
// and looks for its modules in the text view. The second compares two add-in files and looks for a
// changed module. Both take their folder from realData(), where the environment variable wins over
// the folder compiled in, and both skip when their files are absent.
QDir realData() {
    const QString shared =
        qEnvironmentVariable("SKEMVAR_SHARED_DIR", QStringLiteral(SKEMVAR_SHARED_DIR));
    return QDir(shared + QStringLiteral("/realdata"));
}

TEST(RealDataVba, TheTextViewShowsEveryModuleWithItsCode) {
    const QDir real = realData();
    const QDir expected(real.filePath(QStringLiteral("expected-app")));
    if (!expected.exists()) GTEST_SKIP() << "no real files in " << real.path().toStdString();
    GitSandbox sandbox;
    ASSERT_TRUE(sandbox.valid());
    int modules = 0;
    for (const QString& json : expected.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile f(expected.filePath(json));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QJsonArray want = QJsonDocument::fromJson(f.readAll())
                                    .object()
                                    .value(QStringLiteral("modules"))
                                    .toArray();
        // A file expected to have no modules is passed over before the command is run on it.
        if (want.isEmpty()) continue;
        // Drops ".json", five characters, so "x.accdb.json" leads to the database "x.accdb".
        const QString file = real.filePath(json.chopped(5));
        SCOPED_TRACE(file.toStdString());
        const GitSandbox::Result r = sandbox.cli(
            {QStringLiteral("schema"), QStringLiteral("--format"), QStringLiteral("text"), file});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = QString::fromUtf8(r.out);
        for (const QJsonValue& v : want) {
            const QJsonObject m = v.toObject();
            const QString name = m.value(QStringLiteral("name")).toString();
            // The newlines on both sides make the name fill the heading: module "Main" is not
            // found in "module Main2".
            EXPECT_TRUE(text.contains(QStringLiteral("\nmodule ") + name + QLatin1Char('\n')))
                << name.toStdString();
            // Its code's first plain line, indented below "code:".
            for (const QString& line :
                 m.value(QStringLiteral("code")).toString().split(QLatin1Char('\n'))) {
                // Blank lines and lines with a tab or a backslash are passed over, so the line
                // searched for below is one that can be compared literally.
                if (line.trimmed().isEmpty() || line.contains(QLatin1Char('\t')) ||
                    line.contains(QLatin1Char('\\')))
                    continue;
                // The four spaces come on top of the line's own indentation.
                EXPECT_TRUE(text.contains(QStringLiteral("\n    ") + line + QLatin1Char('\n')))
                    << name.toStdString() << ": " << line.toStdString();
                // Counts modules that had a line to compare; the break then leaves the rest of the
                // module's code unchecked.
                ++modules;
                break;
            }
        }
    }
    // With nothing compared, the test reports a skip, so that it does not look like a pass that
    // checked something.
    if (modules == 0) GTEST_SKIP() << "no real file with modules";
}

TEST(RealDataVba, TwoRealFilesCompareTheirModulesAndReferences) {
    const QDir real = realData();
    const QString a = real.filePath(QStringLiteral("ace-app-addin-a.accda"));
    const QString b = real.filePath(QStringLiteral("ace-app-addin-b.accda"));
    // Both files are needed, so one of them missing is enough to skip.
    if (!QFile::exists(a) || !QFile::exists(b)) GTEST_SKIP() << "no real add-in files";
    GitSandbox sandbox;
    ASSERT_TRUE(sandbox.valid());
    const GitSandbox::Result r = sandbox.cli(
        {QStringLiteral("diff"), QStringLiteral("--objects"), QStringLiteral("all"), a, b});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // The two streams are joined so that "unknown" is caught whether it is in the report or in a
    // message.
    const QString out = QString::fromUtf8(r.out) + QString::fromUtf8(r.err);
    EXPECT_FALSE(out.contains(QStringLiteral("unknown"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[changed module]"))) << out.toStdString();
}

}  // namespace
