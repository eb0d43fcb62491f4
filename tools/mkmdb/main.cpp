// mkmdb: writes a Jet 3 or Jet 4 database from a JSON description.
//
//   mkmdb DESCRIPTION.json OUT.mdb
//   mkmdb --bench-pair DIR [--tables N] [--fields N] [--format jet3|jet4]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/DescriptionReader.h"
#include "tools/mkmdb/TableGenerator.h"
#include "tools/mkmdb/WriteError.h"

namespace {

constexpr int kUsageError = 2;

void usage() {
    std::fputs(
        "usage: mkmdb DESCRIPTION.json OUT.mdb\n"
        "       mkmdb --bench-pair DIR [--tables N] [--fields N] [--rows N] [--queries N]\n"
        "             [--format jet3|jet4]\n"
        "The description format is documented in tools/mkmdb/README.md.\n",
        stderr);
}

int benchPair(const QStringList& args) {
    mkmdb::GeneratorOptions options;
    options.queries = 1000;
    mkmdb::JetVersion version = mkmdb::JetVersion::Jet4;
    const QString dir = args.value(1);
    for (int i = 2; i + 1 < args.size(); i += 2) {
        const QString& key = args.at(i);
        const QString& value = args.at(i + 1);
        if (key == QLatin1String("--tables"))
            options.tables = value.toInt();
        else if (key == QLatin1String("--fields"))
            options.fields = value.toInt();
        else if (key == QLatin1String("--rows"))
            options.rows = value.toInt();
        else if (key == QLatin1String("--queries"))
            options.queries = value.toInt();
        else if (key == QLatin1String("--format") && value == QLatin1String("jet3"))
            version = mkmdb::JetVersion::Jet3;
        else if (key != QLatin1String("--format") || value != QLatin1String("jet4")) {
            usage();
            return kUsageError;
        }
    }
    if (dir.isEmpty() || (args.size() % 2) != 0) {
        usage();
        return kUsageError;
    }
    QDir().mkpath(dir);
    QElapsedTimer timer;
    timer.start();
    const mkmdb::TableGenerator::Pair pair = mkmdb::TableGenerator::benchPair(options, version);
    const QString source = QDir(dir).filePath(QStringLiteral("bench-source.mdb"));
    const QString target = QDir(dir).filePath(QStringLiteral("bench-target.mdb"));
    mkmdb::writeDatabase(pair.source, source);
    mkmdb::writeDatabase(pair.target, target);
    std::printf("%s\n%s\nwritten in %lld ms\n", qPrintable(source), qPrintable(target),
                static_cast<long long>(timer.elapsed()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (!args.isEmpty() && args.first() == QLatin1String("--bench-pair"))
            return benchPair(args);
        if (args.size() != 2 || args.first().startsWith(QLatin1String("--"))) {
            usage();
            return kUsageError;
        }
        mkmdb::writeDatabase(mkmdb::DescriptionReader::readFile(args.at(0)), args.at(1));
    } catch (const mkmdb::WriteError& e) {
        std::fprintf(stderr, "mkmdb: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
