#include "app/ApplicationArguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include "app/ToolkitOptions.h"

namespace app {

namespace {

constexpr qsizetype kMaxPaths = 2;

}  // namespace

ApplicationArguments::ApplicationArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Compares the structure of two Microsoft Access databases. With SOURCE "
                       "and TARGET the comparison starts as soon as the window is shown."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("SOURCE"),
                                 QStringLiteral("The source database (.mdb, .accdb)."),
                                 QStringLiteral("[SOURCE"));
    parser.addPositionalArgument(QStringLiteral("TARGET"),
                                 QStringLiteral("The target database (.mdb, .accdb)."),
                                 QStringLiteral("[TARGET]]"));
    const QString usage = QStringLiteral("Usage: skemvar [SOURCE [TARGET]]\n");

    // The toolkit's own options are its business (it takes them out when the
    // application object is made); any other is refused here, before a
    // display is opened.
    if (!parser.parse(ToolkitOptions::TakeOut(arguments))) {
        ExitStatus = 2;
        Message = QStringLiteral("skemvar: %1\n").arg(parser.errorText()) + usage;
        return;
    }
    if (parser.isSet(help)) {
        ExitStatus = 0;
        Message = parser.helpText();
        return;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        ExitStatus = 0;
        Message = parser.helpText() + QLatin1Char('\n') + ToolkitOptions::HelpText();
        return;
    }
    if (parser.isSet(version)) {
        ExitStatus = 0;
        Message = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                QCoreApplication::applicationVersion());
        return;
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() > kMaxPaths) {
        ExitStatus = 2;
        Message = QStringLiteral(
                      "skemvar: %1 files given; a comparison takes two (SOURCE and "
                      "TARGET)\n")
                      .arg(paths.size()) +
                  usage;
        return;
    }
    for (const QString& path : paths) {
        Paths << (path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
    }
}

bool ApplicationArguments::EndsBeforeWindowSystem(const QStringList& arguments) {
    return ApplicationArguments(arguments).ExitStatus.has_value();
}

}  // namespace app
