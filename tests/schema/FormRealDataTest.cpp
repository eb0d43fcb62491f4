// The forms and reports of the real Access files in the shared folder, read
// through TDB: against their expected readings (expected-app/), and every
// stored property against the text Access itself exported from the same
// files (exported/, SaveAsText). Skips when the folder is absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <map>

#include "platform/dao/DaoServers.h"
#include "platform/jet/FormProperties.h"
#include "schema/SchemaObjects.h"
#include "schema/TDB.h"

namespace {

// The macro must expand to a string literal, since the compiler joins it with "/realdata" inside
// QStringLiteral.
const QString kRealData = QStringLiteral(SKEMVAR_SHARED_DIR "/realdata");

// A file that cannot be opened and bytes that do not hold a JSON object both give an empty object.
// Lookups in it then yield empty strings and arrays, so a caller sees no error.
QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Reads one database file by its bare name, such as a.mdb. The password comes from the file's JSON
// in expected/, a different folder from the expected-app/ readings. A missing JSON there simply
// means no password.
schema::SchemaObjects readForms(const QString& file) {
    dao::registerServers();
    const QString password =
        readJson(kRealData + QStringLiteral("/expected/") + file + QStringLiteral(".json"))
            .value(QStringLiteral("password"))
            .toString();
    schema::TDB db;
    // Without a password the connect string stays wholly empty. With the password abc it is
    // ";pwd=abc".
    const QString connect = password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
    db.UseDao = true;
    db.FileName = kRealData + QLatin1Char('/') + file;
    db.ConnectOptions = connect;
    db.CreateEngine();
    db.OpenDatabase(db.FileName, false, true, connect);
    schema::SchemaObjects objects;
    // Only these two kinds are asked for. What went wrong while reading them is looked up by the
    // first test in objects.failures.
    db.GetObjects(schema::kObjectForms | schema::kObjectReports, objects);
    return objects;
}

// One object of a SaveAsText export: its type and its properties, the
// values as they are (quotes, escapes and continued lines undone, binary
// blocks as "0x" and their hex).
struct ExportedObject {
    QString type;
    // A vector of pairs and not a map, because the comparison below walks the properties in their
    // written order.
    std::vector<std::pair<QString, QString>> properties;
};

// The argument must still have both outer quotes: the first and last characters are cut off
// without a look at them.
QString unescaped(const QString& quoted) {
    QString out;
    const QString s = quoted.mid(1, quoted.size() - 2);
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (s[i] != QLatin1Char('\\') || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        // A backslash and three octal digits are one character: \015 is 13, a carriage return, and
        // \012 is 10, a line feed. The step of 3 and the loop's own step pass all four characters.
        if (i + 3 < s.size() && s[i + 1].isDigit()) {
            out += QChar(s.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            out += s[++i];
        }
    }
    return out;
}

// Scans the text line by line and keeps a stack of the open blocks. Objects come out in the order
// of their Begin lines, so a parent precedes its children. A file that cannot be opened gives an
// empty list, which the caller takes as a form without an export.
std::vector<ExportedObject> readExport(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    std::vector<ExportedObject> objects;
    // Indexes and not pointers, because objects may move its elements when it grows. The last
    // entry owns the next property line.
    std::vector<int> open;  // object indexes; -1 for a list of children
    static const QRegularExpression property(QStringLiteral("^(\\w+) ?=(.*)$"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString s = lines[i].trimmed();
        // trimmed() does not count U+FEFF as a space, and a mark left in front would keep the line
        // from matching below.
        if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
        if (s == QLatin1String("CodeBehindForm")) break;
        // "Begin Label" opens an object of type Label, the text after the first six characters. A
        // line with an equals sign is left to the property pattern.
        if (s.startsWith(QLatin1String("Begin ")) && !s.contains(QLatin1Char('='))) {
            objects.push_back({s.mid(6), {}});
            open.push_back(static_cast<int>(objects.size()) - 1);
            continue;
        }
        if (s == QLatin1String("Begin")) {
            // The list needs its own entry so that its End closes the list and not the object
            // around it.
            open.push_back(-1);
            continue;
        }
        if (s == QLatin1String("End")) {
            if (!open.empty()) open.pop_back();
            continue;
        }
        const auto m = property.match(s);
        // Property lines outside an object, such as those before the first Begin, belong to
        // nothing and are dropped.
        if (!m.hasMatch() || open.empty() || open.back() < 0) continue;
        QString value = m.captured(2).trimmed();
        if (value == QLatin1String("Begin")) {
            QString hex;
            // This loop consumes the End of the binary block itself, so the stack is not popped
            // for it. The lines "0x01AB ," and "0xCD" become "0x01abcd".
            while (++i < lines.size() && lines[i].trimmed() != QLatin1String("End")) {
                hex += lines[i]
                           .trimmed()
                           .remove(QLatin1String("0x"))
                           .remove(QLatin1Char(','))
                           .remove(QLatin1Char(' '));
            }
            value = QStringLiteral("0x") + hex.toLower();
        } else if (value.startsWith(QLatin1Char('"'))) {
            // A long text goes on in following lines that start with a quote. Dropping the closing
            // quote of one piece and the opening quote of the next turns "ab" and "cd" into
            // "abcd", still with one outer pair for unescaped().
            while (i + 1 < lines.size() && lines[i + 1].trimmed().startsWith(QLatin1Char('"'))) {
                value.chop(1);
                value += lines[++i].trimmed().mid(1);
            }
            value = unescaped(value);
        }
        objects[static_cast<std::size_t>(open.back())].properties.emplace_back(m.captured(1),
                                                                               value);
    }
    return objects;
}

// The objects of a reading in the order of the export: the form itself,
// its defaults, then its sections and controls; defaults and grouping
// levels come before the sections in both.
std::vector<std::pair<QString, const std::vector<schema::SchemaFormProperty>*>> inExportOrder(
    const schema::SchemaForm& form, bool report) {
    // The pairs point into the form that was passed in, so it must outlive the result.
    std::vector<std::pair<QString, const std::vector<schema::SchemaFormProperty>*>> out;
    out.emplace_back(report ? QStringLiteral("Report") : QStringLiteral("Form"), &form.properties);
    for (const schema::SchemaControl& c : form.defaults) out.emplace_back(c.type, &c.properties);
    for (const schema::SchemaControl& c : form.controls) out.emplace_back(c.type, &c.properties);
    return out;
}

QStringList expectedFiles() {
    // An absent folder gives an empty list, which makes the test skip.
    return QDir(kRealData + QStringLiteral("/expected-app"))
        .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

}  // namespace

TEST(FormRealDataTest, EveryFileReadsItsFormsAndReportsAsExpected) {
    const QStringList files = expectedFiles();
    if (files.isEmpty()) GTEST_SKIP() << "no real files in " << kRealData.toStdString();
    int designs = 0;
    for (const QString& json : files) {
        // Cuts off ".json", so a.mdb.json names the database a.mdb.
        const QString file = json.chopped(5);
        SCOPED_TRACE(file.toStdString());
        const QJsonObject expected = readJson(kRealData + QStringLiteral("/expected-app/") + json);
        const schema::SchemaObjects objects = readForms(file);
        ASSERT_TRUE(objects.failures.empty()) << objects.failures.front().second.toStdString();
        for (const auto& [member, got] :
             {std::pair{"forms", &objects.forms}, std::pair{"reports", &objects.reports}}) {
            const QJsonArray list = expected.value(QLatin1String(member)).toArray();
            // Equal counts, together with the search by name below, keep an extra form in the
            // reading from going unnoticed.
            ASSERT_EQ(got->size(), static_cast<std::size_t>(list.size())) << member;
            for (const QJsonValue& v : list) {
                const QJsonObject e = v.toObject();
                const QString name = e.value(QStringLiteral("name")).toString();
                SCOPED_TRACE(name.toStdString());
                const auto form = std::find_if(got->begin(), got->end(), [&](const auto& f) {
                    return f.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                ASSERT_NE(form, got->end());
                ++designs;
                EXPECT_TRUE(form->failure.isEmpty()) << form->failure.toStdString();
                EXPECT_EQ(form->recordSource, e.value(QStringLiteral("recordSource")).toString());
                const QJsonArray controls = e.value(QStringLiteral("controls")).toArray();
                // Controls are paired by position, so their order is checked too, and the counts
                // must agree before the indexing below.
                ASSERT_EQ(form->controls.size(), static_cast<std::size_t>(controls.size()));
                for (qsizetype i = 0; i < controls.size(); ++i) {
                    const QJsonObject ec = controls.at(i).toObject();
                    const schema::SchemaControl& c = form->controls[static_cast<std::size_t>(i)];
                    EXPECT_EQ(c.name, ec.value(QStringLiteral("name")).toString());
                    EXPECT_EQ(c.type, ec.value(QStringLiteral("type")).toString());
                    const QJsonObject ep = ec.value(QStringLiteral("properties")).toObject();
                    // Only the properties the expected reading lists are compared; others the
                    // control may hold are ignored here.
                    for (auto it = ep.begin(); it != ep.end(); ++it) {
                        const schema::SchemaFormProperty* p = c.property(it.key());
                        ASSERT_NE(p, nullptr)
                            << c.name.toStdString() << " " << it.key().toStdString();
                        EXPECT_EQ(p->value, it.value().toString()) << it.key().toStdString();
                    }
                }
            }
        }
    }
    // Guards against a run that passes because no form or report was compared.
    EXPECT_GT(designs, 0);
}

// Every property the design stores under a name equals the exported one of
// that name, in the same order; the only names the export leaves out are
// the volatile ones its tool drops.
TEST(FormRealDataTest, EveryStoredPropertyMatchesTheExportedText) {
    const QDir exported(kRealData + QStringLiteral("/exported"));
    // Each folder is named after its database file, so the name also serves to open the database.
    const QStringList files = exported.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (files.isEmpty()) GTEST_SKIP() << "no exported text in " << kRealData.toStdString();
    const QStringList dropped = {"GUID",        "NameMap",     "PrtMip",      "PrtDevMode",
                                 "PrtDevNames", "PrtDevModeW", "PrtDevNamesW"};
    int checked = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const schema::SchemaObjects objects = readForms(file);
        for (const auto& [folder, list, report] : {std::tuple{"forms", &objects.forms, false},
                                                   std::tuple{"reports", &objects.reports, true}}) {
            for (const schema::SchemaForm& form : *list) {
                SCOPED_TRACE(form.name.toStdString());
                const std::vector<ExportedObject> text = readExport(
                    exported.filePath(file + QLatin1Char('/') + QLatin1String(folder) +
                                      QLatin1Char('/') + form.name + QStringLiteral(".bas")));
                // A form without an exported text is passed over; the count at the end ensures
                // that enough was compared anyway.
                if (text.empty()) continue;
                const auto ours = inExportOrder(form, report);
                // Objects are paired by index alone, so one missing or extra would shift all the
                // pairs after it.
                ASSERT_EQ(ours.size(), text.size());
                for (std::size_t i = 0; i < ours.size(); ++i) {
                    EXPECT_EQ(ours[i].first, text[i].type) << "object " << i;
                    // The search for the next property starts here and moves only forward, which
                    // is how the order is checked. With A, B, C exported and A, GUID, C stored, A
                    // moves it to 1, GUID is not found and leaves it there, and C is found at 2.
                    std::size_t at = 0;
                    for (const schema::SchemaFormProperty& p : *ours[i].second) {
                        if (!p.named) continue;
                        const auto& props = text[i].properties;
                        std::size_t k = at;
                        while (k < props.size() && props[k].first != p.name) ++k;
                        if (k == props.size()) {
                            // A name is also not found when it stands earlier in the export than
                            // the last match, so a wrong order fails here as well.
                            EXPECT_TRUE(dropped.contains(p.name))
                                << text[i].type.toStdString() << " " << p.name.toStdString();
                            continue;
                        }
                        EXPECT_EQ(p.value, props[k].second)
                            << text[i].type.toStdString() << " " << p.name.toStdString();
                        at = k + 1;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 3000);
}
