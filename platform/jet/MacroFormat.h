#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// The layouts of Access's macros inside the file (doc/jet-format.md,
// "Macros"): the action grid of a named macro's Blob stream, and a table's
// data macros in its catalogue row's LvExtra.
namespace jet::macro {

// The action grid: a header, a record holding a short text, then one record
// per row, each followed by a 16-bit zero.
inline constexpr std::uint32_t kColumnsShownOffset = 0;  // u32, the grid's shown columns
inline constexpr std::uint32_t kHeaderSize = 0x20;       // then u16 length and that many bytes
inline constexpr std::uint32_t kRowActionOffset = 0;     // u16: the action's number, 0 none
inline constexpr std::uint32_t kRowNumberOffset = 2;     // u16: the row's number, from 1
inline constexpr std::uint32_t kRowColumnsOffset = 4;    // 4 x u16: offsets of the row's texts
inline constexpr int kRowColumns = 4;
inline constexpr int kMacroNameColumn = 0;
inline constexpr int kCommentColumn = 1;
inline constexpr int kConditionColumn = 2;
inline constexpr std::uint32_t kRowArgumentsOffset = 12;  // 10 x u16: offsets of its arguments
inline constexpr int kRowArguments = 10;
inline constexpr std::uint32_t kRowDataLengthOffset = 32;  // u16: the bytes of its texts
inline constexpr std::uint32_t kRowFixedSize = 34;         // the texts follow
inline constexpr std::uint16_t kNoText = 0xFFFF;           // an offset of an empty cell
// A macro's XML is kept as grid comments of at most this many characters,
// each starting "_AXL:".
inline constexpr int kXmlCommentChars = 253;
inline constexpr std::string_view kXmlCommentPrefix = "_AXL:";
// The action numbers seen in real files (each checked against the text
// Access exported from the same file).
inline constexpr std::array<std::pair<int, std::string_view>, 2> kActions = {{
    {23, "OpenForm"},
    {33, "RunCode"},
}};

// A table's data macros (LvExtra): "MR2\0", a list of the macros' names,
// then one block per macro holding its XML.
inline constexpr char kDataMacroMagic[4] = {'M', 'R', '2', '\0'};
inline constexpr std::uint32_t kNamesOffset = 4;         // u32 length of the list, itself included
inline constexpr std::uint32_t kNameEntryFixedSize = 4;  // u16 flags, u16 name bytes, the name
inline constexpr std::uint32_t kBlockXmlLengthOffset = 24;  // in a block: u32 bytes of the XML
inline constexpr std::uint32_t kBlockXmlOffset = 28;        // the XML, UTF-16

}  // namespace jet::macro
