#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/jet/JetValue.h"

namespace jet {

class TextDecoder;
struct JetFormat;

// One property stored in a property blob.
struct StoredProperty {
    QString name;
    std::uint8_t type = 0;  // column type code of the value
    bool ddl = false;
    JetValue value;
};

// The stored properties of one object (table, query) and of its columns,
// from the LvProp blob of its catalog row.
class PropertyBlob {
public:
    // Parses a blob. An empty blob, or one with a signature of another
    // format, has no properties. Damage throws JetError naming `where`.
    static PropertyBlob parse(const JetFormat& format, const TextDecoder& text,
                              const QByteArray& blob, const QString& where);

    const std::vector<StoredProperty>& objectProperties() const { return object_; }
    // The properties of a column (name matched case-insensitively); empty
    // when the column has none.
    const std::vector<StoredProperty>& columnProperties(const QString& column) const;

private:
    std::vector<StoredProperty> object_;
    std::map<QString, std::vector<StoredProperty>> columns_;  // by case-folded column name
};

}  // namespace jet
