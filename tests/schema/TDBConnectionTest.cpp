// TDB: engine creation, the DAO and ADO paths of OpenDatabase, and that a
// database is only ever read.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "tests/schema/TDBFixture.h"

using automation::ProgIdRegistry;
using mkmdb::JetVersion;

namespace {

// Each test runs twice, once for Jet3 and once for Jet4, and begins with path_ naming a freshly
// written fixture file. Tests that need a password write a second file beside it.
class TDBConnectionTest : public tdbtest::TDBFixture {};

TEST_P(TDBConnectionTest, DaoEngineVersionFallsBackFrom36To35) {
    struct Case {
        const char* label;
        bool with36;
        bool with35;
        bool created;
        const char* version;
    };
    const Case cases[] = {{"3.6 present", true, true, true, "36"},
                          {"only 3.5", false, true, true, "35"},
                          {"neither", false, false, false, ""}};
    for (const Case& c : cases) {
        // Puts back the ProgIDs that the previous row removed, so each row depends on its own
        // flags alone. The last row leaves both gone, which TearDown repairs.
        dao::registerServers();
        if (!c.with36) ProgIdRegistry::instance().remove(QStringLiteral("DAO.DBEngine.36"));
        if (!c.with35) ProgIdRegistry::instance().remove(QStringLiteral("DAO.DBEngine.35"));
        schema::TDB db;
        db.UseDao = true;
        EXPECT_EQ(db.CreateEngine(), c.created) << c.label;
        EXPECT_EQ(db.EngineVersion, QString::fromLatin1(c.version)) << c.label;
        EXPECT_EQ(db.EngineKind, c.created ? QStringLiteral("DAO") : QString()) << c.label;
        const QString failed = failure([&] { db.OpenDatabase(path_, false, true, QString()); });
        // failure() gives empty text when the open succeeds, so the open must work exactly when an
        // engine was created. In the "neither" row OpenDatabase has to throw.
        EXPECT_EQ(failed.isEmpty(), c.created) << c.label << ": " << failed.toStdString();
        if (c.created) {
            // On the DAO path false can also mean that an engine is already there. It is kept,
            // with its version.
            EXPECT_FALSE(db.CreateEngine()) << c.label << ": a second call creates nothing";
            EXPECT_EQ(db.EngineVersion, QString::fromLatin1(c.version));
        }
    }
}

TEST_P(TDBConnectionTest, DaoOpenNamesTheDatabaseAsTheEngineDoes) {
    schema::TDB db;
    db.UseDao = true;
    // FileName points elsewhere on purpose: DatabaseName has to come from the opened database, not
    // from this field.
    db.FileName = QStringLiteral("not-this-one.mdb");
    db.CreateEngine();
    db.OpenDatabase(path_, false, true, QString());
    EXPECT_EQ(db.DatabaseName, path_);
    EXPECT_TRUE(db.Database.isObject());
}

TEST_P(TDBConnectionTest, PasswordsOnTheDaoPath) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.password = QStringLiteral("Sesam");
    const QString locked = write(desc, QStringLiteral("locked.mdb"));
    EXPECT_NO_THROW(openDao(path_));  // no password, none given
    EXPECT_EQ(openDao(locked, QStringLiteral("Sesam"))->DatabaseName, locked);
    // A missing password and one in the wrong letter case fail with the same text, so callers
    // cannot tell them apart by it.
    EXPECT_EQ(failure([&] { openDao(locked); }), QStringLiteral("Not a valid password."));
    EXPECT_EQ(failure([&] { openDao(locked, QStringLiteral("sesam")); }),
              QStringLiteral("Not a valid password."));

    // A failed open leaves Database and DatabaseName as they were.
    auto db = openDao(path_);
    const QString failed =
        failure([&] { db->OpenDatabase(locked, false, true, QStringLiteral(";pwd=x")); });
    EXPECT_FALSE(failed.isEmpty());
    EXPECT_EQ(db->DatabaseName, path_);
    EXPECT_TRUE(db->Database.isObject());
}

// The connect text ends a password at its first ";"; Password hands it to
// the engine whole and wins over the connect text.
TEST_P(TDBConnectionTest, PasswordGivenWholeBesideTheConnectText) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.password = QStringLiteral("se;cr=et;pwd=x");
    const QString odd = write(desc, QStringLiteral("odd.mdb"));
    // The text becomes ";pwd=se;cr=et;pwd=x". Read up to the first ";" after "pwd=", the password
    // is "se", which does not open the file.
    const QString connect = QStringLiteral(";pwd=") + desc.password;
    struct Case {
        const char* label;
        QString password;
        bool opens;
    };
    const Case cases[] = {{"connect text alone", QString(), false},
                          {"whole password", desc.password, true},
                          {"a part of it", QStringLiteral("se"), false}};
    for (const Case& c : cases) {
        schema::TDB db;
        db.UseDao = true;
        db.Password = c.password;
        db.CreateEngine();
        const QString failed = failure([&] { db.OpenDatabase(odd, false, true, connect); });
        EXPECT_EQ(failed, c.opens ? QString() : QStringLiteral("Not a valid password.")) << c.label;
        // After a failed first open DatabaseName is still empty, because there was no earlier
        // database to keep.
        EXPECT_EQ(db.DatabaseName, c.opens ? odd : QString()) << c.label;
    }
}

