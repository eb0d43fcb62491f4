#include "compare/core/SqlLineDiff.h"

#include <QHash>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

namespace compare {

namespace {

using Op = SqlLineDiff::Op;

QList<QStringView> viewsOfLines(const QStringList& lines) {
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

using ViewLine = SqlLineDiff::ViewLine;

// The length of the longest common run of lines of a[i..n) and b[j..m),
// for every i and j, as a table of n x m cells would hold it, in a bit a
// cell: the lines are searched from their ends, so that row i of the table
// is the set of places where that length grows by one, and a row follows
// from the row below it in a few word operations per 64 cells (the
// bit-parallel form of the table's rule: Allison and Dix; Crochemore et
// al.). Reading a cell counts the bits of its row up to it.
class CommonLines {
public:
    CommonLines(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
        : n_(a.size()), m_(b.size()), words_((m_ + 63) / 64), rows_((n_ + 1) * words_) {
        // Bit p of a row stands for b's line m - 1 - p. A line of `a` whose
        // key `b` lacks leaves its row as the one below.
        std::uint32_t idCount = 0;
        for (const std::uint32_t id : a) idCount = std::max(idCount, id + 1);
        for (const std::uint32_t id : b) idCount = std::max(idCount, id + 1);
        std::vector<std::int32_t> maskOf(idCount, -1);
        std::vector<bool> inA(idCount, false);
        for (const std::uint32_t id : a) inA[id] = true;
        std::vector<std::uint64_t> masks;
        for (std::size_t j = 0; j < m_; ++j) {
            const std::uint32_t id = b[j];
            if (!inA[id]) continue;
            if (maskOf[id] < 0) {
                maskOf[id] = static_cast<std::int32_t>(masks.size() / words_);
                masks.resize(masks.size() + words_, 0);
            }
            const std::size_t p = m_ - 1 - j;
            masks[std::size_t(maskOf[id]) * words_ + p / 64] |= std::uint64_t{1} << (p % 64);
        }
        std::uint64_t* row = rows_.data() + n_ * words_;
        std::fill_n(row, words_, ~std::uint64_t{0});  // row n: nothing in common
        for (std::size_t i = n_; i-- > 0;) {
            const std::uint64_t* below = row;
            row -= words_;
            const std::int32_t k = maskOf[a[i]];
            if (k < 0) {
                std::copy_n(below, words_, row);
                continue;
            }
            // row = (below + u) | (below - u), u = below & mask: u is a part
            // of below, so the difference is below without u's bits.
            const std::uint64_t* mask = masks.data() + std::size_t(k) * words_;
            bool carry = false;
            for (std::size_t w = 0; w < words_; ++w) {
                const std::uint64_t v = below[w];
                const std::uint64_t u = v & mask[w];
                const std::uint64_t sum = v + u + (carry ? 1 : 0);
                carry = sum < v || (carry && sum == v);
                row[w] = sum | (v & ~mask[w]);
            }
        }
    }

    // The longest common run of a[i..n) and b[j..m): the row's cleared bits
    // among the first m - j.
    std::uint32_t at(std::size_t i, std::size_t j) const {
        const std::size_t bits = m_ - j;
        const std::uint64_t* row = rows_.data() + i * words_;
        std::size_t ones = 0;
        std::size_t w = 0;
        for (; (w + 1) * 64 <= bits; ++w) ones += std::size_t(std::popcount(row[w]));
        if (const std::size_t rest = bits % 64; rest != 0) {
            ones += std::size_t(std::popcount(row[w] & ((std::uint64_t{1} << rest) - 1)));
        }
        return static_cast<std::uint32_t>(bits - ones);
    }

private:
    std::size_t n_;
    std::size_t m_;
    std::size_t words_;
    std::vector<std::uint64_t> rows_;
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
        const CommonLines common(ia, ib);
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && ia[i] == ib[j]) {
                same(head + qsizetype(i), head + qsizetype(j));
                ++i;
                ++j;
            } else if (j < m && (i == n || common.at(i, j + 1) > common.at(i + 1, j))) {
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
    const QList<QStringView> a = SqlLineDiff::viewsOf(source);
    const QList<QStringView> b = SqlLineDiff::viewsOf(target);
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

QList<QStringView> SqlLineDiff::viewsOf(QStringView text) {
    if (text.isEmpty()) return {};
    return text.split(u'\n');
}

std::vector<SqlLineDiff::ViewLine> SqlLineDiff::diff(const QList<QStringView>& source,
                                                     const QList<QStringView>& target,
                                                     const QList<QStringView>& sourceKeys,
                                                     const QList<QStringView>& targetKeys) {
    return diffViews(source, target, sourceKeys, targetKeys, true);
}

QStringList SqlLineDiff::unified(const std::vector<ViewLine>& lines, int context) {
    QStringList out;
    forEachUnifiedLine(lines, context, appendTo(out));
    return out;
}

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
    return copied(diffViews(viewsOfLines(source), viewsOfLines(target), viewsOfLines(sourceKeys),
                            viewsOfLines(targetKeys), true));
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
