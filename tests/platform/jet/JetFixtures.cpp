#include "tests/platform/jet/JetFixtures.h"

#include "platform/jet/MemoryPageSource.h"
#include "platform/jet/RowDecoder.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace jettest {

using mkmdb::CellValue;
using mkmdb::ColumnDesc;
using mkmdb::ColumnType;
using mkmdb::PropertyDesc;
using mkmdb::QueryDesc;
using mkmdb::QueryType;
using mkmdb::TableDesc;

namespace {

PropertyDesc prop(const char* name, const CellValue& value) {
    return PropertyDesc::standard(QString::fromUtf8(name), value);
}

ColumnDesc col(const char* name, ColumnType type, int size = 0, QList<PropertyDesc> props = {}) {
    ColumnDesc c(QString::fromUtf8(name), type, size);
    c.properties = std::move(props);
    return c;
}

QString repeated(const char* piece, int times) {
    QString out;
    for (int k = 0; k < times; ++k) out += QString::fromLatin1(piece);
    return out;
}

TableDesc customers() {
    TableDesc t;
    t.name = QStringLiteral("Customers");
    t.properties = {prop("Description", QStringLiteral("Everyone who buys"))};
    ColumnDesc id = col("ID", ColumnType::Long, 0, {prop("Caption", QStringLiteral("Number"))});
    id.autoNumber = true;
    t.columns = {
        id,
        col("Name", ColumnType::Text, 40,
            {prop("Caption", QStringLiteral("Company")),
             prop("Description", QStringLiteral("Registered name")), prop("Required", true),
             prop("AllowZeroLength", false), prop("DefaultValue", QStringLiteral("\"Unknown\"")),
             prop("ValidationRule", QStringLiteral("Len([Name])>1")),
             prop("ValidationText", QStringLiteral("Too short")),
             prop("DisplayControl", int64_t(109))}),
        col("Country", ColumnType::Text, 20,
            {prop("DisplayControl", int64_t(111)),
             prop("RowSourceType", QStringLiteral("Value List")),
             prop("RowSource", QStringLiteral("\"Sweden\";\"Norway\"")),
             prop("AllowZeroLength", true)}),
        col("Notes", ColumnType::Memo),
        col("Photo", ColumnType::OLE),
        col("Active", ColumnType::Boolean, 0, {prop("DisplayControl", int64_t(106))}),
        col("Price", ColumnType::Currency),
        // A stored property without a value: reading it gives null.
        col("Odd", ColumnType::Long, 0,
            {PropertyDesc{QStringLiteral("Weight"), ColumnType::Long, {}, true},
             prop("Format", QString())}),
    };
    t.rows = {
        {int64_t(1), QStringLiteral("Alfreds"), QStringLiteral("Sweden"), shortNote(), CellValue{},
         true, 12.5, int64_t(7)},
        {int64_t(2), QStringLiteral("Berglunds"), QStringLiteral("Norway"), mediumNote(),
         QByteArray(300, '\x11'), false, CellValue{}, CellValue{}},
        {int64_t(3), QStringLiteral("Chop-suey"), CellValue{}, longNote(), QByteArray(9000, '\x22'),
         true, 0.0, int64_t(-1)},
        {int64_t(4), QStringLiteral("Du monde"), QStringLiteral("Norway"), QString(), CellValue{},
         false, 1.0, int64_t(4)},
    };
    t.overflowRows = {3};
    t.usageMap = mkmdb::UsageMapKind::Reference;
    mkmdb::IndexDesc key;
    key.name = QStringLiteral("PrimaryKey");
    key.columns = {{QStringLiteral("ID"), false}};
    key.primary = true;
    mkmdb::IndexDesc byCountry;
    byCountry.name = QStringLiteral("ByCountry");
    byCountry.columns = {{QStringLiteral("Country"), true}, {QStringLiteral("Name"), false}};
    byCountry.ignoreNulls = true;
    mkmdb::IndexDesc uniqueName;
    uniqueName.name = QStringLiteral("UniqueName");
    uniqueName.columns = {{QStringLiteral("Name"), false}};
    uniqueName.unique = true;
    uniqueName.required = true;
    t.indexes = {key, byCountry, uniqueName};
    return t;
}

TableDesc reordered() {
    // Design order differs from column number order.
    TableDesc t;
    t.name = QStringLiteral("Reordered");
    ColumnDesc third = col("Third", ColumnType::Text, 10);
    third.number = 2;
    ColumnDesc first = col("First", ColumnType::Long);
    first.number = 0;
    ColumnDesc gone = col("Gone", ColumnType::Text, 10);
    gone.deleted = true;
    gone.number = 3;
    ColumnDesc second = col("Second", ColumnType::Text, 10);
    second.number = 1;
    t.columns = {third, first, gone, second};
    t.rows = {{QStringLiteral("c"), int64_t(1), QStringLiteral("b")}};
    return t;
}

TableDesc simple(const char* name) {
    TableDesc t;
    t.name = QString::fromUtf8(name);
    t.columns = {col("X", ColumnType::Long)};
    return t;
}

QueryDesc query(const char* name, QueryType type) {
    QueryDesc q;
    q.name = QString::fromUtf8(name);
    q.type = type;
    q.tables = {QStringLiteral("Customers")};
    q.columns = {QStringLiteral("Name")};
    if (type == QueryType::Append || type == QueryType::MakeTable)
        q.target = QStringLiteral("Other");
    if (type == QueryType::Update) q.columns = {QStringLiteral("Name = \"x\"")};
    if (type == QueryType::DDL) q.sql = QStringLiteral("CREATE TABLE T (X LONG)");
    if (type == QueryType::PassThrough) {
        q.sql = QStringLiteral("SELECT 1");
        q.connect = QStringLiteral("ODBC;DSN=x;");
    }
    if (type == QueryType::Union) {
        q.tables = {QStringLiteral("SELECT Name FROM Customers"),
                    QStringLiteral("SELECT X FROM Plain")};
        q.columns = {};
    }
    if (type == QueryType::Crosstab) {
        q.columns = {QStringLiteral("Name"), QStringLiteral("Count(ID)")};
        q.groupBy = {QStringLiteral("Name")};
        q.pivot = QStringLiteral("Kind");
    }
    return q;
}

}  // namespace

