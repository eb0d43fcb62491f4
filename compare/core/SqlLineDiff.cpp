#include "compare/core/SqlLineDiff.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace compare {

namespace {

// The lines of a text, as views into it; none for the empty text.
QList<QStringView> linesOf(QStringView text) {
    if (text.isEmpty()) return {};
    return text.split(u'\n');
}

// "a,b" of a hunk header: the first line (from 1) and the count; a hunk
// that holds none of the side's lines names the line before it.
QString range(int first, int count) {
    return QStringLiteral("%1,%2").arg(count == 0 ? first - 1 : first).arg(count);
}

struct ViewLine {
    SqlLineDiff::Op op;
    QStringView text;
};

// The line diff over views into the two texts: no line is copied, so a
// query's SQL of a hundred megabytes costs little beside its own text.
std::vector<ViewLine> diffViews(QStringView source, QStringView target) {
    using Op = SqlLineDiff::Op;
    const QList<QStringView> a = linesOf(source);
    const QList<QStringView> b = linesOf(target);
    // Equal lines at both ends need no search.
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    const auto n = static_cast<std::size_t>(a.size() - head - tail);
    const auto m = static_cast<std::size_t>(b.size() - head - tail);
    std::vector<ViewLine> out;
    out.reserve(static_cast<std::size_t>(a.size() + b.size()));
    for (qsizetype i = 0; i < head; ++i) out.push_back({Op::Same, a[i]});
    if (n * m > SqlLineDiff::kMaxCells) {
        for (std::size_t i = 0; i < n; ++i) out.push_back({Op::Removed, a[head + qsizetype(i)]});
        for (std::size_t j = 0; j < m; ++j) out.push_back({Op::Added, b[head + qsizetype(j)]});
    } else {
        // lcs[i][j]: the longest common run of a's middle from i and b's from j.
        std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
            return lcs[i * (m + 1) + j];
        };
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                at(i, j) = a[head + qsizetype(i)] == b[head + qsizetype(j)]
                               ? at(i + 1, j + 1) + 1
                               : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && a[head + qsizetype(i)] == b[head + qsizetype(j)]) {
                out.push_back({Op::Same, a[head + qsizetype(i)]});
                ++i;
                ++j;
            } else if (j < m && (i == n || at(i, j + 1) > at(i + 1, j))) {
                out.push_back({Op::Added, b[head + qsizetype(j)]});
                ++j;
            } else {
                out.push_back({Op::Removed, a[head + qsizetype(i)]});
                ++i;
            }
        }
    }
    for (qsizetype k = a.size() - tail; k < a.size(); ++k) out.push_back({Op::Same, a[k]});
    return out;
}

}  // namespace

std::vector<SqlLineDiff::Line> SqlLineDiff::diff(const QString& source, const QString& target) {
    std::vector<Line> out;
    for (const ViewLine& l : diffViews(source, target)) out.push_back({l.op, l.text.toString()});
    return out;
}

QStringList SqlLineDiff::unified(const QString& source, const QString& target, int context) {
    QStringList out;
    forEachUnified(source, target, context, [&](QChar mark, QStringView text) {
        out << (mark.isNull() ? text.toString() : mark + text.toString());
    });
    return out;
}

void SqlLineDiff::forEachUnified(QStringView source, QStringView target, int context,
                                 const std::function<void(QChar, QStringView)>& line) {
    const std::vector<ViewLine> lines = diffViews(source, target);
    const auto count = static_cast<qsizetype>(lines.size());
    qsizetype k = 0;
    int lineA = 1;  // the number of lines[k] in each text
    int lineB = 1;
    while (k < count) {
        // The next change.
        qsizetype change = k;
        int skippedSame = 0;
        while (change < count && lines[static_cast<std::size_t>(change)].op == Op::Same) {
            ++change;
            ++skippedSame;
        }
        if (change == count) break;
        // The hunk starts `context` lines before it and runs until a run of
        // more than twice `context` unchanged lines, or the end.
        const int lead = std::min(skippedSame, context);
        const qsizetype start = change - lead;
        lineA += skippedSame - lead;
        lineB += skippedSame - lead;
        qsizetype end = change;
        int trailing = 0;  // unchanged lines since the last change
        while (end < count) {
            if (lines[static_cast<std::size_t>(end)].op == Op::Same) {
                if (trailing == 2 * context) break;
                ++trailing;
            } else {
                trailing = 0;
            }
            ++end;
        }
        end -= std::max(0, trailing - context);  // `context` lines after the last change
        int countA = 0;
        int countB = 0;
        for (qsizetype i = start; i < end; ++i) {
            const Op op = lines[static_cast<std::size_t>(i)].op;
            countA += op != Op::Added;
            countB += op != Op::Removed;
        }
        line(QChar(),
             QStringLiteral("@@ -%1 +%2 @@").arg(range(lineA, countA), range(lineB, countB)));
        for (qsizetype i = start; i < end; ++i) {
            const ViewLine& l = lines[static_cast<std::size_t>(i)];
            line(l.op == Op::Same      ? QChar(u' ')
                 : l.op == Op::Removed ? QChar(u'-')
                                       : QChar(u'+'),
                 l.text);
        }
        lineA += countA;
        lineB += countB;
        k = end;
    }
}

}  // namespace compare
