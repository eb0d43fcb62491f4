// GetFieldProperty reads the DAO engine's own objects; GetPropertyValue over
// a field found late-bound is the literal scan of the Properties collection.
// Both must give the same text, or fail with the same text, for every table,
// field and property name of every builder-made fixture and of every real
// file that opens.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <span>

#include "tests/schema/TDBFixture.h"
#include "tools/mkmdb/DescriptionReader.h"
#include "tools/mkmdb/TableGenerator.h"

namespace {

using automation::Variant;

// The names the comparison asks for.
const QStringList kCatalogueNames = {
    "Type",           "Size",           "Caption",         "Description",
    "Required",       "DefaultValue",   "AllowZeroLength", "ValidationRule",
    "ValidationText", "DisplayControl", "RowSourceType",   "RowSource"};

// Names no field has, and names that differ from real ones only in case.
const QStringList kOtherNames = {"NoSuchProperty", "",      "caption",      "TYPE",
                                 "size",           "Size ", "defaultValue", "WEIGHT",
                                 "weight",         "Name",  "Value",        "ForeignName"};

// "=text" or "!failure".
template <class F>
QString outcome(F&& read) {
    try {
        return QStringLiteral("=") + read();
    } catch (const automation::AutomationError& e) {
        return QStringLiteral("!") + e.text();
    } catch (const std::exception& e) {
        return QStringLiteral("!!") + QString::fromLocal8Bit(e.what());
    }
}

struct Lookup {
    QString table;
    QString field;
    QString name;
};

class Equivalence {
public:
    explicit Equivalence(schema::TDB& db) : db_(db) {}

    // Every lookup worth asking of db: all tables (system and linked ones
    // too) and one that is missing; all fields, one spelled in other case
    // and one that is missing; the catalogue's names, every name of the
    // field's collection and its case variants, and names outside both.
    std::vector<Lookup> lookups() {
        schema::StringList tables;
        db_.GetTableNames(tables, 0);
        db_.GetTableNames(tables, -1);  // every table with an attribute bit
        QStringList tableNames(tables.items().begin(), tables.items().end());
        tableNames << "NoSuchTable";
        std::vector<Lookup> out;
        for (const QString& t : tableNames) {
            QStringList fieldNames;
            try {
                schema::StringList fields;
                db_.GetFieldNames(fields, t);
                fieldNames = QStringList(fields.items().begin(), fields.items().end());
            } catch (const automation::AutomationError& e) {
                fieldNames = {QStringLiteral("!") + e.text()};
            }
            // The names as Fields(i).Name gives them late-bound.
            EXPECT_EQ(fieldNames, literalFieldNames(t)) << t.toStdString();
            if (!fieldNames.isEmpty() && fieldNames.first().startsWith('!')) fieldNames.clear();
            if (!fieldNames.isEmpty()) fieldNames << fieldNames.first().toUpper();
            fieldNames << "NoSuchField";
            for (const QString& f : fieldNames) {
                QStringList names = kCatalogueNames + kOtherNames;
                for (const QString& n : collectionNames(t, f)) {
                    names << n << n.toLower() << n.toUpper();
                }
                names.removeDuplicates();
                for (const QString& n : names) out.push_back({t, f, n});
            }
        }
        return out;
    }

    // The literal scan, with the field looked up anew.
    QString literal(const Lookup& l) {
        return outcome([&] {
            const Variant field = db_.Database.get(QStringLiteral("TableDefs"), l.table)
                                      .get(QStringLiteral("Fields"), l.field);
            return db_.GetPropertyValue(field, l.name);
        });
    }
    QString fast(const Lookup& l) {
        return outcome([&] { return db_.GetFieldProperty(l.table, l.field, l.name); });
    }

