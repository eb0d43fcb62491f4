#include "platform/dao/DaoTableDef.h"

#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoField.h"
#include "platform/dao/DaoTypes.h"
#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"

namespace dao {

using automation::Variant;

DaoTableDef::DaoTableDef(std::shared_ptr<jet::JetDatabase> database, const jet::CatalogEntry& entry)
    : database_(std::move(database)), entry_(entry) {}

QString DaoTableDef::openedName() const {
    return database_->fileName();
}

std::int64_t DaoTableDef::attributes(const jet::CatalogEntry& entry) {
    std::int64_t a = 0;
    if ((entry.flags & jet::CatalogEntry::kSystemFlags) != 0) a |= tableattr::kSystemObject;
    if ((entry.flags & jet::CatalogEntry::kTemporaryFlag) != 0) a |= tableattr::kHiddenObject;
    if (entry.type == jet::CatalogEntry::kLinkedTable) a |= tableattr::kAttachedTable;
    if (entry.type == jet::CatalogEntry::kOdbcLink) a |= tableattr::kAttachedOdbc;
    return a;
}

DaoCollection& DaoTableDef::fields() {
    if (!fields_) {
        std::vector<QString> names;
        DaoCollection::Factory make = [](std::size_t) { return automation::ObjectRef(); };
        if (entry_.hasTableDefinition()) {
            const jet::TableDefinition& t = database_->tableDefinition(entry_);
            names.reserve(t.columns().size());
            for (const jet::ColumnDefinition& c : t.columns()) names.push_back(c.name);
            // A field is made when it is first asked for; the definition
            // stays with the database, which reads the table's properties
            // when a field first needs them.
            make = [db = database_, t = &t, entry = &entry_,
                    recent = recentProperties_](std::size_t k) {
                return automation::ObjectRef(
                    automation::makeObject<DaoField>(db, *entry, t->columns()[k], recent));
            };
        }
        fields_ = automation::makeObject<DaoCollection>(std::move(names), std::move(make),
                                                        text::itemNotFound());
    }
    return *fields_;
}

const std::vector<QString>& DaoTableDef::fieldNames() {
    try {
        return fields().names();
    } catch (const jet::JetError& e) {
        throw fromEngine(e, openedName());
    }
}

std::size_t DaoTableDef::fieldPosition(const QString& name) {
    try {
        return fields().position(name);
    } catch (const jet::JetError& e) {
        throw fromEngine(e, openedName());
    }
}

void DaoTableDef::readField(std::size_t position, FieldPropertyReader& reader,
                            FieldPropertyReader::NameMatch& names) {
    try {
        const jet::ColumnDefinition& c = database_->tableDefinition(entry_).columns().at(position);
        reader.reset(database_->header().format(), c, database_->properties(entry_), entry_.name,
                     names);
    } catch (const jet::JetError& e) {
        throw fromEngine(e, openedName());
    }
}

Variant DaoTableDef::read(const QString& member) {
    if (named(member, "Name")) return Variant(entry_.name);
    if (named(member, "Attributes")) return Variant(attributes(entry_));
    if (named(member, u"Fields")) {
        fields();
        return Variant(fields_);
    }
    if (named(member, "Connect")) {
        if (entry_.type == jet::CatalogEntry::kLinkedTable) {
            return Variant(QStringLiteral(";DATABASE=") + entry_.database);
        }
        return Variant(entry_.connect);
    }
    if (named(member, "SourceTableName")) return Variant(entry_.foreignName);
    notSupported(member);
}

Variant DaoTableDef::readIndexed(const QString& member, const Variant& index) {
    if (named(member, u"Fields")) return fields().item(index);
    notSupported(member);
}

}  // namespace dao
