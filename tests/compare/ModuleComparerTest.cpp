// VBA modules compared: letter case outside strings and comments passed
// over and counted unless case is exact; everything else in the code, the
// module's kind, a compiled module and a damaged one.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "compare/core/ModuleComparer.h"
#include "compare/core/SqlLineDiff.h"
#include "compare/core/VbaCodeKey.h"

namespace {

using compare::CodeCase;
using compare::ModuleComparer;
using compare::ObjectDifference;
using namespace schema;

// Marks modules as read, so that an empty list means a database without modules and not a side
// that cannot tell.
SchemaObjects withModules(std::vector<SchemaModule> modules) {
    SchemaObjects o;
    o.read = kObjectModules;
    o.modules = std::move(modules);
    return o;
}

// The flag works both ways. On entry it says whether the line begins inside a comment continued
// from the line before, and on return whether the next line does. Calls for successive lines must
// therefore share one variable and keep the order of the code.
std::string VbaCodeKeyOf(const char* line, bool& inComment) {
    return compare::VbaCodeKey::key(QString::fromUtf8(line), inComment).toStdString();
}

// A module with its source present and no failure. Tests of a compiled or damaged module change
// those members on the result.
SchemaModule module(const char* name, const char* kind, const char* code) {
    return {QString::fromUtf8(name), QString::fromUtf8(kind), QString::fromUtf8(code), true, {}};
}

// Two lines are equal when their keys are. "x = 1: Rem the total" and "X = 1: Rem The total" have
// the keys "x = 1: rem the total" and "x = 1: rem The total": the code folds alike, the comment
// does not, so this is a change and counts no re-cased line.
TEST(ModuleComparer, CodeLinesTable) {
    const struct {
        const char* label;
        const char* source;
        const char* target;
        CodeCase codeCase;
        bool differs;
        // Counts lines, not words: "if x then exit sub" against "If x Then Exit Sub" is 1 though
        // four words differ. A line that is a real change is not counted, and with exact case the
        // count stays 0.
        int recased;
    } cases[] = {
        {"an identifier re-cased", "Dim customerId As Long\ncustomerId = 1",
         "Dim CustomerID As Long\nCustomerID = 1", CodeCase::Ignore, false, 2},
        {"keywords re-cased", "if x then exit sub", "If x Then Exit Sub", CodeCase::Ignore, false,
         1},
        {"the same, case exact", "Dim customerId As Long", "Dim CustomerID As Long",
         CodeCase::Exact, true, 0},
        {"case in a string literal", "MsgBox \"Hello\"", "MsgBox \"HELLO\"", CodeCase::Ignore, true,
         0},
        {"a doubled quote inside a string", "s = \"a \"\"Quote\"\" b\" & x",
         "s = \"a \"\"QUOTE\"\" b\" & X", CodeCase::Ignore, true, 0},
        {"case after a doubled quote's string ends", "s = \"a \"\"q\"\"\" & myVar",
         "s = \"a \"\"q\"\"\" & MYVAR", CodeCase::Ignore, false, 1},
        {"case in a ' comment", "x = 1 ' the total", "x = 1 ' The total", CodeCase::Ignore, true,
         0},
        {"a quote in a comment is no string", "x = 1 ' it's \"Done\"", "X = 1 ' it's \"Done\"",
         CodeCase::Ignore, false, 1},
        {"case in a Rem comment", "Rem reads the data", "Rem Reads the data", CodeCase::Ignore,
         true, 0},
        {"Rem itself re-cased", "Rem reads the data", "REM reads the data", CodeCase::Ignore, false,
         1},
        {"Rem after a statement separator", "x = 1: Rem the total", "X = 1: Rem The total",
         CodeCase::Ignore, true, 0},
        {"Rem after the Then of a one-line If", "If x Then Rem the end", "If X Then Rem The end",
         CodeCase::Ignore, true, 0},
        {"a name starting with Rem is code", "Remark = 1", "REMARK = 1", CodeCase::Ignore, false,
         1},
        {"a comment continued with _", "' first line _\nsecond Line", "' first line _\nsecond line",
         CodeCase::Ignore, true, 0},
        {"an apostrophe inside a string", "s = \"it's\" & a", "s = \"it's\" & A", CodeCase::Ignore,
         false, 1},
        {"a real edit", "Total = a + b", "Total = a + b + 1", CodeCase::Ignore, true, 0},
        {"a line added", "A\nB", "A\nB\nC", CodeCase::Ignore, true, 0},
        {"other Attribute lines count", "Attribute VB_Exposed = False",
         "Attribute VB_Exposed = True", CodeCase::Ignore, true, 0},
        // Outside ASCII a word is folded by Unicode's rules, beside ASCII code.
        {"a non-ASCII identifier re-cased", "Dim größe As Long: größe = 1",
         "Dim GRÖßE As Long: Größe = 1", CodeCase::Ignore, false, 1},
        {"accented letters re-cased", "Dim prénom As String: prénom = nom",
         "Dim PRÉNOM As String: Prénom = NOM", CodeCase::Ignore, false, 1},
        {"a Greek name re-cased, then code", "Σύνολο = α + 1 ' μέτρο", "σύνολο = Α + 1 ' μέτρο",
         CodeCase::Ignore, false, 1},
        {"a Greek comment still counts", "Σύνολο = α ' μέτρο", "Σύνολο = α ' ΜΈΤΡΟ",
         CodeCase::Ignore, true, 0},
    };
    for (const auto& c : cases) {
        // Adds the label to each failure message in the loop; without it a failure would not tell
        // which row of the table it came from.
        SCOPED_TRACE(c.label);
        // Set anew for each case, so that no count carries over from the row before.
        int recased = 0;
        const auto change = ModuleComparer::codeChange(
            QString::fromUtf8(c.source), QString::fromUtf8(c.target), c.codeCase, recased);
        EXPECT_EQ(change.has_value(), c.differs);
        EXPECT_EQ(recased, c.recased);
        if (change) {
            // Both texts whole, and a unified diff of them.
            EXPECT_EQ(change->what, QStringLiteral("code"));
            // The folded keys only decide what is equal. What the change hands on is the text as
            // written, in its own letter case.
            EXPECT_EQ(change->source, QString::fromUtf8(c.source));
            EXPECT_EQ(change->target, QString::fromUtf8(c.target));
            // Must stop the test here when it fails, because front() on an empty list is
            // undefined.
            ASSERT_FALSE(change->lines.isEmpty());
            EXPECT_TRUE(change->lines.front().startsWith(QStringLiteral("@@ -")));
        }
    }
}

// The first line differs only in case, so its keys agree and it counts as re-cased. The second has
// a re-cased word as well as "+ 1"; its keys differ, so it is shown as removed and added and
// leaves the count at 1.
TEST(ModuleComparer, ARecasedLineBesideAnEditIsKeptAsContextAndCounted) {
    int recased = 0;
    const auto change = ModuleComparer::codeChange(
        QStringLiteral("Sub A(myArg)\n    x = myArg\nEnd Sub"),
        QStringLiteral("Sub A(MyArg)\n    x = MyArg + 1\nEnd Sub"), CodeCase::Ignore, recased);
    ASSERT_TRUE(change);
    EXPECT_EQ(recased, 1);
    // The context line shows the source's spelling, myArg, although the target has MyArg. A
    // re-cased line appears once, and never as a removed and added pair.
    EXPECT_EQ(change->lines,
              (QStringList{QStringLiteral("@@ -1,3 +1,3 @@"), QStringLiteral(" Sub A(myArg)"),
                           QStringLiteral("-    x = myArg"), QStringLiteral("+    x = MyArg + 1"),
                           QStringLiteral(" End Sub")}));
}

// The pairs are found whatever the case of the name. Results follow the source's order, and
// modules only the target has come last. modMain and MODMAIN differ only in the case of their
// code, so they give no entry and are seen in the count alone.
TEST(ModuleComparer, MatchesByNameAndComparesKinds) {
    const SchemaObjects source =
        withModules({module("modMain", "standard", "A"), module("clsOld", "class", ""),
                     module("Thing", "class", "X")});
    const SchemaObjects target =
        withModules({module("MODMAIN", "standard", "a"), module("Thing", "standard", "X"),
                     module("Form_New", "document", "")});
    std::vector<ObjectDifference> out;
    int recased = 0;
    ModuleComparer::compare(source, target, CodeCase::Ignore, out, recased);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].name, QStringLiteral("clsOld"));
    EXPECT_EQ(out[0].presence, ObjectDifference::Presence::OnlyInSource);
    // For a one-sided module the entry carries the kind from the side that has it: "class" from
    // the source here, "document" from the target further down.
    EXPECT_EQ(out[0].objectKind, QStringLiteral("class"));
    EXPECT_EQ(out[1].name, QStringLiteral("Thing"));
    ASSERT_EQ(out[1].changes.size(), 1u);
    // Both modules have the code "X", so the kind is the only change and no "code" change stands
    // beside it.
    EXPECT_EQ(out[1].changes[0].what, QStringLiteral("kind"));
    EXPECT_EQ(out[1].changes[0].target, QStringLiteral("standard"));
    EXPECT_EQ(out[2].name, QStringLiteral("Form_New"));
    EXPECT_EQ(out[2].presence, ObjectDifference::Presence::OnlyInTarget);
    EXPECT_EQ(out[2].objectKind, QStringLiteral("document"));
    EXPECT_EQ(recased, 1);  // modMain's "A" and "a"
}