    // Checks every lookup twice: field by field as the trees ask, then name
    // by name, so that the field changes on every lookup. Returns how many
    // lookups gave text and how many failed.
    std::pair<int, int> check(const QString& label) {
        const std::vector<Lookup> all = lookups();
        int texts = 0;
        int failures = 0;
        // Per table and field, what each catalogue name gave.
        std::map<std::pair<QString, QString>, std::map<QString, QString>> outcomes;
        auto one = [&](const Lookup& l) {
            const QString expected = literal(l);
            EXPECT_EQ(fast(l), expected)
                << label.toStdString() << ": " << l.table.toStdString() << "."
                << l.field.toStdString() << " \"" << l.name.toStdString() << "\"";
            if (kCatalogueNames.contains(l.name)) outcomes[{l.table, l.field}][l.name] = expected;
            (expected.startsWith('!') ? failures : texts) += 1;
        };
        for (const Lookup& l : all) one(l);
        std::vector<Lookup> byName = all;
        std::stable_sort(byName.begin(), byName.end(),
                         [](const Lookup& a, const Lookup& b) { return a.name < b.name; });
        for (const Lookup& l : byName) one(l);
        EXPECT_GT(checkFingerprints(label, outcomes), 0) << label.toStdString();
        checkInOneGo(label, outcomes);
        return {texts, failures};
    }

    // A field's catalogue properties read in one call give the texts read
    // one by one, up to the first failure, which passes on with its text.
    void checkInOneGo(
        const QString& label,
        const std::map<std::pair<QString, QString>, std::map<QString, QString>>& outcomes) {
        std::vector<const QString*> names;
        for (const QString& n : kCatalogueNames) names.push_back(&n);
        for (const auto& [key, byName] : outcomes) {
            const auto& [t, f] = key;
            std::vector<QString> texts(names.size());
            std::size_t read = 0;
            const QString failure = outcome([&] {
                db_.GetFieldProperties(t, f, names, texts, read);
                return QString();
            });
            std::size_t expectedRead = 0;
            while (expectedRead < names.size() &&
                   byName.at(kCatalogueNames[expectedRead]).startsWith('=')) {
                ++expectedRead;
            }
            const std::string where =
                label.toStdString() + ": " + t.toStdString() + "." + f.toStdString();
            EXPECT_EQ(read, expectedRead) << where;
            for (std::size_t i = 0; i < read && i < expectedRead; ++i) {
                EXPECT_EQ(QStringLiteral("=") + texts[i], byName.at(kCatalogueNames[i])) << where;
            }
            EXPECT_EQ(failure, expectedRead < names.size()
                                   ? byName.at(kCatalogueNames[expectedRead])
                                   : QStringLiteral("="))
                << where;
        }
    }

    // What the comparison takes for a field's texts without reading them
    // again: a fingerprint of exactly those texts under their names, known
    // only when each of them was read, and for no other set of names.
    // Returns how many fields had one.
    int checkFingerprints(
        const QString& label,
        const std::map<std::pair<QString, QString>, std::map<QString, QString>>& outcomes) {
        std::vector<const QString*> names;
        for (const QString& n : kCatalogueNames) names.push_back(&n);
        const QString other = QStringLiteral("NoSuchProperty");
        std::vector<const QString*> more = names;
        more.push_back(&other);
        int known = 0;
        for (const auto& [key, byName] : outcomes) {
            const auto& [t, f] = key;
            const schema::TextFingerprint kept = db_.KnownPropertiesFingerprint(t, f, names);
            const std::string where =
                label.toStdString() + ": " + t.toStdString() + "." + f.toStdString();
            EXPECT_FALSE(db_.KnownPropertiesFingerprint(t, f, more).known()) << where;
            EXPECT_FALSE(db_.KnownPropertiesFingerprint(t, f, std::span(names).first(2)).known())
                << where;
            if (!kept.known()) continue;
            ++known;
            schema::TextFingerprint sum;
            for (const QString& n : kCatalogueNames) {
                const QString expected = byName.at(n);
                EXPECT_TRUE(expected.startsWith('=')) << where << " " << n.toStdString();
                sum += schema::TextFingerprint::ofNamed(schema::TextFingerprint::of(n),
                                                        QStringView(expected).mid(1));
            }
            EXPECT_EQ(kept, sum) << where;
        }
        return known;
    }

private:
    QStringList literalFieldNames(const QString& t) {
        QStringList names;
        try {
            const QString tableDefs = QStringLiteral("TableDefs");
            const QString fields = QStringLiteral("Fields");
            const std::int64_t n =
                db_.Database.get(tableDefs, t).get(fields).get(QStringLiteral("Count")).toInt();
            for (std::int64_t i = 0; i < n; ++i) {
                names << db_.Database.get(tableDefs, t)
                             .get(fields, i)
                             .get(QStringLiteral("Name"))
                             .toText();
            }
        } catch (const automation::AutomationError& e) {
            names = {QStringLiteral("!") + e.text()};
        }
        return names;
    }

