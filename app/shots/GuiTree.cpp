// Measures how long the main window's trees take to open and close nodes
// when many rows are open:
//   skemvar-guitree SOURCE.mdb TARGET.mdb
// ticks all twelve field properties, presses Compare, then in the source
// structure tree
//   - opens everything under the root, as "*" on the root does (expand_all),
//   - closes and opens the first table, its fields open (table), and then
//     one of its fields (field), each time until the view has repainted: the
//     slowest of kRepeats closes and opens of each,
// in processor time,
// and does the same on a plain QTreeView over the same tree (its column as
// wide as the view, no scroll bar to fit): the peer. Prints one line,
//   expand_all_ms A table_ms T field_ms F peer_expand_all_ms PA peer_table_ms PT
//   peer_field_ms PF rows R
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include "app/ApplicationSetUp.h"
#include "app/TfrmAbout.h"
#include "compare/forms/NodeImageList.h"
#include "compare/forms/StoreTreeView.h"
#include "compare/forms/TfrmDBDiff.h"
#include "compare/forms/TfrmOption.h"
#include "compare/forms/TreeStoreModel.h"
#include "connect/TfrmDbConnect.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"
#include "platform/dao/DaoServers.h"

namespace {

constexpr int kRepeats = 5;

// Processor time in milliseconds: steadier than the wall clock on a
// shared machine, and the window does its work on this one thread.
qint64 cpuMs() {
    return static_cast<qint64>(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

qint64 timed(QWidget& view, const std::function<void()>& action) {
    const qint64 start = cpuMs();
    action();
    QApplication::processEvents();
    view.repaint();
    return cpuMs() - start;
}

// The first table of the "Tables" group under the root (the one with the
// most rows below it, which each open moves), and its middle field.
struct Chosen {
    QModelIndex table;
    QModelIndex field;
};

Chosen firstTableAndField(const QAbstractItemModel& model, const QModelIndex& root) {
    QModelIndex tables;
    for (int row = 0; row < model.rowCount(root); ++row) {
        const QModelIndex group = model.index(row, 0, root);
        if (group.data().toString() == QLatin1String("Tables")) tables = group;
    }
    Chosen chosen;
    if (!tables.isValid() || model.rowCount(tables) == 0) return chosen;
    chosen.table = model.index(0, 0, tables);
    const int fields = model.rowCount(chosen.table);
    if (fields > 0) chosen.field = model.index(fields / 2, 0, chosen.table);
    return chosen;
}

struct Times {
    qint64 expandAll = 0;
    qint64 table = 0;  // closing or opening a table, its fields open
    qint64 field = 0;  // closing or opening one of its fields
    int rows = 0;
};

// The slowest of kRepeats closes and opens of a node. View: the window's
// StoreTreeView or the plain QTreeView, which answer the same calls.
template <class View>
qint64 slowestCloseOrOpen(View& view, const QModelIndex& node) {
    qint64 slowest = 0;
    for (int i = 0; i < kRepeats; ++i) {
        slowest = std::max(slowest, timed(view, [&] { view.collapse(node); }));
        slowest = std::max(slowest, timed(view, [&] { view.expand(node); }));
    }
    return slowest;
}

template <class View>
Times measure(View& view) {
    Times times;
    const QModelIndex root = view.model()->index(0, 0);
    view.setCurrentIndex(root);
    view.setFocus();
    times.expandAll = timed(view, [&] {
        QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        QApplication::sendEvent(&view, &star);
    });
    for (QModelIndex row = root; row.isValid(); row = view.indexBelow(row)) ++times.rows;
    const Chosen chosen = firstTableAndField(*view.model(), root);
    if (!chosen.field.isValid()) return times;
    // Shown on the screen, as a user opens and closes it.
    view.scrollTo(chosen.table, QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    times.table = slowestCloseOrOpen(view, chosen.table);
    times.field = slowestCloseOrOpen(view, chosen.field);
    return times;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: skemvar-guitree SOURCE TARGET\n");
        return 2;
    }
    app::SetUpApplication();
    dao::registerServers();
    compareforms::TfrmDBDiff frmDBDiff;
    auto* frmOption = new compareforms::TfrmOption(&frmDBDiff);
    auto* frmDbConnect = new dbconnect::TfrmDbConnect(&frmDBDiff);
    auto* frmAbout = new app::TfrmAbout(&frmDBDiff);
    frmDBDiff.AttachForms(frmOption, frmDbConnect, frmAbout);
    frmDBDiff.show();
    QApplication::processEvents();

    for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
        frmDBDiff.FieldProperties[i].Show = true;
        frmDBDiff.FieldProperties[i].Compare = true;
    }
    frmDBDiff.SourcePath = QString::fromLocal8Bit(argv[1]);
    frmDBDiff.TargetPath = QString::fromLocal8Bit(argv[2]);
    msg::MsgTestHook::queueAnswer(msg::IDOK);
    frmDBDiff.btCompare->click();
    QApplication::processEvents();
    if (msg::MsgTestHook::dialogsCreated() > 0) {
        std::fprintf(stderr, "skemvar-guitree: %s\n", qPrintable(msg::MsgTestHook::lastText()));
        return 1;
    }

    const Times window = measure(*frmDBDiff.tvDb1);

    // The peer: the same tree in a plain view of the same size.
    compareforms::NodeImageList images;
    compareforms::TreeStoreModel model(frmDBDiff.tvDb1->storeModel()->store(), images);
    QTreeView plain;
    plain.setModel(&model);
    plain.setHeaderHidden(true);
    plain.setUniformRowHeights(true);
    plain.resize(frmDBDiff.tvDb1->size());
    plain.show();
    QApplication::processEvents();
    const Times peer = measure(plain);

    std::printf(
        "expand_all_ms %lld table_ms %lld field_ms %lld peer_expand_all_ms %lld "
        "peer_table_ms %lld peer_field_ms %lld rows %d\n",
        static_cast<long long>(window.expandAll), static_cast<long long>(window.table),
        static_cast<long long>(window.field), static_cast<long long>(peer.expandAll),
        static_cast<long long>(peer.table), static_cast<long long>(peer.field), window.rows);
    return window.rows == peer.rows ? 0 : 1;
}
