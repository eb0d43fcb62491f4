#include "platform/dao/JetConnectionString.h"

#include <QStringList>

#include "platform/automation/AutomationError.h"

namespace dao {

namespace {

// Splits at ';' outside quotes.
QStringList splitParts(const QString& text) {
    QStringList parts;
    QString current;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            current.append(c);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current.append(c);
        } else if (c == QLatin1Char(';')) {
            parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    parts.append(current);
    return parts;
}

QString unquoted(const QString& value) {
    const QString v = value.trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front()) {
        return v.mid(1, v.size() - 2);
    }
    return v;
}

bool isKey(const QString& key, const char* name) {
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

JetConnectionString JetConnectionString::parse(const QString& text) {
    JetConnectionString result;
    for (const QString& part : splitParts(text)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = part.left(eq).trimmed();
        const QString value = unquoted(part.mid(eq + 1));
        if (isKey(key, "Provider")) {
            result.provider = value;
        } else if (isKey(key, "Data Source")) {
            result.dataSource = value;
        } else if (isKey(key, "Jet OLEDB:Database Password")) {
            result.password = value;
        }
    }
    if (!result.provider.startsWith(QLatin1String("Microsoft.Jet.OLEDB."), Qt::CaseInsensitive) &&
        !result.provider.startsWith(QLatin1String("Microsoft.ACE.OLEDB."), Qt::CaseInsensitive)) {
        throw automation::AutomationError(
            QStringLiteral("Provider cannot be found. It may not be properly installed."));
    }
    return result;
}

}  // namespace dao
