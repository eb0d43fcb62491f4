#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace clitest {

// A home of its own for real git: a temporary folder with HOME,
// XDG_CONFIG_HOME and a repository in it, the system configuration off
// (GIT_CONFIG_NOSYSTEM), no password variables, no pager, and the
// skemvar-cli under test first on PATH, so that nothing reads or writes
// the configuration of whoever runs the tests.
class GitSandbox {
public:
    struct Result {
        int exitCode = -1;  // -1: did not finish, or crashed
        QByteArray out;
        QByteArray err;
    };

    GitSandbox();

    static bool gitInstalled();

    bool valid() const { return dir_.isValid(); }
    QString root() const { return dir_.path(); }
    QString repo() const { return dir_.filePath(QStringLiteral("repo")); }
    QString home() const { return dir_.filePath(QStringLiteral("home")); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QProcessEnvironment& environment() { return env_; }

    // git ARGS in the repository (or `dir`).
    Result git(const QStringList& args, const QString& dir = QString()) const;
    // skemvar-cli ARGS in the repository.
    Result cli(const QStringList& args, const QString& dir = QString()) const;
    // `git init` with user.name and user.email set in the repository.
    bool initRepository() const;
    // Adds every change and commits it; false when git fails.
    bool commitAll(const QString& message) const;

    static QByteArray readFile(const QString& path);
    static bool writeFile(const QString& path, const QByteArray& bytes);

private:
    Result run(const QString& program, const QStringList& args, const QString& dir) const;

    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

}  // namespace clitest
