#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <ostream>

#include "platform/jet/JetDatabase.h"
#include "tools/mkmdb/DatabaseDesc.h"

namespace jettest {

// The database most engine tests read: tables with stored properties, long
// values of every storage kind, an overflow row, a reference usage map,
// re-ordered and deleted columns, links, system and temporary tables, and
// a query of every type. Built by the project's builder in the given version.
mkmdb::DatabaseDesc fixtureDesc(mkmdb::JetVersion version);
QByteArray fixtureBytes(mkmdb::JetVersion version);

// The memo texts of the fixture's Customers rows: inline, one long-value
// row, and a chain of long-value rows.
QString shortNote();
QString mediumNote();
QString longNote();

// Opens bytes held in memory under a file name.
std::shared_ptr<jet::JetDatabase> openBytes(const QByteArray& bytes, const QString& name,
                                            const QString& password = QString());

// Reads everything the engine can read: every table definition, property
// blob and row value, every index and relationship. Throws what the engine
// throws.
void walkAll(jet::JetDatabase& db);

// A catalog entry by name (tables and queries), or null.
const jet::CatalogEntry* entry(const jet::JetDatabase& db, const QString& name);

const char* versionName(mkmdb::JetVersion version);

}  // namespace jettest

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
