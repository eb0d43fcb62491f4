#include "compare/core/TreeStore.h"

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
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, left);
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
    parent_.clear();
    row_.clear();
    childCount_.clear();
    image_.clear();
    selected_.clear();
    expanded_.clear();
    textStart_.clear();
    textLength_.clear();
    textChunks_.clear();
    arena_.clear();
    textEnd_ = 0;
    std::vector<SharedText>().swap(shared_);
    sharedCount_ = 0;
    topLevel_.clear();
    visible_ = kNoNode;
    changed();
}

NodeId TreeStore::AddChild(NodeId parent, const QString& text) {
    if (parent != kNoNode) checkNode(parent);
    if (parent_.size() >= static_cast<std::size_t>(std::numeric_limits<NodeId>::max())) {
        throw std::length_error("TreeStore: too many nodes");
    }
    ImplicitBracket bracket(*this);
    const std::uint32_t start = storeText(text);
    const NodeId id = static_cast<NodeId>(parent_.size());
    std::int32_t row;
    if (parent == kNoNode) {
        row = static_cast<std::int32_t>(topLevel_.size());
        topLevel_.push_back(id);
    } else {
        row = childCount_[static_cast<std::size_t>(parent)]++;
    }
    parent_.push_back(parent);
    row_.push_back(row);
    childCount_.push_back(0);
    image_.push_back(0);
    selected_.push_back(0);
    expanded_.push_back(0);
    textStart_.push_back(start);
    textLength_.push_back(static_cast<std::uint32_t>(text.size()));
    changed();
    return id;
}

void TreeStore::SetImageIndex(NodeId node, int index) {
    checkNode(node);
    ImplicitBracket bracket(*this);
    image_[static_cast<std::size_t>(node)] = index;
}

void TreeStore::SetSelectedIndex(NodeId node, int index) {
    checkNode(node);
    ImplicitBracket bracket(*this);
    selected_[static_cast<std::size_t>(node)] = index;
}

void TreeStore::Expand(NodeId node) {
    checkNode(node);
    ImplicitBracket bracket(*this);
    expanded_[static_cast<std::size_t>(node)] = 1;
}

void TreeStore::Collapse(NodeId node) {
    checkNode(node);
    ImplicitBracket bracket(*this);
    expanded_[static_cast<std::size_t>(node)] = 0;
}

NodeId TreeStore::FirstNode() const {
    return topLevel_.empty() ? kNoNode : topLevel_.front();
}

void TreeStore::MakeVisible(NodeId node) {
    if (node != kNoNode) checkNode(node);
    visible_ = node;
}

int TreeStore::nodeCount() const {
    return static_cast<int>(parent_.size());
}

int TreeStore::childCount(NodeId parent) const {
    if (parent == kNoNode) return static_cast<int>(topLevel_.size());
    checkNode(parent);
    return childCount_[static_cast<std::size_t>(parent)];
}

NodeId TreeStore::child(NodeId parent, int row) const {
    if (row < 0 || row >= childCount(parent)) return kNoNode;
    if (parent == kNoNode) return topLevel_[static_cast<std::size_t>(row)];
    ensureChildIndex();
    return children_[childStart_[static_cast<std::size_t>(parent)] + static_cast<std::size_t>(row)];
}

NodeId TreeStore::parent(NodeId node) const {
    checkNode(node);
    return parent_[static_cast<std::size_t>(node)];
}

int TreeStore::row(NodeId node) const {
    checkNode(node);
    return row_[static_cast<std::size_t>(node)];
}

QString TreeStore::text(NodeId node) const {
    return textView(node).toString();
}

QStringView TreeStore::textView(NodeId node) const {
    checkNode(node);
    const std::size_t i = static_cast<std::size_t>(node);
    const std::uint32_t length = textLength_[i];
    if (length == 0) return QStringView();
    return storedText(textStart_[i], length);
}

QStringView TreeStore::storedText(std::uint32_t start, std::uint32_t length) const {
    return QStringView(textChunks_[start >> kTextChunkBits] + (start & (kTextChunk - 1)),
                       static_cast<qsizetype>(length));
}

std::uint32_t TreeStore::storeText(QStringView text) {
    if (text.isEmpty()) return 0;
    if (text.size() > kSharedTextMax) return storeNewText(text);
    if (sharedCount_ * 2 >= shared_.size()) {
        // Grow to twice the size (at half load) and place every text anew.
        std::vector<SharedText> bigger(std::max<std::size_t>(1024, shared_.size() * 2));
        for (const SharedText& e : shared_) {
            if (e.place == 0) continue;
            std::size_t k = e.hash & (bigger.size() - 1);
            while (bigger[k].place != 0) k = (k + 1) & (bigger.size() - 1);
            bigger[k] = e;
        }
        shared_.swap(bigger);
    }
    const std::size_t hash = textHash(text);
    const std::size_t mask = shared_.size() - 1;
    std::size_t k = hash & mask;
    for (;; k = (k + 1) & mask) {
        const SharedText& e = shared_[k];
        if (e.place == 0) break;
        const auto length = static_cast<std::uint32_t>(e.place & kSharedLengthMask);
        if (e.hash == hash && length == static_cast<std::uint32_t>(text.size())) {
            const auto start = static_cast<std::uint32_t>(e.place >> kSharedStartShift);
            if (storedText(start, length) == text) return start;
        }
    }
    const std::uint32_t start = storeNewText(text);
    shared_[k] = {static_cast<std::uint64_t>(start) << kSharedStartShift |
                      static_cast<std::uint64_t>(text.size()),
                  hash};
    ++sharedCount_;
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
        if (start + chunks * kTextChunk > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("TreeStore: node texts exceed 4 Gi characters");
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
    return image_[static_cast<std::size_t>(node)];
}

int TreeStore::selectedIndex(NodeId node) const {
    checkNode(node);
    return selected_[static_cast<std::size_t>(node)];
}

bool TreeStore::expanded(NodeId node) const {
    checkNode(node);
    return expanded_[static_cast<std::size_t>(node)] != 0;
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
    return arena_.reserved() + bytes(textChunks_) + bytes(shared_) + bytes(topLevel_) +
           bytes(childStart_) + bytes(children_);
}

void TreeStore::checkNode(NodeId node) const {
    if (node < 0 || node >= nodeCount()) {
        throw std::out_of_range("TreeStore: no node " + std::to_string(node));
    }
}

void TreeStore::ensureChildIndex() const {
    if (childIndexValid_) return;
    const std::size_t n = parent_.size();
    childStart_.assign(n + 1, 0);
    // Prefix sums of the child counts give each parent its range; filling the
    // ranges in id order puts the children in sibling order.
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < n; ++i) {
        childStart_[i] = offset;
        offset += static_cast<std::uint32_t>(childCount_[i]);
    }
    childStart_[n] = offset;
    children_.assign(offset, kNoNode);
    for (std::size_t i = 0; i < n; ++i) {
        const NodeId p = parent_[i];
        if (p == kNoNode) continue;
        const std::size_t slot =
            childStart_[static_cast<std::size_t>(p)] + static_cast<std::size_t>(row_[i]);
        children_[slot] = static_cast<NodeId>(i);
    }
    childIndexValid_ = true;
}

}  // namespace compare
