// The VBA project of every real Access file in the shared folder, read by
// TDB through DAO's VBProject, against the expected readings
// (realdata/expected-app): the project's settings, its references in their
// order and every module's kind and code, modules matched by name without
// regard to letter case. Skips when the folder is absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "platform/dao/DaoServers.h"
#include "schema/TDB.h"

namespace {

// The environment variable wins over the directory compiled in under the same name, so a run can
// point at another folder without a rebuild.
QString realData() {
    return qEnvironmentVariable("SKEMVAR_SHARED_DIR", QStringLiteral(SKEMVAR_SHARED_DIR)) +
           QStringLiteral("/realdata");
}

// A file that can't be opened or parsed gives an empty object. Lookups in it then yield undefined
// values, which turn into empty strings or arrays.
QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Text for failure messages only. Objects and arrays need their own branches because QVariant's
// toString() gives nothing for them.
std::string show(const QJsonValue& v) {
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    if (v.isArray()) return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact).toStdString();
    return v.toVariant().toString().toStdString();
}

// Builds the same shape as the "vbaProject" entry of the expected file, so the two compare as
// whole values. A file without a project gives null, and the expected file must then hold an
// explicit null too.
QJsonValue projectJson(const schema::SchemaObjects& o) {
    if (!o.vbaProject) return QJsonValue::Null;
    const schema::SchemaVbaProject& p = *o.vbaProject;
    return QJsonObject{{"name", p.name},
                       {"description", p.description},
                       {"helpFile", p.helpFile},
                       {"helpContext", static_cast<qint64>(p.helpContext)},
                       {"constants", p.constants}};
}

// Keeps the order of the references, as array comparison depends on it. For a project reference
// guid and version become null, whatever the reader left in them.
QJsonArray referencesJson(const schema::SchemaObjects& o) {
    QJsonArray out;
    for (const schema::SchemaReference& r : o.references) {
        const bool project = r.kind == QLatin1String("project");
        out.append(QJsonObject{{"name", r.name},
                               {"kind", r.kind},
                               {"guid", project ? QJsonValue::Null : QJsonValue(r.guid)},
                               {"version", project ? QJsonValue::Null : QJsonValue(r.version)},
                               {"path", r.path}});
    }
    return out;
}

// The expected files drive the loop: a database without a JSON file here is not read at all.
TEST(VbaRealDataTest, ProjectReferencesAndModulesAsExpected) {
    const QDir dir(realData() + QStringLiteral("/expected-app"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) GTEST_SKIP() << "no real files in " << realData().toStdString();
    dao::registerServers();
    int modules = 0;
    for (const QString& json : files) {
        // Drops ".json", five characters: "shop.mdb.json" stands for the database "shop.mdb".
        const QString file = json.chopped(5);
        SCOPED_TRACE(file.toStdString());
        // The password is kept in a second folder, "expected", under the same file name. A missing
        // file or key gives an empty password, and the database is then opened without a connect
        // string.
        const QString password = readJson(realData() + QStringLiteral("/expected/") + json)
                                     .value(QStringLiteral("password"))
                                     .toString();
        const QString connect = password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
        const QString path = realData() + QLatin1Char('/') + file;
        schema::TDB db;
        db.UseDao = true;
        db.FileName = path;
        db.ConnectOptions = connect;
        ASSERT_TRUE(db.CreateEngine());
        db.OpenDatabase(path, false, true, connect);
        schema::SchemaObjects got;
        db.GetObjects(schema::kObjectModules | schema::kObjectReferences, got);
        // Fatal, so the first failure text is shown instead of a long list of differences that
        // follow from it.
        ASSERT_TRUE(got.failures.empty()) << got.failures.front().second.toStdString();
        ASSERT_TRUE(got.known(schema::kObjectModules));
        const QJsonObject want = readJson(dir.filePath(json));
        EXPECT_EQ(projectJson(got), want.value(QStringLiteral("vbaProject")))
            << show(projectJson(got))
            << "\n want: " << show(want.value(QStringLiteral("vbaProject")));
        EXPECT_EQ(referencesJson(got), want.value(QStringLiteral("references")).toArray())
            << show(referencesJson(got));
        // The pointers refer into got.modules, which must not change while the map is in use.
        std::map<QString, const schema::SchemaModule*> byName;
        for (const schema::SchemaModule& m : got.modules) byName[m.name.toLower()] = &m;
        const QJsonArray wanted = want.value(QStringLiteral("modules")).toArray();
        // The loop below looks only for wanted modules, so this count is what reveals extra ones.
        EXPECT_EQ(got.modules.size(), static_cast<std::size_t>(wanted.size()));
        for (const QJsonValue& v : wanted) {
            const QJsonObject w = v.toObject();
            const QString name = w.value(QStringLiteral("name")).toString();
            const auto it = byName.find(name.toLower());
            if (it == byName.end()) {
                ADD_FAILURE() << "no module " << name.toStdString();
                continue;
            }
            const schema::SchemaModule& m = *it->second;
            EXPECT_TRUE(m.failure.isEmpty()) << m.failure.toStdString();
            EXPECT_TRUE(m.hasSource);
            EXPECT_EQ(m.kind, w.value(QStringLiteral("kind")).toString()) << name.toStdString();
            EXPECT_EQ(m.code, w.value(QStringLiteral("code")).toString()) << name.toStdString();
            ++modules;
        }
    }
    // Guards against a run that passes without having compared a single module.
    EXPECT_GT(modules, 0);
}

}  // namespace
