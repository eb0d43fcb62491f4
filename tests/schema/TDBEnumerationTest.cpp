// TDB's table, field, property and query lists on both engine paths.
#include <QFile>

#include "platform/jet/JetFormat.h"
#include "tests/platform/jet/DamagedBytes.h"
#include "tests/schema/TDBFixture.h"

using mkmdb::JetVersion;

namespace {

// Expected lists are compared in full and in order in most tests, so a change to the fixture's
// tables, fields or queries has to be matched here.
class TDBEnumerationTest : public tdbtest::TDBFixture {};

// The order is the engine's: "Ä" sorts with "A", while by code point it would come last. The
// escape \x84 ends at "r" because that is no hex digit; a letter from a to f there would be read
// as part of it.
const QStringList kUserTables = {QString::fromUtf8("\xc3\x84rger-Liste"), "Customers", "Hidden",
                                 "Plain", "Reordered"};

TEST_P(TDBEnumerationTest, TableNamesWithAndWithoutAMask) {
    auto db = openDao(path_);
    schema::StringList list;
    list.Add(QStringLiteral("kept"));
    db->GetTableNames(list, 0);
    EXPECT_EQ(items(list),
              QStringList({"kept"}) + kUserTables);  // no system, temporary or linked tables
    // The list is neither cleared nor checked for duplicates: after two calls it holds 1 + 5 + 5 =
    // 11 entries. Callers that want a fresh list must pass an empty one.
    db->GetTableNames(list, 0);
    EXPECT_EQ(items(list), QStringList({"kept"}) + kUserTables + kUserTables);

    struct Case {
        std::int64_t mask;
        QStringList expected;
    };
    // A table is listed when it shares at least one bit with the mask. 0x60000000 is 0x40000000
    // and 0x20000000 together, so it brings both linked tables although each has only one of the
    // two bits.
    const Case cases[] = {
        {0x40000000, {"LinkedAccess"}},
        {0x20000000, {"LinkedOdbc"}},
        {0x1, {"~TMPCLP1"}},
        {0x60000000, {"LinkedAccess", "LinkedOdbc"}},
    };
    for (const Case& c : cases) {
        schema::StringList masked;
        db->GetTableNames(masked, c.mask);
        EXPECT_EQ(items(masked), c.expected) << c.mask;
    }
    schema::StringList system;
    // The LL literal keeps the mask at 2147483648. As a signed 32-bit value it would be negative,
    // and widening would set all the upper bits as well.
    db->GetTableNames(system, static_cast<std::int64_t>(0x80000000LL));
    EXPECT_TRUE(items(system).contains(QStringLiteral("MSysObjects")));
    EXPECT_TRUE(items(system).contains(QStringLiteral("MSysExtra")));
    EXPECT_FALSE(items(system).contains(QStringLiteral("Customers")));
}

TEST_P(TDBEnumerationTest, ADatabaseWithoutUserTablesLeavesTheListAlone) {
    // Only the version is set, so the file has no user tables or queries to add.
    mkmdb::DatabaseDesc desc;
    desc.version = GetParam();
    auto db = openDao(write(desc, QStringLiteral("empty.mdb")));
    schema::StringList list;
    list.Add(QStringLiteral("before"));
    db->GetTableNames(list, 0);
    db->GetQueryNames(list, 0);
    EXPECT_EQ(items(list), QStringList({"before"}));
}

TEST_P(TDBEnumerationTest, AdoTableNamesFollowTheCatalogTypes) {
    auto db = openAdo(path_);
    schema::StringList tables;
    db->GetTableNames(tables, 0);
    // ADOX calls temporary and Access-hidden tables "TABLE" as well.
    EXPECT_EQ(items(tables), kUserTables + QStringList({"~TMPCLP1"}));
    schema::StringList all;
    // Mask 1 is not matched against attribute bits here. On DAO it gives just "~TMPCLP1"; on ADO
    // it brings in system tables, linked tables and even the query qSelect.
    db->GetTableNames(all, 1);
    for (const char* name : {"MSysObjects", "LinkedAccess", "LinkedOdbc", "qSelect", "Customers"}) {
        EXPECT_TRUE(items(all).contains(QString::fromLatin1(name))) << name;
    }
}

TEST_P(TDBEnumerationTest, FieldNamesAndCount) {
    auto dao = openDao(path_);
    schema::StringList fields;
    dao->GetFieldNames(fields, QStringLiteral("Reordered"));
    EXPECT_EQ(items(fields), QStringList({"Third", "First", "Second"}));  // design order
    EXPECT_EQ(dao->GetFieldCount(QStringLiteral("Customers")), 8);
    // A missing table is an error with the engine's text, not a count of zero.
    EXPECT_EQ(failure([&] { dao->GetFieldCount(QStringLiteral("Nope")); }),
              QStringLiteral("Item not found in this collection."));

    auto ado = openAdo(path_);
    schema::StringList adoFields;
    ado->GetFieldNames(adoFields, QStringLiteral("Reordered"));
    EXPECT_EQ(items(adoFields), QStringList({"First", "Second", "Third"}));  // ADOX lists by name

    schema::TDB none;  // no engine: nothing added, nothing fails
    schema::StringList untouched;
    EXPECT_NO_THROW(none.GetFieldNames(untouched, QStringLiteral("Customers")));
    EXPECT_EQ(untouched.Count(), 0);
    // GetTableNames does fail without an engine, while GetFieldNames returns quietly, so the two
    // cannot be handled alike.
    EXPECT_FALSE(failure([&] { none.GetTableNames(untouched, 0); }).isEmpty());
}

TEST_P(TDBEnumerationTest, FieldPropertyTexts) {
    auto db = openDao(path_);
    struct Case {
        const char* field;
        const char* property;
        QString expected;
    };
    // Every value comes back as text: numbers in decimal, booleans as "True" or "False", and
    // DefaultValue with its own quotes. A missing property and an empty one both give "", so the
    // result cannot tell them apart.
    const Case cases[] = {
        {"Name", "Type", "10"},
        {"Name", "Size", "40"},
        {"Name", "Caption", "Company"},
        {"Name", "Required", "True"},
        {"Name", "AllowZeroLength", "False"},
        {"Name", "DefaultValue", "\"Unknown\""},
        {"Name", "ValidationText", "Too short"},
        {"Name", "DisplayControl", "109"},
        {"Country", "RowSource", "\"Sweden\";\"Norway\""},
        {"Country", "AllowZeroLength", "True"},
        {"Notes", "Size", "0"},
        {"Notes", "Caption", ""},  // a property the field does not have
        {"Odd", "Format", ""},     // a property whose value is empty text
        {"Name", "caption", ""},   // names match exactly, letter case included
        {"Name", "ValidationRule", "Len([Name])>1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db->GetFieldProperty(QStringLiteral("Customers"), QString::fromLatin1(c.field),
                                       QString::fromLatin1(c.property)),
                  c.expected)
            << c.field << "." << c.property;
    }
    // A property that exists but holds Null fails in the conversion to text, unlike a missing one,
    // which gives "".
    EXPECT_EQ(failure([&] {
                  db->GetFieldProperty(QStringLiteral("Customers"), QStringLiteral("Odd"),
                                       QStringLiteral("Weight"));
              }),
              QStringLiteral("Could not convert variant of type (Null) into type (OleStr)"));
    // Only a missing property is forgiven; a missing field raises the engine's error.
    EXPECT_EQ(failure([&] {
                  db->GetFieldProperty(QStringLiteral("Customers"), QStringLiteral("Nope"),
                                       QStringLiteral("Type"));
              }),
              QStringLiteral("Item not found in this collection."));
}

