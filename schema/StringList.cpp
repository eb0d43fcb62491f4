#include "schema/StringList.h"

#include <stdexcept>

namespace schema {

void StringList::Add(const QString& text) {
    items_.push_back(text);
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
    for (std::size_t i = folded_.size(); i < items_.size(); ++i) {
        folded_.push_back(items_[i].toCaseFolded());
    }
    const QString wanted = text.toCaseFolded();
    for (std::size_t i = 0; i < folded_.size(); ++i) {
        if (folded_[i] == wanted) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace schema
