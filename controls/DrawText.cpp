#include "controls/DrawText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace controls {

namespace {

struct Layout {
    QStringList lines;
    int lineHeight = 0;
    int maxWidth = 0;
};

int lineWidth(const QFontMetrics& fm, const QString& line, unsigned format) {
    const QString shown = (format & DT_NOPREFIX) ? line : StripAccelChars(line);
    if ((format & DT_EXPANDTABS) && shown.contains(QLatin1Char('\t'))) {
        return fm.size(Qt::TextSingleLine | Qt::TextExpandTabs, shown).width();
    }
    return fm.horizontalAdvance(shown);
}

// Where a line may end: after a space, and with DT_EDITCONTROL also after
// "/", "\\", "-" or ":", so that paths, hyphenated words and a
// certificate's fingerprint ("3F:A2:...") break between their parts rather
// than inside them.
bool breaksAfter(QChar c, unsigned format) {
    if (c == QLatin1Char(' ')) return true;
    return (format & DT_EDITCONTROL) &&
           (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('-') ||
            c == QLatin1Char(':'));
}

// A line as shown: the space it ends at, if any, is dropped.
QString shownLine(const QString& line) {
    return line.endsWith(QLatin1Char(' ')) ? line.left(line.size() - 1) : line;
}

// Greedy breaking: a line takes pieces (text up to and including a place
// where it may end) while they fit in the width; a piece wider than the
// width stands on a line of its own.
void breakWords(const QFontMetrics& fm, const QString& paragraph, int width, unsigned format,
                QStringList& out) {
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        if (breaksAfter(paragraph[i], format)) {
            pieces << paragraph.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < paragraph.size() || pieces.isEmpty()) pieces << paragraph.mid(start);

    QString current;
    for (const QString& piece : pieces) {
        const QString candidate = current + piece;
        if (!current.isEmpty() && lineWidth(fm, shownLine(candidate), format) > width) {
            out << shownLine(current);
            current = piece;
        } else {
            current = candidate;
        }
        if (format & DT_EDITCONTROL) {
            // Only a single piece can be too wide here: give each line the
            // longest start of it that fits (at least one character).
            while (current.size() > 1 && lineWidth(fm, shownLine(current), format) > width) {
                qsizetype fit = 1;
                while (fit < current.size() &&
                       lineWidth(fm, current.left(fit + 1), format) <= width)
                    ++fit;
                if (fit < current.size() && current[fit - 1].isHighSurrogate()) ++fit;
                out << current.left(fit);
                current = current.mid(fit);
            }
        }
    }
    out << current;
}

Layout layoutText(const QFontMetrics& fm, const QString& text, int width, unsigned format) {
    Layout layout;
    layout.lineHeight = fm.height();
    if (text.isEmpty()) return layout;
    if (format & DT_SINGLELINE) {
        QString line = text;
        line.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        layout.lines << line;
    } else {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        const QStringList paragraphs = text.split(lineBreak);
        for (const QString& paragraph : paragraphs) {
            if (format & DT_WORDBREAK) {
                breakWords(fm, paragraph, width, format, layout.lines);
            } else {
                layout.lines << paragraph;
            }
        }
    }
    for (const QString& line : layout.lines) {
        layout.maxWidth = std::max(layout.maxWidth, lineWidth(fm, line, format));
    }
    return layout;
}

}  // namespace

QString StripAccelChars(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;  // "&&" keeps the second "&", "&x" keeps the "x"
        } else if (text[i] == QLatin1Char('&')) {
            continue;  // a lone trailing "&" marks nothing
        }
        out += text[i];
    }
    return out;
}

int DrawText(QPainter* painter, const QFont& font, const QString& text, TRect& rect,
             unsigned format) {
    const QFontMetrics fm(font, painter ? painter->device() : nullptr);
    const Layout layout = layoutText(fm, text, rect.Width(), format);
    const int height = static_cast<int>(layout.lines.size()) * layout.lineHeight;

    if (format & DT_CALCRECT) {
        rect.Right = rect.Left + layout.maxWidth;
        rect.Bottom = rect.Top + height;
        return height;
    }
    if (!painter || layout.lines.isEmpty()) return height;

    int y = rect.Top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            y = (rect.Top + rect.Bottom - layout.lineHeight) / 2;
        } else if (format & DT_BOTTOM) {
            y = rect.Bottom - layout.lineHeight;
        }
    }

    painter->save();
    painter->setFont(font);
    painter->setLayoutDirection((format & DT_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
    if (!(format & DT_NOCLIP)) painter->setClipRect(rect.toQRect(), Qt::IntersectClip);

    int qtFlags =
        Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute | Qt::TextSingleLine | Qt::TextDontClip;
    if (!(format & DT_NOPREFIX)) qtFlags |= Qt::TextShowMnemonic;
    if (format & DT_EXPANDTABS) qtFlags |= Qt::TextExpandTabs;

    for (const QString& line : layout.lines) {
        const int w = lineWidth(fm, line, format);
        int x = rect.Left;
        if (format & DT_RIGHT) {
            x = rect.Right - w;
        } else if (format & DT_CENTER) {
            x = rect.Left + (rect.Width() - w) / 2;
        }
        painter->drawText(QRect(x, y, w, layout.lineHeight), qtFlags, line);
        y += layout.lineHeight;
    }
    painter->restore();
    return height;
}

}  // namespace controls
