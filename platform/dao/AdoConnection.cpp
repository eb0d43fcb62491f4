#include "platform/dao/AdoConnection.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/JetConnectionString.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"

namespace dao {

using automation::AutomationError;
using automation::Variant;

namespace {

constexpr int kStateClosed = 0;
constexpr int kStateOpen = 1;

}  // namespace

std::shared_ptr<jet::JetDatabase> AdoConnection::openFromString(const QString& connectionString) {
    const JetConnectionString parts = JetConnectionString::parse(connectionString);
    try {
        return jet::JetDatabase::openFile(parts.dataSource, parts.password);
    } catch (const jet::JetError& e) {
        throw fromEngine(e, parts.dataSource);
    }
}

Variant AdoConnection::read(const QString& member) {
    if (named(member, "ConnectionString")) return Variant(connectionString_);
    if (named(member, "State")) return Variant(database_ ? kStateOpen : kStateClosed);
    // The Jet provider has no catalogs: the default database is empty text.
    if (named(member, "DefaultDatabase")) return Variant(QString());
    notSupported(member);
}

void AdoConnection::write(const QString& member, const Variant& value) {
    if (named(member, "ConnectionString")) {
        if (database_) {
            throw AutomationError(
                QStringLiteral("Operation is not allowed when the object is open."));
        }
        connectionString_ = value.toText();
        return;
    }
    notSupported(member);
}

Variant AdoConnection::invoke(const QString& member, const std::vector<Variant>& args) {
    if (named(member, "Open")) {
        expectArgs(member, args, 0, 4);
        if (database_) {
            throw AutomationError(
                QStringLiteral("Operation is not allowed when the object is open."));
        }
        if (!args.empty() && !args[0].toText().isEmpty()) connectionString_ = args[0].toText();
        opening_ = JetConnectionString::parse(connectionString_).dataSource;
        database_ = openFromString(connectionString_);
        return Variant();
    }
    if (named(member, "Close")) {
        expectArgs(member, args, 0, 0);
        database_.reset();
        return Variant();
    }
    notSupported(member);
}

}  // namespace dao
