// Writes the seed corpus of the fuzz target: the engine fixture in Jet 3
// and Jet 4, plain and with encoded pages, and the Jet 4 fixture as an
// Office-encrypted ACE file of each scheme with an empty password (the one
// the fuzz target opens with).
#include <QDir>
#include <QString>
#include <cstdio>
#include <utility>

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
        mkmdb::writeDatabase(desc,
                             dir + QStringLiteral("/") + name + QStringLiteral("-encoded.mdb"));
    }
    const std::pair<mkmdb::AceEncryption, const char*> schemes[] = {
        {mkmdb::AceEncryption::Agile, "agile"}, {mkmdb::AceEncryption::Rc4CryptoApi, "rc4"}};
    for (const auto& [scheme, suffix] : schemes) {
        mkmdb::DatabaseDesc desc = jettest::fixtureDesc(mkmdb::JetVersion::Jet4);
        desc.aceEncryption = scheme;
        mkmdb::writeDatabase(desc,
                             dir + QStringLiteral("/Ace-%1.accdb").arg(QLatin1String(suffix)));
    }
    return 0;
}
