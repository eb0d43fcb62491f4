#include "platform/dao/AdoxTable.h"

#include <algorithm>

#include "platform/dao/AdoxColumn.h"
#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/GeneralSortOrder.h"
#include "platform/jet/JetDatabase.h"

namespace dao {

using automation::Variant;

AdoxTable::AdoxTable(std::shared_ptr<jet::JetDatabase> database, const jet::CatalogEntry& entry,
                     QString type)
    : database_(std::move(database)), entry_(entry), type_(std::move(type)) {}

DaoCollection& AdoxTable::columns() {
    if (!columns_) {
        std::vector<QString> names;
        if (entry_.hasTableDefinition()) {
            for (const jet::ColumnDefinition& c : database_->tableDefinition(entry_).columns()) {
                names.push_back(c.name);
            }
        }
        std::stable_sort(names.begin(), names.end(), GeneralSortOrder::less);
        const std::vector<QString> copy = names;
        columns_ = automation::makeObject<DaoCollection>(
            std::move(names),
            [copy](std::size_t k) {
                return automation::ObjectRef(automation::makeObject<AdoxColumn>(copy[k]));
            },
            text::itemNotFound());
    }
    return *columns_;
}

Variant AdoxTable::read(const QString& member) {
    if (named(member, "Name")) return Variant(entry_.name);
    if (named(member, "Type")) return Variant(type_);
    if (named(member, "Columns")) {
        columns();
        return Variant(columns_);
    }
    notSupported(member);
}

Variant AdoxTable::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Columns")) return columns().item(index);
    notSupported(member);
}

}  // namespace dao
