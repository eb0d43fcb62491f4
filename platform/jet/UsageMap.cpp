#include "platform/jet/UsageMap.h"

#include <QByteArray>
#include <algorithm>

#include "platform/jet/ByteView.h"
#include "platform/jet/DataPage.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/PageChannel.h"

namespace jet {

namespace {

constexpr std::uint8_t kInlineMap = 0x00;
constexpr std::uint8_t kReferenceMap = 0x01;
constexpr std::uint32_t kInlineStartOffset = 1;
constexpr std::uint32_t kInlineBitmapOffset = 5;
constexpr std::uint32_t kReferenceListOffset = 1;

void addBits(const ByteView& bits, std::uint32_t from, std::uint64_t firstPage,
             PageChannel& channel, std::vector<std::uint32_t>& out) {
    for (std::uint32_t byte = from; byte < bits.size(); ++byte) {
        const std::uint8_t value = bits.u8(byte);
        if (value == 0) continue;
        for (std::uint32_t bit = 0; bit < 8; ++bit) {
            if ((value & (1u << bit)) == 0) continue;
            const std::uint64_t page =
                firstPage + static_cast<std::uint64_t>(byte - from) * 8 + bit;
            if (page == 0 || page >= channel.pageCount()) {
                bits.fail(QStringLiteral("the usage map lists page %1, outside the file of %2 %3")
                              .arg(page)
                              .arg(channel.pageCount())
                              .arg(channel.pageCount() == 1 ? QStringLiteral("page")
                                                            : QStringLiteral("pages")));
            }
            out.push_back(static_cast<std::uint32_t>(page));
        }
    }
}

}  // namespace

std::vector<std::uint32_t> UsageMap::pages(PageChannel& channel, std::uint32_t pointer,
                                           const QString& what) {
    const QString mapWhat = QStringLiteral("usage map of %1").arg(what);
    const QByteArray rowBytes = DataPage::rowAt(channel, pointer, mapWhat);
    ByteView map(rowBytes, channel.where(rowpointer::pageOf(pointer), mapWhat));
    std::vector<std::uint32_t> out;
    const std::uint8_t kind = map.u8(0);
    if (kind == kInlineMap) {
        addBits(map, kInlineBitmapOffset, map.u32(kInlineStartOffset), channel, out);
        return out;
    }
    if (kind != kReferenceMap) {
        map.fail(QStringLiteral("unknown usage map kind %1").arg(kind));
    }
    const std::uint32_t bitsPerPage = (channel.pageSize() - page::kUsageMapBitmapOffset) * 8;
    for (std::uint32_t k = kReferenceListOffset; k + 4 <= map.size(); k += 4) {
        const std::uint32_t mapPage = map.u32(k);
        if (mapPage == 0) continue;
        const std::uint64_t first =
            static_cast<std::uint64_t>((k - kReferenceListOffset) / 4) * bitsPerPage;
        const QByteArray bytes = channel.page(mapPage, mapWhat);
        ByteView bits(bytes, channel.where(mapPage, mapWhat));
        if (bits.u8(0) != page::kUsageMap) {
            bits.fail(QStringLiteral("the page is of kind 0x%1, not a usage map page")
                          .arg(bits.u8(0), 2, 16, QLatin1Char('0')));
        }
        addBits(bits, page::kUsageMapBitmapOffset, first, channel, out);
    }
    // A damaged map may name one bitmap page many times: list each page once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace jet