// Both modules have code in the source and none to compare in the target, but for different
// reasons, and only the damaged one is a difference. Exact case is used, so that nothing could be
// passed over as mere letter case.
TEST(ModuleComparer, ACompiledModuleComparesItsNameOnlyAndAFailedOneShowsFailed) {
    SchemaModule compiled = module("modMain", "standard", "");
    // This flag tells a compiled module from one that is simply empty; the empty code alone does
    // not, since the helper gives an empty module a source too.
    compiled.hasSource = false;
    SchemaModule damaged = module("modData", "standard", "");
    damaged.failure = QStringLiteral("Damaged database: 't.accdb': module 'modData': bad chunk");
    const SchemaObjects source = withModules(
        {module("modMain", "class", "Sub A()\nEnd Sub"), module("modData", "standard", "X")});
    const SchemaObjects target = withModules({compiled, damaged});
    std::vector<ObjectDifference> out;
    int recased = 0;
    ModuleComparer::compare(source, target, CodeCase::Exact, out, recased);
    // modMain is a class in the source and standard in the target, and still gives no entry: when
    // one side has no source, the kind is not compared either.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].name, QStringLiteral("modData"));
    ASSERT_EQ(out[0].changes.size(), 1u);
    EXPECT_EQ(out[0].changes[0].what, QStringLiteral("failed"));
    // The source module was read well, so its side stays empty and the message stands on the
    // target's side alone.
    EXPECT_TRUE(out[0].changes[0].source.isEmpty());
    EXPECT_EQ(out[0].changes[0].target, damaged.failure);
}

