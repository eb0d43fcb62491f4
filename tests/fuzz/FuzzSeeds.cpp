// Writes the seed corpus of the fuzz target: the engine fixture in Jet 3
// and Jet 4, plain and with encoded pages.
#include <QDir>
#include <QString>
#include <cstdio>

#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: jet_fuzz_seeds DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    for (mkmdb::JetVersion v : {mkmdb::JetVersion::Jet3, mkmdb::JetVersion::Jet4}) {
        mkmdb::DatabaseDesc desc = jettest::fixtureDesc(v);
        const QString name = QString::fromLatin1(jettest::versionName(v));
        mkmdb::writeDatabase(desc, dir + QStringLiteral("/") + name + QStringLiteral(".mdb"));
        desc.encodingKey = 0x1234ABCD;
        mkmdb::writeDatabase(desc, dir + QStringLiteral("/") + name + QStringLiteral("-encoded.mdb"));
    }
    return 0;
}
