#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>

namespace compareforms {

// Measures the texts of tree rows as QFontMetricsF measures them, only
// faster. In a font without kerning and with shaping left to the scripts
// that need it (see unshaped()), a line of Latin, Greek or Cyrillic text is
// exactly as wide as the sum of its characters' advances, which are looked
// up once per character. Any other line (another script, combining marks,
// control characters, surrogates) or any other font is measured by
// QFontMetricsF; short ones are remembered, as rows repeat their texts.
class TreeTextWidth {
public:
    explicit TreeTextWidth(const QFont& font);

    // The settings a tree's font takes so that its rows can be measured by
    // summing advances: no kerning, and no shaping where the script needs
    // none. Only these two are resolved, so the rest of the font is still
    // inherited from the parent widget.
    static QFont unshaped();
    // Whether `font` has those settings and nothing else that changes
    // advances (letter or word spacing, capitalisation).
    static bool summable(const QFont& font);

    // The widest line of a text; a line break starts a new line, as the
    // view's delegate lays it out.
    qreal textWidth(QStringView text);

private:
    // Characters up to U+04FF: Latin, Greek and Cyrillic with their
    // punctuation; none above needs looking up one by one.
    static constexpr char16_t kTableEnd = 0x0500;
    static constexpr qsizetype kRememberedLength = 64;

    qreal lineWidth(QStringView line);
    // The advance of a character, or a negative value when a line holding
    // it must be measured whole.
    qreal advance(char16_t unit);
    qreal measuredWhole(QStringView line);

    QFontMetricsF metrics_;
    bool summable_;
    std::array<qreal, kTableEnd> advances_;  // NaN: not looked up yet
    QHash<QString, qreal> wholeLines_;
};

}  // namespace compareforms
