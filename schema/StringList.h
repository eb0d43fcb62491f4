#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace schema {

// An ordered, unsorted list of names. IndexOf finds the first entry equal to
// the text when letter case is ignored (both case-folded); the list is never
// sorted, so order and duplicates are kept as added.
class StringList {
public:
    void Add(const QString& text);
    // Adds one entry, the parts joined. A list that is cleared and filled
    // again over and over makes its entries in the storage earlier ones
    // had, as long as nobody kept a copy of them.
    template <class... Parts>
    void AddJoined(const Parts&... parts) {
        addJoined({QStringView(parts)...});
    }
    void Clear();
    int Count() const { return static_cast<int>(count_); }
    const QString& Get(int index) const;
    int IndexOf(const QString& text) const;

    std::span<const QString> items() const { return {items_.data(), count_}; }

private:
    // The entry after the last, made or kept from before the last Clear.
    QString& nextEntry();
    void addJoined(std::initializer_list<QStringView> parts);
    // Adds entries [indexed_, size) to the index.
    void extendIndex() const;
    void place(std::size_t position, std::uint32_t hash) const;

    // Entries [0, count_); those after it are kept from before the last
    // Clear, for their storage.
    std::vector<QString> items_;
    std::size_t count_ = 0;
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
