#pragma once

#include "platform/dao/EngineObject.h"
#include "platform/jet/MacroStore.h"

namespace dao {

// One data macro of a table: TableName, Name (its event, "AfterInsert", or
// its name) and Xml. A table whose data macros cannot be read gives one
// item whose Xml fails with the damage.
class AccessDataMacro : public EngineObject {
public:
    explicit AccessDataMacro(jet::MacroStore::DataMacro macro) : macro_(std::move(macro)) {}

protected:
    automation::Variant read(const QString& member) override;

private:
    jet::MacroStore::DataMacro macro_;
};

}  // namespace dao