// A table's stored properties are read when a property is first asked
// for, not when its fields are listed: a damaged property blob fails the
// property lookups of its table, with the engine's text, and listing the
// fields (all a comparison without properties does) still works.
TEST_P(TDBEnumerationTest, ADamagedPropertyBlobFailsThePropertiesNotTheFieldNames) {
    QFile fixture(path_);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const jet::JetFormat& format =
        GetParam() == mkmdb::JetVersion::Jet3 ? jet::JetFormat::jet3() : jet::JetFormat::jet4();
    jettest::DamagedBytes image(fixture.readAll(), format.pageSize);
    // The explicit length 4 keeps the closing zero byte, which the constructor would otherwise
    // take as the end of the string.
    const QByteArray signature =
        GetParam() == mkmdb::JetVersion::Jet3 ? QByteArray("KKD\0", 4) : QByteArray("MR2\0", 4);
    // Adding 4 steps over the signature, so the blob is still recognised and the 32-bit value
    // after it is what gets damaged.
    for (std::uint32_t at : image.find(signature)) image.put32(at + 4, 0x00FFFFF0);
    // This writes an intact database first, mainly to get a path in the test's directory. Opening
    // it with WriteOnly then empties it for the patched bytes.
    const QString damaged = write(jettest::fixtureDesc(GetParam()), QStringLiteral("damaged.mdb"));
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(image.bytes());
    // Closing flushes the buffered bytes, so the engine opens a complete file.
    out.close();

    auto db = openDao(damaged);
    schema::StringList fields;
    db->GetFieldNames(fields, QStringLiteral("Reordered"));
    EXPECT_EQ(items(fields), QStringList({"Third", "First", "Second"}));
    // Both names fail, since the damage stops every lookup that needs the table's blob, whichever
    // property was asked for.
    for (const char* property : {"Caption", "Type"}) {
        const QString text = failure([&] {
            db->GetFieldProperty(QStringLiteral("Customers"), QStringLiteral("Name"),
                                 QString::fromLatin1(property));
        });
        EXPECT_TRUE(text.contains(QStringLiteral("properties of 'Customers'")))
            << text.toStdString();
        // The text names the file as well as the table, so a user comparing two databases can see
        // which one is damaged.
        EXPECT_TRUE(text.contains(damaged)) << text.toStdString();
    }
}

