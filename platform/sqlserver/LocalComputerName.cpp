#include "platform/sqlserver/LocalComputerName.h"

#include <unistd.h>

#include <array>
#include <climits>

namespace sqlserver {

QString localComputerName() {
    std::array<char, HOST_NAME_MAX + 1> buffer{};
    if (::gethostname(buffer.data(), buffer.size()) != 0) return {};
    buffer.back() = '\0';
    QString name = QString::fromLocal8Bit(buffer.data());
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    name.truncate(kMaxComputerNameLength);
    return name;
}

}  // namespace sqlserver
