// `skemvar-cli schema` on a password-encrypted Access 2007+ file made by the
// builder: the password opens it, no password or a wrong one fails, and the
// password shows in no output.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/SchemaCommand.h"
#include "platform/dao/DaoServers.h"
#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
};

Outcome schema(const QStringList& args) {
    QString out;
    QString err;
    int code;
    {
        QTextStream o(&out);
        QTextStream e(&err);
        code = cli::runSchema(args, o, e);
    }
    return {code, out, err};
}

TEST(EncryptedSchema, PasswordOpensTheFileAndNeverShows) {
    dao::registerServers();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString password = QStringLiteral("Zauberwort-42");
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(mkmdb::JetVersion::Jet4);
    desc.password = password;
    desc.aceEncryption = mkmdb::AceEncryption::Agile;
    const QString path = dir.filePath(QStringLiteral("locked.accdb"));
    mkmdb::writeDatabase(desc, path);

    const Outcome ok = schema({QStringLiteral("--password"), password, path});
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(ok.out.toUtf8()).object();
    QStringList tables;
    for (const QJsonValue& t : root.value(QStringLiteral("tables")).toArray()) {
        tables << t.toObject().value(QStringLiteral("name")).toString();
    }
    EXPECT_TRUE(tables.contains(QStringLiteral("Customers"))) << ok.out.toStdString();
    EXPECT_FALSE(ok.out.contains(password));

    for (const QStringList& args :
         {QStringList{path},
          QStringList{QStringLiteral("--password"), QStringLiteral("Zauberwort-43"), path}}) {
        const Outcome r = schema(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Not a valid password."))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.contains(QStringLiteral("Zauberwort")));
    }

    // A scheme that is not read: the message names the file and the scheme.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    bytes.replace("cipherAlgorithm=\"AES\"", "cipherAlgorithm=\"RC2\"");
    const QString other = dir.filePath(QStringLiteral("rc2.accdb"));
    QFile g(other);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(bytes);
    g.close();
    const Outcome refused = schema({QStringLiteral("--password"), password, other});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.err.contains(other)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("'RC2'"))) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(password));
}

}  // namespace
