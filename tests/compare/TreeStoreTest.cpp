#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <limits>
#include <vector>

#include "compare/core/TreeStore.h"

namespace {

using compare::kNoNode;
using compare::NodeId;
using compare::TreeStore;

class RecordingObserver : public compare::TreeObserver {
public:
    void treeAboutToReset() override { events.push_back("about"); }
    void treeReset() override { events.push_back("reset"); }
    std::vector<std::string> events;
};

// Writes the tree as "text(image/selected)[+]{children}" so whole shapes
// compare in one assertion.
QString dump(const TreeStore& tree, NodeId parent = kNoNode) {
    QString s;
    for (int row = 0; row < tree.childCount(parent); ++row) {
        const NodeId node = tree.child(parent, row);
        EXPECT_EQ(tree.parent(node), parent);
        EXPECT_EQ(tree.row(node), row);
        s += tree.text(node) +
             QStringLiteral("(%1/%2)").arg(tree.imageIndex(node)).arg(tree.selectedIndex(node));
        if (tree.expanded(node)) s += QLatin1Char('+');
        if (tree.childCount(node) > 0) s += QLatin1Char('{') + dump(tree, node) + QLatin1Char('}');
        if (row + 1 < tree.childCount(parent)) s += QLatin1Char(' ');
    }
    return s;
}

TEST(TreeStore, InterleavedAddsKeepSiblingOrder) {
    // Children of one parent are added between children of others, as the
    // structure tree does (table, its fields, the next table, then "Views").
    TreeStore tree;
    const NodeId root = tree.AddChild(kNoNode, QStringLiteral("db"));
    const NodeId tables = tree.AddChild(root, QStringLiteral("Tables"));
    const NodeId t1 = tree.AddChild(tables, QStringLiteral("T1"));
    tree.AddChild(t1, QStringLiteral("a"));
    const NodeId t2 = tree.AddChild(tables, QStringLiteral("T2"));
    tree.AddChild(t2, QStringLiteral("b"));
    tree.AddChild(t1, QStringLiteral("c"));  // later child of an earlier parent
    const NodeId views = tree.AddChild(root, QStringLiteral("Views"));
    tree.AddChild(views, QStringLiteral("Q"));
    tree.SetImageIndex(t1, 1);
    tree.SetSelectedIndex(t2, 3);
    tree.Expand(root);
    tree.Expand(views);
    tree.Collapse(views);
    EXPECT_EQ(dump(tree),
              "db(0/0)+{Tables(0/0){T1(1/0){a(0/0) c(0/0)} T2(0/3){b(0/0)}} Views(0/0){Q(0/0)}}");
    EXPECT_EQ(tree.nodeCount(), 9);
    EXPECT_EQ(tree.FirstNode(), root);
    // Reads after further adds see them.
    tree.AddChild(t2, QStringLiteral("d"));
    EXPECT_EQ(tree.childCount(t2), 2);
    EXPECT_EQ(tree.text(tree.child(t2, 1)), "d");
}

TEST(TreeStore, TextsKeepEveryCharacter) {
    TreeStore tree;
    const QString texts[] = {QString(), QStringLiteral("Größe: 50 [255]"),
                             QString::fromUtf16(u"\U0001F600 line\nbreak"), QString(300, u'x')};
    for (const QString& t : texts) tree.AddChild(kNoNode, t);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tree.text(tree.child(kNoNode, i)), texts[i]);
        EXPECT_EQ(tree.textView(tree.child(kNoNode, i)), texts[i]);
    }
}

TEST(TreeStore, TextsAcrossBlockBoundaries) {
    // Enough text to fill several storage blocks, with texts that do not fit
    // the rest of a block and texts longer than a block.
    TreeStore tree;
    std::vector<QString> texts;
    for (int i = 0; i < 2000; ++i) {
        const int length = i % 97 == 0 ? 300000 + i : 1 + (i * 7919) % 1500;
        texts.push_back(QString(length, QChar(u'a' + i % 26)) + QString::number(i));
        tree.AddChild(kNoNode, texts.back());
        if (i % 500 == 0) tree.AddChild(kNoNode, QString());
    }
    int k = 0;
    for (int row = 0; row < tree.childCount(kNoNode); ++row) {
        const QString text = tree.text(tree.child(kNoNode, row));
        if (text.isEmpty()) continue;
        ASSERT_EQ(text, texts[static_cast<std::size_t>(k)]) << "text " << k;
        ++k;
    }
    EXPECT_EQ(k, 2000);
    tree.Clear();
    EXPECT_EQ(tree.AddChild(kNoNode, QStringLiteral("again")), 0);
    EXPECT_EQ(tree.text(0), "again");
}

