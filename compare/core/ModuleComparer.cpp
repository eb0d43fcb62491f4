#include "compare/core/ModuleComparer.h"

#include <utility>

#include "compare/core/ObjectPairing.h"
#include "compare/core/SqlLineDiff.h"
#include "compare/core/VbaCodeKey.h"

namespace compare {

using schema::SchemaModule;

std::optional<ObjectChange> ModuleComparer::codeChange(const QString& source, const QString& target,
                                                       CodeCase codeCase, int& recasedLines) {
    if (source == target) return std::nullopt;
    // Views of the lines, not copies: a project's code is megabytes.
    const QList<QStringView> a = SqlLineDiff::viewsOf(source);
    const QList<QStringView> b = SqlLineDiff::viewsOf(target);
    std::vector<SqlLineDiff::ViewLine> lines;
    QString keyText;  // the keys' texts, which the keys view
    if (codeCase == CodeCase::Exact) {
        lines = SqlLineDiff::diff(a, b, a, b);
    } else {
        // Lines equal as they stand at both ends have equal keys when they
        // start in the same comment state: those between are keyed, in one
        // text, from the state the equal lines before them leave, and the
        // equal lines after them too when the two sides leave them in
        // different states (one inside a comment continued, one not).
        qsizetype head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
        qsizetype tail = 0;
        while (tail < a.size() - head && tail < b.size() - head &&
               a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
            ++tail;
        }
        qsizetype length = 0;
        for (qsizetype i = head; i < a.size(); ++i) length += a[i].size();
        for (qsizetype i = head; i < b.size(); ++i) length += b[i].size();
        keyText.reserve(length);
        struct Keyed {
            std::vector<std::pair<qsizetype, qsizetype>> spans;  // start, size in keyText
            bool inComment;
        };
        const auto keyLines = [&](const QList<QStringView>& side, qsizetype from, qsizetype to,
                                  Keyed& keyed) {
            for (qsizetype i = from; i < to; ++i) {
                const qsizetype start = keyText.size();
                VbaCodeKey::appendKey(side[i], keyed.inComment, keyText);
                keyed.spans.emplace_back(start, keyText.size() - start);
            }
        };
        const bool inCommentAtHead = VbaCodeKey::inCommentAfter(a, head);
        Keyed keyedA{{}, inCommentAtHead};
        Keyed keyedB{{}, inCommentAtHead};
        keyLines(a, head, a.size() - tail, keyedA);
        keyLines(b, head, b.size() - tail, keyedB);
        if (keyedA.inComment != keyedB.inComment) {
            keyLines(a, a.size() - tail, a.size(), keyedA);
            keyLines(b, b.size() - tail, b.size(), keyedB);
        }
        // The keys view the text once it is whole; the other lines are
        // their own keys.
        const auto keysOf = [&](const QList<QStringView>& side, const Keyed& keyed) {
            QList<QStringView> keys = side;
            for (std::size_t k = 0; k < keyed.spans.size(); ++k) {
                keys[head + qsizetype(k)] =
                    QStringView(keyText).mid(keyed.spans[k].first, keyed.spans[k].second);
            }
            return keys;
        };
        lines = SqlLineDiff::diff(a, b, keysOf(a, keyedA), keysOf(b, keyedB));
    }
    bool changed = false;
    int recased = 0;
    for (const SqlLineDiff::ViewLine& l : lines) {
        if (l.op != SqlLineDiff::Op::Same) changed = true;
        if (l.recased) ++recased;
    }
    recasedLines += recased;
    if (!changed) return std::nullopt;
    return ObjectChange{QStringLiteral("code"), source, target, SqlLineDiff::unified(lines)};
}

void ModuleComparer::compare(const schema::SchemaObjects& source,
                             const schema::SchemaObjects& target, CodeCase codeCase,
                             std::vector<ObjectDifference>& out, int& recasedLines) {
    matchDifferences(
        schema::kObjectModules, source.modules, target.modules,
        [](const SchemaModule& m) -> const QString& { return m.name; },
        [&](const SchemaModule& x, const SchemaModule& y, ObjectDifference& d) {
            if (!x.failure.isEmpty() || !y.failure.isEmpty()) {
                // Whatever the other side holds, this module cannot be told
                // equal.
                d.changes.push_back({QStringLiteral("failed"), x.failure, y.failure, {}});
            } else if (x.hasSource && y.hasSource) {
                d.compareText(QStringLiteral("kind"), x.kind, y.kind);
                if (auto code = codeChange(x.code, y.code, codeCase, recasedLines)) {
                    d.changes.push_back(std::move(*code));
                }
            }
        },
        out,
        [](const SchemaModule* x, const SchemaModule* y, ObjectDifference& d) {
            d.objectKind = x ? x->kind : y->kind;
        });
}

}  // namespace compare
