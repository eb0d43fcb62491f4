#pragma once

#include <QString>
#include <stdexcept>

namespace schema {

// A macro's XML that does not parse, or nests beyond what the rendering
// follows. The text says where in the XML ("line 1, column 40: ..."); the
// reader that owns the macro adds the file and the macro's name.
class MacroTextError : public std::runtime_error {
public:
    explicit MacroTextError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}

    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace schema
