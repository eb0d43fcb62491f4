#include "MdbTools.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int kTimeoutMs = 120000;
}

bool MdbTools::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("mdb-ver")).isEmpty();
}

QString MdbTools::run(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(kTimeoutMs)) {
        ADD_FAILURE() << tool.toStdString() << " did not finish";
        p.kill();
        p.waitForFinished();
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList MdbTools::lines(const QString& tool, const QStringList& arguments) {
    return run(tool, arguments).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
