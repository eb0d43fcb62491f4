// The engine on builder-made Jet 3 and Jet 4 files: header, catalog, table
// definitions, rows, long values, property blobs and query types.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <future>
#include <vector>

#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/RowDecoder.h"
#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"

using jet::JetError;
using jettest::entry;
using mkmdb::JetVersion;

namespace {

class JetDatabaseTest : public ::testing::TestWithParam<JetVersion> {
protected:
    static void SetUpTestSuite() {
        bytes_[0] = jettest::fixtureBytes(JetVersion::Jet3);
        bytes_[1] = jettest::fixtureBytes(JetVersion::Jet4);
    }
    const QByteArray& bytes() const { return bytes_[GetParam() == JetVersion::Jet3 ? 0 : 1]; }
    std::shared_ptr<jet::JetDatabase> open() const {
        return jettest::openBytes(bytes(), QStringLiteral("fixture.mdb"));
    }
    bool jet3() const { return GetParam() == JetVersion::Jet3; }

    // The values of one column of a table, in row order.
    static std::vector<jet::JetValue> column(jet::JetDatabase& db, const QString& table,
                                             const QString& name) {
        const jet::CatalogEntry* e = entry(db, table);
        const jet::ColumnDefinition* c = db.tableDefinition(*e).column(name);
        std::vector<jet::JetValue> out;
        db.forEachRow(*e, [&](const jet::RowDecoder& row) { out.push_back(row.value(*c)); });
        return out;
    }

