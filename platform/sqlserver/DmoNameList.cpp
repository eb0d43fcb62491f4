#include "platform/sqlserver/DmoNameList.h"

#include "platform/automation/AutomationError.h"

namespace sqlserver {

DmoNameList::DmoNameList(QStringList names) : names_(std::move(names)) {}

automation::Variant DmoNameList::get(const QString& member) {
    if (named(member, "Count")) return automation::Variant(static_cast<int>(names_.size()));
    return DispatchObject::get(member);
}

automation::Variant DmoNameList::getIndexed(const QString& member,
                                            const automation::Variant& index) {
    if (named(member, "Item")) return item(index);
    return DispatchObject::getIndexed(member, index);
}

automation::Variant DmoNameList::call(const QString& member,
                                      const std::vector<automation::Variant>& args) {
    if (named(member, "Item")) {
        expectArgs(member, args, 1, 1);
        return item(args[0]);
    }
    return DispatchObject::call(member, args);
}

automation::Variant DmoNameList::item(const automation::Variant& index) const {
    const std::int64_t position = index.toInt();
    if (position < 1 || position > names_.size()) {
        throw automation::AutomationError(QStringLiteral("The index %1 is out of range 1 to %2")
                                              .arg(position)
                                              .arg(names_.size()));
    }
    return automation::Variant(names_[static_cast<qsizetype>(position - 1)]);
}

}  // namespace sqlserver
