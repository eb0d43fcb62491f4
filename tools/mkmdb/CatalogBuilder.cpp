#include "tools/mkmdb/CatalogBuilder.h"

#include <QSet>
#include <algorithm>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/HeaderPage.h"
#include "tools/mkmdb/MacroWriter.h"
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
// MSysObjects.Type of a form and of a report.
constexpr int32_t kObjectForm = -32768;
constexpr int32_t kObjectReport = -32764;
constexpr int16_t kObjectMacro = -32766;  // a named macro of the Scripts container

const char* const kNamedContainers[] = {"Forms", "Reports", "Scripts", "Modules", "SysRel"};
constexpr char kJet4Container[] = "DataAccessPages";

QList<PropertyBlob::ColumnProperties> columnProperties(const QList<ColumnDesc>& columns) {
    QList<PropertyBlob::ColumnProperties> out;
    QList<PropertyBlob::ColumnProperties> later;  // second and further blocks
    for (const ColumnDesc& c : columns) {
        if (c.deleted || c.properties.isEmpty()) continue;
        const qsizetype blocks = std::clamp<qsizetype>(c.propertyBlocks, 1, c.properties.size());
        const qsizetype per = (c.properties.size() + blocks - 1) / blocks;
        for (qsizetype b = 0; b * per < c.properties.size(); ++b) {
            (b == 0 ? out : later).append({c.name, c.properties.mid(b * per, per)});
        }
    }
    return out + later;
}
}  // namespace

CatalogBuilder::CatalogBuilder(const DatabaseDesc& desc, const JetWriterFormat& format,
                               const TextEncoder& text, PageStore& store)
    : desc_(desc), format_(format), text_(text), store_(store), nextId_(jet::kNonTableIdBase) {}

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
    for (const TableDesc& t : desc_.tables) check(tables, t.name, "table");
    for (const LinkDesc& l : desc_.links) check(tables, l.name, "table");
    for (const QueryDesc& q : desc_.queries) check(queries, q.name, "query");
    QSet<QString> macros;
    for (const MacroDesc& m : desc_.macros) check(macros, m.name, "macro");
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

// Definition pages come first: the catalog ids of local tables are these page numbers.
void CatalogBuilder::reservePages() {
    while (store_.count() <= kCatalogPage) store_.allocate();
    acesPage_ = store_.allocate();
    queriesPage_ = store_.allocate();
    relationsPage_ = store_.allocate();
    for (int i = 0; i < desc_.tables.size(); ++i) tablePages_.append(store_.allocate());
    for (const LinkDesc& l : desc_.links)
        linkPages_.append(l.kind == LinkKind::Odbc ? store_.allocate() : 0);
}

void CatalogBuilder::writeSystemTable(int page, const char* name, const QList<ColumnDesc>& columns,
                                      const QList<QList<CellValue>>& rows,
                                      const QList<int>& deletedRows) {
    const TableLayout layout(columns, format_, true, QString::fromLatin1(name));
    TableContent content;
    content.name = QString::fromLatin1(name);
    content.layout = &layout;
    content.rows = rows;
    content.deletedRows = deletedRows;
    content.systemTable = true;
    writer_->write(page, content);
}

// One row per column pair, in the order of the description; a deleted
// relationship's rows are written as deleted rows.
void CatalogBuilder::writeRelationships() {
    QList<QList<CellValue>> rows;
    QList<int> deleted;
    for (const RelationDesc& r : desc_.relations) {
        if (r.name.isEmpty()) throw WriteError(QStringLiteral("a relationship without a name"));
        if (r.fields.isEmpty())
            throw WriteError(QStringLiteral("relationship %1 pairs no columns").arg(r.name));
        for (int k = 0; k < r.fields.size(); ++k) {
            if (r.deleted) deleted.append(int(rows.size()));
            rows.append({int64_t(r.fields.size()), int64_t(r.attributes), int64_t(k),
                         r.fields.at(k).second, r.foreignTable, r.fields.at(k).first, r.table,
                         r.name});
        }
    }
    writeSystemTable(relationsPage_, "MSysRelationships", SystemTables::relationships(), rows,
                     deleted);
}

