#pragma once

#include <QString>
#include <memory>
#include <ostream>

#include "schema/TDB.h"
#include "tools/mkmdb/DatabaseSpec.h"

namespace testdb {

// Writes spec with the project's builder into the build tree (under
// tests/compare/work) and returns the file's path.
QString build(const mkmdb::DatabaseSpec& spec, const QString& fileName);

// Opens path as the Compare command does: DAO, shared, read-only.
std::unique_ptr<schema::TDB> open(const QString& path, const QString& password = QString());

// A column with stored properties, e.g. column("Name", Text, 50, {{"Caption", "x"}}).
mkmdb::ColumnSpec column(const QString& name, mkmdb::ColumnType type, int size = 0,
                         const QList<std::pair<QString, mkmdb::CellValue>>& properties = {});

mkmdb::TableSpec table(const QString& name, const QList<mkmdb::ColumnSpec>& columns);

}  // namespace testdb

// Lets test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
