#include "cli/DiffCommand.h"

namespace cli {

int runDiff(const QStringList&, QTextStream&, QTextStream& err) {
    err << "diff: not built yet\n";
    return 2;
}

}  // namespace cli
