// The VBA project in a comparison: its references (a registered library's
// path shown but not compared, a project reference compared by its path),
// its settings, a failed project that does not stop the rest, and the
// trees that show them.
#include <gtest/gtest.h>

#include "compare/core/ObjectComparison.h"
#include "compare/core/ObjectTreeBuilder.h"
#include "compare/core/ReferenceComparer.h"
#include "compare/core/TreeBuilder.h"

namespace {

using compare::CodeCase;
using compare::ObjectComparison;
using compare::ObjectDifference;
using compare::TreeStore;
using namespace schema;

// Two calls with the same name give equal objects, so a test's differences come from what it sets
// afterwards. The project starts with its name, a helpContext of 0 and empty texts; modules,
// references and links stay empty until a test fills them.
SchemaObjects project(const char* name) {
    SchemaObjects o;
    o.read = kAllObjectKinds;
    o.vbaProject = SchemaVbaProject{QString::fromUtf8(name), {}, {}, 0, {}, true};
    return o;
}

// The braces fill SchemaReference by position, so the parameters must keep the order of its
// fields. An empty literal gives an empty text, as the project references use for guid and
// version.
SchemaReference reference(const char* name, const char* kind, const char* guid, const char* version,
                          const char* path) {
    return {QString::fromUtf8(name), QString::fromUtf8(kind), QString::fromUtf8(guid),
            QString::fromUtf8(version), QString::fromUtf8(path)};
}

// "what: source [target]" of every change of the difference named `name`.
std::vector<std::string> changes(const ObjectComparison& c, const char* name) {
    std::vector<std::string> out;
    for (const ObjectDifference& d : c.differences) {
        // The match is exact in case, so a caller passes the source's spelling when the two sides
        // differ in it. An unknown name gives an empty list, just like a difference without
        // changes, which is why the reference test checks the count too.
        if (d.name != QLatin1String(name)) continue;
        for (const auto& ch : d.changes) {
            // Both sides are written even when one is empty, so a guid that is gone reads "guid:
            // {AAAA} []".
            out.push_back((ch.what + QStringLiteral(": ") + ch.source + QStringLiteral(" [") +
                           ch.target + QLatin1Char(']'))
                              .toStdString());
        }
    }
    return out;
}

TEST(ReferenceComparer, PathsCountOnlyForProjectReferences) {
    const struct {
        const char* label;
        SchemaReference source;
        SchemaReference target;
        std::vector<std::string> expected;
    } cases[] = {
        {"a registered library elsewhere on another machine",
         reference("DAO", "registered", "{4AC9E1DA}", "12.0", "C:\\x86\\ACEDAO.DLL"),
         reference("dao", "registered", "{4ac9e1da}", "12.0", "D:\\Office\\ACEDAO.DLL"),
         {}},
        {"a new version",
         reference("DAO", "registered", "{4AC9E1DA}", "12.0", "a"),
         reference("DAO", "registered", "{4AC9E1DA}", "16.0", "a"),
         {"version: 12.0 [16.0]"}},
        {"another type library",
         reference("Lib", "registered", "{AAAA}", "1.0", "a"),
         reference("Lib", "registered", "{BBBB}", "1.0", "a"),
         {"guid: {AAAA} [{BBBB}]"}},
        {"another project",
         reference("Tools", "project", "", "", "C:\\Apps\\Tools.accda"),
         reference("Tools", "project", "", "", "C:\\Other\\Tools.accda"),
         {"path: C:\\Apps\\Tools.accda [C:\\Other\\Tools.accda]"}},
        {"the same project, its path re-cased",
         reference("Tools", "project", "", "", "C:\\Apps\\Tools.accda"),
         reference("Tools", "project", "", "", "c:\\apps\\TOOLS.accda"),
         {}},
        {"a library become a project",
         reference("Tools", "registered", "{AAAA}", "1.0", "a"),
         reference("Tools", "project", "", "", "b"),
         {"kind: registered [project]", "guid: {AAAA} []", "version: 1.0 []"}},
    };
    // One reference a side is enough here: the outcome is either no difference or one changed
    // reference. Names and guids that differ in case alone must pass, as "DAO" with {4AC9E1DA}
    // against "dao" with {4ac9e1da} does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SchemaObjects a = project("P");
        SchemaObjects b = project("P");
        a.references = {c.source};
        b.references = {c.target};
        const ObjectComparison result = ObjectComparison::compare(kObjectReferences, a, b);
        EXPECT_EQ(changes(result, c.source.name.toUtf8().constData()), c.expected);
        // A count of 1 also shows that the two entries are paired by name: the library become a
        // project differs in kind, guid and version, yet counts as one changed reference, not as
        // one removed and one added.
        EXPECT_EQ(result.count(kObjectReferences), c.expected.empty() ? 0 : 1);
    }
}

