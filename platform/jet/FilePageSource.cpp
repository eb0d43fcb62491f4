#include "platform/jet/FilePageSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/jet/JetError.h"

namespace jet {

FilePageSource::FilePageSource(const QString& path) : path_(path) {
    const QByteArray native = QFile::encodeName(path);
    fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw JetError(JetError::Kind::FileNotFound,
                       QStringLiteral("Cannot open '%1' for reading.").arg(path));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw JetError(JetError::Kind::FileNotFound,
                       QStringLiteral("'%1' is not a regular file.").arg(path));
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

FilePageSource::~FilePageSource() {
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
