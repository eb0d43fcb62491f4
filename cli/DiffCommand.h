#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// skemvar-cli diff [options] SOURCE TARGET
int runDiff(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
