// The storage tree of the real Access files in the shared folder, in both
// layouts: every file whose expected reading has a VBA project holds the
// project's streams where Access keeps them. Skips when the folder is
// absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/jet/AccessStorage.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"

namespace {

// Checks the storage tree that AccessStorage builds from real Access files against JSON readings
// kept beside them. openTree looks up a file's password in the "expected" folder and opens the
// database and its tree; the tests then ask the tree for its layout, children and streams. In the
// first test the JSON names in "expected-app" decide which databases are opened; the second pins
// the path rules on one file. The folder named by the environment variable wins over the one
// compiled in.
QString realData() {
    return qEnvironmentVariable("SKEMVAR_SHARED_DIR", QStringLiteral(SKEMVAR_SHARED_DIR)) +
           QStringLiteral("/realdata");
}

// A file that cannot be opened and content that is no JSON object both give an empty object, so a
// caller sees a missing value and no error.
QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The database goes back through `db` because the tree is opened from a plain reference to it.
// Both callers declare `db` before the tree, so it is destroyed after the tree.
std::unique_ptr<jet::AccessStorage> openTree(const QString& file,
                                             std::shared_ptr<jet::JetDatabase>& db) {
    // Without a reading, or without a "password" in it, this is an empty string, and the file is
    // opened with that.
    const QString password =
        readJson(realData() + QStringLiteral("/expected/") + file + QStringLiteral(".json"))
            .value(QStringLiteral("password"))
            .toString();
    db = jet::JetDatabase::openFile(realData() + QLatin1Char('/') + file, password);
    return jet::AccessStorage::open(*db);
}

TEST(AccessStorageRealDataTest, EveryProjectHasItsStreams) {
    const QDir dir(realData() + QStringLiteral("/expected-app"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) GTEST_SKIP() << "no real files in " << realData().toStdString();
    for (const QString& json : files) {
        // Drops ".json" only: "sample.accdb.json" gives "sample.accdb", the database's name with
        // its own extension.
        const QString file = json.chopped(5);
        SCOPED_TRACE(file.toStdString());
        std::shared_ptr<jet::JetDatabase> db;
        const std::unique_ptr<jet::AccessStorage> tree = openTree(file, db);
        const bool hasProject =
            readJson(dir.filePath(json)).value(QStringLiteral("vbaProject")).isObject();
        // Compared in both directions: a layout found without an expected project fails just as a
        // project without a layout does.
        EXPECT_EQ(tree->layout() != jet::AccessStorage::Layout::None, hasProject);
        if (!hasProject) {
            EXPECT_TRUE(tree->children(QString()).empty());
            continue;
        }
        // Access 2000 and older keep a compound file, the others a table.
        const bool compound = db->localTable(jet::AccessStorage::kObjectsTableName) != nullptr;
        EXPECT_EQ(tree->layout(), compound ? jet::AccessStorage::Layout::CompoundFile
                                           : jet::AccessStorage::Layout::StorageTable);
        EXPECT_TRUE(tree->isStorage(QStringLiteral("VBA/VBAProject/VBA")));
        for (const char* stream : {"VBA/VBAProject/PROJECT", "VBA/VBAProject/VBA/dir",
                                   "VBA/VBAProject/VBA/_VBA_PROJECT"}) {
            EXPECT_TRUE(tree->isStream(QString::fromLatin1(stream))) << stream;
            EXPECT_FALSE(tree->stream(QString::fromLatin1(stream)).isEmpty()) << stream;
        }
        // The PROJECT stream is text that starts with the project's id.
        EXPECT_TRUE(tree->stream(QStringLiteral("VBA/VBAProject/PROJECT")).startsWith("ID=\"{"));
    }
}

TEST(AccessStorageRealDataTest, PathsIgnoreCaseAndSayWhatIsMissing) {
    std::shared_ptr<jet::JetDatabase> db;
    if (!QFile::exists(realData() + QStringLiteral("/ace-app-testing.accdb"))) GTEST_SKIP();
    const std::unique_ptr<jet::AccessStorage> tree =
        openTree(QStringLiteral("ace-app-testing.accdb"), db);
    // A path that is not there throws, as checked below, so the two sides cannot be equal merely
    // because both lookups missed.
    EXPECT_EQ(tree->stream(QStringLiteral("vba/vbaproject/project")),
              tree->stream(QStringLiteral("VBA/VBAProject/PROJECT")));
    // A UserForm is a storage of the project with its own streams.
    std::vector<QString> names;
    for (const jet::StorageEntry& e : tree->children(QStringLiteral("VBA/VBAProject/frmForm20"))) {
        EXPECT_FALSE(e.isStorage);
        names.push_back(e.name);
    }
    // The order counts too. The literals are split because a hex escape takes all hex digits that
    // follow: "\x01CompObj" would start with the escape \x01C.
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("\x03"
                                                          "VBFrame"),
                                           QStringLiteral("f"), QStringLiteral("o"),
                                           QStringLiteral("\x01"
                                                          "CompObj")}));
    // The entry's name starts with the character 1, yet the path finds it without that character.
    EXPECT_TRUE(tree->isStream(QStringLiteral("VBA/VBAProject/frmForm20/CompObj")));
    try {
        tree->stream(QStringLiteral("VBA/VBAProject/VBA/NoSuchModule"));
        FAIL() << "a missing stream read";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.kind(), jet::JetError::Kind::NotFound);
        EXPECT_TRUE(e.text().contains(QLatin1String("ace-app-testing.accdb")));
        EXPECT_TRUE(e.text().contains(QLatin1String("'VBA/VBAProject/VBA/NoSuchModule'")));
    }
    // Asking a stream for children is an error, unlike asking for the root of a file without a
    // project, which gives an empty list.
    EXPECT_THROW(tree->children(QStringLiteral("VBA/VBAProject/PROJECT")), jet::JetError);
}

}  // namespace
