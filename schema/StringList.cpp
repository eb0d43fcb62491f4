#include "schema/StringList.h"

#include <stdexcept>

namespace schema {

void StringList::Add(const QString& text) {
    items_.push_back(text);
}

void StringList::Clear() {
    items_.clear();
    folded_.clear();
    first_.clear();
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
        // An earlier equal entry stays the one found.
        if (!first_.contains(folded_.back())) first_.insert(folded_.back(), static_cast<int>(i));
    }
    const auto found = first_.constFind(text.toCaseFolded());
    return found == first_.constEnd() ? -1 : found.value();
}

}  // namespace schema
