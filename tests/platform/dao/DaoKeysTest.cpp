// TableDef.Indexes, Database.Relations and the links of TableDefs through
// DAO, on builder-made Jet 3 and Jet 4 files.
#include <QStringList>

#include "platform/automation/Variant.h"
#include "platform/jet/JetFormat.h"
#include "tests/platform/dao/ServerFixture.h"
#include "tests/platform/jet/DamagedBytes.h"

using automation::Variant;
using mkmdb::JetVersion;

namespace {

class DaoKeysTest : public daotest::ServerFixture {
protected:
    Variant open(const QString& path) {
        Variant engine = automation::createOleObject(QStringLiteral("DAO.DBEngine.36"));
        return engine.call(QStringLiteral("OpenDatabase"), {path, false, true, QString()});
    }
    static QStringList names(const Variant& collection) {
        QStringList out;
        const std::int64_t n = collection.get(QStringLiteral("Count")).toInt();
        for (std::int64_t i = 0; i < n; ++i) {
            out << collection.get(QStringLiteral("Item"), i).get(QStringLiteral("Name")).toText();
        }
        return out;
    }
    Variant table(const Variant& db, const char* name) {
        return db.get(QStringLiteral("TableDefs"), QString::fromLatin1(name));
    }
    // The flags of an index as a word each, and its fields with "-" for descending.
    static QString describe(const Variant& index) {
        QStringList words;
        for (const char* flag : {"Primary", "Unique", "IgnoreNulls", "Required", "Foreign"}) {
            if (index.get(QString::fromLatin1(flag)).toInt() != 0)
                words << QString::fromLatin1(flag);
        }
        const Variant fields = index.get(QStringLiteral("Fields"));
        for (std::int64_t k = 0; k < fields.get(QStringLiteral("Count")).toInt(); ++k) {
            const Variant f = fields.get(QStringLiteral("Item"), k);
            const bool descending = (f.get(QStringLiteral("Attributes")).toInt() & 0x1) != 0;
            words << (descending ? QStringLiteral("-") : QString()) +
                         f.get(QStringLiteral("Name")).toText();
        }
        return words.join(QLatin1Char(' '));
    }
};

TEST_P(DaoKeysTest, IndexesListedWithFlagsAndFieldsButNotThePrimarySideOfARelationship) {
    Variant db = open(path_);
    const Variant indexes = table(db, "Customers").get(QStringLiteral("Indexes"));
    EXPECT_EQ(names(indexes), QStringList({"PrimaryKey", "ByCountry", "UniqueName"}));
    EXPECT_EQ(describe(indexes.get(QStringLiteral("Item"), QStringLiteral("primarykey"))),
              QStringLiteral("Primary Unique Required ID"));
    EXPECT_EQ(
        describe(
            table(db, "Customers").get(QStringLiteral("Indexes"), QStringLiteral("ByCountry"))),
        QStringLiteral("IgnoreNulls -Country Name"));
    EXPECT_EQ(describe(indexes.get(QStringLiteral("Item"), 2)),
              QStringLiteral("Unique Required Name"));
    const Variant foreign = table(db, "Reordered").get(QStringLiteral("Indexes"));
    EXPECT_EQ(names(foreign), QStringList({"CustomersReordered"}));
    EXPECT_EQ(describe(foreign.get(QStringLiteral("Item"), 0)), QStringLiteral("Foreign First"));
    // A link to another Access file has no indexes here; tables without any
    // have an empty collection.
    EXPECT_EQ(table(db, "LinkedAccess")
                  .get(QStringLiteral("Indexes"))
                  .get(QStringLiteral("Count"))
                  .toInt(),
              0);
    EXPECT_EQ(
        table(db, "Plain").get(QStringLiteral("Indexes")).get(QStringLiteral("Count")).toInt(), 0);
    EXPECT_EQ(failure([&] { indexes.get(QStringLiteral("Item"), QStringLiteral("Nope")); }),
              QStringLiteral("Item not found in this collection."));
}

TEST_P(DaoKeysTest, RelationsWithTablesAttributesAndFieldPairsLeavingSystemTablesOut) {
    Variant db = open(path_);
    const Variant relations = db.get(QStringLiteral("Relations"));
    // "Dropped" left deleted rows only; "CustomersExtra" touches MSysExtra.
    EXPECT_EQ(names(relations), QStringList({"CustomersReordered", "CustomersPlain"}));
    const Variant r = db.get(QStringLiteral("Relations"), QStringLiteral("customersreordered"));
    EXPECT_EQ(r.get(QStringLiteral("Table")).toText(), QStringLiteral("Customers"));
    EXPECT_EQ(r.get(QStringLiteral("ForeignTable")).toText(), QStringLiteral("Reordered"));
    EXPECT_EQ(r.get(QStringLiteral("Attributes")).toInt(), 0x1100);
    const Variant field = r.get(QStringLiteral("Fields"), 0);
    EXPECT_EQ(field.get(QStringLiteral("Name")).toText(), QStringLiteral("ID"));
    EXPECT_EQ(field.get(QStringLiteral("ForeignName")).toText(), QStringLiteral("First"));
    EXPECT_EQ(relations.get(QStringLiteral("Item"), 1).get(QStringLiteral("Attributes")).toInt(),
              0x1000002);
}

TEST_P(DaoKeysTest, LinksGiveTheirSourceAndConnectWithoutThePassword) {
    Variant db = open(path_);
    const Variant access = table(db, "LinkedAccess");
    EXPECT_EQ(access.get(QStringLiteral("Connect")).toText(),
              QStringLiteral(";DATABASE=C:\\data\\source.mdb"));
    EXPECT_EQ(access.get(QStringLiteral("SourceTableName")).toText(), QStringLiteral("Remote"));
    const Variant odbc = table(db, "LinkedOdbc");
    EXPECT_EQ(odbc.get(QStringLiteral("Connect")).toText(),
              QStringLiteral("ODBC;DSN=x;UID=u;PWD=***;"));
    EXPECT_EQ(odbc.get(QStringLiteral("SourceTableName")).toText(), QStringLiteral("LinkedOdbc"));
    EXPECT_EQ(table(db, "Customers").get(QStringLiteral("Connect")).toText(), QString());

    // A link to a password-protected Access file keeps its connect text
    // first, its password hidden.
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.links[0].connect = QStringLiteral("MS Access;PWD=Sesam");
    const Variant locked = table(open(write(desc, QStringLiteral("links.mdb"))), "LinkedAccess");
    EXPECT_EQ(locked.get(QStringLiteral("Connect")).toText(),
              QStringLiteral("MS Access;PWD=***;DATABASE=C:\\data\\source.mdb"));
}

// Damage in the index entries fails Indexes (naming the file and the
// table), not Fields; damage in a relationship's rows fails Relations.
TEST_P(DaoKeysTest, DamageFailsTheMemberWithTheFileAndTheObject) {
    const jet::JetFormat& f =
        GetParam() == JetVersion::Jet3 ? jet::JetFormat::jet3() : jet::JetFormat::jet4();
    jettest::DamagedBytes d(jettest::fixtureBytes(GetParam()), f.pageSize);
    auto probe = jettest::openBytes(d.bytes(), QStringLiteral("probe"));
    const jet::CatalogEntry& customers = *jettest::entry(*probe, QStringLiteral("Customers"));
    const jet::TableDefinition& t = probe->tableDefinition(customers);
    d.put16(t.page() * f.pageSize + t.indexSectionOffset() + f.realIndexColumnsOffset, 0x0444);
    const QString damaged = write(jettest::fixtureDesc(GetParam()), QStringLiteral("damaged.mdb"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(d.bytes());
    file.close();
    Variant db = open(damaged);
    EXPECT_EQ(failure([&] { table(db, "Customers").get(QStringLiteral("Fields")); }), QString());
    const QString text = failure([&] { table(db, "Customers").get(QStringLiteral("Indexes")); });
    EXPECT_TRUE(text.contains(damaged)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("indexes of table 'Customers'")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("index 'PrimaryKey'"))) << text.toStdString();
    EXPECT_EQ(failure([&] { db.get(QStringLiteral("Relations")); }), QString());
}

INSTANTIATE_TEST_SUITE_P(Versions, DaoKeysTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
