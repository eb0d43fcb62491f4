#include "platform/jet/SqlIdentifier.h"

namespace jet {

namespace {

bool plain(const QString& name) {
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool word = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                          (u >= u'0' && u <= u'9') || u == u'_';
        if (!word) return false;
    }
    return true;
}

// A part is written as it is when plain, kept when in brackets with none
// inside, and bracketed when it holds no bracket at all.
bool writablePart(const QString& part) {
    if (plain(part)) return true;
    QStringView inner(part);
    if (part.size() >= 2 && part.front() == u'[' && part.back() == u']') {
        inner = inner.mid(1, inner.size() - 2);
    }
    return !inner.contains(u'[') && !inner.contains(u']');
}

}  // namespace

QString SqlIdentifier::flaw(const QString& name, bool dots) {
    if (!dots) {
        return writablePart(name)
                   ? QString()
                   : QStringLiteral("the name '%1' holds a bracket that SQL cannot quote")
                         .arg(name);
    }
    qsizetype start = 0;
    int depth = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        const QChar c = i < name.size() ? name[i] : QChar(u'.');
        if (c == u'[') ++depth;
        if (c == u']' && depth > 0) --depth;
        if (c == u'.' && depth == 0) {
            if (!writablePart(name.mid(start, i - start))) {
                return QStringLiteral("the name '%1' holds a bracket that SQL cannot quote")
                    .arg(name);
            }
            start = i + 1;
        }
    }
    if (depth > 0) return QStringLiteral("the name '%1' has a '[' without its ']'").arg(name);
    return QString();
}

QString SqlIdentifier::bracketed(const QString& text) {
    if (text.size() >= 2 && text.front() == u'[' && text.back() == u']') return text;
    return QLatin1Char('[') + text + QLatin1Char(']');
}

QString SqlIdentifier::name(const QString& name) {
    return plain(name) ? name : bracketed(name);
}

QString SqlIdentifier::dotted(const QString& name) {
    // Dots inside brackets belong to the name.
    QString out;
    qsizetype start = 0;
    int depth = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        const QChar c = i < name.size() ? name[i] : QChar(u'.');
        if (c == u'[') ++depth;
        if (c == u']' && depth > 0) --depth;
        if (c == u'.' && depth == 0) {
            if (start) out += QLatin1Char('.');
            out += SqlIdentifier::name(name.mid(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace jet
