#pragma once

#include <QString>
#include <QStringView>

namespace schema {

// Texts from outside (file names, snapshot contents, engine messages) made
// fit for a one-line message on a terminal: control characters are written
// as escapes the way the printed trees write them (\n, \r, \t, \xHH), so a
// newline cannot split a message and an escape sequence cannot reach the
// terminal; a text longer than a message should carry is cut. The C1
// controls (U+0080-U+009F; U+009B is a one-character CSI) are escaped as
// \xHH too, and the bidirectional embeddings, overrides and isolates
// (U+202A-U+202E, U+2066-U+2069) as \uHHHH, so that a name cannot read
// reversed in a review.
class MessageText {
public:
    // At most this many characters of a text a message quotes.
    static constexpr qsizetype kQuoteLimit = 200;
    // At most this many characters of a whole message.
    static constexpr qsizetype kMessageLimit = 2000;

    // Whether `c` is written as an escape: a C0 or C1 control, DEL, or a
    // bidirectional embedding, override or isolate.
    static constexpr bool needsEscape(char16_t c) {
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
               (c >= 0x2066 && c <= 0x2069);
    }
    // The escape of such a character without its backslash: "n", "r", "t",
    // "x1b", "x9b", "u202e".
    static QString escapeBody(char16_t c);

    // `text` with its control characters escaped.
    static QString escaped(QStringView text);
    // `text` cut to `limit` characters (never inside a surrogate pair), with
    // "... (N more characters)" where it was cut, then escaped.
    static QString shown(QStringView text, qsizetype limit = kMessageLimit);
};

}  // namespace schema
