// DAO.DBEngine.36/.35 on builder-made Jet 3 and Jet 4 files.
#include <QStringList>

#include "platform/automation/Variant.h"
#include "tests/platform/dao/ServerFixture.h"
#include "tests/platform/jet/DamagedBytes.h"

using automation::Variant;
using mkmdb::JetVersion;

namespace {

class DaoServersTest : public daotest::ServerFixture {
protected:
    Variant open(const QString& path, const QString& connect = QString(),
                 const char* progId = "DAO.DBEngine.36") {
        Variant engine = automation::createOleObject(QString::fromLatin1(progId));
        return engine.call(QStringLiteral("OpenDatabase"), {path, false, true, connect});
    }
    static QStringList names(const Variant& collection) {
        QStringList out;
        const std::int64_t n = collection.get(QStringLiteral("Count")).toInt();
        for (std::int64_t i = 0; i < n; ++i) {
            out << collection.get(QStringLiteral("Item"), i).get(QStringLiteral("Name")).toText();
        }
        return out;
    }
    static Variant property(const Variant& field, const char* name) {
        return field.get(QStringLiteral("Properties"), QString::fromLatin1(name))
            .get(QStringLiteral("Value"));
    }
};

TEST_P(DaoServersTest, BothEngineVersionsOpenAndNameTheDatabaseAsOpened) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    for (const char* progId : {"DAO.DBEngine.36", "DAO.DBEngine.35"}) {
        Variant db = open(QStringLiteral("fixture.mdb"), QString(), progId);
        EXPECT_EQ(db.get(QStringLiteral("Name")).toText(), QStringLiteral("fixture.mdb")) << progId;
        EXPECT_EQ(open(path_, QString(), progId).get(QStringLiteral("Name")).toText(), path_);
    }
    QDir::setCurrent(before);
}

TEST_P(DaoServersTest, TableDefsInGeneralSortOrderWithAttributes) {
    Variant db = open(path_);
    const QStringList got = names(db.get(QStringLiteral("TableDefs")));
    EXPECT_EQ(got.first(), QString::fromUtf8("\xc3\x84rger-Liste"));  // sorts with A
    EXPECT_EQ(got.last(), QStringLiteral("~TMPCLP1"));
    EXPECT_LT(got.indexOf(QStringLiteral("Customers")), got.indexOf(QStringLiteral("Hidden")));
    EXPECT_LT(got.indexOf(QStringLiteral("MSysObjects")), got.indexOf(QStringLiteral("Plain")));

    const std::pair<const char*, std::int64_t> attributes[] = {
        {"Customers", 0},
        {"Hidden", 0},  // Access's "hidden" flag is not dbHiddenObject
        {"~TMPCLP1", 0x1},
        {"MSysExtra", 0x80000002LL},
        {"MSysObjects", 0x80000002LL},
        {"LinkedAccess", 0x40000000LL},
        {"LinkedOdbc", 0x20000000LL}};
    for (const auto& [name, value] : attributes) {
        EXPECT_EQ(db.get(QStringLiteral("TableDefs"), QString::fromLatin1(name))
                      .get(QStringLiteral("Attributes"))
                      .toInt(),
                  value)
            << name;
    }
}

TEST_P(DaoServersTest, QueryDefsIncludeHiddenOnesWithDaoTypes) {
    Variant db = open(path_);
    Variant queries = db.get(QStringLiteral("QueryDefs"));
    EXPECT_EQ(names(queries), QStringList({"qAppend", "qCross", "qDdl", "qDelete", "qMake", "qPass",
                                           "qSelect", "qUnion", "qUpdate", "~sq_fCustomers"}));
    const std::pair<const char*, int> types[] = {
        {"qAppend", 64}, {"qCross", 16}, {"qDdl", 96},    {"qDelete", 32}, {"qMake", 80},
        {"qPass", 112},  {"qSelect", 0}, {"qUnion", 128}, {"qUpdate", 48}, {"~sq_fCustomers", 0}};
    for (const auto& [name, type] : types) {
        EXPECT_EQ(db.get(QStringLiteral("QueryDefs"), QString::fromLatin1(name))
                      .get(QStringLiteral("Type"))
                      .toInt(),
                  type)
            << name;
    }
}

