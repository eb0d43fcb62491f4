#pragma once

#include <cstddef>

#include "platform/dao/EngineObject.h"

namespace dao {

class DaoProperties;

// A Property object: Name, Value, Type, Inherited. It is one entry of its
// field's Properties collection, which holds it and answers for it.
class DaoProperty : public EngineObject {
public:
    DaoProperty(const DaoProperties& owner, std::size_t position)
        : owner_(&owner), position_(position) {}

protected:
    automation::Variant read(const QString& member) override;

private:
    const DaoProperties* owner_;
    std::size_t position_;
};

}  // namespace dao
