/*
 * Gives the tests a private place to run git and skemvar-cli as real processes. The constructor
 * lays out the folders and builds an environment that git() and cli() then pass to each process
 * through run(). Changes made through environment() therefore affect later calls only. Failures
 * are returned as an exit code or false, not asserted here, so the calling test has to check them.
 */
#include "tests/cli/GitSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace clitest {

GitSandbox::GitSandbox() : env_(QProcessEnvironment::systemEnvironment()) {
    QDir(root()).mkpath(QStringLiteral("home"));
    QDir(root()).mkpath(QStringLiteral("xdg"));
    QDir(root()).mkpath(QStringLiteral("repo"));
    // Inherited values of these could point git at another repository or configuration, or change
    // how it compares.
    for (const char* name :
         {"SKEMVAR_PASSWORD", "SKEMVAR_SOURCE_PASSWORD", "SKEMVAR_TARGET_PASSWORD", "GIT_DIR",
          "GIT_WORK_TREE", "GIT_INDEX_FILE", "GIT_EXTERNAL_DIFF", "GIT_CONFIG_PARAMETERS",
          "GIT_CONFIG_COUNT", "GIT_CONFIG_GLOBAL", "GIT_CONFIG_SYSTEM", "GIT_DIFF_OPTS",
          "GIT_CEILING_DIRECTORIES"}) {
        env_.remove(QLatin1String(name));
    }
    env_.insert(QStringLiteral("HOME"), home());
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("xdg")));
    env_.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    env_.insert(QStringLiteral("GIT_PAGER"), QStringLiteral("cat"));
    env_.insert(QStringLiteral("PAGER"), QStringLiteral("cat"));
    // Keeps messages untranslated, since tests compare their text.
    env_.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // git looks no further up than the sandbox for a repository.
    env_.insert(QStringLiteral("GIT_CEILING_DIRECTORIES"), root());
    // git-setup writes commands with the bare name skemvar-cli, so git must find it through PATH.
    // With the program in /b and a PATH of /usr/bin this gives /b:/usr/bin.
    const QString cliDir = QFileInfo(QStringLiteral(SKEMVAR_CLI)).absolutePath();
    env_.insert(QStringLiteral("PATH"),
                cliDir + QLatin1Char(':') + env_.value(QStringLiteral("PATH")));
}

bool GitSandbox::gitInstalled() {
    // Searches the PATH of the test process, not the one in env_.
    return !QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty();
}

GitSandbox::Result GitSandbox::run(const QString& program, const QStringList& args,
                                   const QString& dir) const {
    QProcess process;
    process.setProcessEnvironment(env_);
    process.setWorkingDirectory(dir.isEmpty() ? repo() : dir);
    // A program that asks for input gets end of file instead of waiting for the time limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, args);
    Result r;
    // Also false when the program could not be started. The result then keeps exitCode -1 and no
    // output.
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        return r;
    }
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit) r.exitCode = process.exitCode();
    return r;
}

GitSandbox::Result GitSandbox::git(const QStringList& args, const QString& dir) const {
    return run(QStringLiteral("git"), args, dir);
}

GitSandbox::Result GitSandbox::cli(const QStringList& args, const QString& dir) const {
    return run(QStringLiteral(SKEMVAR_CLI), args, dir);
}

bool GitSandbox::initRepository() const {
    // The identity is needed for commits, because the sandbox's HOME starts without one. The first
    // failing step ends the chain.
    return git({QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"),
                QStringLiteral("main")})
                   .exitCode == 0 &&
           git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Test")})
                   .exitCode == 0 &&
           git({QStringLiteral("config"), QStringLiteral("user.email"),
                QStringLiteral("test@example.org")})
                   .exitCode == 0;
}

bool GitSandbox::commitAll(const QString& message) const {
    // git commit fails when there is nothing to commit, so an unchanged tree gives false too.
    return git({QStringLiteral("add"), QStringLiteral("-A")}).exitCode == 0 &&
           git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message})
                   .exitCode == 0;
}

QByteArray GitSandbox::readFile(const QString& path) {
    QFile file(path);
    // A missing file reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

bool GitSandbox::writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace clitest
