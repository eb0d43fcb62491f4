#pragma once

#include "platform/dao/DaoCollection.h"
#include "platform/dao/EngineObject.h"
#include "platform/jet/RelationshipDefinition.h"

namespace dao {

// A Relation: Name, Table (the primary side), ForeignTable, Attributes
// (RelationAttributeEnum) and Fields (Name on the primary table,
// ForeignName on the foreign one).
class DaoRelation : public EngineObject {
public:
    explicit DaoRelation(jet::RelationshipDefinition definition)
        : definition_(std::move(definition)) {}

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    DaoCollection& fields();

    jet::RelationshipDefinition definition_;
    automation::Ref<DaoCollection> fields_;
};

}  // namespace dao
