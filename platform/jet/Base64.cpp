#include "platform/jet/Base64.h"

#include <openssl/evp.h>

#include <memory>

namespace jet {

std::optional<QByteArray> Base64::decode(QByteArrayView text) {
    // White space inside the value is allowed; OpenSSL's decoder skips it.
    std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(),
                                                                            &EVP_ENCODE_CTX_free);
    if (!context) return std::nullopt;
    QByteArray out(text.size() + 4, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    EVP_DecodeInit(context.get());
    if (EVP_DecodeUpdate(context.get(), o, &written,
                         reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0) {
        return std::nullopt;
    }
    if (EVP_DecodeFinal(context.get(), o + written, &finalWritten) != 1) return std::nullopt;
    out.truncate(written + finalWritten);
    return out;
}

QByteArray Base64::encode(QByteArrayView bytes) {
    QByteArray out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.truncate(n);
    return out;
}

}  // namespace jet