void CatalogBuilder::addContainersAndDatabase(CatalogRows& rows) {
    const bool jet4 = format_.version == JetVersion::Jet4;
    const auto container = [&](int32_t id, const char* name) {
        rows.add(id, jet::kRootContainerId, QString::fromLatin1(name), jet::kObjectContainer,
                 jet::kFlagSystem);
    };
    container(jet::kTablesContainerId, "Tables");
    container(jet::kDatabasesContainerId, "Databases");
    container(jet::kRelationshipsContainerId, "Relationships");
    for (const char* n : kNamedContainers) {
        const int32_t id = newId();
        container(id, n);
        if (QLatin1String(n) == QLatin1String("Forms")) formsContainer_ = id;
        if (QLatin1String(n) == QLatin1String("Reports")) reportsContainer_ = id;
        if (QLatin1String(n) == QLatin1String("Scripts")) scriptsContainer_ = id;
    }
    if (jet4) container(newId(), kJet4Container);

    QList<PropertyDesc> props;
    const QString accessVersion =
        !desc_.accessVersion.isEmpty()
            ? desc_.accessVersion
            : QString::fromLatin1(jet4 ? kAccessVersionJet4 : kAccessVersionJet3);
    props.append(PropertyDesc::standard(QStringLiteral("AccessVersion"), accessVersion));
    props += desc_.databaseProperties;
    const PropertyBlob blobs(format_, text_);
    rows.add(jet::kDatabaseObjectId, jet::kDatabasesContainerId, QStringLiteral("MSysDb"),
             jet::kObjectDatabase, jet::kFlagSystem,
             blobs.build(props, {}, QStringLiteral("MSysDb")));
}

void CatalogBuilder::addObjects(CatalogRows& rows, const QList<int32_t>& queryIds) {
    const PropertyBlob blobs(format_, text_);
    const auto systemTable = [&](int32_t id, const char* name) {
        rows.add(id, jet::kTablesContainerId, QString::fromLatin1(name), jet::kObjectTable,
                 jet::kFlagSystem);
    };
    systemTable(kCatalogPage, "MSysObjects");
    systemTable(acesPage_, "MSysACEs");
    systemTable(queriesPage_, "MSysQueries");
    systemTable(relationsPage_, "MSysRelationships");

    for (int i = 0; i < desc_.tables.size(); ++i) {
        const TableDesc& t = desc_.tables.at(i);
        uint32_t flags = t.extraFlags;
        if (t.system) flags |= jet::kFlagSystem;
        if (t.hidden) flags |= jet::kFlagHidden;
        if (t.temporary) flags |= jet::kFlagTemporary;
        const int at =
            rows.add(tablePages_.at(i), jet::kTablesContainerId, t.name, jet::kObjectTable, flags,
                     blobs.build(t.properties, columnProperties(t.columns),
                                 QStringLiteral("table ") + t.name));
        if (!t.dataMacros.isEmpty()) {
            if (format_.version != JetVersion::Jet4)
                throw WriteError(QStringLiteral("table %1: data macros need the jet4 layout "
                                                "(Access 2010 and later)")
                                     .arg(t.name));
            rows.row(at)[SystemTables::LvExtra] = MacroWriter::dataMacros(t.dataMacros);
        }
    }
    for (const MacroDesc& m : desc_.macros) {
        const int at = rows.add(newId(), scriptsContainer_, m.name, kObjectMacro, 0);
        if (m.inCatalog) rows.row(at)[SystemTables::LvExtra] = MacroWriter::blob(m);
    }
    for (int i = 0; i < desc_.links.size(); ++i) {
        const LinkDesc& l = desc_.links.at(i);
        const bool odbc = l.kind == LinkKind::Odbc;
        uint32_t flags = l.flags ? l.flags : (odbc ? jet::kFlagOdbcLink : jet::kFlagAccessLink);
        if (l.hidden) flags |= jet::kFlagHidden;
        const int at = rows.add(odbc ? linkPages_.at(i) : newId(), jet::kTablesContainerId, l.name,
                                odbc ? jet::kObjectOdbcLink : jet::kObjectLink, flags,
                                blobs.build(l.properties, columnProperties(l.columns),
                                            QStringLiteral("linked table ") + l.name));
        QList<CellValue>& r = rows.row(at);
        if (!l.database.isEmpty()) r[SystemTables::Database] = l.database;
        r[SystemTables::Connect] = l.connect;
        r[SystemTables::ForeignName] = l.foreignName.isEmpty() ? l.name : l.foreignName;
    }
    for (const FormDesc& f : desc_.forms) {
        rows.add(newId(), formsContainer_, f.name, kObjectForm, 0);
    }
    for (const FormDesc& r : desc_.reports) {
        rows.add(newId(), reportsContainer_, r.name, kObjectReport, 0);
    }
    for (int i = 0; i < desc_.queries.size(); ++i) {
        const QueryDesc& q = desc_.queries.at(i);
        uint32_t flags = uint32_t(q.type) | q.extraFlags;
        if (q.name.startsWith(QLatin1String(kHiddenQueryPrefix))) flags |= jet::kFlagHiddenQuery;
        if (q.hidden) flags |= jet::kFlagHidden;
        rows.add(queryIds.at(i), jet::kTablesContainerId, q.name, jet::kObjectQuery, flags,
                 blobs.build(q.properties, {}, QStringLiteral("query ") + q.name));
    }
}

