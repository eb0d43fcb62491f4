#pragma once

#include "platform/automation/DispatchObject.h"

namespace sqlserver {

// SQL-DMO's Database object, of which the page reads only `Name`.
class DmoDatabase : public automation::DispatchObject {
public:
    explicit DmoDatabase(QString name);

    automation::Variant get(const QString& member) override;

private:
    QString name_;
};

}  // namespace sqlserver