TEST_P(DaoServersTest, FieldsInDesignOrderWithBuiltInPropertiesFirst) {
    Variant db = open(path_);
    EXPECT_EQ(names(db.get(QStringLiteral("TableDefs"), QStringLiteral("Reordered"))
                        .get(QStringLiteral("Fields"))),
              QStringList({"Third", "First", "Second"}));
    Variant name = db.get(QStringLiteral("TableDefs"), QStringLiteral("Customers"))
                       .get(QStringLiteral("Fields"), QStringLiteral("Name"));
    const QStringList props = names(name.get(QStringLiteral("Properties")));
    const QStringList builtIns = {"Value",
                                  "Attributes",
                                  "CollatingOrder",
                                  "Type",
                                  "Name",
                                  "OrdinalPosition",
                                  "Size",
                                  "SourceField",
                                  "SourceTable",
                                  "ValidateOnSet",
                                  "DataUpdatable",
                                  "ForeignName",
                                  "DefaultValue",
                                  "ValidationRule",
                                  "ValidationText",
                                  "Required",
                                  "AllowZeroLength",
                                  "FieldSize",
                                  "OriginalValue",
                                  "VisibleValue"};
    EXPECT_EQ(props.mid(0, builtIns.size()), builtIns);
    // Stored ones follow; those DAO shows as built-ins are not listed twice.
    EXPECT_EQ(props.mid(builtIns.size()),
              QStringList({"Caption", "Description", "DisplayControl"}));

    EXPECT_EQ(property(name, "Type").toInt(), 10);
    EXPECT_EQ(property(name, "Size").toInt(), 40);
    EXPECT_EQ(property(name, "Required").toText(), QStringLiteral("True"));
    EXPECT_EQ(property(name, "AllowZeroLength").toText(), QStringLiteral("False"));
    EXPECT_EQ(property(name, "DefaultValue").toText(), QStringLiteral("\"Unknown\""));
    EXPECT_EQ(property(name, "ValidationRule").toText(), QStringLiteral("Len([Name])>1"));
    EXPECT_EQ(property(name, "Caption").toText(), QStringLiteral("Company"));
    EXPECT_EQ(property(name, "DisplayControl").toText(), QStringLiteral("109"));
    EXPECT_EQ(failure([&] { property(name, "Value"); }), QStringLiteral("Invalid operation."));
    EXPECT_EQ(failure([&] { property(name, "Nope"); }), QStringLiteral("Property not found."));

    Variant fields = db.get(QStringLiteral("TableDefs"), QStringLiteral("Customers"))
                         .get(QStringLiteral("Fields"));
    const std::tuple<const char*, int, int> typeAndSize[] = {
        {"ID", 4, 4}, {"Notes", 12, 0}, {"Photo", 11, 0}, {"Active", 1, 1}, {"Price", 5, 8}};
    for (const auto& [field, type, size] : typeAndSize) {
        Variant f = fields.get(QStringLiteral("Item"), QString::fromLatin1(field));
        EXPECT_EQ(f.get(QStringLiteral("Type")).toInt(), type) << field;
        EXPECT_EQ(f.get(QStringLiteral("Size")).toInt(), size) << field;
    }
    EXPECT_EQ(fields.get(QStringLiteral("Item"), QStringLiteral("ID"))
                      .get(QStringLiteral("Attributes"))
                      .toInt() &
                  0x10,
              0x10);  // dbAutoIncrField
}

