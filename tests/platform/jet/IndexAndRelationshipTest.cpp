// The index entries of table definitions and the relationship rows of
// MSysRelationships, on builder-made Jet 3 and Jet 4 files, and damage to
// either: an error naming the file and the object, never a crash.
#include <gtest/gtest.h>

#include <functional>

#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "tests/platform/jet/DamagedBytes.h"
#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"

using jet::IndexDefinition;
using jet::JetError;
using jettest::entry;
using mkmdb::JetVersion;

namespace {

const QString kName = QStringLiteral("keys.mdb");

// An index as one line: name, type, flags, columns with their directions.
std::string describe(const IndexDefinition& x) {
    QString s = x.name + QStringLiteral(" type=%1 role=%2").arg(x.type).arg(x.relatedRole);
    if (x.isUnique()) s += QStringLiteral(" unique");
    if (x.ignoresNulls()) s += QStringLiteral(" ignoreNulls");
    if (x.isRequired()) s += QStringLiteral(" required");
    s += QStringLiteral(" (");
    for (const IndexDefinition::Column& c : x.columns) {
        s += c.name + (c.descending ? QStringLiteral(" desc,") : QStringLiteral(","));
    }
    return (s + QLatin1Char(')')).toStdString();
}

std::vector<std::string> describeAll(const std::vector<IndexDefinition>& xs) {
    std::vector<std::string> out;
    for (const IndexDefinition& x : xs) out.push_back(describe(x));
    return out;
}

class IndexAndRelationshipTest : public ::testing::TestWithParam<JetVersion> {
protected:
    static void SetUpTestSuite() {
        images_[0] = jettest::fixtureBytes(JetVersion::Jet3);
        images_[1] = jettest::fixtureBytes(JetVersion::Jet4);
    }
    const QByteArray& bytes() const { return images_[GetParam() == JetVersion::Jet3 ? 0 : 1]; }
    const jet::JetFormat& format() const {
        return GetParam() == JetVersion::Jet3 ? jet::JetFormat::jet3() : jet::JetFormat::jet4();
    }
    std::vector<IndexDefinition> indexesOf(const QByteArray& image, const char* table) const {
        auto db = jettest::openBytes(image, kName);
        return db->indexes(*entry(*db, QString::fromUtf8(table)));
    }
    // The error text of reading something of a damaged image; empty when
    // the damage goes unnoticed.
    template <typename Read>
    static QString failure(const QByteArray& image, Read&& read) {
        try {
            auto db = jettest::openBytes(image, kName);
            read(*db);
        } catch (const JetError& e) {
            EXPECT_EQ(e.kind(), JetError::Kind::Damaged) << e.text().toStdString();
            return e.text();
        }
        return QString();
    }

