/*
 * Separates the toolkit's options from the program's own by looking names up in one fixed table,
 * and lists that same table as help. TakeOut walks the arguments once, with optionOf matching them
 * against the table; a match is dropped, along with the argument after it when the option takes a
 * value that was not attached. Unmatched arguments pass through in their original order for the
 * program's own parser to accept or refuse. An entry added to the table is therefore both
 * recognised and listed.
 */
#include "app/ToolkitOptions.h"

#include <algorithm>

namespace app {

namespace {

// The name is stored without dashes, since optionOf strips one or two before comparing and
// HelpText puts one back.
struct Option {
    const char* name;
    const char* value;  // what follows it; null for an option without one
    bool joined;        // the value may also come after "=" (-style=fusion)
    const char* help;
};

// As Qt 6 reads them: QCoreApplication, QGuiApplication, QApplication and
// the X11 platform plugin (whose options apply where it is the platform).
constexpr Option kOptions[] = {
    {"platform", "platformName[:options]", false,
     "The platform plugin (xcb, wayland, offscreen, ...)."},
    {"platformpluginpath", "path", false, "Where to look for platform plugins."},
    {"platformtheme", "theme", false, "The platform theme."},
    {"plugin", "plugin", false, "A further plugin to load; may be given more than once."},
    {"qwindowgeometry", "geometry", false, "The main window's geometry, as WIDTHxHEIGHT+X+Y."},
    {"qwindowicon", "icon", false, "The windows' default icon."},
    {"qwindowtitle", "title", false, "The first window's title."},
    {"reverse", nullptr, false, "Lays the windows out right to left."},
    {"session", "session", false, "Restores a session of the session manager."},
    {"style", "style", true, "The widget style (Fusion, Windows, ...); also -style=STYLE."},
    {"stylesheet", "file", true, "A style sheet for the widgets; also -stylesheet=FILE."},
    {"widgetcount", nullptr, false, "Reports at the end how many widgets were left."},
    {"testability", nullptr, false, "Loads the testability plugin."},
    {"qmljsdebugger", "value", true, "Starts the QML debugger; also -qmljsdebugger=VALUE."},
    {"display", "display", false, "X11: the display to use instead of $DISPLAY."},
    {"name", "name", false, "X11: the instance name (ICCCM)."},
    {"nograb", nullptr, false, "X11: never grabs the mouse."},
    {"dograb", nullptr, false, "X11: grabs the mouse even under a debugger."},
    {"visual", "id", false, "X11: the visual to use."},
    {"geometry", "geometry", false, "X11: the same as -qwindowgeometry."},
    {"icon", "icon", false, "X11: the same as -qwindowicon."},
    {"title", "title", false, "X11: the same as -qwindowtitle."},
};

// The option an argument names ("-style", "--style" or "-style=fusion"),
// and whether its value came with it after "=".
const Option* optionOf(const QString& argument, bool& valueAttached) {
    valueAttached = false;
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--")) return nullptr;
    // Here -style=fusion becomes style=fusion, and is cut to style below with valueAttached set.
    // The name must then match whole and in the same case, so -stylesheet is not taken for -style.
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        name.truncate(equals);
        valueAttached = true;
    }
    for (const Option& option : kOptions) {
        if (name != QLatin1String(option.name)) continue;
        // "-reverse=x" or "-platform=xcb" is no option of the toolkit's.
        if (valueAttached && !option.joined) return nullptr;
        return &option;
    }
    return nullptr;
}

}  // namespace

QStringList ToolkitOptions::TakeOut(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The program's name is kept whatever it looks like, because the parser skips the first
        // entry.
        if (i == 0) {
            kept << argument;
            continue;
        }
        // The marker itself is kept too, so that the parser also reads what follows as file names:
        // after it, -style is a file called -style.
        if (argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        bool valueAttached = false;
        const Option* option = optionOf(argument, valueAttached);
        if (!option) {
            kept << argument;
            continue;
        }
        // The value is skipped unread, so -platform xcb a.mdb leaves a.mdb. When nothing follows
        // the option, the index passes the end and the loop stops.
        if (option->value && !valueAttached) ++i;  // its value follows
    }
    return kept;
}

QString ToolkitOptions::HelpText() {
    auto synopsis = [](const Option& option) {
        QString text = QStringLiteral("-") + QLatin1String(option.name);
        if (option.value) text += QStringLiteral(" <%1>").arg(QLatin1String(option.value));
        return text;
    };
    qsizetype width = 0;
    // The synopsis of platform is the longest at 34 characters, so each one is padded to 36 and
    // the help texts line up.
    for (const Option& option : kOptions) width = std::max(width, synopsis(option).size());
    QString text = QStringLiteral("Qt's options:\n");
    for (const Option& option : kOptions) {
        text += QStringLiteral("  ") + synopsis(option).leftJustified(width + 2) +
                QLatin1String(option.help) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace app