TEST_P(TDBConnectionTest, AdoConnectionString) {
    // UseDao is left unset here, and the ADO engine is what a new TDB then creates.
    schema::TDB plain;
    plain.FileName = path_;
    EXPECT_TRUE(plain.CreateEngine());
    EXPECT_EQ(plain.EngineKind, QStringLiteral("ADO"));
    EXPECT_EQ(plain.ConnectionString,
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;"
                             "Persist Security Info=true")
                  .arg(path_));
    // On ADO the connection serves as both Engine and Database, and CreateEngine sets both before
    // anything is opened.
    EXPECT_EQ(plain.Database.toObject(), plain.Engine.toObject());

    schema::TDB locked;
    locked.FileName = path_;
    // On the ADO path ConnectOptions is the bare password, added to the end of the connection
    // string. The DAO path takes it as ";pwd=" text instead.
    locked.ConnectOptions = QStringLiteral("Sesam");
    locked.CreateEngine();
    EXPECT_TRUE(locked.ConnectionString.endsWith(
        QStringLiteral("Persist Security Info=true;Jet OLEDB:Database Password=Sesam")));
    // On ADO a second CreateEngine makes a new connection.
    const automation::ObjectRef first = locked.Engine.toObject();
    // Unlike on the DAO path, the second call returns true and replaces Engine, so a reference
    // taken earlier no longer matches it.
    EXPECT_TRUE(locked.CreateEngine());
    EXPECT_NE(locked.Engine.toObject(), first);
}

TEST_P(TDBConnectionTest, AdoOpenUsesTheConnectionString) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.password = QStringLiteral("Sesam");
    const QString locked = write(desc, QStringLiteral("locked.mdb"));
    // openAdo hands OpenDatabase an empty connect text, so the password can reach the provider
    // only through the string that CreateEngine built.
    auto db = openAdo(locked, QStringLiteral("Sesam"));
    // State 1 is ADO's open state; the blank case below expects 0, closed.
    EXPECT_EQ(db->Engine.get(QStringLiteral("State")).toInt(), 1);
    EXPECT_EQ(db->DatabaseName, QString());  // the Jet provider's DefaultDatabase
    EXPECT_EQ(failure([&] { openAdo(locked); }), QStringLiteral("Not a valid password."));

    // A blank connection string opens nothing; Database is still the connection.
    schema::TDB blank;
    blank.FileName = path_;
    blank.CreateEngine();
    // Set after CreateEngine, which writes a connection string of its own. Spaces, tabs and line
    // ends alone count as blank.
    blank.SetConnectionString(QStringLiteral(" \t\r\n"));
    // CreateEngine has already filled Database, so it is cleared to prove that OpenDatabase sets
    // it again.
    blank.Database = automation::Variant();
    EXPECT_NO_THROW(blank.OpenDatabase(path_, false, true, QString()));
    EXPECT_EQ(blank.DatabaseName, QString());
    EXPECT_EQ(blank.Database.toObject(), blank.Engine.toObject());
    EXPECT_EQ(blank.Engine.get(QStringLiteral("State")).toInt(), 0);
}

TEST_P(TDBConnectionTest, FullEnumerationLeavesTheFileUntouched) {
    // Without write permission the whole enumeration has to manage with read access. The digest
    // and the time below catch a change made all the same.
    QFile::setPermissions(path_,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    auto digest = [&] {
        QFile f(path_);
        // An ASSERT macro returns without a value, which a lambda returning a hash does not allow,
        // hence EXPECT.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = digest();
    // The time catches a rewrite with identical bytes, which the digest would miss.
    const QDateTime modified = QFileInfo(path_).lastModified();
    {
        // The inner block destroys both TDBs before the second digest, so anything written while
        // closing is caught too.
        auto db = openDao(path_);
        schema::StringList tables;
        db->GetTableNames(tables, 0);
        // Mask 0 left out system and linked tables; -1 has all bits set and adds the tables with
        // any attribute bit to the same list.
        db->GetTableNames(tables, -1);
        for (const QString& table : tables.items()) {
            schema::StringList fields;
            db->GetFieldNames(fields, table);
            for (const QString& field : fields.items()) {
                // The values are dropped, since only the act of reading matters. A lookup that
                // throws still fails the test.
                for (const char* p :
                     {"Type", "Size", "Caption", "Description", "Required", "DefaultValue",
                      "AllowZeroLength", "ValidationRule", "ValidationText", "DisplayControl",
                      "RowSourceType", "RowSource"}) {
                    db->GetFieldProperty(table, field, QString::fromLatin1(p));
                }
            }
        }
        schema::StringList queries;
        db->GetQueryNames(queries, -1);
        // The DAO database is still open here, so both engines hold the file at once.
        auto ado = openAdo(path_);
        schema::StringList adoTables;
        ado->GetTableNames(adoTables, -1);
    }
    EXPECT_EQ(digest(), before);
    EXPECT_EQ(QFileInfo(path_).lastModified(), modified);
}

INSTANTIATE_TEST_SUITE_P(Versions, TDBConnectionTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so versionName has to keep to them.
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
