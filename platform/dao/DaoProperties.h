#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/automation/DispatchObject.h"
#include "platform/dao/DaoProperty.h"
#include "platform/dao/FieldPropertyReader.h"
#include "platform/dao/FoldedNameIndex.h"
#include "platform/jet/PropertyBlob.h"

namespace jet {
class JetDatabase;
struct ColumnDefinition;
struct JetFormat;
}  // namespace jet

namespace dao {

// The Properties collection of a table field: DAO's built-in properties
// first, then the stored ones in their stored order. Values are worked out
// from the column definition and the stored properties when they are read.
//
// The Property objects are made together when one is first asked for. They
// count their references here: while any of them is held, the collection
// lives. They are dropped when the last reference goes, unless their field
// is the one of its table whose objects were made last; those are kept for
// the next reads of the same field.
class DaoProperties : public automation::DispatchObject {
public:
    static constexpr std::size_t kBuiltInCount = FieldPropertyReader::kBuiltInCount;

    // What the collections of one table share: which of them made its
    // Property objects last, and the blob's names matched against the
    // built-in ones.
    struct Recent {
        DaoProperties* last = nullptr;
        FieldPropertyReader::NameMatch names;
    };

    // `column` belongs to `database` and lives as long as it; the
    // collection holds `blob`, the stored properties of the column's table.
    DaoProperties(std::shared_ptr<jet::JetDatabase> database, const jet::ColumnDefinition& column,
                  std::shared_ptr<const jet::PropertyBlob> blob, QString tableName,
                  std::shared_ptr<Recent> recent);
    ~DaoProperties() override;

    std::size_t count() const { return reader_.count(); }
    // The item at an index: a position, or a name (letter case ignored).
    automation::Variant item(const automation::Variant& index) {
        // The common case first: a position, once the objects are made.
        if (index.kind() == automation::Variant::Kind::Integer) {
            const std::int64_t n = index.toInt();
            if (n >= 0 && static_cast<std::uint64_t>(n) < items_.size()) {
                return automation::Variant(
                    automation::Ref<DaoProperty>(&items_[static_cast<std::size_t>(n)]));
            }
        }
        return itemOtherwise(index);
    }

    // Names, types and values, as the Property objects give them.
    const FieldPropertyReader& reader() const { return reader_; }
    const QString& nameAt(std::size_t position) const { return reader_.nameAt(position); }
    automation::Variant valueAt(std::size_t position) const { return reader_.valueAt(position); }
    int typeAt(std::size_t position) const { return reader_.typeAt(position); }
    // The position of the built-in property of that name (letter case
    // ignored), or FoldedNameIndex::kNotFound.
    static std::size_t builtIn(const QString& name);

    // References to the Property objects.
    void addItemRef() {
        if (itemRefs_++ == 0) addRef();
    }
    void releaseItemRef() {
        if (--itemRefs_ == 0) lastItemReleased();
    }

    // Members read what the database loaded already: none reaches the
    // file, so none has an engine failure to report.
    automation::Variant get(const QString& member) override;
    automation::Variant getIndexed(const QString& member,
                                   const automation::Variant& index) override;
    automation::Variant call(const QString& member,
                             const std::vector<automation::Variant>& args) override;

private:
    automation::Variant itemOtherwise(const automation::Variant& index);
    void lastItemReleased();
    std::size_t positionOf(const automation::Variant& index);
    void makeItems();
    void dropItems();

    std::shared_ptr<jet::JetDatabase> database_;
    QString tableName_;
    std::shared_ptr<Recent> recent_;
    FieldPropertyReader reader_;
    std::vector<DaoProperty> items_;
    std::uint32_t itemRefs_ = 0;
    std::vector<QString> names_;  // made for the first lookup by name
    FoldedNameIndex index_;
};

}  // namespace dao
