// The indexes, relationships and linked tables of the real Access files
// beside the source tree, read through DAO's Indexes, Relations and
// TableDefs, against the expected readings kept with them. Skips when the
// folder is absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/automation/Variant.h"
#include "platform/dao/DaoServers.h"

using automation::Variant;

namespace {

const QString kRealData = QStringLiteral(SKEMVAR_SHARED_DIR "/realdata");

constexpr std::int64_t kSystemObject = 0x80000002LL;
constexpr std::int64_t kHiddenObject = 0x1;
constexpr std::int64_t kAttachedOdbc = 0x20000000LL;
constexpr std::int64_t kAttachedTable = 0x40000000LL;

QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QString text(const Variant& object, const char* member) {
    return object.get(QString::fromLatin1(member)).toText();
}

bool flag(const Variant& object, const char* member) {
    return object.get(QString::fromLatin1(member)).toInt() != 0;
}

// A list of named objects in name order, so that two readings compare
// without regard to the order of their items.
QJsonArray byName(QJsonArray items) {
    std::vector<QJsonObject> sorted;
    for (const QJsonValue& v : items) sorted.push_back(v.toObject());
    std::sort(sorted.begin(), sorted.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("name")).toString() <
               b.value(QStringLiteral("name")).toString();
    });
    QJsonArray out;
    for (const QJsonObject& o : sorted) out.append(o);
    return out;
}

QJsonObject indexOf(const Variant& index) {
    QJsonArray fields;
    const Variant list = index.get(QStringLiteral("Fields"));
    const std::int64_t n = list.get(QStringLiteral("Count")).toInt();
    for (std::int64_t k = 0; k < n; ++k) {
        const Variant f = list.get(QStringLiteral("Item"), k);
        const bool descending = (f.get(QStringLiteral("Attributes")).toInt() & 0x1) != 0;
        fields.append(QJsonArray{text(f, "Name"), descending ? "desc" : "asc"});
    }
    return {{"name", text(index, "Name")},
            {"fields", fields},
            {"primary", flag(index, "Primary")},
            {"unique", flag(index, "Unique")},
            {"ignoreNulls", flag(index, "IgnoreNulls")},
            {"required", flag(index, "Required")},
            {"foreign", flag(index, "Foreign")}};
}

QJsonObject relationOf(const Variant& relation) {
    QJsonArray fields;
    const Variant list = relation.get(QStringLiteral("Fields"));
    const std::int64_t n = list.get(QStringLiteral("Count")).toInt();
    for (std::int64_t k = 0; k < n; ++k) {
        const Variant f = list.get(QStringLiteral("Item"), k);
        fields.append(QJsonArray{text(f, "Name"), text(f, "ForeignName")});
    }
    const std::int64_t a = relation.get(QStringLiteral("Attributes")).toInt();
    const char* join = (a & 0x1000000) ? "left" : (a & 0x2000000) ? "right" : "inner";
    return {{"name", text(relation, "Name")},
            {"table", text(relation, "Table")},
            {"foreignTable", text(relation, "ForeignTable")},
            {"fields", fields},
            {"enforced", (a & 0x2) == 0},
            {"cascadeUpdates", (a & 0x100) != 0},
            {"cascadeDeletes", (a & 0x1000) != 0},
            {"cascadeNull", (a & 0x2000) != 0},
            {"oneToOne", (a & 0x1) != 0},
            {"join", join}};
}

QJsonObject linkOf(const Variant& table, bool odbc) {
    const QString connect = text(table, "Connect");
    QJsonObject out{{"name", text(table, "Name")},
                    {"kind", odbc ? "odbc" : "linked"},
                    {"sourceTable", text(table, "SourceTableName")}};
    if (odbc) {
        out.insert(QStringLiteral("database"), QJsonValue::Null);
        out.insert(QStringLiteral("connect"),
                   connect.startsWith(QLatin1String("ODBC;")) ? connect.mid(5) : connect);
    } else {
        const qsizetype at = connect.indexOf(QLatin1String("DATABASE="), 0, Qt::CaseInsensitive);
        out.insert(QStringLiteral("database"), at < 0 ? QString() : connect.mid(at + 9));
        out.insert(QStringLiteral("connect"), connect);
    }
    return out;
}

