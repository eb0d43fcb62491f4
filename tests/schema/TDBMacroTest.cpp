// The macros TDB reads: every given real file's named macros as its
// expected reading lists them (name and XML, or none), and the data macros
// of ace-app-testing.accdb's table, all rendered without a failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoServers.h"
#include "schema/MacroText.h"
#include "schema/TDB.h"

namespace {

QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

TEST(TDBMacroTest, EveryGivenFileReadsItsMacrosAsExpected) {
    const QDir real(QStringLiteral(SKEMVAR_SHARED_DIR "/realdata"));
    const QStringList files = QDir(real.filePath(QStringLiteral("expected-app")))
                                  .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) GTEST_SKIP() << "no real files at " << real.path().toStdString();
    dao::registerServers();
    int macros = 0;
    int dataMacros = 0;
    for (const QString& json : files) {
        const QString file = json.chopped(5);
        SCOPED_TRACE(file.toStdString());
        const QString password = readJson(real.filePath(QStringLiteral("expected/") + json))
                                     .value("password")
                                     .toString();
        schema::TDB db;
        db.UseDao = true;
        db.CreateEngine();
        db.OpenDatabase(real.filePath(file), false, true,
                        password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password);
        schema::SchemaObjects objects;
        db.GetObjects(schema::kObjectMacros, objects);
        ASSERT_TRUE(objects.known(schema::kObjectMacros));
        EXPECT_FALSE(objects.failure(schema::kObjectMacros).has_value());
        const QJsonArray expected = readJson(real.filePath(QStringLiteral("expected-app/") + json))
                                        .value("macros")
                                        .toArray();
        ASSERT_EQ(objects.macros.size(), static_cast<std::size_t>(expected.size()));
        for (std::size_t i = 0; i < objects.macros.size(); ++i) {
            const schema::SchemaMacro& m = objects.macros[i];
            const QJsonObject e = expected.at(static_cast<qsizetype>(i)).toObject();
            EXPECT_EQ(m.name.toStdString(), e.value("name").toString().toStdString());
            EXPECT_TRUE(m.failure.isEmpty()) << m.failure.toStdString();
            if (e.value("xml").isNull()) {
                EXPECT_FALSE(m.xml.has_value());
                EXPECT_FALSE(schema::MacroText::fromGrid(m.grid).isEmpty());
            } else {
                ASSERT_TRUE(m.xml.has_value());
                EXPECT_EQ(m.xml->toStdString(), e.value("xml").toString().toStdString());
                EXPECT_FALSE(schema::MacroText::fromXml(*m.xml).isEmpty());
            }
            ++macros;
        }
        for (const schema::SchemaDataMacro& m : objects.dataMacros) {
            EXPECT_TRUE(m.failure.isEmpty()) << m.failure.toStdString();
            EXPECT_EQ(m.table.toStdString(), "tblSaveXML");
            EXPECT_EQ(m.name.toStdString(), "AfterUpdate");
            EXPECT_EQ(schema::MacroText::fromXml(m.xml).value(0).toStdString(),
                      "DataMacro AfterUpdate");
            ++dataMacros;
        }
    }
    EXPECT_EQ(macros, 4);
    EXPECT_EQ(dataMacros, 1);
}

}  // namespace
