#include "platform/jet/FormBlob.h"

#include <QtEndian>
#include <cstring>

#include "platform/jet/ByteView.h"
#include "platform/jet/FormFormat.h"

namespace jet {

using namespace form_format;

QString FormBlob::utf16(const char* data, std::uint32_t bytes) {
    QString text(static_cast<qsizetype>(bytes / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, (bytes / 2) * 2);
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (QChar& c : text) c = QChar(qFromLittleEndian(c.unicode()));
    }
    return text;
}

FormBlob FormBlob::parse(const QByteArray& bytes, const QString& where) {
    const ByteView view(bytes, where);
    FormBlob blob;
    view.require(0, kBlobHeaderSize, "the design's header");
    blob.version = view.u16(0);
    blob.versionRequired = view.u16(2);
    std::uint32_t at = kBlobHeaderSize;
    // Objects still to read: (parent, children left).
    struct Open {
        int object;
        std::uint32_t left;
    };
    std::vector<Open> open;
    bool first = true;
    while (first || !open.empty()) {
        const int parent = open.empty() ? -1 : open.back().object;
        FormObject& o = blob.objects.emplace_back();
        const int self = static_cast<int>(blob.objects.size()) - 1;
        o.parent = parent;
        o.depth = static_cast<int>(open.size());
        if (o.depth > kMaxDepth) {
            view.fail(QStringLiteral("object %1 at offset %2 is nested deeper than %3")
                          .arg(self + 1)
                          .arg(at)
                          .arg(kMaxDepth));
        }
        if (!open.empty()) --open.back().left;
        first = false;
        o.type = view.u16(at);
        at += 2;
        std::uint32_t children = 0;
        for (;;) {
            const std::uint32_t mark = view.u32(at);
            if (mark == kEndNoChildren || mark == kEndOneChild || mark == kEndChildCount) {
                at += 4;
                if (mark == kEndOneChild) children = 1;
                if (mark == kEndChildCount) {
                    children = view.u16(at);
                    at += 2;
                }
                break;
            }
            view.require(at, kRecordHeaderSize, "a property record");
            FormRecord& r = o.records.emplace_back();
            r.ordinal = mark;
            r.id = view.u16(at + 4);
            r.type = view.u32(at + 6);
            r.width = view.u32(at + 10);
            const std::uint32_t length = view.u32(at + 14);
            at += kRecordHeaderSize;
            if (length > view.size() - at) {
                view.fail(QStringLiteral("property %1 of object %2 at offset %3 has %4 bytes of "
                                         "value, beyond the design's end")
                              .arg(r.id)
                              .arg(self + 1)
                              .arg(at - kRecordHeaderSize)
                              .arg(length));
            }
            r.value = view.bytes(at, length);
            at += length;
        }
        if (children > 0) open.push_back({self, children});
        while (!open.empty() && open.back().left == 0) open.pop_back();
    }
    if (at != view.size()) {
        view.fail(QStringLiteral("%1 bytes follow the design's last object at offset %2")
                      .arg(view.size() - at)
                      .arg(at));
    }
    return blob;
}

}  // namespace jet
