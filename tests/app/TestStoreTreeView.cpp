#include <QAccessible>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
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

namespace {

// Counts the size hints the view asks for.
class CountingDelegate : public QStyledItemDelegate {
public:
    mutable int hints = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++hints;
        return QStyledItemDelegate::sizeHint(option, index);
    }
};

class ProbeView : public StoreTreeView {
public:
    using StoreTreeView::StoreTreeView;
    QStyleOptionViewItem itemOption() const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return option;
    }
};

// The width the widest shown row needs, as a plain delegate measures it,
// with its indentation.
int widestShownRow(const ProbeView& view) {
    const QStyledItemDelegate plain;
    const QStyleOptionViewItem option = view.itemOption();
    int widest = 0;
    for (QModelIndex row = view.model()->index(0, 0); row.isValid(); row = view.indexBelow(row)) {
        int level = 1;  // the root is decorated
        for (QModelIndex up = row.parent(); up.isValid(); up = up.parent()) ++level;
        widest = std::max(widest, plain.sizeHint(option, row).width() + level * view.indentation());
    }
    return widest;
}

}  // namespace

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

    // Opening and closing nodes, by keys and by a click on a branch's
    // arrow, keeps the column as wide as the widest shown line (so the
    // scroll bar reaches its end) and not wider, without asking for the
    // size of every shown row again on each change.
    void openingAndClosingFitsTheColumnToTheShownLines() {
        const QString longLine =
            QStringLiteral("Validation Rule: ") + QString(200, QLatin1Char('x'));
        TreeStore store;
        NodeImageList images;
        ProbeView view(store, images);
        CountingDelegate delegate;
        view.setItemDelegate(&delegate);
        // Filled as a comparison fills it: the view opens what the store
        // marks open once the update ends.
        store.BeginUpdate();
        const NodeId root = store.AddChild(kNoNode, QStringLiteral("source.mdb"));
        const NodeId tables = store.AddChild(root, QStringLiteral("Tables"));
        NodeId longField = kNoNode;
        NodeId longTable = kNoNode;
        for (int t = 0; t < 30; ++t) {
            const NodeId table = store.AddChild(tables, QStringLiteral("Table%1").arg(t));
            for (int f = 0; f < 10; ++f) {
                const NodeId field = store.AddChild(table, QStringLiteral("Field%1").arg(f));
                for (int p = 0; p < 12; ++p) {
                    const bool isLong = t == 20 && f == 5 && p == 7;
                    store.AddChild(field,
                                   isLong ? longLine : QStringLiteral("Caption: c%1").arg(p));
                    if (isLong) longField = field;
                }
            }
            if (t == 20) longTable = table;
            store.Expand(table);
        }
        store.Expand(root);
        store.Expand(tables);
        store.EndUpdate();

        view.resize(400, 300);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QCoreApplication::processEvents();
        const auto* model = view.storeModel();
        QScrollBar* bar = view.horizontalScrollBar();

        const auto fits = [&](const char* step) {
            QCoreApplication::processEvents();
            const int widest = widestShownRow(view);
            const int column = view.columnWidth(0);
            const QString where = QStringLiteral("%1: column %2, widest row %3")
                                      .arg(QLatin1String(step))
                                      .arg(column)
                                      .arg(widest);
            QVERIFY2(column >= widest && column <= widest + 4, qPrintable(where));
            const int beyond = column - view.viewport()->width();
            QVERIFY2(bar->maximum() == std::max(0, beyond), qPrintable(where));
        };
        QVERIFY(view.isExpanded(model->indexOf(longTable)));
        fits("shown");
        const int narrow = view.columnWidth(0);

        delegate.hints = 0;
        view.setCurrentIndex(model->indexOf(longField));
        QTest::keyClick(&view, Qt::Key_Plus);
        QVERIFY(view.isExpanded(model->indexOf(longField)));
        fits("opened the field with the long line");
        QVERIFY(view.columnWidth(0) > view.viewport()->width());
        QVERIFY(bar->isVisible());
        QTest::keyClick(&view, Qt::Key_Minus);
        QVERIFY(!view.isExpanded(model->indexOf(longField)));
        fits("closed it");
        QCOMPARE(view.columnWidth(0), narrow);

        view.setCurrentIndex(model->indexOf(root));
        QTest::keyClick(&view, Qt::Key_Asterisk);
        QVERIFY(view.isExpanded(model->indexOf(longField)));
        fits("opened everything");

        // A click on the arrow of the table that holds the long line.
        const QModelIndex table = model->indexOf(longTable);
        view.scrollTo(table);
        QCoreApplication::processEvents();
        const QRect row = view.visualRect(table);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          QPoint(row.left() - view.indentation() / 2, row.center().y()));
        QVERIFY(!view.isExpanded(table));
        fits("closed the table by its arrow");
        // Qt asks for one row's height now and then; measuring the rows
        // again would ask for thousands.
        QVERIFY2(delegate.hints < 50, qPrintable(QString::number(delegate.hints)));

        // A larger font: the rows are measured again, taller and wider.
        const int shortRow = view.visualRect(table).height();
        QFont larger = view.font();
        larger.setPointSize(larger.pointSize() + 6);
        view.setFont(larger);
        fits("a larger font");
        QCOMPARE(view.visualRect(table).height(),
                 QStyledItemDelegate().sizeHint(view.itemOption(), table).height());
        QVERIFY(view.visualRect(table).height() > shortRow);
    }

    // Assistive tools see a tree whose children are the shown rows, each
    // with its text, place and state, the current row focused, and follow
    // nodes opened and closed by keys.
    void assistiveToolsSeeTheShownRows() {
        TreeStore store;
        NodeImageList images;
        StoreTreeView view(store, images);
        store.BeginUpdate();
        const NodeId root = store.AddChild(kNoNode, QStringLiteral("db.mdb"));
        const NodeId tables = store.AddChild(root, QStringLiteral("Tables"));
        for (int t = 0; t < 40; ++t) {
            const NodeId table = store.AddChild(tables, QStringLiteral("Table%1").arg(t));
            store.AddChild(table, QStringLiteral("ID"));
        }
        store.AddChild(root, QStringLiteral("Views"));
        store.Expand(root);
        store.Expand(tables);
        store.EndUpdate();
        view.resize(300, 200);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setFocus();
        QCoreApplication::processEvents();

        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(tree);
        QCOMPARE(tree->role(), QAccessible::Tree);
        QCOMPARE(tree->childCount(), 43);  // db.mdb, Tables, 40 tables, Views
        const auto* model = view.storeModel();
        const QModelIndex third = model->indexOf(store.child(tables, 2));
        QAccessibleInterface* row = tree->child(4);
        QCOMPARE(row->role(), QAccessible::TreeItem);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Table2"));
        QCOMPARE(row->parent(), tree);
        QCOMPARE(tree->indexOfChild(row), 4);
        QVERIFY(row->state().collapsed && row->state().expandable);
        QCOMPARE(row->rect().center(),
                 view.viewport()->mapToGlobal(view.visualRect(third).center()));
        QCOMPARE(tree->childAt(row->rect().center().x(), row->rect().center().y()), row);
        QVERIFY(tree->child(42)->state().offscreen);  // Views, below the view's bottom

        view.setCurrentIndex(third);
        QTest::keyClick(&view, Qt::Key_Right);  // opens Table2
        QCOMPARE(tree->childCount(), 44);
        QVERIFY(row->state().expanded && row->state().focused && row->state().selected);
        QCOMPARE(tree->focusChild(), row);
        QCOMPARE(tree->child(5)->text(QAccessible::Name), QStringLiteral("ID"));
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(tree->focusChild(), tree->child(3));
        QVERIFY(!row->state().focused);
        // Tables closed: its rows are gone, the row kept for Table2 too.
        view.collapse(model->indexOf(tables));
        QCOMPARE(tree->childCount(), 3);
        QVERIFY(!row->isValid());
        QCOMPARE(tree->child(2)->text(QAccessible::Name), QStringLiteral("Views"));
    }
};

QTEST_MAIN(TestStoreTreeView)
#include "TestStoreTreeView.moc"