    static QByteArray bytes_[2];
};

QByteArray JetDatabaseTest::bytes_[2];

TEST_P(JetDatabaseTest, HeaderNamesFormatCodePageAndKey) {
    auto db = open();
    EXPECT_EQ(db->header().format().version,
              jet3() ? jet::JetFormat::Version::Jet3 : jet::JetFormat::Version::Jet4);
    EXPECT_EQ(db->header().codePage(), 1252);
    EXPECT_EQ(db->header().databaseKey(), 0u);
    EXPECT_TRUE(db->header().password().isEmpty());
    if (!jet3()) {
        // 2024-01-15 10:30, the builder's default creation date.
        EXPECT_NEAR(db->header().creationDate(), 45306.4375, 1e-6);
    }
}

TEST_P(JetDatabaseTest, CatalogListsTablesLinksAndQueries) {
    auto db = open();
    QStringList tables;
    for (const jet::CatalogEntry* e : db->tables()) tables << e->name;
    for (const char* name : {"Customers", "Reordered", "Plain", "MSysObjects", "MSysExtra",
                             "~TMPCLP1", "Hidden", "LinkedAccess", "LinkedOdbc"}) {
        EXPECT_TRUE(tables.contains(QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(tables.contains(QString::fromUtf8("\xc3\x84rger-Liste")));
    const jet::CatalogEntry* link = entry(*db, QStringLiteral("LinkedAccess"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->type, jet::CatalogEntry::kLinkedTable);
    EXPECT_EQ(link->database, QStringLiteral("C:\\data\\source.mdb"));
    EXPECT_EQ(link->foreignName, QStringLiteral("Remote"));
    EXPECT_FALSE(link->hasTableDefinition());
    EXPECT_EQ(entry(*db, QStringLiteral("LinkedOdbc"))->type, jet::CatalogEntry::kOdbcLink);
    EXPECT_EQ(db->tableDefinition(*entry(*db, QStringLiteral("LinkedOdbc"))).columns().size(), 1u);
    EXPECT_EQ(db->queries().size(), 10u);
}

TEST_P(JetDatabaseTest, QueryTypesComeFromTheObjectFlags) {
    auto db = open();
    const std::pair<const char*, int> cases[] = {
        {"qSelect", 0}, {"qCross", 16}, {"qDelete", 32}, {"qUpdate", 48}, {"qAppend", 64},
        {"qMake", 80},  {"qDdl", 96},   {"qPass", 112},  {"qUnion", 128}, {"~sq_fCustomers", 0}};
    for (const auto& [name, type] : cases) {
        const jet::CatalogEntry* q = entry(*db, QString::fromLatin1(name));
        ASSERT_NE(q, nullptr) << name;
        EXPECT_EQ(db->queryType(*q), type) << name;
    }
}

TEST_P(JetDatabaseTest, ColumnsKeepDesignOrderNotColumnNumbers) {
    auto db = open();
    const jet::TableDefinition& t = db->tableDefinition(*entry(*db, QStringLiteral("Reordered")));
    QStringList names;
    std::vector<int> numbers;
    for (const jet::ColumnDefinition& c : t.columns()) {
        names << c.name;
        numbers.push_back(c.number);
    }
    EXPECT_EQ(names, QStringList({"Third", "First", "Second"}));
    EXPECT_EQ(numbers, (std::vector<int>{2, 0, 1}));
    EXPECT_GT(t.maxColumns(), t.columns().size());  // the deleted column left a gap
    EXPECT_EQ(column(*db, QStringLiteral("Reordered"), QStringLiteral("Second"))[0].text,
              QStringLiteral("b"));
}

TEST_P(JetDatabaseTest, ColumnTypesAndLengths) {
    auto db = open();
    const jet::TableDefinition& t = db->tableDefinition(*entry(*db, QStringLiteral("Customers")));
    const jet::ColumnDefinition* name = t.column(QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->type, jet::type::kText);
    EXPECT_EQ(name->length, jet3() ? 40 : 80);  // bytes
    EXPECT_EQ(t.column(QStringLiteral("Notes"))->type, jet::type::kMemo);
    EXPECT_EQ(t.column(QStringLiteral("Photo"))->type, jet::type::kOle);
    EXPECT_TRUE(t.column(QStringLiteral("ID"))->flags & jet::column::kAutoLong);
    EXPECT_TRUE(t.column(QStringLiteral("Price"))->isFixed());
}

TEST_P(JetDatabaseTest, RowValuesIncludingOverflowRowAndEveryLongValueKind) {
    auto db = open();
    std::vector<jet::JetValue> ids = column(*db, QStringLiteral("Customers"), QStringLiteral("ID"));
    std::vector<std::int64_t> idValues;
    for (const auto& v : ids) idValues.push_back(v.integer);
    std::sort(idValues.begin(), idValues.end());
    EXPECT_EQ(idValues,
              (std::vector<std::int64_t>{1, 2, 3, 4}));  // row 4 sits behind an overflow row

    std::map<std::int64_t, jet::JetValue> notes, photos, active, countries;
    const jet::CatalogEntry* e = entry(*db, QStringLiteral("Customers"));
    const jet::TableDefinition& t = db->tableDefinition(*e);
    db->forEachRow(*e, [&](const jet::RowDecoder& row) {
        const std::int64_t id = row.value(*t.column(QStringLiteral("ID"))).integer;
        notes[id] = row.value(*t.column(QStringLiteral("Notes")));
        photos[id] = row.value(*t.column(QStringLiteral("Photo")));
        active[id] = row.value(*t.column(QStringLiteral("Active")));
        countries[id] = row.value(*t.column(QStringLiteral("Country")));
    });
    EXPECT_EQ(notes[1].text, jettest::shortNote());
    EXPECT_EQ(notes[2].text, jettest::mediumNote());
    EXPECT_EQ(notes[3].text, jettest::longNote());
    EXPECT_EQ(notes[4].text, QString());
    EXPECT_TRUE(photos[1].isNull());
    EXPECT_EQ(photos[2].bytes, QByteArray(300, '\x11'));
    EXPECT_EQ(photos[3].bytes, QByteArray(9000, '\x22'));
    EXPECT_EQ(active[1].integer, 1);
    EXPECT_EQ(active[2].integer, 0);
    EXPECT_TRUE(countries[3].isNull());
    EXPECT_EQ(countries[2].text, QStringLiteral("Norway"));
}

TEST_P(JetDatabaseTest, StoredPropertiesOfTablesAndColumns) {
    auto db = open();
    const std::shared_ptr<const jet::PropertyBlob> held =
        db->properties(*entry(*db, QStringLiteral("Customers")));
    const jet::PropertyBlob& blob = *held;
    ASSERT_EQ(blob.objectProperties().size(), 1u);
    EXPECT_EQ(blob.name(blob.objectProperties()[0]), QStringLiteral("Description"));
    EXPECT_EQ(blob.value(blob.objectProperties()[0]).text, QStringLiteral("Everyone who buys"));

    const auto name = blob.columnProperties(QStringLiteral("name"));  // letter case ignored
    QStringList names;
    for (const jet::StoredProperty& p : name) names << blob.name(p);
    EXPECT_EQ(names,
              QStringList({"Caption", "Description", "Required", "AllowZeroLength", "DefaultValue",
                           "ValidationRule", "ValidationText", "DisplayControl"}));
    EXPECT_EQ(blob.value(name[0]).text, QStringLiteral("Company"));
    EXPECT_EQ(blob.value(name[2]).kind, jet::JetValue::Kind::Boolean);
    EXPECT_EQ(blob.value(name[2]).integer, 1);
    EXPECT_EQ(blob.value(name[3]).integer, 0);
    EXPECT_EQ(blob.value(name[7]).kind, jet::JetValue::Kind::Integer);
    EXPECT_EQ(blob.value(name[7]).integer, 109);
    const auto odd = blob.columnProperties(QStringLiteral("Odd"));
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_TRUE(blob.value(odd[0]).isNull());
    EXPECT_EQ(blob.value(odd[1]).kind, jet::JetValue::Kind::Text);
    // Asked for out of the blob's order, and again.
    EXPECT_EQ(blob.columnProperties(QStringLiteral("NAME")).size(), name.size());
    EXPECT_EQ(blob.columnProperties(QStringLiteral("odd")).size(), 2u);
    EXPECT_TRUE(blob.columnProperties(QStringLiteral("Photo")).empty());
}

TEST_P(JetDatabaseTest, TextInTheDatabaseCodePage) {
    // Jet 3 names go through iconv in the header's code page, Jet 4 through UCS-2.
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.codePage = 1251;
    desc.tables = {desc.tables[2]};
    desc.tables[0].name =
        QString::fromUtf8("\xd0\x9a\xd0\xbb\xd0\xb8\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b");  // Клиенты
    desc.links.clear();
    desc.queries.clear();
    desc.relations.clear();
    auto db = jettest::openBytes(mkmdb::buildDatabase(desc), QStringLiteral("cyrillic.mdb"));
    EXPECT_EQ(db->header().codePage(), 1251);
    EXPECT_NE(entry(*db, desc.tables[0].name), nullptr);
}

TEST_P(JetDatabaseTest, EncodedPagesAreDecodedWithTheDatabaseKey) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.encodingKey = 0x5A17C3E1;
    auto db = jettest::openBytes(mkmdb::buildDatabase(desc), QStringLiteral("encoded.mdb"));
    EXPECT_EQ(db->header().databaseKey(), 0x5A17C3E1u);
    EXPECT_NE(entry(*db, QStringLiteral("Customers")), nullptr);
    EXPECT_NO_THROW(jettest::walkAll(*db));
}

TEST_P(JetDatabaseTest, DatabasePasswordIsChecked) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.password = QStringLiteral("Sesam");
    const QByteArray bytes = mkmdb::buildDatabase(desc);
    EXPECT_EQ(jettest::openBytes(bytes, QStringLiteral("pw.mdb"), QStringLiteral("Sesam"))
                  ->header()
                  .password(),
              QStringLiteral("Sesam"));
    for (const QString& wrong : {QString(), QStringLiteral("sesam"), QStringLiteral("Sesam ")}) {
        try {
            jettest::openBytes(bytes, QStringLiteral("pw.mdb"), wrong);
            ADD_FAILURE() << "opened with " << wrong.toStdString();
        } catch (const JetError& e) {
            EXPECT_EQ(e.kind(), JetError::Kind::WrongPassword);
            EXPECT_EQ(e.text(), QStringLiteral("Not a valid password."));
        }
    }
    // A password given for a database without one is not looked at.
    EXPECT_NO_THROW(jettest::openBytes(jettest::fixtureBytes(GetParam()), QStringLiteral("x.mdb"),
                                       QStringLiteral("anything")));
}

// The engine reads a file where the system maps it. A file cut short by
// someone else while it is open gives a read error naming it, not a crash,
// and what was read before stays readable.
TEST_P(JetDatabaseTest, FileCutShortWhileOpenIsAReadError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shrinking.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes());
    f.close();
    const std::shared_ptr<jet::JetDatabase> db = jet::JetDatabase::openFile(path, QString());
    const jet::CatalogEntry* customers = entry(*db, QStringLiteral("Customers"));
    ASSERT_NE(customers, nullptr);
    const QString firstColumn = db->tableDefinition(*customers).columns().front().name;

    const std::uint32_t pageSize = db->header().format().pageSize;
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 3 * pageSize), 0);
    try {
        jettest::walkAll(*db);
        ADD_FAILURE() << "a file cut short was read whole";
    } catch (const JetError& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("Read error in '%1': the file shrank or could not be read while "
                                 "it was open.")
                      .arg(path));
    }
    EXPECT_EQ(db->tableDefinition(*customers).columns().front().name, firstColumn);
}

