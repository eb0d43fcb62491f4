#include "schema/ConnectStringMask.h"

namespace schema {

QString maskConnectPassword(const QString& connect) {
    static const QLatin1String kKey("pwd=");
    QString out;
    out.reserve(connect.size());
    qsizetype i = 0;
    while (i < connect.size()) {
        // A key starts where a word does (after ";", a blank, the start).
        const bool keyStart = i == 0 || !(connect.at(i - 1).isLetterOrNumber() ||
                                          connect.at(i - 1) == QLatin1Char('_'));
        if (keyStart && QStringView(connect).mid(i, 4).compare(kKey, Qt::CaseInsensitive) == 0) {
            out += QStringView(connect).mid(i, 4);
            out += QLatin1String("***");
            i += 4;
            // The value runs to the next ";", or to the closing brace of a
            // value in braces (which may hold a ";").
            if (i < connect.size() && connect.at(i) == QLatin1Char('{')) {
                const qsizetype close = connect.indexOf(QLatin1Char('}'), i);
                i = close < 0 ? connect.size() : close + 1;
            }
            while (i < connect.size() && connect.at(i) != QLatin1Char(';')) ++i;
            continue;
        }
        out += connect.at(i);
        ++i;
    }
    return out;
}

}  // namespace schema
