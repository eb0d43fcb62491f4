// `skemvar-cli schema`: the JSON dump of a builder-made database, in
// process and through the real executable, and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/SchemaCommand.h"
#include "platform/dao/DaoServers.h"
#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

struct Result {
    int code;
    QString out;
    QString err;
};

Result schema(const QStringList& args) {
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

class SchemaCommandTest : public ::testing::TestWithParam<mkmdb::JetVersion> {
protected:
    void SetUp() override {
        dao::registerServers();
        ASSERT_TRUE(dir_.isValid());
        mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
        path_ = dir_.filePath(QStringLiteral("plain.mdb"));
        mkmdb::writeDatabase(desc, path_);
        desc.password = QStringLiteral("Open Sesame");
        locked_ = dir_.filePath(QStringLiteral("locked.mdb"));
        mkmdb::writeDatabase(desc, locked_);
    }

    QTemporaryDir dir_;
    QString path_;
    QString locked_;
};

TEST_P(SchemaCommandTest, DumpsTablesFieldsPropertiesAndQueries) {
    const Result r = schema({path_});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(root.value(QStringLiteral("database")).toString(), path_);
    QStringList tables;
    for (const QJsonValue& t : root.value(QStringLiteral("tables")).toArray()) {
        tables << t.toObject().value(QStringLiteral("name")).toString();
    }
    EXPECT_EQ(tables, QStringList({QString::fromUtf8("\xc3\x84rger-Liste"), "Customers", "Hidden",
                                   "Plain", "Reordered"}));
    const QJsonObject customers = root.value(QStringLiteral("tables")).toArray().at(1).toObject();
    const QJsonArray fields = customers.value(QStringLiteral("fields")).toArray();
    ASSERT_EQ(fields.size(), 8);
    const QJsonObject name = fields.at(1).toObject();
    EXPECT_EQ(name.value(QStringLiteral("name")).toString(), QStringLiteral("Name"));
    const QJsonObject props = name.value(QStringLiteral("properties")).toObject();
    EXPECT_EQ(props.keys().size(), 12);
    EXPECT_EQ(props.value(QStringLiteral("Type")).toString(), QStringLiteral("10"));
    EXPECT_EQ(props.value(QStringLiteral("Required")).toString(), QStringLiteral("True"));
    EXPECT_EQ(props.value(QStringLiteral("DefaultValue")).toString(),
              QStringLiteral("\"Unknown\""));
    EXPECT_EQ(props.value(QStringLiteral("DisplayControl")).toString(), QStringLiteral("109"));
    EXPECT_EQ(root.value(QStringLiteral("queries")).toArray(),
              QJsonArray({QStringLiteral("qSelect"), QStringLiteral("~sq_fCustomers")}));
}

TEST_P(SchemaCommandTest, PasswordsAndFailures) {
    EXPECT_EQ(schema({QStringLiteral("--password"), QStringLiteral("Open Sesame"), locked_}).code,
              0);
    EXPECT_EQ(schema({QStringLiteral("--password=Open Sesame"), locked_}).code, 0);
    struct Case {
        const char* label;
        QStringList args;
        QString message;
    };
    const QString missing = dir_.filePath(QStringLiteral("missing.mdb"));
    const Case cases[] = {
        {"no password", {locked_}, QStringLiteral("Not a valid password.")},
        {"wrong password",
         {QStringLiteral("--password"), QStringLiteral("Open Sesam"), locked_},
         QStringLiteral("Not a valid password.")},
        {"missing file", {missing}, QStringLiteral("Could not find file '%1'.").arg(missing)},
        {"no file", {}, QStringLiteral("usage")},
        {"two files", {path_, path_}, QStringLiteral("usage")},
        {"password without value", {QStringLiteral("--password")}, QStringLiteral("usage")},
    };
    for (const Case& c : cases) {
        const Result r = schema(c.args);
        EXPECT_EQ(r.code, 2) << c.label;
        EXPECT_TRUE(r.out.isEmpty()) << c.label;
        EXPECT_TRUE(r.err.contains(c.message)) << c.label << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Sesam"))) << c.label << ": the password leaked";
    }
}

TEST_P(SchemaCommandTest, TheExecutableExitsWithTheDocumentedCodes) {
    QProcess cli;
    cli.start(QStringLiteral(SKEMVAR_CLI), {QStringLiteral("schema"), path_});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_TRUE(QJsonDocument::fromJson(cli.readAllStandardOutput()).isObject());
    cli.start(QStringLiteral(SKEMVAR_CLI), {QStringLiteral("schema"), QStringLiteral("--password"),
                                            QStringLiteral("Guess"), locked_});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 2);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("Not a valid password."))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Guess")));
}

