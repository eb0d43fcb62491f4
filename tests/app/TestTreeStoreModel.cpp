#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "compare/core/ObjectComparison.h"
#include "compare/core/ObjectTreeBuilder.h"
#include "compare/core/TreeBuilder.h"
#include "compare/core/TreeStore.h"
#include "compare/forms/NodeImageList.h"
#include "compare/forms/StoreTreeView.h"
#include "compare/forms/TreeStoreModel.h"

using compare::kNoNode;
using compare::NodeId;
using compare::TreeStore;
using compareforms::NodeImageList;
using compareforms::StoreTreeView;
using compareforms::TreeStoreModel;

// The one item model of the four trees, over a store filled the way the
// tree builders fill it: inside an update bracket, then MakeVisible.
class TestTreeStoreModel : public QObject {
    Q_OBJECT

    // root / Tables (open) / tables with fields / Views (open) / queries.
    static void build(TreeStore& store, int tables, int fields) {
        store.BeginUpdate();
        store.Clear();
        const NodeId root = store.AddChild(kNoNode, QStringLiteral("db.mdb"));
        const NodeId group = store.AddChild(root, QStringLiteral("Tables"));
        for (int t = 0; t < tables; ++t) {
            const NodeId table = store.AddChild(group, QStringLiteral("T%1").arg(t));
            compare::TreeBuilder::SetNodeImage(store, table, compare::kImageTable);
            for (int f = 0; f < fields; ++f) {
                const NodeId field = store.AddChild(table, QStringLiteral("F%1").arg(f));
                compare::TreeBuilder::SetNodeImage(store, field, compare::kImageField);
                const NodeId line = store.AddChild(field, QStringLiteral("Size: %1").arg(f));
                compare::TreeBuilder::SetNodeImage(store, line, compare::kImagePropertyLine);
            }
        }
        store.Expand(root);
        store.Expand(group);
        const NodeId views = store.AddChild(root, QStringLiteral("Views"));
        store.AddChild(views, QStringLiteral("q1"));
        store.Expand(views);
        store.EndUpdate();
        store.MakeVisible(store.FirstNode());
    }

private slots:
    // A changed module's line diff in a difference tree: added and removed
    // lines painted on their own backgrounds, in their own ink, with a tool
    // tip; the unchanged lines and the structure trees' lines are plain.
    void diffLinesAreColouredInDifferenceTrees() {
        schema::SchemaObjects a;
        a.read = schema::kObjectModules;
        a.modules = {{QStringLiteral("modMain"),
                      QStringLiteral("standard"),
                      QStringLiteral("Sub A()\n    Old\nEnd Sub"),
                      true,
                      {}}};
        schema::SchemaObjects b = a;
        b.modules[0].code = QStringLiteral("Sub A()\n    New\nEnd Sub");
        const compare::ObjectComparison c =
            compare::ObjectComparison::compare(schema::kObjectModules, a, b);
        TreeStore diff;
        TreeStore other;
        for (TreeStore* tree : {&diff, &other}) {
            tree->BeginUpdate();
            tree->AddChild(kNoNode, QStringLiteral("db.mdb"));
            tree->EndUpdate();
        }
        compare::ObjectTreeBuilder::ShowDifferences(c, diff, other);
        NodeImageList images;
        StoreTreeView view(diff, images);
        view.storeModel()->setMarksDiffLines(true);
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.expandRecursively(view.model()->index(0, 0));
        // db.mdb / Modules / modMain / code: / @@, " Sub A()", "-    Old", "+    New", ...
        const QModelIndex code = view.model()->index(
            0, 0, view.model()->index(0, 0, view.model()->index(0, 0, view.model()->index(0, 0))));
        QCOMPARE(code.data().toString(), QStringLiteral("code:"));
        const auto line = [&](int row) { return view.model()->index(row, 0, code); };
        QCOMPARE(line(2).data().toString(), QStringLiteral("-    Old"));
        QCOMPARE(line(3).data().toString(), QStringLiteral("+    New"));
        QCOMPARE(line(2).data(Qt::ToolTipRole).toString(), QStringLiteral("Removed line"));
        QCOMPARE(line(3).data(Qt::ToolTipRole).toString(), QStringLiteral("Added line"));
        QVERIFY(!line(1).data(Qt::BackgroundRole).isValid());
        QVERIFY(line(2).data(Qt::ForegroundRole) != line(3).data(Qt::ForegroundRole));
        // Painted: the row's background beyond its text has the line's tint.
        view.scrollTo(line(3));
        QApplication::processEvents();
        const QImage shot = view.viewport()->grab().toImage();
        const auto tint = [&](int row) {
            const QRect r = view.visualRect(line(row));
            return shot.pixelColor(r.right() - 2, r.center().y());
        };
        const QColor removed = line(2).data(Qt::BackgroundRole).value<QBrush>().color();
        const QColor added = line(3).data(Qt::BackgroundRole).value<QBrush>().color();
        QVERIFY(removed != added);
        QCOMPARE(tint(2), removed);
        QCOMPARE(tint(3), added);
        // The mouse resting on a line shows its tool tip.
        const QPoint over = view.visualRect(line(2)).center();
        QHelpEvent help(QEvent::ToolTip, over, view.viewport()->mapToGlobal(over));
        QApplication::sendEvent(view.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Removed line"));
        // A structure tree's lines are the code itself: never coloured.
        TreeStoreModel structure(diff, images);
        QVERIFY(
            !structure.index(3, 0, structure.parent(line(3))).data(Qt::BackgroundRole).isValid());
    }

    void passesTheModelTesterThroughRebuilds() {
        TreeStore store;
        NodeImageList images;
        TreeStoreModel model(store, images);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        build(store, 3, 2);
        QCOMPARE(model.rowCount(), 1);
        build(store, 40, 5);  // a second build replaces the first
        const QModelIndex tables = model.index(0, 0, model.index(0, 0));
        QCOMPARE(model.rowCount(tables), 40);
        store.Clear();
        QCOMPARE(model.rowCount(), 0);
        build(store, 0, 0);
        QCOMPARE(model.rowCount(model.index(0, 0, model.index(0, 0))), 0);
    }

    void indexesMapToNodes() {
        TreeStore store;
        NodeImageList images;
        TreeStoreModel model(store, images);
        build(store, 2, 3);
        const QModelIndex root = model.index(0, 0);
        const QModelIndex t1 = model.index(1, 0, model.index(0, 0, root));
        QCOMPARE(t1.data().toString(), QStringLiteral("T1"));
        const QModelIndex f2 = model.index(2, 0, t1);
        QCOMPARE(f2.data().toString(), QStringLiteral("F2"));
        QCOMPARE(model.parent(f2), t1);
        QCOMPARE(model.indexOf(model.nodeOf(f2)), f2);
        QVERIFY(!model.index(3, 0, t1).isValid());
        QVERIFY(!model.index(0, 1, t1).isValid());
        QCOMPARE(model.rowCount(model.index(0, 0, f2)), 0);
        QCOMPARE(model.index(0, 0, model.index(1, 0, root)).data().toString(),
                 QStringLiteral("q1"));
    }

    void picturesStayWhenSelected() {
        TreeStore store;
        NodeImageList images;
        TreeStoreModel model(store, images);
        build(store, 1, 1);
        const QModelIndex table = model.index(0, 0, model.index(0, 0, model.index(0, 0)));
        const QIcon icon = table.data(Qt::DecorationRole).value<QIcon>();
        const QSize size(NodeImageList::kSize, NodeImageList::kSize);
        const QImage normal = icon.pixmap(size, QIcon::Normal).toImage();
        QCOMPARE(normal, images.pixmap(compare::kImageTable).toImage());
        QCOMPARE(icon.pixmap(size, QIcon::Selected).toImage(), normal);
        // The five pictures are told apart.
        for (int i = 0; i < NodeImageList::kCount; ++i) {
            QCOMPARE(images.pixmap(i).size(), size);
            QVERIFY(images.pixmap(i).hasAlphaChannel());
            for (int j = 0; j < i; ++j) {
                QVERIFY(images.pixmap(i).toImage() != images.pixmap(j).toImage());
            }
        }
    }

    void viewOpensWhatTheStoreOpens() {
        TreeStore store;
        NodeImageList images;
        StoreTreeView view(store, images);
        view.resize(300, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.scrollToBottom();
        build(store, 30, 2);
        QTest::qWait(0);
        const QAbstractItemModel* model = view.model();
        const QModelIndex root = model->index(0, 0);
        const QModelIndex tables = model->index(0, 0, root);
        QVERIFY(view.isExpanded(root));
        QVERIFY(view.isExpanded(tables));
        QVERIFY(view.isExpanded(model->index(1, 0, root)));
        QVERIFY(!view.isExpanded(model->index(0, 0, tables)));
        // Scrolled back to the root that the builder made visible.
        QTRY_COMPARE(view.indexAt(QPoint(5, 5)), root);
    }
};

QTEST_MAIN(TestTreeStoreModel)
#include "TestTreeStoreModel.moc"
