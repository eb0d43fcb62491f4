#pragma once

#include "platform/dao/EngineObject.h"
#include "platform/jet/MacroGrid.h"

namespace dao {

// One row of a macro's action grid: MacroName, Condition, Comment, Action
// (the action's name; empty for a row without one), ArgumentCount and
// Argument(i) by position from 0.
class AccessMacroAction : public EngineObject {
public:
    explicit AccessMacroAction(jet::MacroGridEntry row) : row_(std::move(row)) {}

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    jet::MacroGridEntry row_;
};

}  // namespace dao
