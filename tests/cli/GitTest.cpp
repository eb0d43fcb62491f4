// Access files in a real git repository set up by `skemvar-cli git-setup
// --local`: git diff, git log -p, textconv of a copy, a password-protected
// file, and set-up and undo leaving git's configuration as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "cli/SchemaTextCommand.h"
#include "tests/cli/GitSandbox.h"
#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/DescriptionReader.h"

namespace {

using clitest::GitSandbox;

// A small shop; the second version changes one field's size, one index
// (made unique) and one query's SQL, and nothing else.
QByteArray shopDescription(int version) {
    // The text is not valid JSON until @SIZE@ and @UNIQUE@ are filled in: they stand unquoted and
    // become a number and a boolean. @WHERE@ stands inside a JSON string, so its value may hold
    // single quotes but no double ones. Alpha and Zulu carry no marker, so both versions describe
    // them alike.
    QByteArray json = R"({"format": "jet4", "tables": [
  {"name": "Alpha", "columns": [{"name": "A1", "type": "Long"}, {"name": "A2", "type": "Text"},
                               {"name": "A3", "type": "Double"}]},
  {"name": "Customers", "columns": [
     {"name": "ID", "type": "Long"},
     {"name": "Name", "type": "Text", "size": @SIZE@},
     {"name": "City", "type": "Text", "size": 40},
     {"name": "Notes", "type": "Memo"}],
   "indexes": [{"name": "PrimaryKey", "columns": ["ID"], "primary": true},
               {"name": "ByName", "columns": ["Name"], "unique": @UNIQUE@}]},
  {"name": "Zulu", "columns": [{"name": "Z1", "type": "Long"}, {"name": "Z2", "type": "Text"},
                              {"name": "Z3", "type": "Double"}]}],
 "queries": [
  {"name": "qAll", "type": "select", "tables": ["Customers"], "columns": ["*"]},
  {"name": "qFiltered", "type": "select", "tables": ["Customers"],
   "columns": ["ID", "Name", "City"], "where": "@WHERE@", "orderBy": ["Name"]}]})";
    // Version 1 gives size 50, a non-unique ByName and Oslo; any other number gives 80, unique and
    // Bergen. A new marker here also needs its lines in kExpectedChange, which lists the full
    // difference between the two versions.
    json.replace("@SIZE@", version == 1 ? "50" : "80");
    json.replace("@UNIQUE@", version == 1 ? "false" : "true");
    json.replace("@WHERE@", version == 1 ? "City = 'Oslo'" : "City = 'Bergen'");
    return json;
}

// Parses the description for the version and writes it to the path as a database. Tests call it
// twice with the same path, so that git sees one file modified and not two files.
void writeShop(int version, const QString& path, const QString& password = QString()) {
    mkmdb::DatabaseDesc desc =
        mkmdb::DescriptionReader::parse(shopDescription(version), QStringLiteral("shop"));
    // Password and encryption are set together, so a shop written without a password keeps what
    // the description gave for both.
    if (!password.isEmpty()) {
        desc.password = password;
        desc.aceEncryption = mkmdb::AceEncryption::Agile;
    }
    mkmdb::writeDatabase(desc, path);
}

