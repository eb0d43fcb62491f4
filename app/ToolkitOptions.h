#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The options the Qt toolkit takes out of a program's command line for
// itself when the application object is made (-platform NAME, -style NAME,
// -reverse, ...), written with one dash or two. Knowing them lets the
// program tell the toolkit's options from unknown ones before any display
// is opened, and list them for --help-all.
class ToolkitOptions {
public:
    // The arguments (the program's name first) without the toolkit's
    // options and their values; after "--" nothing is taken out.
    static QStringList TakeOut(const QStringList& arguments);

    // The toolkit's options, one a line, as --help-all lists them.
    static QString HelpText();
};

}  // namespace app
