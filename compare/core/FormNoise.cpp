#include "compare/core/FormNoise.h"

#include <QStringList>

namespace compare {

bool isNoiseProperty(const QString& name, bool ownProperty) {
    static const QStringList kNoise = {
        QStringLiteral("GUID"),        QStringLiteral("NameMap"),
        QStringLiteral("RecSrcDt"),    QStringLiteral("PrtMip"),
        QStringLiteral("PrtDevMode"),  QStringLiteral("PrtDevModeW"),
        QStringLiteral("PrtDevNames"), QStringLiteral("PrtDevNamesW"),
        QStringLiteral("Checksum")};
    if (kNoise.contains(name) || name.startsWith(QLatin1String("LayoutCached"))) return true;
    return ownProperty && (name == QLatin1String("Right") || name == QLatin1String("Bottom"));
}

}  // namespace compare
