// The macros TDB reads: every given real file's named macros as its
// expected reading lists them (name and XML, or none), and the data macros
// of ace-app-testing.accdb's table, all rendered without a failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoServers.h"
#include "schema/MacroText.h"
#include "schema/TDB.h"
#include "tests/schema/TDBFixture.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

// A file that cannot be opened gives an empty object, and so does text that is not a JSON object.
// A missing reading therefore looks like one without values: the password comes out empty and the
// list of macros has no entries.
QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

TEST(TDBMacroTest, EveryGivenFileReadsItsMacrosAsExpected) {
    const QDir real(QStringLiteral(SKEMVAR_SHARED_DIR "/realdata"));
    // The readings drive the loop, not the databases, so a real file without a reading here is
    // never visited. A missing directory lists nothing, which leads to the skip below.
    const QStringList files = QDir(real.filePath(QStringLiteral("expected-app")))
                                  .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) GTEST_SKIP() << "no real files at " << real.path().toStdString();
    dao::registerServers();
    int macros = 0;
    int dataMacros = 0;
    for (const QString& json : files) {
        // Drops the five characters of ".json": "a.accdb.json" stands for the database "a.accdb".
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
        // Stops the test on a mismatch, because the loop pairs both lists by position. The macros
        // must therefore also come in the order of the reading.
        ASSERT_EQ(objects.macros.size(), static_cast<std::size_t>(expected.size()));
        for (std::size_t i = 0; i < objects.macros.size(); ++i) {
            const schema::SchemaMacro& m = objects.macros[i];
            const QJsonObject e = expected.at(static_cast<qsizetype>(i)).toObject();
            EXPECT_EQ(m.name.toStdString(), e.value("name").toString().toStdString());
            EXPECT_TRUE(m.failure.isEmpty()) << m.failure.toStdString();
            // Only an explicit null means a macro without XML. A missing "xml" key is undefined
            // rather than null, so it takes the other branch and fails there if the macro has no
            // XML either.
            if (e.value("xml").isNull()) {
                EXPECT_FALSE(m.xml.has_value());
                EXPECT_FALSE(schema::MacroText::fromGrid(m.grid).isEmpty());
            } else {
                // Must stop here when there is no XML, since the next lines dereference the
                // optional.
                ASSERT_TRUE(m.xml.has_value());
                EXPECT_EQ(m.xml->toStdString(), e.value("xml").toString().toStdString());
                EXPECT_FALSE(schema::MacroText::fromXml(*m.xml).isEmpty());
            }
            ++macros;
        }
        // The readings are not consulted for data macros; the one expected is spelled out here.
        // value(0) gives an empty string when the rendering has no lines, so that shows as a
        // mismatch and not as a read out of range.
        for (const schema::SchemaDataMacro& m : objects.dataMacros) {
            EXPECT_TRUE(m.failure.isEmpty()) << m.failure.toStdString();
            EXPECT_EQ(m.table.toStdString(), "tblSaveXML");
            EXPECT_EQ(m.name.toStdString(), "AfterUpdate");
            EXPECT_EQ(schema::MacroText::fromXml(m.xml).value(0).toStdString(),
                      "DataMacro AfterUpdate");
            ++dataMacros;
        }
    }
    // The totals over all files catch what the loops cannot: a data macro that was not read at all
    // would just mean no pass through the inner loop. Adding a real file with macros changes these
    // numbers.
    EXPECT_EQ(macros, 4);
    EXPECT_EQ(dataMacros, 1);
}

// A description with macros of both forms, data macros and, when asked,
// damage in one macro of each kind.
mkmdb::DatabaseDesc withMacros(bool damaged) {
    mkmdb::DatabaseDesc d;
    mkmdb::TableDesc t;
    t.name = QStringLiteral("Orders");
    mkmdb::ColumnDesc id;
    id.name = QStringLiteral("ID");
    id.type = mkmdb::ColumnType::Long;
    t.columns = {id};
    // AfterInsert stays whole in both builds, so a failure of dmTouch can be told apart from a
    // failure of the whole table.
    t.dataMacros = {
        {QStringLiteral("AfterInsert"),
         QStringLiteral("<DataMacro Event=\"AfterInsert\"><Statements><Action "
                        "Name=\"SetLocalVar\"><Argument Name=\"Name\">x</Argument></Action>"
                        "</Statements></DataMacro>")},
        {QStringLiteral("dmTouch"), damaged
                                        ? QStringLiteral("<DataMacro Name=\"dmTouch\"><Statements>")
                                        : QStringLiteral("<DataMacro Name=\"dmTouch\"/>")}};
    d.tables = {t};
    mkmdb::MacroDesc xml;
    xml.name = QStringLiteral("AutoExec");
    // A row holds the submacro name, condition, comment, action and arguments, in that order; this
    // one has only the last two.
    xml.grid = {{{}, {}, {}, QStringLiteral("RunCode"), {QStringLiteral("Start()")}}};
    xml.hasXml = true;
    // Long enough to take three "_AXL:" rows.
    xml.xml = QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n"
                  "<UserInterfaceMacro xmlns=\"http://schemas.microsoft.com/office/"
                  "accessservices/2009/11/application\"><Statements><Comment>") +
              QStringLiteral("été ").repeated(120) +
              QStringLiteral(
                  "</Comment><Action Name=\"RunCode\"><Argument "
                  "Name=\"FunctionName\">Start()</Argument></Action></Statements>"
                  "</UserInterfaceMacro>");
    mkmdb::MacroDesc grid;
    grid.name = QStringLiteral("mcrOld");
    // The "..." in the second row carries on the condition of the row above, so both actions
    // belong to one If block.
    grid.grid = {
        {QStringLiteral("First"),
         QStringLiteral("[X]=1"),
         QStringLiteral("when X"),
         QStringLiteral("OpenForm"),
         {QStringLiteral("frmMain"), QStringLiteral("0")}},
        {{}, QStringLiteral("..."), {}, QStringLiteral("Action17"), {QStringLiteral("a")}}};
    // The bad macros are copies of the good ones, so in the undamaged build they differ from them
    // by name alone.
    mkmdb::MacroDesc bad = grid;
    bad.name = QStringLiteral("mcrBad");
    if (damaged) bad.cutBytes = 6;
    // Keeps the intact grid of its source. Damaged, its XML opens two elements and closes neither.
    mkmdb::MacroDesc badXml = xml;
    badXml.name = QStringLiteral("mcrBadXml");
    if (damaged) badXml.xml = QStringLiteral("<UserInterfaceMacro><Statements>");
    // The tests find the macros by this order, 0 to 3.
    d.macros = {xml, grid, bad, badXml};
    return d;
}

