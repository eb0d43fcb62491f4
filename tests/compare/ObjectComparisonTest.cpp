// The deeper objects walked by name: which differences each kind finds,
// the trees they go into, and the kinds a side cannot tell.
#include <gtest/gtest.h>

#include "compare/core/ObjectComparison.h"
#include "compare/core/ObjectTreeBuilder.h"
#include "compare/core/TreeBuilder.h"
#include "platform/automation/AutomationError.h"

namespace {

using compare::ObjectComparison;
using compare::ObjectDifference;
using Presence = compare::ObjectDifference::Presence;
using namespace schema;

SchemaIndex index(const char* name, std::vector<SchemaIndexField> fields, bool primary = false,
                  bool unique = false) {
    SchemaIndex x;
    x.name = QString::fromUtf8(name);
    x.fields = std::move(fields);
    x.primary = primary;
    x.unique = unique;
    return x;
}

SchemaRelationship relationship(const char* name, std::int64_t attributes) {
    SchemaRelationship r;
    r.name = QString::fromUtf8(name);
    r.table = QStringLiteral("Orders");
    r.foreignTable = QStringLiteral("Lines");
    r.fields = {{QStringLiteral("ID"), QStringLiteral("OrderID")}};
    r.attributes = attributes;
    return r;
}

SchemaObjects all() {
    SchemaObjects o;
    o.read = kAllObjectKinds;
    return o;
}

// "kind name: what source [target]" for each change, "kind name: only in
// source/target" for each object one side lacks.
std::vector<std::string> lines(const ObjectComparison& c) {
    std::vector<std::string> out;
    for (const ObjectDifference& d : c.differences) {
        const QString head = ObjectDifference::kindName(d.kind) + QLatin1Char(' ') +
                             (d.table.isEmpty() ? QString() : d.table + QLatin1Char('.')) + d.name;
        if (d.presence != Presence::Changed) {
            out.push_back(
                (head + (d.presence == Presence::OnlyInSource ? QStringLiteral(": only in source")
                                                              : QStringLiteral(": only in target")))
                    .toStdString());
            continue;
        }
        for (const auto& change : d.changes) {
            out.push_back((head + QStringLiteral(": ") + change.what + QLatin1Char(' ') +
                           change.source + QStringLiteral(" [") + change.target + QLatin1Char(']'))
                              .toStdString());
        }
    }
    return out;
}

TEST(ObjectComparison, IndexesDifferByFieldsOrderDirectionAndFlags) {
    SchemaObjects a = all();
    SchemaObjects b = all();
    const SchemaIndexField id{QStringLiteral("ID"), false};
    const SchemaIndexField name{QStringLiteral("Name"), false};
    const SchemaIndexField nameDesc{QStringLiteral("Name"), true};
    a.indexes = {{QStringLiteral("T"),
                  {index("PrimaryKey", {id}, true, true), index("Both", {id, name}),
                   index("Dir", {name}), index("Same", {id}), index("Gone", {id})}},
                 {QStringLiteral("OnlyHere"), {index("X", {id})}}};
    b.indexes = {{QStringLiteral("t"),
                  {index("PRIMARYKEY", {id}, true, false), index("both", {name, id}),
                   index("Dir", {nameDesc}), index("Same", {id}), index("New", {name})}}};
    const ObjectComparison c = ObjectComparison::compare(kObjectIndexes, a, b);
    EXPECT_EQ(lines(c), (std::vector<std::string>{
                            "index T.PrimaryKey: unique True [False]",
                            "index T.Both: fields ID, Name [Name, ID]",
                            "index T.Dir: fields Name [Name DESC]",
                            "index T.Gone: only in source",
                            "index t.New: only in target",
                        }));
    // A table only one side has goes with its indexes.
    EXPECT_EQ(c.count(kObjectIndexes), 5);
}

TEST(ObjectComparison, RelationshipsLinksAndQueries) {
    SchemaObjects a = all();
    SchemaObjects b = all();
    a.relationships = {relationship("R1", 0),
                       relationship("R2", SchemaRelationship::kDeleteCascade),
                       relationship("Old", 0)};
    SchemaRelationship moved = relationship("r1", 0);
    moved.fields = {{QStringLiteral("ID"), QStringLiteral("Order")}};
    b.relationships = {
        moved, relationship("R2", SchemaRelationship::kDontEnforce | SchemaRelationship::kLeft |
                                      SchemaRelationship::kInherited)};
    a.links = {{QStringLiteral("L"), false, QStringLiteral("a.mdb"),
                QStringLiteral(";DATABASE=a.mdb"), QStringLiteral("T")},
               {QStringLiteral("O"), true, QString(), QStringLiteral("DSN=x;PWD=***"),
                QStringLiteral("dbo.T")}};
    b.links = {{QStringLiteral("L"), false, QStringLiteral("b.mdb"),
                QStringLiteral(";DATABASE=b.mdb"), QStringLiteral("T")},
               {QStringLiteral("O"), true, QString(), QStringLiteral("DSN=x;PWD=***"),
                QStringLiteral("dbo.T")}};
    SchemaQuery q1{QStringLiteral("Q"), SchemaQuery::kSelect, QStringLiteral("SELECT A\nFROM T;"),
                   QString(), false};
    SchemaQuery q2{QStringLiteral("q"), SchemaQuery::kUnion, QStringLiteral("SELECT A\nFROM U;"),
                   QString(), false};
    SchemaQuery same{QStringLiteral("Same"), SchemaQuery::kDelete,
                     QStringLiteral("DELETE * FROM T;"), QString(), false};
    a.queries = {q1, same};
    b.queries = {q2, same};
    const ObjectComparison c = ObjectComparison::compare(kAllObjectKinds, a, b);
    EXPECT_EQ(lines(c), (std::vector<std::string>{
                            "relationship R1: fields ID = OrderID [ID = Order]",
                            "relationship R2: enforced True [False]",
                            "relationship R2: cascadeDeletes True [False]",
                            "relationship R2: join inner [left]",
                            "relationship Old: only in source",
                            "link L: database a.mdb [b.mdb]",
                            "link L: connect ;DATABASE=a.mdb [;DATABASE=b.mdb]",
                            "query Q: type select [union]",
                            "query Q: SQL SELECT A\nFROM T; [SELECT A\nFROM U;]",
                        }));
}

TEST(ObjectComparison, UnknownKindsAreNotComparedAndFailuresStop) {
    SchemaObjects known = all();
    known.queries = {
        {QStringLiteral("Q"), SchemaQuery::kSelect, QStringLiteral("SELECT 1;"), QString(), false}};
    SchemaObjects old;  // a snapshot of format 1
    const ObjectComparison c = ObjectComparison::compare(kAllObjectKinds, known, old);
    EXPECT_TRUE(c.differences.empty());
    EXPECT_EQ(c.unknownSource, 0u);
    EXPECT_EQ(c.unknownTarget, kAllObjectKinds);
    EXPECT_EQ(c.known(), 0u);

    SchemaObjects failed = all();
    failed.failures = {
        {kObjectRelationships, QStringLiteral("x.mdb: relationship R: damaged row")}};
    EXPECT_NO_THROW(ObjectComparison::compare(kObjectQueries, known, failed));
    try {
        ObjectComparison::compare(kObjectRelationships, known, failed);
        FAIL() << "a failed reading must stop the comparison";
    } catch (const automation::AutomationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("x.mdb: relationship R: damaged row"));
    }
}

