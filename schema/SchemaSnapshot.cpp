#include "schema/SchemaSnapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "schema/JsonKeyCheck.h"
#include "schema/MessageText.h"
#include "schema/SchemaObjectsJson.h"
#include "schema/SnapshotError.h"
#include "schema/SnapshotNames.h"

namespace schema {

using automation::AutomationError;

const QString SchemaSnapshot::kFormatPrefix = QStringLiteral("skemvar-schema/");

namespace {

const QString kFormat = QStringLiteral("format");
const QString kDatabase = QStringLiteral("database");
const QString kTables = QStringLiteral("tables");
const QString kFields = QStringLiteral("fields");
const QString kName = QStringLiteral("name");
const QString kProperties = QStringLiteral("properties");
const QString kQueries = QStringLiteral("queries");
const QString kError = QStringLiteral("error");
const QString kObjects = QStringLiteral("objects");

// What the engine says when a table or field is asked for by a name it lacks.
const QString kItemNotFound = QStringLiteral("Item not found in this collection.");

// How much of a file's start is read at a time to tell a snapshot from a
// database: white space before the '{' is skipped, however long.
constexpr qint64 kSniffBytes = 4096;

// Opens `path` for reading without waiting, and only when it is a regular
// file: a named pipe without a writer must not hold the command, and pipes,
// sockets, devices and folders are left to the engine, which refuses them
// with a message of its own. Gives -1 for anything else.
int openRegularFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when text[i] is half of a surrogate pair without its other half.
bool unpaired(const QString& text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

QString jsonString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            default:
                if (MessageText::needsEscape(c.unicode()) || unpaired(text, i)) {
                    // An unpaired surrogate has no UTF-8 form: as an escape
                    // it comes back unchanged. A C1 control or a
                    // bidirectional mark is written as one too, so that a
                    // snapshot shown on a terminal or in a review reads as
                    // it is.
                    out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                } else {
                    out += c;
                }
        }
    }
    return out + QLatin1Char('"');
}

// The UTF-8 forms of the characters jsonString escapes beyond the C0
// controls (which the JSON writer escapes itself), as \u escapes: they occur
// inside texts only.
QByteArray escapedMarks(const QByteArray& json) {
    QByteArray out;
    out.reserve(json.size());
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(json.at(i)); };
    for (qsizetype i = 0; i < json.size(); ++i) {
        char32_t c = 0;
        qsizetype length = 1;
        if (byte(i) == 0x7F) {
            c = 0x7F;
        } else if (byte(i) == 0xC2 && i + 1 < json.size() && byte(i + 1) >= 0x80 &&
                   byte(i + 1) <= 0x9F) {
            c = byte(i + 1);  // U+0080-U+009F
            length = 2;
        } else if (byte(i) == 0xE2 && i + 2 < json.size() &&
                   ((byte(i + 1) == 0x80 && byte(i + 2) >= 0xAA && byte(i + 2) <= 0xAE) ||
                    (byte(i + 1) == 0x81 && byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9))) {
            c = 0x2000 | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
            length = 3;
        }
        if (c == 0) {
            out += json.at(i);
            continue;
        }
        out +=
            QByteArray("\\u") + QByteArray::number(static_cast<int>(c), 16).rightJustified(4, '0');
        i += length - 1;
    }
    return out;
}

// Indented JSON as the rest of a snapshot is: two spaces a level (the JSON
// writer gives four), one level in from the snapshot's own members. A text
// holds no line end, so every line starts with its indentation.
QByteArray reindented(const QByteArray& json) {
    QByteArray out;
    out.reserve(json.size());
    qsizetype at = 0;
    bool first = true;
    while (at < json.size()) {
        qsizetype end = json.indexOf('\n', at);
        if (end < 0) end = json.size();
        qsizetype spaces = 0;
        while (at + spaces < end && json.at(at + spaces) == ' ') ++spaces;
        if (end > at + spaces) {
            if (!first) out += "\n  ";
            out += QByteArray(spaces / 2, ' ');
            out += QByteArrayView(json).sliced(at + spaces, end - at - spaces);
            first = false;
        }
        at = end + 1;
    }
    return out;
}

QString errorJson(const AutomationError& e) {
    return QStringLiteral("{\"error\": ") + jsonString(e.text()) + QLatin1Char('}');
}

