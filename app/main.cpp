// Skemvar: compares the structure of two Access databases.
#include <QApplication>
#include <cstdio>

#include "app/ApplicationArguments.h"
#include "app/ApplicationSetUp.h"
#include "app/TfrmAbout.h"
#include "compare/forms/TfrmDBDiff.h"
#include "compare/forms/TfrmOption.h"
#include "connect/TfrmDbConnect.h"
#include "connect/sql/AskToTrustCertificate.h"
#include "platform/dao/DaoServers.h"
#include "platform/sqlserver/SqlServerServers.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::SetUpApplication();
    const app::ApplicationArguments arguments(QApplication::arguments());
    if (arguments.ExitStatus) {
        std::fputs(arguments.Message.toLocal8Bit().constData(),
                   *arguments.ExitStatus == 0 ? stdout : stderr);
        return *arguments.ExitStatus;
    }
    dao::registerServers();
    // A server certificate that is not trusted is shown to the user, who
    // decides whether to log in.
    sqlserver::SqlServerOptions sqlServer;
    sqlServer.askToTrust = dbconnect::AskToTrustCertificate;
    sqlserver::registerSqlServer(sqlServer);

    // One instance of each window for the whole run, the main window first.
    compareforms::TfrmDBDiff frmDBDiff;
    auto* frmOption = new compareforms::TfrmOption(&frmDBDiff);
    auto* frmDbConnect = new dbconnect::TfrmDbConnect(&frmDBDiff);
    auto* frmAbout = new app::TfrmAbout(&frmDBDiff);
    frmDBDiff.AttachForms(frmOption, frmDbConnect, frmAbout);

    frmDBDiff.show();
    frmDBDiff.OpenFiles(arguments.Paths);
    return QApplication::exec();
}
