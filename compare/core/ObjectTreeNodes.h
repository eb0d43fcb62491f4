#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"

namespace compare {

// The nodes the object builders share: an object a difference tree shows,
// with a line per changed property ("what: this side [other side]") and,
// for SQL, a line per line of its unified diff (source to target).
class ObjectTreeNodes {
public:
    // The differences of `kind` that belong in the tree of `sourceSide`:
    // those only that side has first, then the changed ones. Calls
    // `add(difference)` for each.
    template <typename Add>
    static void forSide(const ObjectComparison& c, schema::ObjectKind kind, bool sourceSide,
                        Add add) {
        const auto only = sourceSide ? ObjectDifference::Presence::OnlyInSource
                                     : ObjectDifference::Presence::OnlyInTarget;
        for (const auto& d : c.differences) {
            if (d.kind == kind && d.presence == only) add(d);
        }
        for (const auto& d : c.differences) {
            if (d.kind == kind && d.presence == ObjectDifference::Presence::Changed) add(d);
        }
    }

    // Adds the node of `d` under parent: `missingImage` when it is only on
    // this side, `changedImage` with its change lines when it differs.
    static NodeId addDifference(TreeStore& tree, NodeId parent, const ObjectDifference& d,
                                bool sourceSide, int missingImage, int changedImage);

    // Adds a group node ("Relationships", ...) under the root of the tree
    // when `any`; gives kNoNode otherwise.
    static NodeId addGroup(TreeStore& tree, const QString& title);

    // A node with its picture, and the lines below it (property lines).
    static NodeId add(TreeStore& tree, NodeId parent, const QString& text, int image);
    static void addLines(TreeStore& tree, NodeId parent, const QStringList& lines, int image);
    // A node a line ("\n" ends one) of `text`; the store keeps the text
    // (TreeStore::AddLines) rather than copying its lines.
    static void addLines(TreeStore& tree, NodeId parent, const QString& text, int image);
    // The child of parent with that text, without regard to letter case
    // (and, when image >= 0, that picture); kNoNode when it has none.
    static NodeId find(const TreeStore& tree, NodeId parent, const QString& text, int image = -1);
    // The children of parent with that picture by their case-folded text
    // (the first of equal ones), for many lookups: asking the store for
    // children after each added node would index the whole tree again.
    static QHash<QString, NodeId> childrenByName(const TreeStore& tree, NodeId parent, int image);

    // The root of a built tree.
    static NodeId root(const TreeStore& tree);
};

}  // namespace compare
