#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cli {

// One run of git (the program "git" found on PATH), its arguments handed
// over as a list, never through a shell, with a time limit so that nothing
// waits on it for ever. Its standard input is closed.
class GitProcess {
public:
    // How long one run may take before it is killed.
    static constexpr int kTimeoutMs = 30000;

    struct Result {
        bool ran = false;  // started and ended by itself within the time limit
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
        QString problem;  // why it did not run, when it did not

        bool ok() const { return ran && exitCode == 0; }
        // Standard output without its last line end.
        QString text() const;
        // What went wrong, for a message: the problem, or git's own words.
        QString failure() const;
    };

    static Result run(const QStringList& args, const QString& workingDirectory = QString());
};

}  // namespace cli
