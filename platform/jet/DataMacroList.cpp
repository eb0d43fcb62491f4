/*
 * Reads data macros in two passes over the same bytes: first the list of names, then the blocks
 * behind it, which hold the XML. Names and blocks are matched by position alone, so the entries
 * must keep the list's order until the second pass has filled them.
 */
#include "platform/jet/DataMacroList.h"

#include <cstring>

#include "platform/jet/ByteView.h"
#include "platform/jet/MacroFormat.h"

namespace jet {

namespace {

// `length` is in bytes. The whole range is checked once up front, and an odd last byte is dropped.
QString utf16(const ByteView& view, std::uint32_t offset, std::uint32_t length) {
    view.require(offset, length, "a text");
    QString out;
    out.reserve(static_cast<qsizetype>(length / 2));
    for (std::uint32_t i = 0; i + 1 < length; i += 2) out += QChar(view.u16(offset + i));
    return out;
}

}  // namespace

bool DataMacroList::holdsDataMacros(const QByteArray& bytes) {
    // The size test must come first, as memcmp reads four bytes.
    return bytes.size() >= 4 && std::memcmp(bytes.constData(), macro::kDataMacroMagic, 4) == 0;
}

std::vector<DataMacroEntry> DataMacroList::read(const QByteArray& bytes, const QString& where) {
    std::vector<DataMacroEntry> out;
    if (!holdsDataMacros(bytes)) return out;
    const ByteView view(bytes, where);
    // The length includes its own four bytes, so the names start 4 bytes in and a length of 4
    // means an empty list.
    const std::uint32_t listLength = view.u32(macro::kNamesOffset);
    view.require(macro::kNamesOffset, listLength, "the list of data macros");
    const std::uint32_t listEnd = macro::kNamesOffset + listLength;
    std::uint32_t at = macro::kNamesOffset + 4;
    while (at < listEnd) {
        view.require(at, macro::kNameEntryFixedSize, "a data macro's name");
        const std::uint16_t nameLength = view.u16(at + 2);
        if (nameLength > listEnd - at - macro::kNameEntryFixedSize) {
            view.fail(
                QStringLiteral("a data macro's name at offset %1 runs past its list").arg(at));
        }
        out.push_back({utf16(view, at + macro::kNameEntryFixedSize, nameLength), QString()});
        at += macro::kNameEntryFixedSize + nameLength;
    }
    at = listEnd;
    for (DataMacroEntry& entry : out) {
        const std::uint32_t blockLength = view.u32(at);
        view.require(at, blockLength, "a data macro's block");
        // Must precede the subtraction below, which is unsigned and would wrap for a shorter
        // block.
        if (blockLength < macro::kBlockXmlOffset) {
            view.fail(QStringLiteral("the block of data macro '%1' at offset %2 is %3 bytes, too "
                                     "short to hold its XML")
                          .arg(entry.name)
                          .arg(at)
                          .arg(blockLength));
        }
        const std::uint32_t xmlLength = view.u32(at + macro::kBlockXmlLengthOffset);
        // Compared by subtracting, since adding a huge length to the offset could overflow.
        if (xmlLength > blockLength - macro::kBlockXmlOffset) {
            view.fail(QStringLiteral("the XML of data macro '%1' at offset %2 runs past its block")
                          .arg(entry.name)
                          .arg(at));
        }
        entry.xml = utf16(view, at + macro::kBlockXmlOffset, xmlLength);
        // Steps by the block's own length, not the XML's, so bytes after the XML are skipped.
        at += blockLength;
    }
    return out;
}

}  // namespace jet
