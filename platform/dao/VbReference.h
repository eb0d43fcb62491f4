#pragma once

#include "platform/dao/EngineObject.h"
#include "platform/vba/VbaReference.h"

namespace dao {

// One reference of the VBA project (Reference): Name, Guid, Major, Minor,
// FullPath and Kind: VBA's vbext_RefKind, 0 a type library, 1 another
// project, and this server's 2 for a control's library (VBA counts it a
// type library).
class VbReference : public EngineObject {
public:
    static constexpr std::int64_t kTypeLibrary = 0;
    static constexpr std::int64_t kProject = 1;
    static constexpr std::int64_t kControl = 2;

    explicit VbReference(vba::VbaReference reference) : reference_(std::move(reference)) {}

protected:
    automation::Variant read(const QString& member) override;

private:
    vba::VbaReference reference_;
};

}  // namespace dao
