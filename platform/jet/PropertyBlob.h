#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/jet/JetValue.h"

namespace jet {

class TextDecoder;
struct JetFormat;

// One property stored in a property blob. Its name sits in the blob's name
// pool and its value in the blob's bytes; PropertyBlob reads both.
struct StoredProperty {
    std::uint32_t valueOffset = 0;  // in the blob
    std::uint16_t valueLength = 0;
    std::uint16_t nameIndex = 0;  // in the name pool
    std::uint8_t type = 0;        // column type code of the value
    bool ddl = false;
};

// The stored properties of one object (table, query) and of its columns,
// from the LvProp blob of its catalog row. The blob keeps its bytes and
// decodes a value when it is asked for, so that an open database holds a
// few bytes per property rather than a decoded copy of each.
class PropertyBlob {
public:
    // Parses a blob. An empty blob, or one with a signature of another
    // format, has no properties. Damage throws JetError naming `where`.
    // `text` must outlive the blob.
    static PropertyBlob parse(const JetFormat& format, const TextDecoder& text,
                              const QByteArray& blob, const QString& where);

    std::span<const StoredProperty> objectProperties() const {
        return range(objectBegin_, objectEnd_);
    }
    // The properties of a column (name matched case-insensitively); empty
    // when the column has none.
    std::span<const StoredProperty> columnProperties(const QString& column) const;

    const QString& name(const StoredProperty& p) const { return names_[p.nameIndex]; }
    // The name pool: every StoredProperty::nameIndex is a position in it.
    std::size_t nameCount() const { return names_.size(); }
    const QString& poolName(std::size_t index) const { return names_[index]; }
    JetValue value(const StoredProperty& p) const;

private:
    struct Column {
        QString name;
        std::uint32_t hash;  // equal for names equal without regard to case
        std::uint32_t begin;
        std::uint32_t end;
    };

    std::span<const StoredProperty> range(std::uint32_t begin, std::uint32_t end) const {
        return std::span<const StoredProperty>(entries_).subspan(begin, end - begin);
    }

    QByteArray bytes_;
    const TextDecoder* text_ = nullptr;
    std::vector<QString> names_;
    // Grouped by owner: the object's properties, then each column's.
    std::vector<StoredProperty> entries_;
    std::uint32_t objectBegin_ = 0;
    std::uint32_t objectEnd_ = 0;
    std::vector<Column> columns_;
    mutable std::size_t nextColumn_ = 0;  // where the next column lookup starts
};

}  // namespace jet