TEST_P(TDBEnumerationTest, QueryNamesByType) {
    auto db = openDao(path_);
    struct Case {
        std::int64_t mask;
        QStringList expected;
    };
    // Type 0 has no bits to share, so mask 0 is its own case and lists the select queries,
    // "~sq_fCustomers" among them. 0xF0 covers bits 16, 32, 64 and 128 and so lists all the other
    // types. qAppend, qDdl and qDelete show up only there, as their types have neither bit 16 nor
    // bit 128.
    const Case cases[] = {
        {0, {"qSelect", "~sq_fCustomers"}},
        // The types that share bit 16: crosstab 16, update 48, make-table 80, pass-through 112.
        {16, {"qCross", "qMake", "qPass", "qUpdate"}},
        {128, {"qUnion"}},
        {0xF0, {"qAppend", "qCross", "qDdl", "qDelete", "qMake", "qPass", "qUnion", "qUpdate"}},
    };
    for (const Case& c : cases) {
        schema::StringList list;
        db->GetQueryNames(list, c.mask);
        EXPECT_EQ(items(list), c.expected) << c.mask;
    }
}

TEST_P(TDBEnumerationTest, DaoOnlyOperationsFailOnTheAdoPath) {
    // The table and field names below work on the DAO path, so it is the engine path that makes
    // these calls fail. No error text is fixed.
    auto db = openAdo(path_);
    schema::StringList list;
    EXPECT_FALSE(failure([&] { db->GetFieldCount(QStringLiteral("Customers")); }).isEmpty());
    EXPECT_FALSE(failure([&] {
                     db->GetFieldProperty(QStringLiteral("Customers"), QStringLiteral("Name"),
                                          QStringLiteral("Type"));
                 }).isEmpty());
    EXPECT_FALSE(failure([&] { db->GetQueryNames(list, 0); }).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Versions, TDBEnumerationTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
