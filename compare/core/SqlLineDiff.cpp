#include "compare/core/SqlLineDiff.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

namespace compare {

namespace {

using Op = SqlLineDiff::Op;

// The lines of a text, as views into it; none for the empty text.
QList<QStringView> viewsOf(QStringView text) {
    if (text.isEmpty()) return {};
    return text.split(u'\n');
}

QList<QStringView> viewsOf(const QStringList& lines) {
    QList<QStringView> out;
    out.reserve(lines.size());
    for (const QString& line : lines) out.push_back(line);
    return out;
}

// "a,b" of a hunk header: the first line (from 1) and the count; a hunk
// that holds none of the side's lines names the line before it.
QString range(int first, int count) {
    return QStringLiteral("%1,%2").arg(count == 0 ? first - 1 : first).arg(count);
}

struct ViewLine {
    Op op;
    QStringView text;
    bool recased;
};

// The line diff over views of the two sides' lines, equal when their keys
// are (the lines themselves when `keyed` is false): no line is copied, so a
// query's SQL of a hundred megabytes costs little beside its own text.
std::vector<ViewLine> diffViews(const QList<QStringView>& a, const QList<QStringView>& b,
                                const QList<QStringView>& ka, const QList<QStringView>& kb,
                                bool keyed) {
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
    std::vector<ViewLine> out;
    out.reserve(static_cast<std::size_t>(a.size() + b.size()));
    const auto same = [&](qsizetype i, qsizetype j) {
        out.push_back({Op::Same, a[i], keyed && a[i] != b[j]});
    };
    for (qsizetype i = 0; i < head; ++i) same(i, i);
    if (n * m > SqlLineDiff::kMaxCells) {
        for (std::size_t i = 0; i < n; ++i)
            out.push_back({Op::Removed, a[head + qsizetype(i)], false});
        for (std::size_t j = 0; j < m; ++j)
            out.push_back({Op::Added, b[head + qsizetype(j)], false});
    } else {
        // Each distinct key of the middle as a number, so that the search
        // compares numbers rather than texts (n x m comparisons).
        QHash<QStringView, std::uint32_t> ids;
        ids.reserve(qsizetype(n + m));
        const auto idsOf = [&](const QList<QStringView>& keys, std::size_t count) {
            std::vector<std::uint32_t> out(count);
            for (std::size_t k = 0; k < count; ++k) {
                const QStringView key = keys[head + qsizetype(k)];
                auto it = ids.constFind(key);
                if (it == ids.cend()) it = ids.insert(key, std::uint32_t(ids.size()));
                out[k] = it.value();
            }
            return out;
        };
        const std::vector<std::uint32_t> ia = idsOf(ka, n);
        const std::vector<std::uint32_t> ib = idsOf(kb, m);
        // lcs[i][j]: the longest common run of a's middle from i and b's from j.
        // Every cell is written before it is read but the last row and column,
        // which are zero; filled a row at a time.
        const std::size_t width = m + 1;
        const auto lcs = std::make_unique_for_overwrite<std::uint32_t[]>((n + 1) * width);
        std::fill_n(lcs.get() + n * width, width, 0u);
        for (std::size_t i = 0; i < n; ++i) lcs[i * width + m] = 0;
        for (std::size_t i = n; i-- > 0;) {
            std::uint32_t* const row = lcs.get() + i * width;
            const std::uint32_t* const below = row + width;
            const std::uint32_t key = ia[i];
            for (std::size_t j = m; j-- > 0;) {
                row[j] = key == ib[j] ? below[j + 1] + 1 : std::max(below[j], row[j + 1]);
            }
        }
        auto at = [&](std::size_t i, std::size_t j) { return lcs[i * width + j]; };
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && ia[i] == ib[j]) {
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

std::vector<ViewLine> diffViews(QStringView source, QStringView target) {
    const QList<QStringView> a = viewsOf(source);
    const QList<QStringView> b = viewsOf(target);
    return diffViews(a, b, a, b, false);
}

// The unified form of a diff's lines (SqlLineDiff::Line or ViewLine), line
// by line as forEachUnified gives it.
template <typename L>
void forEachUnifiedLine(const std::vector<L>& lines, int context,
                        const std::function<void(QChar, QStringView)>& line) {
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
            const L& l = lines[static_cast<std::size_t>(i)];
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

// A unified form's lines added to `out`.
std::function<void(QChar, QStringView)> appendTo(QStringList& out) {
    return [&out](QChar mark, QStringView text) {
        out << (mark.isNull() ? text.toString() : mark + text.toString());
    };
}

std::vector<SqlLineDiff::Line> copied(const std::vector<ViewLine>& lines) {
    std::vector<SqlLineDiff::Line> out;
    out.reserve(lines.size());
    for (const ViewLine& l : lines) out.push_back({l.op, l.text.toString(), l.recased});
    return out;
}

}  // namespace

QStringList SqlLineDiff::linesOf(const QString& text) {
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

std::vector<SqlLineDiff::Line> SqlLineDiff::diff(const QString& source, const QString& target) {
    return copied(diffViews(source, target));
}

std::vector<SqlLineDiff::Line> SqlLineDiff::diff(const QStringList& source,
                                                 const QStringList& target,
                                                 const QStringList& sourceKeys,
                                                 const QStringList& targetKeys) {
    return copied(diffViews(viewsOf(source), viewsOf(target), viewsOf(sourceKeys),
                            viewsOf(targetKeys), true));
}

QStringList SqlLineDiff::unified(const QString& source, const QString& target, int context) {
    QStringList out;
    forEachUnified(source, target, context, appendTo(out));
    return out;
}

QStringList SqlLineDiff::unified(const std::vector<Line>& lines, int context) {
    QStringList out;
    forEachUnifiedLine(lines, context, appendTo(out));
    return out;
}

void SqlLineDiff::forEachUnified(QStringView source, QStringView target, int context,
                                 const std::function<void(QChar, QStringView)>& line) {
    forEachUnifiedLine(diffViews(source, target), context, line);
}

}  // namespace compare
