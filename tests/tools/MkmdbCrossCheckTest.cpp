// Checks builder files with an independent reader: what Debian's mdbtools
// prints must match the description the file was built from.

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "MdbTools.h"
#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/DescriptionReader.h"
#include "tools/mkmdb/MacroWriter.h"
#include "tools/mkmdb/TableGenerator.h"
#include "tools/mkmdb/WriteError.h"

using namespace mkmdb;

namespace {

QString examplePath(JetVersion v) {
    return QStringLiteral(SKEMVAR_SOURCE_DIR "/tools/mkmdb/examples/features-%1.json")
        .arg(v == JetVersion::Jet3 ? QStringLiteral("jet3") : QStringLiteral("jet4"));
}

// mdb-schema's name for a column type (its "access" back end).
QString schemaType(const ColumnDesc& c) {
    switch (c.type) {
        case ColumnType::Boolean:
            return QStringLiteral("Boolean");
        case ColumnType::Byte:
            return QStringLiteral("Byte");
        case ColumnType::Integer:
            return QStringLiteral("Integer");
        case ColumnType::Long:
            return QStringLiteral("Long Integer");
        case ColumnType::Currency:
            return QStringLiteral("Currency");
        case ColumnType::Single:
            return QStringLiteral("Single");
        case ColumnType::Double:
            return QStringLiteral("Double");
        case ColumnType::DateTime:
            return QStringLiteral("DateTime");
        case ColumnType::Binary:
            return QStringLiteral("Binary");
        case ColumnType::Text:
            return QStringLiteral("Text (%1)").arg(c.size > 0 ? c.size : 50);
        case ColumnType::Memo:
            return QStringLiteral("Memo/Hyperlink (255)");
        case ColumnType::OLE:
            return QStringLiteral("OLE (255)");
        case ColumnType::GUID:
            return QStringLiteral("Replication ID");
        case ColumnType::Decimal:
            return QStringLiteral("Numeric (%1, %2)").arg(c.precision).arg(c.scale);
        case ColumnType::AccessObject:  // only in MSysAccessObjects, no user table
            return {};
    }
    return {};
}

bool requiredOf(const ColumnDesc& c) {
    for (const PropertyDesc& p : c.properties) {
        if (p.name == QLatin1String("Required")) return std::get<bool>(p.value);
    }
    return false;
}

// How mdb-prop prints a property value.
QString propText(const PropertyDesc& p) {
    if (const auto* b = std::get_if<bool>(&p.value))
        return *b ? QStringLiteral("yes") : QStringLiteral("no");
    if (const auto* i = std::get_if<int64_t>(&p.value)) return QString::number(*i);
    if (const auto* s = std::get_if<QString>(&p.value)) return *s;
    return {};
}

using PropBlocks = QMap<QString, QMap<QString, QString>>;

PropBlocks expectedProps(const TableDesc& t) {
    PropBlocks out;
    for (const PropertyDesc& p : t.properties) out[QStringLiteral("(none)")][p.name] = propText(p);
    for (const ColumnDesc& c : t.columns) {
        if (c.deleted) continue;
        for (const PropertyDesc& p : c.properties) out[c.name][p.name] = propText(p);
    }
    if (!out.isEmpty()) out[QStringLiteral("(none)")];  // the object chunk is always there
    return out;
}

PropBlocks parseProps(const QString& text) {
    PropBlocks out;
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("name: "))) {
            current = line.mid(6);
            out[current];
        } else if (line.startsWith(QLatin1Char('\t'))) {
            const int colon = int(line.indexOf(QLatin1String(": ")));
            out[current][line.mid(1, colon - 1)] = line.mid(colon + 2);
        }
    }
    return out;
}

// Columns per table as mdb-schema lists them: "name|type|NOT NULL".
QMap<QString, QStringList> parseSchema(const QString& text) {
    QMap<QString, QStringList> out;
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE \\[(.*)\\]$"));
    static const QRegularExpression column(
        QStringLiteral("^\\t\\[(.*)\\]\\t+(.*?)( NOT NULL)?,? ?$"));
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (auto m = table.match(line); m.hasMatch())
            current = m.captured(1);
        else if (auto c = column.match(line); c.hasMatch())
            out[current].append(c.captured(1) + "|" + c.captured(2) +
                                (c.captured(3).isEmpty() ? "" : "|NOT NULL"));
    }
    return out;
}

