/*
 * Walks a connect string part by part to hide its passwords or to fingerprint them. `mask` and
 * `passwordFingerprint` split the text in the same way, with `valueEnd` finding where a value
 * stops and `isPasswordKey` choosing the parts that matter. The two loops must stay in step, or a
 * password could be hidden without counting in the fingerprint.
 */
#include "platform/dao/ConnectStringMask.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <array>

namespace dao {

namespace {

constexpr QChar kSeparator = u';';
constexpr QChar kAssign = u'=';
constexpr QChar kOpenBrace = u'{';
constexpr QChar kCloseBrace = u'}';

// The end of the value that starts at `from`: the next separator, or for a
// value in braces the separator after its closing brace ("}}" stands for
// one brace inside).
qsizetype valueEnd(const QString& text, qsizetype from) {
    qsizetype k = from;
    while (k < text.size() && text[k].isSpace()) ++k;
    // Spaces before the brace are skipped first, so "PWD= {a;b}" is still read as one value.
    if (k < text.size() && text[k] == kOpenBrace) {
        ++k;
        while (k < text.size()) {
            if (text[k] == kCloseBrace) {
                // In "{a}};b};X=1" the pair at 2 and 3 is stepped over, the brace at 6 closes the
                // value, and the separator at 7 ends it. Without a closing brace the value runs to
                // the end of the text.
                if (k + 1 < text.size() && text[k + 1] == kCloseBrace) {
                    k += 2;
                    continue;
                }
                break;
            }
            ++k;
        }
    }
    const qsizetype end = text.indexOf(kSeparator, k);
    return end < 0 ? text.size() : end;
}

// The fingerprints' key: drawn once, from the system's random source.
const QByteArray& fingerprintKey() {
    static const QByteArray key = [] {
        std::array<quint32, 8> words{};
        QRandomGenerator::system()->fillRange(words.data(), words.size());
        return QByteArray(reinterpret_cast<const char*>(words.data()),
                          static_cast<qsizetype>(sizeof(words)));
    }();
    return key;
}

}  // namespace

QString ConnectStringMask::passwordFingerprint(const QString& connect) {
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, fingerprintKey());
    bool any = false;
    qsizetype at = 0;
    // The parts as `mask` finds them.
    while (at < connect.size()) {
        const qsizetype nextSeparator = connect.indexOf(kSeparator, at);
        const qsizetype assign = connect.indexOf(kAssign, at);
        if (assign < 0 || (nextSeparator >= 0 && nextSeparator < assign)) {
            at = nextSeparator < 0 ? connect.size() : nextSeparator + 1;
            continue;
        }
        const qsizetype end = valueEnd(connect, assign + 1);
        const QString key = connect.mid(at, assign - at);
        if (isPasswordKey(key)) {
            // The key is folded so that "pwd" and " PWD " count alike; the value goes in exactly
            // as written.
            code.addData(key.trimmed().toCaseFolded().toUtf8());
            // The zero bytes mark where keys and values end. Without them "PWD=a;PWD=b" and
            // "PWD=apwdb" would both feed "pwdapwdb".
            code.addData("\0", 1);
            code.addData(QStringView(connect).mid(assign + 1, end - assign - 1).toUtf8());
            code.addData("\0", 1);
            any = true;
        }
        at = end + 1;
    }
    // A password key with an empty value still gives a fingerprint, unlike a text with no password
    // key.
    return any ? QString::fromLatin1(code.result().toHex()) : QString();
}

bool ConnectStringMask::isPasswordKey(const QString& key) {
    const QString k = key.trimmed();
    // PWD must be the whole key, while Password may follow a prefix, as in "Jet OLEDB:Database
    // Password".
    return k.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
           k.endsWith(QLatin1String("Password"), Qt::CaseInsensitive);
}

QString ConnectStringMask::mask(const QString& connect) {
    QString out;
    out.reserve(connect.size());
    qsizetype at = 0;
    while (at < connect.size()) {
        const qsizetype nextSeparator = connect.indexOf(kSeparator, at);
        const qsizetype assign = connect.indexOf(kAssign, at);
        if (assign < 0 || (nextSeparator >= 0 && nextSeparator < assign)) {
            // A part without a value ("ODBC", an empty part).
            const qsizetype end = nextSeparator < 0 ? connect.size() : nextSeparator + 1;
            out += QStringView(connect).mid(at, end - at);
            at = end;
            continue;
        }
        // In "ODBC;PWD=x" the first part ends after position 4, so here the key starts at 5, the
        // assign sign is at 8 and the value ends at 10.
        const qsizetype end = valueEnd(connect, assign + 1);
        out += QStringView(connect).mid(at, assign + 1 - at);
        if (isPasswordKey(connect.mid(at, assign - at))) {
            out += QLatin1String(kMasked);
        } else {
            out += QStringView(connect).mid(assign + 1, end - assign - 1);
        }
        // A separator is written only where the text had one, so a last part without one stays
        // that way.
        if (end < connect.size()) out += kSeparator;
        at = end + 1;
    }
    return out;
}

}  // namespace dao
