#pragma once

#include "platform/jet/PageSource.h"

namespace jet {

// A database file on disk, opened read-only (O_RDONLY): the engine never
// writes to a database.
class FilePageSource : public PageSource {
public:
    // Throws JetError(FileNotFound) when the file cannot be opened.
    explicit FilePageSource(const QString& path);
    ~FilePageSource() override;
    FilePageSource(const FilePageSource&) = delete;
    FilePageSource& operator=(const FilePageSource&) = delete;

    QString name() const override { return path_; }
    std::uint64_t size() const override { return size_; }
    void read(std::uint64_t offset, char* out, std::size_t len) const override;

private:
    QString path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace jet
