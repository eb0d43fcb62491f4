#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace jettest {

// A database image to damage on purpose: flip or overwrite bytes, cut the
// file short, and find the pages of a kind to aim at.
class DamagedBytes {
public:
    DamagedBytes(QByteArray bytes, std::uint32_t pageSize)
        : bytes_(std::move(bytes)), pageSize_(pageSize) {}

    const QByteArray& bytes() const { return bytes_; }
    std::uint32_t pageSize() const { return pageSize_; }
    std::uint32_t pageCount() const {
        return static_cast<std::uint32_t>(bytes_.size()) / pageSize_;
    }
    std::uint32_t pageOffset(std::uint32_t page) const { return page * pageSize_; }

    DamagedBytes& flip(std::uint32_t offset, std::uint8_t mask = 0xFF);
    DamagedBytes& put16(std::uint32_t offset, std::uint16_t value);
    DamagedBytes& put32(std::uint32_t offset, std::uint32_t value);
    DamagedBytes& truncate(std::uint32_t size);

    std::uint8_t at(std::uint32_t offset) const {
        return static_cast<std::uint8_t>(bytes_[offset]);
    }
    std::uint32_t get32(std::uint32_t offset) const;
    // Pages (not page 0) whose first byte is `kind`; for data pages
    // `longValues` picks the long-value pages or the others.
    std::vector<std::uint32_t> pagesOfKind(std::uint8_t kind, bool longValues = false) const;
    // Every offset where `needle` occurs.
    std::vector<std::uint32_t> find(const QByteArray& needle) const;

private:
    QByteArray bytes_;
    std::uint32_t pageSize_;
};

}  // namespace jettest
