// `skemvar-cli git-setup` with real git: what it writes, that --undo leaves
// every file as it was byte for byte, and that it leaves a driver it did
// not write alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cli/GitSetupCommand.h"
#include "tests/cli/GitSandbox.h"

namespace {

using clitest::GitSandbox;

// Each test gets a sandbox with a repository and filled global and system configuration files, so
// that all three scopes of git-setup can be written and compared without touching the machine's
// own.
class GitSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the tests may
        // rely on the repository being there.
        if (!GitSandbox::gitInstalled()) GTEST_SKIP() << "git is not installed";
        ASSERT_TRUE(git_.valid());
        ASSERT_TRUE(git_.initRepository());
        // Files that hold something already, as real ones do.
        ASSERT_TRUE(GitSandbox::writeFile(globalConfig(), "[user]\n\tname = Someone\n"));
        ASSERT_TRUE(GitSandbox::writeFile(systemConfig(), "[core]\n\tautocrlf = false\n"));
        // Both steps are needed for --system: the first points git at the sandbox's file, and the
        // second lifts the sandbox's ban, under which git would not read any system configuration.
        git_.environment().insert(QStringLiteral("GIT_CONFIG_SYSTEM"), systemConfig());
        git_.environment().remove(QStringLiteral("GIT_CONFIG_NOSYSTEM"));
    }

    QString localConfig() const { return git_.repo() + QStringLiteral("/.git/config"); }
    QString globalConfig() const { return git_.home() + QStringLiteral("/.gitconfig"); }
    QString systemConfig() const { return git_.path(QStringLiteral("gitconfig-system")); }
    QString attributes() const { return git_.repo() + QStringLiteral("/.gitattributes"); }

    // Reads one scope only, so a value set in another scope cannot hide a missing one. A key that
    // is not set gives an empty string, because git then prints nothing.
    QString get(const QString& key, const QString& scope) const {
        return QString::fromUtf8(git_.git({QStringLiteral("config"), scope, key}).out).trimmed();
    }

    GitSandbox git_;
};

// Six rounds, two states of .gitattributes by three scopes, share one repository. Each round must
// end with the files as it found them, or the next one starts from the wrong state.
TEST_F(GitSetupTest, SetUpThenUndoLeavesEveryScopeAsItWas) {
    struct Case {
        const char* scope;
        QString file;
    };
    const Case cases[] = {
        {"--local", localConfig()}, {"--global", globalConfig()}, {"--system", systemConfig()}};
    // The round without .gitattributes has to come first, since the file written for the second
    // round stays.
    for (const bool attributesBefore : {false, true}) {
        if (attributesBefore) {
            ASSERT_TRUE(GitSandbox::writeFile(attributes(), "*.png binary\n"));
        }
        for (const Case& c : cases) {
            const QString scope = QLatin1String(c.scope);
            const QByteArray before = GitSandbox::readFile(c.file);
            // Empty in the first three rounds, where the file does not exist.
            const QByteArray attributesBytes = GitSandbox::readFile(attributes());
            const GitSandbox::Result setup = git_.cli({QStringLiteral("git-setup"), scope});
            ASSERT_EQ(setup.exitCode, 0) << c.scope << ": " << setup.err.toStdString();
            EXPECT_EQ(get(QStringLiteral("diff.access.textconv"), scope),
                      QStringLiteral("skemvar-cli schema --format text --git"));
            EXPECT_EQ(get(QStringLiteral("difftool.skemvar.cmd"), scope),
                      QStringLiteral("skemvar \"$LOCAL\" \"$REMOTE\""));
            EXPECT_EQ(get(QStringLiteral("diff.access.binary"), scope), QStringLiteral("true"));
            EXPECT_EQ(get(QStringLiteral("diff.access.cachetextconv"), scope),
                      QStringLiteral("true"));
            // Only the beginning is compared, because --exit-zero may follow, depending on the
            // version of the git that is installed.
            EXPECT_TRUE(get(QStringLiteral("diff.access.command"), scope)
                            .startsWith(QLatin1String("skemvar-cli diff --git")));
            // Only the local scope has a work tree to put attributes in. For the other two,
            // .gitattributes must stay as it was and the output must not mention it.
            const bool local = scope == QLatin1String("--local");
            const QByteArray attributesNow = GitSandbox::readFile(attributes());
            EXPECT_EQ(attributesNow.contains("*.accdb diff=access\n"), local) << c.scope;
            EXPECT_EQ(setup.out.contains(".gitattributes"), local) << setup.out.toStdString();
            if (local) {
                // Lines that were there before stay first and unchanged, and git-setup's own come
                // after them. With no file before, this holds trivially and the loop below does
                // the checking.
                EXPECT_TRUE(attributesNow.startsWith(attributesBytes));
                for (const QString& line : cli::GitSetupCommand::attributeLines()) {
                    EXPECT_TRUE(attributesNow.contains(line.toUtf8() + '\n'));
                }
                // git sees the driver on a database file.
                const QString check = QString::fromUtf8(
                    git_.git({QStringLiteral("check-attr"), QStringLiteral("diff"),
                              QStringLiteral("app.accde")})
                        .out);
                // check-attr prints path, attribute and value. It matches the name against the
                // patterns alone, so app.accde need not exist.
                EXPECT_EQ(check.trimmed(), QStringLiteral("app.accde: diff: access"));
            }
            // Twice is the same as once.
            const QByteArray once = GitSandbox::readFile(c.file);
            ASSERT_EQ(git_.cli({QStringLiteral("git-setup"), scope}).exitCode, 0);
            // A second run must not add a section, a value or an attribute line again.
            EXPECT_EQ(GitSandbox::readFile(c.file), once) << c.scope;
            EXPECT_EQ(GitSandbox::readFile(attributes()), attributesNow) << c.scope;

            const GitSandbox::Result undo =
                git_.cli({QStringLiteral("git-setup"), scope, QStringLiteral("--undo")});
            ASSERT_EQ(undo.exitCode, 0) << undo.err.toStdString();
            EXPECT_EQ(GitSandbox::readFile(c.file), before) << c.scope;
            EXPECT_EQ(GitSandbox::readFile(attributes()), attributesBytes) << c.scope;
            // readFile() cannot tell a missing file from an empty one, so existence is checked
            // separately: a .gitattributes that git-setup created must be deleted, and one that
            // was there must stay.
            EXPECT_EQ(QFile::exists(attributes()), attributesBefore) << c.scope;
            // Nothing left to undo.
            const GitSandbox::Result again =
                git_.cli({QStringLiteral("git-setup"), scope, QStringLiteral("--undo")});
            // An undo that finds nothing is a success, so it can be repeated without harm to the
            // files.
            EXPECT_EQ(again.exitCode, 0);
            EXPECT_TRUE(again.out.contains("nothing of git-setup's")) << again.out.toStdString();
            EXPECT_EQ(GitSandbox::readFile(c.file), before) << c.scope;
        }
    }
}

