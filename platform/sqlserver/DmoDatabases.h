#pragma once

#include <QStringList>

#include "platform/automation/DispatchObject.h"

namespace sqlserver {

// SQL-DMO's Databases collection: `Count` and `Item(i)` (positions 1 to
// Count, or a database name) giving a DmoDatabase.
class DmoDatabases : public automation::DispatchObject {
public:
    explicit DmoDatabases(QStringList names);

    automation::Variant get(const QString& member) override;
    automation::Variant getIndexed(const QString& member,
                                   const automation::Variant& index) override;
    automation::Variant call(const QString& member,
                             const std::vector<automation::Variant>& args) override;

private:
    automation::Variant item(const automation::Variant& index) const;

    QStringList names_;
};

}  // namespace sqlserver
