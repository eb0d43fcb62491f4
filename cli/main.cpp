#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/CliVersion.h"
#include "cli/DiffCommand.h"
#include "cli/GitDiffCommand.h"
#include "cli/GitSetupCommand.h"
#include "cli/SchemaCommand.h"
#include "cli/StandardOutput.h"
#include "platform/dao/DaoServers.h"
#include "schema/MessageText.h"

namespace {

const char* const kUsage =
    "usage: skemvar-cli schema [--format json|text] [--git]\n"
    "                          [--password-file FILE | --password P] [--] FILE\n"
    "       skemvar-cli diff [--source-password-file FILE] [--target-password-file FILE]\n"
    "                        [--password-file FILE] [--properties LIST|all|none]\n"
    "                        [--objects LIST|all] [--code-case ignore|exact] [--form-noise]\n"
    "                        [--format text|json|html|markdown] [--all-trees] [--quiet]\n"
    "                        SOURCE TARGET\n"
    "       skemvar-cli diff --git [--exit-zero] PATH OLD-FILE OLD-HEX OLD-MODE\n"
    "                        NEW-FILE NEW-HEX NEW-MODE   (git's external diff driver)\n"
    "       skemvar-cli git-setup [--local | --global | --system] [--external]\n"
    "                             [--undo]\n"
    "       skemvar-cli COMMAND --help | --version\n"
    "See skemvar-cli(1).\n";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    dao::registerServers();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        err << kUsage;
        return 2;
    }
    const QString command = args.at(1);
    const QStringList rest = args.mid(2);
    // Every write to standard output is checked once the command is done.
    auto finish = [&](const char* what, int status) {
        return cli::StandardOutput::finish(out, stdout, err, QString::fromLatin1(what), status);
    };
    if (command == QLatin1String("schema")) {
        return finish("the schema snapshot", cli::runSchema(rest, out, err));
    }
    if (command == QLatin1String("diff")) {
        // git's seven arguments come after the flag, never SOURCE TARGET.
        if (rest.value(0) == QLatin1String(cli::GitDiffCommand::kFlag)) {
            return finish("the comparison", cli::GitDiffCommand::run(rest, out, err));
        }
        return finish("the comparison", cli::runDiff(rest, out, err));
    }
    if (command == QLatin1String("git-setup")) {
        return finish("the git set-up", cli::GitSetupCommand::run(rest, out, err));
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << kUsage;
        return finish("the usage", 0);
    }
    if (command == QLatin1String("--version")) {
        out << cli::versionLine() << '\n';
        return finish("the version", 0);
    }
    err << "skemvar-cli: unknown command '"
        << schema::MessageText::shown(command, schema::MessageText::kQuoteLimit) << "'\n"
        << kUsage;
    return 2;
}