TEST_F(GitSetupTest, RefusesADriverItDidNotWrite) {
    struct Case {
        const char* label;
        QStringList foreign;  // git config KEY VALUE, in the repository
    };
    // The second case sets the very value git-setup would write, as the test above shows for
    // diff.access.binary. It is refused all the same, so a matching value alone does not make the
    // driver git-setup's own.
    const Case cases[] = {
        {"a textconv of its own", {QStringLiteral("diff.access.textconv"), QStringLiteral("cat")}},
        {"only a binary flag", {QStringLiteral("diff.access.binary"), QStringLiteral("true")}},
        {"a difftool of that name",
         {QStringLiteral("difftool.skemvar.cmd"), QStringLiteral("meld \"$LOCAL\" \"$REMOTE\"")}},
    };
    const QByteArray clean = GitSandbox::readFile(localConfig());
    for (const Case& c : cases) {
        // Puts back the configuration as git init and the identity left it. Otherwise the keys of
        // earlier cases would pile up, and a later case could be refused because of them.
        ASSERT_TRUE(GitSandbox::writeFile(localConfig(), clean));
        ASSERT_EQ(git_.git(QStringList{QStringLiteral("config")} + c.foreign).exitCode, 0);
        const QByteArray before = GitSandbox::readFile(localConfig());
        const GitSandbox::Result setup =
            git_.cli({QStringLiteral("git-setup"), QStringLiteral("--local")});
        // The refusal has to come before the first write: neither the configuration nor
        // .gitattributes may show a trace of the attempt.
        EXPECT_EQ(setup.exitCode, 2) << c.label;
        EXPECT_TRUE(setup.err.contains("did not write"))
            << c.label << ": " << setup.err.toStdString();
        EXPECT_TRUE(setup.err.contains("nothing was changed")) << setup.err.toStdString();
        EXPECT_EQ(GitSandbox::readFile(localConfig()), before) << c.label;
        EXPECT_FALSE(QFile::exists(attributes())) << c.label;
        const GitSandbox::Result undo =
            git_.cli({QStringLiteral("git-setup"), QStringLiteral("--undo")});
        // Unlike setup, undo does not fail on a foreign driver. It leaves the driver in place and
        // says so.
        EXPECT_EQ(undo.exitCode, 0) << c.label;
        EXPECT_TRUE(undo.out.contains("left [")) << undo.out.toStdString();
        EXPECT_EQ(GitSandbox::readFile(localConfig()), before) << c.label;
    }
}

