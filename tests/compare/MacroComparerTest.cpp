// Macros compared: named ones by name, data macros by table and event, as
// lines of their readable text; and how the trees show them.
#include <gtest/gtest.h>

#include "compare/core/ObjectComparison.h"
#include "compare/core/ObjectTreeBuilder.h"
#include "compare/core/TreeBuilder.h"

namespace {

using compare::ObjectComparison;
using compare::ObjectDifference;
using Presence = compare::ObjectDifference::Presence;
using namespace schema;

// Wraps the statements, given as UTF-8, in the document element of a named macro. They go in
// unescaped, so they must already be well-formed XML. One test below rewrites the version text
// 14.0.0000.0000 by an exact search; if it changes here without changing there, that replace finds
// nothing and the test's two XML texts become identical.
QString uiMacro(const char* statements) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n"
               "<UserInterfaceMacro MinimumClientDesignVersion=\"14.0.0000.0000\" "
               "xmlns=\"http://schemas.microsoft.com/office/accessservices/2009/11/"
               "application\"><Statements>") +
           QString::fromUtf8(statements) + QStringLiteral("</Statements></UserInterfaceMacro>");
}

// Two actions, so the readable text has two lines: OpenForm with the form's name, then Beep. Beep
// is the same for every form and so gives the diffs an unchanged context line. The joined string
// is a temporary that lives until uiMacro has returned, which keeps c_str() valid for the call.
QString openForm(const char* form) {
    return uiMacro((std::string("<Action Name=\"OpenForm\"><Argument Name=\"FormName\">") + form +
                    "</Argument></Action><Action Name=\"Beep\"/>")
                       .c_str());
}

// Leaves the grid and the failure at their defaults, so the result is a macro read whole from XML.
// Tests of the other states set those members afterwards.
SchemaMacro named(const char* name, const QString& xml) {
    SchemaMacro m;
    m.name = QString::fromUtf8(name);
    m.xml = xml;
    return m;
}

// A data macro of `table` on `event`; `key` is the name it is listed by
// (its event, as the catalogue spells it).
SchemaDataMacro dataMacro(const char* table, const char* event, const char* value,
                          const char* key = nullptr) {
    // The XML takes the event and never the key, so an entry can be listed as "afterinsert" while
    // its text still reads AfterInsert. Both values are given to one arg() call, which fills %1
    // and %2 in a single pass, so a percent sign in a value is not filled in again.
    return {QString::fromUtf8(table), QString::fromUtf8(key ? key : event),
            QStringLiteral("<DataMacro Event=\"%1\"><Statements><Action Name=\"SetField\">"
                           "<Argument Name=\"Field\">F</Argument><Argument Name=\"Value\">%2"
                           "</Argument></Action></Statements></DataMacro>")
                .arg(QString::fromUtf8(event), QString::fromUtf8(value)),
            QString()};
}

// The read flag is what makes an empty list mean "no macros". Without it the side counts as unable
// to tell, and nothing is compared.
SchemaObjects macros() {
    SchemaObjects o;
    o.read = kObjectMacros;
    return o;
}

// One text for each difference. A data macro gets its table in front, as in "T.AfterUpdate", and a
// named macro, whose table is empty, stands alone. The changes are printed only when both sides
// have the object; each diff line starts with a line break, so a result reads "AutoExec: macro",
// then the hunk header, then the lines.
std::string describe(const ObjectDifference& d) {
    std::string out = (d.table.isEmpty() ? QString() : d.table + QLatin1Char('.')).toStdString() +
                      d.name.toStdString();
    if (d.presence == Presence::OnlyInSource) return out + ": only in source";
    if (d.presence == Presence::OnlyInTarget) return out + ": only in target";
    for (const auto& change : d.changes) {
        out += ": " + change.what.toStdString();
        for (const QString& l : change.lines) out += "\n" + l.toStdString();
    }
    return out;
}

// Names, tables and events are matched whatever their letter case, and a pair is listed under the
// source's spelling. Named macros come before data macros, and within each group those the source
// has come before those only the target has.
TEST(MacroComparer, MatchesAndDiffsTheReadableLines) {
    SchemaObjects a = macros();
    SchemaObjects b = macros();
    a.macros = {named("AutoExec", openForm("frmMain")), named("Same", openForm("X")),
                named("Gone", openForm("Y"))};
    // Re-cased name; the same XML but for an attribute Access rewrites.
    QString same = openForm("X");
    // The attribute is not part of the readable lines, so the two texts differ as XML and still
    // make no difference. That is why "Same" is missing from the expected list.
    same.replace(QLatin1String("14.0.0000.0000"), QLatin1String("15.0.0000.0000"));
    b.macros = {named("AUTOEXEC", openForm("frmStart")), named("same", same),
                named("New", openForm("Z"))};
    a.dataMacros = {dataMacro("T", "AfterInsert", "1"), dataMacro("T", "AfterUpdate", "2")};
    // The first entry differs from the source's only in the case of its table and listed name, so
    // it must pair up and stay unreported. The second has the same event with another value, 3 for
    // 2, and the third has no partner.
    b.dataMacros = {dataMacro("t", "AfterInsert", "1", "afterinsert"),
                    dataMacro("T", "AfterUpdate", "3"), dataMacro("U", "AfterDelete", "4")};
    const ObjectComparison c = ObjectComparison::compare(kObjectMacros, a, b);
    std::vector<std::string> got;
    for (const ObjectDifference& d : c.differences) {
        EXPECT_EQ(d.kind, kObjectMacros);
        got.push_back(describe(d));
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "AutoExec: macro\n@@ -1,2 +1,2 @@\n-OpenForm FormName=\"frmMain\"\n"
                       "+OpenForm FormName=\"frmStart\"\n Beep",
                       "Gone: only in source",
                       "New: only in target",
                       "T.AfterUpdate: macro\n@@ -1,3 +1,3 @@\n DataMacro AfterUpdate\n"
                       "-    SetField Field=\"F\", Value=\"2\"\n"
                       "+    SetField Field=\"F\", Value=\"3\"\n End DataMacro",
                       "U.AfterDelete: only in target",
                   }));
    // The change keeps both XML texts whole.
    EXPECT_EQ(c.differences[0].changes[0].source, openForm("frmMain"));
    EXPECT_EQ(c.differences[0].changes[0].target, openForm("frmStart"));
    // The count takes in changed and one-sided objects alike: two changed, one only in the source
    // and two only in the target.
    EXPECT_EQ(c.count(kObjectMacros), 5);
}

