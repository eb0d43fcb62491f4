#include "platform/jet/DecryptingPageSource.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/OfficeEncryption.h"

namespace jet {

DecryptingPageSource::DecryptingPageSource(std::unique_ptr<PageSource> inner,
                                           std::unique_ptr<PageDecryptor> decryptor,
                                           std::uint32_t pageSize)
    : inner_(std::move(inner)), decryptor_(std::move(decryptor)), pageSize_(pageSize) {}

std::unique_ptr<PageSource> DecryptingPageSource::open(std::unique_ptr<PageSource> source,
                                                       const QString& password) {
    const DatabaseHeader h = DatabaseHeader::read(*source);
    if (!h.officeEncrypted()) return source;
    const std::uint32_t pageSize = h.format().pageSize;
    QByteArray page0(static_cast<qsizetype>(pageSize), '\0');
    source->read(0, page0.data(), pageSize);
    auto decryptor = OfficeEncryption::open(page0, h.databaseKey(), source->name(), password);
    return std::make_unique<DecryptingPageSource>(std::move(source), std::move(decryptor),
                                                  pageSize);
}

void DecryptingPageSource::read(std::uint64_t offset, char* out, std::size_t len) const {
    QByteArray page(static_cast<qsizetype>(pageSize_), '\0');
    std::size_t done = 0;
    while (done < len) {
        const std::uint64_t at = offset + done;
        const auto n = static_cast<std::uint32_t>(at / pageSize_);
        const std::size_t inPage = static_cast<std::size_t>(at % pageSize_);
        const std::size_t take = std::min<std::size_t>(len - done, pageSize_ - inPage);
        if (n == 0 || (inPage == 0 && take == pageSize_)) {
            // Page 0 is stored plain; a whole page is decrypted where it lands.
            inner_->read(at, out + done, take);
            if (n != 0) decryptor_->decrypt(n, out + done, pageSize_);
        } else {
            inner_->read(static_cast<std::uint64_t>(n) * pageSize_, page.data(), pageSize_);
            decryptor_->decrypt(n, page.data(), pageSize_);
            std::memcpy(out + done, page.constData() + inPage, take);
        }
        done += take;
    }
}

}  // namespace jet
