/*
 * Runs the diff command inside the test process with --quiet appended, and hands out one temporary
 * folder for each prefix from a table that lives until the process ends.
 */
#include "tests/cli/CliRun.h"

#include <QHash>
#include <QTemporaryDir>
#include <memory>

#include "cli/DiffCommand.h"

namespace clitest {

CliResult diff(QStringList args) {
    return run(cli::runDiff, args << QStringLiteral("--quiet"));
}

QString workFolder(const QString& prefix) {
    static QHash<QString, std::shared_ptr<QTemporaryDir>> folders;
    // A reference, so that the assignment below fills the table's own entry.
    std::shared_ptr<QTemporaryDir>& dir = folders[prefix];
    if (!dir) {
        dir = std::make_shared<QTemporaryDir>(QStringLiteral(SKEMVAR_BINARY_DIR "/tests/cli/") +
                                              prefix + QStringLiteral("-XXXXXX"));
    }
    return dir->path();
}

}  // namespace clitest
