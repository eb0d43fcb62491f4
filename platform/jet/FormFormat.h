#pragma once

#include <cstdint>

namespace jet {

// Format facts of the forms and reports that Access 2002 and later keep in
// its storage tree (storages `Forms` and `Reports`); see doc/jet-format.md,
// "Forms and reports".
namespace form_format {

// `\x03DirData`: a u32 0, then per object kDirectoryEntryMark, a length
// byte L (the entry's bytes after the mark and the length byte less two:
// the UTF-16 name of L - 4 bytes and the u32 storage number).
inline constexpr std::uint32_t kDirectoryHeaderSize = 4;
inline constexpr std::uint8_t kDirectoryEntryMark = 0x04;
inline constexpr std::uint8_t kDirectoryNumberSize = 4;

// TypeInfo: a u32 signature, a u32 (the object's own type in its low
// byte), a u32 0xffffffff, the u32 number of entries, a 16-byte class id,
// then per entry a type byte, a byte, a u16, the u32 id and the name (ANSI,
// NUL-terminated) followed by one byte.
inline constexpr std::uint32_t kTypeInfoSignature = 0xACCDEAF7;
inline constexpr std::uint32_t kTypeInfoHeaderSize = 32;
inline constexpr std::uint32_t kTypeInfoEntryFixedSize = 8;

// Blob: u16 Version, u16 VersionRequired, u32 0; then the objects.
inline constexpr std::uint32_t kBlobHeaderSize = 8;
// The Version of every design seen (Access 2010 and later). A design of
// another version that does not read as this layout is compared by its
// stored bytes rather than reported as damaged.
inline constexpr std::uint16_t kVerifiedDesignVersion = 20;
// An object is its u16 type, its property records, and one of these u32
// marks in the place of a record's first field; then its children.
inline constexpr std::uint32_t kEndNoChildren = 0xFD;
inline constexpr std::uint32_t kEndOneChild = 0xFE;
inline constexpr std::uint32_t kEndChildCount = 0xFF;  // a u16 count of children follows
// A record: u32 ordinal (SaveAsText's order; never one of the marks'
// numbers), u16 id, u32 value type, u32 width, u32 length, then `length`
// bytes of value.
inline constexpr std::uint32_t kRecordHeaderSize = 18;
// Deeper than this nests no real design (a form, a section, a tab, a page,
// a control, its label: six).
inline constexpr int kMaxDepth = 32;

// Value types of a record.
enum ValueType : std::uint32_t {
    kYesNo = 1,  // no value bytes: "NotDefault"; else a byte or u32
    kByte = 2,
    kInteger = 3,  // i16, or i32 when 4 bytes long
    kLong = 4,     // i32; colours too
    kSingle = 6,
    kDouble = 8,  // SaveAsText writes it as its bytes
    kGuid = 9,
    kText = 10,  // UTF-16
    kBinary = 11,
    kMemo = 12,  // UTF-16
};

// Object types: Access's control types, its sections and the form itself.
inline constexpr std::uint16_t kTypeForm = 150;
inline constexpr std::uint16_t kTypeReport = 151;
inline constexpr std::uint16_t kTypeFirstSection = 152;  // Detail
inline constexpr std::uint16_t kTypeLastSection = 158;   // BreakFooter
inline constexpr std::uint16_t kTypeBreakLevel = 159;    // a report's grouping level

}  // namespace form_format
}  // namespace jet
