#include "platform/dao/FoldedNameIndex.h"

#include <QChar>

namespace dao {

namespace {

constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr char16_t kAsciiEnd = 0x80;
// Surrogate halves fold only as a pair; they all hash alike.
constexpr std::uint32_t kSurrogateMark = 0xFFFFu;
constexpr std::size_t kMinSlots = 8;

}  // namespace

std::uint32_t FoldedNameIndex::foldedHash(const QString& text) {
    std::uint32_t h = kFnvOffset;
    const QChar* c = text.constData();
    for (qsizetype k = 0, n = text.size(); k < n; ++k) {
        const char16_t u = c[k].unicode();
        std::uint32_t folded;
        if (u < kAsciiEnd) {
            folded = (u >= u'A' && u <= u'Z') ? u + (u'a' - u'A') : u;
        } else if (QChar::isSurrogate(u)) {
            folded = kSurrogateMark;
        } else {
            folded = QChar::toCaseFolded(u);
        }
        h = (h ^ folded) * kFnvPrime;
    }
    return h;
}

void FoldedNameIndex::build(const std::vector<QString>& names) {
    names_ = &names;
    std::size_t size = kMinSlots;
    while (size < names.size() * 2) size *= 2;
    slots_.assign(size, 0);
    mask_ = size - 1;
    distinct_ = true;
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::size_t s = foldedHash(names[k]) & mask_;
        bool duplicate = false;
        while (slots_[s] != 0) {
            if (names[slots_[s] - 1].compare(names[k], Qt::CaseInsensitive) == 0) {
                duplicate = true;  // the first position keeps the name
                distinct_ = false;
                break;
            }
            s = (s + 1) & mask_;
        }
        if (!duplicate) slots_[s] = static_cast<std::uint32_t>(k + 1);
    }
}

std::size_t FoldedNameIndex::find(const QString& name) const {
    if (!names_) return kNotFound;
    std::size_t s = foldedHash(name) & mask_;
    while (slots_[s] != 0) {
        const std::size_t k = slots_[s] - 1;
        const QString& candidate = (*names_)[k];
        // Names equal without regard to case have equal lengths; most
        // lookups spell the name exactly.
        if (candidate.size() == name.size() &&
            (candidate == name || candidate.compare(name, Qt::CaseInsensitive) == 0)) {
            return k;
        }
        s = (s + 1) & mask_;
    }
    return kNotFound;
}

}  // namespace dao
