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
    ByteView(const QByteArray& bytes, QString where)
        : data_(bytes.constData()),
          size_(static_cast<std::uint32_t>(bytes.size())),
          where_(std::move(where)) {}
    ByteView(const char* data, std::uint32_t size, QString where)
        : data_(data), size_(size), where_(std::move(where)) {}

    std::uint32_t size() const { return size_; }
    const char* data() const { return data_; }
    const QString& where() const { return where_; }

    std::uint8_t u8(std::uint32_t offset) const;
    std::uint16_t u16(std::uint32_t offset) const;
    std::uint32_t u24(std::uint32_t offset) const;
    std::uint32_t u32(std::uint32_t offset) const;
    std::int16_t i16(std::uint32_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::int32_t i32(std::uint32_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    std::int64_t i64(std::uint32_t offset) const;
    float f32(std::uint32_t offset) const;
    double f64(std::uint32_t offset) const;
    // A copy of [offset, offset + length).
    QByteArray bytes(std::uint32_t offset, std::uint32_t length) const;
    // Throws unless [offset, offset + length) lies inside the buffer.
    void require(std::uint32_t offset, std::uint32_t length, const char* what) const;

    // A damaged-file error for this place.
    [[noreturn]] void fail(const QString& what) const;

private:
    const char* data_;
    std::uint32_t size_;
    QString where_;
};

}  // namespace jet
