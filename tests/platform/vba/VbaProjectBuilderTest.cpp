// The VBA project of builder-made files, in each storage layout and Jet
// version: settings, references, every kind of module and its code; a
// locked project keeps its source, a compiled one has none; and damage
// (a bad chunk, a record past its stream, a missing module stream, a
// compound file whose chain loops, a missing row) fails the module or the
// project alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/jet/AccessStorage.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/vba/OvbaDecompressor.h"
#include "platform/vba/VbaProjectReader.h"
#include "tests/platform/vba/VbaBuilderFixture.h"
#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/OvbaCompressor.h"
#include "tools/mkmdb/VbaProjectWriter.h"

namespace {

using Layout = mkmdb::VbaProjectDesc::Layout;
using mkmdb::JetVersion;

// A module's code as the reader gives it: "\r\n" between lines, as VBA's
// editor has them.
QString editorText(const QString& code) {
    return QString(code).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

struct Opened {
    std::shared_ptr<jet::JetDatabase> db;
    std::unique_ptr<jet::AccessStorage> tree;
};

class VbaProjectBuilderTest : public ::testing::Test {
protected:
    Opened open(const mkmdb::DatabaseDesc& desc, const char* name = "vba.mdb") {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        mkmdb::writeDatabase(desc, path);
        Opened o;
        o.db = jet::JetDatabase::openFile(path, QString());
        // A damaged tree is opened again where the test expects it to fail.
        try {
            o.tree = jet::AccessStorage::open(*o.db);
        } catch (const jet::JetError&) {
        }
        return o;
    }
    QTemporaryDir dir_;
};

const char* kindName(vba::VbaModuleKind k) {
    switch (k) {
        case vba::VbaModuleKind::Standard:
            return "standard";
        case vba::VbaModuleKind::Class:
            return "class";
        case vba::VbaModuleKind::Document:
            return "document";
        case vba::VbaModuleKind::Designer:
            return "designer";
        case vba::VbaModuleKind::Unknown:
            break;
    }
    return "unknown";
}

const char* kindName(mkmdb::VbaModuleDesc::Kind k) {
    switch (k) {
        case mkmdb::VbaModuleDesc::Kind::Standard:
            return "standard";
        case mkmdb::VbaModuleDesc::Kind::Class:
            return "class";
        case mkmdb::VbaModuleDesc::Kind::Document:
            return "document";
        case mkmdb::VbaModuleDesc::Kind::Designer:
            return "designer";
    }
    return "unknown";
}

TEST_F(VbaProjectBuilderTest, EveryLayoutAndVersionReadsTheProject) {
    struct Case {
        const char* name;
        JetVersion version;
        Layout layout;
        jet::AccessStorage::Layout read;
    };
    const Case cases[] = {
        {"Jet 4, MSysAccessStorage", JetVersion::Jet4, Layout::Automatic,
         jet::AccessStorage::Layout::StorageTable},
        {"Jet 4, compound file (Access 2000)", JetVersion::Jet4, Layout::CompoundFile,
         jet::AccessStorage::Layout::CompoundFile},
        {"Jet 3, compound file (Access 97)", JetVersion::Jet3, Layout::Automatic,
         jet::AccessStorage::Layout::CompoundFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const mkmdb::DatabaseDesc desc = vbatest::projectDesc(c.version, c.layout);
        const Opened o = open(desc);
        ASSERT_TRUE(o.tree);
        EXPECT_EQ(o.tree->layout(), c.read);
        const auto project = vba::VbaProjectReader::read(*o.tree);
        ASSERT_TRUE(project);
        const mkmdb::VbaProjectDesc& want = *desc.vbaProject;
        EXPECT_EQ(project->info.name, want.name);
        EXPECT_EQ(project->info.description, want.description);
        EXPECT_EQ(project->info.helpFile, want.helpFile);
        EXPECT_EQ(project->info.helpContext, want.helpContext);
        EXPECT_EQ(project->info.constants, want.constants);
        EXPECT_EQ(project->info.codePage, 1252);
        ASSERT_EQ(project->references.size(), static_cast<std::size_t>(want.references.size()));
        for (int k = 0; k < want.references.size(); ++k) {
            const vba::VbaReference& r = project->references[static_cast<std::size_t>(k)];
            const mkmdb::VbaReferenceDesc& w = want.references[k];
            EXPECT_EQ(r.name, w.name);
            EXPECT_EQ(static_cast<int>(r.kind), static_cast<int>(w.kind)) << w.name.toStdString();
            EXPECT_EQ(r.guid, w.guid);
            EXPECT_EQ(r.path, w.path);
            if (w.kind != mkmdb::VbaReferenceDesc::Kind::Project) {
                EXPECT_EQ(r.major, w.major);
                EXPECT_EQ(r.minor, w.minor);
            }
        }
        ASSERT_EQ(project->modules.size(), static_cast<std::size_t>(want.modules.size()));
        for (int k = 0; k < want.modules.size(); ++k) {
            const vba::VbaProject::Module& m = project->modules[static_cast<std::size_t>(k)];
            const mkmdb::VbaModuleDesc& w = want.modules[k];
            EXPECT_EQ(m.entry.name, w.name);
            EXPECT_STREQ(kindName(m.kind), kindName(w.kind));
            const vba::VbaProjectReader::Code code =
                vba::VbaProjectReader::code(*o.tree, *project, m);
            EXPECT_TRUE(code.hasSource);
            EXPECT_EQ(code.text, editorText(w.code)) << w.name.toStdString();
        }
        // The tables are there as ever.
        EXPECT_EQ(o.db->localTable(QStringLiteral("Orders")) != nullptr, true);
    }
}

TEST_F(VbaProjectBuilderTest, LockedProjectKeepsItsSourceCompiledOneHasNone) {
    mkmdb::DatabaseDesc desc = vbatest::projectDesc(JetVersion::Jet4, Layout::Automatic);
    desc.vbaProject->locked = true;
    {
        const Opened o = open(desc, "locked.mdb");
        ASSERT_TRUE(o.tree);
        const auto project = vba::VbaProjectReader::read(*o.tree);
        ASSERT_TRUE(project);
        const auto code = vba::VbaProjectReader::code(*o.tree, *project, project->modules[0]);
        EXPECT_TRUE(code.hasSource);
        EXPECT_EQ(code.text, editorText(desc.vbaProject->modules[0].code));
    }
    desc.vbaProject->locked = false;
    desc.vbaProject->compiled = true;
    const Opened o = open(desc, "compiled.accde");
    ASSERT_TRUE(o.tree);
    const auto project = vba::VbaProjectReader::read(*o.tree);
    ASSERT_TRUE(project);
    ASSERT_EQ(project->modules.size(), 5u);
    for (const vba::VbaProject::Module& m : project->modules) {
        const auto code = vba::VbaProjectReader::code(*o.tree, *project, m);
        EXPECT_FALSE(code.hasSource) << m.entry.name.toStdString();
        EXPECT_TRUE(code.text.isEmpty());
    }
}

TEST_F(VbaProjectBuilderTest, AFileWithoutProjectHasNone) {
    mkmdb::DatabaseDesc desc = vbatest::projectDesc(JetVersion::Jet4, Layout::Automatic);
    desc.vbaProject.reset();
    const Opened o = open(desc);
    ASSERT_TRUE(o.tree);
    EXPECT_EQ(o.tree->layout(), jet::AccessStorage::Layout::None);
    EXPECT_FALSE(vba::VbaProjectReader::read(*o.tree));
}

// Each damage fails what it hits, with the file and the place in its text,
// and nothing else: the other modules and the tables still read.
TEST_F(VbaProjectBuilderTest, DamageFailsTheModuleOrTheProjectAlone) {
    struct Case {
        const char* name;
        Layout layout;
        void (*damage)(mkmdb::VbaProjectDesc&);
        int failingModule;  // -1: the project fails
        const char* says;
    };
    const Case cases[] = {
        {"a bad compressed chunk", Layout::StorageTable,
         [](mkmdb::VbaProjectDesc& p) { p.modules[1].badChunk = true; }, 1,
         "module 'clsItem', stream 'VBA/VBAProject/VBA/"},
        {"a missing module stream", Layout::StorageTable,
         [](mkmdb::VbaProjectDesc& p) { p.modules[2].missingStream = true; }, 2,
         "module 'Form_frmOrders': its stream 'VBA/VBAProject/VBA/"},
        {"a record running past the dir stream", Layout::StorageTable,
         [](mkmdb::VbaProjectDesc& p) { p.dirExtra = QByteArray::fromHex("1600ffff0000"); }, -1,
         "record 0x0016 at offset"},
        {"a module stream's chain that loops", Layout::CompoundFile,
         [](mkmdb::VbaProjectDesc& p) {
             p.loopingChain = QStringLiteral("VBA/VBAProject/VBA/") +
                              mkmdb::VbaProjectWriter::streamName(p.modules[4], 4);
         },
         4, "loops at sector"},
        // A missing row reads as zeros: here the compound file's header.
        {"a missing MSysAccessObjects row", Layout::CompoundFile,
         [](mkmdb::VbaProjectDesc& p) { p.missingChunks = {1}; }, -1,
         "has no compound file signature"},
        {"a compound file whose directory's chain loops", Layout::CompoundFile,
         [](mkmdb::VbaProjectDesc& p) { p.loopingChain = QStringLiteral("directory"); }, -1,
         "the chain of the directory loops at sector"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mkmdb::DatabaseDesc desc = vbatest::projectDesc(JetVersion::Jet4, c.layout);
        c.damage(*desc.vbaProject);
        const Opened o = open(desc);
        EXPECT_TRUE(o.db->localTable(QStringLiteral("Orders")));
        auto expectDamage = [&](const jet::JetError& e) {
            EXPECT_EQ(e.kind(), jet::JetError::Kind::Damaged);
            EXPECT_TRUE(e.text().startsWith(QLatin1String("Damaged database: '")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QLatin1String("vba.mdb"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QLatin1String(c.says))) << e.text().toStdString();
        };
        if (c.failingModule < 0) {
            try {
                const auto tree = jet::AccessStorage::open(*o.db);
                vba::VbaProjectReader::read(*tree);
                ADD_FAILURE() << "the project read";
            } catch (const jet::JetError& e) {
                expectDamage(e);
            }
            // The database's own tree, which forms, reports, macros and the
            // project share, fails the same way each time it is asked for.
            QString first;
            for (int ask = 0; ask < 2; ++ask) {
                try {
                    vba::VbaProjectReader::read(o.db->storageTree());
                    ADD_FAILURE() << "the shared tree's project read";
                } catch (const jet::JetError& e) {
                    expectDamage(e);
                    if (ask == 0) first = e.text();
                    EXPECT_EQ(e.text(), first);
                }
            }
            continue;
        }
        ASSERT_TRUE(o.tree);
        const auto project = vba::VbaProjectReader::read(*o.tree);
        ASSERT_TRUE(project);
        for (std::size_t k = 0; k < project->modules.size(); ++k) {
            const vba::VbaProject::Module& m = project->modules[k];
            if (static_cast<int>(k) != c.failingModule) {
                EXPECT_EQ(vba::VbaProjectReader::code(*o.tree, *project, m).text,
                          editorText(desc.vbaProject->modules[static_cast<int>(k)].code));
                continue;
            }
            try {
                vba::VbaProjectReader::code(*o.tree, *project, m);
                ADD_FAILURE() << "the damaged module read";
            } catch (const jet::JetError& e) {
                expectDamage(e);
            }
        }
    }
}

TEST(OvbaCompressorTest, RoundTripsWithCopyTokensAndRawChunks) {
    QByteArray text;
    for (int k = 0; k < 500; ++k)
        text += "Public Sub Step" + QByteArray::number(k) + "()\r\nEnd Sub\r\n";
    const QByteArray packed = mkmdb::OvbaCompressor::compress(text);
    EXPECT_LT(packed.size(), text.size() / 3);  // copy tokens, not literals only
    EXPECT_EQ(vba::OvbaDecompressor::decompress(packed, 0, QStringLiteral("x")), text);
    // Bytes that do not compress go raw, a whole chunk at a time.
    QByteArray noise(8192, '\0');
    std::uint32_t x = 12345;
    for (char& ch : noise) {
        x = x * 1103515245u + 12345u;
        ch = static_cast<char>(x >> 24);
    }
    const QByteArray raw = mkmdb::OvbaCompressor::compress(noise);
    EXPECT_EQ(static_cast<unsigned char>(raw[2]) & 0x80, 0);  // the first chunk is raw
    EXPECT_EQ(vba::OvbaDecompressor::decompress(raw, 0, QStringLiteral("x")), noise);
}

}  // namespace
