#pragma once

#include <QString>

namespace cli {

// "skemvar-cli 1.0.1", what every --version prints.
inline QString versionLine() {
    return QStringLiteral("skemvar-cli " SKEMVAR_VERSION);
}

}  // namespace cli
