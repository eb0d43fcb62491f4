#pragma once

#include <QString>

#include "platform/automation/AutomationError.h"

namespace compare {

// A database of a comparison that could not be opened: the engine's text,
// unchanged, and the file that was being opened, so that a report can say
// which of the two failed ("Not a valid password." names neither).
class DatabaseOpenError : public automation::AutomationError {
public:
    DatabaseOpenError(const QString& path, const QString& text)
        : automation::AutomationError(text), path_(path) {}

    const QString& path() const { return path_; }
    // The text with "'<path>': " before it, unless it names the file already.
    QString textNamingFile() const { return NameFile(path_, text()); }

    static QString NameFile(const QString& path, const QString& text) {
        const QString quoted = QLatin1Char('\'') + path + QLatin1Char('\'');
        return text.contains(quoted) ? text : quoted + QStringLiteral(": ") + text;
    }

private:
    QString path_;
};

}  // namespace compare
