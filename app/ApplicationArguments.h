#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// The window's command line, `skemvar [SOURCE [TARGET]]`, as a file manager
// passes two selected databases, with --help and --version. Read from
// QApplication::arguments(), where the toolkit's own options (-platform,
// -style, ...) are already taken out.
class ApplicationArguments {
public:
    explicit ApplicationArguments(const QStringList& arguments);

    // Set when the program ends without a window: 0 after --help or
    // --version, 2 when the command line is wrong. Message is what to print,
    // on standard output for 0 and on standard error otherwise.
    std::optional<int> ExitStatus;
    QString Message;

    // The databases given, at most two, each made absolute as the database
    // dialog gives them.
    QStringList Paths;
};

}  // namespace app
