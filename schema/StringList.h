#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace schema {

// An ordered, unsorted list of names. IndexOf finds the first entry equal to
// the text when letter case is ignored (both case-folded); the list is never
// sorted, so order and duplicates are kept as added.
class StringList {
public:
    void Add(const QString& text);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    const QString& Get(int index) const;
    int IndexOf(const QString& text) const;

    const std::vector<QString>& items() const { return items_; }

private:
    // Adds entries [indexed_, size) to the index.
    void extendIndex() const;
    void place(std::size_t position, std::uint32_t hash) const;

    std::vector<QString> items_;
    // A hash of the entries' case-folded forms, made on the first search
    // and extended by later ones, so that a list that is never searched is
    // never hashed. The folded forms are compared code point by code point,
    // without making folded copies. Per slot: position + 1, 0 for a free
    // slot; only the first of equal entries has one.
    mutable std::vector<std::uint32_t> slots_;
    mutable std::vector<std::uint32_t> hashes_;  // per indexed entry
    mutable std::size_t indexed_ = 0;
};

}  // namespace schema