    QStringList collectionNames(const QString& t, const QString& f) {
        QStringList names;
        try {
            const Variant properties = db_.Database.get(QStringLiteral("TableDefs"), t)
                                           .get(QStringLiteral("Fields"), f)
                                           .get(QStringLiteral("Properties"));
            const std::int64_t n = properties.get(QStringLiteral("Count")).toInt();
            for (std::int64_t i = 0; i < n; ++i) {
                names << properties.get(QStringLiteral("Item"), i)
                             .get(QStringLiteral("Name"))
                             .toText();
            }
        } catch (const automation::AutomationError&) {
        }
        return names;
    }

    schema::TDB& db_;
};

class TDBPropertyLookupTest : public tdbtest::TDBFixture {};

// Builder-made files: the engine fixture and a small benchmark pair in
// each version, and the builder's example of that version.
TEST_P(TDBPropertyLookupTest, TheEngineObjectsAnswerAsTheLateBoundScan) {
    std::vector<std::pair<QString, mkmdb::DatabaseDesc>> descs;
    descs.emplace_back("fixture", jettest::fixtureDesc(GetParam()));
    const QDir examples(QStringLiteral(SKEMVAR_SOURCE_DIR "/tools/mkmdb/examples"));
    for (const QString& file : examples.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        mkmdb::DatabaseDesc desc = mkmdb::DescriptionReader::readFile(examples.filePath(file));
        if (desc.version == GetParam()) descs.emplace_back(file, desc);
    }
    mkmdb::GeneratorOptions options;
    // More tables than the engine keeps property blobs of, so that blobs
    // are read again once dropped.
    options.tables = 12;
    options.fields = 12;
    const auto pair = mkmdb::TableGenerator::benchPair(options, GetParam());
    descs.emplace_back("bench-source", pair.source);
    descs.emplace_back("bench-target", pair.target);

    int texts = 0;
    int failures = 0;
    for (const auto& [label, desc] : descs) {
        auto db = openDao(write(desc, label + QStringLiteral(".mdb")), desc.password);
        const auto [t, f] = Equivalence(*db).check(label);
        texts += t;
        failures += f;
    }
    // Both kinds of answer were put to the test, null values among the failures.
    EXPECT_GT(texts, 1000);
    EXPECT_GT(failures, 100);
}

INSTANTIATE_TEST_SUITE_P(Versions, TDBPropertyLookupTest,
                         ::testing::Values(mkmdb::JetVersion::Jet3, mkmdb::JetVersion::Jet4),
                         [](const auto& info) { return jettest::versionName(info.param); });

// Real files, with the password their expected reading names.
TEST(TDBPropertyLookupRealFilesTest, TheEngineObjectsAnswerAsTheLateBoundScan) {
    const QDir real(QStringLiteral(SKEMVAR_SHARED_DIR "/realdata"));
    if (!real.exists()) GTEST_SKIP() << "no real files at " << real.path().toStdString();
    dao::registerServers();
    int opened = 0;
    for (const QString& file : real.entryList(QDir::Files, QDir::Name)) {
        QString password;
        QFile expected(real.filePath(QStringLiteral("expected/") + file + QStringLiteral(".json")));
        if (expected.open(QIODevice::ReadOnly)) {
            password = QJsonDocument::fromJson(expected.readAll())
                           .object()
                           .value(QStringLiteral("password"))
                           .toString();
        }
        std::unique_ptr<schema::TDB> db;
        try {
            db = std::make_unique<schema::TDB>();
            const QString connect = password.isEmpty() ? QString() : ";pwd=" + password;
            db->UseDao = true;
            db->CreateEngine();
            db->OpenDatabase(real.filePath(file), false, true, connect);
        } catch (const automation::AutomationError&) {
            continue;  // a file this engine cannot open yet
        }
        ++opened;
        Equivalence(*db).check(file);
    }
    EXPECT_GT(opened, 0);
}

}  // namespace
