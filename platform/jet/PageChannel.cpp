#include "platform/jet/PageChannel.h"

#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/PageSource.h"
#include "platform/jet/Rc4.h"

namespace jet {

namespace {

// Decoded pages kept in memory; the cache starts over when it is full.
// Everything the engine reads is read once and kept in its own form (the
// catalog, table definitions, property blobs), so the cache only has to
// span the pages that neighbouring objects share, such as long-value pages.
constexpr std::size_t kMaxCachedPages = 256;
constexpr std::size_t kPageKeySize = 4;

}  // namespace

PageChannel::PageChannel(std::unique_ptr<PageSource> source)
    : source_(std::move(source)), header_(DatabaseHeader::read(*source_)) {
    pageCount_ = static_cast<std::uint32_t>(source_->size() / pageSize());
    if (header_.officeEncrypted() && !source_->decrypts()) {
        throw JetError(JetError::Kind::Encrypted,
                       QStringLiteral("Cannot read '%1': the database is encrypted and was not "
                                      "opened with its password.")
                           .arg(source_->name()));
    }
    if (header_.databaseKey() == 0 || !format().pagesMayBeEncoded) mapped_ = source_->mapped();
}

PageChannel::~PageChannel() = default;

std::uint32_t PageChannel::pageSize() const {
    return format().pageSize;
}

QString PageChannel::fileName() const {
    return source_->name();
}

QString PageChannel::where(std::uint32_t n, const QString& what) const {
    return QStringLiteral("'%1', page %2 (%3)").arg(source_->name()).arg(n).arg(what);
}

void PageChannel::checkRead() const {
    if (source_->mapFailed()) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Read error in '%1': the file shrank or could not be read "
                                      "while it was open.")
                           .arg(source_->name()));
    }
}

QByteArray PageChannel::page(std::uint32_t n, const QString& what) {
    if (mapped_ && n != 0 && n < pageCount_) {
        checkRead();
        return QByteArray::fromRawData(mapped_ + static_cast<std::uint64_t>(n) * pageSize(),
                                       static_cast<qsizetype>(pageSize()));
    }
    auto cached = cache_.find(n);
    if (cached != cache_.end()) return cached->second;
    if (n == 0 || n >= pageCount_) {
        throw JetError(
            JetError::Kind::Damaged,
            QStringLiteral("Damaged database: %1: the page lies outside the file, "
                           "which has %2 %3.")
                .arg(where(n, what))
                .arg(pageCount_)
                .arg(pageCount_ == 1 ? QStringLiteral("page") : QStringLiteral("pages")));
    }
    QByteArray bytes(static_cast<qsizetype>(pageSize()), Qt::Uninitialized);
    source_->read(static_cast<std::uint64_t>(n) * pageSize(), bytes.data(), pageSize());
    const std::uint32_t key = header_.databaseKey();
    if (key != 0 && format().pagesMayBeEncoded) {
        const std::uint32_t pageKey = key ^ n;
        std::uint8_t keyBytes[kPageKeySize];
        for (std::size_t k = 0; k < kPageKeySize; ++k) {
            keyBytes[k] = static_cast<std::uint8_t>(pageKey >> (8 * k));
        }
        Rc4 rc4(keyBytes, kPageKeySize);
        rc4.apply(reinterpret_cast<std::uint8_t*>(bytes.data()), pageSize());
    }
    if (cache_.size() >= kMaxCachedPages) cache_.clear();
    return cache_.emplace(n, std::move(bytes)).first->second;
}

}  // namespace jet