// The calls form one run of lines that share the flag, so their order matters: the line ending in
// " _" has to come just before the one expected to be kept as a comment.
TEST(VbaCodeKey, FoldsCodeAndKeepsStringsAndComments) {
    bool inComment = false;
    EXPECT_EQ(VbaCodeKeyOf("Dim X As \"A\" ' B", inComment), "dim x as \"A\" ' B");
    EXPECT_FALSE(inComment);
    // Rem opens a comment after a line number too. The word itself is still folded, while what
    // follows keeps its case, and the closing " _" carries the comment into the next line.
    EXPECT_EQ(VbaCodeKeyOf("10 REM Note _", inComment), "10 rem Note _");
    EXPECT_TRUE(inComment);
    // As code this would be folded to "still a comment". It stays as written only because the flag
    // was set on entry, and as it has no " _" at its end, the flag is cleared.
    EXPECT_EQ(VbaCodeKeyOf("Still A Comment", inComment), "Still A Comment");
    EXPECT_FALSE(inComment);
    EXPECT_EQ(VbaCodeKeyOf("Done: Rem Next", inComment), "done: rem Next");
    // A string with no closing quote runs to the end of its line and is kept as written. It does
    // not carry over to the next line.
    EXPECT_EQ(VbaCodeKeyOf("s = \"unclosed", inComment), "s = \"unclosed");
}

// Keys line by line: plain ASCII lines (the most of any code) and those in
// which "rem" stands somewhere or a letter is outside ASCII, which take
// the long way through the statement's words.
TEST(VbaCodeKey, KeysOfLinesTable) {
    // "Remove" and "Premium" contain the letters rem without being the word, and the "_" in "A _"
    // stands inside a string, so none of them may start or continue a comment. The last row breaks
    // its literals before the letter e because e is a hex digit, and C++ would read it into the
    // escape in front of it.
    const struct {
        const char* line;
        const char* key;
        bool commentAfter;  // the next line starts inside a comment
    } cases[] = {
        {"", "", false},
        {"x = A + B1_Z", "x = a + b1_z", false},
        {"MsgBox \"Hi \"\"There\"\"\" & Y", "msgbox \"Hi \"\"There\"\"\" & y", false},
        {"s = \"it's\" ' It's A Note", "s = \"it's\" ' It's A Note", false},
        {"X = 1 ' Runs On _", "x = 1 ' Runs On _", true},
        {"S = \"A _\"", "s = \"A _\"", false},
        {"S = \"Open", "s = \"Open", false},
        {"Remove X", "remove x", false},
        {"Premium = Y ' A", "premium = y ' A", false},
        {"If A Then Rem Why _", "if a then rem Why _", true},
        {"Gr\xc3\xb6\xc3\x9f"
         "e = \"\xc3\x84\" ' \xc3\x84",
         "gr\xc3\xb6\xc3\x9f"
         "e = \"\xc3\x84\" ' \xc3\x84",
         false},
    };
    for (const auto& c : cases) {
        // Each row starts outside a comment, so the rows do not depend on one another and may be
        // reordered.
        bool inComment = false;
        EXPECT_EQ(VbaCodeKeyOf(c.line, inComment), c.key) << c.line;
        EXPECT_EQ(inComment, c.commentAfter) << c.line;
    }
}

