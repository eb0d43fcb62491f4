#include "platform/dao/DaoDatabase.h"

#include <algorithm>

#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/dao/GeneralSortOrder.h"
#include "platform/jet/JetDatabase.h"

namespace dao {

using automation::Variant;

namespace {

std::vector<const jet::CatalogEntry*> sorted(std::vector<const jet::CatalogEntry*> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const jet::CatalogEntry* a, const jet::CatalogEntry* b) {
                         return GeneralSortOrder::less(a->name, b->name);
                     });
    return entries;
}

std::vector<QString> namesOf(const std::vector<const jet::CatalogEntry*>& entries) {
    std::vector<QString> names;
    for (const jet::CatalogEntry* e : entries) names.push_back(e->name);
    return names;
}

}  // namespace

DaoDatabase::DaoDatabase(std::shared_ptr<jet::JetDatabase> database, QString name)
    : database_(std::move(database)), name_(std::move(name)) {
    const auto tables = sorted(database_->tables());
    auto db = database_;
    tableDefs_ = automation::makeObject<DaoCollection>(
        namesOf(tables),
        [db, tables](std::size_t k) {
            return automation::ObjectRef(automation::makeObject<DaoTableDef>(db, *tables[k]));
        },
        text::itemNotFound());
    const auto queries = sorted(database_->queries());
    queryDefs_ = automation::makeObject<DaoCollection>(
        namesOf(queries),
        [db, queries](std::size_t k) {
            return automation::ObjectRef(
                automation::makeObject<DaoQueryDef>(queries[k]->name, db->queryType(*queries[k])));
        },
        text::itemNotFound());
}

Variant DaoDatabase::read(const QString& member) {
    if (named(member, "Name")) return Variant(name_);
    if (named(member, u"TableDefs")) {
        return Variant(tableDefs_);
    }
    if (named(member, "QueryDefs")) {
        return Variant(queryDefs_);
    }
    notSupported(member);
}

Variant DaoDatabase::readIndexed(const QString& member, const Variant& index) {
    if (named(member, u"TableDefs")) return tableDefs_->item(index);
    if (named(member, "QueryDefs")) return queryDefs_->item(index);
    notSupported(member);
}

}  // namespace dao
