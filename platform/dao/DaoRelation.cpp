#include "platform/dao/DaoRelation.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoKeyField.h"

namespace dao {

using automation::Variant;

DaoCollection& DaoRelation::fields() {
    if (!fields_) {
        std::vector<QString> names;
        for (const auto& pair : definition_.fields) names.push_back(pair.first);
        fields_ = automation::makeObject<DaoCollection>(
            std::move(names),
            // The collection may outlive this relation: it keeps its own copy.
            [pairs = definition_.fields](std::size_t k) {
                return automation::ObjectRef(
                    automation::makeObject<DaoKeyField>(pairs[k].first, 0, pairs[k].second));
            },
            text::itemNotFound());
    }
    return *fields_;
}

Variant DaoRelation::read(const QString& member) {
    if (named(member, "Name")) return Variant(definition_.name);
    if (named(member, "Table")) return Variant(definition_.table);
    if (named(member, "ForeignTable")) return Variant(definition_.foreignTable);
    if (named(member, "Attributes"))
        return Variant(static_cast<std::int64_t>(definition_.attributes));
    if (named(member, "Fields")) {
        fields();
        return Variant(fields_);
    }
    notSupported(member);
}

Variant DaoRelation::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Fields")) return fields().item(index);
    notSupported(member);
}

}  // namespace dao
