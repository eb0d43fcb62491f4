#include "platform/jet/FormTypeInfo.h"

#include "platform/jet/ByteView.h"
#include "platform/jet/FormFormat.h"

namespace jet {

using namespace form_format;

namespace {

// The NUL-terminated text at `at`; moves `at` past its NUL.
QByteArray terminated(const ByteView& view, std::uint32_t& at, std::uint32_t entry) {
    const std::uint32_t begin = at;
    while (at < view.size() && view.u8(at) != 0) ++at;
    if (at >= view.size()) {
        view.fail(
            QStringLiteral("the name of entry %1 at offset %2 has no end").arg(entry).arg(begin));
    }
    QByteArray text = view.bytes(begin, at - begin);
    ++at;
    return text;
}

}  // namespace

FormTypeInfo FormTypeInfo::parse(const QByteArray& bytes, const QString& where) {
    const ByteView view(bytes, where);
    FormTypeInfo info;
    view.require(0, kTypeInfoHeaderSize, "the type list's header");
    if (view.u32(0) != kTypeInfoSignature) {
        view.fail(QStringLiteral("the type list's signature is 0x%1, not 0x%2")
                      .arg(view.u32(0), 8, 16, QLatin1Char('0'))
                      .arg(kTypeInfoSignature, 8, 16, QLatin1Char('0')));
    }
    info.objectType = view.u8(4);
    const std::uint32_t count = view.u32(12);
    std::uint32_t at = kTypeInfoHeaderSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each entry takes at least its fixed part and two NULs: a count past
        // that is damage, found before anything is reserved for it.
        view.require(at, kTypeInfoEntryFixedSize + 2, "a type list entry");
        FormTypeEntry& e = info.entries.emplace_back();
        e.type = view.u8(at);
        e.id = view.u32(at + 4);
        at += kTypeInfoEntryFixedSize;
        e.name = terminated(view, at, i + 1);
        terminated(view, at, i + 1);  // a second text, empty in every file seen
    }
    return info;
}

}  // namespace jet
