#include "TestDatabases.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/dao/DaoServers.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace testdb {

QString build(const mkmdb::DatabaseDesc& desc, const QString& fileName) {
    // One folder per test process: ctest runs the cases side by side.
    static QTemporaryDir work(QStringLiteral(SKEMVAR_BINARY_DIR "/tests/compare/work-XXXXXX"));
    const QString dir = work.path();
    const QString path = QDir(dir).filePath(fileName);
    mkmdb::writeDatabase(desc, path);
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

mkmdb::ColumnDesc column(const QString& name, mkmdb::ColumnType type, int size,
                         const QList<std::pair<QString, mkmdb::CellValue>>& properties) {
    mkmdb::ColumnDesc c(name, type, size);
    for (const auto& [property, value] : properties) {
        c.properties.append(mkmdb::PropertyDesc::standard(property, value));
    }
    return c;
}

mkmdb::TableDesc table(const QString& name, const QList<mkmdb::ColumnDesc>& columns) {
    mkmdb::TableDesc t;
    t.name = name;
    t.columns = columns;
    return t;
}

}  // namespace testdb
