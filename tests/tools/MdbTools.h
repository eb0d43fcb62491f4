#pragma once

#include <QString>
#include <QStringList>

// Runs Debian's mdbtools, the independent reader the builder is checked against.
class MdbTools {
public:
    static bool available();
    // Standard output of the tool; fails the current test (and returns "")
    // when the tool cannot run or exits with an error.
    static QString run(const QString& tool, const QStringList& arguments);
    static QStringList lines(const QString& tool, const QStringList& arguments);
};
