#include <QTest>
#include <algorithm>
#include <vector>

#include "compare/core/TreeStore.h"
#include "compare/forms/ShownRows.h"

using compare::kNoNode;
using compare::NodeId;
using compare::TreeStore;
using compareforms::ShownRows;

namespace {

// root / Tables / T0..T3, each with fields F0..F2 that have two lines; and
// root / Views / q0, q1 (leaves). The ids are not in row order: the views
// group is added after the tables' fields, the second table's fields last.
struct Tree {
    TreeStore store;
    NodeId root = kNoNode, tables = kNoNode, views = kNoNode;
    std::vector<NodeId> table, field;  // field: table * 3 + f

    Tree() {
        store.BeginUpdate();
        root = store.AddChild(kNoNode, QStringLiteral("db.mdb"));
        tables = store.AddChild(root, QStringLiteral("Tables"));
        for (int t = 0; t < 4; ++t) table.push_back(store.AddChild(tables, QStringLiteral("T")));
        field.resize(12);
        for (int t : {0, 2, 3, 1}) {
            for (int f = 0; f < 3; ++f) {
                const NodeId id = store.AddChild(table[t], QStringLiteral("F"));
                field[static_cast<std::size_t>(t * 3 + f)] = id;
                store.AddChild(id, QStringLiteral("Size: 4"));
                store.AddChild(id, QStringLiteral("Required: False"));
            }
        }
        views = store.AddChild(root, QStringLiteral("Views"));
        store.AddChild(views, QStringLiteral("q0"));
        store.AddChild(views, QStringLiteral("q1"));
        store.AddChild(kNoNode, QStringLiteral("second top-level node"));
        store.EndUpdate();
    }
};

// What a tree view shows, worked out afresh: each node in order, and
// below an open one its children.
std::vector<std::pair<NodeId, int>> expected(const TreeStore& store, const ShownRows& rows,
                                             NodeId parent = kNoNode, int depth = 0) {
    std::vector<std::pair<NodeId, int>> shown;
    for (int i = 0; i < store.childCount(parent); ++i) {
        const NodeId child = store.child(parent, i);
        shown.emplace_back(child, depth);
        if (rows.isOpen(child)) {
            const auto below = expected(store, rows, child, depth + 1);
            shown.insert(shown.end(), below.begin(), below.end());
        }
    }
    return shown;
}

}  // namespace

// The flat list of shown rows that the main window's trees keep: after any
// sequence of opening and closing, it holds exactly the rows a walk of the
// tree shows, and finds each node's row.
class TestShownRows : public QObject {
    Q_OBJECT

private slots:
    void followsOpeningAndClosing_data() {
        QTest::addColumn<QString>("steps");
        // o: open, c: close, a: open all below; then what.
        QTest::newRow("down one by one") << "o root, o tables, o T0, o F0";
        QTest::newRow("opened under a closed node, then shown at once")
            << "o F4, o F5, o T1, o F0, o root, o tables";
        QTest::newRow("closed above open nodes keeps them open")
            << "o root, o tables, o T1, o F3, o F5, c tables, o views, o tables";
        QTest::newRow("everything below, then closing in the middle")
            << "a root, c T2, c F0, o T2, c root, o root";
        QTest::newRow("all below a node under a closed one")
            << "o root, a T3, o tables, c T3, a tables";
        QTest::newRow("a leaf opens and shows nothing more") << "o root, o views, a views, c q";
        QTest::newRow("opening twice, closing twice") << "o root, o root, c root, c root, o root";
    }

    void followsOpeningAndClosing() {
        QFETCH(QString, steps);
        Tree tree;
        ShownRows rows(tree.store);
        rows.reset();
        const auto named = [&](const QString& name) -> NodeId {
            if (name == QLatin1String("root")) return tree.root;
            if (name == QLatin1String("tables")) return tree.tables;
            if (name == QLatin1String("views")) return tree.views;
            if (name == QLatin1String("q")) return tree.store.child(tree.views, 0);
            if (name.startsWith(u'T')) return tree.table[name.mid(1).toUInt()];
            return tree.field[name.mid(1).toUInt()];
        };
        for (const QString& step : steps.split(QStringLiteral(", "))) {
            const NodeId node = named(step.mid(2));
            const bool wasOpen = rows.isOpen(node);
            switch (step.at(0).toLatin1()) {
                case 'o':
                    QCOMPARE(rows.open(node), !wasOpen);
                    break;
                case 'c':
                    QCOMPARE(rows.close(node), wasOpen);
                    break;
                default: {
                    const std::vector<NodeId> opened = rows.openAllBelow(node);
                    // Parents before children, each once, only those newly open.
                    for (std::size_t i = 0; i < opened.size(); ++i) {
                        const NodeId up = tree.store.parent(opened[i]);
                        const auto parentAt = std::find(opened.begin(), opened.end(), up);
                        QVERIFY(parentAt == opened.end() || parentAt < opened.begin() + i);
                    }
                    QVERIFY(rows.isOpen(node));
                }
            }
            const auto want = expected(tree.store, rows);
            QCOMPARE(rows.count(), static_cast<int>(want.size()));
            for (int row = 0; row < rows.count(); ++row) {
                const auto [node, depth] = want[static_cast<std::size_t>(row)];
                QVERIFY2(rows.node(row) == node && rows.depth(row) == depth,
                         qPrintable(QStringLiteral("%1: row %2").arg(step).arg(row)));
            }
            // Every node's row, looked up from far away each time.
            for (NodeId id = tree.store.nodeCount() - 1; id >= 0; --id) {
                const auto at = std::find_if(want.begin(), want.end(),
                                             [&](const auto& shown) { return shown.first == id; });
                const int row = at == want.end() ? -1 : static_cast<int>(at - want.begin());
                QCOMPARE(rows.rowOf(id), row);
            }
        }
    }
};

QTEST_MAIN(TestShownRows)
#include "TestShownRows.moc"
