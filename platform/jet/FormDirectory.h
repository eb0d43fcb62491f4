#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace jet {

// One object of a `Forms` or `Reports` storage: its name as the catalogue
// has it and the number of its child storage.
struct FormDirectoryEntry {
    QString name;
    std::uint32_t storage = 0;
};

// The `\x03DirData` stream of a `Forms` or `Reports` storage.
class FormDirectory {
public:
    // Damage throws JetError(Damaged) naming `where`.
    static std::vector<FormDirectoryEntry> parse(const QByteArray& bytes, const QString& where);
};

}  // namespace jet
