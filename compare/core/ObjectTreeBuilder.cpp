#include "compare/core/ObjectTreeBuilder.h"

#include "compare/core/FormTreeBuilder.h"
#include "compare/core/IndexTreeBuilder.h"
#include "compare/core/LinkTreeBuilder.h"
#include "compare/core/MacroTreeBuilder.h"
#include "compare/core/ModuleTreeBuilder.h"
#include "compare/core/QueryTreeBuilder.h"
#include "compare/core/ReferenceTreeBuilder.h"
#include "compare/core/RelationshipTreeBuilder.h"

namespace compare {

void ObjectTreeBuilder::ShowDifferences(const ObjectComparison& c, TreeStore& sourceDifferences,
                                        TreeStore& targetDifferences) {
    if (c.differences.empty()) return;
    for (const bool sourceSide : {true, false}) {
        TreeStore& tree = sourceSide ? sourceDifferences : targetDifferences;
        tree.BeginUpdate();
        IndexTreeBuilder::ShowDifferences(c, sourceSide, tree);
        RelationshipTreeBuilder::ShowDifferences(c, sourceSide, tree);
        LinkTreeBuilder::ShowDifferences(c, sourceSide, tree);
        QueryTreeBuilder::ShowDifferences(c, sourceSide, tree);
        ModuleTreeBuilder::ShowDifferences(c, sourceSide, tree);
        ReferenceTreeBuilder::ShowDifferences(c, sourceSide, tree);
        MacroTreeBuilder::ShowDifferences(c, sourceSide, tree);
        FormTreeBuilder::ShowDifferences(c, sourceSide, tree);
        tree.EndUpdate();
    }
}

void ObjectTreeBuilder::ShowStructure(const schema::SchemaObjects& objects,
                                      schema::ObjectKinds kinds, TreeStore& tree) {
    const auto wanted = [&](schema::ObjectKind kind) {
        return (kinds & kind) && objects.known(kind) && !objects.failure(kind);
    };
    if (!(wanted(schema::kObjectIndexes) || wanted(schema::kObjectQueries) ||
          wanted(schema::kObjectRelationships) || wanted(schema::kObjectLinks) ||
          wanted(schema::kObjectModules) || wanted(schema::kObjectReferences) ||
          wanted(schema::kObjectMacros) || wanted(schema::kObjectForms) ||
          wanted(schema::kObjectReports))) {
        return;
    }
    tree.BeginUpdate();
    if (wanted(schema::kObjectIndexes)) IndexTreeBuilder::ShowStructure(objects, tree);
    if (wanted(schema::kObjectQueries)) QueryTreeBuilder::ShowStructure(objects, tree);
    if (wanted(schema::kObjectRelationships)) RelationshipTreeBuilder::ShowStructure(objects, tree);
    if (wanted(schema::kObjectLinks)) LinkTreeBuilder::ShowStructure(objects, tree);
    if (wanted(schema::kObjectModules)) ModuleTreeBuilder::ShowStructure(objects, tree);
    if (wanted(schema::kObjectReferences)) {
        ReferenceTreeBuilder::ShowStructure(objects, !wanted(schema::kObjectModules), tree);
    }
    if (wanted(schema::kObjectMacros)) MacroTreeBuilder::ShowStructure(objects, tree);
    if (wanted(schema::kObjectForms) || wanted(schema::kObjectReports)) {
        schema::ObjectKinds shown = 0;
        for (const auto kind :
             {schema::kObjectForms, schema::kObjectReports, schema::kObjectModules}) {
            if (wanted(kind)) shown |= kind;
        }
        FormTreeBuilder::ShowStructure(objects, shown, tree);
    }
    tree.EndUpdate();
}

}  // namespace compare
