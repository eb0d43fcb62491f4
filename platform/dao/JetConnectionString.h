#pragma once

#include <QString>

namespace dao {

// The parts of a Jet OLE DB connection string the connection uses:
// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;Jet OLEDB:Database Password=...".
// Keys ignore letter case; values may be quoted with " or '.
struct JetConnectionString {
    QString provider;
    QString dataSource;
    QString password;

    // Throws AutomationError when the provider is not a Jet/ACE provider.
    static JetConnectionString parse(const QString& text);
};

}  // namespace dao