QString text(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

// The lines a unified diff adds and removes, without its file headings.
QStringList changedLines(const QByteArray& diff) {
    QStringList lines;
    for (const QString& line : text(diff).split(QLatin1Char('\n'))) {
        // This test has to come before the one for a single sign, because a heading such as "+++
        // b/shop.mdb" also starts with '+' and would be counted as an added line.
        if (line.startsWith(QLatin1String("+++")) || line.startsWith(QLatin1String("---")))
            continue;
        // The sign stays on the line, so callers can tell the sides apart. Context lines, "@@"
        // headings and git's "diff" and "index" lines start with other characters and drop out
        // here.
        if (line.startsWith(QLatin1Char('+')) || line.startsWith(QLatin1Char('-'))) lines << line;
    }
    return lines;
}

// What follows "@@ ... @@ " in each hunk heading.
QStringList hunkHeadings(const QByteArray& diff) {
    // From "@@ -12,7 +12,7 @@ table Customers" the group captures "table Customers". The range
    // part may not contain '@', so the match ends at the second "@@". The blank after it is
    // optional, so a hunk without a heading still matches.
    static const QRegularExpression hunk(QStringLiteral("^@@ [^@]* @@ ?(.*)$"));
    QStringList headings;
    for (const QString& line : text(diff).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = hunk.match(line);
        // A hunk without a heading adds an empty string instead of being left out, so a check on
        // every heading notices it.
        if (m.hasMatch()) headings << m.captured(1);
    }
    return headings;
}

// The lists are compared in order, so these lines must stand as git prints them: each removed line
// before the one that replaces it, and the table before the query. After the sign comes the indent
// of the schema text, two blanks for fields and indexes, four for the WHERE line.
const QStringList kExpectedChange = {
    QStringLiteral("-  field Name: Size: 50"),  QStringLiteral("+  field Name: Size: 80"),
    QStringLiteral("-  index ByName: Name"),    QStringLiteral("+  index ByName: Name; unique"),
    QStringLiteral("-    WHERE City = 'Oslo'"), QStringLiteral("+    WHERE City = 'Bergen'"),
};

// GoogleTest builds a new fixture object for each test, so each one has its own git_ member and no
// test can rely on commits made by another.
class GitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the tests
        // need not ask again whether git is there or the repository exists.
        if (!GitSandbox::gitInstalled()) GTEST_SKIP() << "git is not installed";
        ASSERT_TRUE(git_.valid());
        ASSERT_TRUE(git_.initRepository());
    }

    // git-setup --local, then two commits of the shop.
    void twoCommits() {
        const GitSandbox::Result setup = git_.cli({QStringLiteral("git-setup")});
        // An ASSERT in a helper returns from the helper only. If one fails here, the calling test
        // still goes on, and its later failures may just follow from this one; look at the first
        // message.
        ASSERT_EQ(setup.exitCode, 0) << setup.err.toStdString();
        writeShop(1, shop());
        ASSERT_TRUE(git_.commitAll(QStringLiteral("first")));
        // This overwrites the file of the first commit. Afterwards HEAD~1 holds version 1, while
        // HEAD and the work tree hold version 2, which is what the diffs against HEAD~1 rely on.
        writeShop(2, shop());
        ASSERT_TRUE(git_.commitAll(QStringLiteral("second")));
    }

    QString shop() const { return QDir(git_.repo()).filePath(QStringLiteral("shop.mdb")); }

    GitSandbox git_;
};

TEST_F(GitTest, DiffAndLogShowExactlyTheChangedLines) {
    twoCommits();
    // With --no-ext-diff git does not call the external driver but makes its own unified diff from
    // the converted text. The "--" marks shop.mdb as a path and not a revision.
    const GitSandbox::Result diff =
        git_.git({QStringLiteral("diff"), QStringLiteral("--no-ext-diff"), QStringLiteral("HEAD~1"),
                  QStringLiteral("--"), QStringLiteral("shop.mdb")});
    ASSERT_EQ(diff.exitCode, 0) << diff.err.toStdString();
    EXPECT_EQ(changedLines(diff.out), kExpectedChange) << diff.out.toStdString();
    // Git prints "Binary files ... differ" when it compares such a file without a text conversion,
    // so these words would mean that the conversion was not applied.
    EXPECT_FALSE(diff.out.contains("Binary files")) << diff.out.toStdString();
    // Every hunk is headed by the object it is in.
    for (const QString& heading : hunkHeadings(diff.out)) {
        EXPECT_TRUE(heading == QLatin1String("table Customers") ||
                    heading == QLatin1String("query qFiltered"))
            << heading.toStdString();
    }
    // The loop above also passes when there are no hunks at all. This check makes sure that
    // headings were found and that the query's change has its own.
    EXPECT_TRUE(hunkHeadings(diff.out).contains(QStringLiteral("query qFiltered")))
        << diff.out.toStdString();

    // The format %s leaves only the subject above each patch. The subjects "second" and "first"
    // start with neither sign, so changedLines passes over them.
    const GitSandbox::Result log =
        git_.git({QStringLiteral("log"), QStringLiteral("-p"), QStringLiteral("--format=%s"),
                  QStringLiteral("--"), QStringLiteral("shop.mdb")});
    ASSERT_EQ(log.exitCode, 0) << log.err.toStdString();
    QStringList everyLine = kExpectedChange;
    // The first commit adds the whole text, the second changes those lines.
    const QStringList logged = changedLines(log.out);
    // Git logs the newest commit first, so the first six signed lines belong to the second commit.
    // All that follow come from the first commit, where the file is new and can only have added
    // lines.
    EXPECT_EQ(logged.mid(0, kExpectedChange.size()), kExpectedChange) << log.out.toStdString();
    for (const QString& line : logged.mid(kExpectedChange.size())) {
        EXPECT_TRUE(line.startsWith(QLatin1Char('+'))) << line.toStdString();
    }
    // The loop would pass on an empty rest. This line is not among the six expected changes, so
    // finding it proves that the first commit's text was printed too.
    EXPECT_TRUE(logged.contains(QStringLiteral("+table Customers")));
}

