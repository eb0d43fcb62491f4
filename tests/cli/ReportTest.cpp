// The reports for people: the HTML page (checked with a real HTML checker),
// Markdown, the text summary line, --help and --version, and the progress
// line that only a terminal sees.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/DiffCommand.h"
#include "cli/ProgressLine.h"
#include "cli/SchemaCommand.h"
#include "platform/dao/DaoServers.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

QString workFolder() {
    static QTemporaryDir dir(QStringLiteral(SKEMVAR_BINARY_DIR "/tests/cli/report-XXXXXX"));
    return dir.path();
}
const QString kWork = workFolder();

struct Result {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Result runCli(const QStringList& args, const QProcessEnvironment& env = {}) {
    QProcess process;
    process.setWorkingDirectory(kWork);
    if (!env.isEmpty()) process.setProcessEnvironment(env);
    process.start(QStringLiteral(SKEMVAR_CLI), args);
    Result r;
    if (!process.waitForFinished(120000)) return r;
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

mkmdb::TableDesc table(const char* name, QList<mkmdb::ColumnDesc> columns) {
    mkmdb::TableDesc t;
    t.name = QString::fromUtf8(name);
    t.columns = std::move(columns);
    return t;
}

class Reports : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dao::registerServers();
        using mkmdb::ColumnDesc;
        using mkmdb::ColumnType;
        // Names that HTML and Markdown must escape, and one of each kind of
        // difference.
        mkmdb::DatabaseDesc a;
        a.tables = {table("Only <A> & *stars*", {ColumnDesc("ID", ColumnType::Long)}),
                    table("Orders", {ColumnDesc("ID", ColumnType::Long),
                                     ColumnDesc("Note_1", ColumnType::Memo),
                                     ColumnDesc("Price", ColumnType::Currency)})};
        mkmdb::DatabaseDesc b;
        b.tables = {table("Orders", {ColumnDesc("ID", ColumnType::Long),
                                     ColumnDesc("Price", ColumnType::Double),
                                     ColumnDesc("Extra", ColumnType::Text, 20)}),
                    table("- list", {ColumnDesc("ID", ColumnType::Long)})};
        mkmdb::writeDatabase(a, QDir(kWork).filePath(QStringLiteral("a.mdb")));
        mkmdb::writeDatabase(b, QDir(kWork).filePath(QStringLiteral("b.mdb")));
    }

    static QProcessEnvironment fixedTime() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1800000000"));
        return env;
    }
};

// A changed module's code in HTML: the added and removed lines coloured and
// labelled, not told apart by their first character alone; the page still
// valid.
TEST_F(Reports, HtmlColoursAndLabelsTheLinesOfAModulesCodeDiff) {
    const QString scenario = QStringLiteral(SKEMVAR_SOURCE_DIR "/tests/cli/diff/vba-modules/");
    const Result r =
        runCli({QStringLiteral("diff"), QStringLiteral("--format"), QStringLiteral("html"),
                scenario + QStringLiteral("source.snapshot.json"),
                scenario + QStringLiteral("target.snapshot.json")},
               fixedTime());
    ASSERT_EQ(r.code, 1) << r.err.toStdString();
    const QString html = QString::fromUtf8(r.out);
    EXPECT_TRUE(html.contains(QStringLiteral("<li class=\"i24 sa\">+    Total = a + b + 1</li>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<li class=\"i24 sr\">-    Total = a + b</li>")));
    EXPECT_TRUE(html.contains(QStringLiteral(".sa::after{content:\"added\"}")));
    EXPECT_TRUE(html.contains(QStringLiteral(".sr::after{content:\"removed\"}")));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<tr><th scope=\"row\">Modules differing</th><td class=\"num\" colspan=\"2\">5</td>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><th scope=\"row\">Code lines passed over (letter case only)</th>"
                       "<td class=\"num\" colspan=\"2\">3</td>")));
    const QString file = QDir(kWork).filePath(QStringLiteral("modules.html"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(r.out);
    }
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"), {QStringLiteral("-errors"), QStringLiteral("-q"), file});
    ASSERT_TRUE(tidy.waitForFinished(60000));
    EXPECT_EQ(tidy.exitCode(), 0) << tidy.readAllStandardError().toStdString();
}