    static QByteArray images_[2];
};

QByteArray IndexAndRelationshipTest::images_[2];

TEST_P(IndexAndRelationshipTest, IndexesWithColumnsDirectionsFlagsAndRelationshipSides) {
    const char* const customers[] = {
        "PrimaryKey type=1 role=0 unique required (ID,)",
        "ByCountry type=0 role=0 ignoreNulls (Country desc,Name,)",
        "UniqueName type=0 role=0 unique required (Name,)",
        // The primary side of an enforced relationship shares the key's
        // real index, flags included.
        ".rCustomersReordered type=2 role=1 unique required (ID,)",
    };
    EXPECT_EQ(describeAll(indexesOf(bytes(), "Customers")),
              std::vector<std::string>(std::begin(customers), std::end(customers)));
    const auto reordered = indexesOf(bytes(), "Reordered");
    ASSERT_EQ(reordered.size(), 1u);
    EXPECT_EQ(describe(reordered[0]), "CustomersReordered type=2 role=2 (First,)");
    EXPECT_FALSE(reordered[0].isPrimarySideOfRelationship());
    auto db = jettest::openBytes(bytes(), kName);
    EXPECT_EQ(reordered[0].relatedTablePage, entry(*db, QStringLiteral("Customers"))->tdefPage());
    // Unenforced relationships keep no indexes; tables without any have none.
    EXPECT_TRUE(indexesOf(bytes(), "Plain").empty());
    EXPECT_TRUE(db->indexes(*entry(*db, QStringLiteral("LinkedOdbc"))).empty());
}

TEST_P(IndexAndRelationshipTest, RelationshipRowsGatheredPastDeletedOnes) {
    auto db = jettest::openBytes(bytes(), kName);
    const auto relations = db->relationships();
    ASSERT_EQ(relations.size(), 3u);  // "Dropped" is only deleted rows
    EXPECT_EQ(relations[0].name, QStringLiteral("CustomersReordered"));
    EXPECT_EQ(relations[0].table, QStringLiteral("Customers"));
    EXPECT_EQ(relations[0].foreignTable, QStringLiteral("Reordered"));
    EXPECT_EQ(relations[0].attributes, 0x1100);
    ASSERT_EQ(relations[0].fields.size(), 1u);
    EXPECT_EQ(relations[0].fields[0].first, QStringLiteral("ID"));
    EXPECT_EQ(relations[0].fields[0].second, QStringLiteral("First"));
    EXPECT_EQ(relations[1].name, QStringLiteral("CustomersPlain"));
    EXPECT_EQ(relations[1].attributes, 0x1000002);
    EXPECT_EQ(relations[2].foreignTable, QStringLiteral("MSysExtra"));
}

TEST_P(IndexAndRelationshipTest, MultiColumnRelationshipsKeepTheirPairOrder) {
    mkmdb::DatabaseDesc d;
    d.version = GetParam();
    mkmdb::TableDesc a;
    a.name = QStringLiteral("A");
    a.columns = {{QStringLiteral("K1"), mkmdb::ColumnType::Long},
                 {QStringLiteral("K2"), mkmdb::ColumnType::Text, 10}};
    mkmdb::TableDesc b = a;
    b.name = QStringLiteral("B");
    d.tables = {a, b};
    mkmdb::RelationDesc r;
    r.name = QStringLiteral("AB");
    r.table = QStringLiteral("A");
    r.foreignTable = QStringLiteral("B");
    r.fields = {{QStringLiteral("K2"), QStringLiteral("K1")},
                {QStringLiteral("K1"), QStringLiteral("K2")}};
    r.attributes = mkmdb::RelationDesc::kUnique | mkmdb::RelationDesc::kRightJoin;
    d.relations = {r};
    const QByteArray image = mkmdb::buildDatabase(d);
    auto db = jettest::openBytes(image, kName);
    const auto relations = db->relationships();
    ASSERT_EQ(relations.size(), 1u);
    ASSERT_EQ(relations[0].fields.size(), 2u);
    EXPECT_EQ(relations[0].fields[0], std::make_pair(QStringLiteral("K2"), QStringLiteral("K1")));
    EXPECT_EQ(relations[0].fields[1], std::make_pair(QStringLiteral("K1"), QStringLiteral("K2")));
    EXPECT_EQ(describeAll(db->indexes(*entry(*db, QStringLiteral("B")))),
              std::vector<std::string>{"AB type=2 role=2 (K1,K2,)"});
    EXPECT_EQ(describeAll(db->indexes(*entry(*db, QStringLiteral("A")))),
              std::vector<std::string>{".rAB type=2 role=1 (K2,K1,)"});
}

// Damage aimed at the index entries: each read of the indexes fails with
// a text naming the file, the page and the table or index; the fields of
// the table still read.
TEST_P(IndexAndRelationshipTest, DamagedIndexEntriesNameTheTableAndIndex) {
    auto db = jettest::openBytes(bytes(), kName);
    const jet::CatalogEntry& customers = *entry(*db, QStringLiteral("Customers"));
    const jet::TableDefinition& t = db->tableDefinition(customers);
    const jet::JetFormat& f = format();
    const std::uint32_t tdef = t.page() * f.pageSize;
    const std::uint32_t real = tdef + t.indexSectionOffset();
    const std::uint32_t logical = real + t.realIndexCount() * f.realIndexColumnBlockSize;
    const std::uint32_t names = logical + t.logicalIndexCount() * f.logicalIndexBlockSize;
    struct Case {
        const char* label;
        jettest::DamagedBytes damage;
        const char* mention;
    };
    const auto image = [&] { return jettest::DamagedBytes(bytes(), f.pageSize); };
    const Case cases[] = {
        {"huge logical count", image().put32(tdef + f.tdefLogicalIndexCountOffset, 0x00FFFFFF),
         "cannot fit"},
        {"column number of no column", image().put16(real + f.realIndexColumnsOffset, 0x0333),
         "index 'PrimaryKey': it sorts by column number 819"},
        {"real index out of range", image().put32(logical + f.logicalRealIndexOffset, 77),
         "index 'PrimaryKey': it uses real index 77"},
        // A Jet 3 length byte cannot reach past the page: the names that
        // follow go astray instead.
        {"name running off the end",
         f.nameLengthSize == 1 ? image().flip(names, 0xFF) : image().put16(names, 0xFFF0),
         f.nameLengthSize == 1 ? "" : "an index name"},
        {"every slot unused",
         [&] {
             auto d = image();
             for (std::uint32_t k = 0; k < jet::indexdef::kColumnSlots; ++k) {
                 d.put16(real + f.realIndexColumnsOffset + k * jet::indexdef::kColumnSlotSize,
                         jet::indexdef::kUnusedSlot);
             }
             return d;
         }(),
         "index 'PrimaryKey': it has no columns"},
    };
    for (const Case& c : cases) {
        const QString text = failure(c.damage.bytes(), [](jet::JetDatabase& d) {
            d.indexes(*entry(d, QStringLiteral("Customers")));
        });
        ASSERT_FALSE(text.isEmpty()) << c.label << ": the damage went unnoticed";
        EXPECT_TRUE(text.contains(kName)) << c.label << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("indexes of table 'Customers'")))
            << c.label << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.mention)))
            << c.label << ": " << text.toStdString();
        // Only the indexes fail: the table's fields are read as before.
        EXPECT_TRUE(failure(c.damage.bytes(),
                            [](jet::JetDatabase& d) {
                                d.tableDefinition(*entry(d, QStringLiteral("Customers")));
                            })
                        .isEmpty())
            << c.label;
    }
}