TEST_F(GitTest, DiffRunsTheComparisonAsExternalDriver) {
    twoCommits();
    // Without --no-ext-diff git hands the pair of files to the configured external driver, so the
    // output checked below is the comparison's own report and not a unified diff by git.
    const GitSandbox::Result diff = git_.git({QStringLiteral("diff"), QStringLiteral("HEAD~1")});
    ASSERT_EQ(diff.exitCode, 0) << diff.err.toStdString();
    const QString out = text(diff.out);
    EXPECT_TRUE(out.startsWith(QLatin1String("skemvar-cli diff a/shop.mdb b/shop.mdb\n")))
        << diff.out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[database] a/shop.mdb"))) << diff.out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[changed field] Name"))) << diff.out.toStdString();
    // The value of the side being reported comes first and the other side's follows in brackets:
    // 50 in the old file, 80 in the new one.
    EXPECT_TRUE(out.contains(QLatin1String("Size: 50 [80]"))) << diff.out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("ByName"))) << diff.out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("-WHERE City = 'Oslo'"))) << diff.out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("+WHERE City = 'Bergen'"))) << diff.out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("1 changed field."))) << diff.out.toStdString();
    // Git gives an external driver temporary copies of committed versions. The report has to show
    // the repository names a/shop.mdb and b/shop.mdb instead of those paths.
    EXPECT_FALSE(out.contains(QLatin1String("/tmp/"))) << "a temporary file name showed";
    // A file added and a file deleted: their whole text, after + or -.
    ASSERT_TRUE(QFile::copy(shop(), QDir(git_.repo()).filePath(QStringLiteral("added.mdb"))));
    // The copy must be staged, because diff --cached compares the index with HEAD and would not
    // show an untracked file.
    ASSERT_TRUE(git_.git({QStringLiteral("add"), QStringLiteral("added.mdb")}).exitCode == 0);
    const GitSandbox::Result added = git_.git({QStringLiteral("diff"), QStringLiteral("--cached"),
                                               QStringLiteral("--"), QStringLiteral("added.mdb")});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_TRUE(text(added.out).startsWith(QLatin1String(
        "skemvar-cli diff /dev/null b/added.mdb\nnew file mode 100644\n+table Alpha\n")))
        << added.out.toStdString();
}

TEST_F(GitTest, AByteIdenticalFileUnderAnotherNameGivesTheSameText) {
    twoCommits();
    // QFile::copy does not create folders, so the target folder has to exist first.
    QDir(git_.repo()).mkpath(QStringLiteral("copies"));
    const QString other = QDir(git_.repo()).filePath(QStringLiteral("copies/Old Shop (2).accdb"));
    ASSERT_TRUE(QFile::copy(shop(), other));
    ASSERT_TRUE(git_.commitAll(QStringLiteral("copy")));
    // Identical bytes are one blob in git, but the path after "HEAD:" decides which attributes
    // apply. The second name thus checks that blanks, parentheses and the .accdb ending get the
    // same conversion.
    const GitSandbox::Result a = git_.git({QStringLiteral("cat-file"), QStringLiteral("--textconv"),
                                           QStringLiteral("HEAD:shop.mdb")});
    const GitSandbox::Result b = git_.git({QStringLiteral("cat-file"), QStringLiteral("--textconv"),
                                           QStringLiteral("HEAD:copies/Old Shop (2).accdb")});
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    ASSERT_EQ(b.exitCode, 0) << b.err.toStdString();
    EXPECT_TRUE(a.out.startsWith("table Alpha\n")) << a.out.toStdString();
    // Equal bytes also mean that no file name or path appears in the text, since the two names
    // differ.
    EXPECT_EQ(a.out, b.out);
    // The same as the command prints for the file in the work tree.
    const GitSandbox::Result direct = git_.cli(
        {QStringLiteral("schema"), QStringLiteral("--format"), QStringLiteral("text"), other});
    EXPECT_EQ(direct.out, a.out);
}