TEST_F(Reports, HtmlIsOneValidSelfContainedPage) {
    const Result r =
        runCli({QStringLiteral("diff"), QStringLiteral("--format"), QStringLiteral("html"),
                QStringLiteral("--all-trees"), QStringLiteral("a.mdb"), QStringLiteral("b.mdb")},
               fixedTime());
    ASSERT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QString html = QString::fromUtf8(r.out);
    const QString file = QDir(kWork).filePath(QStringLiteral("report.html"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(r.out);
    }
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"), {QStringLiteral("-errors"), QStringLiteral("-q"), file});
    ASSERT_TRUE(tidy.waitForFinished(60000)) << "tidy did not run; is Debian's tidy installed?";
    EXPECT_EQ(tidy.exitCode(), 0) << tidy.readAllStandardError().toStdString();

    // Nothing is fetched: no links, sources or scripts; the pictures are
    // in the page itself.
    for (const char* absent : {"src=", "href=", "<script", "<link", "http:", "https:", "@import"}) {
        EXPECT_FALSE(html.contains(QLatin1String(absent))) << absent;
    }
    EXPECT_EQ(html.count(QStringLiteral("url(data:image/png;base64,")), 44);
    for (const char* present :
         {"<td>a.mdb</td>", "<td>b.mdb</td>", "2027-01-15T08:00:00Z",
          "Only &lt;A&gt; &amp; *stars*", "Objects Missed or Diffrent in Target Database:",
          "Objects Missed or Diffrent in Source Database:", "Source Database:",
          "Summary: 1 table only in source, 1 only in target; 1 field only in source, 1 only in "
          "target; 1 changed field.",
          "<summary><span class=\"i3 cf\">Price</span></summary>",
          "<li class=\"i2 mf\">Note_1</li>",
          "<li class=\"i1 mt\">Only &lt;A&gt; &amp; *stars*</li>",
          "<li class=\"i4\">Type: 5 [7]</li>"}) {
        EXPECT_TRUE(html.contains(QLatin1String(present))) << present;
    }
    // The difference trees open their roots only; tables stay closed.
    EXPECT_TRUE(
        html.contains(QLatin1String("<li><details open><summary><span class=\"i0\">a.mdb</span>")));
    EXPECT_TRUE(
        html.contains(QLatin1String("<li><details><summary><span class=\"i1\">Orders</span>")));
}

TEST_F(Reports, MarkdownAndTextEndWithTheSummary) {
    const Result md =
        runCli({QStringLiteral("diff"), QStringLiteral("--objects"), QStringLiteral("tables"),
                QStringLiteral("--format"), QStringLiteral("markdown"), QStringLiteral("a.mdb"),
                QStringLiteral("b.mdb")},
               fixedTime());
    ASSERT_EQ(md.code, 1) << md.err.toStdString();
    const QString text = QString::fromUtf8(md.out);
    for (const char* present :
         {"| Made | 2027-01-15T08:00:00Z |", "| Tables | 1 | 1 |", "| Fields | 1 | 1 |",
          "## Objects Missed or Diffrent in Target Database:\n\n- a.mdb *(database)*\n"
          "  - Only \\<A\\> \\& \\*stars\\* *(missing table)*\n",
          "  - \\- list *(missing table)*\n", "    - Note\\_1 *(missing field)*\n",
          "      - Type: 5 \\[7\\] *(difference)*\n",
          "**Summary: 1 table only in source, 1 only in target; 1 field only in source, 1 only "
          "in target; 1 changed field.**"}) {
        EXPECT_TRUE(text.contains(QLatin1String(present))) << present << "\n" << text.toStdString();
    }

    const Result plain =
        runCli({QStringLiteral("diff"), QStringLiteral("--objects"), QStringLiteral("tables"),
                QStringLiteral("a.mdb"), QStringLiteral("b.mdb")});
    EXPECT_TRUE(
        plain.out.endsWith("\n\nSummary: 1 table only in source, 1 only in target; 1 field "
                           "only in source, 1 only in target; 1 changed field.\n"))
        << plain.out.toStdString();
}

TEST_F(Reports, EachCommandHasHelpAndVersion) {
    const QRegularExpression version(QStringLiteral("^skemvar-cli \\d+\\.\\d+\\.\\d+\n$"));
    for (const QStringList& prefix : {QStringList{}, QStringList{QStringLiteral("diff")},
                                      QStringList{QStringLiteral("schema")}}) {
        SCOPED_TRACE(prefix.join(QLatin1Char(' ')).toStdString());
        const Result help = runCli(prefix + QStringList{QStringLiteral("--help")});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.out.contains("usage: skemvar-cli")) << help.out.toStdString();
        EXPECT_TRUE(help.err.isEmpty());
        const Result v = runCli(prefix + QStringList{QStringLiteral("--version")});
        EXPECT_EQ(v.code, 0);
        EXPECT_TRUE(version.match(QString::fromUtf8(v.out)).hasMatch()) << v.out.toStdString();
    }
    const Result help = runCli({QStringLiteral("diff"), QStringLiteral("-h")});
    for (const char* present :
         {"--source-password-file", "--password-file", "SKEMVAR_PASSWORD", "process list",
          "--format text|json|html|markdown", "--quiet", "--objects LIST|all"}) {
        EXPECT_TRUE(help.out.contains(present)) << present;
    }
    // The usage lists every option of diff.
    const Result usage = runCli({QStringLiteral("--help")});
    for (const char* present : {"--properties LIST|all|none", "--objects LIST|all", "--format",
                                "--all-trees", "--quiet", "--password-file"}) {
        EXPECT_TRUE(usage.out.contains(present)) << present << "\n" << usage.out.toStdString();
    }
    // Both commands name themselves alike in their messages.
    for (const char* command : {"schema", "diff"}) {
        const Result bad = runCli({QLatin1String(command), QStringLiteral("--bogus")});
        EXPECT_EQ(bad.code, 2);
        EXPECT_TRUE(bad.err.startsWith(QByteArray("skemvar-cli ") + command + ": "))
            << bad.err.toStdString();
    }
    // `--` ends the options: a file may start with a dash.
    QFile::copy(QDir(kWork).filePath(QStringLiteral("a.mdb")),
                QDir(kWork).filePath(QStringLiteral("-dash.mdb")));
    EXPECT_EQ(
        runCli({QStringLiteral("schema"), QStringLiteral("--"), QStringLiteral("-dash.mdb")}).code,
        0);
    EXPECT_EQ(runCli({QStringLiteral("diff"), QStringLiteral("--"), QStringLiteral("-dash.mdb"),
                      QStringLiteral("a.mdb")})
                  .code,
              0);
}