// Reads the JSON tree into the snapshot's lists, naming the place of the
// first thing that is not as the format has it.
class Reader {
public:
    explicit Reader(const QString& path) : path_(path) {}

    [[noreturn]] void fail(const QString& place, const QString& what) const {
        throw SnapshotError(QStringLiteral("%1: %2: %3").arg(path_, place, what));
    }

    QString text(const QJsonValue& v, const QString& place) const {
        if (!v.isString()) fail(place, QStringLiteral("expected a text"));
        return v.toString();
    }

    // A text, or {"error": text}; returns whether it is the failure.
    bool textOrError(const QJsonValue& v, const QString& place, QString& out) const {
        if (v.isString()) {
            out = v.toString();
            return false;
        }
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            if (o.size() == 1 && o.value(kError).isString()) {
                out = o.value(kError).toString();
                return true;
            }
        }
        fail(place, QStringLiteral("expected a text or {\"error\": text}"));
    }

    // An array of names, or {"error": text}; returns whether it is the failure.
    bool namesOrError(const QJsonValue& v, const QString& place, std::vector<QString>& names,
                      QString& failure) const {
        if (v.isObject()) return textOrError(v, place, failure);
        if (!v.isArray()) fail(place, QStringLiteral("expected a list or {\"error\": text}"));
        const QJsonArray a = v.toArray();
        names.reserve(static_cast<std::size_t>(a.size()));
        for (qsizetype i = 0; i < a.size(); ++i) {
            names.push_back(text(a.at(i), place + QStringLiteral("[%1]").arg(i)));
        }
        return false;
    }

private:
    const QString& path_;
};

QString placeOf(const QByteArray& bytes, int offset) {
    int line = 1;
    int column = 1;
    for (int i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

}  // namespace

const std::array<QString, SchemaSnapshot::kPropertyCount>& SchemaSnapshot::propertyNames() {
    static const std::array<QString, kPropertyCount> names = {QStringLiteral("Type"),
                                                              QStringLiteral("Size"),
                                                              QStringLiteral("Caption"),
                                                              QStringLiteral("Description"),
                                                              QStringLiteral("Required"),
                                                              QStringLiteral("DefaultValue"),
                                                              QStringLiteral("AllowZeroLength"),
                                                              QStringLiteral("ValidationRule"),
                                                              QStringLiteral("ValidationText"),
                                                              QStringLiteral("DisplayControl"),
                                                              QStringLiteral("RowSourceType"),
                                                              QStringLiteral("RowSource")};
    return names;
}

bool SchemaSnapshot::looksLikeSnapshot(const QString& path) {
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // Past a byte-order mark and any white space, up to the size a snapshot
    // may have: a larger file of blanks is no snapshot.
    bool first = true;
    for (qint64 done = 0; done <= kMaxBytes;) {
        QByteArray chunk = file.read(kSniffBytes);
        if (chunk.isEmpty()) return false;
        done += chunk.size();
        if (first && chunk.startsWith("\xEF\xBB\xBF")) chunk.remove(0, 3);
        first = false;
        for (char c : chunk) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            return c == '{';
        }
    }
    return false;
}

std::unique_ptr<SchemaSnapshot> SchemaSnapshot::load(const QString& path) {
    const int fd = openRegularFile(path);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        throw SnapshotError(
            QStringLiteral("%1: cannot read the snapshot: not a readable regular file").arg(path));
    }
    // Never more than the limit is read, should the file grow meanwhile.
    qint64 size = file.size();
    QByteArray bytes;
    if (size <= kMaxBytes) {
        bytes = file.read(kMaxBytes + 1);
        size = std::max<qint64>(size, bytes.size());
    }
    if (size > kMaxBytes) {
        throw SnapshotError(QStringLiteral("%1: the file is larger than a schema snapshot can be "
                                           "(%2 bytes or more; at most %3 bytes, %4 MiB, are read)")
                                .arg(path)
                                .arg(size)
                                .arg(kMaxBytes)
                                .arg(kMaxBytes >> 20));
    }
    return parse(std::move(bytes), path);
}

std::unique_ptr<SchemaSnapshot> SchemaSnapshot::parse(const QByteArray& bytes,
                                                      const QString& path) {
    return parse(QByteArray(bytes), path);  // shared, not copied
}

