#include "compare/core/VbaCodeKey.h"

namespace compare {

namespace {

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// True when a Rem statement starts at `i`: the word Rem (any case) standing
// alone, where a statement may start (after white space at the line's
// start, after a ':' separating statements, after a line label or number,
// or after the Then or Else of a one-line If).
bool remStartsAt(const QString& line, qsizetype i, bool statementStart) {
    if (!statementStart) return false;
    if (i + 3 > line.size()) return false;
    if (QStringView(line).mid(i, 3).compare(u"rem", Qt::CaseInsensitive) != 0) return false;
    return i + 3 == line.size() || !isIdentifierChar(line[i + 3]);
}

// A comment ending in a space and an underscore continues on the next line.
bool continues(const QString& line) {
    return line.endsWith(QLatin1String(" _")) || line == QLatin1String("_");
}

}  // namespace

QString VbaCodeKey::key(const QString& line, bool& inComment) {
    if (inComment) {
        inComment = continues(line);
        return line;
    }
    QString out;
    out.reserve(line.size());
    bool statementStart = true;  // only white space (or a label) since the last statement
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == u'"') {
            // A string literal, kept whole; "" stands for one quote.
            const qsizetype start = i++;
            while (i < line.size()) {
                if (line[i] == u'"') {
                    if (i + 1 < line.size() && line[i + 1] == u'"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out += QStringView(line).mid(start, i - start);
            statementStart = false;
            continue;
        }
        if (c == u'\'' || remStartsAt(line, i, statementStart)) {
            // The comment's introducer folded (REM is Rem), its text kept.
            const qsizetype textStart = c == u'\'' ? i + 1 : i + 3;
            out += QStringView(line).mid(i, textStart - i).toString().toCaseFolded();
            out += QStringView(line).mid(textStart);
            inComment = continues(line);
            return out;
        }
        if (c == u':') {
            statementStart = true;
        } else if (!c.isSpace()) {
            // A word ending in ':' at the line's start is a label, after
            // which a statement (and so Rem) may follow; a line number
            // likewise.
            qsizetype end = i;
            while (end < line.size() && isIdentifierChar(line[end])) ++end;
            if (end > i) {
                const QString word = QStringView(line).mid(i, end - i).toString().toCaseFolded();
                out += word;
                // A statement follows the Then or Else of a one-line If.
                const bool opensStatement =
                    word == QLatin1String("then") || word == QLatin1String("else");
                statementStart = opensStatement || (statementStart && line[i].isDigit());
                i = end;
                continue;
            }
            statementStart = false;
        }
        out += c.toCaseFolded();
        ++i;
    }
    return out;
}

QStringList VbaCodeKey::keys(const QStringList& lines) {
    QStringList out;
    out.reserve(lines.size());
    bool inComment = false;
    for (const QString& line : lines) out << key(line, inComment);
    return out;
}

}  // namespace compare
