// The macros of the real Access files in the shared folder: every named
// macro of each file's expected reading, with its XML where Access kept
// one, and the data macros of ace-app-testing.accdb's table as Access
// exported them. Skips when the folder is absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/jet/JetDatabase.h"
#include "platform/jet/MacroStore.h"

namespace {

QString realData() {
    return qEnvironmentVariable("SKEMVAR_SHARED_DIR", QStringLiteral(SKEMVAR_SHARED_DIR)) +
           QStringLiteral("/realdata");
}

QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

std::shared_ptr<jet::JetDatabase> open(const QString& file) {
    const QString password =
        readJson(realData() + QStringLiteral("/expected/") + file + QStringLiteral(".json"))
            .value(QStringLiteral("password"))
            .toString();
    return jet::JetDatabase::openFile(realData() + QLatin1Char('/') + file, password);
}

TEST(MacroRealDataTest, EveryNamedMacroAsExpected) {
    const QDir dir(realData() + QStringLiteral("/expected-app"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) GTEST_SKIP() << "no real files in " << realData().toStdString();
    int withXml = 0;
    for (const QString& json : files) {
        const QString file = json.chopped(5);
        SCOPED_TRACE(file.toStdString());
        const auto db = open(file);
        jet::MacroStore store(*db);
        const QJsonArray expected =
            readJson(dir.filePath(json)).value(QStringLiteral("macros")).toArray();
        ASSERT_EQ(store.names().size(), static_cast<std::size_t>(expected.size()));
        for (std::size_t i = 0; i < store.names().size(); ++i) {
            const QJsonObject e = expected.at(static_cast<qsizetype>(i)).toObject();
            EXPECT_EQ(store.names()[i].toStdString(),
                      e.value(QStringLiteral("name")).toString().toStdString());
            const auto grid = store.grid(i);
            EXPECT_FALSE(grid.empty());
            const auto xml = jet::MacroStore::xml(grid);
            if (e.value(QStringLiteral("xml")).isNull()) {
                EXPECT_FALSE(xml.has_value());
            } else {
                ASSERT_TRUE(xml.has_value());
                EXPECT_EQ(xml->toStdString(),
                          e.value(QStringLiteral("xml")).toString().toStdString());
                ++withXml;
            }
        }
    }
    EXPECT_EQ(withXml, 2);
}

TEST(MacroRealDataTest, TheGridAsAccessExportedIt) {
    if (!QFile::exists(realData() + QStringLiteral("/ace-app-testing.accdb"))) GTEST_SKIP();
    const auto db = open(QStringLiteral("ace-app-testing.accdb"));
    jet::MacroStore store(*db);
    ASSERT_EQ(store.names().size(), 1u);
    const auto grid = store.grid(0);
    // Access's export: OpenForm "frmMain","0","","","-1","0"; RunCode
    // "RunTests()"; then the XML in two comments.
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0].actionName.toStdString(), "OpenForm");
    EXPECT_EQ(grid[0].arguments.join(QLatin1Char('|')).toStdString(), "frmMain|0|||-1|0");
    EXPECT_EQ(grid[1].actionName.toStdString(), "RunCode");
    EXPECT_EQ(grid[1].arguments.join(QLatin1Char('|')).toStdString(), "RunTests()");
    EXPECT_TRUE(grid[2].actionName.isEmpty());
    EXPECT_EQ(grid[2].comment.size(), 253);
    EXPECT_TRUE(grid[3].comment.startsWith(jet::MacroStore::kXmlPrefix));
}

TEST(MacroRealDataTest, DataMacrosOfTheTable) {
    if (!QFile::exists(realData() + QStringLiteral("/ace-app-testing.accdb"))) GTEST_SKIP();
    const auto db = open(QStringLiteral("ace-app-testing.accdb"));
    jet::MacroStore store(*db);
    const auto all = store.dataMacros();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].table.toStdString(), "tblSaveXML");
    EXPECT_EQ(all[0].macro.name.toStdString(), "AfterUpdate");
    // Access's export wraps the same DataMacro in a DataMacros element.
    QFile exported(realData() +
                   QStringLiteral("/exported/ace-app-testing.accdb/tdmacros/tblSaveXML.xml"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    const auto statements = [](const QString& xml) {
        const qsizetype from = xml.indexOf(QLatin1String("<Statements>"));
        return xml.mid(from, xml.lastIndexOf(QLatin1String("</DataMacro>")) - from);
    };
    EXPECT_TRUE(all[0].macro.xml.startsWith(QLatin1String("<?xml")));
    EXPECT_FALSE(statements(text).isEmpty());
    EXPECT_EQ(statements(all[0].macro.xml).toStdString(), statements(text).toStdString());
}

}  // namespace