// Lines of a kept text view it: among the store's own texts, across the
// kept text's chunks, empty lines and one longer than a node's length
// field; the caller's copy changed afterwards or dropped leaves them as
// they were, and Clear lets the text go.
TEST(TreeStore, KeptTextLinesViewTheText) {
    TreeStore tree;
    const NodeId root = tree.AddChild(kNoNode, QStringLiteral("Modules"));
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        lines
            << (i % 500 == 7
                    ? QString()
                    : QStringLiteral("    x%1 = \"Größe\" ' %2").arg(i).arg(QString(i % 37, u'-')));
    }
    lines << QString(70000, u'y') << QStringLiteral("End Sub");
    QString code = lines.join(u'\n');
    std::vector<NodeId> parents;
    for (int k = 0; k < 3; ++k) {
        parents.push_back(tree.AddChild(root, QStringLiteral("mod%1").arg(k), 3));
        tree.AddChild(parents.back(), QStringLiteral("kind: standard"), 4);
        tree.AddLines(parents.back(), code, 5);
    }
    const QString kept = code;
    code[0] = u'!';  // the caller's copy is its own
    code = QString();
    for (const NodeId parent : parents) {
        ASSERT_EQ(tree.childCount(parent), lines.size() + 1);
        EXPECT_EQ(tree.text(tree.child(parent, 0)), "kind: standard");
        for (int row = 0; row < lines.size(); ++row) {
            const NodeId node = tree.child(parent, row + 1);
            ASSERT_EQ(tree.textView(node), lines[row]) << "line " << row;
            EXPECT_EQ(tree.imageIndex(node), 5);
            EXPECT_EQ(tree.selectedIndex(node), 5);
            EXPECT_EQ(tree.parent(node), parent);
        }
    }
    EXPECT_GE(tree.memoryUsed(), std::size_t(kept.size()) * sizeof(char16_t));
    tree.AddLines(root, QString(), 5);  // no lines
    EXPECT_EQ(tree.childCount(root), 3);
    tree.Clear();
    EXPECT_TRUE(kept.isDetached());  // the store holds it no more
    EXPECT_EQ(tree.AddChild(kNoNode, QStringLiteral("again")), 0);
    EXPECT_EQ(tree.text(0), "again");
}

TEST(TreeStore, TextLengthsAndImageIndexesOfAnySize) {
    // Around the sizes a node holds itself, and far beyond them.
    TreeStore tree;
    const int lengths[] = {65534, 65535, 65536, 200000};
    const int indexes[] = {0,
                           5,
                           32767,
                           32768,
                           -32767,
                           -32768,
                           -1,
                           100000,
                           std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max()};
    std::vector<NodeId> nodes;
    for (int length : lengths) {
        nodes.push_back(tree.AddChild(kNoNode, QString(length, u'L')));
    }
    for (int index : indexes) {
        const NodeId n = tree.AddChild(nodes.front(), QStringLiteral("i"), index);
        EXPECT_EQ(tree.imageIndex(n), index);
        EXPECT_EQ(tree.selectedIndex(n), index);
        tree.SetSelectedIndex(n, 7);  // and back to a small one
        EXPECT_EQ(tree.selectedIndex(n), 7);
        EXPECT_EQ(tree.imageIndex(n), index);
        tree.SetImageIndex(n, index / -2);
        EXPECT_EQ(tree.imageIndex(n), index / -2);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(tree.textView(nodes[i]).size(), lengths[i]);
        EXPECT_EQ(tree.text(nodes[i]), QString(lengths[i], u'L'));
    }
    tree.Clear();
    const NodeId again = tree.AddChild(kNoNode, QStringLiteral("x"));
    EXPECT_EQ(tree.imageIndex(again), 0);
    EXPECT_EQ(tree.text(again), "x");
}

