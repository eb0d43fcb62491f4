#include "tools/mkmdb/CatalogBuilder.h"

#include <QSet>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/HeaderPage.h"
#include "tools/mkmdb/PropertyBlob.h"
#include "tools/mkmdb/QueryRows.h"
#include "tools/mkmdb/SystemTables.h"
#include "tools/mkmdb/TableWriter.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr int kCatalogPage = 2;
constexpr int kGlobalMapPage = 1;
constexpr char kAccessVersionJet3[] = "07.53";
constexpr char kAccessVersionJet4[] = "08.50";
constexpr char kHiddenQueryPrefix[] = "~sq_";

const char* const kNamedContainers[] = {"Forms", "Reports", "Scripts", "Modules", "SysRel"};
constexpr char kJet4Container[] = "DataAccessPages";

QList<PropertyBlob::ColumnProperties> columnProperties(const QList<ColumnSpec>& columns) {
    QList<PropertyBlob::ColumnProperties> out;
    for (const ColumnSpec& c : columns) {
        if (!c.deleted && !c.properties.isEmpty()) out.append({c.name, c.properties});
    }
    return out;
}
}  // namespace

CatalogBuilder::CatalogBuilder(const DatabaseSpec& spec, const JetWriterFormat& format,
                               const TextEncoder& text, PageStore& store)
    : spec_(spec), format_(format), text_(text), store_(store) {}

