#pragma once

#include <QByteArray>
#include <QString>

#include "tools/mkmdb/JetVersion.h"

namespace mkmdb {

// Turns text into the bytes a given engine version stores: Jet3 uses the
// database code page (through iconv), Jet4 UCS-2LE, compressed where allowed.
class TextEncoder {
public:
    TextEncoder(JetVersion version, int codePage);
    ~TextEncoder();
    TextEncoder(const TextEncoder&) = delete;
    TextEncoder& operator=(const TextEncoder&) = delete;

    // Names in definitions and property blobs: never compressed.
    QByteArray plain(const QString& text) const;
    // Values in rows: Jet4 compresses when every character is U+0001..U+00FF
    // and the text is 3..1024 characters long.
    QByteArray value(const QString& text, bool allowCompression) const;
    // Length in characters as the engine counts them (UTF-16 code units).
    static int length(const QString& text) { return int(text.size()); }

private:
    QByteArray toCodePage(const QString& text) const;

    JetVersion version_;
    int codePage_;
    void* iconv_ = nullptr;  // iconv_t, owned
};

}  // namespace mkmdb
