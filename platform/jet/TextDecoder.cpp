#include "platform/jet/TextDecoder.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/jet/JetFormat.h"

namespace jet {

namespace {

constexpr std::uint16_t kFallbackCodePage = 1252;
constexpr char16_t kReplacement = 0xFFFD;

iconv_t openConverter(std::uint16_t codePage) {
    const QByteArray from = "CP" + QByteArray::number(codePage == 0 ? kFallbackCodePage : codePage);
    iconv_t cd = iconv_open("UTF-16LE", from.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        cd = iconv_open("UTF-16LE", "CP1252");
    }
    return cd;
}

}  // namespace

TextDecoder::TextDecoder(const JetFormat& format, std::uint16_t codePage)
    : unicode_(format.unicodeText) {
    if (!unicode_) {
        iconv_t cd = openConverter(codePage);
        if (cd != reinterpret_cast<iconv_t>(-1)) converter_ = cd;
    }
}

TextDecoder::~TextDecoder() {
    if (converter_) iconv_close(static_cast<iconv_t>(converter_));
}

QString TextDecoder::decode(const char* data, std::uint32_t length) const {
    return unicode_ ? decodeUnicode(data, length) : decodeCodePage(data, length);
}

QString TextDecoder::decodeUnicode(const char* data, std::uint32_t length) {
    auto bytes = reinterpret_cast<const unsigned char*>(data);
    if (length >= 2 && bytes[0] == text::kCompressedMarker0 &&
        bytes[1] == text::kCompressedMarker1) {
        // At most one character per byte after the marker.
        QString out(static_cast<qsizetype>(length - 2), Qt::Uninitialized);
        char16_t* to = reinterpret_cast<char16_t*>(out.data());
        char16_t* const begin = to;
        bool compressed = true;
        std::uint32_t k = 2;
        while (k < length) {
            if (bytes[k] == 0) {
                compressed = !compressed;
                ++k;
            } else if (compressed) {
                // A run of one-byte characters, up to the next switch.
                const void* zero = std::memchr(bytes + k, 0, length - k);
                const std::uint32_t end = zero
                                              ? static_cast<std::uint32_t>(
                                                    static_cast<const unsigned char*>(zero) - bytes)
                                              : length;
                for (; k < end; ++k) *to++ = static_cast<char16_t>(bytes[k]);
            } else {
                if (k + 1 >= length) break;  // a lone trailing byte
                *to++ = static_cast<char16_t>(bytes[k] | (bytes[k + 1] << 8));
                k += 2;
            }
        }
        out.truncate(to - begin);
        return out;
    }
    // Plain UCS-2, little-endian; a lone trailing byte is dropped.
    QString out(static_cast<qsizetype>(length / 2), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, bytes, (length / 2) * sizeof(char16_t));
    } else {
        for (std::uint32_t k = 0; k + 1 < length; k += 2) {
            *to++ = static_cast<char16_t>(bytes[k] | (bytes[k + 1] << 8));
        }
    }
    return out;
}

QString TextDecoder::decodeCodePage(const char* data, std::uint32_t length) const {
    QString out;
    if (length == 0) return out;
    if (!converter_) return QString::fromLatin1(data, static_cast<qsizetype>(length));
    iconv_t cd = static_cast<iconv_t>(converter_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> buffer(static_cast<std::size_t>(length) * 4 + 8);
    char* in = const_cast<char*>(data);
    std::size_t inLeft = length;
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const std::size_t produced = buffer.size() - outLeft;
        out.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()),
                                      static_cast<qsizetype>(produced / 2)));
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            // A byte the code page does not define: keep going past it.
            out.append(QChar(kReplacement));
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else if (errno != E2BIG) {
            break;
        }
    }
    return out;
}

}  // namespace jet
