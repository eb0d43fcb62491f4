#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "compare/core/BlockArena.h"
#include "compare/core/ChunkedArray.h"

namespace compare {

using NodeId = std::int32_t;
constexpr NodeId kNoNode = -1;

// Told when a tree is about to be rebuilt and when it is done, so that a
// view over the store can reset itself once instead of once per node.
class TreeObserver {
public:
    virtual ~TreeObserver() = default;
    virtual void treeAboutToReset() = 0;
    virtual void treeReset() = 0;
};

// A compact store of tree nodes: what one tree view of the main window shows.
// The tree builders fill it; the Qt item model of the main window shows it
// without copying; the command-line front end prints it.
class TreeStore {
public:
    // Update bracket: between BeginUpdate and the matching EndUpdate the
    // observers hear nothing; EndUpdate of the outermost bracket tells them
    // the tree changed. Brackets nest.
    void BeginUpdate();
    void EndUpdate();
    bool updating() const;

    void Clear();
    // Adds a node as the last child of parent (kNoNode: at the top level).
    // A new node has image index 0, selected index 0, and is collapsed.
    NodeId AddChild(NodeId parent, const QString& text);
    // The same, with both image indexes set to `imageIndex`.
    NodeId AddChild(NodeId parent, QStringView text, int imageIndex);
    // Adds a child of parent for each line of `text` ("\n" between lines;
    // none for the empty text), both image indexes `imageIndex`. The lines
    // are not copied: the store keeps `text` itself (implicitly shared)
    // until Clear and the nodes view it.
    void AddLines(NodeId parent, const QString& text, int imageIndex);
    void SetImageIndex(NodeId node, int index);
    void SetSelectedIndex(NodeId node, int index);
    void Expand(NodeId node);
    void Collapse(NodeId node);
    // The first top-level node, or kNoNode when the tree is empty.
    NodeId FirstNode() const;
    // Asks the view to scroll node into sight (remembered until the next Clear).
    void MakeVisible(NodeId node);

    // Reading.
    int nodeCount() const;
    int childCount(NodeId parent) const;  // kNoNode: top-level count
    NodeId child(NodeId parent, int row) const;
    NodeId parent(NodeId node) const;
    int row(NodeId node) const;  // position among its siblings
    QString text(NodeId node) const;
    // The text without a copy; valid until the store next changes.
    QStringView textView(NodeId node) const;
    int imageIndex(NodeId node) const;
    int selectedIndex(NodeId node) const;
    bool expanded(NodeId node) const;
    NodeId visibleNode() const;

    void addObserver(TreeObserver* observer);  // not owned; must outlive the store or be removed
    void removeObserver(TreeObserver* observer);

    // Bytes held by the node arrays and the text buffer (for measurements);
    // texts kept whole are counted whole, though they are shared.
    std::size_t memoryUsed() const;

private:
    // One slot per node: a node is its index. Children of a node are the
    // nodes whose parent it is, in the order of their ids, since a node is
    // only ever added as the last child; the child index below (start
    // offsets and ids, grouped by parent) is rebuilt on the first read after
    // a change.
    void checkNode(NodeId node) const {
        if (node < 0 || static_cast<std::size_t>(node) >= nodes_.size()) noNode(node);
    }
    [[noreturn]] static void noNode(NodeId node);
    BlockArena arena_;  // the node arrays and the texts live here
    void changed();
    void ensureChildIndex() const;

    // What a node holds, in 16 bytes; its children, and its row among its
    // siblings, follow from the parents and are worked out on the first
    // read. Texts of 64 Ki characters or more, and image indexes outside
    // 16 bits, are rare: their node holds a mark and the value is kept
    // aside.
    struct Node {
        NodeId parent;
        std::uint32_t textStart;
        std::uint16_t textLength;
        std::int16_t image;
        std::int16_t selected;
        std::uint8_t expanded;
    };
    static_assert(sizeof(Node) == 16);
    static constexpr std::uint16_t kLongText = 0xFFFF;
    static constexpr std::int16_t kOtherIndex = std::numeric_limits<std::int16_t>::min();
    static bool fitsInNode(int index) {
        return index > kOtherIndex && index <= std::numeric_limits<std::int16_t>::max();
    }
    static std::int16_t packIndex(NodeId node, int index, std::unordered_map<NodeId, int>& aside);
    static int unpackIndex(NodeId node, std::int16_t packed,
                           const std::unordered_map<NodeId, int>& aside);
    std::unordered_map<NodeId, std::uint32_t> longTextLengths_;
    std::unordered_map<NodeId, int> otherImages_;
    std::unordered_map<NodeId, int> otherSelected_;
    ChunkedArray<Node> nodes_{arena_};
    // Texts live back to back in UTF-16 blocks of kTextChunk characters that
    // never move or grow, so a large tree costs no copying and no spare
    // capacity. A text starts at a position in one address space over all
    // blocks: chunk (position / kTextChunk), then offset within it; it never
    // crosses into the next chunk, except a text longer than a chunk, which
    // gets a block of several chunks to itself.
    static constexpr std::uint32_t kTextChunkBits = 18;
    static constexpr std::uint32_t kTextChunk = 1u << kTextChunkBits;
    std::uint32_t storeText(QStringView text);
    std::uint32_t storeNewText(QStringView text);
    NodeId addNode(NodeId parent, std::uint32_t start, qsizetype length, int imageIndex);

    // Texts kept whole (AddLines) have starts of their own, from
    // kKeptTexts on, in chunks of kKeptChunk characters: a kept text
    // starts at a chunk boundary and takes as many chunks as it needs,
    // each pointing into it. The texts of the store's own blocks start
    // below kKeptTexts.
    static constexpr std::uint32_t kKeptTexts = 1u << 31;
    static constexpr std::uint32_t kKeptChunkBits = 12;
    static constexpr std::uint32_t kKeptChunk = 1u << kKeptChunkBits;
    std::vector<QString> kept_;
    std::vector<const char16_t*> keptChunks_;

    // Short texts recur by the thousand (property lines such as "Caption: "
    // or "Required: False"), so a node shows the text a recent node stored
    // when it is the same. Recent short texts are remembered in a table
    // small enough to stay in the cache, one per slot, the latest winning:
    // (start << 8 | length), 0 for a free slot.
    static constexpr qsizetype kSharedTextMax = 64;
    static constexpr std::size_t kSharedSlots = 8192;
    std::vector<std::uint64_t> shared_;
    QStringView storedText(std::uint32_t start, std::uint32_t length) const;

    std::vector<char16_t*> textChunks_;  // per chunk: its first character
    std::uint32_t textEnd_ = 0;          // next free position
    std::vector<NodeId> topLevel_;
    NodeId visible_ = kNoNode;

    mutable bool childIndexValid_ = false;
    mutable std::vector<std::uint32_t> childStart_;  // nodeCount() + 1 offsets
    mutable std::vector<NodeId> children_;

    int updateDepth_ = 0;
    std::vector<TreeObserver*> observers_;
};

}  // namespace compare