// Three states beside plain XML: a macro stored as grid rows, one whose reading failed, and a side
// that cannot tell its macros at all.
TEST(MacroComparer, GridsFailuresAndUnknownSides) {
    SchemaObjects a = macros();
    SchemaObjects b = macros();
    SchemaMacro grid;
    grid.name = QStringLiteral("Old");
    // One row with its first three cells empty, an action and one argument. The argument carries
    // no name here; the FunctionName in the expected line is added when the row is turned into
    // text.
    grid.grid = {{{}, {}, {}, QStringLiteral("RunCode"), {QStringLiteral("A()")}}};
    SchemaMacro otherGrid = grid;
    otherGrid.grid[0].arguments = {QStringLiteral("B()")};
    SchemaMacro broken = named("Broken", QString());
    // The helper always sets the XML, even to an empty string, so it is taken out again to leave a
    // macro with a failure and no content.
    broken.xml.reset();
    broken.failure = QStringLiteral("Damaged database: 'b.accdb', macro 'Broken': bad row.");
    a.macros = {grid, named("Broken", openForm("X"))};
    b.macros = {otherGrid, broken};
    const ObjectComparison c = ObjectComparison::compare(kObjectMacros, a, b);
    ASSERT_EQ(c.differences.size(), 2u);
    EXPECT_EQ(describe(c.differences[0]),
              "Old: macro\n@@ -1,1 +1,1 @@\n-RunCode FunctionName=\"A()\"\n"
              "+RunCode FunctionName=\"B()\"");
    // A failed macro becomes a change of its own instead of stopping the comparison, and the
    // message stands on the side that failed, here the target.
    EXPECT_EQ(c.differences[1].changes[0].what.toStdString(), "failed");
    EXPECT_EQ(c.differences[1].changes[0].target, broken.failure);

    SchemaObjects unknown;  // a snapshot of format 2 says nothing of macros
    const ObjectComparison u = ObjectComparison::compare(kObjectMacros, a, unknown);
    // With the kind unknown on one side, the two macros of the other must not be listed as only in
    // the source.
    EXPECT_TRUE(u.differences.empty());
    EXPECT_EQ(u.unknownTarget, kObjectMacros);
}

// Called without a node it starts at the unseen root, which prints nothing and has depth -1, so
// the top nodes get depth 0. A call that starts at a real node must pass a depth of zero or more,
// since the indent is cast to an unsigned size.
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

TEST(MacroTreeBuilder, StructureAndDifferences) {
    SchemaObjects a = macros();
    a.macros = {named("AutoExec", openForm("frmMain"))};
    a.dataMacros = {dataMacro("T", "AfterInsert", "1")};
    compare::TreeStore structure;
    // The groups go below a node that is already there, so the tree needs its database node before
    // the builder is called.
    structure.AddChild(compare::kNoNode, QStringLiteral("db"), 0);
    compare::ObjectTreeBuilder::ShowStructure(a, kObjectMacros, structure);
    const std::string m = std::to_string(compare::kImageMacro);
    const std::string dm = std::to_string(compare::kImageDataMacro);
    const std::string line = std::to_string(compare::kImageCodeLine);
    EXPECT_EQ(dump(structure),
              "[0] db\n  [0] Macros\n    [" + m + "] AutoExec\n      [" + line +
                  "] OpenForm FormName=\"frmMain\"\n      [" + line + "] Beep\n    [" + dm +
                  "] T.AfterInsert\n      [" + line + "] DataMacro AfterInsert\n      [" + line +
                  "]     SetField Field=\"F\", Value=\"1\"\n      [" + line + "] End DataMacro\n");

    // This side has read its macros and has no data macros, so T.AfterInsert is a true difference,
    // only in the source.
    SchemaObjects b = macros();
    b.macros = {named("AutoExec", openForm("frmStart"))};
    const ObjectComparison c = ObjectComparison::compare(kObjectMacros, a, b);
    compare::TreeStore source;
    compare::TreeStore target;
    for (compare::TreeStore* tree : {&source, &target}) {
        tree->AddChild(compare::kNoNode, QStringLiteral("db"), 0);
    }
    compare::ObjectTreeBuilder::ShowDifferences(c, source, target);
    // The one-sided macro keeps its plain image and has no lines below it, and it stands before
    // the changed one. AutoExec gets the image for a changed macro, and its diff goes one level
    // deeper, below "macro:".
    EXPECT_EQ(dump(source), "[0] db\n  [0] Macros\n    [" + dm + "] T.AfterInsert\n    [" +
                                std::to_string(compare::kImageChangedMacro) + "] AutoExec\n" +
                                "      [4] macro:\n        [" + line + "] @@ -1,2 +1,2 @@\n" +
                                "        [" + line + "] -OpenForm FormName=\"frmMain\"\n" +
                                "        [" + line + "] +OpenForm FormName=\"frmStart\"\n" +
                                "        [" + line + "]  Beep\n");
}

}  // namespace
