#include "cli/PasswordOptions.h"

#include <QFile>
#include <QtGlobal>
#include <cstdio>

namespace cli {

namespace {

const QString kStdin = QStringLiteral("-");
const char* const kSharedEnvironment = "SKEMVAR_PASSWORD";

// The first line of a password file, without its line end ("\n" or "\r\n").
QString firstLine(const QByteArray& bytes) {
    qsizetype end = bytes.indexOf('\n');
    if (end < 0) end = bytes.size();
    if (end > 0 && bytes.at(end - 1) == '\r') --end;
    return QString::fromUtf8(bytes.left(end));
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
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly)) {
                error = QStringLiteral("cannot read a password from standard input");
                return false;
            }
            stdinLine_ = firstLine(in.readLine());
        }
        password = *stdinLine_;
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error =
            QStringLiteral("cannot read the password file '%1': %2").arg(path, file.errorString());
        return false;
    }
    password = firstLine(file.readLine());
    return true;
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