// Runs the executable in folder; a run that has not ended after 30 s is a
// failure (a named pipe once made the command wait for good).
Result runCli(const QStringList& args, const QString& folder) {
    QProcess cli;
    cli.setWorkingDirectory(folder);
    cli.start(QStringLiteral(SKEMVAR_CLI), QStringList{QStringLiteral("schema")} + args);
    if (!cli.waitForFinished(30000)) {
        cli.kill();
        cli.waitForFinished();
        return {-1, {}, QStringLiteral("the command did not end")};
    }
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

TEST_P(SchemaCommandTest, PipesDevicesAndFoldersAreRefusedAtOnce) {
    const QString fifo = dir_.filePath(QStringLiteral("pipe.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* what;
    } cases[] = {{fifo, "a named pipe"},
                 {QStringLiteral("/dev/null"), "a character device"},
                 {QStringLiteral("/dev/zero"), "a character device"},
                 {dir_.path(), "a folder"}};
    for (const auto& c : cases) {
        const Result r = runCli({c.path}, dir_.path());
        EXPECT_EQ(r.code, 2) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(
            r.err,
            QStringLiteral("skemvar-cli schema: Cannot read '%1': it is %2, not a database file.\n")
                .arg(c.path, QLatin1String(c.what)));
    }
}

TEST_P(SchemaCommandTest, DoubleDashEndsTheOptions) {
    ASSERT_TRUE(QFile::copy(path_, dir_.filePath(QStringLiteral("--x.mdb"))));
    const Result r = runCli({QStringLiteral("--"), QStringLiteral("--x.mdb")}, dir_.path());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(r.out.toUtf8()).isObject());
    // Without it the name is an unknown option; after the file nothing more.
    EXPECT_EQ(runCli({QStringLiteral("--x.mdb")}, dir_.path()).code, 2);
    EXPECT_EQ(schema({QStringLiteral("--"), path_, path_}).code, 2);
    EXPECT_EQ(schema({QStringLiteral("--password"), QStringLiteral("Open Sesame"),
                      QStringLiteral("--"), locked_})
                  .code,
              0);
}

// A password with ";" and "=" reaches the engine whole; the failure names
// the file, which "Not a valid password." alone does not.
TEST_P(SchemaCommandTest, PasswordWithSemicolonAndEquals) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(GetParam());
    desc.password = QStringLiteral("se;cr=et;pwd=x");
    const QString odd = dir_.filePath(QStringLiteral("odd.mdb"));
    mkmdb::writeDatabase(desc, odd);
    EXPECT_EQ(schema({QStringLiteral("--password"), desc.password, odd}).code, 0);
    EXPECT_EQ(schema({QStringLiteral("--password=") + desc.password, odd}).code, 0);
    for (const QString& wrong : {QStringLiteral("se"), QStringLiteral("se;cr=et"), QString()}) {
        const Result r = schema({QStringLiteral("--password"), wrong, odd});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err,
                  QStringLiteral("skemvar-cli schema: '%1': Not a valid password.\n").arg(odd));
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, SchemaCommandTest,
                         ::testing::Values(mkmdb::JetVersion::Jet3, mkmdb::JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
