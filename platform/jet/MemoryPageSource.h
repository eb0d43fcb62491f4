#pragma once

#include <QByteArray>

#include "platform/jet/PageSource.h"

namespace jet {

// A database held in memory: test fixtures and the fuzz target.
class MemoryPageSource : public PageSource {
public:
    MemoryPageSource(QString name, QByteArray bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}

    QString name() const override { return name_; }
    std::uint64_t size() const override { return static_cast<std::uint64_t>(bytes_.size()); }
    void read(std::uint64_t offset, char* out, std::size_t len) const override;
    const char* mapped() const override { return bytes_.constData(); }

private:
    QString name_;
    QByteArray bytes_;
};

}  // namespace jet
