// `skemvar-cli schema --git` on every real file in the shared folder, as
// git's textconv runs it: the same text from a copy under another name in
// another folder, every line a heading or indented below one, the tables of
// the expected reading as headings, and for a password-protected file the
// one line without its password and the text with it. Skips when the
// shared folder is absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "cli/SchemaTextCommand.h"
#include "tests/cli/GitSandbox.h"

namespace {

using clitest::GitSandbox;

// Runs the schema command with --git on the real database files and on renamed copies, and
// compares the text with the expected JSON kept beside them. Each file is first read without a
// password, then, if the JSON gives one, again with it in the environment. The two texts must be
// equal, and their table headings must match the expected names in order. The environment belongs
// to the sandbox and outlasts a turn of the loop, so each turn has to clear it first.
TEST(RealDataText, EveryRealFileAsGitsTextconvReadsIt) {
    // The environment variable wins; the folder compiled in is used when the variable is not set.
    const QString shared =
        qEnvironmentVariable("SKEMVAR_SHARED_DIR", QStringLiteral(SKEMVAR_SHARED_DIR));
    const QDir real(shared + QStringLiteral("/realdata"));
    const QDir expected(real.filePath(QStringLiteral("expected")));
    if (!expected.exists()) GTEST_SKIP() << "no real files in " << shared.toStdString();
    GitSandbox sandbox;
    ASSERT_TRUE(sandbox.valid());
    // A heading is a lower-case word, a space and at least one more character, such as "table
    // Orders".
    const QRegularExpression heading(QStringLiteral("^[a-z]+ .+$"));
    int files = 0;
    for (const QString& name : real.entryList(
             {QStringLiteral("*.mdb"), QStringLiteral("*.accdb"), QStringLiteral("*.accda")},
             QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        QFile json(expected.filePath(name + QStringLiteral(".json")));
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        const QJsonObject want = QJsonDocument::fromJson(json.readAll()).object();
        const QString password = want.value(QStringLiteral("password")).toString();
        const QString file = real.filePath(name);
        // The prefix is a marker that can be searched for in the output, to show that the name of
        // the copy does not leak into the text.
        const QString copy = sandbox.path(QStringLiteral("Tmp9x_") + name);
        // QFile::copy does not overwrite, so a file already at that path would make the copy fail.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(file, copy));
        ++files;

        // Takes out the password that an earlier file in the loop may have left behind; otherwise
        // this run would not be one without a password.
        sandbox.environment().remove(QStringLiteral("SKEMVAR_PASSWORD"));
        const GitSandbox::Result none =
            sandbox.cli({QStringLiteral("schema"), QStringLiteral("--git"), copy});
        EXPECT_EQ(none.exitCode, 0) << none.err.toStdString();
        if (!password.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(none.out),
                      QLatin1String(cli::SchemaTextCommand::kNoPasswordLine) + '\n');
            sandbox.environment().insert(QStringLiteral("SKEMVAR_PASSWORD"), password);
        }
        const GitSandbox::Result a =
            sandbox.cli({QStringLiteral("schema"), QStringLiteral("--git"), file});
        const GitSandbox::Result b =
            sandbox.cli({QStringLiteral("schema"), QStringLiteral("--git"), copy});
        EXPECT_EQ(a.exitCode, 0) << a.err.toStdString();
        EXPECT_EQ(a.out, b.out) << "the text depends on the file's name";
        EXPECT_FALSE(a.out.contains("Tmp9x_") || b.out.contains("Tmp9x_"));
        if (!password.isEmpty()) {
            // Looks for the password at the end of a line, so the same letters with more text
            // after them do not fail the test.
            EXPECT_FALSE(a.out.contains(password.toUtf8() + '\n'));
        }
        const QString text = QString::fromUtf8(a.out);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        EXPECT_FALSE(text.contains(QLatin1Char('\r')));
        QStringList tables;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1String("  "))) continue;
            EXPECT_TRUE(heading.match(line).hasMatch()) << line.toStdString();
            // "table " is six characters long, so mid(6) turns "table Orders" into "Orders".
            if (line.startsWith(QLatin1String("table "))) tables << line.mid(6);
        }
        // The expected tables, and perhaps those the reading is not sure of.
        QStringList wantTables;
        for (const QJsonValue& t : want.value(QStringLiteral("tables")).toArray()) {
            wantTables << t.toObject().value(QStringLiteral("name")).toString();
        }
        QStringList uncertain;
        for (const QJsonValue& t : want.value(QStringLiteral("uncertain_tables")).toArray()) {
            // An uncertain table may be listed as an object with a name or as a plain string.
            uncertain << (t.isObject() ? t.toObject().value(QStringLiteral("name")).toString()
                                       : t.toString());
        }
        QStringList certain = tables;
        // Uncertain names are taken out of both lists, so such a table may be in the text or
        // missing from it without failing the test.
        certain.removeIf([&](const QString& t) { return uncertain.contains(t); });
        wantTables.removeIf([&](const QString& t) { return uncertain.contains(t); });
        // Puts the expected names in the order the headings must have: without regard to case
        // first, and by exact spelling on a tie, so "b", "a", "A" becomes "A", "a", "b". The
        // headings are not sorted, so their order is tested too.
        std::stable_sort(wantTables.begin(), wantTables.end(),
                         [](const QString& x, const QString& y) {
                             const int folded = QString::compare(x, y, Qt::CaseInsensitive);
                             return folded != 0 ? folded < 0 : QString::compare(x, y) < 0;
                         });
        EXPECT_EQ(certain.join(QLatin1Char(',')).toStdString(),
                  wantTables.join(QLatin1Char(',')).toStdString());
    }
    // An expected folder without any database beside it fails here and does not pass as an empty
    // run.
    EXPECT_GT(files, 0);
}

}  // namespace
