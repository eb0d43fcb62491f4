#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dao/DaoProperty.h"
#include "platform/dao/EngineObject.h"
#include "platform/dao/FoldedNameIndex.h"

namespace jet {
class JetDatabase;
struct ColumnDefinition;
struct StoredProperty;
}  // namespace jet

namespace dao {

// The Properties collection of a table field: DAO's built-in properties
// first, then the stored ones in their stored order. Values are worked out
// from the column definition and the stored properties when they are read.
// The Property objects are made together when one is first asked for and
// live while a caller holds one of them or while their field is the one of
// its table whose objects were made last; after that they are made anew.
class DaoProperties : public EngineObject {
public:
    // Holds the Property objects made last among the fields of a table.
    using RecentObjects = std::shared_ptr<void>;

    // `column` and `stored` belong to `database` and live as long as it.
    DaoProperties(std::shared_ptr<jet::JetDatabase> database, const jet::ColumnDefinition& column,
                  const std::vector<jet::StoredProperty>& stored, QString tableName,
                  std::weak_ptr<RecentObjects> recent);
    DaoProperties(const DaoProperties&) = delete;
    DaoProperties& operator=(const DaoProperties&) = delete;

    std::size_t count() const { return kBuiltInCount + extra_.size(); }
    // The item of `self` at an index: a position, or a name (letter case
    // ignored).
    static automation::Variant item(const std::shared_ptr<DaoProperties>& self,
                                    const automation::Variant& index);

    const QString& nameAt(std::size_t position) const;
    // Fails with "Invalid operation." where DAO does not allow the read.
    automation::Variant valueAt(std::size_t position) const;
    int typeAt(std::size_t position) const;
    // The position of the built-in property of that name (letter case
    // ignored), or FoldedNameIndex::kNotFound.
    static std::size_t builtIn(const QString& name);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;
    automation::Variant invoke(const QString& member,
                               const std::vector<automation::Variant>& args) override;

private:
    static constexpr std::size_t kBuiltInCount = 20;
    static constexpr std::int32_t kNone = -1;

    automation::Variant itemOf(const std::shared_ptr<DaoProperties>& self,
                               const automation::Variant& index);
    std::shared_ptr<DaoProperties> self();
    automation::Variant storedText(std::size_t builtInPosition) const;
    bool storedFlag(std::size_t builtInPosition) const;

    std::shared_ptr<jet::JetDatabase> database_;
    const jet::ColumnDefinition& column_;
    const std::vector<jet::StoredProperty>& stored_;
    QString tableName_;
    // For each built-in property, the first stored property of its name.
    std::array<std::int32_t, kBuiltInCount> storedFor_;
    // The stored properties that follow the built-in ones.
    std::vector<std::uint32_t> extra_;
    struct Objects {
        std::shared_ptr<DaoProperties> owner;
        std::vector<DaoProperty> items;
    };
    std::weak_ptr<RecentObjects> recent_;
    std::weak_ptr<Objects> objects_;
    std::vector<QString> names_;  // made for the first lookup by name
    FoldedNameIndex index_;
};

}  // namespace dao