QStringList expectedSchema(const TableDesc& t) {
    QList<ColumnDesc> live;
    for (const ColumnDesc& c : t.columns) {
        if (!c.deleted) live.append(c);
    }
    // mdbtools lists columns by column number; unnumbered ones follow list order.
    QList<int> numbers;
    QSet<int> taken;
    for (const ColumnDesc& c : t.columns) {
        if (c.number >= 0) taken.insert(c.number);
    }
    int next = 0;
    QList<QPair<int, ColumnDesc>> numbered;
    for (const ColumnDesc& c : t.columns) {
        int n = c.number;
        if (n < 0) {
            while (taken.contains(next)) ++next;
            n = next;
            taken.insert(n);
        }
        if (!c.deleted) numbered.append({n, c});
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [n, c] : numbered) {
        const bool notNull = requiredOf(c) || c.type == ColumnType::Boolean;
        out.append(c.name + "|" + schemaType(c) + (notNull ? "|NOT NULL" : ""));
    }
    return out;
}

// A small CSV reader for mdb-export output (quotes doubled inside quotes).
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    Q_UNUSED(wasQuoted);
    return rows;
}

// The text mdb-export gives a value of the column types it prints plainly.
std::optional<QString> exportText(const ColumnDesc& c, const CellValue& v) {
    if (std::holds_alternative<std::monostate>(v))
        return c.type == ColumnType::Boolean ? QStringLiteral("0") : QString();
    switch (c.type) {
        case ColumnType::Boolean:
            return std::get<bool>(v) ? QStringLiteral("1") : QStringLiteral("0");
        case ColumnType::Byte:
        case ColumnType::Integer:
        case ColumnType::Long:
            return QString::number(std::get<int64_t>(v));
        case ColumnType::Text:
        case ColumnType::Memo:
            return std::get<QString>(v);
        case ColumnType::OLE:
        case ColumnType::Binary:
            return QString::fromLatin1(std::get<QByteArray>(v).toHex().toUpper());
        default:
            return std::nullopt;
    }
}

class MkmdbCrossCheck : public ::testing::TestWithParam<JetVersion> {
protected:
    void SetUp() override {
        if (!MdbTools::available()) GTEST_SKIP() << "mdbtools is not installed";
        ASSERT_TRUE(dir_.isValid());
    }
    QString write(const DatabaseDesc& desc, const QString& name) {
        const QString path = dir_.filePath(name);
        writeDatabase(desc, path);
        return path;
    }
    QTemporaryDir dir_;
};