TEST(TreeStore, ClearEmptiesAndForgetsVisibleNode) {
    TreeStore tree;
    const NodeId root = tree.AddChild(kNoNode, QStringLiteral("db"));
    tree.AddChild(root, QStringLiteral("x"));
    tree.MakeVisible(root);
    EXPECT_EQ(tree.visibleNode(), root);
    tree.Clear();
    EXPECT_EQ(tree.nodeCount(), 0);
    EXPECT_EQ(tree.childCount(kNoNode), 0);
    EXPECT_EQ(tree.FirstNode(), kNoNode);
    EXPECT_EQ(tree.visibleNode(), kNoNode);
    const NodeId again = tree.AddChild(kNoNode, QStringLiteral("db2"));
    EXPECT_EQ(dump(tree), "db2(0/0)");
    EXPECT_EQ(tree.row(again), 0);
}

TEST(TreeStore, BadNodeIdsFailWithoutHarm) {
    TreeStore tree;
    const NodeId root = tree.AddChild(kNoNode, QStringLiteral("db"));
    EXPECT_THROW(tree.AddChild(5, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(tree.text(-2), std::out_of_range);
    EXPECT_THROW(tree.SetImageIndex(1, 2), std::out_of_range);
    EXPECT_EQ(tree.child(root, 0), kNoNode);
    EXPECT_EQ(tree.child(kNoNode, 1), kNoNode);
    EXPECT_EQ(tree.nodeCount(), 1);
}

TEST(TreeStore, ObserversHearOneResetPerOutermostBracket) {
    TreeStore tree;
    RecordingObserver observer;
    tree.addObserver(&observer);
    tree.BeginUpdate();
    tree.BeginUpdate();
    EXPECT_TRUE(tree.updating());
    tree.Clear();
    const NodeId root = tree.AddChild(kNoNode, QStringLiteral("db"));
    tree.Expand(root);
    tree.EndUpdate();
    EXPECT_TRUE(tree.updating());
    tree.EndUpdate();
    EXPECT_FALSE(tree.updating());
    EXPECT_EQ(observer.events, (std::vector<std::string>{"about", "reset"}));

    // A change outside a bracket is announced on its own.
    observer.events.clear();
    tree.AddChild(root, QStringLiteral("x"));
    EXPECT_EQ(observer.events, (std::vector<std::string>{"about", "reset"}));

    // An unmatched EndUpdate changes nothing; a removed observer hears nothing.
    observer.events.clear();
    tree.EndUpdate();
    tree.removeObserver(&observer);
    tree.Clear();
    EXPECT_TRUE(observer.events.empty());
}

TEST(TreeStore, HalfAMillionNodesStaySmall) {
    // The shape of a structure tree of 1,000 tables x 40 fields with all
    // twelve property lines.
    TreeStore tree;
    tree.BeginUpdate();
    const NodeId root = tree.AddChild(kNoNode, QStringLiteral("bench.mdb"));
    const NodeId tables = tree.AddChild(root, QStringLiteral("Tables"));
    for (int t = 0; t < 1000; ++t) {
        const NodeId table = tree.AddChild(tables, QStringLiteral("Table%1").arg(t));
        for (int f = 0; f < 40; ++f) {
            const NodeId field = tree.AddChild(table, QStringLiteral("Field%1").arg(f));
            for (int p = 0; p < 12; ++p) tree.AddChild(field, QStringLiteral("Caption: value"));
        }
    }
    tree.EndUpdate();
    EXPECT_EQ(tree.nodeCount(), 2 + 1000 * (1 + 40 * 13));
    const NodeId lastTable = tree.child(tables, 999);
    EXPECT_EQ(tree.text(lastTable), "Table999");
    EXPECT_EQ(tree.text(tree.child(lastTable, 39)), "Field39");
    // About 60 bytes a node with its text, child index included.
    EXPECT_LT(tree.memoryUsed(), static_cast<std::size_t>(tree.nodeCount()) * 80);
}

}  // namespace