INSTANTIATE_TEST_SUITE_P(Versions, JetDatabaseTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

TEST(JetFileTest, MissingFileAndForeignFileAreRefused) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.mdb"));
    try {
        jet::JetDatabase::openFile(missing, QString());
        ADD_FAILURE();
    } catch (const JetError& e) {
        EXPECT_EQ(e.kind(), JetError::Kind::FileNotFound);
        EXPECT_TRUE(e.text().contains(missing));
    }
    const QString text = dir.filePath(QStringLiteral("notes.mdb"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    try {
        jet::JetDatabase::openFile(text, QString());
        ADD_FAILURE();
    } catch (const JetError& e) {
        EXPECT_EQ(e.kind(), JetError::Kind::UnknownFormat);
        EXPECT_EQ(e.text(), QStringLiteral("Unrecognized database format '%1'.").arg(text));
    }
    // A file of 0 bytes (a copy that never finished, say) is said to be empty.
    const QString empty = dir.filePath(QStringLiteral("empty.mdb"));
    QFile e0(empty);
    ASSERT_TRUE(e0.open(QIODevice::WriteOnly));
    e0.close();
    try {
        jet::JetDatabase::openFile(empty, QString());
        ADD_FAILURE();
    } catch (const JetError& e) {
        EXPECT_EQ(e.kind(), JetError::Kind::Empty);
        EXPECT_EQ(
            e.text(),
            QStringLiteral("The file '%1' is empty (0 bytes): it holds no database.").arg(empty));
    }
}

// Pipes, sockets, devices and folders are refused before a byte is read,
// and the open does not wait: a named pipe without a writer would block a
// reading open for good.
TEST(JetFileTest, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket.mdb"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    ASSERT_LT(static_cast<std::size_t>(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QString unreadable = dir.filePath(QStringLiteral("unreadable.mdb"));
    mkmdb::writeDatabase(jettest::fixtureDesc(JetVersion::Jet4), unreadable);
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);

    struct Case {
        QString path;
        JetError::Kind kind;
        QString text;
    };
    std::vector<Case> cases = {
        {fifo, JetError::Kind::NotAFile,
         "Cannot read '%1': it is a named pipe, not a database file."},
        {socketPath, JetError::Kind::NotAFile,
         "Cannot read '%1': it is a socket, not a database file."},
        {"/dev/null", JetError::Kind::NotAFile,
         "Cannot read '%1': it is a character device, not a database file."},
        {"/dev/zero", JetError::Kind::NotAFile,
         "Cannot read '%1': it is a character device, not a database file."},
        {dir.path(), JetError::Kind::NotAFile,
         "Cannot read '%1': it is a folder, not a database file."},
        {dir.filePath("none/x.mdb"), JetError::Kind::FileNotFound,
         "Cannot read '%1': there is no such file."},
    };
    if (::geteuid() != 0) {  // permissions do not stop root
        cases.push_back(
            {unreadable, JetError::Kind::NotReadable, "Cannot read '%1': permission denied."});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto opening = std::async(std::launch::async, [&c] {
            try {
                jet::JetDatabase::openFile(c.path, QString());
            } catch (const JetError& e) {
                return std::make_pair(e.kind(), e.text());
            }
            return std::make_pair(JetError::Kind::Damaged, QStringLiteral("opened"));
        });
        if (opening.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the open blocks";
            // Give a blocked reader a writer, so that the test can end.
            const int w = ::open(QFile::encodeName(c.path).constData(), O_WRONLY | O_NONBLOCK);
            if (w >= 0) ::close(w);
        }
        const auto [kind, text] = opening.get();
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(text, c.text.arg(c.path));
    }
    ::close(sock);
}

// Real Access files in ../shared beside the source tree, where a checkout has
// them (never copied into the tree).
TEST(JetRealFileTest, AceFileWithAnInsertedColumn) {
    const QString dir = QStringLiteral(SKEMVAR_SHARED_DIR "/realdata");
    if (!QDir(dir).exists()) GTEST_SKIP() << "no real database files in " << dir.toStdString();
    auto db =
        jet::JetDatabase::openFile(dir + QStringLiteral("/ace12-inserted-column.accdb"), QString());
    EXPECT_EQ(db->header().format().version, jet::JetFormat::Version::Ace);
    QStringList names;
    for (const auto& c : db->tableDefinition(*entry(*db, QStringLiteral("Table1"))).columns())
        names << c.name;
    EXPECT_EQ(names, QStringList({"col1", "col3", "col2"}));
    EXPECT_NO_THROW(jettest::walkAll(*db));
}

}  // namespace
