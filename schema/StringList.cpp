#include "schema/StringList.h"

#include <stdexcept>

namespace schema {

void StringList::Add(const QString& text) {
    items_.push_back(text);
    folded_.push_back(text.toCaseFolded());
}

void StringList::Clear() {
    items_.clear();
    folded_.clear();
}

const QString& StringList::Get(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
    return items_[static_cast<std::size_t>(index)];
}

int StringList::IndexOf(const QString& text) const {
    const QString wanted = text.toCaseFolded();
    for (std::size_t i = 0; i < folded_.size(); ++i) {
        if (folded_[i] == wanted) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace schema
