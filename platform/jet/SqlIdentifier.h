#pragma once

#include <QString>

namespace jet {

// How the SQL text of a saved query writes the names it takes from the
// stored rows: a name with a character other than an ASCII letter, digit or
// "_" goes in brackets, unless it already is in brackets.
class SqlIdentifier {
public:
    // "[name]" when it needs the brackets, else the name as it is.
    static QString name(const QString& name);
    // A dotted name ("Table1.col 1"), each part as `name` writes it.
    static QString dotted(const QString& name);
    // "[text]", unless the text already is in brackets.
    static QString bracketed(const QString& text);
    // Why `name` (dotted, or one part when `dots` is false) cannot stand in
    // SQL as `dotted` or `name` writes it: a "[" without its "]", or a part
    // that needs brackets but holds one (no bracket quotes "]": "[T]x]");
    // empty when it can. Access allows neither in a name.
    static QString flaw(const QString& name, bool dots = true);
};

}  // namespace jet