std::unique_ptr<SchemaSnapshot> SchemaSnapshot::parse(QByteArray&& bytes, const QString& path) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        throw SnapshotError(QStringLiteral("%1: %2: %3")
                                .arg(path, placeOf(bytes, error.offset), error.errorString()));
    }
    JsonKeyCheck::check(bytes, path);
    bytes = QByteArray();  // the document holds all it needs
    const Reader r(path);
    if (!doc.isObject()) r.fail(QStringLiteral("line 1"), QStringLiteral("expected an object"));
    const QJsonObject root = doc.object();
    if (!root.contains(kFormat)) {
        r.fail(kFormat, QStringLiteral("missing; not a skemvar schema snapshot"));
    }
    const QString format = r.text(root.value(kFormat), kFormat);
    if (!format.startsWith(kFormatPrefix)) {
        r.fail(kFormat, QStringLiteral("'%1' is not a skemvar schema snapshot")
                            .arg(MessageText::shown(format, MessageText::kQuoteLimit)));
    }
    const QString version = format.mid(kFormatPrefix.size());
    bool numbered = false;
    const int versionNumber = version.toInt(&numbered);
    if (!numbered || versionNumber < kOldestVersion || versionNumber > kVersion) {
        r.fail(kFormat,
               QStringLiteral("version %1 is not supported; this program reads versions %2 to %3")
                   .arg(MessageText::shown(version, MessageText::kQuoteLimit))
                   .arg(kOldestVersion)
                   .arg(kVersion));
    }

    std::unique_ptr<SchemaSnapshot> s(new SchemaSnapshot);
    if (!root.contains(kDatabase)) r.fail(kDatabase, QStringLiteral("missing"));
    s->DatabaseName = r.text(root.value(kDatabase), kDatabase);

    const QJsonValue tables = root.value(kTables);
    if (!tables.isArray()) r.fail(kTables, QStringLiteral("expected a list"));
    const QJsonArray tableArray = tables.toArray();
    s->tables_.resize(static_cast<std::size_t>(tableArray.size()));
    s->tableNames_.reserve(s->tables_.size());
    const auto& names = propertyNames();
    SnapshotNames tableNames(path, QStringLiteral("table"));
    for (qsizetype t = 0; t < tableArray.size(); ++t) {
        const QString place = QStringLiteral("tables[%1]").arg(t);
        if (!tableArray.at(t).isObject()) r.fail(place, QStringLiteral("expected an object"));
        const QJsonObject to = tableArray.at(t).toObject();
        Table& table = s->tables_[static_cast<std::size_t>(t)];
        table.name = r.text(to.value(kName), place + QStringLiteral(".name"));
        s->tableNames_.push_back(table.name);
        tableNames.add(table.name, place + QStringLiteral(".name"));
        const QString fieldsPlace = place + QStringLiteral(".fields");
        const QJsonValue fields = to.value(kFields);
        if (fields.isObject()) {
            table.fieldsFailure.failed =
                r.textOrError(fields, fieldsPlace, table.fieldsFailure.text);
            if (!table.fieldsFailure.failed) {
                r.fail(fieldsPlace, QStringLiteral("expected a list or {\"error\": text}"));
            }
            continue;
        }
        if (!fields.isArray()) {
            r.fail(fieldsPlace, QStringLiteral("expected a list or {\"error\": text}"));
        }
        const QJsonArray fieldArray = fields.toArray();
        table.fields.reserve(static_cast<std::size_t>(fieldArray.size()));
        table.properties.resize(static_cast<std::size_t>(fieldArray.size()));
        SnapshotNames fieldNames(path, QStringLiteral("field"));
        for (qsizetype f = 0; f < fieldArray.size(); ++f) {
            const QString fieldPlace = fieldsPlace + QStringLiteral("[%1]").arg(f);
            if (!fieldArray.at(f).isObject()) {
                r.fail(fieldPlace, QStringLiteral("expected an object"));
            }
            const QJsonObject fo = fieldArray.at(f).toObject();
            table.fields.push_back(r.text(fo.value(kName), fieldPlace + QStringLiteral(".name")));
            fieldNames.add(table.fields.back(), fieldPlace + QStringLiteral(".name"));
            const QString propsPlace = fieldPlace + QStringLiteral(".properties");
            const QJsonValue props = fo.value(kProperties);
            if (props.isUndefined()) continue;  // every property empty
            if (!props.isObject()) r.fail(propsPlace, QStringLiteral("expected an object"));
            const QJsonObject po = props.toObject();
            auto& values = table.properties[static_cast<std::size_t>(f)];
            for (auto it = po.begin(); it != po.end(); ++it) {
                const auto known = std::find(names.begin(), names.end(), it.key());
                const QString propPlace = propsPlace + QLatin1Char('.') +
                                          MessageText::shown(it.key(), MessageText::kQuoteLimit);
                if (known == names.end()) {
                    r.fail(propPlace, QStringLiteral("not one of the twelve field properties"));
                }
                Entry& e = values[static_cast<std::size_t>(known - names.begin())];
                e.failed = r.textOrError(it.value(), propPlace, e.text);
            }
        }
    }

    if (!root.contains(kQueries)) r.fail(kQueries, QStringLiteral("missing"));
    s->queriesFailure_.failed =
        r.namesOrError(root.value(kQueries), kQueries, s->queries_, s->queriesFailure_.text);
    SnapshotNames queryNames(path, QStringLiteral("query"));
    for (std::size_t i = 0; i < s->queries_.size(); ++i) {
        queryNames.add(s->queries_[i], QStringLiteral("queries[%1]").arg(i));
    }
    if (versionNumber >= 2) {
        if (!root.contains(kObjects)) r.fail(kObjects, QStringLiteral("missing"));
        s->objects_ = SchemaObjectsJson::fromJson(root.value(kObjects), path);
        // Indexes belong to the tables listed.
        for (const SchemaTableIndexes& t : s->objects_.indexes) {
            if (!tableNames.contains(t.table)) {
                r.fail(QStringLiteral("objects.indexes.") +
                           MessageText::shown(t.table, MessageText::kQuoteLimit),
                       QStringLiteral("indexes of a table the snapshot does not list"));
            }
        }
    }
    return s;
}