QString shortNote() {
    return QStringLiteral("short note");
}
QString mediumNote() {
    return repeated("A note that fills one long-value row. ", 20);
}
QString longNote() {
    return repeated("Several pages of text \xe9. ", 800);
}

mkmdb::DatabaseDesc fixtureDesc(mkmdb::JetVersion version) {
    mkmdb::DatabaseDesc s;
    s.version = version;
    TableDesc system = simple("MSysExtra");
    system.system = true;
    TableDesc temporary = simple("~TMPCLP1");
    temporary.temporary = true;
    TableDesc hidden = simple("Hidden");
    hidden.hidden = true;
    s.tables = {customers(), reordered(), simple("Plain"), simple("\xc3\x84rger-Liste"),
                system,      temporary,   hidden};
    mkmdb::LinkDesc access;
    access.name = QStringLiteral("LinkedAccess");
    access.kind = mkmdb::LinkKind::Access;
    access.database = QStringLiteral("C:\\data\\source.mdb");
    access.foreignName = QStringLiteral("Remote");
    mkmdb::LinkDesc odbc;
    odbc.name = QStringLiteral("LinkedOdbc");
    odbc.kind = mkmdb::LinkKind::Odbc;
    odbc.connect = QStringLiteral("ODBC;DSN=x;UID=u;PWD=secret;");
    odbc.columns = {col("R", ColumnType::Long)};
    s.links = {access, odbc};
    const auto relation = [](const char* name, const char* table, const char* foreignTable,
                             const char* column, const char* foreignColumn, int32_t attributes) {
        mkmdb::RelationDesc r;
        r.name = QString::fromLatin1(name);
        r.table = QString::fromLatin1(table);
        r.foreignTable = QString::fromLatin1(foreignTable);
        r.fields = {{QString::fromLatin1(column), QString::fromLatin1(foreignColumn)}};
        r.attributes = attributes;
        return r;
    };
    using R = mkmdb::RelationDesc;
    // A dropped relationship's rows stay behind as deleted rows, before the
    // live ones; one relationship touches a system table.
    mkmdb::RelationDesc dropped = relation("Dropped", "Customers", "Plain", "ID", "X", 0);
    dropped.deleted = true;
    s.relations = {
        dropped,
        relation("CustomersReordered", "Customers", "Reordered", "ID", "First",
                 R::kUpdateCascade | R::kDeleteCascade),
        relation("CustomersPlain", "Customers", "Plain", "ID", "X", R::kDontEnforce | R::kLeftJoin),
        relation("CustomersExtra", "Customers", "MSysExtra", "ID", "X", R::kDontEnforce)};
    s.queries = {query("qSelect", QueryType::Select), query("qCross", QueryType::Crosstab),
                 query("qDelete", QueryType::Delete), query("qUpdate", QueryType::Update),
                 query("qAppend", QueryType::Append), query("qMake", QueryType::MakeTable),
                 query("qDdl", QueryType::DDL),       query("qPass", QueryType::PassThrough),
                 query("qUnion", QueryType::Union),   query("~sq_fCustomers", QueryType::Select)};
    return s;
}

QByteArray fixtureBytes(mkmdb::JetVersion version) {
    return mkmdb::buildDatabase(fixtureDesc(version));
}

std::shared_ptr<jet::JetDatabase> openBytes(const QByteArray& bytes, const QString& name,
                                            const QString& password) {
    return std::make_shared<jet::JetDatabase>(std::make_unique<jet::MemoryPageSource>(name, bytes),
                                              password);
}

void walkAll(jet::JetDatabase& db) {
    for (const jet::CatalogEntry* e : db.tables()) {
        db.properties(*e);
        if (!e->hasTableDefinition()) continue;
        const jet::TableDefinition& t = db.tableDefinition(*e);
        db.forEachRow(*e, [&](const jet::RowDecoder& row) {
            for (const jet::ColumnDefinition& c : t.columns()) row.value(c);
        });
        db.indexes(*e);
    }
    for (const jet::CatalogEntry* q : db.queries()) db.properties(*q);
    db.relationships();
}

const jet::CatalogEntry* entry(const jet::JetDatabase& db, const QString& name) {
    for (const jet::CatalogEntry& e : db.catalog()) {
        if ((e.isTable() || e.isQuery()) && e.name == name) return &e;
    }
    return nullptr;
}

const char* versionName(mkmdb::JetVersion version) {
    return version == mkmdb::JetVersion::Jet3 ? "Jet3" : "Jet4";
}

}  // namespace jettest