TEST_F(GitTest, APasswordProtectedFileWithoutItsPasswordIsOneLine) {
    ASSERT_EQ(git_.cli({QStringLiteral("git-setup")}).exitCode, 0);
    // The password contains ';' and '='. The last loop looks for "Sesame" alone, so it also finds
    // a password that was cut off at the semicolon.
    const QString password = QStringLiteral("Sesame;pwd=x");
    writeShop(1, QDir(git_.repo()).filePath(QStringLiteral("locked.accdb")), password);
    ASSERT_TRUE(git_.commitAll(QStringLiteral("locked")));
    writeShop(2, QDir(git_.repo()).filePath(QStringLiteral("locked.accdb")), password);
    ASSERT_TRUE(git_.commitAll(QStringLiteral("locked again")));
    // Git can keep a textconv result for each blob. The same blob is converted here with no
    // password, a wrong one and the right one, so with the cache on, a later run could return the
    // line kept from an earlier one.
    const QStringList textconv = {QStringLiteral("-c"),
                                  QStringLiteral("diff.access.cachetextconv=false"),
                                  QStringLiteral("cat-file"), QStringLiteral("--textconv"),
                                  QStringLiteral("HEAD:locked.accdb")};
    const GitSandbox::Result none = git_.git(textconv);
    // Git treats a failing textconv program as a fatal error. A locked file must therefore end
    // with exit code 0 and explain itself in its text, or log and diff would stop at it.
    ASSERT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_EQ(text(none.out), QLatin1String(cli::SchemaTextCommand::kNoPasswordLine) + '\n');
    // git log -p and git diff go on (never a prompt: standard input is closed).
    const GitSandbox::Result log = git_.git({QStringLiteral("log"), QStringLiteral("-p")});
    EXPECT_EQ(log.exitCode, 0) << log.err.toStdString();
    const GitSandbox::Result diff = git_.git({QStringLiteral("diff"), QStringLiteral("HEAD~1")});
    EXPECT_EQ(diff.exitCode, 0) << diff.err.toStdString();
    EXPECT_TRUE(diff.out.contains(cli::SchemaTextCommand::kNoPasswordLine))
        << diff.out.toStdString();

    // With the password from the environment, or from the file the
    // configuration names: the text, and never the password.
    git_.environment().insert(QStringLiteral("SKEMVAR_PASSWORD"), QStringLiteral("wrong"));
    EXPECT_EQ(text(git_.git(textconv).out),
              QLatin1String(cli::SchemaTextCommand::kWrongPasswordLine) + '\n');
    git_.environment().insert(QStringLiteral("SKEMVAR_PASSWORD"), password);
    const GitSandbox::Result fromEnvironment = git_.git(textconv);
    EXPECT_TRUE(fromEnvironment.out.startsWith("table Alpha\n"))
        << fromEnvironment.out.toStdString();
    // The variable has to go before the password file is tried; otherwise the text could still
    // come from the environment and the file would prove nothing.
    git_.environment().remove(QStringLiteral("SKEMVAR_PASSWORD"));
    const QString file = git_.path(QStringLiteral("password.txt"));
    // The file ends with a line break that is not part of the password. The equal output below
    // shows that it is not taken as one.
    ASSERT_TRUE(GitSandbox::writeFile(file, password.toUtf8() + "\n"));
    ASSERT_EQ(git_.git({QStringLiteral("config"), QStringLiteral("diff.access.passwordfile"), file})
                  .exitCode,
              0);
    const GitSandbox::Result fromFile = git_.git(textconv);
    EXPECT_EQ(fromFile.out, fromEnvironment.out);
    // Both commits are locked, so the size of each side can be shown only if the configured
    // password file reaches the external driver and opens both.
    const GitSandbox::Result comparison =
        git_.git({QStringLiteral("diff"), QStringLiteral("HEAD~1")});
    EXPECT_EQ(comparison.exitCode, 0) << comparison.err.toStdString();
    EXPECT_TRUE(comparison.out.contains("Size: 50 [80]")) << comparison.out.toStdString();
    // Standard output and standard error are both searched, for the runs without a password as
    // well as those with the right one.
    for (const GitSandbox::Result* r :
         {&none, &log, &diff, &fromEnvironment, &fromFile, &comparison}) {
        EXPECT_FALSE(r->out.contains("Sesame") || r->err.contains("Sesame"));
    }
}

}  // namespace

