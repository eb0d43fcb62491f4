#include "platform/sqlserver/DmoDatabase.h"

namespace sqlserver {

DmoDatabase::DmoDatabase(QString name) : name_(std::move(name)) {}

automation::Variant DmoDatabase::get(const QString& member) {
    if (named(member, "Name")) return automation::Variant(name_);
    return DispatchObject::get(member);
}

}  // namespace sqlserver
