#include "tools/mkmdb/PageStore.h"

namespace mkmdb {

int PageStore::allocate() {
    pages_.emplace_back(pageSize_, '\0');
    return int(pages_.size()) - 1;
}

QByteArray PageStore::assemble() const {
    QByteArray out;
    out.reserve(qsizetype(pages_.size()) * pageSize_);
    for (const QByteArray& p : pages_) out.append(p);
    return out;
}

}  // namespace mkmdb
