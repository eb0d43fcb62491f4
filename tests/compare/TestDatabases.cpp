#include "TestDatabases.h"

#include <QDir>

#include "platform/dao/DaoServers.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace testdb {

QString build(const mkmdb::DatabaseSpec& spec, const QString& fileName) {
    const QString dir = QStringLiteral(SKEMVAR_BINARY_DIR "/tests/compare/work");
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(fileName);
    mkmdb::writeDatabase(spec, path);
    return path;
}

std::unique_ptr<schema::TDB> open(const QString& path, const QString& password) {
    dao::registerServers();
    auto db = std::make_unique<schema::TDB>();
    const QString connect = password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
    db->UseDao = true;
    db->FileName = path;
    db->ConnectOptions = connect;
    db->CreateEngine();
    db->OpenDatabase(path, false, true, connect);
    return db;
}

mkmdb::ColumnSpec column(const QString& name, mkmdb::ColumnType type, int size,
                         const QList<std::pair<QString, mkmdb::CellValue>>& properties) {
    mkmdb::ColumnSpec c(name, type, size);
    for (const auto& [property, value] : properties) {
        c.properties.append(mkmdb::PropertySpec::standard(property, value));
    }
    return c;
}

mkmdb::TableSpec table(const QString& name, const QList<mkmdb::ColumnSpec>& columns) {
    mkmdb::TableSpec t;
    t.name = name;
    t.columns = columns;
    return t;
}

}  // namespace testdb
