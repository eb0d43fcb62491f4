#pragma once

#include <cstddef>

#include "platform/automation/DispatchObject.h"

namespace dao {

class DaoProperties;

// A Property object: Name, Value, Type, Inherited. It is one entry of its
// field's Properties collection, which holds it, counts its references and
// answers for it.
class DaoProperty : public automation::DispatchObject {
public:
    DaoProperty(DaoProperties& owner, std::size_t position) : owner_(&owner), position_(position) {}
    DaoProperty(DaoProperty&& other) noexcept : owner_(other.owner_), position_(other.position_) {}

    void addRef() override;
    void release() override;

    // Members read what the database loaded already: none reaches the
    // file, so none has an engine failure to report.
    automation::Variant get(const QString& member) override;

private:
    DaoProperties* owner_;
    std::size_t position_;
};

}  // namespace dao
