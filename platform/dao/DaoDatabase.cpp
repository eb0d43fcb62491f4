#include "platform/dao/DaoDatabase.h"

#include <QHash>
#include <algorithm>

#include "platform/dao/AccessDataMacro.h"
#include "platform/dao/AccessDesignData.h"
#include "platform/dao/AccessForm.h"
#include "platform/dao/AccessMacro.h"
#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoRelation.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/dao/GeneralSortOrder.h"
#include "platform/dao/VbProject.h"
#include "platform/dao/VbaSource.h"
#include "platform/jet/AccessDesignReader.h"
#include "platform/jet/AccessStorage.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/MacroStore.h"
#include "platform/jet/QueryRowReader.h"

namespace dao {

using automation::Variant;

namespace {

// In General sort order, each name's sort keys worked out once.
std::vector<const jet::CatalogEntry*> sorted(const std::vector<const jet::CatalogEntry*>& entries) {
    struct Keyed {
        QString primary;
        QString folded;
        const jet::CatalogEntry* entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (const jet::CatalogEntry* e : entries) {
        keyed.push_back({GeneralSortOrder::key(e->name), e->name.toCaseFolded(), e});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int primary = QString::compare(a.primary, b.primary, Qt::CaseSensitive);
        if (primary != 0) return primary < 0;
        return QString::compare(a.folded, b.folded, Qt::CaseSensitive) < 0;
    });
    std::vector<const jet::CatalogEntry*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.entry);
    return out;
}

std::vector<QString> namesOf(const std::vector<const jet::CatalogEntry*>& entries) {
    std::vector<QString> names;
    for (const jet::CatalogEntry* e : entries) names.push_back(e->name);
    return names;
}

// Whether each table of the catalog is a system table, by its case-folded
// name. The engine keeps relationships between its own tables
// (MSysNavPane*).
QHash<QString, bool> systemTables(const jet::JetDatabase& database) {
    QHash<QString, bool> out;
    for (const jet::CatalogEntry& e : database.catalog()) {
        if (e.isTable()) {
            out.insert(e.name.toCaseFolded(), (e.flags & jet::CatalogEntry::kSystemFlags) != 0);
        }
    }
    return out;
}

bool isSystemTable(const QHash<QString, bool>& system, const QString& name) {
    const auto it = system.constFind(name.toCaseFolded());
    if (it != system.constEnd()) return it.value();
    return name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive);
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
    auto queryRows = std::make_shared<jet::QueryRowReader>(*database_);
    queryDefs_ = automation::makeObject<DaoCollection>(
        namesOf(queries),
        [db, queryRows, queries](std::size_t k) {
            return automation::ObjectRef(
                automation::makeObject<DaoQueryDef>(db, queryRows, *queries[k]));
        },
        text::itemNotFound());
}

DaoCollection& DaoDatabase::relations() {
    if (!relations_) {
        const QHash<QString, bool> system = systemTables(*database_);
        std::vector<jet::RelationshipDefinition> listed;
        for (jet::RelationshipDefinition& r : database_->relationships()) {
            if (isSystemTable(system, r.table) || isSystemTable(system, r.foreignTable)) {
                continue;
            }
            listed.push_back(std::move(r));
        }
        std::vector<QString> names;
        names.reserve(listed.size());
        for (const jet::RelationshipDefinition& r : listed) names.push_back(r.name);
        relations_ = automation::makeObject<DaoCollection>(
            std::move(names),
            [listed = std::move(listed)](std::size_t k) {
                return automation::ObjectRef(automation::makeObject<DaoRelation>(listed[k]));
            },
            text::itemNotFound());
    }
    return *relations_;
}

DaoCollection& DaoDatabase::allMacros() {
    if (!allMacros_) {
        if (!macros_) macros_ = std::make_shared<jet::MacroStore>(*database_);
        allMacros_ = automation::makeObject<DaoCollection>(
            macros_->names(),
            [store = macros_](std::size_t k) {
                return automation::ObjectRef(automation::makeObject<AccessMacro>(store, k));
            },
            text::itemNotFound());
    }
    return *allMacros_;
}

DaoCollection& DaoDatabase::dataMacros() {
    if (!dataMacros_) {
        if (!macros_) macros_ = std::make_shared<jet::MacroStore>(*database_);
        auto all = macros_->dataMacros();
        std::vector<QString> names;
        for (const auto& m : all) names.push_back(m.table + QLatin1Char('.') + m.macro.name);
        dataMacros_ = automation::makeObject<DaoCollection>(
            std::move(names),
            [all = std::move(all)](std::size_t k) {
                return automation::ObjectRef(automation::makeObject<AccessDataMacro>(all[k]));
            },
            text::itemNotFound());
    }
    return *dataMacros_;
}

Variant DaoDatabase::read(const QString& member) {
    if (named(member, "Name")) return Variant(name_);
    if (named(member, u"TableDefs")) {
        return Variant(tableDefs_);
    }
    if (named(member, "QueryDefs")) {
        return Variant(queryDefs_);
    }
    if (named(member, "Relations")) {
        relations();
        return Variant(relations_);
    }
    if (named(member, "AllForms")) {
        designs(true);
        return Variant(forms_);
    }
    if (named(member, "AllReports")) {
        designs(false);
        return Variant(reports_);
    }
    if (named(member, "AllMacros")) {
        allMacros();
        return Variant(allMacros_);
    }
    if (named(member, "DataMacros")) {
        dataMacros();
        return Variant(dataMacros_);
    }
    if (named(member, "VBProject")) {
        if (!vba_) vba_ = std::make_shared<VbaSource>(database_);
        if (!vba_->project()) return Variant();
        if (!vbProject_) vbProject_ = automation::makeObject<VbProject>(vba_);
        return Variant(vbProject_);
    }
    notSupported(member);
}

DaoDatabase::~DaoDatabase() = default;

DaoCollection& DaoDatabase::designs(bool forms) {
    automation::Ref<DaoCollection>& held = forms ? forms_ : reports_;
    if (!held) {
        const jet::AccessStorage& storage = database_->storageTree();
        std::vector<std::shared_ptr<const AccessDesignData>> all;
        std::vector<QString> names;
        for (const jet::AccessDesign& d :
             jet::AccessDesignReader::read(*database_, storage,
                                           forms ? jet::AccessDesignReader::Kind::Forms
                                                 : jet::AccessDesignReader::Kind::Reports)) {
            names.push_back(d.name);
            all.push_back(AccessDesignData::from(d));
        }
        held = automation::makeObject<DaoCollection>(
            std::move(names),
            [all](std::size_t k) {
                return automation::ObjectRef(automation::makeObject<AccessForm>(all[k]));
            },
            text::itemNotFound());
    }
    return *held;
}

Variant DaoDatabase::readIndexed(const QString& member, const Variant& index) {
    if (named(member, u"TableDefs")) return tableDefs_->item(index);
    if (named(member, "QueryDefs")) return queryDefs_->item(index);
    if (named(member, "Relations")) return relations().item(index);
    if (named(member, "AllForms")) return designs(true).item(index);
    if (named(member, "AllReports")) return designs(false).item(index);
    if (named(member, "AllMacros")) return allMacros().item(index);
    if (named(member, "DataMacros")) return dataMacros().item(index);
    notSupported(member);
}

}  // namespace dao
