#pragma once

#include <memory>

#include "platform/automation/Ref.h"
#include "platform/dao/AccessDesignData.h"
#include "platform/dao/EngineObject.h"

namespace dao {

class DaoCollection;

// A form or report of the database, as Access's AccessObject with its
// design: Name, Decoded (false for an Access 97 design, kept as stored
// bytes), DesignDigest (of those bytes), Failure (the damage when its
// design cannot be read), RecordSource, Properties (its own), Controls
// (its sections and controls in design order) and Defaults (its default
// controls and grouping levels).
class AccessForm : public EngineObject {
public:
    explicit AccessForm(std::shared_ptr<const AccessDesignData> design);
    ~AccessForm() override;

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    DaoCollection& collection(const QString& member);

    std::shared_ptr<const AccessDesignData> design_;
    automation::Ref<DaoCollection> properties_;
    automation::Ref<DaoCollection> controls_;
    automation::Ref<DaoCollection> defaults_;
};

}  // namespace dao
