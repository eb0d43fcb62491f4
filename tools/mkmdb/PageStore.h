#pragma once

#include <QByteArray>
#include <vector>

namespace mkmdb {

// The file being built, as a growing list of zero-filled pages.
class PageStore {
public:
    explicit PageStore(int pageSize) : pageSize_(pageSize) {}

    int allocate();
    QByteArray& page(int number) { return pages_.at(size_t(number)); }
    const QByteArray& page(int number) const { return pages_.at(size_t(number)); }
    int count() const { return int(pages_.size()); }
    int pageSize() const { return pageSize_; }
    QByteArray assemble() const;

private:
    int pageSize_;
    std::vector<QByteArray> pages_;
};

}  // namespace mkmdb
