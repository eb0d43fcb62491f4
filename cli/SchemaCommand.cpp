#include "cli/SchemaCommand.h"

namespace cli {

int runSchema(const QStringList&, QTextStream&, QTextStream& err) {
    err << "schema: not built yet\n";
    return 2;
}

}  // namespace cli