void CatalogBuilder::checkNames() const {
    QSet<QString> tables;
    QSet<QString> queries;
    const auto check = [](QSet<QString>& seen, const QString& name, const char* kind) {
        if (name.isEmpty())
            throw WriteError(QStringLiteral("a %1 without a name").arg(QLatin1String(kind)));
        if (seen.contains(name.toUpper()))
            throw WriteError(
                QStringLiteral("%1 \"%2\" is defined twice").arg(QLatin1String(kind), name));
        seen.insert(name.toUpper());
    };
    for (const char* n : {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"})
        tables.insert(QString::fromLatin1(n).toUpper());
    for (const TableSpec& t : spec_.tables) check(tables, t.name, "table");
    for (const LinkSpec& l : spec_.links) check(tables, l.name, "table");
    for (const QuerySpec& q : spec_.queries) check(queries, q.name, "query");
}

void CatalogBuilder::writeGlobalUsageMap() {
    QByteArray& page = store_.page(kGlobalMapPage);
    page[0] = char(jet::kPageData);
    page[1] = char(jet::kPageSecondByte);
    QByteArray row(jet::kUsageMapInlineHeader + jet::kUsageMapMinBitmap, '\0');
    row[0] = char(jet::kUsageMapInline);
    const int start = format_.pageSize - int(row.size());
    std::memcpy(page.data() + start, row.constData(), size_t(row.size()));
    ByteWriter::put16(page, format_.dataRowCountOffset, 1);
    ByteWriter::put16(page, format_.dataRowTableOffset, uint16_t(start));
    ByteWriter::put16(page, format_.dataFreeSpaceOffset,
                      uint16_t(start - format_.dataRowTableOffset - 2));
}

void CatalogBuilder::build() {
    checkNames();
    while (store_.count() <= kCatalogPage) store_.allocate();
    writeGlobalUsageMap();

    // Definition pages first: catalog ids of local tables are these page numbers.
    const int acesPage = store_.allocate();
    const int queriesPage = store_.allocate();
    const int relationsPage = store_.allocate();
    QList<int> tablePages;
    for (int i = 0; i < spec_.tables.size(); ++i) tablePages.append(store_.allocate());
    QList<int> linkPages;
    for (const LinkSpec& l : spec_.links)
        linkPages.append(l.kind == LinkKind::Odbc ? store_.allocate() : 0);

    uint32_t nextId = jet::kNonTableIdBase;
    const auto newId = [&nextId] { return int32_t(++nextId); };

    RowPageWriter maps(store_, format_, 0);
    TableWriter writer(
        {store_, format_, text_, maps, spec_.sortOrder, spec_.sortVersion, spec_.codePage});
    const PropertyBlob blobs(format_, text_);
    const bool jet4 = format_.version == JetVersion::Jet4;

    // MSysQueries
    QList<int32_t> queryIds;
    QList<QList<CellValue>> queryRows;
    for (const QuerySpec& q : spec_.queries) {
        queryIds.append(newId());
        queryRows += QueryRows::build(q, queryIds.last(), jet4);
    }
    const auto writeSystem = [&](int page, const char* name, const QList<ColumnSpec>& columns,
                                 const QList<QList<CellValue>>& rows) {
        const TableLayout layout(columns, format_, true, QString::fromLatin1(name));
        TableContent content;
        content.name = QString::fromLatin1(name);
        content.layout = &layout;
        content.rows = rows;
        content.systemTable = true;
        writer.write(page, content);
    };
    writeSystem(queriesPage, "MSysQueries", SystemTables::queries(format_.version), queryRows);
    writeSystem(acesPage, "MSysACEs", SystemTables::aces(), {});
    writeSystem(relationsPage, "MSysRelationships", SystemTables::relationships(), {});

    // MSysObjects rows
    const double created = HeaderPage::creationDate(spec_);
    QList<QList<CellValue>> objects;
    const auto object = [&](int32_t id, int32_t parent, const QString& name, int16_t type,
                            uint32_t flags, const QByteArray& props) {
        QList<CellValue> r(SystemTables::ObjectColumnCount);
        r[SystemTables::Id] = int64_t(id);
        r[SystemTables::ParentId] = int64_t(parent);
        r[SystemTables::Name] = name;
        r[SystemTables::Type] = int64_t(type);
        r[SystemTables::DateCreate] = created;
        r[SystemTables::DateUpdate] = created;
        r[SystemTables::Flags] = int64_t(int32_t(flags));
        if (!props.isEmpty()) r[SystemTables::LvProp] = props;
        objects.append(r);
        return objects.size() - 1;
    };
    const auto containerName = [](const char* n) { return QString::fromLatin1(n); };
    object(jet::kTablesContainerId, jet::kRootContainerId, containerName("Tables"),
           jet::kObjectContainer, jet::kFlagSystem, {});
    object(jet::kDatabasesContainerId, jet::kRootContainerId, containerName("Databases"),
           jet::kObjectContainer, jet::kFlagSystem, {});
    object(jet::kRelationshipsContainerId, jet::kRootContainerId, containerName("Relationships"),
           jet::kObjectContainer, jet::kFlagSystem, {});
    for (const char* n : kNamedContainers)
        object(newId(), jet::kRootContainerId, containerName(n), jet::kObjectContainer,
               jet::kFlagSystem, {});
    if (jet4)
        object(newId(), jet::kRootContainerId, containerName(kJet4Container), jet::kObjectContainer,
               jet::kFlagSystem, {});

    QList<PropertySpec> dbProps;
    const QString accessVersion =
        !spec_.accessVersion.isEmpty()
            ? spec_.accessVersion
            : QString::fromLatin1(jet4 ? kAccessVersionJet4 : kAccessVersionJet3);
    dbProps.append(PropertySpec::standard(QStringLiteral("AccessVersion"), accessVersion));
    dbProps += spec_.databaseProperties;
    object(jet::kDatabaseObjectId, jet::kDatabasesContainerId, QStringLiteral("MSysDb"),
           jet::kObjectDatabase, jet::kFlagSystem,
           blobs.build(dbProps, {}, QStringLiteral("MSysDb")));

    object(kCatalogPage, jet::kTablesContainerId, QStringLiteral("MSysObjects"), jet::kObjectTable,
           jet::kFlagSystem, {});
    object(acesPage, jet::kTablesContainerId, QStringLiteral("MSysACEs"), jet::kObjectTable,
           jet::kFlagSystem, {});
    object(queriesPage, jet::kTablesContainerId, QStringLiteral("MSysQueries"), jet::kObjectTable,
           jet::kFlagSystem, {});
    object(relationsPage, jet::kTablesContainerId, QStringLiteral("MSysRelationships"),
           jet::kObjectTable, jet::kFlagSystem, {});

    for (int i = 0; i < spec_.tables.size(); ++i) {
        const TableSpec& t = spec_.tables.at(i);
        uint32_t flags = t.extraFlags;
        if (t.system) flags |= jet::kFlagSystem;
        if (t.hidden) flags |= jet::kFlagHidden;
        if (t.temporary) flags |= jet::kFlagTemporary;
        object(tablePages.at(i), jet::kTablesContainerId, t.name, jet::kObjectTable, flags,
               blobs.build(t.properties, columnProperties(t.columns),
                           QStringLiteral("table ") + t.name));
    }
    for (int i = 0; i < spec_.links.size(); ++i) {
        const LinkSpec& l = spec_.links.at(i);
        const bool odbc = l.kind == LinkKind::Odbc;
        uint32_t flags = l.flags ? l.flags : (odbc ? jet::kFlagOdbcLink : jet::kFlagAccessLink);
        if (l.hidden) flags |= jet::kFlagHidden;
        const int row = object(odbc ? linkPages.at(i) : newId(), jet::kTablesContainerId, l.name,
                               odbc ? jet::kObjectOdbcLink : jet::kObjectLink, flags,
                               blobs.build(l.properties, columnProperties(l.columns),
                                           QStringLiteral("linked table ") + l.name));
        QList<CellValue>& r = objects[row];
        if (!l.database.isEmpty()) r[SystemTables::Database] = l.database;
        r[SystemTables::Connect] = l.connect;
        r[SystemTables::ForeignName] = l.foreignName.isEmpty() ? l.name : l.foreignName;
    }
    for (int i = 0; i < spec_.queries.size(); ++i) {
        const QuerySpec& q = spec_.queries.at(i);
        uint32_t flags = uint32_t(q.type) | q.extraFlags;
        if (q.name.startsWith(QLatin1String(kHiddenQueryPrefix))) flags |= jet::kFlagHiddenQuery;
        if (q.hidden) flags |= jet::kFlagHidden;
        object(queryIds.at(i), jet::kTablesContainerId, q.name, jet::kObjectQuery, flags,
               blobs.build(q.properties, {}, QStringLiteral("query ") + q.name));
    }
    writeSystem(kCatalogPage, "MSysObjects", SystemTables::objects(), objects);

    // User tables and the local definitions of ODBC links.
    for (int i = 0; i < spec_.tables.size(); ++i) {
        const TableSpec& t = spec_.tables.at(i);
        const TableLayout layout(t.columns, format_, false, t.name);
        TableContent content;
        content.name = t.name;
        content.layout = &layout;
        content.rows = t.rows;
        content.overflowRows = t.overflowRows;
        content.usageMap = t.usageMap;
        writer.write(tablePages.at(i), content);
    }
    for (int i = 0; i < spec_.links.size(); ++i) {
        const LinkSpec& l = spec_.links.at(i);
        if (l.kind != LinkKind::Odbc) continue;
        const TableLayout layout(l.columns, format_, false, l.name);
        TableContent content;
        content.name = l.name;
        content.layout = &layout;
        writer.write(linkPages.at(i), content);
    }
}

}  // namespace mkmdb
