#pragma once

#include <QStringList>
#include <memory>
#include <optional>

#include "platform/automation/DispatchObject.h"
#include "platform/sqlserver/SqlServerOptions.h"

namespace sqlserver {

class TdsSession;

// "SQLDMO.SQLServer": `Application`, `LoginTimeout`, `LoginSecure`,
// `Connect`, `Databases`, `Start` and `DisConnect`, over SSRP discovery,
// FreeTDS logins and the service manager.
class DmoSqlServer : public automation::DispatchObject {
public:
    static constexpr int kDefaultLoginTimeout = 30;

    explicit DmoSqlServer(SqlServerOptions options);
    ~DmoSqlServer() override;

    automation::Variant get(const QString& member) override;
    void put(const QString& member, const automation::Variant& value) override;
    automation::Variant call(const QString& member,
                             const std::vector<automation::Variant>& args) override;

private:
    void connect(const std::vector<automation::Variant>& args, std::size_t first);
    void start(const std::vector<automation::Variant>& args);
    automation::Variant databases();
    void disconnect();

    SqlServerOptions options_;
    int loginTimeout_ = kDefaultLoginTimeout;
    bool loginSecure_ = false;
    std::unique_ptr<TdsSession> session_;
    std::optional<QStringList> databaseNames_;
};

}  // namespace sqlserver
