#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/dao/DaoCollection.h"
#include "platform/dao/EngineObject.h"
#include "platform/jet/MacroGrid.h"

namespace jet {
class MacroStore;
}

namespace dao {

// A named macro, as an item of Access's CurrentProject.AllMacros: Name,
// and what Access keeps of it: Xml (its [MS-AXL] XML; Empty for a macro
// saved without one) and Actions (its action grid's rows, AccessMacroAction,
// by position from 0). The grid is read on first use; a macro that cannot
// be read fails there, alone.
class AccessMacro : public EngineObject {
public:
    AccessMacro(std::shared_ptr<jet::MacroStore> store, std::size_t position);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    const std::vector<jet::MacroGridEntry>& grid();
    DaoCollection& actions();

    std::shared_ptr<jet::MacroStore> store_;
    std::size_t position_;
    std::optional<std::vector<jet::MacroGridEntry>> grid_;
    automation::Ref<DaoCollection> actions_;
};

}  // namespace dao
