#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace compare {

// Pairs the items of two lists by name, without regard to letter case, as
// tables are paired: `visit(a, b)` for each item of `source` in its order
// (b null when `target` lacks it), then `visit(nullptr, b)` for each item
// only `target` has, in its order. The first of equal names counts.
template <typename T, typename Name, typename Visit>
void matchByName(const std::vector<T>& source, const std::vector<T>& target, Name name,
                 Visit visit) {
    QHash<QString, std::size_t> targetIndex;
    targetIndex.reserve(static_cast<qsizetype>(target.size()));
    for (std::size_t i = target.size(); i-- > 0;) targetIndex[name(target[i]).toCaseFolded()] = i;
    std::vector<bool> matched(target.size(), false);
    QHash<QString, bool> seen;
    for (const T& a : source) {
        const QString key = name(a).toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key, true);
        const auto it = targetIndex.constFind(key);
        if (it == targetIndex.constEnd()) {
            visit(&a, static_cast<const T*>(nullptr));
        } else {
            matched[*it] = true;
            visit(&a, &target[*it]);
        }
    }
    for (std::size_t i = 0; i < target.size(); ++i) {
        const QString key = name(target[i]).toCaseFolded();
        if (matched[i] || seen.contains(key)) continue;
        seen.insert(key, true);
        visit(static_cast<const T*>(nullptr), &target[i]);
    }
}

}  // namespace compare