// Relationship rows whose values disagree, or whose pairs are missing or
// doubled: the error names the file, the row and the relationship.
TEST_P(IndexAndRelationshipTest, DamagedRelationshipRowsNameTheRelationship) {
    const auto build = [&](const std::function<void(mkmdb::RelationDesc&)>& change, bool twoPairs) {
        mkmdb::DatabaseDesc d = jettest::fixtureDesc(GetParam());
        mkmdb::RelationDesc& r = d.relations[1];
        if (twoPairs) r.fields.append({QStringLiteral("Name"), QStringLiteral("Second")});
        change(r);
        return mkmdb::buildDatabase(d);
    };
    const QByteArray plain = build([](mkmdb::RelationDesc&) {}, true);
    const jettest::DamagedBytes image(plain, format().pageSize);
    // The rows' ccolumn and icolumn values are Long columns of the fixed
    // area; find the second row's icolumn (1) right after ccolumn (2) and
    // grbit (0x1100).
    QByteArray second;
    for (std::int32_t v : {2, 0x1100, 1}) {
        for (int k = 0; k < 4; ++k) second.append(char((v >> (8 * k)) & 0xFF));
    }
    const auto at = image.find(second);
    ASSERT_EQ(at.size(), 1u);
    const std::uint32_t icolumn = at[0] + 8;
    struct Case {
        const char* label;
        jettest::DamagedBytes damage;
        const char* mention;
    };
    const Case cases[] = {
        {"pair stored twice", jettest::DamagedBytes(image).put32(icolumn, 0),
         "column pair 0 is stored twice"},
        {"pair out of range", jettest::DamagedBytes(image).put32(icolumn, 9),
         "column pair 9 of 2 is out of range"},
        {"column count disagrees", jettest::DamagedBytes(image).put32(icolumn - 8, 3),
         "its rows disagree"},
        {"absurd column count", jettest::DamagedBytes(image).put32(icolumn - 8, 0x7FFFFFFF),
         "claims 2147483647 column pairs"},
    };
    for (const Case& c : cases) {
        const QString text =
            failure(c.damage.bytes(), [](jet::JetDatabase& d) { d.relationships(); });
        ASSERT_FALSE(text.isEmpty()) << c.label << ": the damage went unnoticed";
        EXPECT_TRUE(text.contains(kName)) << c.label << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("relationship 'CustomersReordered'")))
            << c.label << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.mention)))
            << c.label << ": " << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, IndexAndRelationshipTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
