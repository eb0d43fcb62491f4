// The cost of reading and rendering the SQL of every saved query of a
// database, against opening it and listing its queries' names and types
// (what the trees did before), in the same run. Prints the median CPU times
// of --runs runs of each; nothing is asserted.
//
// usage: query_sql_bench FILE [--runs N]
#include <time.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/automation/Variant.h"
#include "platform/dao/DaoServers.h"

using automation::Variant;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Opens the file and reads every query's name and type, and its SQL when
// `sql`; returns the CPU seconds and the characters of SQL read.
std::pair<double, long> run(const QString& file, bool sql) {
    const double start = cpuSeconds();
    Variant engine = automation::createOleObject(QStringLiteral("DAO.DBEngine.36"));
    Variant db = engine.call(QStringLiteral("OpenDatabase"), {file, false, true, QString()});
    Variant queries = db.get(QStringLiteral("QueryDefs"));
    const std::int64_t n = queries.get(QStringLiteral("Count")).toInt();
    long chars = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        Variant q = queries.get(QStringLiteral("Item"), i);
        chars += q.get(QStringLiteral("Name")).toText().size();
        chars += q.get(QStringLiteral("Type")).toInt() >= 0 ? 0 : 1;
        if (sql) chars += q.get(QStringLiteral("SQL")).toText().size();
    }
    return {cpuSeconds() - start, chars};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--runs"))) {
        std::fputs("usage: query_sql_bench FILE [--runs N]\n", stderr);
        return 2;
    }
    const int runs = args.size() == 4 ? std::max(1, args[3].toInt()) : 5;
    dao::registerServers();
    std::vector<double> names;
    std::vector<double> withSql;
    long queries = 0;
    long chars = 0;
    try {
        for (int r = 0; r < runs; ++r) {
            names.push_back(run(args[1], false).first);
            const auto [seconds, read] = run(args[1], true);
            withSql.push_back(seconds);
            chars = read;
        }
        Variant engine = automation::createOleObject(QStringLiteral("DAO.DBEngine.36"));
        queries =
            long(engine.call(QStringLiteral("OpenDatabase"), {args[1], false, true, QString()})
                     .get(QStringLiteral("QueryDefs"))
                     .get(QStringLiteral("Count"))
                     .toInt());
    } catch (const automation::AutomationError& e) {
        std::fprintf(stderr, "query_sql_bench: %s\n", qPrintable(e.text()));
        return 2;
    }
    const double base = median(names);
    const double all = median(withSql);
    std::printf("queries: %ld (%ld characters of names and SQL)\n", queries, chars);
    std::printf("open + names and types:       %.4f s CPU\n", base);
    std::printf("open + names, types and SQL:  %.4f s CPU\n", all);
    std::printf("SQL of every query:           %.4f s CPU (%.1f us a query)\n", all - base,
                queries ? (all - base) * 1e6 / double(queries) : 0.0);
    return 0;
}
