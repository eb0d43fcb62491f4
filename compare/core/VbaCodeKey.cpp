#include "compare/core/VbaCodeKey.h"

#include <algorithm>

namespace compare {

namespace {

// ASCII (nearly all of any code) by its ranges, the rest by Unicode's tables.
bool isIdentifierChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
               u == u'_';
    }
    return c.isLetterOrNumber();
}

bool isSpace(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u == u' ' || (u >= u'\t' && u <= u'\r');
    return c.isSpace();
}

// True when a Rem statement starts at `i`: the word Rem (any case) standing
// alone, where a statement may start (after white space at the line's
// start, after a ':' separating statements, after a line label or number,
// or after the Then or Else of a one-line If).
bool remStartsAt(QStringView line, qsizetype i, bool statementStart) {
    if (!statementStart) return false;
    if (i + 3 > line.size()) return false;
    // Only R and r fold to r (a quick test before the full comparison).
    if (line[i] != u'r' && line[i] != u'R') return false;
    if (line.mid(i, 3).compare(u"rem", Qt::CaseInsensitive) != 0) return false;
    return i + 3 == line.size() || !isIdentifierChar(line[i + 3]);
}

// A comment ending in a space and an underscore continues on the next line.
bool continues(QStringView line) {
    return line.endsWith(QLatin1String(" _")) || line == QLatin1String("_");
}

// The case-folded form of one UTF-16 unit; ASCII (nearly all of any code)
// without the lookup in Unicode's tables, which folds it the same way.
QChar folded(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
    return c.toCaseFolded();
}

bool isAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// The key of an ASCII line in which "rem" stands nowhere, in any case (so
// that no Rem statement can start in it), written to `d` (which holds the
// line): a plain pass, nothing to tell of labels, line numbers or a one-line
// If. False, and `d` as it was, for any other line.
bool asciiKeyWithoutRem(QStringView line, char16_t* d, bool& inComment) {
    const char16_t* const text = line.utf16();
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c >= 0x80) return false;
        if ((c | 0x20) == u'r' && i + 2 < n && (text[i + 1] | 0x20) == u'e' &&
            (text[i + 2] | 0x20) == u'm') {
            return false;
        }
    }
    bool inString = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (inString) {
            // A doubled quote closes the literal and opens it again.
            inString = c != u'"';
        } else if (c == u'"') {
            inString = true;
        } else if (c == u'\'') {
            inComment = continues(line);
            return true;
        } else if (c >= u'A' && c <= u'Z') {
            d[i] = char16_t(c + (u'a' - u'A'));
        }
    }
    return true;
}

}  // namespace

void VbaCodeKey::appendKey(QStringView line, bool& inComment, QString& keys) {
    const qsizetype base = keys.size();
    keys.append(line);
    if (inComment) {
        inComment = continues(line);
        return;
    }
    // The key starts as a copy of the line and is folded in place where it
    // is code: string literals and comments stay as they are.
    char16_t* d = reinterpret_cast<char16_t*>(keys.data()) + base;
    if (asciiKeyWithoutRem(line, d, inComment)) return;
    qsizetype shift = 0;  // how much longer the key is than the line so far
    // The text [from, from + length) of the line, case-folded as a text
    // (a fold may change the length outside ASCII).
    const auto foldText = [&](qsizetype from, qsizetype length) {
        const QStringView text = line.mid(from, length);
        if (isAscii(text)) {
            for (qsizetype k = 0; k < length; ++k) d[from + shift + k] = folded(text[k]).unicode();
            return;
        }
        const QString f = text.toString().toCaseFolded();
        if (f.size() == length) {
            std::copy(f.utf16(), f.utf16() + length, d + from + shift);
            return;
        }
        keys.replace(base + from + shift, length, f);
        d = reinterpret_cast<char16_t*>(keys.data()) + base;
        shift += f.size() - length;
    };
    bool statementStart = true;  // only white space (or a label) since the last statement
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == u'"') {
            // A string literal, kept whole; "" stands for one quote.
            ++i;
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
            statementStart = false;
            continue;
        }
        if (c == u'\'' || remStartsAt(line, i, statementStart)) {
            // The comment's introducer folded (REM is Rem), its text kept.
            const qsizetype textStart = c == u'\'' ? i + 1 : i + 3;
            foldText(i, textStart - i);
            inComment = continues(line);
            return;
        }
        if (c == u':') {
            statementStart = true;
        } else if (!isSpace(c)) {
            // A word ending in ':' at the line's start is a label, after
            // which a statement (and so Rem) may follow; a line number
            // likewise.
            qsizetype end = i;
            while (end < line.size() && isIdentifierChar(line[end])) ++end;
            if (end > i) {
                const qsizetype wordStart = i + shift;
                foldText(i, end - i);
                const QStringView word = QStringView(d + wordStart, end + shift - wordStart);
                // A statement follows the Then or Else of a one-line If.
                const bool opensStatement = word == u"then" || word == u"else";
                statementStart = opensStatement || (statementStart && line[i].isDigit());
                i = end;
                continue;
            }
            statementStart = false;
        }
        d[i + shift] = folded(c).unicode();
        ++i;
    }
}

QString VbaCodeKey::key(const QString& line, bool& inComment) {
    QString out;
    out.reserve(line.size());
    appendKey(line, inComment, out);
    return out;
}

bool VbaCodeKey::inCommentAfter(const QList<QStringView>& lines, qsizetype count) {
    // A line that does not end in " _" ends any comment; from the last such
    // line before `count` on, the lines are keyed for their state alone.
    qsizetype from = count;
    while (from > 0 && continues(lines[from - 1])) --from;
    bool inComment = false;
    QString scratch;
    for (qsizetype k = from; k < count; ++k) {
        scratch.clear();
        appendKey(lines[k], inComment, scratch);
    }
    return inComment;
}

QStringList VbaCodeKey::keys(const QStringList& lines) {
    QStringList out;
    out.reserve(lines.size());
    bool inComment = false;
    for (const QString& line : lines) out << key(line, inComment);
    return out;
}

}  // namespace compare
