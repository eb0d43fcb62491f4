#include "compare/core/TreeStore.h"

#include <QList>
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace compare {

namespace {

// Runs a change that comes outside any update bracket in a bracket of its
// own, so that observers always hear of it.
class ImplicitBracket {
public:
    explicit ImplicitBracket(TreeStore& store) : store_(store) { store_.BeginUpdate(); }
    ~ImplicitBracket() { store_.EndUpdate(); }
    ImplicitBracket(const ImplicitBracket&) = delete;
    ImplicitBracket& operator=(const ImplicitBracket&) = delete;

private:
    TreeStore& store_;
};

// A hash of a short text for the table of shared texts, over its UTF-16
// units four at a time: cheaper than the toolkit's keyed hash for texts
// this short, and good enough for a table that compares the texts anyway.
std::size_t textHash(QStringView text) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    constexpr int kMixShift = 29;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.utf16());
    std::size_t left = static_cast<std::size_t>(text.size()) * sizeof(char16_t);
    std::uint64_t h = left;
    while (left >= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        h = (h ^ word) * kMultiplier;
        h ^= h >> kMixShift;
        bytes += sizeof word;
        left -= sizeof word;
    }
    if (left > 0) {
        // At most three units are left: read one by one, not by a copy
        // of variable length.
        std::uint64_t word = 0;
        const auto* units = reinterpret_cast<const char16_t*>(bytes);
        for (std::size_t k = 0; k < left / sizeof(char16_t); ++k) {
            word |= static_cast<std::uint64_t>(units[k]) << (16 * k);
        }
        h = (h ^ word) * kMultiplier;
        h ^= h >> kMixShift;
    }
    return static_cast<std::size_t>(h);
}

// A shared text's place: its start above, its length in the low byte.
constexpr std::uint64_t kSharedLengthMask = 0xFF;
constexpr int kSharedStartShift = 8;

}  // namespace

void TreeStore::BeginUpdate() {
    if (updateDepth_++ == 0) {
        for (TreeObserver* observer : observers_) observer->treeAboutToReset();
    }
}

void TreeStore::EndUpdate() {
    if (updateDepth_ == 0) return;  // unmatched: nothing is open
    if (--updateDepth_ == 0) {
        for (TreeObserver* observer : observers_) observer->treeReset();
    }
}

bool TreeStore::updating() const {
    return updateDepth_ > 0;
}

void TreeStore::changed() {
    childIndexValid_ = false;
}

void TreeStore::Clear() {
    ImplicitBracket bracket(*this);
    nodes_.clear();
    textChunks_.clear();
    kept_.clear();
    keptChunks_.clear();
    arena_.reset();  // one block kept: a store is filled again, often at once
    textEnd_ = 0;
    longTextLengths_.clear();
    otherImages_.clear();
    otherSelected_.clear();
    std::fill(shared_.begin(), shared_.end(), 0);  // the table stays for the next filling
    topLevel_.clear();
    visible_ = kNoNode;
    changed();
}

NodeId TreeStore::AddChild(NodeId parent, const QString& text) {
    return AddChild(parent, QStringView(text), 0);
}

NodeId TreeStore::AddChild(NodeId parent, QStringView text, int imageIndex) {
    if (parent != kNoNode) checkNode(parent);
    ImplicitBracket bracket(*this);
    return addNode(parent, storeText(text), text.size(), imageIndex);
}

void TreeStore::AddLines(NodeId parent, const QString& text, int imageIndex) {
    if (parent != kNoNode) checkNode(parent);
    if (text.isEmpty()) return;
    ImplicitBracket bracket(*this);
    const std::uint64_t chunks =
        (static_cast<std::uint64_t>(text.size()) + kKeptChunk - 1) / kKeptChunk;
    const std::uint64_t first = keptChunks_.size();
    if ((first + chunks) * kKeptChunk > std::numeric_limits<std::uint32_t>::max() - kKeptTexts) {
        // No starts left for kept texts: the lines are copied instead.
        for (const QStringView line : QStringView(text).split(u'\n')) {
            addNode(parent, storeText(line), line.size(), imageIndex);
        }
        return;
    }
    kept_.push_back(text);
    const auto* const data = reinterpret_cast<const char16_t*>(kept_.back().utf16());
    for (std::uint64_t c = 0; c < chunks; ++c) keptChunks_.push_back(data + c * kKeptChunk);
    const std::uint32_t base = kKeptTexts + static_cast<std::uint32_t>(first * kKeptChunk);
    qsizetype at = 0;
    for (;;) {
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0) end = text.size();
        addNode(parent, end > at ? base + static_cast<std::uint32_t>(at) : 0, end - at, imageIndex);
        if (end == text.size()) break;
        at = end + 1;
    }
}