TEST(VbaProjectComparison, SettingsComeFirstAndReCasedNamesPassUnlessExact) {
    SchemaObjects a = project("Shop");
    SchemaObjects b = project("SHOP");
    a.vbaProject->description = QStringLiteral("v1");
    b.vbaProject->description = QStringLiteral("v2");
    // The constants differ in case alone, like the project names: the default comparison must pass
    // over both, the exact one must list both.
    a.vbaProject->constants = QStringLiteral("DEBUG = 1");
    b.vbaProject->constants = QStringLiteral("Debug = 1");
    // The source keeps the 0 from project(), hence "0 [7]" below.
    b.vbaProject->helpContext = 7;
    // A second difference, so that finding the project at the front says something about the
    // order.
    a.modules = {{QStringLiteral("M"), QStringLiteral("standard"), QStringLiteral("x"), true, {}}};
    const ObjectComparison ignore = ObjectComparison::compare(kAllObjectKinds, a, b);
    // An assertion that ends the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(ignore.differences.empty());
    EXPECT_TRUE(ignore.differences.front().project);
    EXPECT_EQ(ignore.differences.front().kindText(), QStringLiteral("project"));
    // The difference goes by the source's spelling: "Shop" finds it although the target says
    // "SHOP".
    EXPECT_EQ(changes(ignore, "Shop"),
              (std::vector<std::string>{"description: v1 [v2]", "helpContext: 0 [7]"}));
    EXPECT_TRUE(ignore.projectDiffers());
    EXPECT_EQ(ignore.count(kObjectModules), 1);  // M, only in the source
    const ObjectComparison exact =
        ObjectComparison::compare(kAllObjectKinds, a, b, CodeCase::Exact);
    EXPECT_EQ(changes(exact, "Shop"),
              (std::vector<std::string>{"name: Shop [SHOP]", "description: v1 [v2]",
                                        "helpContext: 0 [7]", "constants: DEBUG = 1 [Debug = 1]"}));
    // A project only one side has.
    SchemaObjects none;
    // The same kinds count as read as in the other side, so the empty vbaProject is a project that
    // is not there.
    none.read = kAllObjectKinds;
    // Asking for modules alone still brings in the project's own entry: the two differences are
    // the project, which comes first, and the module M.
    const ObjectComparison lacking = ObjectComparison::compare(kObjectModules, a, none);
    ASSERT_EQ(lacking.differences.size(), 2u);
    EXPECT_EQ(lacking.differences[0].presence, ObjectDifference::Presence::OnlyInSource);
    EXPECT_TRUE(lacking.differences[0].project);
    // Neither has one: nothing differs.
    EXPECT_TRUE(ObjectComparison::compare(kAllObjectKinds, none, none).differences.empty());
}

TEST(VbaProjectComparison, AFailedProjectShowsFailedAndTheRestStillCompares) {
    SchemaObjects a = project("P");
    SchemaObjects b = project("P");
    a.links = {
        {QStringLiteral("L"), false, QStringLiteral("a.mdb"), QString(), QStringLiteral("T")}};
    b.links = {
        {QStringLiteral("L"), false, QStringLiteral("b.mdb"), QString(), QStringLiteral("T")}};
    // The failure is filed under modules and sits on the target side. The links and references set
    // here must still be compared, giving one difference each.
    b.failures = {{kObjectModules, QStringLiteral("Damaged database: 'b.accdb': the dir stream")}};
    a.references = {reference("R", "registered", "{A}", "1.0", "")};
    const ObjectComparison c = ObjectComparison::compare(kAllObjectKinds, a, b);
    EXPECT_EQ(c.count(kObjectLinks), 1);
    EXPECT_EQ(c.count(kObjectReferences), 1);
    // Searched by flag and kind, not by position, since the list also holds the link and the
    // reference.
    const auto failed = std::find_if(
        c.differences.begin(), c.differences.end(),
        [](const ObjectDifference& d) { return d.project && d.kind == kObjectModules; });
    // Must stop the test here, as the lines below dereference the iterator.
    ASSERT_NE(failed, c.differences.end());
    ASSERT_EQ(failed->changes.size(), 1u);
    EXPECT_EQ(failed->changes[0].what, QStringLiteral("failed"));
    // The message stands on the side that failed, here the target.
    EXPECT_EQ(failed->changes[0].target,
              QStringLiteral("Damaged database: 'b.accdb': the dir stream"));
}

