#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

namespace compare {

// A line diff of two texts (a query's SQL in two databases): the longest
// common run of lines kept, the rest removed from the first or added in the
// second, as diff(1) shows it.
class SqlLineDiff {
public:
    enum class Op { Same, Removed, Added };
    struct Line {
        Op op;
        QString text;  // a line kept: the source's text
        // A line kept whose two texts differ (only where keys are given).
        bool recased = false;
    };

    // Every line of both texts, in order; "\n" ends a line.
    static std::vector<Line> diff(const QString& source, const QString& target);
    // The same for lines already split, equal when their keys are (one key
    // a line, as VbaCodeKey gives them); a kept line whose texts differ is
    // marked recased.
    static std::vector<Line> diff(const QStringList& source, const QStringList& target,
                                  const QStringList& sourceKeys, const QStringList& targetKeys);
    // The lines of a text as diff() takes them: none for the empty text.
    static QStringList linesOf(const QString& text);

    // The same diff over views of the lines and their keys: no line is
    // copied, and the lines given back view the texts the source's and the
    // target's lines view.
    struct ViewLine {
        Op op;
        QStringView text;
        bool recased;
    };
    static std::vector<ViewLine> diff(const QList<QStringView>& source,
                                      const QList<QStringView>& target,
                                      const QList<QStringView>& sourceKeys,
                                      const QList<QStringView>& targetKeys);
    // The lines of a text as views into it: none for the empty text.
    static QList<QStringView> viewsOf(QStringView text);

    // The unified form: hunks headed "@@ -a,b +c,d @@", with `context`
    // unchanged lines around each change; lines start " ", "-" or "+".
    static QStringList unified(const QString& source, const QString& target, int context = 3);
    static QStringList unified(const std::vector<Line>& lines, int context = 3);
    static QStringList unified(const std::vector<ViewLine>& lines, int context = 3);
    // The same, line by line without a list: `line(mark, text)` with mark
    // ' ', '-' or '+' and the line's text, or a null mark and a hunk's
    // header. The texts are views that last for the call only.
    static void forEachUnified(QStringView source, QStringView target, int context,
                               const std::function<void(QChar, QStringView)>& line);

    // Texts longer than this many lines on both sides (product), once the
    // equal lines at both ends are set aside, are shown as all removed and
    // all added rather than searched for common lines. The search holds a
    // bit per pair of lines: 8 MB at most.
    static constexpr std::size_t kMaxCells = 64'000'000;
};

}  // namespace compare
