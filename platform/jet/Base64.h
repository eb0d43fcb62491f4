#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace jet {

// Base64 as the encryption descriptor writes its salts and keys, decoded
// by OpenSSL.
class Base64 {
public:
    // The bytes, or none when the text is not valid base64.
    static std::optional<QByteArray> decode(QByteArrayView text);
    static QByteArray encode(QByteArrayView bytes);
};

}  // namespace jet
