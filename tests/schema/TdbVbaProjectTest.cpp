// TDB's reading of the VBA project through DAO's VBProject on builder-made
// files: the settings, references and modules; a file without a project;
// a compiled file (module names only); and a damaged module that fails
// alone while the tables, the other modules and the references still read.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/automation/Variant.h"
#include "platform/dao/DaoServers.h"
#include "schema/SchemaObjectsJson.h"
#include "schema/StringList.h"
#include "schema/TDB.h"
#include "tests/platform/vba/VbaBuilderFixture.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

using Layout = mkmdb::VbaProjectDesc::Layout;

// Each test gets its own temporary directory, so the fixed file names below can't clash between
// tests, and the directory goes away with the fixture. Most tests go through read(), which writes
// a description to disk and reads it back. The test of CodeModule.Lines drives the DAO objects
// directly, because TDB asks only for whole modules.
class TdbVbaProjectTest : public ::testing::Test {
protected:
    // Builds the file, opens it through DAO and asks for modules and references only. A failure
    // inside the project comes back in the returned object for the test to inspect. When tables is
    // given, it receives the table count of the same open database.
    schema::SchemaObjects read(const mkmdb::DatabaseDesc& desc, const char* name,
                               int* tables = nullptr) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        mkmdb::writeDatabase(desc, path);
        // The engine is made from the registered DAO servers, so registration comes before
        // CreateEngine.
        dao::registerServers();
        schema::TDB db;
        db.UseDao = true;
        db.FileName = path;
        db.CreateEngine();
        db.OpenDatabase(path, false, true, QString());
        schema::SchemaObjects out;
        db.GetObjects(schema::kObjectModules | schema::kObjectReferences, out);
        // Counted after GetObjects on purpose: the names must still be readable on a connection
        // that has just met a damaged project.
        if (tables) {
            schema::StringList list;
            db.GetTableNames(list, 0);
            *tables = list.Count();
        }
        return out;
    }
    // Holds every file a test writes. Expected messages that quote a path must build it from this
    // directory, since its name differs from run to run.
    QTemporaryDir dir_;
};

// The expected settings and references are written out here as literals, while module names and
// code are compared with the description itself. A change to the fixture's project settings or
// references therefore has to be made here too.
TEST_F(TdbVbaProjectTest, SettingsReferencesAndModules) {
    const mkmdb::DatabaseDesc desc =
        vbatest::projectDesc(mkmdb::JetVersion::Jet4, Layout::Automatic);
    const schema::SchemaObjects o = read(desc, "shop.mdb");
    EXPECT_TRUE(o.failures.empty());
    // Fatal, because the lines below dereference the project.
    ASSERT_TRUE(o.vbaProject);
    EXPECT_EQ(o.vbaProject->name, QStringLiteral("Shop"));
    EXPECT_EQ(o.vbaProject->description, QStringLiteral("Orders and customers"));
    EXPECT_EQ(o.vbaProject->helpFile, QStringLiteral("shop.chm"));
    EXPECT_EQ(o.vbaProject->helpContext, 42);
    EXPECT_EQ(o.vbaProject->constants, QStringLiteral("DEBUG = 1 : TRACE = 0"));
    EXPECT_TRUE(o.vbaProject->hasSource);
    std::vector<QString> references;
    // Each reference becomes one string, so a single comparison covers the order, the count and
    // all five fields. Empty fields keep their separators: the project reference has neither guid
    // nor version, which leaves three blanks between "project" and its path.
    for (const schema::SchemaReference& r : o.references) {
        references.push_back(r.name + QLatin1Char(' ') + r.kind + QLatin1Char(' ') + r.guid +
                             QLatin1Char(' ') + r.version + QLatin1Char(' ') + r.path);
    }
    EXPECT_EQ(references,
              (std::vector<QString>{
                  QStringLiteral("stdole registered {00020430-0000-0000-C000-000000000046} 2.0 "
                                 "C:\\Windows\\System32\\stdole2.tlb"),
                  QStringLiteral("DAO registered {4AC9E1DA-5BAD-4AC7-86E3-24F4CDCECA28} 12.0 "
                                 "C:\\Program Files\\Microsoft Office\\ACEDAO.DLL"),
                  QStringLiteral("Tools project   C:\\Apps\\Tools.accda"),
                  QStringLiteral("MSForms control {0D452EE1-E08F-101A-852E-02608C4D0BB4} 2.0 "
                                 "C:\\Windows\\System32\\FM20.DLL")}));
    // Fatal, because the loop indexes kinds, which has exactly five entries, by module position.
    ASSERT_EQ(o.modules.size(), 5u);
    // In the order of the description's modules; the reader must keep that order, as names are
    // compared by position as well.
    const char* kinds[] = {"standard", "class", "document", "designer", "standard"};
    for (std::size_t k = 0; k < o.modules.size(); ++k) {
        EXPECT_EQ(o.modules[k].name, desc.vbaProject->modules[static_cast<int>(k)].name);
        EXPECT_EQ(o.modules[k].kind, QString::fromLatin1(kinds[k]));
        EXPECT_EQ(o.modules[k].code, desc.vbaProject->modules[static_cast<int>(k)].code);
        EXPECT_TRUE(o.modules[k].failure.isEmpty());
    }
}

