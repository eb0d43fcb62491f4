#include "app/ApplicationSetUp.h"

#include <QApplication>

#include "app/KeyTileArt.h"
#include "controls/FormFonts.h"
#include "msg/ApplicationTitle.h"

namespace app {

void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("skemvar"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.1"));
}

void SetUpApplication() {
    NameApplication();
    QApplication::setDesktopFileName(QStringLiteral("skemvar"));
    msg::SetApplicationTitle(QStringLiteral("Skemvar"));
    QApplication::setWindowIcon(KeyTileArt::icon());
    controls::RegisterFormFonts();
}

}  // namespace app
