#include "schema/StringList.h"

#include <algorithm>
#include <stdexcept>

namespace schema {

namespace {

constexpr std::size_t kMinSlots = 16;
constexpr char16_t kAsciiEnd = 0x80;

// The code point at `k` of `text`, case-folded, and where the next starts.
char32_t foldedAt(const QString& text, qsizetype& k) {
    const char16_t u = text.at(k).unicode();
    ++k;
    if (u < kAsciiEnd) return (u >= u'A' && u <= u'Z') ? u + (u'a' - u'A') : u;
    char32_t c = u;
    if (QChar::isHighSurrogate(u) && k < text.size() && text.at(k).isLowSurrogate()) {
        c = QChar::surrogateToUcs4(u, text.at(k).unicode());
        ++k;
    }
    return QChar::toCaseFolded(c);
}

std::uint32_t foldedHash(const QString& text) {
    constexpr std::uint32_t kOffsetBasis = 2166136261u;  // FNV-1a
    constexpr std::uint32_t kPrime = 16777619u;
    std::uint32_t h = kOffsetBasis;
    for (qsizetype k = 0; k < text.size();) h = (h ^ foldedAt(text, k)) * kPrime;
    return h;
}

// Whether the case-folded forms of both texts are equal.
bool sameFolded(const QString& a, const QString& b) {
    if (a == b) return true;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (foldedAt(a, i) != foldedAt(b, j)) return false;
    }
    return i == a.size() && j == b.size();
}

}  // namespace

QString& StringList::nextEntry() {
    if (count_ == items_.size()) items_.emplace_back();
    return items_[count_];
}

void StringList::addJoined(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (QStringView part : parts) size += part.size();
    QString& entry = nextEntry();
    // Keeps the storage when it is the entry's own and large enough.
    if (entry.size() != size || !entry.isDetached()) entry.resize(size);
    QChar* out = entry.data();
    for (QStringView part : parts) out = std::copy_n(part.data(), part.size(), out);
    ++count_;
}

void StringList::Add(const QString& text) {
    nextEntry() = QString(text);  // a share of the text, moved in
    ++count_;
}

void StringList::Clear() {
    count_ = 0;
    slots_.clear();
    hashes_.clear();
    indexed_ = 0;
}

const QString& StringList::Get(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
    return items_[static_cast<std::size_t>(index)];
}

void StringList::place(std::size_t position, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        if (slots_[s] == 0) {
            slots_[s] = static_cast<std::uint32_t>(position + 1);
            return;
        }
        const std::size_t other = slots_[s] - 1;
        // An earlier equal entry stays the one found.
        if (hashes_[other] == hash && sameFolded(items_[other], items_[position])) return;
    }
}

void StringList::extendIndex() const {
    if (indexed_ == count_) return;
    if ((count_ + 1) * 2 > slots_.size()) {
        // Grow to keep the table at most half full, and place every entry anew.
        std::size_t size = kMinSlots;
        while (size < (count_ + 1) * 2) size *= 2;
        slots_.assign(size, 0);
        for (std::size_t k = 0; k < indexed_; ++k) place(k, hashes_[k]);
    }
    for (; indexed_ < count_; ++indexed_) {
        hashes_.push_back(foldedHash(items_[indexed_]));
        place(indexed_, hashes_.back());
    }
}

int StringList::IndexOf(const QString& text) const {
    extendIndex();
    if (slots_.empty()) return -1;
    const std::uint32_t hash = foldedHash(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash & mask; slots_[s] != 0; s = (s + 1) & mask) {
        const std::size_t k = slots_[s] - 1;
        if (hashes_[k] == hash && sameFolded(items_[k], text)) return static_cast<int>(k);
    }
    return -1;
}

}  // namespace schema
