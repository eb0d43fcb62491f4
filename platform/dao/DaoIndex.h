#pragma once

#include "platform/dao/DaoCollection.h"
#include "platform/dao/EngineObject.h"
#include "platform/jet/IndexDefinition.h"

namespace dao {

// An Index of a TableDef: Name, Primary, Unique, IgnoreNulls, Required,
// Foreign and Fields (each field's Name, and Attributes with dbDescending).
class DaoIndex : public EngineObject {
public:
    explicit DaoIndex(jet::IndexDefinition definition) : definition_(std::move(definition)) {}

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    DaoCollection& fields();

    jet::IndexDefinition definition_;
    automation::Ref<DaoCollection> fields_;
};

}  // namespace dao
