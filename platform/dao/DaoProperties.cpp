#include "platform/dao/DaoProperties.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/JetDatabase.h"

namespace dao {

using automation::Variant;

DaoProperties::DaoProperties(std::shared_ptr<jet::JetDatabase> database,
                             const jet::ColumnDefinition& column,
                             std::shared_ptr<const jet::PropertyBlob> blob, QString tableName,
                             std::shared_ptr<Recent> recent)
    : database_(std::move(database)), tableName_(std::move(tableName)), recent_(std::move(recent)) {
    reader_.reset(database_->header().format(), column, std::move(blob), tableName_,
                  recent_->names);
}

DaoProperties::~DaoProperties() {
    if (recent_->last == this) recent_->last = nullptr;
}

std::size_t DaoProperties::builtIn(const QString& name) {
    return FieldPropertyReader::builtIn(name);
}

std::size_t DaoProperties::positionOf(const Variant& index) {
    if (index.kind() == Variant::Kind::Text) {
        if (!index_.built()) {
            for (std::size_t k = 0; k < count(); ++k) names_.push_back(nameAt(k));
            index_.build(names_);
        }
        const std::size_t k = index_.find(index.text());
        if (k != FoldedNameIndex::kNotFound) return k;
    } else {
        const std::int64_t n = index.toInt();
        if (n >= 0 && static_cast<std::uint64_t>(n) < count()) return static_cast<std::size_t>(n);
    }
    throw automation::AutomationError(text::propertyNotFound());
}

Variant DaoProperties::itemOtherwise(const Variant& index) {
    const std::size_t position = positionOf(index);
    if (items_.empty()) makeItems();
    return Variant(automation::Ref<DaoProperty>(&items_[position]));
}

void DaoProperties::makeItems() {
    items_.reserve(count());
    for (std::size_t k = 0; k < count(); ++k) items_.emplace_back(*this, k);
    if (DaoProperties* previous = recent_->last; previous != this) {
        recent_->last = this;
        if (previous && previous->itemRefs_ == 0) previous->dropItems();
    }
}

void DaoProperties::dropItems() {
    std::vector<DaoProperty>().swap(items_);
}

void DaoProperties::lastItemReleased() {
    if (recent_->last != this) dropItems();
    release();
}

Variant DaoProperties::get(const QString& member) {
    if (named(member, u"Count")) return Variant(static_cast<std::int64_t>(count()));
    notSupported(member);
}

Variant DaoProperties::getIndexed(const QString& member, const Variant& index) {
    if (named(member, u"Item")) return item(index);
    notSupported(member);
}

Variant DaoProperties::call(const QString& member, const std::vector<Variant>& args) {
    if (named(member, u"Item")) {
        expectArgs(member, args, 1, 1);
        return item(args[0]);
    }
    notSupported(member);
}

}  // namespace dao
