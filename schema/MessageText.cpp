#include "schema/MessageText.h"

namespace schema {

QString MessageText::escaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u != 0x7F) {
            out += c;
            continue;
        }
        switch (u) {
            case u'\n':
                out += QLatin1String("\\n");
                break;
            case u'\r':
                out += QLatin1String("\\r");
                break;
            case u'\t':
                out += QLatin1String("\\t");
                break;
            default:
                out += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        }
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
