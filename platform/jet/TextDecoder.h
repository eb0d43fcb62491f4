#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace jet {

struct JetFormat;

// Turns stored text into QString. Jet 3 text is in the database's code page
// (converted with iconv); Jet 4 and ACE text is UCS-2, possibly in the
// compressed form that starts with FF FE.
class TextDecoder {
public:
    TextDecoder(const JetFormat& format, std::uint16_t codePage);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    QString decode(const char* data, std::uint32_t length) const;
    QString decode(const QByteArray& bytes) const {
        return decode(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    }

    // The two encodings on their own.
    static QString decodeUnicode(const char* data, std::uint32_t length);
    QString decodeCodePage(const char* data, std::uint32_t length) const;

private:
    bool unicode_;
    void* converter_ = nullptr;  // iconv_t, owned; null when iconv does not know the code page
};

}  // namespace jet
