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
    // expects there, for the error text.
    QByteArray page(std::uint32_t n, const QString& what);

    // "'file', page n (what)": the place named in error texts.
    QString where(std::uint32_t n, const QString& what) const;

private:
    std::unique_ptr<PageSource> source_;
    DatabaseHeader header_;
    std::uint32_t pageCount_ = 0;
    std::unordered_map<std::uint32_t, QByteArray> cache_;
};

}  // namespace jet