// CodeModule.Lines gives any run of lines joined with "\r\n", as VBA's
// editor does: all of them (which TDB asks for), the first, a run in the
// middle, the last, none; a run outside the module is an error.
TEST_F(TdbVbaProjectTest, CodeModuleLinesGivesAnyRunOfLines) {
    mkmdb::DatabaseDesc desc = vbatest::projectDesc(mkmdb::JetVersion::Jet4, Layout::Automatic);
    // The description separates lines with a bare "\n", and the second of the four lines is empty.
    // That lets the checks below see both the change to "\r\n" and the handling of an empty line.
    desc.vbaProject->modules[0].code = QStringLiteral("Option Explicit\n\nSub A()\nEnd Sub");
    const QString path = dir_.filePath(QStringLiteral("lines.mdb"));
    mkmdb::writeDatabase(desc, path);
    dao::registerServers();
    automation::Variant engine = automation::createOleObject(QStringLiteral("DAO.DBEngine.36"));
    automation::Variant db =
        engine.call(QStringLiteral("OpenDatabase"), {path, false, true, QString()});
    // Item is asked for position 0 here, which must be the module whose code was replaced above;
    // the line count of 4 confirms it.
    automation::Variant code = db.get(QStringLiteral("VBProject"))
                                   .get(QStringLiteral("VBComponents"))
                                   .get(QStringLiteral("Item"), std::int64_t{0})
                                   .get(QStringLiteral("CodeModule"));
    ASSERT_EQ(code.get(QStringLiteral("CountOfLines")).toInt(), 4);
    // The first argument is a line number counted from 1, the second a number of lines.
    const auto lines = [&](std::int64_t start, std::int64_t count) {
        return code.call(QStringLiteral("Lines"), {start, count}).toText();
    };
    EXPECT_EQ(lines(1, 4), QStringLiteral("Option Explicit\r\n\r\nSub A()\r\nEnd Sub"));
    EXPECT_EQ(lines(1, 1), QStringLiteral("Option Explicit"));
    EXPECT_EQ(lines(2, 2), QStringLiteral("\r\nSub A()"));
    EXPECT_EQ(lines(4, 1), QStringLiteral("End Sub"));
    // A count of zero is valid and gives an empty text, not an error.
    EXPECT_EQ(lines(3, 0), QString());
    for (const auto& [start, count] :
         {std::pair<std::int64_t, std::int64_t>{0, 1}, {4, 2}, {5, 1}}) {
        EXPECT_THROW(lines(start, count), automation::AutomationError) << start << "," << count;
    }
}

// A reference to another project has no type library: its snapshot record
// holds null for the guid and the version, as expected-app has them.
TEST_F(TdbVbaProjectTest, AProjectReferenceIsWrittenWithNullGuidAndVersion) {
    const schema::SchemaObjects o =
        read(vbatest::projectDesc(mkmdb::JetVersion::Jet4, Layout::Automatic), "refs.mdb");
    const QJsonArray references =
        schema::SchemaObjectsJson::toJson(o).value(QStringLiteral("references")).toArray();
    ASSERT_EQ(references.size(), 4);
    for (const QJsonValue& v : references) {
        const QJsonObject r = v.toObject();
        SCOPED_TRACE(r.value(QStringLiteral("name")).toString().toStdString());
        const bool project = r.value(QStringLiteral("kind")).toString() == QLatin1String("project");
        // A key that is absent would be undefined, and isNull() is false for that, so a project
        // reference must carry an explicit null. The other three references must carry a value
        // that is not null.
        EXPECT_EQ(r.value(QStringLiteral("guid")).isNull(), project);
        EXPECT_EQ(r.value(QStringLiteral("version")).isNull(), project);
        EXPECT_FALSE(r.value(QStringLiteral("path")).toString().isEmpty());
    }
}

