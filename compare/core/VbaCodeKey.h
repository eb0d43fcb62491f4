#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace compare {

// The text by which two lines of VBA code are equal when letter case does
// not count: the line case-folded outside string literals ("..." with ""
// for a quote) and comments (from ' or a Rem statement to the end of the
// line; a comment line ending in " _" runs on into the next line), and
// kept as it is inside them.
class VbaCodeKey {
public:
    // The keys of a module's lines, in order; a comment's continuation is
    // carried from one line to the next.
    static QStringList keys(const QStringList& lines);

    // The key of one line; `inComment` says whether the line starts inside
    // a comment continued from the line before, and is left saying whether
    // the next line does.
    static QString key(const QString& line, bool& inComment);
    // The same, appended to `keys` (many lines' keys in one text).
    static void appendKey(QStringView line, bool& inComment, QString& keys);
    // Whether the line after the first `count` of `lines` starts inside a
    // comment continued from the one before.
    static bool inCommentAfter(const QList<QStringView>& lines, qsizetype count);
};

}  // namespace compare
