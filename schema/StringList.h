#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace schema {

// An ordered, unsorted list of names. IndexOf finds the first entry equal to
// the text when letter case is ignored; the list is never sorted, so order
// and duplicates are kept as added.
class StringList {
public:
    void Add(const QString& text);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    const QString& Get(int index) const;
    int IndexOf(const QString& text) const;

    const std::vector<QString>& items() const { return items_; }

private:
    std::vector<QString> items_;
    // The case-folded form of the entries, made on the first search and
    // extended by later ones, so that a list that is never searched is
    // never folded and a search folds only the text it looks for.
    mutable std::vector<QString> folded_;
    // The first position of each folded entry, kept with folded_.
    mutable QHash<QString, int> first_;
};

}  // namespace schema
