#include "platform/dao/ConnectStringMask.h"

namespace dao {

namespace {

bool secretKey(QStringView key) {
    key = key.trimmed();
    return key.compare(u"PWD", Qt::CaseInsensitive) == 0 ||
           key.compare(u"PASSWORD", Qt::CaseInsensitive) == 0;
}

// The end of the value starting at `from`: the next ";" outside braces
// (ODBC lets a value in braces hold ";").
qsizetype valueEnd(const QString& s, qsizetype from) {
    qsizetype i = from;
    while (i < s.size() && s[i].isSpace()) ++i;
    if (i < s.size() && s[i] == u'{') {
        const qsizetype close = s.indexOf(u'}', i + 1);
        if (close >= 0) i = close + 1;
    }
    const qsizetype semi = s.indexOf(u';', i);
    return semi < 0 ? s.size() : semi;
}

}  // namespace

QString ConnectStringMask::mask(const QString& connect) {
    QString out;
    out.reserve(connect.size());
    qsizetype i = 0;
    while (i < connect.size()) {
        const qsizetype eq = connect.indexOf(u'=', i);
        const qsizetype semi = connect.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // An item without a value ("ODBC", or an empty one).
            const qsizetype end = semi < 0 ? connect.size() : semi + 1;
            out += QStringView(connect).mid(i, end - i);
            i = end;
            continue;
        }
        const qsizetype end = valueEnd(connect, eq + 1);
        out += QStringView(connect).mid(i, eq + 1 - i);
        if (secretKey(QStringView(connect).mid(i, eq - i)))
            out += QStringLiteral("***");
        else
            out += QStringView(connect).mid(eq + 1, end - eq - 1);
        if (end < connect.size()) out += u';';
        i = end + 1;
    }
    return out;
}

}  // namespace dao
