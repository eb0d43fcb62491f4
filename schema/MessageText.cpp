#include "schema/MessageText.h"

namespace schema {

QString MessageText::escapeBody(char16_t c) {
    switch (c) {
        case u'\n':
            return QStringLiteral("n");
        case u'\r':
            return QStringLiteral("r");
        case u'\t':
            return QStringLiteral("t");
        default:
            if (c <= 0xFF)
                return QStringLiteral("x%1").arg(static_cast<int>(c), 2, 16, QLatin1Char('0'));
            return QStringLiteral("u%1").arg(static_cast<int>(c), 4, 16, QLatin1Char('0'));
    }
}

QString MessageText::escaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!needsEscape(u)) {
            out += c;
            continue;
        }
        out += QLatin1Char('\\');
        out += escapeBody(u);
    }
    return out;
}

QString MessageText::shown(QStringView text, qsizetype limit) {
    if (text.size() <= limit) return escaped(text);
    qsizetype keep = limit;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate() && text.at(keep).isLowSurrogate()) --keep;
    return escaped(text.left(keep)) +
           QStringLiteral("... (%1 more characters)").arg(text.size() - keep);
}

}  // namespace schema
