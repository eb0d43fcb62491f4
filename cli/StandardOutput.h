#pragma once

#include <QString>
#include <QTextStream>
#include <cstdio>

namespace cli {

// The end of a command's output: whatever it wrote is pushed out and the
// stream checked, so that a full disk, a closed pipe end or a network file
// system that fails on close is reported instead of passing for success.
class StandardOutput {
public:
    // Flushes `out` and then `stream` (the C stream under it), and checks
    // that every write since the start succeeded and that the file takes a
    // close. On a failure says on err that `what` could not be written to
    // standard output, and why, and gives exit status 2; otherwise gives
    // `status`. Nothing more may be written to `out` afterwards.
    static int finish(QTextStream& out, std::FILE* stream, QTextStream& err, const QString& what,
                      int status);
};

}  // namespace cli
