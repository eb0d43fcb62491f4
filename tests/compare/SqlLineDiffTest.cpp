// The line diff of a query's SQL, in its unified form.
#include <gtest/gtest.h>

#include "compare/core/SqlLineDiff.h"

namespace {

using compare::SqlLineDiff;

std::string unified(const char* a, const char* b, int context = 3) {
    return SqlLineDiff::unified(QString::fromUtf8(a), QString::fromUtf8(b), context)
        .join(QLatin1Char('\n'))
        .toStdString();
}

TEST(SqlLineDiff, UnifiedHunks) {
    const struct {
        const char* label;
        const char* a;
        const char* b;
        int context;
        const char* expected;
    } cases[] = {
        {"same texts", "SELECT A\nFROM T;", "SELECT A\nFROM T;", 3, ""},
        {"one line changed", "SELECT A\nFROM T\nWHERE X;", "SELECT A\nFROM U\nWHERE X;", 3,
         "@@ -1,3 +1,3 @@\n SELECT A\n-FROM T\n+FROM U\n WHERE X;"},
        {"a line added at the end", "SELECT A\nFROM T", "SELECT A\nFROM T\nORDER BY A;", 1,
         "@@ -2,1 +2,2 @@\n FROM T\n+ORDER BY A;"},
        {"from nothing", "", "SELECT 1;", 3, "@@ -0,0 +1,1 @@\n+SELECT 1;"},
        {"to nothing", "SELECT 1;", "", 3, "@@ -1,1 +0,0 @@\n-SELECT 1;"},
        {"two hunks apart", "a\nb\nc\nd\ne\nf\ng", "A\nb\nc\nd\ne\nf\nG", 1,
         "@@ -1,2 +1,2 @@\n-a\n+A\n b\n@@ -6,2 +6,2 @@\n f\n-g\n+G"},
        {"changes close together share a hunk", "a\nb\nc\nd", "A\nb\nc\nD", 1,
         "@@ -1,4 +1,4 @@\n-a\n+A\n b\n c\n-d\n+D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unified(c.a, c.b, c.context), c.expected) << c.label;
    }
}

TEST(SqlLineDiff, KeepsTheLongestCommonLines) {
    const auto lines =
        SqlLineDiff::diff(QStringLiteral("x\na\nb\nc\ny"), QStringLiteral("a\nq\nb\nc"));
    std::string ops;
    for (const auto& l : lines) {
        ops += l.op == SqlLineDiff::Op::Same ? '=' : l.op == SqlLineDiff::Op::Removed ? '-' : '+';
    }
    EXPECT_EQ(ops, "-=+==-");
}

}  // namespace
