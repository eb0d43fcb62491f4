#pragma once

#include <memory>

#include "platform/jet/MappedFile.h"
#include "platform/jet/PageSource.h"

namespace jet {

// A database file on disk, opened read-only (O_RDONLY): the engine never
// writes to a database. Only regular files are read: a named pipe, socket,
// device or folder is refused before a byte is read, and the open never
// blocks.
class FilePageSource : public PageSource {
public:
    // Throws JetError: FileNotFound when nothing is at path, NotReadable when
    // it cannot be opened (permission denied), NotAFile when it is no
    // regular file. Each text names the file.
    explicit FilePageSource(const QString& path);
    ~FilePageSource() override;
    FilePageSource(const FilePageSource&) = delete;
    FilePageSource& operator=(const FilePageSource&) = delete;

    QString name() const override { return path_; }
    std::uint64_t size() const override { return size_; }
    void read(std::uint64_t offset, char* out, std::size_t len) const override;
    const char* mapped() const override { return map_ ? map_->data() : nullptr; }
    bool mapFailed() const override { return map_ && map_->failed(); }

private:
    QString path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::unique_ptr<MappedFile> map_;
};

}  // namespace jet