// The texts of a tree, one a line, indented two spaces a level.
std::string dump(const TreeStore& tree, compare::NodeId node = compare::kNoNode, int depth = -1) {
    std::string out;
    // The starting call stands for no node: it writes no line, and its depth of -1 puts the top
    // nodes at 0. A call that starts from a real node must pass a depth of 0 or more, or the cast
    // turns the negative indent into a huge length.
    if (node != compare::kNoNode) {
        out += std::string(static_cast<std::size_t>(2 * depth), ' ') +
               tree.textView(node).toString().toStdString() + " #" +
               std::to_string(tree.imageIndex(node)) + '\n';
    }
    for (int i = 0; i < tree.childCount(node); ++i)
        out += dump(tree, tree.child(node, i), depth + 1);
    return out;
}

TEST(VbaProjectTrees, ModulesWithTheirCodeAndAChangedModulesLineDiff) {
    SchemaObjects a = project("Shop");
    SchemaObjects b = project("Shop");
    // modMain is on both sides with one line more in the target; clsX, without code, is in the
    // source alone.
    a.modules = {{QStringLiteral("modMain"),
                  QStringLiteral("standard"),
                  QStringLiteral("Sub A()\nEnd Sub"),
                  true,
                  {}},
                 {QStringLiteral("clsX"), QStringLiteral("class"), QString(), true, {}}};
    b.modules = {{QStringLiteral("modMain"),
                  QStringLiteral("standard"),
                  QStringLiteral("Sub A()\n    Beep\nEnd Sub"),
                  true,
                  {}}};
    a.references = {reference("stdole", "registered", "{0002}", "2.0", "C:\\stdole2.tlb")};
    TreeStore structure;
    // The top node is added first, and the builder hangs its groups below it.
    structure.AddChild(compare::kNoNode, QStringLiteral("a.mdb"), compare::kImageDatabase);
    compare::ObjectTreeBuilder::ShowStructure(a, kAllObjectKinds, structure);
    // The project's settings come before the modules and show even when empty. Code lines follow a
    // module's kind, so clsX with no code has the kind alone. Kinds without objects get no group,
    // though all were asked for.
    EXPECT_EQ(dump(structure),
              "a.mdb #0\n"
              "  Modules #0\n"
              "    Shop #22\n"
              "      description:  #4\n"
              "      helpFile:  #4\n"
              "      helpContext: 0 #4\n"
              "      constants:  #4\n"
              "    modMain #15\n"
              "      kind: standard #4\n"
              "      Sub A() #24\n"
              "      End Sub #24\n"
              "    clsX #16\n"
              "      kind: class #4\n"
              "  References #0\n"
              "    stdole #20\n"
              "      kind: registered #4\n"
              "      guid: {0002} #4\n"
              "      version: 2.0 #4\n"
              "      path: C:\\stdole2.tlb #4\n");
    const ObjectComparison c = ObjectComparison::compare(kAllObjectKinds, a, b);
    TreeStore sourceDiff;
    TreeStore targetDiff;
    sourceDiff.AddChild(compare::kNoNode, QStringLiteral("a.mdb"), compare::kImageDatabase);
    targetDiff.AddChild(compare::kNoNode, QStringLiteral("b.mdb"), compare::kImageDatabase);
    // One call fills both trees from the same result.
    compare::ObjectTreeBuilder::ShowDifferences(c, sourceDiff, targetDiff);
    // Objects found only in the source, clsX and stdole, show in this tree alone. The equal
    // projects leave no "Shop" row. In the hunk, "-1,2 +1,3" says that two source lines stand
    // against three target lines, and the sign or space before each line comes ahead of the line's
    // own indent.
    EXPECT_EQ(dump(sourceDiff),
              "a.mdb #0\n"
              "  Modules #0\n"
              "    clsX #16\n"
              "    modMain #19\n"
              "      code: #4\n"
              "        @@ -1,2 +1,3 @@ #24\n"
              "         Sub A() #24\n"
              "        +    Beep #24\n"
              "         End Sub #24\n"
              "  References #0\n"
              "    stdole #20\n");
    // The changed module carries the same diff as in the source tree, still read from source to
    // target. With no reference to show, the References group is left out.
    EXPECT_EQ(dump(targetDiff),
              "b.mdb #0\n"
              "  Modules #0\n"
              "    modMain #19\n"
              "      code: #4\n"
              "        @@ -1,2 +1,3 @@ #24\n"
              "         Sub A() #24\n"
              "        +    Beep #24\n"
              "         End Sub #24\n");
}

}  // namespace
