#pragma once

#include <QString>
#include <stdexcept>

namespace mkmdb {

// Anything the builder cannot write: a bad description, a value that does
// not fit its column, a file that cannot be created. The text says where.
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace mkmdb
