#include "platform/dao/DaoIndex.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoKeyField.h"

namespace dao {

using automation::Variant;

DaoCollection& DaoIndex::fields() {
    if (!fields_) {
        std::vector<QString> names;
        for (const jet::IndexDefinition::Column& c : definition_.columns) names.push_back(c.name);
        fields_ = automation::makeObject<DaoCollection>(
            std::move(names),
            // The collection may outlive this index: it keeps its own copy.
            [columns = definition_.columns](std::size_t k) {
                const jet::IndexDefinition::Column& c = columns[k];
                return automation::ObjectRef(automation::makeObject<DaoKeyField>(
                    c.name, c.descending ? DaoKeyField::kDescending : 0));
            },
            text::itemNotFound());
    }
    return *fields_;
}

Variant DaoIndex::read(const QString& member) {
    if (named(member, "Name")) return Variant(definition_.name);
    if (named(member, "Primary")) return Variant(definition_.isPrimaryKey());
    if (named(member, "Unique")) return Variant(definition_.isUnique());
    if (named(member, "IgnoreNulls")) return Variant(definition_.ignoresNulls());
    if (named(member, "Required")) return Variant(definition_.isRequired());
    if (named(member, "Foreign")) return Variant(definition_.isForeignKey());
    if (named(member, "Fields")) {
        fields();
        return Variant(fields_);
    }
    notSupported(member);
}

Variant DaoIndex::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Fields")) return fields().item(index);
    notSupported(member);
}

}  // namespace dao
