// ADODB.Connection and ADOX.Catalog with the Jet OLE DB connection string.
#include "platform/automation/Variant.h"
#include "tests/platform/dao/ServerFixture.h"

using automation::Variant;
using mkmdb::JetVersion;

namespace {

// Runs against a fixture database for each Jet version. The fixture's failure helper yields the
// error text of the action passed to it, or an empty string when nothing failed, so comparing with
// QString() asserts success.
class AdoServersTest : public daotest::ServerFixture {
protected:
    // The password key is left out entirely when the password is empty. With "Sesam" the string
    // ends in ";Jet OLEDB:Database Password=Sesam".
    QString connectionString(const QString& path, const QString& password = QString()) const {
        QString s = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
                    QStringLiteral(";Persist Security Info=true");
        if (!password.isEmpty()) s += QStringLiteral(";Jet OLEDB:Database Password=") + password;
        return s;
    }
    // Sets the connection before handing out the catalog, since reading Tables without one fails.
    // The property takes a plain connection string here, not a connection object.
    Variant catalog(const QString& connection) {
        Variant c = automation::createOleObject(QStringLiteral("ADOX.Catalog"));
        c.put(QStringLiteral("ActiveConnection"), connection);
        return c;
    }
};

TEST_P(AdoServersTest, ConnectionKeepsItsStringAndOpens) {
    Variant connection = automation::createOleObject(QStringLiteral("ADODB.Connection"));
    const QString s = connectionString(path_);
    connection.put(QStringLiteral("ConnectionString"), s);
    // The string must read back unchanged before anything is opened; State goes from 0 to 1 only
    // with the Open call.
    EXPECT_EQ(connection.get(QStringLiteral("ConnectionString")).toText(), s);
    EXPECT_EQ(connection.get(QStringLiteral("State")).toInt(), 0);
    connection.call(QStringLiteral("Open"), {s});
    EXPECT_EQ(connection.get(QStringLiteral("State")).toInt(), 1);
    EXPECT_EQ(connection.get(QStringLiteral("DefaultDatabase")).toText(), QString());
    // A connection has no DAO collections.
    EXPECT_FALSE(failure([&] { connection.get(QStringLiteral("TableDefs")); }).isEmpty());
}

TEST_P(AdoServersTest, PasswordsAndProviders) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.password = QStringLiteral("Sesam");
    const QString locked = write(desc, QStringLiteral("locked.mdb"));
    auto openWith = [&](const QString& s) {
        Variant c = automation::createOleObject(QStringLiteral("ADODB.Connection"));
        c.call(QStringLiteral("Open"), {s});
    };
    // Leaving the password out and giving a wrong one must produce the same message, so callers
    // cannot tell the two apart by text.
    EXPECT_EQ(failure([&] { openWith(connectionString(locked)); }),
              QStringLiteral("Not a valid password."));
    EXPECT_EQ(failure([&] { openWith(connectionString(locked, QStringLiteral("x"))); }),
              QStringLiteral("Not a valid password."));
    EXPECT_EQ(failure([&] { openWith(connectionString(locked, QStringLiteral("Sesam"))); }),
              QString());
    // An unknown provider is reported as such, whatever the data source says.
    EXPECT_EQ(failure([&] { openWith(QStringLiteral("Provider=SQLOLEDB;Data Source=x")); }),
              QStringLiteral("Provider cannot be found. It may not be properly installed."));
    const QString missing = dir_.filePath(QStringLiteral("none.mdb"));
    // The message quotes the full path as it was passed in, not just the file name.
    EXPECT_EQ(failure([&] { openWith(connectionString(missing)); }),
              QStringLiteral("Could not find file '%1'.").arg(missing));
}

TEST_P(AdoServersTest, CatalogTablesWithAdoxTypes) {
    Variant c = catalog(connectionString(path_));
    EXPECT_EQ(c.get(QStringLiteral("ActiveConnection")).toText(), connectionString(path_));
    // Type names depend on what kind of entry it is: a hidden or temporary table is still "TABLE",
    // system tables have their own type, the two sorts of link differ, and a select query is
    // listed among the tables as "VIEW".
    const std::pair<const char*, const char*> types[] = {
        {"Customers", "TABLE"},         {"Hidden", "TABLE"},
        {"~TMPCLP1", "TABLE"},          {"MSysObjects", "SYSTEM TABLE"},
        {"MSysExtra", "SYSTEM TABLE"},  {"LinkedAccess", "LINK"},
        {"LinkedOdbc", "PASS-THROUGH"}, {"qSelect", "VIEW"}};
    for (const auto& [name, type] : types) {
        EXPECT_EQ(c.get(QStringLiteral("Tables"), QString::fromLatin1(name))
                      .get(QStringLiteral("Type"))
                      .toText(),
                  QString::fromLatin1(type))
            << name;
    }
    // Action queries are no views.
    EXPECT_EQ(failure([&] { c.get(QStringLiteral("Tables"), QStringLiteral("qDelete")); }),
              QStringLiteral("Item not found in this collection."));
    Variant columns =
        c.get(QStringLiteral("Tables"), QStringLiteral("Reordered")).get(QStringLiteral("Columns"));
    // Stops the test if the count is wrong, so that the access by position below is not tried on
    // an unexpected collection.
    ASSERT_EQ(columns.get(QStringLiteral("Count")).toInt(), 3);
    // Item takes a position counted from 0, and the column found there must be "First".
    EXPECT_EQ(columns.get(QStringLiteral("Item"), 0).get(QStringLiteral("Name")).toText(),
              QStringLiteral("First"));
    const std::int64_t n = c.get(QStringLiteral("Tables")).get(QStringLiteral("Count")).toInt();
    // Positions run from 0 to n - 1, so this reads the last entry; it also fixes where "~TMPCLP1"
    // falls in the catalog's order. The same Tables property accepts a name or a number.
    EXPECT_EQ(c.get(QStringLiteral("Tables"), n - 1).get(QStringLiteral("Name")).toText(),
              QStringLiteral("~TMPCLP1"));
}

TEST_P(AdoServersTest, CatalogWithoutConnectionFails) {
    Variant c = automation::createOleObject(QStringLiteral("ADOX.Catalog"));
    // Only some failure is required; the wording is left open.
    EXPECT_FALSE(failure([&] { c.get(QStringLiteral("Tables")); }).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Versions, AdoServersTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             // Puts the version name into each test's name in place of an index.
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits or underscores.
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
