#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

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

// A tree view of the main window shows every line whole and scrolls
// sideways to it, however far down the line is.
class TestStoreTreeView : public QObject {
    Q_OBJECT

private slots:
    void longLinesAreShownWholeWithAHorizontalScrollBar_data() {
        QTest::addColumn<int>("shortLinesBefore");
        QTest::newRow("near the top") << 3;
        QTest::newRow("far below a long open list") << 1500;
    }

    void longLinesAreShownWholeWithAHorizontalScrollBar() {
        QFETCH(int, shortLinesBefore);
        const QString longLine = QStringLiteral(
            "Diffrent: Default Value: =\"a long default value that runs on\" "
            "and on in C:\\Databases\\Archive\\2026\\Northwind Traders (copy).mdb "
            "until it is much wider than the view");
        TreeStore store;
        NodeImageList images;
        store.BeginUpdate();
        const NodeId root = store.AddChild(kNoNode, QStringLiteral("db.mdb"));
        const NodeId table = store.AddChild(root, QStringLiteral("Orders"));
        for (int i = 0; i < shortLinesBefore; ++i)
            store.AddChild(table, QStringLiteral("F%1").arg(i));
        const NodeId field = store.AddChild(table, QStringLiteral("ShipAddress"));
        const NodeId line = store.AddChild(field, longLine);
        compare::TreeBuilder::SetNodeImage(store, line, compare::kImagePropertyLine);
        store.Expand(root);
        store.Expand(table);
        store.Expand(field);
        store.EndUpdate();

        StoreTreeView view(store, images);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();

        const QModelIndex index = view.storeModel()->indexOf(line);
        QVERIFY(index.isValid());
        view.scrollTo(index);
        QCoreApplication::processEvents();
        QCOMPARE(view.textElideMode(), Qt::ElideNone);
        const int textWidth = QFontMetrics(view.font()).horizontalAdvance(longLine);
        // The item's rectangle holds the icon and the whole text.
        QVERIFY2(view.visualRect(index).width() >= textWidth + NodeImageList::kSize,
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(view.visualRect(index).width())
                                .arg(textWidth + NodeImageList::kSize)));
        QScrollBar* bar = view.horizontalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        // Scrolled to the far right, the end of the line is inside the view.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QVERIFY(view.visualRect(index).right() <= view.viewport()->width());
    }
};

QTEST_MAIN(TestStoreTreeView)
#include "TestStoreTreeView.moc"