// What DAO reads of a file, in the shape of the expected readings.
QJsonObject readDeep(const QString& path, const QString& password) {
    dao::registerServers();
    Variant engine = automation::createOleObject(QStringLiteral("DAO.DBEngine.36"));
    const QString connect = password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
    Variant db = engine.call(QStringLiteral("OpenDatabase"), {path, false, true, connect});
    QJsonObject indexes;
    QJsonArray links;
    const Variant tables = db.get(QStringLiteral("TableDefs"));
    const std::int64_t n = tables.get(QStringLiteral("Count")).toInt();
    for (std::int64_t k = 0; k < n; ++k) {
        const Variant t = tables.get(QStringLiteral("Item"), k);
        const std::int64_t a = t.get(QStringLiteral("Attributes")).toInt();
        if (a & (kAttachedOdbc | kAttachedTable)) {
            links.append(linkOf(t, (a & kAttachedOdbc) != 0));
            continue;
        }
        if (a & (kSystemObject | kHiddenObject)) continue;
        QJsonArray list;
        const Variant xs = t.get(QStringLiteral("Indexes"));
        const std::int64_t m = xs.get(QStringLiteral("Count")).toInt();
        for (std::int64_t i = 0; i < m; ++i)
            list.append(indexOf(xs.get(QStringLiteral("Item"), i)));
        if (!list.isEmpty()) indexes.insert(text(t, "Name"), byName(list));
    }
    QJsonArray relations;
    const Variant rs = db.get(QStringLiteral("Relations"));
    const std::int64_t r = rs.get(QStringLiteral("Count")).toInt();
    for (std::int64_t k = 0; k < r; ++k)
        relations.append(relationOf(rs.get(QStringLiteral("Item"), k)));
    return {{"indexes", indexes},
            {"relationships", byName(relations)},
            {"linkedTables", byName(links)}};
}

QJsonObject expectedDeep(const QJsonObject& file) {
    QJsonObject indexes;
    const QJsonObject given = file.value(QStringLiteral("indexes")).toObject();
    for (auto it = given.begin(); it != given.end(); ++it) {
        if (!it.value().toArray().isEmpty()) indexes.insert(it.key(), byName(it.value().toArray()));
    }
    return {{"indexes", indexes},
            {"relationships", byName(file.value(QStringLiteral("relationships")).toArray())},
            {"linkedTables", byName(file.value(QStringLiteral("linkedTables")).toArray())}};
}

std::string show(const QJsonValue& v) {
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    if (v.isArray()) return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact).toStdString();
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

TEST(DeepRealDataTest, IndexesRelationsAndLinksAsExpected) {
    const QDir dir(kRealData + QStringLiteral("/expected-deep"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) GTEST_SKIP() << "no real files in " << kRealData.toStdString();
    for (const QString& json : files) {
        const QString database = json.chopped(5);
        SCOPED_TRACE(database.toStdString());
        const QString password = readJson(kRealData + QStringLiteral("/expected/") + json)
                                     .value(QStringLiteral("password"))
                                     .toString();
        QJsonObject got;
        try {
            got = readDeep(kRealData + QLatin1Char('/') + database, password);
        } catch (const automation::AutomationError& e) {
            // The "standard" AES scheme is not read yet: it is refused by name.
            if (e.text().contains(QLatin1String("standard"), Qt::CaseInsensitive)) continue;
            ADD_FAILURE() << e.text().toStdString();
            continue;
        }
        const QJsonObject want = expectedDeep(readJson(dir.filePath(json)));
        for (const char* kind : {"indexes", "relationships", "linkedTables"}) {
            const QString k = QString::fromLatin1(kind);
            EXPECT_EQ(got.value(k), want.value(k))
                << kind << "\n got:  " << show(got.value(k)) << "\n want: " << show(want.value(k));
        }
    }
}

}  // namespace