TEST_P(MkmdbCrossCheck, ExampleMatchesItsDescription) {
    const DatabaseDesc desc = DescriptionReader::readFile(examplePath(GetParam()));
    ASSERT_EQ(desc.version, GetParam());
    const QString file = write(desc, QStringLiteral("example.mdb"));

    EXPECT_EQ(MdbTools::run("mdb-ver", {file}).trimmed(),
              GetParam() == JetVersion::Jet3 ? QStringLiteral("JET3") : QStringLiteral("JET4"));

    QStringList tables = {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"};
    for (const TableDesc& t : desc.tables) tables.append(t.name);
    EXPECT_EQ(MdbTools::lines("mdb-tables", {"-1", "-S", file}), tables);

    const auto schema = parseSchema(MdbTools::run("mdb-schema", {file}));
    for (const TableDesc& t : desc.tables) {
        if (t.system) continue;
        EXPECT_EQ(schema.value(t.name), expectedSchema(t)) << t.name.toStdString();
    }

    QStringList queries;
    for (const QueryDesc& q : desc.queries) queries.append(q.name);
    EXPECT_EQ(MdbTools::lines("mdb-queries", {"-1", file}), queries);

    for (const TableDesc& t : desc.tables) {
        const PropBlocks expected = expectedProps(t);
        if (expected.isEmpty()) continue;
        EXPECT_EQ(parseProps(MdbTools::run("mdb-prop", {file, t.name})), expected)
            << t.name.toStdString();
    }

    for (const TableDesc& t : desc.tables) {
        if (t.rows.isEmpty()) continue;
        const QList<QStringList> rows =
            parseCsv(MdbTools::run("mdb-export", {"-b", "hex", file, t.name}));
        ASSERT_EQ(rows.size(), t.rows.size() + 1) << t.name.toStdString();
        QList<ColumnDesc> live;
        for (const ColumnDesc& c : t.columns) {
            if (!c.deleted) live.append(c);
        }
        for (int r = 0; r < t.rows.size(); ++r) {
            for (int c = 0; c < live.size(); ++c) {
                const auto expected = exportText(live.at(c), t.rows.at(r).at(c));
                if (!expected) continue;
                const int at = int(rows.first().indexOf(live.at(c).name));
                ASSERT_GE(at, 0);
                EXPECT_EQ(rows.at(r + 1).value(at), *expected)
                    << t.name.toStdString() << " row " << r << " column "
                    << live.at(c).name.toStdString();
            }
        }
    }
}

TEST_P(MkmdbCrossCheck, SelectQueryTextComesFromMSysQueries) {
    const DatabaseDesc desc = DescriptionReader::readFile(examplePath(GetParam()));
    const QString file = write(desc, QStringLiteral("queries.mdb"));
    const QString sql = MdbTools::run("mdb-queries", {file, "qSelect"}).simplified();
    EXPECT_TRUE(sql.startsWith("SELECT Customers.CustomerID,Customers.CompanyName"))
        << sql.toStdString();
    EXPECT_TRUE(sql.contains("Customers")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("WHERE Customers.Country='Sweden'")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("ORDER BY Customers.CompanyName DESC")) << sql.toStdString();
}

// A catalog over many pages, long property blobs, and (separately) page
// encoding with a password and reference usage maps.
TEST_P(MkmdbCrossCheck, LargeCatalogEncodedPagesAndReferenceMaps) {
    GeneratorOptions options;
    options.tables = 80;
    options.fields = 6;
    options.rows = 3;
    DatabaseDesc desc;
    desc.version = GetParam();
    desc.tables = TableGenerator::tables(options);
    desc.tables[7].usageMap = UsageMapKind::Reference;
    desc.encodingKey = 0x5A17C0DE;
    desc.password = QStringLiteral("geheim");
    const QString file = write(desc, QStringLiteral("large.mdb"));

    const QStringList listed = MdbTools::lines("mdb-tables", {"-1", file});
    ASSERT_EQ(listed.size(), options.tables);
    EXPECT_EQ(listed.last(), desc.tables.last().name);
    EXPECT_EQ(parseProps(MdbTools::run("mdb-prop", {file, desc.tables.last().name})),
              expectedProps(desc.tables.last()));
    const QList<QStringList> rows =
        parseCsv(MdbTools::run("mdb-export", {file, desc.tables[7].name}));
    ASSERT_EQ(rows.size(), options.rows + 1);
    EXPECT_EQ(rows.at(3).at(1), QStringLiteral("row 3"));
}

// 200 columns need a definition over several pages in both versions.
TEST_P(MkmdbCrossCheck, WideTableDefinitionOverSeveralPages) {
    DatabaseDesc desc;
    desc.version = GetParam();
    TableDesc t;
    t.name = QStringLiteral("Wide");
    QList<CellValue> row;
    for (int i = 0; i < 200; ++i) {
        const bool text = i % 2 == 0;
        t.columns.append(ColumnDesc(QStringLiteral("A_rather_long_column_name_%1").arg(i),
                                    text ? ColumnType::Text : ColumnType::Long, 10));
        row.append(text ? CellValue(QStringLiteral("v%1").arg(i)) : CellValue(int64_t(i)));
    }
    t.rows = {row};
    desc.tables = {t};
    const QString file = write(desc, QStringLiteral("wide.mdb"));
    EXPECT_EQ(parseSchema(MdbTools::run("mdb-schema", {file})).value("Wide"), expectedSchema(t));
    const QList<QStringList> rows = parseCsv(MdbTools::run("mdb-export", {file, "Wide"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).value(198), "v198");
    EXPECT_EQ(rows.at(1).value(199), "199");
}

// The catalog rows as mdbtools exports them: object types, flags, link
// details, and the type rows of MSysQueries.
// mdbtools reads the storage table the builder adds for macros: the Scripts
// storage and each macro's Blob as written; and the macros' catalogue rows.
TEST_P(MkmdbCrossCheck, MacrosGoToTheStorageTableAndTheCatalog) {
    DatabaseDesc desc;
    desc.version = GetParam();
    MacroDesc m;
    m.name = QStringLiteral("AutoExec");
    m.grid = {{{}, {}, {}, QStringLiteral("RunCode"), {QStringLiteral("Go()")}}};
    desc.macros = {m};
    const QString file = write(desc, QStringLiteral("macros.mdb"));
    // Jet 3 files keep the tree in a compound file (MSysAccessObjects).
    if (GetParam() == JetVersion::Jet4) {
        const QList<QStringList> storage =
            parseCsv(MdbTools::run("mdb-export", {"-b", "hex", file, "MSysAccessStorage"}));
        ASSERT_FALSE(storage.isEmpty());
        const QStringList header = storage.first();
        const auto at = [&](const QStringList& r, const char* name) {
            return r.value(int(header.indexOf(QLatin1String(name))));
        };
        QMap<QString, QStringList> byName;
        for (const QStringList& r : storage.mid(1)) byName.insert(at(r, "Name"), r);
        ASSERT_TRUE(byName.contains("Scripts"));
        ASSERT_TRUE(byName.contains("0"));
        ASSERT_TRUE(byName.contains("Blob"));
        EXPECT_EQ(at(byName["0"], "ParentId"), at(byName["Scripts"], "Id"));
        EXPECT_EQ(at(byName["Blob"], "Lv"),
                  QString::fromLatin1(MacroWriter::blob(m).toHex().toUpper()));
    }
    const QList<QStringList> objects = parseCsv(MdbTools::run("mdb-export", {file, "MSysObjects"}));
    const QStringList o = objects.first();
    bool found = false;
    for (const QStringList& r : objects) {
        if (r.value(int(o.indexOf("Name"))) != QLatin1String("AutoExec")) continue;
        EXPECT_EQ(r.value(int(o.indexOf("Type"))), "-32766");
        found = true;
    }
    EXPECT_TRUE(found);
}

TEST_P(MkmdbCrossCheck, CatalogRowsCarryTypesFlagsAndLinks) {
    const DatabaseDesc desc = DescriptionReader::readFile(examplePath(GetParam()));
    const QString file = write(desc, QStringLiteral("catalog.mdb"));
    const QList<QStringList> objects = parseCsv(MdbTools::run("mdb-export", {file, "MSysObjects"}));
    ASSERT_FALSE(objects.isEmpty());
    const QStringList header = objects.first();
    const auto cell = [&](const QString& name, const char* column) -> QString {
        for (const QStringList& r : objects) {
            if (r.value(int(header.indexOf("Name"))) == name)
                return r.value(int(header.indexOf(column)));
        }
        ADD_FAILURE() << "no catalog row " << name.toStdString();
        return {};
    };
    const auto flags = [&](const QString& name) {
        return uint32_t(cell(name, "Flags").toLongLong());
    };

    for (const TableDesc& t : desc.tables) {
        EXPECT_EQ(cell(t.name, "Type"), "1") << t.name.toStdString();
        uint32_t expected = t.extraFlags;
        if (t.system) expected |= 0x80000000u;
        if (t.hidden) expected |= 0x8u;
        if (t.temporary) expected |= 0x1u;
        EXPECT_EQ(flags(t.name), expected) << t.name.toStdString();
    }
    for (const LinkDesc& l : desc.links) {
        const bool odbc = l.kind == LinkKind::Odbc;
        EXPECT_EQ(cell(l.name, "Type"), odbc ? "4" : "6");
        EXPECT_EQ(flags(l.name), odbc ? 0x20100000u : 0x00200000u);
        EXPECT_EQ(cell(l.name, "Database"), l.database);
        EXPECT_EQ(cell(l.name, "Connect"), l.connect);
        EXPECT_EQ(cell(l.name, "ForeignName"), l.foreignName);
        EXPECT_EQ(cell(l.name, "Id").toLongLong() < 0, !odbc)
            << "Access links have no local definition";
    }
    const QString tablesContainer = cell("Tables", "Id");
    QMap<QString, int> typeRowFlag;
    const QList<QStringList> queryRows =
        parseCsv(MdbTools::run("mdb-export", {file, "MSysQueries"}));
    const QStringList qHeader = queryRows.value(0);
    for (const QStringList& r : queryRows.mid(1)) {
        if (r.value(int(qHeader.indexOf("Attribute"))) == "1")
            typeRowFlag[r.value(int(qHeader.indexOf("ObjectId")))] =
                r.value(int(qHeader.indexOf("Flag"))).toInt();
    }
    const QMap<QueryType, int> kTypeRow = {
        {QueryType::Select, 1}, {QueryType::MakeTable, 2},   {QueryType::Append, 3},
        {QueryType::Update, 4}, {QueryType::Delete, 5},      {QueryType::Crosstab, 6},
        {QueryType::DDL, 7},    {QueryType::PassThrough, 8}, {QueryType::Union, 9}};
    for (const QueryDesc& q : desc.queries) {
        EXPECT_EQ(cell(q.name, "Type"), "5");
        EXPECT_EQ(cell(q.name, "ParentId"), tablesContainer);
        uint32_t expected = uint32_t(q.type);
        if (q.name.startsWith("~sq_")) expected |= 0x3u;
        if (q.hidden) expected |= 0x8u;
        EXPECT_EQ(flags(q.name), expected) << q.name.toStdString();
        EXPECT_EQ(typeRowFlag.value(cell(q.name, "Id")), kTypeRow.value(q.type))
            << q.name.toStdString();
    }
    QStringList userTables;
    for (const TableDesc& t : desc.tables) {
        if (!t.system) userTables.append(t.name);
    }
    EXPECT_EQ(MdbTools::lines("mdb-tables", {"-1", file}), userTables);
}

// Indexes and relationships as mdb-schema prints them: the primary key,
// descending and unique indexes, each relationship's cascades, and the
// relationship that is not enforced. (mdbtools also prints the rows of a
// dropped relationship, which are deleted rows: that one is not checked.)
TEST_P(MkmdbCrossCheck, IndexesAndRelationshipsAsMdbToolsReadsThem) {
    const QByteArray json = R"({
      "tables": [
        {"name": "Customers",
         "columns": [{"name": "ID", "type": "Long"}, {"name": "Name", "type": "Text", "size": 40},
                     {"name": "Country", "type": "Text", "size": 20}],
         "indexes": [{"name": "PrimaryKey", "columns": ["ID"], "primary": true},
                     {"name": "ByCountry", "columns": [{"name": "Country", "descending": true}, "Name"],
                      "ignoreNulls": true},
                     {"name": "UniqueName", "columns": ["Name"], "unique": true, "required": true}]},
        {"name": "Orders",
         "columns": [{"name": "OrderID", "type": "Long"}, {"name": "CustomerID", "type": "Long"},
                     {"name": "Seller", "type": "Long"}, {"name": "Country", "type": "Text", "size": 20},
                     {"name": "Name", "type": "Text", "size": 40}],
         "indexes": [{"name": "PrimaryKey", "columns": ["OrderID"], "primary": true}]}
      ],
      "relations": [
        {"name": "Gone", "table": "Customers", "foreignTable": "Orders", "fields": [["ID", "Seller"]],
         "deleted": true},
        {"name": "CustomersOrders", "table": "Customers", "foreignTable": "Orders",
         "fields": [["ID", "CustomerID"]], "attributes": ["deleteCascade", "updateCascade"]},
        {"name": "ByPlace", "table": "Customers", "foreignTable": "Orders",
         "fields": [["Country", "Country"], ["Name", "Name"]], "attributes": 4097},
        {"name": "Sellers", "table": "Customers", "foreignTable": "Orders", "fields": [["ID", "Seller"]],
         "attributes": ["dontEnforce", "left"]}
      ]})";
    DatabaseDesc desc = DescriptionReader::parse(json, QStringLiteral("keys.json"));
    desc.version = GetParam();
    const QString file = write(desc, QStringLiteral("keys.mdb"));
    const QStringList lines =
        MdbTools::lines("mdb-schema", {"--indexes", "--relations", file, "mysql"});
    const char* const expected[] = {
        "ALTER TABLE `Customers` ADD PRIMARY KEY (`ID`);",
        "ALTER TABLE `Customers` ADD INDEX `ByCountry` (`Country` DESC, `Name`);",
        "ALTER TABLE `Customers` ADD UNIQUE INDEX `UniqueName` (`Name`);",
        "ALTER TABLE `Orders` ADD PRIMARY KEY (`OrderID`);",
        "ALTER TABLE `Orders` ADD CONSTRAINT `Orders_CustomerID_fk` FOREIGN KEY (`CustomerID`) "
        "REFERENCES `Customers`(`ID`) ON UPDATE CASCADE ON DELETE CASCADE;",
        "-- Relationship from `Orders` (`Seller`) to `Customers`(`ID`) does not enforce integrity.",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line)))
            << line << "\n"
            << lines.join(QLatin1Char('\n')).toStdString();
    }
    // The two-column relationship, one-to-one with cascading deletes:
    // mdbtools prints a line per column pair.
    for (const char* column : {"Country", "Name"}) {
        const QString line = QStringLiteral(
                                 "ALTER TABLE `Orders` ADD CONSTRAINT `Orders_%1_fk` FOREIGN KEY "
                                 "(`%1`) REFERENCES `Customers`(`%1`) ON DELETE CASCADE;")
                                 .arg(QString::fromLatin1(column));
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    }
    // No foreign-key index shows as an index of its own.
    EXPECT_TRUE(lines.filter(QStringLiteral("ADD INDEX `CustomersOrders`")).isEmpty());
}