// The comparison keys only the lines between the equal ones at both ends.
// Over random modules with comments continued across lines (into and out
// of the equal lines), strings and re-cased words, it finds what keying
// every line finds: the same line diff and the same re-cased lines.
TEST(ModuleComparer, KeyingTheMiddleOnlyFindsWhatKeyingEveryLineFinds) {
    // The fixed seed gives the same modules on every run, so the round named in a failure can be
    // reached again.
    QRandomGenerator random(20270102);
    // Many pieces come in pairs that differ only in case. "still Comment _" has no comment mark of
    // its own: after a line such as "' a note _" it is a comment and keeps its capital, elsewhere
    // it is code and is folded. The piece ending in _ and a quote must not continue anything.
    const QStringList pieces{QStringLiteral("Dim customerId As Long"),
                             QStringLiteral("Dim CustomerID As Long"),
                             QStringLiteral("' a note _"),
                             QStringLiteral("' A NOTE _"),
                             QStringLiteral("x = 1 ' runs on _"),
                             QStringLiteral("still Comment _"),
                             QStringLiteral("still comment"),
                             QStringLiteral("MsgBox \"Done\""),
                             QStringLiteral("msgbox \"Done\""),
                             QStringLiteral("If x Then Rem why _"),
                             QStringLiteral("End If"),
                             QStringLiteral(""),
                             QStringLiteral("s = \"a \"\"Q\"\" _\""),
                             QStringLiteral("\u00c4rger = 2")};
    // Draws from the shared generator, so each call moves it on, and the order of the calls below
    // decides which modules a seed gives. Zero lines is a valid request and gives an empty list.
    const auto module = [&](int lines) {
        QStringList out;
        for (int k = 0; k < lines; ++k) out << pieces[random.bounded(int(pieces.size()))];
        return out;
    };
    for (int round = 0; round < 300; ++round) {
        QStringList a = module(random.bounded(40));
        QStringList b = module(random.bounded(40));
        // Up to five shared lines at each end make sure the equal ends are often there. Equal text
        // need not mean equal keys: if one middle ends in "' a note _" and the other in "End If",
        // a tail starting with "still Comment _" is a comment in one module and code in the other.
        const QStringList head = module(random.bounded(6));
        const QStringList tail = module(random.bounded(6));
        a = head + a + tail;
        b = head + b + tail;
        const QString source = a.join(u'\n');
        const QString target = b.join(u'\n');
        // The lines are taken from the joined text and not from the lists, because a list without
        // lines and a list of one empty line join to the same text.
        const QStringList la = compare::SqlLineDiff::linesOf(source);
        const QStringList lb = compare::SqlLineDiff::linesOf(target);
        // The reference result: every line is keyed from the first one on, so the comment state at
        // any line comes from all the lines above it.
        const auto lines = compare::SqlLineDiff::diff(la, lb, compare::VbaCodeKey::keys(la),
                                                      compare::VbaCodeKey::keys(lb));
        bool changed = false;
        int expectedRecased = 0;
        for (const auto& l : lines) {
            // A re-cased line still has the operation Same, so it raises the expected count
            // without making the module changed.
            changed = changed || l.op != compare::SqlLineDiff::Op::Same;
            expectedRecased += l.recased ? 1 : 0;
        }
        int recased = 0;
        const auto change = ModuleComparer::codeChange(source, target, CodeCase::Ignore, recased);
        ASSERT_EQ(change.has_value(), changed) << "round " << round;
        // Two equal texts must give a count of zero, and the reference is not asked in that case.
        ASSERT_EQ(recased, source == target ? 0 : expectedRecased) << "round " << round;
        if (change) {
            // Compares the finished diff line by line, headers and context included, so a middle
            // placed at the wrong line number would fail as well.
            ASSERT_EQ(change->lines, compare::SqlLineDiff::unified(lines)) << "round " << round;
        }
    }
}

}  // namespace
