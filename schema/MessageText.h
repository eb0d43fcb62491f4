#pragma once

#include <QString>
#include <QStringView>

namespace schema {

// Texts from outside (file names, snapshot contents, engine messages) made
// fit for a one-line message on a terminal: control characters are written
// as escapes the way the printed trees write them (\n, \r, \t, \xHH), so a
// newline cannot split a message and an escape sequence cannot reach the
// terminal; a text longer than a message should carry is cut.
class MessageText {
public:
    // At most this many characters of a text a message quotes.
    static constexpr qsizetype kQuoteLimit = 200;
    // At most this many characters of a whole message.
    static constexpr qsizetype kMessageLimit = 2000;

    // `text` with its control characters escaped.
    static QString escaped(QStringView text);
    // `text` cut to `limit` characters (never inside a surrogate pair), with
    // "... (N more characters)" where it was cut, then escaped.
    static QString shown(QStringView text, qsizetype limit = kMessageLimit);
};

}  // namespace schema
