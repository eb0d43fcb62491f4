#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/DiffCommand.h"
#include "cli/SchemaCommand.h"
#include "platform/dao/DaoServers.h"

namespace {

const char* const kUsage =
    "usage: skemvar-cli schema [--password P] [--] FILE\n"
    "       skemvar-cli diff [--source-password P] [--target-password P]\n"
    "                        [--properties LIST|all|none] [--format text|json]\n"
    "                        [--all-trees] SOURCE TARGET\n";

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
    if (command == QLatin1String("schema")) return cli::runSchema(rest, out, err);
    if (command == QLatin1String("diff")) return cli::runDiff(rest, out, err);
    err << "skemvar-cli: unknown command '" << command << "'\n" << kUsage;
    return 2;
}
