#include "cli/GitPassword.h"

#include <sys/stat.h>

#include <QFile>

#include "cli/GitProcess.h"
#include "cli/PasswordOptions.h"

namespace cli {

const char* const GitPassword::kConfigKey = "diff.access.passwordfile";

bool GitPassword::find(QString& password, QString& problem) {
    password.clear();
    if (qEnvironmentVariableIsSet("SKEMVAR_PASSWORD")) {
        password = qEnvironmentVariable("SKEMVAR_PASSWORD");
        if (!password.isEmpty()) return true;
    }
    const GitProcess::Result r =
        GitProcess::run({QStringLiteral("config"), QStringLiteral("--get"),
                         QStringLiteral("--path"), QLatin1String(kConfigKey)});
    // Exit status 1: not set. Outside a repository git still reads the
    // global and system files.
    if (!r.ok() || r.text().isEmpty()) return true;
    const QString path = r.text();
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem =
            QStringLiteral("the password file '%1' (%2) is not a regular file that can be read")
                .arg(path, QLatin1String(kConfigKey));
        return false;
    }
    return PasswordOptions().readFile(path, password, problem);
}

}  // namespace cli