std::size_t SchemaSnapshot::findName(const std::vector<QString>& names,
                                     QHash<QString, std::size_t>& index, const QString& name) {
    // The engine finds the first name equal without regard to case. The
    // hash of case-folded names (first position kept) finds it at once; a
    // scan settles the rare text whose folding the two see differently.
    if (index.isEmpty() && !names.empty()) {
        index.reserve(static_cast<qsizetype>(names.size()));
        for (std::size_t i = names.size(); i-- > 0;) index[names[i].toCaseFolded()] = i;
    }
    const auto it = index.constFind(name.toCaseFolded());
    if (it != index.constEnd() && names[*it].compare(name, Qt::CaseInsensitive) == 0) return *it;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    throw AutomationError(kItemNotFound);
}

const SchemaSnapshot::Table& SchemaSnapshot::table(const QString& name) {
    if (lastTable_ && lastTable_->name == name) return *lastTable_;
    lastTable_ = &tables_[findName(tableNames_, tableIndex_, name)];
    return *lastTable_;
}

std::size_t SchemaSnapshot::field(const Table& t, const QString& name) const {
    if (t.fieldsFailure.failed) throw AutomationError(t.fieldsFailure.text);
    return findName(t.fields, t.fieldIndex, name);
}

void SchemaSnapshot::GetTableNames(StringList& list, std::int64_t attributeMask) {
    if (attributeMask != 0) {
        throw AutomationError(QStringLiteral("A schema snapshot holds only the user tables."));
    }
    for (const QString& name : tableNames_) list.Add(name);
}

void SchemaSnapshot::GetFieldNames(StringList& list, const QString& tableName) {
    const Table& t = table(tableName);
    if (t.fieldsFailure.failed) throw AutomationError(t.fieldsFailure.text);
    for (const QString& name : t.fields) list.Add(name);
}

