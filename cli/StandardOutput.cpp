#include "cli/StandardOutput.h"

#include <unistd.h>

#include <QFileDevice>
#include <cerrno>
#include <cstring>

#include "schema/MessageText.h"

namespace cli {

namespace {

constexpr int kTrouble = 2;

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

int StandardOutput::finish(QTextStream& out, std::FILE* stream, QTextStream& err,
                           const QString& what, int status) {
    out.flush();
    QString problem;
    if (out.status() != QTextStream::Ok) {
        const auto* file = qobject_cast<const QFileDevice*>(out.device());
        problem = file && file->error() != QFileDevice::NoError ? file->errorString()
                                                                : QStringLiteral("write failed");
    } else if (std::fflush(stream) != 0) {
        problem = systemError(errno);
    } else if (std::ferror(stream)) {
        problem = QStringLiteral("write failed");
    } else {
        // Some file systems report a failed write only when the file is
        // closed; closing a duplicate asks without closing the stream.
        const int copy = ::dup(::fileno(stream));
        if (copy >= 0 && ::close(copy) != 0 && errno != EINTR) problem = systemError(errno);
    }
    if (problem.isEmpty()) return status;
    err << "skemvar-cli: could not write " << what
        << " to standard output: " << schema::MessageText::shown(problem) << '\n';
    err.flush();
    return kTrouble;
}

}  // namespace cli
