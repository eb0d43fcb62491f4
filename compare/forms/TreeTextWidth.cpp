#include "compare/forms/TreeTextWidth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace compareforms {

namespace {
constexpr qreal kWhole = -1;

// A character Qt lays out glyph by glyph in an unshaped font: printable,
// not combining, in a script that needs no shaping.
bool standsAlone(QChar ch) {
    if (ch.isSurrogate() || !ch.isPrint() || ch.isMark()) return false;
    switch (ch.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
            return true;
        default:
            return false;
    }
}
}  // namespace

TreeTextWidth::TreeTextWidth(const QFont& font) : metrics_(font), summable_(summable(font)) {
    advances_.fill(std::numeric_limits<qreal>::quiet_NaN());
}

QFont TreeTextWidth::unshaped() {
    QFont font;
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

bool TreeTextWidth::summable(const QFont& font) {
    return !font.kerning() && (font.styleStrategy() & QFont::PreferNoShaping) != 0 &&
           font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
           font.capitalization() == QFont::MixedCase;
}

qreal TreeTextWidth::textWidth(QStringView text) {
    qreal widest = 0;
    for (QStringView line : text.tokenize(u'\n')) widest = std::max(widest, lineWidth(line));
    return widest;
}

qreal TreeTextWidth::lineWidth(QStringView line) {
    if (!summable_) return measuredWhole(line);
    qreal width = 0;
    for (const QChar ch : line) {
        const qreal step = advance(ch.unicode());
        if (step < 0) return measuredWhole(line);
        width += step;
    }
    return width;
}

qreal TreeTextWidth::advance(char16_t unit) {
    if (unit >= kTableEnd) return kWhole;
    qreal& known = advances_[unit];
    if (std::isnan(known)) {
        const QChar ch(unit);
        known = standsAlone(ch) ? metrics_.horizontalAdvance(ch) : kWhole;
    }
    return known;
}

qreal TreeTextWidth::measuredWhole(QStringView line) {
    const QString text = line.toString();
    if (line.size() > kRememberedLength) return metrics_.horizontalAdvance(text);
    auto known = wholeLines_.constFind(text);
    if (known == wholeLines_.constEnd()) {
        known = wholeLines_.insert(text, metrics_.horizontalAdvance(text));
    }
    return *known;
}

}  // namespace compareforms
