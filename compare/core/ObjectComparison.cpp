#include "compare/core/ObjectComparison.h"

#include <algorithm>

#include "compare/core/FormComparer.h"
#include "compare/core/IndexComparer.h"
#include "compare/core/LinkComparer.h"
#include "compare/core/MacroComparer.h"
#include "compare/core/ModuleComparer.h"
#include "compare/core/QueryComparer.h"
#include "compare/core/ReferenceComparer.h"
#include "compare/core/RelationshipComparer.h"
#include "compare/core/VbaProjectComparer.h"
#include "platform/automation/AutomationError.h"

namespace compare {

using schema::ObjectKind;

namespace {

using Comparer = void (*)(const schema::SchemaObjects&, const schema::SchemaObjects&,
                          std::vector<ObjectDifference>&);

const std::pair<ObjectKind, Comparer> kComparers[] = {
    {schema::kObjectIndexes, &IndexComparer::compare},
    {schema::kObjectRelationships, &RelationshipComparer::compare},
    {schema::kObjectLinks, &LinkComparer::compare},
    {schema::kObjectQueries, &QueryComparer::compare},
};
// The VBA project's kinds (modules, references) follow, compared by
// compareVbaProject.

}  // namespace

ObjectComparison ObjectComparison::run(schema::ObjectKinds kinds, schema::SchemaSource& source,
                                       schema::SchemaSource& target, CodeCase codeCase,
                                       FormNoise formNoise) {
    schema::SchemaObjects a;
    schema::SchemaObjects b;
    if (kinds != 0) {
        source.GetObjects(kinds, a);
        target.GetObjects(kinds, b);
    }
    return compare(kinds, a, b, codeCase, formNoise);
}

ObjectComparison ObjectComparison::compare(schema::ObjectKinds kinds,
                                           const schema::SchemaObjects& source,
                                           const schema::SchemaObjects& target, CodeCase codeCase,
                                           FormNoise formNoise) {
    ObjectComparison c;
    c.compared = kinds;
    c.codeCase = codeCase;
    c.formNoise = formNoise;
    for (const auto& [kind, comparer] : kComparers) {
        if ((kinds & kind) == 0) continue;
        if (!source.known(kind)) c.unknownSource |= kind;
        if (!target.known(kind)) c.unknownTarget |= kind;
        if (!source.known(kind) || !target.known(kind)) continue;
        for (const auto* side : {&source, &target}) {
            if (const auto failure = side->failure(kind))
                throw automation::AutomationError(*failure);
        }
        comparer(source, target, c.differences);
    }
    c.compareVbaProject(source, target);
    // The macros come last: a kind that failed on either side fails the
    // comparison as the kinds above do; one macro that failed shows alone.
    if ((kinds & schema::kObjectMacros) != 0) {
        const ObjectKind kind = schema::kObjectMacros;
        if (!source.known(kind)) c.unknownSource |= kind;
        if (!target.known(kind)) c.unknownTarget |= kind;
        if (source.known(kind) && target.known(kind)) {
            for (const auto* side : {&source, &target}) {
                if (const auto failure = side->failure(kind))
                    throw automation::AutomationError(*failure);
            }
            MacroComparer::compare(source, target, c.differences);
        }
    }
    c.compareForms(source, target);
    return c;
}

void ObjectComparison::compareForms(const schema::SchemaObjects& source,
                                    const schema::SchemaObjects& target) {
    bool any = false;
    for (const ObjectKind kind : {schema::kObjectForms, schema::kObjectReports}) {
        if ((compared & kind) == 0) continue;
        if (!source.known(kind)) unknownSource |= kind;
        if (!target.known(kind)) unknownTarget |= kind;
        if (!source.known(kind) || !target.known(kind)) continue;
        const auto sourceFailure = source.failure(kind);
        const auto targetFailure = target.failure(kind);
        if (sourceFailure || targetFailure) {
            ObjectDifference& d = differences.emplace_back();
            d.kind = kind;
            d.name =
                kind == schema::kObjectForms ? QStringLiteral("Forms") : QStringLiteral("Reports");
            d.targetName = d.name;
            d.changes.push_back({QStringLiteral("failed"), sourceFailure.value_or(QString()),
                                 targetFailure.value_or(QString())});
            continue;
        }
        const std::size_t first = differences.size();
        FormComparer::compare(source, target, kind, formNoise, differences);
        for (std::size_t i = first; i < differences.size(); ++i) {
            for (const ObjectChange& change : differences[i].changes) {
                bool number = false;
                change.property.toInt(&number);
                if (number) ++unnamedProperties;
            }
        }
        any = true;
    }
    if (any) moveHiddenQueries(source, target);
}

void ObjectComparison::moveHiddenQueries(const schema::SchemaObjects& source,
                                         const schema::SchemaObjects& target) {
    // ~sq_f<form> and ~sq_r<report> hold a record source, ~sq_c<form>~sq_c<control>
    // and ~sq_d<report>~sq_d<control> a control's row source.
    const QString prefix = QStringLiteral("~sq_");
    std::vector<ObjectDifference> moved;
    for (auto it = differences.begin(); it != differences.end();) {
        if (it->kind != schema::kObjectQueries || !it->name.startsWith(prefix) ||
            it->name.size() < prefix.size() + 2) {
            ++it;
            continue;
        }
        const QChar tag = it->name.at(prefix.size());
        const bool form = tag == QLatin1Char('f') || tag == QLatin1Char('c');
        const bool report = tag == QLatin1Char('r') || tag == QLatin1Char('d');
        if ((!form && !report) ||
            (compared & (form ? schema::kObjectForms : schema::kObjectReports)) == 0) {
            ++it;
            continue;
        }
        const QString rest = it->name.mid(prefix.size() + 1);
        const QString separator = prefix + tag;
        const qsizetype split = rest.indexOf(separator);
        const QString owner = split < 0 ? rest : rest.left(split);
        const QString control = split < 0 ? QString() : rest.mid(split + separator.size());
        const QString what = control.isEmpty() ? QStringLiteral("RecordSource query")
                                               : control + QStringLiteral(".RowSource query");
        ObjectDifference d;
        d.kind = form ? schema::kObjectForms : schema::kObjectReports;
        d.name = owner;
        d.targetName = owner;
        // The query's SQL on each side; empty where that side lacks it.
        const auto sqlOf = [&](const schema::SchemaObjects& side) {
            for (const schema::SchemaQuery& q : side.queries) {
                if (q.name.compare(it->name, Qt::CaseInsensitive) == 0) return q.sql;
            }
            return QString();
        };
        ObjectChange change{what, sqlOf(source), sqlOf(target)};
        change.control = control;
        change.property = control.isEmpty() ? QStringLiteral("RecordSource query")
                                            : QStringLiteral("RowSource query");
        d.changes.push_back(std::move(change));
        moved.push_back(std::move(d));
        it = differences.erase(it);
    }
    for (ObjectDifference& m : moved) {
        // With its form's difference when it has one; a form that only one
        // side has takes its queries with it.
        auto owner =
            std::find_if(differences.begin(), differences.end(), [&](const ObjectDifference& d) {
                return d.kind == m.kind && d.name.compare(m.name, Qt::CaseInsensitive) == 0;
            });
        if (owner == differences.end()) {
            differences.push_back(std::move(m));
        } else if (owner->presence == ObjectDifference::Presence::Changed) {
            owner->changes.push_back(std::move(m.changes.front()));
        }
    }
}

void ObjectComparison::compareVbaProject(const schema::SchemaObjects& source,
                                         const schema::SchemaObjects& target) {
    // The kinds of the project that both sides could tell; a failed one
    // shows as a failed project of that kind, and the project's settings
    // come with the first that did not fail.
    std::vector<ObjectDifference> failed;
    std::optional<ObjectKind> settingsKind;
    schema::ObjectKinds compareKinds = 0;
    for (const ObjectKind kind : {schema::kObjectModules, schema::kObjectReferences}) {
        if ((compared & kind) == 0) continue;
        if (!source.known(kind)) unknownSource |= kind;
        if (!target.known(kind)) unknownTarget |= kind;
        if (!source.known(kind) || !target.known(kind)) continue;
        const auto sourceFailure = source.failure(kind);
        const auto targetFailure = target.failure(kind);
        if (sourceFailure || targetFailure) {
            ObjectDifference& d = failed.emplace_back();
            d.kind = kind;
            d.project = true;
            const auto& project = source.vbaProject ? source.vbaProject : target.vbaProject;
            d.name = project && !project->name.isEmpty() ? project->name
                                                         : VbaProjectComparer::fallbackName();
            d.targetName = d.name;
            d.changes.push_back({QStringLiteral("failed"),
                                 sourceFailure.value_or(QString()),
                                 targetFailure.value_or(QString()),
                                 {}});
            continue;
        }
        if (!settingsKind) settingsKind = kind;
        compareKinds |= kind;
    }
    if (settingsKind) {
        VbaProjectComparer::compare(source, target, *settingsKind, codeCase, differences);
    }
    for (ObjectDifference& d : failed) differences.push_back(std::move(d));
    if (compareKinds & schema::kObjectModules) {
        ModuleComparer::compare(source, target, codeCase, differences, recasedLines);
    }
    if (compareKinds & schema::kObjectReferences) {
        ReferenceComparer::compare(source, target, differences);
    }
}

int ObjectComparison::count(ObjectKind kind) const {
    return static_cast<int>(
        std::count_if(differences.begin(), differences.end(),
                      [kind](const ObjectDifference& d) { return d.kind == kind && !d.project; }));
}

bool ObjectComparison::projectDiffers() const {
    return std::any_of(differences.begin(), differences.end(),
                       [](const ObjectDifference& d) { return d.project; });
}

}  // namespace compare
