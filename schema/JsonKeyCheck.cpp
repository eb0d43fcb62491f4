/*
 * Walks the raw bytes of the JSON once, keeping a stack with one level for each object or list
 * still open. Each object's level collects the keys met so far, and the first repeat throws.
 * Strings are jumped over whole, so braces, commas and quotes inside them never touch the stack.
 * The walk relies on well-formed input and checks no other syntax.
 */
#include "schema/JsonKeyCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <vector>

#include "schema/MessageText.h"
#include "schema/SnapshotError.h"

namespace schema {

namespace {

// One open object or list.
struct Level {
    bool object = false;
    bool keyNext = false;  // in an object: the next text is a key
    QSet<QByteArray> keys;
};

// A key as its text: the raw bytes, or decoded when it holds an escape
// (two spellings of one key are the same key).
QByteArray keyOf(const QByteArray& raw) {
    if (!raw.contains('\\')) return raw;
    const QJsonDocument doc = QJsonDocument::fromJson("[\"" + raw + "\"]");
    return doc.array().at(0).toString().toUtf8();
}

}  // namespace

void JsonKeyCheck::check(const QByteArray& json, const QString& path) {
    std::vector<Level> levels;
    int line = 1;
    qsizetype lineStart = 0;
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = json.at(i);
        switch (c) {
            case '\n':
                ++line;
                lineStart = i + 1;
                break;
            case '{':
                levels.push_back({true, true, {}});
                break;
            case '[':
                levels.push_back({false, false, {}});
                break;
            case '}':
            case ']':
                if (!levels.empty()) levels.pop_back();
                break;
            // Commas in a list leave keyNext false, so its strings are never taken for keys.
            case ',':
                if (!levels.empty() && levels.back().object) levels.back().keyNext = true;
                break;
            case '"': {
                const qsizetype start = i + 1;
                qsizetype k = start;
                while (k < n && json.at(k) != '"') k += json.at(k) == '\\' ? 2 : 1;
                // In {"a":1,"a":2} the second key's quote is at index 7, so column 8 is reported.
                // Columns count bytes.
                if (!levels.empty() && levels.back().keyNext) {
                    Level& level = levels.back();
                    level.keyNext = false;
                    const QByteArray key = keyOf(json.mid(start, k - start));
                    if (level.keys.contains(key)) {
                        throw SnapshotError(
                            QStringLiteral("%1: line %2, column %3: a second member '%4' in one "
                                           "object")
                                .arg(path)
                                .arg(line)
                                .arg(i - lineStart + 1)
                                .arg(MessageText::shown(QString::fromUtf8(key),
                                                        MessageText::kQuoteLimit)));
                    }
                    level.keys.insert(key);
                }
                i = k;  // a text holds no line end
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace schema
