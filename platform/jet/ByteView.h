#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace jet {

// Bounds-checked little-endian reads from a buffer read out of the file.
// Every read outside the buffer throws a JetError(Damaged) that names the
// place given at construction ("'x.mdb', page 17 (table definition)").
class ByteView {
public:
    // Puts a place into words for an error text.
    using Describe = QString (*)(const void* context);

    ByteView(const QByteArray& bytes, QString where)
        : data_(bytes.constData()),
          size_(static_cast<std::uint32_t>(bytes.size())),
          where_(std::move(where)) {}
    ByteView(const char* data, std::uint32_t size, QString where)
        : data_(data), size_(size), where_(std::move(where)) {}
    // A view whose place is put into words, by describe(context), only when
    // an error names it: for views made in great numbers. `context` must
    // outlive the view.
    ByteView(const char* data, std::uint32_t size, Describe describe, const void* context)
        : data_(data), size_(size), describe_(describe), context_(context) {}

    std::uint32_t size() const { return size_; }
    const char* data() const { return data_; }
    QString where() const { return describe_ ? describe_(context_) : where_; }

    std::uint8_t u8(std::uint32_t offset) const {
        require(offset, 1, "a byte");
        return static_cast<std::uint8_t>(data_[offset]);
    }
    std::uint16_t u16(std::uint32_t offset) const {
        require(offset, 2, "a 16-bit value");
        auto p = reinterpret_cast<const unsigned char*>(data_ + offset);
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::uint32_t u24(std::uint32_t offset) const;
    std::uint32_t u32(std::uint32_t offset) const {
        require(offset, 4, "a 32-bit value");
        auto p = reinterpret_cast<const unsigned char*>(data_ + offset);
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::int16_t i16(std::uint32_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::int32_t i32(std::uint32_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    std::int64_t i64(std::uint32_t offset) const;
    float f32(std::uint32_t offset) const;
    double f64(std::uint32_t offset) const;
    // A copy of [offset, offset + length).
    QByteArray bytes(std::uint32_t offset, std::uint32_t length) const;
    // Throws unless [offset, offset + length) lies inside the buffer.
    void require(std::uint32_t offset, std::uint32_t length, const char* what) const {
        if (offset > size_ || length > size_ - offset) outside(offset, length, what);
    }

    // A damaged-file error for this place.
    [[noreturn]] void fail(const QString& what) const;

private:
    [[noreturn]] void outside(std::uint32_t offset, std::uint32_t length, const char* what) const;

    const char* data_;
    std::uint32_t size_;
    QString where_;
    Describe describe_ = nullptr;
    const void* context_ = nullptr;
};

}  // namespace jet
