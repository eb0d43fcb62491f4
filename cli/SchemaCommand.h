#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// skemvar-cli schema [--password P] FILE
int runSchema(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
