// Skemvar: compares the structure of two Access databases.
#include <QApplication>

#include "app/KeyTileArt.h"
#include "app/TfrmAbout.h"
#include "compare/forms/TfrmDBDiff.h"
#include "compare/forms/TfrmOption.h"
#include "connect/TfrmDbConnect.h"
#include "controls/FormFonts.h"
#include "platform/dao/DaoServers.h"
#include "platform/sqlserver/SqlServerServers.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("skemvar"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.1"));
    QApplication::setDesktopFileName(QStringLiteral("skemvar"));
    // The title: information messages carry it as their caption.
    QApplication::setApplicationDisplayName(QStringLiteral("Skemvar"));
    QApplication::setWindowIcon(app::KeyTileArt::icon());
    controls::RegisterFormFonts();
    dao::registerServers();
    sqlserver::registerSqlServer();

    // One instance of each window for the whole run, the main window first.
    compareforms::TfrmDBDiff frmDBDiff;
    auto* frmOption = new compareforms::TfrmOption(&frmDBDiff);
    auto* frmDbConnect = new dbconnect::TfrmDbConnect(&frmDBDiff);
    auto* frmAbout = new app::TfrmAbout(&frmDBDiff);
    frmDBDiff.AttachForms(frmOption, frmDbConnect, frmAbout);

    frmDBDiff.show();
    return QApplication::exec();
}