NodeId TreeStore::addNode(NodeId parent, std::uint32_t start, qsizetype textLength,
                          int imageIndex) {
    if (nodes_.size() >= static_cast<std::size_t>(std::numeric_limits<NodeId>::max())) {
        throw std::length_error("TreeStore: too many nodes");
    }
    const NodeId id = static_cast<NodeId>(nodes_.size());
    if (parent == kNoNode) topLevel_.push_back(id);
    std::uint16_t length = static_cast<std::uint16_t>(textLength);
    if (textLength >= kLongText) {
        length = kLongText;
        longTextLengths_[id] = static_cast<std::uint32_t>(textLength);
    }
    // A new node has nothing kept aside yet.
    std::int16_t image = static_cast<std::int16_t>(imageIndex);
    if (!fitsInNode(imageIndex)) {
        image = kOtherIndex;
        otherImages_[id] = imageIndex;
        otherSelected_[id] = imageIndex;
    }
    nodes_.push_back({parent, start, length, image, image, 0});
    changed();
    return id;
}

void TreeStore::SetImageIndex(NodeId node, int index) {
    checkNode(node);
    ImplicitBracket bracket(*this);
    nodes_[static_cast<std::size_t>(node)].image = packIndex(node, index, otherImages_);
}

void TreeStore::SetSelectedIndex(NodeId node, int index) {
    checkNode(node);
    ImplicitBracket bracket(*this);
    nodes_[static_cast<std::size_t>(node)].selected = packIndex(node, index, otherSelected_);
}

void TreeStore::Expand(NodeId node) {
    checkNode(node);
    ImplicitBracket bracket(*this);
    nodes_[static_cast<std::size_t>(node)].expanded = 1;
}

void TreeStore::Collapse(NodeId node) {
    checkNode(node);
    ImplicitBracket bracket(*this);
    nodes_[static_cast<std::size_t>(node)].expanded = 0;
}

NodeId TreeStore::FirstNode() const {
    return topLevel_.empty() ? kNoNode : topLevel_.front();
}

void TreeStore::MakeVisible(NodeId node) {
    if (node != kNoNode) checkNode(node);
    visible_ = node;
}

int TreeStore::nodeCount() const {
    return static_cast<int>(nodes_.size());
}

int TreeStore::childCount(NodeId parent) const {
    if (parent == kNoNode) return static_cast<int>(topLevel_.size());
    checkNode(parent);
    ensureChildIndex();
    const auto p = static_cast<std::size_t>(parent);
    return static_cast<int>(childStart_[p + 1] - childStart_[p]);
}

NodeId TreeStore::child(NodeId parent, int row) const {
    if (row < 0 || row >= childCount(parent)) return kNoNode;
    if (parent == kNoNode) return topLevel_[static_cast<std::size_t>(row)];
    ensureChildIndex();
    return children_[childStart_[static_cast<std::size_t>(parent)] + static_cast<std::size_t>(row)];
}

NodeId TreeStore::parent(NodeId node) const {
    checkNode(node);
    return nodes_[static_cast<std::size_t>(node)].parent;
}

int TreeStore::row(NodeId node) const {
    checkNode(node);
    // Siblings are in id order: the row is the node's place among them.
    const NodeId p = nodes_[static_cast<std::size_t>(node)].parent;
    if (p == kNoNode) {
        return static_cast<int>(std::lower_bound(topLevel_.begin(), topLevel_.end(), node) -
                                topLevel_.begin());
    }
    ensureChildIndex();
    const auto first = children_.begin() + childStart_[static_cast<std::size_t>(p)];
    const auto last = children_.begin() + childStart_[static_cast<std::size_t>(p) + 1];
    return static_cast<int>(std::lower_bound(first, last, node) - first);
}

QString TreeStore::text(NodeId node) const {
    return textView(node).toString();
}

QStringView TreeStore::textView(NodeId node) const {
    checkNode(node);
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    if (n.textLength == 0) return QStringView();
    if (n.textLength == kLongText) return storedText(n.textStart, longTextLengths_.at(node));
    return storedText(n.textStart, n.textLength);
}

QStringView TreeStore::storedText(std::uint32_t start, std::uint32_t length) const {
    if (start >= kKeptTexts) {
        start -= kKeptTexts;
        return QStringView(keptChunks_[start >> kKeptChunkBits] + (start & (kKeptChunk - 1)),
                           static_cast<qsizetype>(length));
    }
    return QStringView(textChunks_[start >> kTextChunkBits] + (start & (kTextChunk - 1)),
                       static_cast<qsizetype>(length));
}

