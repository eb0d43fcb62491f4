#include "platform/sqlserver/DmoSqlServer.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/sqlserver/DmoApplication.h"
#include "platform/sqlserver/DmoDatabases.h"
#include "platform/sqlserver/ServiceStarter.h"
#include "platform/sqlserver/SqlServerName.h"
#include "platform/sqlserver/TdsSession.h"

namespace sqlserver {

DmoSqlServer::DmoSqlServer(SqlServerOptions options) : options_(std::move(options)) {}

DmoSqlServer::~DmoSqlServer() = default;

automation::Variant DmoSqlServer::get(const QString& member) {
    if (named(member, "Application"))
        return automation::Variant(automation::makeObject<DmoApplication>(options_));
    if (named(member, "LoginTimeout")) return automation::Variant(loginTimeout_);
    if (named(member, "LoginSecure")) return automation::Variant(loginSecure_);
    if (named(member, "Databases")) return databases();
    return DispatchObject::get(member);
}

void DmoSqlServer::put(const QString& member, const automation::Variant& value) {
    if (named(member, "LoginTimeout")) {
        const std::int64_t seconds = value.toInt();
        loginTimeout_ =
            seconds > 0 && seconds <= INT32_MAX ? static_cast<int>(seconds) : kDefaultLoginTimeout;
        return;
    }
    if (named(member, "LoginSecure")) {
        loginSecure_ = value.toBool();
        return;
    }
    DispatchObject::put(member, value);
}

automation::Variant DmoSqlServer::call(const QString& member,
                                       const std::vector<automation::Variant>& args) {
    if (named(member, "Connect")) {
        expectArgs(member, args, 1, 3);
        connect(args, 0);
        return {};
    }
    if (named(member, "Start")) {
        expectArgs(member, args, 2, 4);
        start(args);
        return {};
    }
    if (named(member, "DisConnect")) {
        expectArgs(member, args, 0, 0);
        disconnect();
        return {};
    }
    return DispatchObject::call(member, args);
}

// Arguments from `first` on: server name, then optionally login and
// password.
void DmoSqlServer::connect(const std::vector<automation::Variant>& args, std::size_t first) {
    disconnect();
    TdsLogin login;
    login.server = SqlServerName::parse(args[first].toText());
#if defined(SKEMVAR_LOOPBACK_ONLY)
    if (!login.server.isLoopback()) {
        throw automation::AutomationError(
            QStringLiteral("This build connects to 127.0.0.1 only (SQL Server '%1')")
                .arg(login.server.text()));
    }
#endif
    login.integrated = loginSecure_;
    if (!loginSecure_) {
        if (args.size() > first + 1) login.user = args[first + 1].toText();
        if (args.size() > first + 2) login.password = args[first + 2].toText();
    }
    login.timeoutSeconds = options_.loginTimeoutLimitSeconds > 0
                               ? std::min(loginTimeout_, options_.loginTimeoutLimitSeconds)
                               : loginTimeout_;
    login.authorityFile = options_.authorityFile;
    login.askToTrust = options_.askToTrust;
    login.browserPort = options_.discoveryPort;
    session_ = TdsSession::open(login);
}

void DmoSqlServer::start(const std::vector<automation::Variant>& args) {
    const bool connectAfterwards = args[0].toBool();
    const SqlServerName server = SqlServerName::parse(args[1].toText());
    ServiceStarter(options_.serviceManager).start(server);
    if (connectAfterwards) connect(args, 1);
}

automation::Variant DmoSqlServer::databases() {
    if (!session_) {
        throw automation::AutomationError(
            QStringLiteral("Not connected to a SQL Server: call Connect first"));
    }
    if (!databaseNames_) databaseNames_ = session_->databaseNames();
    return automation::Variant(automation::makeObject<DmoDatabases>(*databaseNames_));
}

void DmoSqlServer::disconnect() {
    session_.reset();
    databaseNames_.reset();
}

}  // namespace sqlserver
