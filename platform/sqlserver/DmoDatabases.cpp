#include "platform/sqlserver/DmoDatabases.h"

#include "platform/automation/AutomationError.h"
#include "platform/sqlserver/DmoDatabase.h"

namespace sqlserver {

DmoDatabases::DmoDatabases(QStringList names) : names_(std::move(names)) {}

automation::Variant DmoDatabases::get(const QString& member) {
    if (named(member, "Count")) return automation::Variant(static_cast<int>(names_.size()));
    return DispatchObject::get(member);
}

automation::Variant DmoDatabases::getIndexed(const QString& member,
                                             const automation::Variant& index) {
    if (named(member, "Item")) return item(index);
    return DispatchObject::getIndexed(member, index);
}

automation::Variant DmoDatabases::call(const QString& member,
                                       const std::vector<automation::Variant>& args) {
    if (named(member, "Item")) {
        expectArgs(member, args, 1, 1);
        return item(args[0]);
    }
    return DispatchObject::call(member, args);
}

automation::Variant DmoDatabases::item(const automation::Variant& index) const {
    if (index.kind() == automation::Variant::Kind::Text) {
        for (const QString& name : names_) {
            if (name.compare(index.toText(), Qt::CaseInsensitive) == 0)
                return automation::Variant(
                    automation::makeObject<DmoDatabase>(name));
        }
        throw automation::AutomationError(
            QStringLiteral("The database '%1' does not exist on this server").arg(index.toText()));
    }
    const std::int64_t position = index.toInt();
    if (position < 1 || position > names_.size()) {
        throw automation::AutomationError(QStringLiteral("The index %1 is out of range 1 to %2")
                                              .arg(position)
                                              .arg(names_.size()));
    }
    return automation::Variant(
        automation::makeObject<DmoDatabase>(names_[static_cast<qsizetype>(position - 1)]));
}

}  // namespace sqlserver
