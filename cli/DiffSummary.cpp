#include "cli/DiffSummary.h"

#include <QStringList>
#include <algorithm>

#include "compare/core/ObjectKindOrder.h"
#include "compare/core/TreeBuilder.h"

namespace cli {

using compare::kNoNode;
using compare::NodeId;
using compare::TreeStore;

namespace {

struct Counts {
    int tables = 0;
    int fields = 0;
    int changed = 0;
};

// Under the root of a difference tree: tables the other side lacks (no
// children), tables with field differences, and under those the lacking
// fields and the changed ones.
Counts countTree(const TreeStore& tree) {
    Counts c;
    if (tree.childCount(kNoNode) == 0) return c;
    const NodeId root = tree.child(kNoNode, 0);
    for (int t = 0; t < tree.childCount(root); ++t) {
        const NodeId table = tree.child(root, t);
        const int fields = tree.childCount(table);
        if (fields == 0) {
            ++c.tables;
            continue;
        }
        for (int f = 0; f < fields; ++f) {
            const int image = tree.imageIndex(tree.child(table, f));
            if (image == compare::kImageField) ++c.fields;
            if (image == compare::kImageChangedField) ++c.changed;
        }
    }
    return c;
}

QString plural(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

DiffSummary DiffSummary::count(const TreeStore& sourceDifferences,
                               const TreeStore& targetDifferences) {
    const Counts s = countTree(sourceDifferences);
    const Counts t = countTree(targetDifferences);
    DiffSummary d;
    d.tablesOnlyInSource = s.tables;
    d.tablesOnlyInTarget = t.tables;
    d.fieldsOnlyInSource = s.fields;
    d.fieldsOnlyInTarget = t.fields;
    d.changedFields = s.changed;
    return d;
}

void DiffSummary::countObjects(const compare::ObjectComparison& c) {
    objectKinds = c.known();
    static_assert(std::tuple_size_v<decltype(objects)> == compare::kObjectKindOrder.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        objects[i] = c.count(compare::kObjectKindOrder[i]);
    }
    projectDiffers = c.projectDiffers();
    recasedCounted =
        (objectKinds & schema::kObjectModules) && c.codeCase == compare::CodeCase::Ignore;
    recasedLines = c.recasedLines;
    failedQueries = static_cast<int>(
        std::count_if(c.differences.begin(), c.differences.end(),
                      [](const compare::ObjectDifference& d) { return d.failed; }));
}

QString DiffSummary::line() const {
    QString text = QStringLiteral(
                       "Summary: %1 only in source, %2 only in target; %3 only in source, "
                       "%4 only in target; %5.")
                       .arg(plural(tablesOnlyInSource, "table", "tables"))
                       .arg(tablesOnlyInTarget)
                       .arg(plural(fieldsOnlyInSource, "field", "fields"))
                       .arg(fieldsOnlyInTarget)
                       .arg(plural(changedFields, "changed field", "changed fields"));
    if (objectKinds == 0) return text;
    static const struct {
        schema::ObjectKind kind;
        const char* one;
        const char* many;
    } kKinds[] = {{schema::kObjectIndexes, "index", "indexes"},
                  {schema::kObjectRelationships, "relationship", "relationships"},
                  {schema::kObjectLinks, "link", "links"},
                  {schema::kObjectQueries, "query", "queries"},
                  {schema::kObjectModules, "module", "modules"},
                  {schema::kObjectReferences, "reference", "references"},
                  {schema::kObjectMacros, "macro", "macros"},
                  {schema::kObjectForms, "form", "forms"},
                  {schema::kObjectReports, "report", "reports"}};
    static_assert(std::size(kKinds) == compare::kObjectKindOrder.size());
    QStringList parts;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objectKinds & kKinds[i].kind)
            parts << plural(objects[i], kKinds[i].one, kKinds[i].many);
    }
    text += QStringLiteral(" Other objects differing: %1").arg(parts.join(QStringLiteral(", ")));
    if (projectDiffers) text += QStringLiteral("; the VBA project's settings differ");
    text += QLatin1Char('.');
    if (failedQueries > 0) {
        text +=
            QStringLiteral(" %1 could not be read.").arg(plural(failedQueries, "query", "queries"));
    }
    if (recasedCounted && recasedLines > 0) {
        text += QStringLiteral(" Passed over %1 that differ only in letter case.")
                    .arg(plural(recasedLines, "code line", "code lines"));
    }
    return text;
}

}  // namespace cli
