#include "cli/PasswordOptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QtGlobal>
#include <cerrno>
#include <cstring>

#include "schema/MessageText.h"

namespace cli {

namespace {

const QString kStdin = QStringLiteral("-");
const char* const kSharedEnvironment = "SKEMVAR_PASSWORD";

// What a file that is neither a regular file nor a pipe is, for a message.
QString whatItIs(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    return QStringLiteral("a special file");
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads the first line from `fd`, byte by byte up to its end, so that
// nothing after it is taken from a pipe, and never more than
// kMaxLineBytes: a line that long is no password. Gives the line without
// its end ("\n" or "\r\n"), or false with `error` set.
bool readFirstLine(int fd, const QString& what, QString& line, QString& error) {
    QByteArray bytes;
    bytes.reserve(PasswordOptions::kMaxLineBytes + 1);
    while (bytes.size() <= PasswordOptions::kMaxLineBytes) {
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error =
                QStringLiteral("cannot read a password from %1: %2").arg(what, systemError(errno));
            return false;
        }
        if (n == 0 || c == '\n') {
            if (bytes.endsWith('\r')) bytes.chop(1);
            line = QString::fromUtf8(bytes);
            return true;
        }
        bytes.append(c);
    }
    error = QStringLiteral("the first line of %1 is longer than %2 bytes: not a password")
                .arg(what)
                .arg(PasswordOptions::kMaxLineBytes);
    return false;
}

}  // namespace

QList<QCommandLineOption> PasswordOptions::options(const Side& side, const QString& valueHelp,
                                                   const QString& fileHelp) {
    return {QCommandLineOption(side.valueOption, valueHelp, QStringLiteral("P")),
            QCommandLineOption(side.fileOption, fileHelp, QStringLiteral("FILE"))};
}

bool PasswordOptions::readFile(const QString& path, QString& password, QString& error) {
    if (path == kStdin) {
        if (!stdinLine_) {
            QString line;
            if (!readFirstLine(STDIN_FILENO, QStringLiteral("standard input"), line, error)) {
                return false;
            }
            stdinLine_ = line;
        }
        password = *stdinLine_;
        return true;
    }
    const QString quoted =
        QStringLiteral("the password file '%1'")
            .arg(schema::MessageText::shown(path, schema::MessageText::kQuoteLimit));
    // A look by name first: a device such as /dev/zero or a folder is
    // refused without being opened. A named pipe is opened and waits for its
    // writer, as a pipe should.
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0) {
        error = QStringLiteral("cannot read %1: %2").arg(quoted, systemError(errno));
        return false;
    }
    auto acceptable = [](mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode); };
    if (!acceptable(info.st_mode)) {
        error = QStringLiteral("cannot read %1: it is %2, not a regular file or a pipe")
                    .arg(quoted, whatItIs(info.st_mode));
        return false;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = QStringLiteral("cannot read %1: %2").arg(quoted, systemError(errno));
        return false;
    }
    // The name may have been replaced since the look.
    bool ok = ::fstat(fd, &info) == 0 && acceptable(info.st_mode);
    if (!ok) {
        error = QStringLiteral("cannot read %1: it is %2, not a regular file or a pipe")
                    .arg(quoted, whatItIs(info.st_mode));
    } else {
        ok = readFirstLine(fd, quoted, password, error);
    }
    ::close(fd);
    return ok;
}

bool PasswordOptions::resolve(const QCommandLineParser& parser, const Side& side,
                              const QString& sharedFileOption, QString& password, QString& error) {
    password.clear();
    const bool value = parser.isSet(side.valueOption);
    const bool file = parser.isSet(side.fileOption);
    if (value && file) {
        error =
            QStringLiteral("give --%1 or --%2, not both").arg(side.valueOption, side.fileOption);
        return false;
    }
    if (value) {
        password = parser.value(side.valueOption);
        return true;
    }
    if (file) return readFile(parser.value(side.fileOption), password, error);
    if (!sharedFileOption.isEmpty() && parser.isSet(sharedFileOption)) {
        return readFile(parser.value(sharedFileOption), password, error);
    }
    if (!side.environment.isEmpty() && qEnvironmentVariableIsSet(side.environment.toLatin1())) {
        password = qEnvironmentVariable(side.environment.toLatin1());
        return true;
    }
    password = qEnvironmentVariable(kSharedEnvironment);
    return true;
}

}  // namespace cli
