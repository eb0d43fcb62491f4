#pragma once

#include <cstdint>

#include "platform/dao/EngineObject.h"

namespace dao {

// A Field of an Index or a Relation: Name, Attributes (dbDescending when an
// index sorts it descending) and ForeignName (a relation's column on its
// foreign table; empty for an index).
class DaoKeyField : public EngineObject {
public:
    // FieldAttributeEnum: the field sorts descending in its index.
    static constexpr std::int64_t kDescending = 0x1;

    DaoKeyField(QString name, std::int64_t attributes, QString foreignName = QString())
        : name_(std::move(name)), attributes_(attributes), foreignName_(std::move(foreignName)) {}

protected:
    automation::Variant read(const QString& member) override;

private:
    QString name_;
    std::int64_t attributes_;
    QString foreignName_;
};

}  // namespace dao
