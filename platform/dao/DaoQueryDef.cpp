#include "platform/dao/DaoQueryDef.h"

#include "platform/dao/ConnectStringMask.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/QueryRowReader.h"
#include "platform/jet/QuerySqlBuilder.h"

namespace dao {

DaoQueryDef::DaoQueryDef(std::shared_ptr<jet::JetDatabase> database,
                         std::shared_ptr<jet::QueryRowReader> rows, const jet::CatalogEntry& entry)
    : database_(std::move(database)), rows_(std::move(rows)), entry_(entry) {}

automation::Variant DaoQueryDef::read(const QString& member) {
    if (named(member, "Name")) return automation::Variant(entry_.name);
    if (named(member, "Type")) return automation::Variant(database_->queryType(entry_));
    if (named(member, "SQL")) {
        return automation::Variant(jet::QuerySqlBuilder::sql(rows_->rows(entry_.id),
                                                             database_->queryType(entry_),
                                                             database_->fileName(), entry_.name));
    }
    if (named(member, "Connect")) {
        return automation::Variant(
            ConnectStringMask::mask(jet::QuerySqlBuilder::connect(rows_->rows(entry_.id))));
    }
    // Skemvar's own, as a TableDef's.
    if (named(member, "PasswordFingerprint")) {
        return automation::Variant(ConnectStringMask::passwordFingerprint(
            jet::QuerySqlBuilder::connect(rows_->rows(entry_.id))));
    }
    notSupported(member);
}

}  // namespace dao
