#include "platform/dao/DaoCollection.h"

#include "platform/automation/AutomationError.h"

namespace dao {

using automation::AutomationError;
using automation::Variant;

DaoCollection::DaoCollection(std::vector<QString> names, Factory factory, QString notFound)
    : names_(std::move(names)), factory_(std::move(factory)), notFound_(std::move(notFound)) {}

Variant DaoCollection::read(const QString& member) {
    if (named(member, u"Count")) return Variant(static_cast<std::int64_t>(names_.size()));
    notSupported(member);
}

Variant DaoCollection::readIndexed(const QString& member, const Variant& index) {
    if (named(member, u"Item")) return item(index);
    notSupported(member);
}

Variant DaoCollection::invoke(const QString& member, const std::vector<Variant>& args) {
    if (named(member, u"Item")) {
        expectArgs(member, args, 1, 1);
        return item(args[0]);
    }
    notSupported(member);
}

std::size_t DaoCollection::position(const QString& name) {
    // Callers tend to ask for the same name many times over. A name spelled
    // exactly like the last one found is found at the same first position,
    // as equality without regard to case is transitive.
    if (last_ < names_.size() && names_[last_] == name) return last_;
    if (!index_.built()) index_.build(names_);
    // They also tend to go through the names in order: when no two names
    // are the same without regard to case, a name spelled exactly like the
    // next one is found there.
    const std::size_t next = last_ == FoldedNameIndex::kNotFound ? 0 : last_ + 1;
    if (index_.distinct() && next < names_.size() && names_[next] == name) return last_ = next;
    const std::size_t k = index_.find(name);
    if (k == FoldedNameIndex::kNotFound) throw AutomationError(notFound_);
    return last_ = k;
}

std::size_t DaoCollection::position(const Variant& index) {
    if (index.kind() == Variant::Kind::Text) return position(index.text());
    const std::int64_t n = index.toInt();
    if (n < 0 || static_cast<std::uint64_t>(n) >= names_.size()) throw AutomationError(notFound_);
    return static_cast<std::size_t>(n);
}

Variant DaoCollection::item(const Variant& index) {
    const std::size_t k = position(index);
    // The item list is made when an item is first asked for: readers that
    // only count or list names never need it.
    if (items_.empty()) items_.resize(names_.size());
    if (!items_[k]) items_[k] = factory_(k);
    return Variant(items_[k]);
}

}  // namespace dao
