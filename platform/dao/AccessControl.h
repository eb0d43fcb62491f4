#pragma once

#include <memory>

#include "platform/automation/Ref.h"
#include "platform/dao/AccessDesignData.h"
#include "platform/dao/EngineObject.h"

namespace dao {

class DaoCollection;

// A section or control of a form's or report's design, as Access's Control
// object: Name, ControlType (Access's number), TypeName (as SaveAsText
// names it), Section and Parent (the enclosing section and control, by
// name) and Properties.
class AccessControl : public EngineObject {
public:
    AccessControl(std::shared_ptr<const AccessDesignData> design, const AccessControlData& data);
    ~AccessControl() override;

    // A collection of `properties`, each item an AccessProperty.
    static automation::Ref<DaoCollection> propertiesOf(
        const std::shared_ptr<const AccessDesignData>& design,
        const std::vector<AccessPropertyData>& properties);
    // A collection of `controls`, each item an AccessControl.
    static automation::Ref<DaoCollection> controlsOf(
        const std::shared_ptr<const AccessDesignData>& design,
        const std::vector<AccessControlData>& controls);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    std::shared_ptr<const AccessDesignData> design_;  // keeps data_ alive
    const AccessControlData& data_;
    automation::Ref<DaoCollection> properties_;
};

}  // namespace dao
