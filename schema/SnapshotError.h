#pragma once

#include <QString>
#include <stdexcept>

namespace schema {

// A schema snapshot that cannot be read: not a snapshot, another format
// version, or malformed. The text names the file and the place.
class SnapshotError : public std::runtime_error {
public:
    explicit SnapshotError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}

    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace schema