TEST(ProgressLine, ShowsOnlyAfterTheDelayAndIsErasedAtTheEnd) {
    QString err;
    qint64 now = 0;
    {
        QTextStream stream(&err);
        cli::ProgressLine line(stream, true, [&] { return now; });
        line.update(QStringLiteral("early"));
        EXPECT_TRUE(err.isEmpty());
        now = cli::ProgressLine::kDelayMs;
        line.update(QStringLiteral("table 1 of 9"));
        now += 1;
        line.update(QStringLiteral("too soon"));
        line.update(QStringLiteral("new step"), true);
        now += cli::ProgressLine::kRedrawMs;
        line.update(QStringLiteral("table 5 of 9"));
        line.finish();
        line.finish();
    }
    EXPECT_EQ(err,
              QStringLiteral("\rtable 1 of 9\x1b[K\rnew step\x1b[K\rtable 5 of 9\x1b[K\r\x1b[K"));

    // Not a terminal, or --quiet: nothing, however long it takes.
    QString quiet;
    {
        QTextStream stream(&quiet);
        cli::ProgressLine line(stream, false, [] { return qint64(60000); });
        line.update(QStringLiteral("x"), true);
    }
    EXPECT_TRUE(quiet.isEmpty());
}

TEST_F(Reports, NoProgressWhenStandardErrorIsNotATerminal) {
    // QProcess gives the command a pipe for standard error.
    const Result r =
        runCli({QStringLiteral("diff"), QStringLiteral("a.mdb"), QStringLiteral("a.mdb")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

}  // namespace