TEST_P(DaoServersTest, PropertyObjectsOutliveTheirFieldsTurnAndLookupsIgnoreCase) {
    Variant db = open(path_);
    Variant fields = db.get(QStringLiteral("TableDefs"), QStringLiteral("cUSTOMERS"))
                         .get(QStringLiteral("Fields"));
    const Variant held = fields.get(QStringLiteral("Item"), QStringLiteral("NAME"))
                             .get(QStringLiteral("Properties"), QStringLiteral("caption"));
    // Walking the other fields' properties remakes theirs and lets go of
    // the first field's; the held one stays valid.
    const std::int64_t n = fields.get(QStringLiteral("Count")).toInt();
    for (std::int64_t i = 0; i < n; ++i) {
        Variant props = fields.get(QStringLiteral("Item"), i).get(QStringLiteral("Properties"));
        const std::int64_t m = props.get(QStringLiteral("Count")).toInt();
        for (std::int64_t k = 0; k < m; ++k) {
            EXPECT_FALSE(props.get(QStringLiteral("Item"), k)
                             .get(QStringLiteral("Name"))
                             .toText()
                             .isEmpty());
        }
    }
    EXPECT_EQ(held.get(QStringLiteral("Name")).toText(), QStringLiteral("Caption"));
    EXPECT_EQ(held.get(QStringLiteral("Value")).toText(), QStringLiteral("Company"));
    Variant name = fields.get(QStringLiteral("Item"), QStringLiteral("Name"));
    EXPECT_EQ(name.get(QStringLiteral("Properties"), 4).get(QStringLiteral("Value")).toText(),
              QStringLiteral("Name"));
    EXPECT_EQ(name.get(QStringLiteral("sIzE")).toInt(), 40);
    EXPECT_EQ(failure([&] { fields.get(QStringLiteral("Item"), QStringLiteral("Nam")); }),
              QStringLiteral("Item not found in this collection."));

    // A held Property object keeps what it reads, even with the database,
    // its table and its field let go.
    name = Variant();
    fields = Variant();
    db = Variant();
    EXPECT_EQ(held.get(QStringLiteral("Name")).toText(), QStringLiteral("Caption"));
    EXPECT_EQ(held.get(QStringLiteral("Value")).toText(), QStringLiteral("Company"));
}

TEST_P(DaoServersTest, EngineErrorsUseDaoTexts) {
    const QString missing = dir_.filePath(QStringLiteral("missing.mdb"));
    EXPECT_EQ(failure([&] { open(missing); }),
              QStringLiteral("Could not find file '%1'.").arg(missing));
    const QString text = dir_.filePath(QStringLiteral("text.mdb"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'x'));
    f.close();
    EXPECT_EQ(failure([&] { open(text); }),
              QStringLiteral("Unrecognized database format '%1'.").arg(text));
    const QString empty = dir_.filePath(QStringLiteral("empty.mdb"));
    QFile e0(empty);
    ASSERT_TRUE(e0.open(QIODevice::WriteOnly));
    e0.close();
    EXPECT_EQ(failure([&] { open(empty); }),
              QStringLiteral("The file '%1' is empty (0 bytes): it holds no database.").arg(empty));

    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.password = QStringLiteral("Sesam");
    const QString locked = write(desc, QStringLiteral("locked.mdb"));
    EXPECT_EQ(failure([&] { open(locked); }), QStringLiteral("Not a valid password."));
    EXPECT_EQ(failure([&] { open(locked, QStringLiteral(";pwd=wrong")); }),
              QStringLiteral("Not a valid password."));
    EXPECT_EQ(failure([&] { open(locked, QStringLiteral(";pwd=Sesam")); }), QString());
    EXPECT_EQ(failure([&] { open(locked, QStringLiteral("MS Access;PWD=Sesam")); }), QString());

    Variant db = open(path_);
    EXPECT_EQ(failure([&] { db.get(QStringLiteral("TableDefs"), QStringLiteral("Nope")); }),
              QStringLiteral("Item not found in this collection."));
    EXPECT_EQ(failure([&] { db.get(QStringLiteral("TableDefs"), 10000); }),
              QStringLiteral("Item not found in this collection."));
    EXPECT_EQ(failure([&] { db.get(QStringLiteral("QueryDefs"), -1); }),
              QStringLiteral("Item not found in this collection."));
    EXPECT_FALSE(failure([&] { db.get(QStringLiteral("Containers")); }).isEmpty());
}

TEST_P(DaoServersTest, DamageSurfacesAsAnAutomationErrorNamingThePage) {
    jettest::DamagedBytes d(jettest::fixtureBytes(GetParam()),
                            GetParam() == JetVersion::Jet3 ? 2048 : 4096);
    auto db = jettest::openBytes(d.bytes(), QStringLiteral("probe"));
    const std::uint32_t page = jettest::entry(*db, QStringLiteral("Customers"))->tdefPage();
    d.put32(d.pageOffset(page) + 4, page);  // the definition's page chain loops
    const QString damaged = dir_.filePath(QStringLiteral("damaged.mdb"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(d.bytes());
    f.close();
    Variant opened = open(damaged);
    const QString text = failure([&] {
        opened.get(QStringLiteral("TableDefs"), QStringLiteral("Customers"))
            .get(QStringLiteral("Fields"));
    });
    EXPECT_TRUE(text.contains(damaged)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("page %1").arg(page))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, DaoServersTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
