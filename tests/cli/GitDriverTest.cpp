// `skemvar-cli diff --git`, called as git calls diff.<driver>.command:
// the forms of git's arguments, and diff(1)'s exit status.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/cli/GitSandbox.h"
#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/DescriptionReader.h"

namespace {

using clitest::GitSandbox;

// Forty digits each, the length of a SHA-1 object name. The cases pair kHex1 with old_, and kHex2
// with a second side whose content differs or cannot be read.
const char* const kHex1 = "1111111111111111111111111111111111111111";
const char* const kHex2 = "2222222222222222222222222222222222222222";
const char* const kNullHex = "0000000000000000000000000000000000000000";

class GitDriverTest : public ::testing::Test {
protected:
    // The two databases differ only in the size of the text column Name, 50 against 80, so every
    // difference the driver reports between them comes from that. The folder has to be valid
    // before a path is taken from it.
    void SetUp() override {
        ASSERT_TRUE(git_.valid());
        old_ = git_.path(QStringLiteral("Ab12_old.mdb"));
        new_ = git_.path(QStringLiteral("Cd34_new.mdb"));
        write(old_, "50");
        write(new_, "80");
    }

    // Every @ in the description is replaced by `size`, so the JSON must not hold another one.
    static void write(const QString& path, const char* size) {
        QByteArray json = R"({"tables": [{"name": "T", "columns": [
            {"name": "ID", "type": "Long"}, {"name": "Name", "type": "Text", "size": @}]}]})";
        json.replace("@", size);
        mkmdb::writeDatabase(mkmdb::DescriptionReader::parse(json, QStringLiteral("t")), path);
    }

    // The folder is passed explicitly because an empty one would make GitSandbox run the command
    // in the repository.
    GitSandbox::Result driver(const QStringList& args) const {
        return git_.cli(QStringList{QStringLiteral("diff"), QStringLiteral("--git")} + args,
                        git_.root());
    }

    // googletest makes a new fixture for each test, so each gets its own folder, which goes away
    // with this member.
    GitSandbox git_;
    QString old_;
    QString new_;
};

TEST_F(GitDriverTest, SevenArgumentsGiveTheComparisonAndDiffsExitStatus) {
    // The order is path, then file, object name and mode of the old side, then the same three of
    // the new side. The headings must come from the path with a/ and b/ in front, not from the
    // files that are read.
    const QString hex1 = QLatin1String(kHex1);
    const QString hex2 = QLatin1String(kHex2);
    const QString mode = QStringLiteral("100644");
    const GitSandbox::Result changed =
        driver({QStringLiteral("db/app.mdb"), old_, hex1, mode, new_, hex2, mode});
    EXPECT_EQ(changed.exitCode, 1) << changed.err.toStdString();
    const QString out = QString::fromUtf8(changed.out);
    EXPECT_TRUE(out.startsWith(QLatin1String("skemvar-cli diff a/db/app.mdb b/db/app.mdb\n")));
    EXPECT_TRUE(out.contains(QLatin1String("[database] a/db/app.mdb\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[database] b/db/app.mdb\n"))) << out.toStdString();
    // The source's value comes first and the target's follows in brackets. Exit status 1 above
    // means that differences were found, as in diff(1).
    EXPECT_TRUE(out.contains(QLatin1String("Size: 50 [80]"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("Ab12")) || out.contains(QLatin1String("Cd34")))
        << "a temporary file's name showed";

    // `starts` is only the beginning of the expected output; what follows it is left open.
    struct Case {
        const char* label;
        QStringList args;
        int exit;
        const char* starts;
    };
    // Without trustExitCode git takes any status but 0 as a failure of the external command and
    // stops the whole diff. That is why --exit-zero gives 0 for a pair that differs, and why the
    // unmerged path and the unreadable side are reported on standard output with status 0. With
    // the null object name the ids no longer show that the contents agree, so that case expects
    // the comparison's own first line, and still 0 because both sides are the same file.
    const Case cases[] = {
        {"--exit-zero for a git without trustExitCode",
         {QStringLiteral("--exit-zero"), QStringLiteral("app.mdb"), old_, hex1, mode, new_, hex2,
          mode},
         0,
         "skemvar-cli diff a/app.mdb b/app.mdb\n"},
        {"the same content",
         {QStringLiteral("app.mdb"), old_, hex1, mode, old_, hex1, mode},
         0,
         "skemvar-cli diff a/app.mdb b/app.mdb\n"},
        {"the same content, the work tree's not hashed",
         {QStringLiteral("app.mdb"), old_, hex1, mode, old_, QLatin1String(kNullHex), mode},
         0,
         "skemvar-cli diff a/app.mdb b/app.mdb\nObjects Missed"},
        {"a mode changed",
         {QStringLiteral("app.mdb"), old_, hex1, mode, old_, hex1, QStringLiteral("100755")},
         0,
         "skemvar-cli diff a/app.mdb b/app.mdb\nold mode 100644\nnew mode 100755\n"},
        {"a new file",
         {QStringLiteral("app.mdb"), QStringLiteral("/dev/null"), QLatin1String(kNullHex),
          QStringLiteral("."), new_, hex2, mode},
         1,
         "skemvar-cli diff /dev/null b/app.mdb\nnew file mode 100644\n+table T\n+  field ID: "},
        {"a deleted file",
         {QStringLiteral("app.mdb"), old_, hex1, mode, QStringLiteral("/dev/null"),
          QLatin1String(kNullHex), QStringLiteral(".")},
         1,
         "skemvar-cli diff a/app.mdb /dev/null\ndeleted file mode 100644\n-table T\n"},
        {"a rename (nine arguments)",
         {QStringLiteral("old.mdb"), old_, hex1, mode, new_, hex2, mode, QStringLiteral("new.mdb"),
          QStringLiteral("similarity index 90%\nrename from old.mdb\nrename to new.mdb\n")},
         1,
         "skemvar-cli diff a/old.mdb b/new.mdb\nsimilarity index 90%\nrename from old.mdb\n"
         "rename to new.mdb\nObjects Missed"},
        {"an unmerged path",
         {QStringLiteral("app.mdb")},
         0,
         "skemvar-cli diff: app.mdb: unmerged\n"},
        {"a damaged side",
         {QStringLiteral("app.mdb"), old_, hex1, mode, git_.path(QStringLiteral("nothing.mdb")),
          hex2, mode},
         0,
         "skemvar-cli diff a/app.mdb b/app.mdb\nb/app.mdb: unreadable database: "},
    };
    for (const Case& c : cases) {
        const GitSandbox::Result r = driver(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.label << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(c.starts)) << c.label << ":\n" << r.out.toStdString();
        // Both databases lie under root(), so this one check covers the temporary paths of either
        // side.
        EXPECT_FALSE(r.out.contains(git_.root().toUtf8())) << c.label << ": a path showed";
    }
}

// One, seven and nine arguments are the accepted forms; the counts here lie around them. Status 2
// keeps a wrong call apart from 0 (no difference) and 1 (differences).
TEST_F(GitDriverTest, AnyOtherNumberOfArgumentsIsAnError) {
    for (const int count : {0, 2, 6, 8, 10}) {
        QStringList args;
        for (int i = 0; i < count; ++i) args << QStringLiteral("x");
        const GitSandbox::Result r = driver(args);
        EXPECT_EQ(r.exitCode, 2) << count;
        EXPECT_TRUE(r.err.contains("--git expects git's arguments")) << r.err.toStdString();
    }
}

}  // namespace
