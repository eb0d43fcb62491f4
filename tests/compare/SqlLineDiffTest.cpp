// The line diff of a query's SQL, in its unified form.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <vector>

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

// The search as a plain table of n x m cells, once the equal lines at both
// ends are set aside: in each cell the longest common run of a[i..) and
// b[j..), walked from the start taking a common line where both sides
// have one, else the side whose step keeps more in common (the removal on
// a tie).
std::string tableOps(const QStringList& a, const QStringList& b) {
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    const QStringList ma = a.mid(head, a.size() - head - tail);
    const QStringList mb = b.mid(head, b.size() - head - tail);
    const auto n = std::size_t(ma.size());
    const auto m = std::size_t(mb.size());
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            lcs[i][j] = ma[qsizetype(i)] == mb[qsizetype(j)]
                            ? lcs[i + 1][j + 1] + 1
                            : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        }
    }
    std::string ops(std::size_t(head), '=');
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && ma[qsizetype(i)] == mb[qsizetype(j)]) {
            ops += '=';
            ++i;
            ++j;
        } else if (j < m && (i == n || lcs[i][j + 1] > lcs[i + 1][j])) {
            ops += '+';
            ++j;
        } else {
            ops += '-';
            ++i;
        }
    }
    return ops + std::string(std::size_t(tail), '=');
}

std::string opsOf(const std::vector<SqlLineDiff::Line>& lines) {
    std::string ops;
    for (const auto& l : lines) {
        ops += l.op == SqlLineDiff::Op::Same ? '=' : l.op == SqlLineDiff::Op::Removed ? '-' : '+';
    }
    return ops;
}

// The search keeps one bit a cell, 64 to a word: over random texts of a
// few distinct lines (many ties), across word boundaries, and with equal
// runs at both ends, it takes the same lines as the plain table.
TEST(SqlLineDiff, TheSearchTakesTheSameLinesAsThePlainTable) {
    QRandomGenerator random(20270102);
    const QStringList alphabet{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                               QStringLiteral(""), QStringLiteral("End If")};
    const auto text = [&](int lines, int distinct) {
        QStringList out;
        for (int k = 0; k < lines; ++k) out << alphabet[random.bounded(distinct)];
        return out;
    };
    for (int round = 0; round < 400; ++round) {
        const int distinct = 2 + round % 4;
        QStringList a = text(random.bounded(140), distinct);
        QStringList b = text(random.bounded(140), distinct);
        if (round % 3 == 0) {
            // Shared lines at both ends, set aside before the search.
            const QStringList ends = text(random.bounded(5), distinct);
            a = ends + a + ends;
            b = ends + b + ends;
        }
        const std::string expected = tableOps(a, b);
        const QString ta = a.join(u'\n');
        const QString tb = b.join(u'\n');
        ASSERT_EQ(opsOf(SqlLineDiff::diff(ta, tb)),
                  tableOps(SqlLineDiff::linesOf(ta), SqlLineDiff::linesOf(tb)))
            << "round " << round;
        ASSERT_EQ(opsOf(SqlLineDiff::diff(a, b, a, b)), expected) << "round " << round;
    }
}

}  // namespace
