#pragma once

#include <cstddef>
#include <memory>

#include "platform/automation/Ref.h"
#include "platform/dao/EngineObject.h"

namespace dao {

class VbCodeModule;
class VbaSource;

// One module of the VBA project (VBComponent): Name, Type (VBA's
// vbext_ComponentType: 1 standard module, 2 class module, 3 a UserForm,
// 100 a form's or report's module) and CodeModule, which is Nothing in a
// compiled file (.mde, .accde) that keeps no source.
class VbComponent : public EngineObject {
public:
    static constexpr std::int64_t kStandardModule = 1;
    static constexpr std::int64_t kClassModule = 2;
    static constexpr std::int64_t kDesigner = 3;
    static constexpr std::int64_t kDocument = 100;

    VbComponent(std::shared_ptr<VbaSource> source, std::size_t position);

protected:
    automation::Variant read(const QString& member) override;

private:
    std::shared_ptr<VbaSource> source_;
    std::size_t position_;
    automation::Ref<VbCodeModule> code_;
    bool codeRead_ = false;
};

}  // namespace dao
