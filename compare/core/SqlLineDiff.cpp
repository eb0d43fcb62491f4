#include "compare/core/SqlLineDiff.h"

#include <algorithm>
#include <cstdint>

namespace compare {

namespace {

// "a,b" of a hunk header: the first line (from 1) and the count; a hunk
// that holds none of the side's lines names the line before it.
QString range(int first, int count) {
    return QStringLiteral("%1,%2").arg(count == 0 ? first - 1 : first).arg(count);
}

}  // namespace

QStringList SqlLineDiff::linesOf(const QString& text) {
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

std::vector<SqlLineDiff::Line> SqlLineDiff::diff(const QString& source, const QString& target) {
    const QStringList a = linesOf(source);
    const QStringList b = linesOf(target);
    return diff(a, b, a, b);
}

std::vector<SqlLineDiff::Line> SqlLineDiff::diff(const QStringList& a, const QStringList& b,
                                                 const QStringList& ka, const QStringList& kb) {
    // Equal lines at both ends need no search.
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && ka[head] == kb[head]) ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           ka[a.size() - 1 - tail] == kb[b.size() - 1 - tail]) {
        ++tail;
    }
    const auto n = static_cast<std::size_t>(a.size() - head - tail);
    const auto m = static_cast<std::size_t>(b.size() - head - tail);
    std::vector<Line> out;
    out.reserve(static_cast<std::size_t>(a.size() + b.size()));
    const auto same = [&](qsizetype i, qsizetype j) {
        out.push_back({Op::Same, a[i], a[i] != b[j]});
    };
    for (qsizetype i = 0; i < head; ++i) same(i, i);
    if (n * m > kMaxCells) {
        for (std::size_t i = 0; i < n; ++i)
            out.push_back({Op::Removed, a[head + qsizetype(i)], false});
        for (std::size_t j = 0; j < m; ++j)
            out.push_back({Op::Added, b[head + qsizetype(j)], false});
    } else {
        // lcs[i][j]: the longest common run of a's middle from i and b's from j.
        std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
            return lcs[i * (m + 1) + j];
        };
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                at(i, j) = ka[head + qsizetype(i)] == kb[head + qsizetype(j)]
                               ? at(i + 1, j + 1) + 1
                               : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && ka[head + qsizetype(i)] == kb[head + qsizetype(j)]) {
                same(head + qsizetype(i), head + qsizetype(j));
                ++i;
                ++j;
            } else if (j < m && (i == n || at(i, j + 1) > at(i + 1, j))) {
                out.push_back({Op::Added, b[head + qsizetype(j)], false});
                ++j;
            } else {
                out.push_back({Op::Removed, a[head + qsizetype(i)], false});
                ++i;
            }
        }
    }
    for (qsizetype k = 0; k < tail; ++k) same(a.size() - tail + k, b.size() - tail + k);
    return out;
}

QStringList SqlLineDiff::unified(const QString& source, const QString& target, int context) {
    return unified(diff(source, target), context);
}

QStringList SqlLineDiff::unified(const std::vector<Line>& lines, int context) {
    QStringList out;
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
        QStringList body;
        for (qsizetype i = start; i < end; ++i) {
            const Line& l = lines[static_cast<std::size_t>(i)];
            switch (l.op) {
                case Op::Same:
                    body << QLatin1Char(' ') + l.text;
                    ++countA;
                    ++countB;
                    break;
                case Op::Removed:
                    body << QLatin1Char('-') + l.text;
                    ++countA;
                    break;
                case Op::Added:
                    body << QLatin1Char('+') + l.text;
                    ++countB;
                    break;
            }
        }
        out << QStringLiteral("@@ -%1 +%2 @@").arg(range(lineA, countA), range(lineB, countB));
        out << body;
        lineA += countA;
        lineB += countB;
        k = end;
    }
    return out;
}

}  // namespace compare
