#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/automation/DispatchObject.h"
#include "platform/dao/DaoProperty.h"
#include "platform/dao/FoldedNameIndex.h"
#include "platform/jet/PropertyBlob.h"

namespace jet {
class JetDatabase;
struct ColumnDefinition;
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
    static constexpr std::size_t kBuiltInCount = 20;
    // The built-in names over static data, so that handing one out copies
    // nothing and counts no references.
    static const std::array<QString, kBuiltInCount> kBuiltInNames;

    // What the collections of one table share: which of them made its
    // Property objects last, and for each name of the table's property
    // blob the built-in property of that name (kNotBuiltIn for none).
    struct Recent {
        static constexpr std::uint8_t kNotBuiltIn = 0xFF;
        DaoProperties* last = nullptr;
        std::vector<std::uint8_t> builtInOfName;
        bool namesMatched = false;
    };

    // `column`, `blob` and `stored` (the column's part of the blob) belong
    // to `database` and live as long as it.
    DaoProperties(std::shared_ptr<jet::JetDatabase> database, const jet::ColumnDefinition& column,
                  const jet::PropertyBlob& blob, std::span<const jet::StoredProperty> stored,
                  QString tableName, std::shared_ptr<Recent> recent);
    ~DaoProperties() override;

    std::size_t count() const { return kBuiltInCount + extra_.size(); }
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

    const QString& nameAt(std::size_t position) const {
        return position < kBuiltInCount ? kBuiltInNames[position] : storedName(position);
    }
    // The property blob the stored properties come from, shared by the
    // fields of a table, and where in its name pool the name of the stored
    // property at `position` (kBuiltInCount or more) sits:
    // nameAt(position) is blob().poolName(poolIndexAt(position)).
    const jet::PropertyBlob& blob() const { return blob_; }
    std::uint16_t poolIndexAt(std::size_t position) const {
        return stored_[extra_[position - kBuiltInCount]].nameIndex;
    }
    // Fails with "Invalid operation." where DAO does not allow the read.
    automation::Variant valueAt(std::size_t position) const;
    int typeAt(std::size_t position) const;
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
    static constexpr std::int32_t kNone = -1;

    automation::Variant itemOtherwise(const automation::Variant& index);
    const QString& storedName(std::size_t position) const;
    void lastItemReleased();
    std::size_t positionOf(const automation::Variant& index);
    void makeItems();
    void dropItems();
    automation::Variant storedText(std::size_t builtInPosition) const;
    bool storedFlag(std::size_t builtInPosition) const;

    std::shared_ptr<jet::JetDatabase> database_;
    const jet::ColumnDefinition& column_;
    const jet::PropertyBlob& blob_;
    std::span<const jet::StoredProperty> stored_;
    QString tableName_;
    // For each built-in property, the first stored property of its name.
    std::array<std::int32_t, kBuiltInCount> storedFor_;
    // The stored properties that follow the built-in ones.
    std::vector<std::uint32_t> extra_;
    std::shared_ptr<Recent> recent_;
    std::vector<DaoProperty> items_;
    std::uint32_t itemRefs_ = 0;
    std::vector<QString> names_;  // made for the first lookup by name
    FoldedNameIndex index_;
};

}  // namespace dao
