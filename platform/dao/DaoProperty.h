#pragma once

#include "platform/dao/DaoPropertyValue.h"
#include "platform/dao/EngineObject.h"

namespace dao {

// A Property object: Name, Value, Type, Inherited.
class DaoProperty : public EngineObject {
public:
    explicit DaoProperty(DaoPropertyValue value) : value_(std::move(value)) {}

protected:
    automation::Variant read(const QString& member) override;

private:
    DaoPropertyValue value_;
};

}  // namespace dao
