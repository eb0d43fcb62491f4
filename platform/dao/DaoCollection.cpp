#include "platform/dao/DaoCollection.h"

#include "platform/automation/AutomationError.h"

namespace dao {

using automation::AutomationError;
using automation::Variant;

DaoCollection::DaoCollection(std::vector<QString> names, Factory factory, QString notFound)
    : names_(std::move(names)),
      factory_(std::move(factory)),
      notFound_(std::move(notFound)),
      items_(names_.size()) {}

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

Variant DaoCollection::item(const Variant& index) {
    std::size_t position = names_.size();
    if (index.kind() == Variant::Kind::Text) {
        const QString& name = index.text();
        // Callers tend to ask for the same name many times over. A name
        // spelled exactly like the last one found is found at the same first
        // position, as equality without regard to case is transitive.
        if (last_ < names_.size() && names_[last_] == name) {
            position = last_;
        } else {
            if (!index_.built()) index_.build(names_);
            const std::size_t k = index_.find(name);
            if (k != FoldedNameIndex::kNotFound) position = last_ = k;
        }
    } else {
        const std::int64_t n = index.toInt();
        if (n >= 0 && static_cast<std::uint64_t>(n) < names_.size()) {
            position = static_cast<std::size_t>(n);
        }
    }
    if (position >= names_.size()) throw AutomationError(notFound_);
    if (!items_[position]) items_[position] = factory_(position);
    return Variant(items_[position]);
}

}  // namespace dao
