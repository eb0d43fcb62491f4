/*
 * Drives two tree views over one store, StoreTreeView and a stock QTreeView, and requires them to
 * answer and look alike. The input test replays a list of steps, first on one view and then on the
 * other, and after a step compares state(), a text snapshot, along with the keys accepted and the
 * rows activated. The paint test brings both views to the same position and compares grabbed
 * images pixel by pixel. The views have separate models, so rows are named by NodeId and turned
 * into an index of the view at hand through storeModelOf().
 */
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>
#include <functional>
#include <memory>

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

namespace {

// A structure tree as the builders fill it: root / Tables (open) / tables
// with fields and property lines, one of them long; root / Views / queries.
void build(TreeStore& store) {
    // Root and Tables are added first because the tests address them as nodes 0 and 1. With just
    // those two open the tree shows 15 rows: root, Tables, the 12 tables and Views.
    store.BeginUpdate();
    const NodeId root = store.AddChild(kNoNode, QStringLiteral("source.mdb"));
    const NodeId tables = store.AddChild(root, QStringLiteral("Tables"));
    for (int t = 0; t < 12; ++t) {
        // Tables 0, 3, 6 and 9 are named TiTable0, TiTable3 and so on, the others TaTable1,
        // TaTable2 and so on. They share their first letter with Tables itself, which gives the
        // typing steps several rows to choose from.
        const NodeId table =
            store.AddChild(tables, QStringLiteral("%1Table%2").arg(t % 3 ? "Ta" : "Ti").arg(t));
        compare::TreeBuilder::SetNodeImage(store, table, compare::kImageTable);
        for (int f = 0; f < 6; ++f) {
            const NodeId field = store.AddChild(table, QStringLiteral("Field%1").arg(f));
            compare::TreeBuilder::SetNodeImage(store, field, compare::kImageField);
            // Field 2 of table 4 gets a caption of 90 letters w, far wider than the test windows.
            // The paint test opens this very field, so a text running past the viewport's edge is
            // compared too.
            const QString caption =
                t == 4 && f == 2 ? QStringLiteral("Caption: ") + QString(90, QLatin1Char('w'))
                                 : QStringLiteral("Caption: c%1").arg(f);
            for (const QString& text : {caption, QStringLiteral("Required: False")}) {
                const NodeId line = store.AddChild(field, text);
                compare::TreeBuilder::SetNodeImage(store, line, compare::kImagePropertyLine);
            }
        }
    }
    const NodeId views = store.AddChild(root, QStringLiteral("Views"));
    for (int q = 0; q < 5; ++q) store.AddChild(views, QStringLiteral("qry%1").arg(q));
    store.Expand(root);
    store.Expand(tables);
    store.EndUpdate();
    store.MakeVisible(store.FirstNode());
}

// A plain QTreeView set up as the window's trees were before they kept
// their own rows: the same font, indentation, pictures and column width.
void likeTheWindow(QTreeView& plain, const StoreTreeView& ours) {
    // Font, indentation and icon size are read from ours, so a change made there carries over. The
    // column width is not set here: it can change while rows open, so the tests copy it themselves
    // with resizeSection().
    plain.setFont(ours.font());
    plain.setHeaderHidden(true);
    plain.setFrameShape(QFrame::NoFrame);
    plain.setIndentation(ours.indentation());
    plain.setIconSize(ours.iconSize());
    plain.setUniformRowHeights(true);
    plain.setEditTriggers(QAbstractItemView::NoEditTriggers);
    plain.setTextElideMode(Qt::ElideNone);
    // A fixed section that does not stretch keeps exactly the width given to resizeSection(). A
    // stretched one would follow the viewport, and the horizontal scroll range would no longer
    // match.
    plain.header()->setStretchLastSection(false);
    plain.header()->setSectionResizeMode(QHeaderView::Fixed);
}

// The cast is unchecked. It holds because both views here have a TreeStoreModel as their model,
// and a view passed in later must keep to that.
const TreeStoreModel& storeModelOf(const QAbstractItemView& view) {
    return *static_cast<const TreeStoreModel*>(view.model());
}

// What a user can tell of a view: the current and selected rows, where it
// is scrolled, and the rows it shows (each node, "+" when open).
template <class View>
QString state(const View& view) {
    // The function is a template because isExpanded() and indexBelow() are not part of
    // QAbstractItemView, the base the two views share.
    const TreeStoreModel& model = storeModelOf(view);
    QStringList shown;
    // Walks from the root down until indexBelow() gives an invalid index. Rows scrolled out of
    // sight are included, rows inside a closed node are not, so a wrongly opened or closed node
    // shows up wherever it is.
    for (QModelIndex row = model.index(0, 0); row.isValid(); row = view.indexBelow(row))
        shown << QString::number(model.nodeOf(row)) + (view.isExpanded(row) ? "+" : "");
    QStringList selected;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        selected << QString::number(model.nodeOf(index));
    // arg() fills the lowest numbered marker still left, so the row list, given first, lands at
    // the end of the text. With the root clicked and nothing scrolled the result starts "current
    // 0; selected 0; top 0; across 0; rows 0+ 1+".
    return QStringLiteral("current %2; selected %3; top %4; across %5; rows %1")
        .arg(shown.join(' '))
        .arg(model.nodeOf(view.currentIndex()))
        .arg(selected.join(' '))
        .arg(view.verticalScrollBar()->value())
        .arg(view.horizontalScrollBar()->value());
}

// A point inside the row that shows node: at the branch mark, or on the
// text.
QPoint branchMark(const QAbstractItemView& view, NodeId node, int indentation) {
    // visualRect() begins after the row's indentation, so the mark lies half a step to its left:
    // with an indentation of 20 and an item starting at 60, the point is at 50. The node has to be
    // shown, since a row inside a closed node has an empty rectangle.
    const QRect rect = view.visualRect(storeModelOf(view).indexOf(node));
    return QPoint(rect.left() - indentation / 2, rect.center().y());
}
QPoint onText(const QAbstractItemView& view, NodeId node) {
    // Measured from where the item itself starts, so the same offset serves rows at different
    // depths.
    const QRect rect = view.visualRect(storeModelOf(view).indexOf(node));
    return QPoint(rect.left() + 30, rect.center().y());
}

void wheel(QAbstractItemView& view, int notches) {
    // One notch is 120 units of angle, and a negative angle scrolls down: 3 notches send -360 and
    // move down, -2 notches send 240 and move up. The event goes to the viewport, where a real
    // wheel event over the rows would arrive.
    const QPoint pos = view.viewport()->rect().center();
    QWheelEvent event(pos, view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

}  // namespace

// The window's tree view keeps its own list of shown rows, but a user must
// not tell it from the QTreeView it replaced: the same keys, clicks and
// wheel lead to the same rows, current row and scrolling, and the rows are
// painted the same.
class TestStoreTreeViewLikeTreeView : public QObject {
    Q_OBJECT

private slots:
    void answersKeysAndClicksAsAQTreeView() {
        TreeStore store;
        NodeImageList images;
        // This view exists before build() and so has to follow the store as it is filled. The
        // plain view's model is made afterwards, on the finished store.
        StoreTreeView ours(store, images);
        build(store);
        TreeStoreModel plainModel(store, images);
        QTreeView plain;
        plain.setModel(&plainModel);
        likeTheWindow(plain, ours);
        for (QAbstractItemView* view :
             {static_cast<QAbstractItemView*>(&ours), static_cast<QAbstractItemView*>(&plain)}) {
            // Equal sizes are a precondition for the comparison: Page Up, Page Down and both
            // scroll ranges depend on how much fits in the viewport.
            view->resize(260, 200);
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
        }
        // Lets pending events run, so that what the view has put off during build() is done before
        // the plain view is matched to it.
        QTest::qWait(0);
        // The window opened what the store marks open; the plain view is
        // opened the same way.
        for (NodeId node = 0; node < store.nodeCount(); ++node) {
            if (store.expanded(node)) plain.expand(plainModel.indexOf(node));
        }
        // These ids rest on the order in which build() adds its nodes. Tables and fields are
        // looked up by position instead: field(0, 4) is the fifth field of the first table.
        const NodeId root = 0;
        const NodeId tables = 1;
        const auto table = [&](int t) { return store.child(tables, t); };
        const auto field = [&](int t, int f) { return store.child(table(t), f); };

        // act runs once per view, so it must take its positions and its current row from the view
        // it is given and not remember them from the other one. The name appears in the message
        // when a comparison fails.
        struct Step {
            QString name;
            std::function<void(QAbstractItemView&)> act;
        };
        // Which keys the view used (the window gets those it does not).
        QString oursUsed;
        // One character is added per key press, 1 for accepted and 0 for not, and the strings are
        // never cleared. Down, Down, Right, with the last one left unused, would add "110".
        QString plainUsed;
        const auto keys = [&](std::initializer_list<Qt::Key> pressed) {
            // The list is copied into a vector because the array behind an initializer_list is
            // gone by the time the step runs. The two strings and ours are held by reference and
            // outlive the steps.
            return [&, list = std::vector<Qt::Key>(pressed)](QAbstractItemView& view) {
                // The view's address decides which record the key goes to, so one step function
                // serves both views.
                QString& used = &view == &ours ? oursUsed : plainUsed;
                for (const Qt::Key key : list) {
                    // With its text, as a keyboard sends it ("+", "*", ...).
                    const QString text = key == Qt::Key_Return ? QStringLiteral("\r")
                                         : key >= 0x20 && key < 0x7f
                                             ? QString(QChar(static_cast<char16_t>(key)))
                                             : QString();
                    // The events are built by hand because QTest's key functions do not hand back
                    // whether a press was accepted. Keys from 0x20 to 0x7e carry their own
                    // character, such as "*" for 0x2a, Return carries "\r", and the arrow and page
                    // keys carry no text.
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
                    QApplication::sendEvent(&view, &press);
                    used += press.isAccepted() ? u'1' : u'0';
                    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
                    QApplication::sendEvent(&view, &release);
                }
            };
        };
        // Takes a function and not a point, because the position has to be worked out when the
        // step runs: earlier steps open, close and scroll rows. The points are in viewport
        // coordinates, hence the clicks on the viewport.
        const auto clickAt = [](std::function<QPoint(const QAbstractItemView&)> where,
                                bool twice = false) {
            return [where, twice](QAbstractItemView& view) {
                if (twice)
                    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, where(view));
                else
                    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, where(view));
            };
        };
        const int indent = ours.indentation();
        // The steps form one session, and each starts from what the previous one left, so moving
        // or removing one changes what the later ones test. After the click on the root, for
        // example, Down twice passes Tables and reaches the first table, which Right then opens.
        const std::vector<Step> steps = {
            {"a click on the root's text", clickAt([&](auto& v) { return onText(v, root); })},
            {"Down twice, Right opens", keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})},
            {"Right goes in, Down, Right opens a field",
             keys({Qt::Key_Right, Qt::Key_Down, Qt::Key_Right})},
            {"Left closes, Left goes up", keys({Qt::Key_Left, Qt::Key_Left})},
            {"Left closes the table, Left goes up", keys({Qt::Key_Left, Qt::Key_Left})},
            {"Page Down, Page Down, Page Up",
             keys({Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp})},
            {"End, Home", keys({Qt::Key_End, Qt::Key_Home})},
            {"+ and - on the root", keys({Qt::Key_Minus, Qt::Key_Plus})},
            {"Down to Tables, * opens everything below", keys({Qt::Key_Down, Qt::Key_Asterisk})},
            {"the wheel, three notches down", [](QAbstractItemView& v) { wheel(v, 3); }},
            {"a click on a field's branch mark closes it",
             clickAt([&](auto& v) { return branchMark(v, field(0, 4), indent); })},
            {"a click on its text makes it current",
             clickAt([&](auto& v) { return onText(v, field(0, 4)); })},
            {"a click on the mark again opens it",
             clickAt([&](auto& v) { return branchMark(v, field(0, 4), indent); })},
            {"a click where a leaf's mark would be selects it",
             clickAt([&](auto& v) { return branchMark(v, store.child(field(0, 4), 0), indent); })},
            {"a double click on a table closes it",
             clickAt([&](auto& v) { return onText(v, table(1)); }, true)},
            {"and again opens it", clickAt([&](auto& v) { return onText(v, table(1)); }, true)},
            {"Enter on a table", keys({Qt::Key_Return})},
            {"the wheel back up", [](QAbstractItemView& v) { wheel(v, -2); }},
            {"Home, Down, - closes Tables", keys({Qt::Key_Home, Qt::Key_Down, Qt::Key_Minus})},
            {"typing the start of a row's text",
             [](QAbstractItemView& v) { QTest::keyClicks(&v, QStringLiteral("vi")); }},
            {"Home, Down, Right, Right: into the tables",
             keys({Qt::Key_Home, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})},
            {"the same letter again and again",
             [](QAbstractItemView& v) {
                 // Waits until the typing interval has run out. Otherwise the letters could be
                 // added to the "vi" typed shortly before and search for "vit" instead of starting
                 // anew.
                 QTest::qWait(QApplication::keyboardInputInterval() + 50);
                 // A repeated letter steps from match to match and is not taken as a search for a
                 // text beginning with "ttt".
                 QTest::keyClicks(&v, QStringLiteral("ttt"));
             }},
            {"down to a field's line", keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})},
            {"a click on the mark of the current row's table closes it", clickAt([&](auto& v) {
                 // Two parents up from a property line is its table, by way of the field. This
                 // relies on the step before having left the current row on such a line, and the
                 // current row is hidden when the table closes.
                 const NodeId current = storeModelOf(v).nodeOf(v.currentIndex());
                 return branchMark(v, store.parent(store.parent(current)), indent);
             })},
            {"Down from a row that is no longer shown", keys({Qt::Key_Down})},
            {"a click below the last row",
             [](QAbstractItemView& v) {
                 QTest::mouseClick(v.viewport(), Qt::LeftButton, {},
                                   QPoint(5, v.viewport()->height() - 2));
             }},
        };
        // The two counts are compared with each other and not with fixed numbers, since the style
        // decides whether a single click already activates a row.
        QSignalSpy oursActivated(&ours, &QAbstractItemView::activated);
        QSignalSpy plainActivated(&plain, &QAbstractItemView::activated);
        // Each in turn in the active window, with the focus, as a user uses it.
        const auto focus = [](QAbstractItemView& view) {
            view.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&view));
            view.setFocus();
            QVERIFY(view.hasFocus());
        };
        focus(ours);
        focus(plain);
        // Compared once before the first step, so that a difference in the setup is not blamed on
        // a click on the root.
        QCOMPARE(state(ours), state(plain));
        for (const Step& step : steps) {
            // ours acts first. When the plain view's turn comes, resizeSection() can therefore
            // pass on a column width that this same step has changed, which the horizontal scroll
            // range depends on.
            for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&ours),
                                            static_cast<QAbstractItemView*>(&plain)}) {
                // The plain view's column as wide as the window's.
                plain.header()->resizeSection(0, ours.columnWidth(0));
                focus(*view);
                step.act(*view);
                // Item views put off part of their layout to the event loop. It has to be finished
                // before the state is read or the other view takes over.
                QCoreApplication::processEvents();
            }
            // The step's name stands on both sides, so it never causes a difference but tells in
            // the failure message where the views parted.
            QCOMPARE(QStringLiteral("%1: %2").arg(step.name, state(ours)),
                     QStringLiteral("%1: %2").arg(step.name, state(plain)));
            QCOMPARE(oursActivated.size(), plainActivated.size());
            QCOMPARE(oursUsed, plainUsed);
        }
        // Without this the comparison of the counts would also pass if neither view had ever
        // activated a row.
        QVERIFY(oursActivated.size() > 0);
        // The steps did what they say: the first table was closed by its
        // mark with the current row inside it.
        QVERIFY(!ours.isExpanded(ours.storeModel()->indexOf(table(0))));
        // Closing a table leaves its fields' own open state alone: the field still counts as open
        // although it is not shown.
        QVERIFY(ours.isExpanded(ours.storeModel()->indexOf(field(0, 0))));
    }

    // Painted as the plain view paints the same rows: branch marks, pictures,
    // texts, the selected row and the current one, the window active or not.
    void paintsAsAQTreeView_data() {
        // The paint test runs once for each row added here. A row without a style name keeps the
        // application's default style.
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("style");
        QTest::newRow("with the focus") << true << QString();
        QTest::newRow("without it") << false << QString();
        // Lines from each node down to its next sibling.
        QTest::newRow("a style that draws branch lines") << true << QStringLiteral("Windows");
    }

    void paintsAsAQTreeView() {
        QFETCH(bool, focused);
        QFETCH(QString, style);
        // setStyle() does not take ownership, so the style must outlive both views. Declared
        // before them, it is destroyed after them.
        std::unique_ptr<QStyle> drawn(style.isEmpty() ? nullptr : QStyleFactory::create(style));
        if (!style.isEmpty() && !drawn) QSKIP("no such style here");
        TreeStore store;
        NodeImageList images;
        StoreTreeView ours(store, images);
        build(store);
        TreeStoreModel plainModel(store, images);
        QTreeView plain;
        plain.setModel(&plainModel);
        if (drawn) {
            ours.setStyle(drawn.get());
            plain.setStyle(drawn.get());
        }
        likeTheWindow(plain, ours);
        QTest::qWait(0);
        const NodeId tables = 1;
        const NodeId table = store.child(tables, 4);
        // Opens the fifth table and its third field, the one with the overlong caption.
        ours.expand(ours.storeModel()->indexOf(table));
        ours.expand(ours.storeModel()->indexOf(store.child(table, 2)));
        // The open rows are read from ours and not from the store, so the two opened just above
        // are carried over as well.
        for (NodeId node = 0; node < store.nodeCount(); ++node) {
            if (ours.isExpanded(ours.storeModel()->indexOf(node)))
                plain.expand(plainModel.indexOf(node));
        }
        // Must come after the rows are opened, as the width can depend on which texts are shown.
        plain.header()->resizeSection(0, ours.columnWidth(0));
        // The second field lies just above the opened one, so the current row is in the picture
        // once the table is scrolled to the top.
        const NodeId current = store.child(table, 1);
        QImage shots[2];
        int i = 0;
        for (QAbstractItemView* view :
             {static_cast<QAbstractItemView*>(&ours), static_cast<QAbstractItemView*>(&plain)}) {
            view->resize(300, 260);
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            if (focused) {
                view->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(view));
                view->setFocus();
            } else {
                view->clearFocus();
            }
            // Making a row current also selects it, so one row shows both marks. This may scroll
            // the view, therefore scrollTo() comes afterwards and fixes the table as the top row.
            view->setCurrentIndex(storeModelOf(*view).indexOf(current));
            view->scrollTo(storeModelOf(*view).indexOf(table), QAbstractItemView::PositionAtTop);
            QCoreApplication::processEvents();
            QCOMPARE(view->hasFocus(), focused);
            // Grabs the viewport alone, without frame or scroll bars. By the loop's order shots[0]
            // is ours and shots[1] the plain view.
            shots[i++] = view->viewport()->grab().toImage();
            view->hide();
        }
        QCOMPARE(shots[0].size(), shots[1].size());
        // Rows were painted: pictures, texts and the selected row's colour.
        const QColor highlight = ours.palette().color(
            focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
        // Two blank images would be equal too. The number of colours and the search for the
        // highlight colour prove that rows and a selection were really drawn.
        QSet<QRgb> colours;
        bool highlighted = false;
        for (int y = 0; y < shots[0].height(); ++y) {
            for (int x = 0; x < shots[0].width(); ++x) {
                colours.insert(shots[0].pixel(x, y));
                highlighted = highlighted || shots[0].pixelColor(x, y) == highlight;
            }
        }
        QVERIFY(colours.size() > 20);
        QVERIFY(highlighted);
        // The images are saved before the check, because a failing QVERIFY2 leaves the function at
        // once.
        if (shots[0] != shots[1]) {
            shots[0].save(QDir::temp().filePath("store-tree-view.png"));
            shots[1].save(QDir::temp().filePath("plain-tree-view.png"));
        }
        QVERIFY2(shots[0] == shots[1], "see store-tree-view.png and plain-tree-view.png in /tmp");
    }
};

// Supplies main() with a QApplication and runs the private slots. The .moc file has to be included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestStoreTreeViewLikeTreeView)
#include "TestStoreTreeViewLikeTreeView.moc"