QString SchemaSnapshot::GetFieldProperty(const QString& tableName, const QString& fieldName,
                                         const QString& propertyName) {
    const Table& t = table(tableName);
    // The trees ask for the properties of one field one after another.
    if (&t != lastFieldTable_ || t.fields[lastField_] != fieldName) {
        lastField_ = field(t, fieldName);
        lastFieldTable_ = &t;
    }
    const std::size_t f = lastField_;
    const auto& names = propertyNames();
    for (std::size_t k = 0; k < kPropertyCount; ++k) {
        if (names[k] != propertyName) continue;
        const Entry& e = t.properties[f][k];
        if (e.failed) throw AutomationError(e.text);
        return e.text;
    }
    return QString();  // a property the snapshot does not record: none
}

void SchemaSnapshot::GetQueryNames(StringList& list, std::int64_t typeMask) {
    if (typeMask != 0) {
        throw AutomationError(QStringLiteral("A schema snapshot holds only the select queries."));
    }
    if (queriesFailure_.failed) throw AutomationError(queriesFailure_.text);
    for (const QString& name : queries_) list.Add(name);
}

void SchemaSnapshot::GetObjects(ObjectKinds kinds, SchemaObjects& out) {
    out.read |= objects_.read & kinds;
    if (kinds & kObjectIndexes) out.indexes = objects_.indexes;
    if (kinds & kObjectRelationships) out.relationships = objects_.relationships;
    if (kinds & kObjectLinks) out.links = objects_.links;
    if (kinds & kObjectQueries) out.queries = objects_.queries;
    if (kinds & kObjectModules) out.modules = objects_.modules;
    if (kinds & kObjectReferences) out.references = objects_.references;
    if (kinds & kObjectForms) out.forms = objects_.forms;
    if (kinds & kObjectReports) out.reports = objects_.reports;
    if (kinds & (kObjectModules | kObjectReferences)) out.vbaProject = objects_.vbaProject;
    if (kinds & kObjectMacros) {
        out.macros = objects_.macros;
        out.dataMacros = objects_.dataMacros;
    }
    for (const auto& failure : objects_.failures) {
        if (kinds & failure.first) out.failures.push_back(failure);
    }
}

void SchemaSnapshot::write(SchemaSource& db, QTextStream& out) {
    StringList tables;
    db.GetTableNames(tables, 0);
    out << "{\n  \"format\": " << jsonString(kFormatPrefix + QString::number(kVersion))
        << ",\n  \"database\": " << jsonString(db.DatabaseName) << ",\n  \"tables\": [";
    const auto& names = propertyNames();
    StringList fields;
    for (int t = 0; t < tables.Count(); ++t) {
        const QString& table = tables.Get(t);
        out << (t ? ",\n" : "\n") << "    {\"name\": " << jsonString(table) << ", \"fields\": ";
        fields.Clear();
        try {
            db.GetFieldNames(fields, table);
        } catch (const AutomationError& e) {
            out << errorJson(e) << '}';
            continue;
        }
        out << '[';
        for (int f = 0; f < fields.Count(); ++f) {
            const QString& field = fields.Get(f);
            out << (f ? ",\n" : "\n") << "        {\"name\": " << jsonString(field)
                << ", \"properties\": {";
            for (std::size_t k = 0; k < names.size(); ++k) {
                out << (k ? ", " : "") << jsonString(names[k]) << ": ";
                try {
                    out << jsonString(db.GetFieldProperty(table, field, names[k]));
                } catch (const AutomationError& e) {
                    out << errorJson(e);
                }
            }
            out << "}}";
        }
        out << (fields.Count() ? "\n    ]}" : "]}");
    }
    out << (tables.Count() ? "\n  ],\n" : "],\n") << "  \"queries\": ";
    StringList queries;
    try {
        db.GetQueryNames(queries, 0);
        if (queries.Count() == 0) {
            out << "[]";
        } else {
            out << '[';
            for (int i = 0; i < queries.Count(); ++i) {
                out << (i ? ",\n" : "\n") << "    " << jsonString(queries.Get(i));
            }
            out << "\n  ]";
        }
    } catch (const AutomationError& e) {
        out << errorJson(e);
    }
    SchemaObjects objects;
    db.GetObjects(kAllObjectKinds, objects);
    const QByteArray json =
        QJsonDocument(SchemaObjectsJson::toJson(objects)).toJson(QJsonDocument::Indented);
    out << ",\n  \"objects\": " << QString::fromUtf8(escapedMarks(reindented(json))) << "\n}\n";
}

}  // namespace schema