// Two cases in which nothing is wrong with the file although there is little or no code to read;
// neither may be reported as a failure.
TEST_F(TdbVbaProjectTest, NoProjectAndCompiledFiles) {
    mkmdb::DatabaseDesc desc = vbatest::projectDesc(mkmdb::JetVersion::Jet3, Layout::Automatic);
    desc.vbaProject.reset();
    const schema::SchemaObjects none = read(desc, "plain.mdb");
    // The kind must count as known: this tells a file that was read and has no modules from one
    // whose modules could not be read.
    EXPECT_TRUE(none.known(schema::kObjectModules));
    EXPECT_FALSE(none.vbaProject);
    EXPECT_TRUE(none.modules.empty());
    EXPECT_TRUE(none.references.empty());

    desc = vbatest::projectDesc(mkmdb::JetVersion::Jet4, Layout::Automatic);
    desc.vbaProject->compiled = true;
    const schema::SchemaObjects compiled = read(desc, "shop.accde");
    ASSERT_TRUE(compiled.vbaProject);
    EXPECT_FALSE(compiled.vbaProject->hasSource);
    ASSERT_EQ(compiled.modules.size(), 5u);
    for (const schema::SchemaModule& m : compiled.modules) {
        // Missing source is reported by hasSource alone. The code stays empty and failure stays
        // empty as well, so callers must look at hasSource before they take empty code for an
        // empty module.
        EXPECT_FALSE(m.hasSource) << m.name.toStdString();
        EXPECT_TRUE(m.code.isEmpty());
        EXPECT_TRUE(m.failure.isEmpty());
    }
}

TEST_F(TdbVbaProjectTest, ADamagedModuleFailsAlone) {
    mkmdb::DatabaseDesc desc = vbatest::projectDesc(mkmdb::JetVersion::Jet4, Layout::CompoundFile);
    // Only the module at index 1, clsItem, is damaged; the loop below checks the other four
    // against the description.
    desc.vbaProject->modules[1].badChunk = true;
    int tables = 0;
    const schema::SchemaObjects o = read(desc, "damaged.mdb", &tables);
    EXPECT_EQ(tables, 1);
    // The error belongs to the module's own failure text, so the list of failed kinds stays empty.
    EXPECT_TRUE(o.failures.empty());
    EXPECT_EQ(o.references.size(), 4u);
    ASSERT_EQ(o.modules.size(), 5u);
    // Only the start of the message is compared: it names the file, the module and the storage
    // path, and what follows the path is left open.
    EXPECT_TRUE(o.modules[1].failure.startsWith(
        QStringLiteral("Damaged database: '%1', module 'clsItem', stream 'VBA/VBAProject/VBA/")
            .arg(dir_.filePath(QStringLiteral("damaged.mdb")))))
        << o.modules[1].failure.toStdString();
    EXPECT_TRUE(o.modules[1].code.isEmpty());
    for (std::size_t k : {0u, 2u, 3u, 4u}) {
        EXPECT_TRUE(o.modules[k].failure.isEmpty());
        EXPECT_EQ(o.modules[k].code, desc.vbaProject->modules[static_cast<int>(k)].code);
    }
    // A dir stream that cannot be read fails the project: both kinds, with its text.
    desc = vbatest::projectDesc(mkmdb::JetVersion::Jet4, Layout::StorageTable);
    desc.vbaProject->dirExtra = QByteArray::fromHex("1600ffff0000");
    const schema::SchemaObjects broken = read(desc, "broken.mdb", &tables);
    EXPECT_EQ(tables, 1);
    // One failure for each of the two kinds that read() asks for, although a single stream is the
    // cause.
    ASSERT_EQ(broken.failures.size(), 2u);
    EXPECT_TRUE(broken.failure(schema::kObjectModules)->contains(QLatin1String("dir stream")));
    EXPECT_TRUE(broken.failure(schema::kObjectReferences)
                    ->startsWith(QLatin1String("Damaged database: '")));
}

}  // namespace
