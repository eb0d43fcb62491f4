// The cost of reading the VBA projects in a whole comparison: the four
// trees built and every deeper object compared, once without and once with
// modules and references (the storage tree, the dir stream, every module
// decompressed and decoded), in the same process and run. Prints the median
// CPU time of each and the ratio; nothing is asserted. Peak memory is
// measured by bench/module-read, which runs one variant per process.
//
// usage: module_read_bench SOURCE TARGET [--runs N] [--only with|without]
#include <time.h>

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "compare/core/CompareRun.h"
#include "compare/core/FieldPropertyCatalogue.h"
#include "compare/core/TreeStore.h"
#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoServers.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One whole comparison; returns its CPU seconds.
double compareOnce(const QString& source, const QString& target, bool modules) {
    compare::FieldPropertyCatalogue catalogue;
    for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
        catalogue[i].Show = true;
        catalogue[i].Compare = true;
    }
    compare::TreeStore a, b, c, d;
    const double start = cpuSeconds();
    compare::CompareRun run(catalogue, nullptr);
    run.ObjectKinds = schema::kAllObjectKinds;
    if (modules) run.ObjectKinds |= schema::kObjectModules | schema::kObjectReferences;
    run.Run(source, QString(), target, QString(), {a, b, c, d});
    return cpuSeconds() - start;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 5;
    QString only;
    for (qsizetype k = 0; k + 1 < args.size(); ++k) {
        if (args[k] == QLatin1String("--runs")) {
            runs = args[k + 1].toInt();
            args.remove(k, 2);
            --k;
        } else if (args[k] == QLatin1String("--only")) {
            only = args[k + 1];
            args.remove(k, 2);
            --k;
        }
    }
    if (args.size() != 2 || runs < 1) {
        std::fprintf(stderr,
                     "usage: module_read_bench SOURCE TARGET [--runs N] [--only with|without]\n");
        return 2;
    }
    dao::registerServers();
    std::vector<double> without, with;
    try {
        for (int r = 0; r < runs; ++r) {
            if (only != QLatin1String("with"))
                without.push_back(compareOnce(args[0], args[1], false));
            if (only != QLatin1String("without"))
                with.push_back(compareOnce(args[0], args[1], true));
        }
    } catch (const automation::AutomationError& e) {
        std::fprintf(stderr, "module_read_bench: %s\n", qPrintable(e.text()));
        return 1;
    }
    if (!without.empty())
        std::printf("without modules: %.3f s CPU (median of %d)\n", median(without), runs);
    if (!with.empty())
        std::printf("with modules:    %.3f s CPU (median of %d)\n", median(with), runs);
    if (!without.empty() && !with.empty()) {
        std::printf("ratio:           %.2f x\n", median(with) / median(without));
    }
    return 0;
}
