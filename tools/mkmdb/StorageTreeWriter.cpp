#include "tools/mkmdb/StorageTreeWriter.h"

#include <QHash>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/CompoundFileWriter.h"
#include "tools/mkmdb/MacroWriter.h"
#include "tools/mkmdb/VbaProjectWriter.h"

namespace mkmdb {

namespace {

constexpr int kStorage = 1;
constexpr int kStream = 2;
constexpr int kNameChars = 128;
// Jet 4 rows of 3992 bytes, as real files have; Jet 3's pages of 2048
// bytes hold rows of half that.
constexpr int kChunkBytes = 3992;
constexpr int kJet3ChunkBytes = 1992;
// The header row of MSysAccessObjects: a 5, the file's length, zeros.
constexpr int kHeaderKind = 5;
constexpr double kCreated = 45306.4375;  // 2024-01-15 10:30

QList<StorageNode> tree(const VbaProjectDesc* project, const QList<MacroDesc>& macros,
                        const QList<StorageNode>& more) {
    QList<StorageNode> out;
    for (const char* name : {"Forms", "Reports", "Modules", "Scripts", "Cmdbars", "Databases",
                             "DataAccessPages", "CustomGroups"}) {
        out.append({QString::fromLatin1(name), true, {}});
    }
    out.append({QStringLiteral("Databases/0"), true, {}});
    out.append({QStringLiteral("Databases/0/Blob"), false, {}});
    if (project) out += VbaProjectWriter::nodes(*project);
    out += MacroWriter::nodes(macros);
    out += more;
    return out;
}

ColumnDesc col(const char* name, ColumnType type, int size = 0) {
    return ColumnDesc(QString::fromLatin1(name), type, size);
}

}  // namespace

TableDesc StorageTreeWriter::table(const VbaProjectDesc* project, const QList<MacroDesc>& macros,
                                   JetVersion version, const QList<StorageNode>& more) {
    TableDesc t;
    t.system = true;
    const VbaProjectDesc::Layout layout =
        project ? project->layout : VbaProjectDesc::Layout::Automatic;
    const bool compound =
        layout == VbaProjectDesc::Layout::CompoundFile ||
        (layout == VbaProjectDesc::Layout::Automatic && version == JetVersion::Jet3);
    const QList<StorageNode> nodes = tree(project, macros, more);
    if (!compound) {
        t.name = QStringLiteral("MSysAccessStorage");
        t.columns = {col("Id", ColumnType::Long),
                     col("Name", ColumnType::Text, kNameChars),
                     col("ParentId", ColumnType::Long),
                     col("Type", ColumnType::Long),
                     col("DateCreate", ColumnType::DateTime),
                     col("DateUpdate", ColumnType::DateTime),
                     col("Lv", ColumnType::OLE)};
        auto row = [&](int id, const QString& name, int parent, int type, const CellValue& lv) {
            t.rows.append(
                {int64_t(id), name, int64_t(parent), int64_t(type), kCreated, kCreated, lv});
        };
        row(1, QStringLiteral("MSysAccessStorage_ROOT"), 1, kStorage, std::monostate());
        row(2, QStringLiteral("MSysAccessStorage_SCRATCH"), 2, kStorage, std::monostate());
        QHash<QString, int> ids{{QString(), 1}};
        int next = 3;
        for (const StorageNode& n : nodes) {
            const qsizetype slash = n.path.lastIndexOf(QLatin1Char('/'));
            const int parent = ids.value(slash < 0 ? QString() : n.path.left(slash));
            const int id = next++;
            ids.insert(n.path, id);
            row(id, n.path.mid(slash + 1), parent, n.isStorage ? kStorage : kStream,
                n.isStorage ? CellValue(std::monostate()) : CellValue(n.bytes));
        }
        return t;
    }
    t.name = QStringLiteral("MSysAccessObjects");
    const int chunk = version == JetVersion::Jet3 ? kJet3ChunkBytes : kChunkBytes;
    t.columns = {col("Data", ColumnType::AccessObject, chunk), col("ID", ColumnType::Long)};
    const QByteArray image =
        CompoundFileWriter::write(nodes, (project ? project->loopingChain : QString()));
    QByteArray header(chunk, '\0');
    ByteWriter::put32(header, 0, kHeaderKind);
    ByteWriter::put32(header, 4, uint32_t(image.size()));
    t.rows.append({header, int64_t(0)});
    for (int at = 0, id = 1; at < image.size(); at += chunk, ++id) {
        if (project && project->missingChunks.contains(id)) continue;
        t.rows.append({image.mid(at, chunk), int64_t(id)});
    }
    return t;
}

}  // namespace mkmdb