// A description naming a column or table that is not there is refused.
TEST_P(MkmdbCrossCheck, KeysNamingWhatIsNotThereAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"tables": [{"name": "T", "columns": [{"name": "A", "type": "Long"}],
             "indexes": [{"name": "X", "columns": ["B"]}]}]})",
         "table T, index X: no column \"B\""},
        {R"({"tables": [{"name": "T", "columns": [{"name": "A", "type": "Long"}]}],
             "relations": [{"name": "R", "table": "T", "foreignTable": "U", "fields": [["A", "A"]]}]})",
         "relationship R: no local table \"U\""},
        {R"({"tables": [{"name": "T", "columns": [{"name": "A", "type": "Long"}],
             "indexes": [{"name": "X", "columns": ["A","A","A","A","A","A","A","A","A","A","A"]}]}]})",
         "an index holds 1 to 10 columns, not 11"},
        {R"({"relations": [{"name": "R", "table": "T", "foreignTable": "U", "attributes": ["sideways"]}]})",
         "unknown attribute \"sideways\""},
    };
    for (const auto& [json, message] : cases) {
        try {
            DatabaseDesc desc = DescriptionReader::parse(json, QStringLiteral("bad.json"));
            desc.version = GetParam();
            write(desc, QStringLiteral("bad.mdb"));
            ADD_FAILURE() << "accepted: " << json;
        } catch (const WriteError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(message))) << e.text().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, MkmdbCrossCheck,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return info.param == JetVersion::Jet3 ? std::string("Jet3")
                                                                   : std::string("Jet4");
                         });

}  // namespace