std::uint32_t TreeStore::storeText(QStringView text) {
    if (text.isEmpty()) return 0;
    if (text.size() > kSharedTextMax) return storeNewText(text);
    if (shared_.empty()) shared_.resize(kSharedSlots);
    std::uint64_t& place = shared_[textHash(text) & (kSharedSlots - 1)];
    if (place != 0 && (place & kSharedLengthMask) == static_cast<std::uint64_t>(text.size())) {
        const auto start = static_cast<std::uint32_t>(place >> kSharedStartShift);
        const QStringView stored = storedText(start, static_cast<std::uint32_t>(text.size()));
        if (std::memcmp(stored.utf16(), text.utf16(),
                        static_cast<std::size_t>(text.size()) * sizeof(char16_t)) == 0) {
            return start;
        }
    }
    const std::uint32_t start = storeNewText(text);
    place = static_cast<std::uint64_t>(start) << kSharedStartShift |
            static_cast<std::uint64_t>(text.size());
    return start;
}

std::uint32_t TreeStore::storeNewText(QStringView text) {
    const std::uint64_t length = static_cast<std::uint64_t>(text.size());
    const std::uint64_t offset = textEnd_ & (kTextChunk - 1);
    std::uint64_t start = textEnd_;
    const bool inChunk = (start >> kTextChunkBits) < textChunks_.size();
    if (!inChunk || offset + length > kTextChunk) {
        // A new block, starting at the next chunk boundary.
        if (inChunk) start = ((start >> kTextChunkBits) + 1) << kTextChunkBits;
        const std::uint64_t chunks = (length + kTextChunk - 1) / kTextChunk;
        if (start + chunks * kTextChunk > kKeptTexts) {
            throw std::length_error("TreeStore: node texts exceed 2 Gi characters");
        }
        auto* block = static_cast<char16_t*>(
            arena_.allocate(static_cast<std::size_t>(chunks) * kTextChunk * sizeof(char16_t)));
        for (std::uint64_t c = 0; c < chunks; ++c) textChunks_.push_back(block + c * kTextChunk);
    }
    char16_t* target = textChunks_[start >> kTextChunkBits] + (start & (kTextChunk - 1));
    std::copy(text.utf16(), text.utf16() + length, target);
    textEnd_ = static_cast<std::uint32_t>(start + length);
    return static_cast<std::uint32_t>(start);
}

int TreeStore::imageIndex(NodeId node) const {
    checkNode(node);
    return unpackIndex(node, nodes_[static_cast<std::size_t>(node)].image, otherImages_);
}

int TreeStore::selectedIndex(NodeId node) const {
    checkNode(node);
    return unpackIndex(node, nodes_[static_cast<std::size_t>(node)].selected, otherSelected_);
}

bool TreeStore::expanded(NodeId node) const {
    checkNode(node);
    return nodes_[static_cast<std::size_t>(node)].expanded != 0;
}

NodeId TreeStore::visibleNode() const {
    return visible_;
}

void TreeStore::addObserver(TreeObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void TreeStore::removeObserver(TreeObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

std::size_t TreeStore::memoryUsed() const {
    auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    std::size_t kept = 0;
    for (const QString& text : kept_)
        kept += static_cast<std::size_t>(text.size()) * sizeof(char16_t);
    return arena_.reserved() + bytes(textChunks_) + bytes(shared_) + bytes(topLevel_) +
           bytes(childStart_) + bytes(children_) + bytes(keptChunks_) + bytes(kept_) + kept;
}

std::int16_t TreeStore::packIndex(NodeId node, int index, std::unordered_map<NodeId, int>& aside) {
    if (fitsInNode(index)) {
        if (!aside.empty()) aside.erase(node);
        return static_cast<std::int16_t>(index);
    }
    aside[node] = index;
    return kOtherIndex;
}

int TreeStore::unpackIndex(NodeId node, std::int16_t packed,
                           const std::unordered_map<NodeId, int>& aside) {
    return packed == kOtherIndex ? aside.at(node) : packed;
}

void TreeStore::noNode(NodeId node) {
    throw std::out_of_range("TreeStore: no node " + std::to_string(node));
}

void TreeStore::ensureChildIndex() const {
    if (childIndexValid_) return;
    const std::size_t n = nodes_.size();
    // Counts of children, then their prefix sums: each parent's range.
    childStart_.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const NodeId p = nodes_[i].parent;
        if (p != kNoNode) ++childStart_[static_cast<std::size_t>(p) + 1];
    }
    for (std::size_t i = 1; i <= n; ++i) childStart_[i] += childStart_[i - 1];
    // Filling the ranges in id order puts the children in sibling order,
    // ascending. Each parent's start serves as its cursor meanwhile and is
    // put back after.
    children_.resize(childStart_[n]);
    for (std::size_t i = 0; i < n; ++i) {
        const NodeId p = nodes_[i].parent;
        if (p != kNoNode)
            children_[childStart_[static_cast<std::size_t>(p)]++] = static_cast<NodeId>(i);
    }
    for (std::size_t i = n; i > 0; --i) childStart_[i] = childStart_[i - 1];
    childStart_[0] = 0;
    childIndexValid_ = true;
}

}  // namespace compare
