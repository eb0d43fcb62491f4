#pragma once

#include <QString>
#include <stdexcept>

namespace automation {

// Every failure of a late-bound call: a missing server, a member the object
// lacks, a call through an empty reference, or the server's own error. The
// text is what the server says, unchanged.
class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}

    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace automation
