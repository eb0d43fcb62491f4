#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// skemvar-cli schema [--password P] [--] FILE
// ("--" ends the options, so that FILE may begin with "-").
int runSchema(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
