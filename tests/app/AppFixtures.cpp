#include "AppFixtures.h"

#include <QFile>

#include "tools/mkmdb/DatabaseWriter.h"

using mkmdb::ColumnSpec;
using mkmdb::ColumnType;
using mkmdb::DatabaseSpec;
using mkmdb::QuerySpec;
using mkmdb::TableSpec;

namespace {

TableSpec table(const QString& name, const QList<ColumnSpec>& columns) {
    TableSpec spec;
    spec.name = name;
    spec.columns = columns;
    return spec;
}

}  // namespace

void AppFixtures::writeSource(const QString& path, const QString& password) {
    DatabaseSpec spec;
    spec.password = password;
    spec.tables = {
        table(QStringLiteral("Customers"),
              {ColumnSpec(QStringLiteral("ID"), ColumnType::Long),
               ColumnSpec(QStringLiteral("Name"), ColumnType::Text, 50)}),
        table(QStringLiteral("Orders"), {ColumnSpec(QStringLiteral("OrderID"), ColumnType::Long),
                                         ColumnSpec(QStringLiteral("Note"), ColumnType::Memo)})};
    QuerySpec query;
    query.name = QStringLiteral("qCustomers");
    query.tables = {QStringLiteral("Customers")};
    query.columns = {QStringLiteral("Name")};
    spec.queries = {query};
    mkmdb::writeDatabase(spec, path);
}

void AppFixtures::writeTarget(const QString& path) {
    DatabaseSpec spec;
    spec.tables = {table(QStringLiteral("Customers"),
                         {ColumnSpec(QStringLiteral("ID"), ColumnType::Long),
                          ColumnSpec(QStringLiteral("Name"), ColumnType::Text, 80)}),
                   table(QStringLiteral("Products"),
                         {ColumnSpec(QStringLiteral("Code"), ColumnType::Text, 10)})};
    mkmdb::writeDatabase(spec, path);
}

void AppFixtures::writeDamaged(const QString& path) {
    writeSource(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return;
    file.write(QByteArray(64, '\x5a'));
}
