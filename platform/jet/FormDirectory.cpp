#include "platform/jet/FormDirectory.h"

#include "platform/jet/ByteView.h"
#include "platform/jet/FormBlob.h"
#include "platform/jet/FormFormat.h"

namespace jet {

using namespace form_format;

std::vector<FormDirectoryEntry> FormDirectory::parse(const QByteArray& bytes,
                                                     const QString& where) {
    const ByteView view(bytes, where);
    std::vector<FormDirectoryEntry> entries;
    if (bytes.isEmpty()) return entries;
    if (view.u32(0) != 0) view.fail(QStringLiteral("the directory does not start with 0"));
    std::uint32_t at = kDirectoryHeaderSize;
    while (at < view.size()) {
        if (view.u8(at) != kDirectoryEntryMark) {
            view.fail(QStringLiteral("directory entry %1 at offset %2 has mark %3, not %4")
                          .arg(entries.size() + 1)
                          .arg(at)
                          .arg(view.u8(at))
                          .arg(kDirectoryEntryMark));
        }
        const std::uint8_t length = view.u8(at + 1);
        if (length < kDirectoryNumberSize || (length - kDirectoryNumberSize) % 2 != 0) {
            view.fail(QStringLiteral("directory entry %1 at offset %2 has length %3")
                          .arg(entries.size() + 1)
                          .arg(at)
                          .arg(length));
        }
        const std::uint32_t nameBytes = length - kDirectoryNumberSize;
        view.require(at + 2, length, "a directory entry");
        FormDirectoryEntry& e = entries.emplace_back();
        e.name = FormBlob::utf16(view.data() + at + 2, nameBytes);
        e.storage = view.u32(at + 2 + nameBytes);
        at += 2 + length;
    }
    return entries;
}

}  // namespace jet
