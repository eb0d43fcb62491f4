#include "tools/mkmdb/TextEncoder.h"

#include <iconv.h>

#include <cerrno>

#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
constexpr ushort kLastCompressible = 0xFF;
}  // namespace

TextEncoder::TextEncoder(JetVersion version, int codePage)
    : version_(version), codePage_(codePage) {
    if (version_ != JetVersion::Jet3) return;
    const QByteArray target = "CP" + QByteArray::number(codePage);
    iconv_t cd = iconv_open(target.constData(), "UTF-8");
    if (cd == kInvalid)
        throw WriteError(QStringLiteral("code page %1 is not known to iconv").arg(codePage));
    iconv_ = cd;
}

TextEncoder::~TextEncoder() {
    if (iconv_) iconv_close(static_cast<iconv_t>(iconv_));
}

QByteArray TextEncoder::toCodePage(const QString& text) const {
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    auto cd = static_cast<iconv_t>(iconv_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
        throw WriteError(QStringLiteral("text \"%1\" cannot be stored in code page %2")
                             .arg(text)
                             .arg(codePage_));
    }
    out.truncate(int(out.size() - int(outLeft)));
    return out;
}

QByteArray TextEncoder::plain(const QString& text) const {
    if (version_ == JetVersion::Jet3) return toCodePage(text);
    QByteArray out(text.size() * 2, '\0');
    for (int i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        out[2 * i] = char(u & 0xFF);
        out[2 * i + 1] = char(u >> 8);
    }
    return out;
}

QByteArray TextEncoder::value(const QString& text, bool allowCompression) const {
    if (version_ == JetVersion::Jet3) return toCodePage(text);
    bool compressible = allowCompression && text.size() >= jet::kCompressMinChars &&
                        text.size() <= jet::kCompressMaxChars;
    for (int i = 0; compressible && i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        compressible = u != 0 && u <= kLastCompressible;
    }
    if (!compressible) return plain(text);
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append(char(jet::kCompressedMarker[0]));
    out.append(char(jet::kCompressedMarker[1]));
    for (QChar c : text) out.append(char(c.unicode()));
    return out;
}

}  // namespace mkmdb
