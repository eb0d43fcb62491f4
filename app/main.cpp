// Skemvar: compares the structure of two Access databases.
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "app/ApplicationArguments.h"
#include "app/ApplicationSetUp.h"
#include "app/TfrmAbout.h"
#include "compare/forms/TfrmDBDiff.h"
#include "compare/forms/TfrmOption.h"
#include "connect/TfrmDbConnect.h"
#include "connect/sql/AskToTrustCertificate.h"
#include "connect/sql/CertificateAnswers.h"
#include "platform/dao/DaoServers.h"
#include "platform/sqlserver/SqlServerServers.h"

namespace {

// Prints what the command line asked for, or what is wrong with it, and
// gives the exit status.
int Answer(const app::ApplicationArguments& arguments) {
    std::fputs(arguments.Message.toLocal8Bit().constData(),
               *arguments.ExitStatus == 0 ? stdout : stderr);
    return *arguments.ExitStatus;
}

}  // namespace

int main(int argc, char* argv[]) {
    app::NameApplication();
    QStringList given;
    for (int i = 0; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
    if (app::ApplicationArguments::EndsBeforeWindowSystem(given)) {
        // No window system is loaded for --help or --version: they answer on
        // a server without a display, and never wait on one.
        const QCoreApplication application(argc, argv);
        return Answer(app::ApplicationArguments(QCoreApplication::arguments()));
    }

    QApplication application(argc, argv);
    app::SetUpApplication();
    const app::ApplicationArguments arguments(QApplication::arguments());
    if (arguments.ExitStatus) return Answer(arguments);
    dao::registerServers();
    // A server certificate that is not trusted is shown to the user, who
    // decides whether to log in; the answer holds for that server and
    // certificate until the program ends.
    sqlserver::SqlServerOptions sqlServer;
    sqlServer.askToTrust =
        dbconnect::CertificateAnswers::Remembering(dbconnect::AskToTrustCertificate);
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
