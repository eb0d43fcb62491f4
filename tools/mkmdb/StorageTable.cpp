#include "tools/mkmdb/StorageTable.h"

#include <QHash>

namespace mkmdb {

namespace {
constexpr int64_t kRootId = 1;
constexpr int64_t kStorage = 1;
constexpr int64_t kStream = 2;
constexpr double kDate = 45306.4375;  // 2024-01-15 10:30
}  // namespace

TableDesc StorageTable::build(const QList<StorageStreamDesc>& streams) {
    TableDesc t;
    t.name = QStringLiteral("MSysAccessStorage");
    t.system = true;
    t.columns = {ColumnDesc(QStringLiteral("DateCreate"), ColumnType::DateTime),
                 ColumnDesc(QStringLiteral("DateUpdate"), ColumnType::DateTime),
                 ColumnDesc(QStringLiteral("Id"), ColumnType::Long),
                 ColumnDesc(QStringLiteral("Lv"), ColumnType::OLE),
                 ColumnDesc(QStringLiteral("Name"), ColumnType::Text, 128),
                 ColumnDesc(QStringLiteral("ParentId"), ColumnType::Long),
                 ColumnDesc(QStringLiteral("Type"), ColumnType::Long)};
    int64_t next = kRootId;
    const auto row = [&](const QString& name, int64_t parent, int64_t type, const CellValue& lv) {
        const int64_t id = next++;
        t.rows.append({kDate, kDate, id, lv, name, parent == 0 ? id : parent, type});
        return id;
    };
    row(QStringLiteral("MSysAccessStorage_ROOT"), 0, kStorage, std::monostate());
    QHash<QString, int64_t> storages{{QString(), kRootId}};
    for (const StorageStreamDesc& s : streams) {
        const QStringList parts = s.path.split(QLatin1Char('/'));
        QString at;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const QString path = at.isEmpty() ? parts[i] : at + QLatin1Char('/') + parts[i];
            if (!storages.contains(path))
                storages.insert(path,
                                row(parts[i], storages.value(at), kStorage, std::monostate()));
            at = path;
        }
        row(parts.last(), storages.value(at), kStream,
            s.bytes.isEmpty() ? CellValue(std::monostate()) : CellValue(s.bytes));
    }
    return t;
}

}  // namespace mkmdb
