#pragma once

#include <memory>

#include "platform/automation/Ref.h"
#include "platform/dao/EngineObject.h"

namespace dao {

class DaoCollection;
class VbaSource;

// The VBA project of a database, with the members of VBA's own object
// model (Database.VBProject; Nothing for a file without a project): Name,
// Description, HelpFile, HelpContextID, ConditionalCompilationArguments
// (the project's constants, "A = 1 : B = 0"), VBComponents (the modules,
// in the project's order) and References. Collections take a position
// from 0, as DAO's do, or a name without regard to letter case.
class VbProject : public EngineObject {
public:
    explicit VbProject(std::shared_ptr<VbaSource> source);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    std::shared_ptr<VbaSource> source_;
    automation::Ref<DaoCollection> components_;
    automation::Ref<DaoCollection> references_;
};

}  // namespace dao