// Without a scope git-setup works on the local configuration. The test then plays a user who edits
// one of the written values and adds a key of their own to the same section.
TEST_F(GitSetupTest, UndoLeavesWhatWasChangedSinceAndWhatWasAdded) {
    ASSERT_EQ(git_.cli({QStringLiteral("git-setup")}).exitCode, 0);
    ASSERT_EQ(
        git_.git({QStringLiteral("config"), QStringLiteral("diff.access.textconv"),
                  QStringLiteral("skemvar-cli schema --format text --git --password-file /k")})
            .exitCode,
        0);
    // git-setup does not write this key, so undo has no claim on it although it sits in the [diff
    // "access"] section.
    ASSERT_EQ(git_.git({QStringLiteral("config"), QStringLiteral("diff.access.passwordfile"),
                        QStringLiteral("/k")})
                  .exitCode,
              0);
    const GitSandbox::Result undo =
        git_.cli({QStringLiteral("git-setup"), QStringLiteral("--undo")});
    ASSERT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    // The edited value is kept and named in the output, and the command still succeeds.
    EXPECT_TRUE(
        undo.out.contains("left in the local configuration (changed since git-setup wrote "
                          "it): diff.access.textconv"))
        << undo.out.toStdString();
    EXPECT_EQ(get(QStringLiteral("diff.access.passwordfile"), QStringLiteral("--local")),
              QStringLiteral("/k"));
    // Entries that still hold what git-setup wrote are removed, even though others in the same
    // section stay.
    EXPECT_TRUE(get(QStringLiteral("diff.access.binary"), QStringLiteral("--local")).isEmpty());
    EXPECT_TRUE(get(QStringLiteral("difftool.skemvar.cmd"), QStringLiteral("--local")).isEmpty());
}

// Calls the class directly, so it needs neither git nor a sandbox, and can try versions other than
// the installed one.
TEST(GitSetupCommand, TheExternalDriverExitsZeroForAGitThatStopsAtOne) {
    struct Case {
        const char* version;
        bool knows;
    };
    // The boundary is 2.45. Parts must be compared as numbers: as text, 2.9 would sort after 2.45.
    // 3.0.0 has a smaller minor number but a larger major one, and the Windows version carries
    // extra parts at its end. Text without a version counts as a git that does not know the
    // setting.
    const Case cases[] = {{"git version 2.39.5", false},
                          {"git version 2.9.1", false},
                          {"git version 2.44.2", false},
                          {"git version 2.45.0", true},
                          {"git version 2.50.1.windows.1", true},
                          {"git version 3.0.0", true},
                          {"not a version", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(cli::GitSetupCommand::knowsTrustExitCode(QLatin1String(c.version)), c.knows)
            << c.version;
    }
    // Gives an empty string when the entry is missing, which fails both comparisons below.
    auto command = [](bool knows) {
        for (const auto& e : cli::GitSetupCommand::entries(knows)) {
            if (e.key == QLatin1String("diff.access.command")) return e.value;
        }
        return QString();
    };
    EXPECT_EQ(command(true), QStringLiteral("skemvar-cli diff --git"));
    // A git without trustExitCode would take status 1, which only means differences, as a failure
    // and stop at the first changed file.
    EXPECT_EQ(command(false), QStringLiteral("skemvar-cli diff --git --exit-zero"));
}

TEST_F(GitSetupTest, UsageErrors) {
    struct Case {
        QStringList args;
        const char* message;
    };
    // Two scopes at once are refused rather than letting the last one win, and an unknown argument
    // is named in the message.
    const Case cases[] = {
        {{QStringLiteral("--local"), QStringLiteral("--global")}, "give one of"},
        {{QStringLiteral("--force")}, "unknown argument '--force'"},
    };
    for (const Case& c : cases) {
        const GitSandbox::Result r = git_.cli(QStringList{QStringLiteral("git-setup")} + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // --local outside a repository.
    const GitSandbox::Result outside =
        git_.cli({QStringLiteral("git-setup"), QStringLiteral("--local")}, git_.home());
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_TRUE(outside.err.contains("--local needs a git repository"))
        << outside.err.toStdString();
}

}  // namespace
