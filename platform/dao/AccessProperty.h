#pragma once

#include <memory>

#include "platform/dao/AccessDesignData.h"
#include "platform/dao/EngineObject.h"

namespace dao {

// One property of a form, section or control: Name (as SaveAsText writes
// it; the id in decimal when not yet named), Value (as SaveAsText shows
// it), Id and Named.
class AccessProperty : public EngineObject {
public:
    AccessProperty(std::shared_ptr<const AccessDesignData> design, const AccessPropertyData& data)
        : design_(std::move(design)), data_(data) {}

protected:
    automation::Variant read(const QString& member) override;

private:
    std::shared_ptr<const AccessDesignData> design_;  // keeps data_ alive
    const AccessPropertyData& data_;
};

}  // namespace dao
