#pragma once

#include <memory>

#include "platform/dao/EngineObject.h"

namespace jet {
class JetDatabase;
}

namespace dao {

// ADODB.Connection with the Jet OLE DB provider: ConnectionString, Open,
// Close, State and DefaultDatabase.
class AdoConnection : public EngineObject {
public:
    // The open database, or null before Open.
    std::shared_ptr<jet::JetDatabase> database() const { return database_; }
    const QString& connectionString() const { return connectionString_; }

    // Opens the database a connection string names.
    static std::shared_ptr<jet::JetDatabase> openFromString(const QString& connectionString);

protected:
    automation::Variant read(const QString& member) override;
    void write(const QString& member, const automation::Variant& value) override;
    automation::Variant invoke(const QString& member,
                               const std::vector<automation::Variant>& args) override;
    QString openedName() const override { return opening_; }

private:
    QString connectionString_;
    QString opening_;
    std::shared_ptr<jet::JetDatabase> database_;
};

}  // namespace dao
