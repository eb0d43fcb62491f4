#include "cli/GitAttributesFile.h"

#include <QFile>
#include <QSaveFile>

namespace cli {

GitAttributesFile::GitAttributesFile(const QString& path, const QString& comment,
                                     const QStringList& lines)
    : path_(path), comment_(comment), lines_(lines) {}

bool GitAttributesFile::read(QByteArray& bytes, bool& exists, QString& error) const {
    QFile file(path_);
    exists = file.exists();
    bytes.clear();
    if (!exists) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read '%1': %2").arg(path_, file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool GitAttributesFile::write(const QByteArray& bytes, QString& error) const {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write '%1': %2").arg(path_, file.errorString());
        return false;
    }
    return true;
}

bool GitAttributesFile::hasBlock(QString& error) const {
    QByteArray bytes;
    bool exists = false;
    if (!read(bytes, exists, error)) return false;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line == comment_.toUtf8()) return true;
    }
    return false;
}

bool GitAttributesFile::add(QString& error) const {
    QByteArray bytes;
    bool exists = false;
    if (!read(bytes, exists, error)) return false;
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += '\n';
    bytes += comment_.toUtf8() + '\n';
    for (const QString& line : lines_) bytes += line.toUtf8() + '\n';
    return write(bytes, error);
}

bool GitAttributesFile::remove(bool& removed, QString& error) const {
    removed = false;
    QByteArray bytes;
    bool exists = false;
    if (!read(bytes, exists, error) || !exists) return !exists || error.isEmpty();
    QList<QByteArray> lines = bytes.split('\n');  // the last is what follows the last line end
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i) != comment_.toUtf8()) continue;
        qsizetype end = i + 1;
        for (const QString& ours : lines_) {
            if (end < lines.size() - 1 && lines.at(end) == ours.toUtf8()) ++end;
        }
        lines.remove(i, end - i);
        removed = true;
        break;
    }
    if (!removed) return true;
    const QByteArray left = lines.join('\n');
    if (left.isEmpty()) {
        if (!QFile::remove(path_)) {
            error = QStringLiteral("cannot remove '%1'").arg(path_);
            return false;
        }
        return true;
    }
    return write(left, error);
}

}  // namespace cli
