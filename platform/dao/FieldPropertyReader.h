#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/jet/PropertyBlob.h"

namespace jet {
struct ColumnDefinition;
struct JetFormat;
}  // namespace jet

namespace dao {

// The properties of one table field as DAO lists them: the built-in ones
// first, then the stored ones in their stored order. Names, types and
// values are worked out from the column definition and the table's stored
// properties when they are read. A Properties collection reads through one;
// a reader that only needs values can keep one and point it at field after
// field, without making objects.
class FieldPropertyReader {
public:
    static constexpr std::size_t kBuiltInCount = 20;
    // The built-in names over static data, so that handing one out copies
    // nothing and counts no references.
    static const std::array<QString, kBuiltInCount> kBuiltInNames;

    // For each name of a property blob's name pool, the built-in property of
    // that name (kNotBuiltIn for none): worked out once per blob and shared
    // by the readers of its fields.
    struct NameMatch {
        static constexpr std::uint8_t kNotBuiltIn = 0xFF;
        // Held, so that no other blob can be made at its address meanwhile.
        std::shared_ptr<const jet::PropertyBlob> blob;
        std::vector<std::uint8_t> builtInOf;
    };

    FieldPropertyReader() = default;
    // The field `column` of table `tableName`, with its part of the table's
    // `blob`, which the reader holds. The format, column and name must
    // outlive the reader's use of them.
    void reset(const jet::JetFormat& format, const jet::ColumnDefinition& column,
               std::shared_ptr<const jet::PropertyBlob> blob, const QString& tableName,
               NameMatch& names);

    std::size_t count() const { return kBuiltInCount + extra_.size(); }
    const QString& nameAt(std::size_t position) const {
        return position < kBuiltInCount ? kBuiltInNames[position] : storedName(position);
    }
    // The property blob the stored properties come from, and where in its
    // name pool the name of the stored property at `position`
    // (kBuiltInCount or more) sits: nameAt(position) is
    // blob().poolName(poolIndexAt(position)).
    const jet::PropertyBlob& blob() const { return *blob_; }
    const std::shared_ptr<const jet::PropertyBlob>& sharedBlob() const { return blob_; }
    std::uint16_t poolIndexAt(std::size_t position) const {
        return stored_[extra_[position - kBuiltInCount]].nameIndex;
    }
    // Fails with "Invalid operation." where DAO does not allow the read.
    automation::Variant valueAt(std::size_t position) const;
    int typeAt(std::size_t position) const;

    // The position of the built-in property of that name (letter case
    // ignored), or FoldedNameIndex::kNotFound.
    static std::size_t builtIn(const QString& name);
    // Whether the value at `position` comes from the stored properties;
    // the other built-in values come from the column definition alone.
    static bool readsStored(std::size_t position);
    // The value of a built-in property that does not read the stored ones
    // (!readsStored(position)). Fails as valueAt does.
    static automation::Variant columnValue(std::size_t position, const jet::JetFormat& format,
                                           const jet::ColumnDefinition& column,
                                           const QString& tableName);

private:
    static constexpr std::int32_t kNone = -1;

    const QString& storedName(std::size_t position) const {
        return blob_->name(stored_[extra_[position - kBuiltInCount]]);
    }
    automation::Variant storedText(std::size_t builtInPosition) const;
    bool storedFlag(std::size_t builtInPosition) const;

    const jet::JetFormat* format_ = nullptr;
    const jet::ColumnDefinition* column_ = nullptr;
    std::shared_ptr<const jet::PropertyBlob> blob_;
    std::span<const jet::StoredProperty> stored_;
    const QString* tableName_ = nullptr;
    // For each built-in property, the first stored property of its name.
    std::array<std::int32_t, kBuiltInCount> storedFor_{};
    // The stored properties that follow the built-in ones.
    std::vector<std::uint32_t> extra_;
};

}  // namespace dao
