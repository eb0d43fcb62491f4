#include "compare/core/ObjectTreeNodes.h"

#include "compare/core/SqlLineDiff.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

NodeId ObjectTreeNodes::root(const TreeStore& tree) {
    return tree.childCount(kNoNode) == 0 ? kNoNode : tree.child(kNoNode, 0);
}

NodeId ObjectTreeNodes::add(TreeStore& tree, NodeId parent, const QString& text, int image) {
    const NodeId node = tree.AddChild(parent, text, image);
    TreeBuilder::SetNodeImage(tree, node, image);
    return node;
}

void ObjectTreeNodes::addLines(TreeStore& tree, NodeId parent, const QStringList& lines,
                               int image) {
    for (const QString& line : lines) add(tree, parent, line, image);
}

void ObjectTreeNodes::addLines(TreeStore& tree, NodeId parent, const QString& text, int image) {
    // The store keeps the text and its nodes view it: a module's code or
    // a query's SQL is not copied line by line.
    if (text.isEmpty()) {
        tree.AddChild(parent, QStringView(), image);
        return;
    }
    tree.AddLines(parent, text, image);
}

NodeId ObjectTreeNodes::find(const TreeStore& tree, NodeId parent, const QString& text, int image) {
    for (int i = 0; i < tree.childCount(parent); ++i) {
        const NodeId node = tree.child(parent, i);
        if ((image < 0 || tree.imageIndex(node) == image) &&
            tree.textView(node).compare(text, Qt::CaseInsensitive) == 0) {
            return node;
        }
    }
    return kNoNode;
}

QHash<QString, NodeId> ObjectTreeNodes::childrenByName(const TreeStore& tree, NodeId parent,
                                                       int image) {
    QHash<QString, NodeId> byName;
    for (int i = 0; i < tree.childCount(parent); ++i) {
        const NodeId node = tree.child(parent, i);
        if (tree.imageIndex(node) != image) continue;
        const QString key = tree.textView(node).toString().toCaseFolded();
        if (!byName.contains(key)) byName.insert(key, node);
    }
    return byName;
}

NodeId ObjectTreeNodes::addGroup(TreeStore& tree, const QString& title) {
    const NodeId node = tree.AddChild(root(tree), title, kImageDatabase);
    TreeBuilder::SetNodeImage(tree, node, kImageDatabase);
    return node;
}

NodeId ObjectTreeNodes::addDifference(TreeStore& tree, NodeId parent, const ObjectDifference& d,
                                      bool sourceSide, int missingImage, int changedImage) {
    const bool changed = d.presence == ObjectDifference::Presence::Changed;
    const int image = changed ? changedImage : missingImage;
    const bool targetNames = !sourceSide && changed;
    const NodeId node = tree.AddChild(parent, targetNames ? d.targetName : d.name, image);
    TreeBuilder::SetNodeImage(tree, node, image);
    if (!changed) return node;
    for (const ObjectChange& change : d.changes) {
        const QString& mine = sourceSide ? change.source : change.target;
        const QString& other = sourceSide ? change.target : change.source;
        if (change.what == QLatin1String("SQL")) {
            const NodeId head = tree.AddChild(node, QStringLiteral("SQL:"), kImagePropertyLine);
            TreeBuilder::SetNodeImage(tree, head, kImagePropertyLine);
            // Line by line into the tree: a long SQL text makes no list.
            QString text;
            SqlLineDiff::forEachUnified(
                change.source, change.target, 3, [&](QChar mark, QStringView line) {
                    text.clear();
                    if (!mark.isNull()) text += mark;
                    text += line;
                    const NodeId l = tree.AddChild(head, text, kImageSqlLine);
                    TreeBuilder::SetNodeImage(tree, l, kImageSqlLine);
                });
            continue;
        }
        if (!change.lines.isEmpty()) {
            // A module's code: its line diff as the comparison saw it.
            const NodeId head =
                tree.AddChild(node, change.what + QLatin1Char(':'), kImagePropertyLine);
            TreeBuilder::SetNodeImage(tree, head, kImagePropertyLine);
            for (const QString& text : change.lines) {
                const NodeId l = tree.AddChild(head, text, kImageCodeLine);
                TreeBuilder::SetNodeImage(tree, l, kImageCodeLine);
            }
            continue;
        }
        if (change.what == QLatin1String("failed")) {
            // One side (or both) could not be read: its damage, or the
            // other side's.
            const QString text = !mine.isEmpty()
                                     ? QStringLiteral("failed: ") + mine
                                     : QStringLiteral("failed in the other database: ") + other;
            const NodeId line = tree.AddChild(node, text, kImagePropertyLine);
            TreeBuilder::SetNodeImage(tree, line, kImagePropertyLine);
            continue;
        }
        const NodeId line = tree.AddChild(node,
                                          change.what + QStringLiteral(": ") + mine +
                                              QStringLiteral(" [") + other + QLatin1Char(']'),
                                          kImagePropertyLine);
        TreeBuilder::SetNodeImage(tree, line, kImagePropertyLine);
    }
    return node;
}

}  // namespace compare