namespace {

// Two real versions of a given add-in, committed one after the other in a
// repository set up by git-setup: git diff shows what changed in their
// text (the later one dropped its registration table), each removed line
// one of the earlier text's and each added line one of the later's.
TEST_F(GitTest, TwoRealVersionsOfAGivenFile) {
    // The environment variable wins over the folder compiled in, so the files can be kept
    // elsewhere without a new build.
    const QString shared =
        qEnvironmentVariable("SKEMVAR_SHARED_DIR", QStringLiteral(SKEMVAR_SHARED_DIR));
    const QDir real(shared + QStringLiteral("/realdata"));
    const QString b = real.filePath(QStringLiteral("ace-app-addin-b.accda"));
    const QString c = real.filePath(QStringLiteral("ace-app-addin-c.accda"));
    if (!QFile::exists(b) || !QFile::exists(c))
        GTEST_SKIP() << "no real files in " << shared.toStdString();
    ASSERT_EQ(git_.cli({QStringLiteral("git-setup"), QStringLiteral("--local")}).exitCode, 0);
    const QString file = QDir(git_.repo()).filePath(QStringLiteral("Version-Control.accda"));
    ASSERT_TRUE(QFile::copy(b, file));
    ASSERT_TRUE(git_.commitAll(QStringLiteral("b")));
    // QFile::copy refuses to overwrite, so the earlier version is removed first. The name stays
    // the same, which makes the second commit a change to one file.
    ASSERT_TRUE(QFile::remove(file) && QFile::copy(c, file));
    ASSERT_TRUE(git_.commitAll(QStringLiteral("c")));
    // Prints a file's schema text directly, outside the repository, as a list of lines. This gives
    // a reference for the diff that does not pass through git.
    auto textOf = [&](const QString& path) {
        return QString::fromUtf8(
                   git_.cli({QStringLiteral("schema"), QStringLiteral("--git"), path}).out)
            .split(QLatin1Char('\n'));
    };
    const QStringList before = textOf(b);
    const QStringList after = textOf(c);
    const GitSandbox::Result diff = git_.git(
        {QStringLiteral("diff"), QStringLiteral("--no-ext-diff"), QStringLiteral("HEAD~1")});
    ASSERT_EQ(diff.exitCode, 0) << diff.err.toStdString();
    const QStringList changed = changedLines(diff.out);
    // An empty diff would pass the loop below, so one known removed line is required first.
    EXPECT_TRUE(changed.contains(QStringLiteral("-table USysRegInfo"))) << diff.out.toStdString();
    for (const QString& line : changed) {
        // A removed line is looked up in the earlier text and an added one in the later text;
        // mid(1) strips the sign. Only membership is checked, not position or completeness.
        const QStringList& side = line.startsWith(QLatin1Char('-')) ? before : after;
        EXPECT_TRUE(side.contains(line.mid(1))) << line.toStdString();
    }
    const GitSandbox::Result comparison =
        git_.git({QStringLiteral("diff"), QStringLiteral("HEAD~1")});
    ASSERT_EQ(comparison.exitCode, 0) << comparison.err.toStdString();
    EXPECT_TRUE(comparison.out.contains("[missing table] USysRegInfo"))
        << comparison.out.toStdString();
}

}  // namespace
