// The SQL of every saved query of the real Access files in the shared
// folder, against their expected reading (realdata/expected-deep). Skips
// when the folder is absent. SKEMVAR_SHARED_DIR in the environment points
// elsewhere than the build's shared folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <memory>

#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/QueryRowReader.h"
#include "platform/jet/QuerySqlBuilder.h"

namespace {

QString typeName(std::int32_t type) {
    switch (type) {
        case 0:
            return QStringLiteral("select");
        case 16:
            return QStringLiteral("crosstab");
        case 32:
            return QStringLiteral("delete");
        case 48:
            return QStringLiteral("update");
        case 64:
            return QStringLiteral("append");
        case 80:
            return QStringLiteral("make-table");
        case 96:
            return QStringLiteral("data-definition");
        case 112:
            return QStringLiteral("pass-through");
        case 128:
            return QStringLiteral("union");
        default:
            return QString::number(type);
    }
}

TEST(QueryRealDataTest, EverySavedQueryReadsAsExpected) {
    const QString shared =
        qEnvironmentVariable("SKEMVAR_SHARED_DIR", QStringLiteral(SKEMVAR_SHARED_DIR));
    const QDir expected(shared + QStringLiteral("/realdata/expected-deep"));
    if (!expected.exists()) GTEST_SKIP() << "no real files in " << shared.toStdString();
    int checked = 0;
    QStringList mismatches;
    for (const QString& json : expected.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile f(expected.filePath(json));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QJsonArray queries = QJsonDocument::fromJson(f.readAll())
                                       .object()
                                       .value(QStringLiteral("queries"))
                                       .toArray();
        const QString file = expected.filePath(QStringLiteral("../") + json.chopped(5));
        std::shared_ptr<jet::JetDatabase> db;
        try {
            db = jet::JetDatabase::openFile(file, QString());
        } catch (const jet::JetError& e) {
            // A file that needs a password or is encrypted opens elsewhere;
            // its expected reading lists no query.
            const bool locked = e.kind() == jet::JetError::Kind::WrongPassword ||
                                e.kind() == jet::JetError::Kind::Encrypted;
            if (!locked || !queries.isEmpty()) mismatches << json + QStringLiteral(": ") + e.text();
            continue;
        }
        // Every query the file holds is expected, and every expected one is
        // there: the given files may gain queries, and each is checked.
        QStringList wanted;
        for (const QJsonValue& v : queries)
            wanted << v.toObject().value(QStringLiteral("name")).toString();
        for (const jet::CatalogEntry* e : db->queries()) {
            if (!wanted.contains(e->name))
                mismatches << json + u'/' + e->name + QStringLiteral(": not expected");
        }
        jet::QueryRowReader rows(*db);
        for (const QJsonValue& v : queries) {
            const QJsonObject q = v.toObject();
            const QString name = q.value(QStringLiteral("name")).toString();
            const jet::CatalogEntry* entry = nullptr;
            for (const jet::CatalogEntry* e : db->queries())
                if (e->name == name) entry = e;
            if (!entry) {
                mismatches << json + u'/' + name + QStringLiteral(": not listed");
                continue;
            }
            ++checked;
            QString sql;
            try {
                sql = jet::QuerySqlBuilder::sql(rows.rows(entry->id), db->queryType(*entry),
                                                db->fileName(), name);
            } catch (const jet::JetError& e) {
                sql = QStringLiteral("error: ") + e.text();
            }
            sql.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QString want = q.value(QStringLiteral("sql")).toString();
            if (sql != want)
                mismatches << json + u'/' + name + QStringLiteral(":\n got: ") + sql +
                                  QStringLiteral("\nwant: ") + want;
            const QString type = typeName(db->queryType(*entry));
            if (type != q.value(QStringLiteral("type")).toString())
                mismatches << json + u'/' + name + QStringLiteral(": type ") + type;
        }
    }
    // The folder holds queries: an empty reading would check nothing.
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(QStringLiteral("\n")).toStdString();
}

}  // namespace
