#pragma once

#include <QString>
#include <memory>
#include <ostream>

#include "schema/TDB.h"
#include "tools/mkmdb/DatabaseDesc.h"

namespace testdb {

// Writes desc with the project's builder into the build tree (under
// tests/compare/work-XXXXXX, one folder per test process) and returns the file's path.
QString build(const mkmdb::DatabaseDesc& desc, const QString& fileName);

// Opens path as the Compare command does: DAO, shared, read-only.
std::unique_ptr<schema::TDB> open(const QString& path, const QString& password = QString());

// A column with stored properties, e.g. column("Name", Text, 50, {{"Caption", "x"}}).
mkmdb::ColumnDesc column(const QString& name, mkmdb::ColumnType type, int size = 0,
                         const QList<std::pair<QString, mkmdb::CellValue>>& properties = {});

mkmdb::TableDesc table(const QString& name, const QList<mkmdb::ColumnDesc>& columns);

}  // namespace testdb

// Lets test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
