// Measures how long the main window takes to fill its four trees:
//   skemvar-guifill SOURCE.mdb TARGET.mdb
// ticks all twelve field properties, presses Compare and prints, once the
// window has repainted, "fill_ms <milliseconds> nodes <count>". Peak memory
// is for the caller to take (bench/gui-fill uses GNU time).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

#include "app/ApplicationSetUp.h"
#include "app/TfrmAbout.h"
#include "compare/forms/StoreTreeView.h"
#include "compare/forms/TfrmDBDiff.h"
#include "compare/forms/TfrmOption.h"
#include "compare/forms/TreeStoreModel.h"
#include "connect/TfrmDbConnect.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"
#include "platform/dao/DaoServers.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: skemvar-guifill SOURCE TARGET\n");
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
    QElapsedTimer timer;
    timer.start();
    frmDBDiff.btCompare->click();
    QApplication::processEvents();
    frmDBDiff.repaint();
    const qint64 elapsed = timer.elapsed();
    if (msg::MsgTestHook::dialogsCreated() > 0) {
        std::fprintf(stderr, "skemvar-guifill: %s\n", qPrintable(msg::MsgTestHook::lastText()));
        return 1;
    }
    int nodes = 0;
    for (compareforms::StoreTreeView* view :
         {frmDBDiff.tvDb1, frmDBDiff.tvDb2, frmDBDiff.tvDb1Diff, frmDBDiff.tvDb2Diff}) {
        nodes += view->storeModel()->store().nodeCount();
    }
    std::printf("fill_ms %lld nodes %d\n", static_cast<long long>(elapsed), nodes);
    return 0;
}
