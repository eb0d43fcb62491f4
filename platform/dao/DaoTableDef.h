#pragma once

#include <memory>

#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoProperties.h"
#include "platform/dao/EngineObject.h"

namespace jet {
class JetDatabase;
struct CatalogEntry;
}  // namespace jet

namespace dao {

// A TableDef: Name, Attributes, Connect (passwords hidden), PasswordFingerprint
// (Skemvar's own: see ConnectStringMask::passwordFingerprint), SourceTableName,
// the Fields in the table's design order and the Indexes in the order of
// the definition. The indexes are read when Indexes is first asked for.
class DaoTableDef : public EngineObject {
public:
    // `entry` lives as long as `database`.
    DaoTableDef(std::shared_ptr<jet::JetDatabase> database, const jet::CatalogEntry& entry);

    // TableDefAttributeEnum bits of a catalog entry.
    static std::int64_t attributes(const jet::CatalogEntry& entry);

    // Typed access for readers that hold this object: the answers the
    // Fields collection gives late-bound, without making Field objects.
    // Each fails as the late-bound member would, with the server's text.
    // The names of Fields, in order.
    const std::vector<QString>& fieldNames();
    // The position of the field that Fields(name) finds (letter case
    // ignored).
    std::size_t fieldPosition(const QString& name);
    // Points `reader` at the field at `position` of Fields, reading the
    // table's stored properties when first needed. `names` is kept by the
    // caller across the fields of a table.
    void readField(std::size_t position, FieldPropertyReader& reader,
                   FieldPropertyReader::NameMatch& names);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;
    QString openedName() const override;

private:
    // The connect string as stored, its passwords in clear: for the mask
    // and the fingerprint only.
    QString connect() const;
    DaoCollection& fields();
    DaoCollection& indexes();

    std::shared_ptr<jet::JetDatabase> database_;
    const jet::CatalogEntry& entry_;
    automation::Ref<DaoCollection> fields_;
    automation::Ref<DaoCollection> indexes_;
    // Which field of the table made its Property objects last.
    std::shared_ptr<DaoProperties::Recent> recentProperties_ =
        std::make_shared<DaoProperties::Recent>();
};

}  // namespace dao