// User tables and the local definitions of ODBC links.
void CatalogBuilder::writeUserTables() {
    for (int i = 0; i < desc_.tables.size(); ++i) {
        const TableDesc& t = desc_.tables.at(i);
        const TableLayout layout(t.columns, format_, false, t.name);
        TableContent content;
        content.name = t.name;
        content.layout = &layout;
        content.rows = t.rows;
        content.overflowRows = t.overflowRows;
        content.usageMap = t.usageMap;
        content.indexes = &indexes_.at(i);
        writer_->write(tablePages_.at(i), content);
    }
    for (int i = 0; i < desc_.links.size(); ++i) {
        const LinkDesc& l = desc_.links.at(i);
        if (l.kind != LinkKind::Odbc) continue;
        const TableLayout layout(l.columns, format_, false, l.name);
        TableContent content;
        content.name = l.name;
        content.layout = &layout;
        writer_->write(linkPages_.at(i), content);
    }
}

void CatalogBuilder::build() {
    checkNames();
    reservePages();
    writeGlobalUsageMap();
    RowPageWriter maps(store_, format_, 0);
    TableWriter writer(
        {store_, format_, text_, maps, desc_.sortOrder, desc_.sortVersion, desc_.codePage});
    writer_ = &writer;

    QList<int32_t> queryIds;
    QList<QList<CellValue>> queryRows;
    const bool jet4 = format_.version == JetVersion::Jet4;
    for (const QueryDesc& q : desc_.queries) {
        queryIds.append(newId());
        queryRows += QueryRows::build(q, queryIds.last(), jet4);
    }
    writeSystemTable(queriesPage_, "MSysQueries", SystemTables::queries(format_.version),
                     queryRows);
    writeSystemTable(acesPage_, "MSysACEs", SystemTables::aces(), {});
    indexes_ = IndexLayout::build(desc_, tablePages_, format_);
    writeRelationships();

    CatalogRows objects(HeaderPage::creationDate(desc_));
    addContainersAndDatabase(objects);
    addObjects(objects, queryIds);
    writeSystemTable(kCatalogPage, "MSysObjects", SystemTables::objects(), objects.rows());
    writeUserTables();
    writer_ = nullptr;
}

}  // namespace mkmdb
