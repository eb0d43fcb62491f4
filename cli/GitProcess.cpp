#include "cli/GitProcess.h"

#include <QProcess>

namespace cli {

QString GitProcess::Result::text() const {
    QString t = QString::fromUtf8(out);
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t;
}

QString GitProcess::Result::failure() const {
    if (!problem.isEmpty()) return problem;
    QString t = QString::fromUtf8(err).trimmed();
    if (t.isEmpty()) t = QStringLiteral("git ended with exit status %1").arg(exitCode);
    return t;
}

GitProcess::Result GitProcess::run(const QStringList& args, const QString& workingDirectory) {
    Result r;
    QProcess git;
    if (!workingDirectory.isEmpty()) git.setWorkingDirectory(workingDirectory);
    git.setStandardInputFile(QProcess::nullDevice());
    git.start(QStringLiteral("git"), args);
    if (!git.waitForStarted(kTimeoutMs)) {
        r.problem = QStringLiteral("git could not be run: %1").arg(git.errorString());
        return r;
    }
    if (!git.waitForFinished(kTimeoutMs)) {
        git.kill();
        git.waitForFinished(kTimeoutMs);
        r.problem = QStringLiteral("git did not answer within %1 seconds: git %2")
                        .arg(kTimeoutMs / 1000)
                        .arg(args.join(QLatin1Char(' ')));
        return r;
    }
    r.out = git.readAllStandardOutput();
    r.err = git.readAllStandardError();
    if (git.exitStatus() != QProcess::NormalExit) {
        r.problem = QStringLiteral("git stopped: %1").arg(git.errorString());
        return r;
    }
    r.ran = true;
    r.exitCode = git.exitCode();
    return r;
}

}  // namespace cli
