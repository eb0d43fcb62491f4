#include "platform/jet/FilePageSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/jet/JetError.h"

namespace jet {

namespace {

// What a file that is not a regular file is, in words for a message.
QString whatItIs(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    return QStringLiteral("a special file");
}

[[noreturn]] void refuseSpecial(const QString& path, mode_t mode) {
    throw JetError(JetError::Kind::NotAFile,
                   QStringLiteral("Cannot read '%1': it is %2, not a database file.")
                       .arg(path, whatItIs(mode)));
}

// Why stat or open failed, from errno.
[[noreturn]] void refuseOpen(const QString& path, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        throw JetError(JetError::Kind::FileNotFound,
                       QStringLiteral("Cannot read '%1': there is no such file.").arg(path));
    }
    if (error == EACCES || error == EPERM) {
        throw JetError(JetError::Kind::NotReadable,
                       QStringLiteral("Cannot read '%1': permission denied.").arg(path));
    }
    throw JetError(JetError::Kind::NotReadable,
                   QStringLiteral("Cannot read '%1': %2.")
                       .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

}  // namespace

FilePageSource::FilePageSource(const QString& path) : path_(path) {
    const QByteArray native = QFile::encodeName(path);
    // A first look by name refuses pipes, sockets, devices and folders
    // without opening them at all.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) refuseOpen(path, errno);
    if (!S_ISREG(info.st_mode)) refuseSpecial(path, info.st_mode);
    // The name may be replaced between the look and the open: open without
    // blocking (a pipe would wait for a writer) and decide on what was
    // opened.
    fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) refuseOpen(path, errno);
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        const bool special = !S_ISREG(info.st_mode);
        ::close(fd_);
        fd_ = -1;
        if (special) refuseSpecial(path, info.st_mode);
        refuseOpen(path, error);
    }
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<std::uint64_t>(info.st_size);
    map_ = std::make_unique<MappedFile>(fd_, size_);
}

FilePageSource::~FilePageSource() {
    map_.reset();
    if (fd_ >= 0) ::close(fd_);
}

void FilePageSource::read(std::uint64_t offset, char* out, std::size_t len) const {
    std::size_t done = 0;
    while (done < len) {
        ssize_t n = ::pread(fd_, out + done, len - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            throw JetError(JetError::Kind::Damaged,
                           QStringLiteral("Read error in '%1' at byte offset %2.")
                               .arg(path_)
                               .arg(offset + done));
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace jet
