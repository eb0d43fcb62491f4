#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {

// A hash of names for lookups that ignore letter case: a name finds the
// first position whose name compares equal to it without regard to case,
// exactly as a scan from position 0 would, without folding either text.
class FoldedNameIndex {
public:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    // Indexes `names`; the index refers to them, so they must outlive it
    // and stay unchanged.
    void build(const std::vector<QString>& names);
    bool built() const { return names_ != nullptr; }
    // Whether no two of the names are equal without regard to case; then a
    // name found exactly at a position is found there.
    bool distinct() const { return distinct_; }
    std::size_t find(const QString& name) const;

    // A hash that is equal for any two texts that compare equal without
    // regard to case.
    static std::uint32_t foldedHash(const QString& text);

private:
    const std::vector<QString>* names_ = nullptr;
    std::vector<std::uint32_t> slots_;  // position + 1; 0 marks a free slot
    std::size_t mask_ = 0;
    bool distinct_ = true;
};

}  // namespace dao
