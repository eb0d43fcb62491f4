#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// The window's command line, `skemvar [SOURCE [TARGET]]`, as a file manager
// passes two selected databases, with --help, --help-all and --version.
// The toolkit's own options (-platform, -style, ...) are left to it.
class ApplicationArguments {
public:
    explicit ApplicationArguments(const QStringList& arguments);

    // Whether the arguments as the system gives them, before the toolkit
    // takes out its own options, end the program without a window: --help,
    // --help-all, --version, too many files or an unknown option. Then the
    // program answers without loading the window system (no display,
    // platform plugin or font), so that it answers where there is none, or
    // where it would not answer. The toolkit's options (-platform ...) are
    // told from unknown ones by ToolkitOptions.
    static bool EndsBeforeWindowSystem(const QStringList& arguments);

    // Set when the program ends without a window: 0 after --help,
    // --help-all (which lists the toolkit's options as well) or --version,
    // 2 when the command line is wrong. Message is what to print, on
    // standard output for 0 and on standard error otherwise.
    std::optional<int> ExitStatus;
    QString Message;

    // The databases given, at most two, each made absolute as the database
    // dialog gives them.
    QStringList Paths;
};

}  // namespace app