// The objects are returned by value and used after db has been destroyed. The connect text is
// empty, so this reads only files without a password.
schema::SchemaObjects readMacros(const QString& path) {
    dao::registerServers();
    schema::TDB db;
    db.UseDao = true;
    db.CreateEngine();
    db.OpenDatabase(path, false, true, QString());
    schema::SchemaObjects objects;
    db.GetObjects(schema::kObjectMacros, objects);
    return objects;
}

TEST(TDBMacroTest, TheBuildersMacrosReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("macros.accdb"));
    const mkmdb::DatabaseDesc desc = withMacros(false);
    mkmdb::writeDatabase(desc, path);
    const schema::SchemaObjects objects = readMacros(path);
    ASSERT_EQ(objects.macros.size(), 4u);
    const schema::SchemaMacro& xml = objects.macros[0];
    EXPECT_EQ(xml.name.toStdString(), "AutoExec");
    ASSERT_TRUE(xml.xml.has_value());
    // Compares the whole text, so a lost, doubled or misplaced row would show.
    EXPECT_EQ(*xml.xml, desc.macros[0].xml);
    EXPECT_TRUE(xml.failure.isEmpty()) << xml.failure.toStdString();
    const schema::SchemaMacro& grid = objects.macros[1];
    EXPECT_FALSE(grid.xml.has_value());
    // The first row opens the submacro and the If and gives the comment and OpenForm. The second
    // has no name, so it stays in the same submacro, and its argument shows under the numbered
    // name Argument1.
    EXPECT_EQ(schema::MacroText::fromGrid(grid.grid).join(QLatin1Char('\n')).toStdString(),
              "Submacro First\n    If [X]=1 Then\n        ' when X\n"
              "        OpenForm FormName=\"frmMain\", View=0\n        Action17 Argument1=\"a\"\n"
              "    End If\nEnd Submacro");
    ASSERT_EQ(objects.dataMacros.size(), 2u);
    EXPECT_EQ(objects.dataMacros[0].table.toStdString(), "Orders");
    EXPECT_EQ(objects.dataMacros[0].name.toStdString(), "AfterInsert");
    EXPECT_EQ(objects.dataMacros[0].xml, desc.tables[0].dataMacros[0].xml);
    EXPECT_EQ(objects.dataMacros[1].name.toStdString(), "dmTouch");
    // Covers dmTouch too, whose single self-closing element holds no statements and still has to
    // read without failure.
    for (const auto& m : objects.dataMacros) EXPECT_TRUE(m.failure.isEmpty());
}

TEST(TDBMacroTest, ADamagedMacroFailsAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.accdb"));
    mkmdb::writeDatabase(withMacros(true), path);
    const schema::SchemaObjects objects = readMacros(path);
    // Damage is reported on the macro it belongs to: the kind as a whole has no failure, and all
    // four macros are still listed.
    EXPECT_FALSE(objects.failure(schema::kObjectMacros).has_value());
    ASSERT_EQ(objects.macros.size(), 4u);
    EXPECT_TRUE(objects.macros[0].failure.isEmpty());
    EXPECT_TRUE(objects.macros[1].failure.isEmpty());
    // The text is held as std::string because toStdString returns a temporary, which a plain
    // pointer would outlive.
    const struct {
        std::string failure;
        const char* says;
    } cases[] = {
        {objects.macros[2].failure.toStdString(), "macro 'mcrBad': a grid row at offset"},
        {objects.macros[3].failure.toStdString(), "macro 'mcrBadXml': its XML does not parse"},
        {objects.dataMacros.at(1).failure.toStdString(),
         "data macro 'dmTouch' of table 'Orders': its XML does not parse"},
    };
    // The file and the damaged item are looked for separately, so the wording between them is free
    // to change. The mcrBadXml case also shows that unreadable XML counts as a failure even though
    // that macro has a good grid.
    for (const auto& c : cases) {
        EXPECT_NE(c.failure.find("Damaged database: '" + path.toStdString() + "'"),
                  std::string::npos)
            << c.failure;
        EXPECT_NE(c.failure.find(c.says), std::string::npos) << c.failure;
    }
    // The neighbour in the same table is untouched by the damage to dmTouch. With no size check
    // before it, at() throws on a short list where [] would read past the end.
    EXPECT_TRUE(objects.dataMacros.at(0).failure.isEmpty());
}

}  // namespace