// Prints a tree as "  [image] text" lines.
std::string dump(const compare::TreeStore& tree, compare::NodeId node = compare::kNoNode,
                 int depth = -1) {
    std::string out;
    if (node != compare::kNoNode) {
        out += std::string(static_cast<std::size_t>(2 * depth), ' ') + '[' +
               std::to_string(tree.imageIndex(node)) + "] " + tree.text(node).toStdString() + '\n';
    }
    for (int i = 0; i < tree.childCount(node); ++i)
        out += dump(tree, tree.child(node, i), depth + 1);
    return out;
}

TEST(ObjectTreeBuilder, IndexesGoBelowTheirTableAndGroupsFollowTheTables) {
    SchemaObjects a = all();
    SchemaObjects b = all();
    const SchemaIndexField id{QStringLiteral("ID"), false};
    a.indexes = {{QStringLiteral("Has"), {index("I", {id})}},
                 {QStringLiteral("Plain"), {index("J", {id})}}};
    b.indexes = {{QStringLiteral("HAS"), {index("PrimaryKey", {id}, true, true)}},
                 {QStringLiteral("Plain"), {index("J", {id}, false, true)}}};
    a.queries = {{QStringLiteral("Q"), SchemaQuery::kSelect, QStringLiteral("SELECT A\nFROM T;"),
                  QString(), false}};
    b.queries = {{QStringLiteral("Q"), SchemaQuery::kSelect, QStringLiteral("SELECT A\nFROM U;"),
                  QString(), false}};
    const ObjectComparison c = ObjectComparison::compare(kAllObjectKinds, a, b);

    compare::TreeStore source;
    compare::TreeStore target;
    for (compare::TreeStore* tree : {&source, &target}) {
        const compare::NodeId root = tree->AddChild(compare::kNoNode, QStringLiteral("db"), 0);
        const compare::NodeId table =
            tree->AddChild(root, QStringLiteral("has"), compare::kImageTable);
        tree->AddChild(table, QStringLiteral("F"), compare::kImageField);
    }
    compare::ObjectTreeBuilder::ShowDifferences(c, source, target);
    EXPECT_EQ(dump(source),
              "[0] db\n"
              "  [1] has\n"
              "    [2] F\n"
              "    [5] I\n"
              "  [1] Plain\n"
              "    [6] J\n"
              "      [4] unique: False [True]\n"
              "  [0] Queries\n"
              "    [12] Q\n"
              "      [4] SQL:\n"
              "        [13] @@ -1,2 +1,2 @@\n"
              "        [13]  SELECT A\n"
              "        [13] -FROM T;\n"
              "        [13] +FROM U;\n");
    // A primary key one side lacks is shown with a key, as in the structure.
    EXPECT_EQ(dump(target),
              "[0] db\n"
              "  [1] has\n"
              "    [2] F\n"
              "    [" +
                  std::to_string(compare::kImageKey) +
                  "] PrimaryKey\n"
                  "  [1] Plain\n"
                  "    [6] J\n"
                  "      [4] unique: True [False]\n"
                  "  [0] Queries\n"
                  "    [12] Q\n"
                  "      [4] SQL:\n"
                  "        [13] @@ -1,2 +1,2 @@\n"
                  "        [13]  SELECT A\n"
                  "        [13] -FROM T;\n"
                  "        [13] +FROM U;\n");
}

}  // namespace
