#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// Runs skemvar-cli's commands in the test process, as the CLI tests do
// with the databases mkmdb writes and the snapshots they write by hand.
namespace clitest {

// A command's exit code and what it wrote to standard output and error.
struct CliResult {
    int code;
    QString out;
    QString err;
};

// `command` (cli::runDiff, cli::runSchema, ...) on `args`, as skemvar-cli
// runs it.
template <typename Command>
CliResult run(Command command, const QStringList& args) {
    QString out;
    QString err;
    int code;
    {
        QTextStream o(&out);
        QTextStream e(&err);
        code = command(args, o, e);
    }
    return {code, out, err};
}

// `skemvar-cli diff --quiet` on `args`.
CliResult diff(QStringList args);

// A folder of the build tree for one test file's databases and snapshots,
// "tests/cli/<prefix>-XXXXXX": made on first use, removed when the tests
// end.
QString workFolder(const QString& prefix);

}  // namespace clitest
