#include "platform/dao/DaoTableDef.h"

#include "platform/dao/ConnectStringMask.h"
#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoField.h"
#include "platform/dao/DaoIndex.h"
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

DaoCollection& DaoTableDef::indexes() {
    if (!indexes_) {
        // A link to another Access file has no definition here, and no
        // indexes; the one a relationship keeps on its primary table is
        // the engine's own and is not listed.
        std::vector<jet::IndexDefinition> listed;
        if (entry_.hasTableDefinition()) {
            for (jet::IndexDefinition& d : database_->indexes(entry_)) {
                if (!d.isPrimarySideOfRelationship()) listed.push_back(std::move(d));
            }
        }
        std::vector<QString> names;
        names.reserve(listed.size());
        for (const jet::IndexDefinition& d : listed) names.push_back(d.name);
        indexes_ = automation::makeObject<DaoCollection>(
            std::move(names),
            [listed = std::move(listed)](std::size_t k) {
                return automation::ObjectRef(automation::makeObject<DaoIndex>(listed[k]));
            },
            text::itemNotFound());
    }
    return *indexes_;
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

QString DaoTableDef::connect() const {
    // A link to another Access file keeps its source's path apart; a
    // connect text beside it ("MS Access;PWD=...") comes first.
    if (entry_.type == jet::CatalogEntry::kLinkedTable) {
        QString connect = entry_.connect;
        if (!connect.endsWith(QLatin1Char(';'))) connect += QLatin1Char(';');
        return connect + QStringLiteral("DATABASE=") + entry_.database;
    }
    return entry_.connect;
}

Variant DaoTableDef::read(const QString& member) {
    if (named(member, "Name")) return Variant(entry_.name);
    if (named(member, "Attributes")) return Variant(attributes(entry_));
    if (named(member, u"Fields")) {
        fields();
        return Variant(fields_);
    }
    if (named(member, "Indexes")) {
        indexes();
        return Variant(indexes_);
    }
    if (named(member, "Connect")) {
        // Nothing here connects to a link's source: its password is never
        // needed, so it never leaves the engine.
        return Variant(ConnectStringMask::mask(connect()));
    }
    // Skemvar's own: tells a changed password from the same one without
    // showing either (see ConnectStringMask::passwordFingerprint).
    if (named(member, "PasswordFingerprint")) {
        return Variant(ConnectStringMask::passwordFingerprint(connect()));
    }
    if (named(member, "SourceTableName")) return Variant(entry_.foreignName);
    notSupported(member);
}

Variant DaoTableDef::readIndexed(const QString& member, const Variant& index) {
    if (named(member, u"Fields")) return fields().item(index);
    if (named(member, "Indexes")) return indexes().item(index);
    notSupported(member);
}

}  // namespace dao
