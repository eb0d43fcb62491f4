#pragma once

#include <cstdint>
#include <memory>

#include "platform/dao/EngineObject.h"

namespace jet {
class JetDatabase;
class QueryRowReader;
struct CatalogEntry;
}  // namespace jet

namespace dao {

// A QueryDef: Name, Type (QueryDefTypeEnum), SQL (as Access shows it in SQL
// view, built from the stored rows when asked for) and Connect (a
// pass-through query's connect string, its password written "***"; and
// PasswordFingerprint, Skemvar's own, as a TableDef's).
class DaoQueryDef : public EngineObject {
public:
    DaoQueryDef(std::shared_ptr<jet::JetDatabase> database,
                std::shared_ptr<jet::QueryRowReader> rows, const jet::CatalogEntry& entry);

protected:
    automation::Variant read(const QString& member) override;

private:
    std::shared_ptr<jet::JetDatabase> database_;
    std::shared_ptr<jet::QueryRowReader> rows_;
    const jet::CatalogEntry& entry_;
};

}  // namespace dao
