#include "platform/jet/StorageDirData.h"

#include "platform/jet/ByteView.h"

namespace jet {

namespace {

// u32 0, then per object: a tag byte, a length byte L, the UTF-16 name
// (L - 4 bytes), the u32 number of its storage.
constexpr std::uint32_t kFirstEntry = 4;
constexpr std::uint8_t kEntryTag = 0x04;
constexpr std::uint32_t kEntryHead = 2;
constexpr std::uint32_t kStorageNumberSize = 4;

}  // namespace

std::vector<StorageDirData::Entry> StorageDirData::read(const QByteArray& bytes,
                                                        const QString& where) {
    const ByteView view(bytes, where);
    std::vector<Entry> out;
    std::uint32_t at = kFirstEntry;
    while (at < view.size()) {
        const std::uint8_t tag = view.u8(at);
        if (tag != kEntryTag) {
            view.fail(QStringLiteral("the directory entry at offset %1 starts with %2, not %3")
                          .arg(at)
                          .arg(tag)
                          .arg(kEntryTag));
        }
        const std::uint8_t length = view.u8(at + 1);
        if (length < kStorageNumberSize || (length & 1u) != 0) {
            view.fail(QStringLiteral("the directory entry at offset %1 gives a name of %2 bytes")
                          .arg(at)
                          .arg(static_cast<int>(length) - 4));
        }
        const std::uint32_t nameBytes = length - kStorageNumberSize;
        view.require(at + kEntryHead, nameBytes + kStorageNumberSize, "a directory entry");
        Entry e;
        for (std::uint32_t i = 0; i < nameBytes; i += 2) {
            e.name += QChar(view.u16(at + kEntryHead + i));
        }
        e.storage = QString::number(view.u32(at + kEntryHead + nameBytes));
        out.push_back(std::move(e));
        at += kEntryHead + nameBytes + kStorageNumberSize;
    }
    return out;
}

}  // namespace jet
