#pragma once

#include <QString>
#include <stdexcept>

namespace jet {

// Every failure of the engine. The text says what went wrong and where: the
// file, and the page or object where that applies. The kind lets the layer
// above choose its own wording for the failures it knows.
class JetError : public std::runtime_error {
public:
    enum class Kind {
        FileNotFound,   // nothing at that path
        NotReadable,    // the file exists but cannot be opened (permission denied)
        NotAFile,       // a folder, named pipe, socket or device, not a regular file
        Empty,          // a file of 0 bytes
        UnknownFormat,  // not a Jet/ACE database at all
        WrongPassword,  // the database password does not match
        Encrypted,      // Office-encrypted ACE file: not readable here
        Damaged,        // a structure inside the file is broken
        NotFound        // a lookup by name found nothing
    };

    JetError(Kind kind, const QString& text)
        : std::runtime_error(text.toStdString()), kind_(kind), text_(text) {}

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }

private:
    Kind kind_;
    QString text_;
};

}  // namespace jet
