#pragma once

#include <memory>

#include "platform/jet/PageDecryptor.h"
#include "platform/jet/PageSource.h"

namespace jet {

// The pages of an Office-encrypted ACE file, decrypted as they are read:
// the engine above sees a plain file, and only the pages it reads are
// decrypted. Page 0 is passed on as stored.
class DecryptingPageSource : public PageSource {
public:
    DecryptingPageSource(std::unique_ptr<PageSource> inner,
                         std::unique_ptr<PageDecryptor> decryptor, std::uint32_t pageSize);

    // `source` itself when its header says it is not Office-encrypted,
    // else a decrypting source for it once the password is checked. Throws
    // JetError as DatabaseHeader::read and OfficeEncryption::open do.
    static std::unique_ptr<PageSource> open(std::unique_ptr<PageSource> source,
                                            const QString& password);

    QString name() const override { return inner_->name(); }
    std::uint64_t size() const override { return inner_->size(); }
    void read(std::uint64_t offset, char* out, std::size_t len) const override;
    bool decrypts() const override { return true; }

private:
    std::unique_ptr<PageSource> inner_;
    std::unique_ptr<PageDecryptor> decryptor_;
    std::uint32_t pageSize_;
};

}  // namespace jet
