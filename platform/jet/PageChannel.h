#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/jet/DatabaseHeader.h"

namespace jet {

class PageSource;

// Reads page N of a database: checks that N is a page of the file, decodes
// pages encoded with the database key, and names the page when it fails.
class PageChannel {
public:
    // Reads and checks the header. Throws JetError.
    explicit PageChannel(std::unique_ptr<PageSource> source);
    ~PageChannel();

    const DatabaseHeader& header() const { return header_; }
    const JetFormat& format() const { return header_.format(); }
    std::uint32_t pageSize() const;
    std::uint32_t pageCount() const { return pageCount_; }
    QString fileName() const;

    // Page n (1 <= n < pageCount), decoded. `what` says what the caller
    // expects there, for the error text. A page that needs no decoding is
    // handed out where the source maps it, without a copy: it stays valid as
    // long as the channel.
    QByteArray page(std::uint32_t n, const QString& what);

    // Throws a read error naming the file when the mapped file could not be
    // read since it was opened (it shrank, or its storage failed): whatever
    // was made of its pages is then not the file's.
    void checkRead() const;

    // "'file', page n (what)": the place named in error texts.
    QString where(std::uint32_t n, const QString& what) const;

    // The same place, put into words only when an error names it (see
    // ByteView's Describe). The channel and `what` must outlive it.
    struct Place {
        const PageChannel* channel;
        std::uint32_t page;
        const QString* what;
        static QString describe(const void* context) {
            const auto* p = static_cast<const Place*>(context);
            return p->channel->where(p->page, *p->what);
        }
    };

private:
    std::unique_ptr<PageSource> source_;
    DatabaseHeader header_;
    std::uint32_t pageCount_ = 0;
    const char* mapped_ = nullptr;  // the source's bytes, when pages need no decoding
    std::unordered_map<std::uint32_t, QByteArray> cache_;
};

}  // namespace jet
