#include "schema/SchemaObjectsJson.h"

#include <QJsonArray>
#include <array>
#include <cmath>

#include "platform/dao/ConnectStringMask.h"
#include "schema/SchemaFormJson.h"
#include "schema/SnapshotError.h"
#include "schema/SnapshotNames.h"

namespace schema {

namespace {

const QString kIndexes = QStringLiteral("indexes");
const QString kRelationships = QStringLiteral("relationships");
const QString kQueries = QStringLiteral("queries");
const QString kLinkedTables = QStringLiteral("linkedTables");
const QString kError = QStringLiteral("error");
const QString kName = QStringLiteral("name");
const QString kFields = QStringLiteral("fields");
const QString kVbaProject = QStringLiteral("vbaProject");
const QString kReferences = QStringLiteral("references");
const QString kModules = QStringLiteral("modules");
const QString kForms = QStringLiteral("forms");
const QString kReports = QStringLiteral("reports");
const QString kHasSource = QStringLiteral("hasSource");
const QString kFailure = QStringLiteral("failure");
const QString kMacros = QStringLiteral("macros");
const QString kDataMacros = QStringLiteral("dataMacros");
const QString kXml = QStringLiteral("xml");
const QString kGrid = QStringLiteral("grid");

// The member of each kind.
const std::array<std::pair<ObjectKind, const QString*>, 9> kMembers = {{
    {kObjectIndexes, &kIndexes},
    {kObjectRelationships, &kRelationships},
    {kObjectQueries, &kQueries},
    {kObjectLinks, &kLinkedTables},
    {kObjectReferences, &kReferences},
    {kObjectModules, &kModules},
    {kObjectMacros, &kMacros},
    {kObjectForms, &kForms},
    {kObjectReports, &kReports},
}};

// The kinds that the VBA project's settings come with.
constexpr ObjectKinds kProjectKinds = kObjectModules | kObjectReferences;

QJsonObject indexJson(const SchemaIndex& x) {
    QJsonArray fields;
    for (const SchemaIndexField& f : x.fields) {
        fields.append(
            QJsonArray{f.name, f.descending ? QStringLiteral("desc") : QStringLiteral("asc")});
    }
    return QJsonObject{{kName, x.name},
                       {kFields, fields},
                       {QStringLiteral("primary"), x.primary},
                       {QStringLiteral("unique"), x.unique},
                       {QStringLiteral("ignoreNulls"), x.ignoreNulls},
                       {QStringLiteral("required"), x.required},
                       {QStringLiteral("foreign"), x.foreign}};
}

QJsonObject relationshipJson(const SchemaRelationship& r) {
    QJsonArray fields;
    for (const SchemaRelationshipField& f : r.fields) {
        fields.append(QJsonArray{f.name, f.foreignName});
    }
    return QJsonObject{{kName, r.name},
                       {QStringLiteral("table"), r.table},
                       {QStringLiteral("foreignTable"), r.foreignTable},
                       {kFields, fields},
                       {QStringLiteral("enforced"), r.enforced()},
                       {QStringLiteral("cascadeUpdates"), r.cascadeUpdates()},
                       {QStringLiteral("cascadeDeletes"), r.cascadeDeletes()},
                       {QStringLiteral("cascadeNull"), r.cascadeNull()},
                       {QStringLiteral("oneToOne"), r.oneToOne()},
                       {QStringLiteral("join"), r.join()}};
}

QJsonObject queryJson(const SchemaQuery& q) {
    QJsonObject o{
        {kName, q.name},
        {QStringLiteral("type"), SchemaQuery::typeName(q.type).isEmpty()
                                     ? QJsonValue(static_cast<qint64>(q.type))
                                     : QJsonValue(SchemaQuery::typeName(q.type))},
        {QStringLiteral("sql"),
         q.failure.isEmpty() ? QJsonValue(q.sql) : QJsonValue(QJsonObject{{kError, q.failure}})},
        {QStringLiteral("system"), q.system}};
    if (!q.connect.isEmpty()) o.insert(QStringLiteral("connect"), q.connect);
    return o;
}

// Texts the format writes as null when they are empty.
QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonObject projectJson(const SchemaVbaProject& p) {
    QJsonObject o{{kName, p.name},
                  {QStringLiteral("description"), p.description},
                  {QStringLiteral("helpFile"), p.helpFile},
                  {QStringLiteral("helpContext"), static_cast<qint64>(p.helpContext)},
                  {QStringLiteral("constants"), p.constants}};
    if (!p.hasSource) o.insert(kHasSource, false);
    return o;
}

QJsonObject referenceJson(const SchemaReference& r) {
    return QJsonObject{{kName, r.name},
                       {QStringLiteral("kind"), r.kind},
                       {QStringLiteral("guid"), textOrNull(r.guid)},
                       {QStringLiteral("version"), textOrNull(r.version)},
                       {QStringLiteral("path"), r.path}};
}

QJsonObject moduleJson(const SchemaModule& m) {
    const bool withCode = m.hasSource && m.failure.isEmpty();
    QJsonObject o{{kName, m.name},
                  {QStringLiteral("kind"), m.kind},
                  {QStringLiteral("code"), withCode ? QJsonValue(m.code) : QJsonValue()}};
    if (!m.hasSource) o.insert(kHasSource, false);
    if (!m.failure.isEmpty()) o.insert(kFailure, m.failure);
    return o;
}

// A grid row: [macro name, condition, comment, action, [arguments]].
QJsonArray gridRowJson(const MacroGridRow& row) {
    QJsonArray arguments;
    for (const QString& a : row.arguments) arguments.append(a);
    return QJsonArray{row.macroName, row.condition, row.comment, row.action, arguments};
}

QJsonObject macroJson(const SchemaMacro& m) {
    QJsonObject o{{kName, m.name}, {kXml, m.xml ? QJsonValue(*m.xml) : QJsonValue()}};
    if (!m.xml && !m.grid.empty()) {
        QJsonArray grid;
        for (const MacroGridRow& row : m.grid) grid.append(gridRowJson(row));
        o.insert(kGrid, grid);
    }
    if (!m.failure.isEmpty()) o.insert(kFailure, m.failure);
    return o;
}

QJsonObject dataMacroJson(const SchemaDataMacro& m) {
    QJsonObject o{{QStringLiteral("table"), m.table}, {kName, m.name}, {kXml, m.xml}};
    if (!m.failure.isEmpty()) o.insert(kFailure, m.failure);
    return o;
}

QJsonObject linkJson(const SchemaLink& l) {
    return QJsonObject{{kName, l.name},
                       {QStringLiteral("kind"), l.kind()},
                       {QStringLiteral("database"),
                        l.odbc ? QJsonValue(QJsonValue::Null) : QJsonValue(l.database)},
                       {QStringLiteral("connect"), l.connect},
                       {QStringLiteral("sourceTable"), l.sourceTable}};
}

// Reads the JSON back, naming the place of the first thing that is not as
// the format has it.
class Reader {
public:
    explicit Reader(const QString& path) : path_(path) {}

    [[noreturn]] void fail(const QString& place, const QString& what) const {
        throw SnapshotError(QStringLiteral("%1: objects.%2: %3").arg(path_, place, what));
    }
    QJsonObject object(const QJsonValue& v, const QString& place) const {
        if (!v.isObject()) fail(place, QStringLiteral("expected an object"));
        return v.toObject();
    }
    QJsonArray array(const QJsonValue& v, const QString& place) const {
        if (!v.isArray()) fail(place, QStringLiteral("expected a list"));
        return v.toArray();
    }
    QString text(const QJsonObject& o, const QString& key, const QString& place) const {
        const QJsonValue v = o.value(key);
        if (!v.isString()) fail(place + QLatin1Char('.') + key, QStringLiteral("expected a text"));
        return v.toString();
    }
    bool flag(const QJsonObject& o, const QString& key, const QString& place) const {
        const QJsonValue v = o.value(key);
        if (!v.isBool()) {
            fail(place + QLatin1Char('.') + key, QStringLiteral("expected true or false"));
        }
        return v.toBool();
    }
    // A pair of texts, [a, b].
    std::pair<QString, QString> pair(const QJsonValue& v, const QString& place) const {
        const QJsonArray a = array(v, place);
        if (a.size() != 2 || !a.at(0).isString() || !a.at(1).isString()) {
            fail(place, QStringLiteral("expected two texts"));
        }
        return {a.at(0).toString(), a.at(1).toString()};
    }

    SchemaIndex index(const QJsonValue& v, const QString& place) const {
        const QJsonObject o = object(v, place);
        SchemaIndex x;
        x.name = text(o, kName, place);
        const QJsonArray fields = array(o.value(kFields), place + QStringLiteral(".fields"));
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QString fieldPlace = place + QStringLiteral(".fields[%1]").arg(i);
            const auto [name, order] = pair(fields.at(i), fieldPlace);
            if (order != QLatin1String("asc") && order != QLatin1String("desc")) {
                fail(fieldPlace, QStringLiteral("expected \"asc\" or \"desc\""));
            }
            x.fields.push_back({name, order == QLatin1String("desc")});
        }
        x.primary = flag(o, QStringLiteral("primary"), place);
        x.unique = flag(o, QStringLiteral("unique"), place);
        x.ignoreNulls = flag(o, QStringLiteral("ignoreNulls"), place);
        x.required = flag(o, QStringLiteral("required"), place);
        x.foreign = flag(o, QStringLiteral("foreign"), place);
        return x;
    }

    SchemaRelationship relationship(const QJsonValue& v, const QString& place) const {
        const QJsonObject o = object(v, place);
        SchemaRelationship r;
        r.name = text(o, kName, place);
        r.table = text(o, QStringLiteral("table"), place);
        r.foreignTable = text(o, QStringLiteral("foreignTable"), place);
        const QJsonArray fields = array(o.value(kFields), place + QStringLiteral(".fields"));
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const auto [name, foreignName] =
                pair(fields.at(i), place + QStringLiteral(".fields[%1]").arg(i));
            r.fields.push_back({name, foreignName});
        }
        if (!flag(o, QStringLiteral("enforced"), place)) {
            r.attributes |= SchemaRelationship::kDontEnforce;
        }
        if (flag(o, QStringLiteral("cascadeUpdates"), place)) {
            r.attributes |= SchemaRelationship::kUpdateCascade;
        }
        if (flag(o, QStringLiteral("cascadeDeletes"), place)) {
            r.attributes |= SchemaRelationship::kDeleteCascade;
        }
        if (flag(o, QStringLiteral("cascadeNull"), place)) {
            r.attributes |= SchemaRelationship::kCascadeNull;
        }
        if (flag(o, QStringLiteral("oneToOne"), place)) r.attributes |= SchemaRelationship::kUnique;
        const QString join = text(o, QStringLiteral("join"), place);
        if (join == QLatin1String("left")) {
            r.attributes |= SchemaRelationship::kLeft;
        } else if (join == QLatin1String("right")) {
            r.attributes |= SchemaRelationship::kRight;
        } else if (join != QLatin1String("inner")) {
            fail(place + QStringLiteral(".join"), QStringLiteral("expected inner, left or right"));
        }
        return r;
    }

    SchemaQuery query(const QJsonValue& v, const QString& place) const {
        const QJsonObject o = object(v, place);
        SchemaQuery q;
        q.name = text(o, kName, place);
        const QJsonValue type = o.value(QStringLiteral("type"));
        q.type = type.isString() ? SchemaQuery::typeOf(type.toString())
                                 : (type.isDouble() ? type.toInteger(-1) : -1);
        if (q.type < 0) fail(place + QStringLiteral(".type"), QStringLiteral("not a query type"));
        // The SQL, or {"error": text} for a query whose SQL could not be read.
        const QJsonValue sql = o.value(QStringLiteral("sql"));
        if (sql.isObject() && sql.toObject().size() == 1 &&
            sql.toObject().value(kError).isString()) {
            q.failure = sql.toObject().value(kError).toString();
        } else {
            q.sql = text(o, QStringLiteral("sql"), place);
        }
        q.system = flag(o, QStringLiteral("system"), place);
        if (o.contains(QStringLiteral("connect"))) {
            // Masked as a database's is: a snapshot written elsewhere may
            // hold the password.
            q.connect = dao::ConnectStringMask::mask(text(o, QStringLiteral("connect"), place));
        }
        return q;
    }

    SchemaLink link(const QJsonValue& v, const QString& place) const {
        const QJsonObject o = object(v, place);
        SchemaLink l;
        l.name = text(o, kName, place);
        const QString kind = text(o, QStringLiteral("kind"), place);
        if (kind != QLatin1String("linked") && kind != QLatin1String("odbc")) {
            fail(place + QStringLiteral(".kind"), QStringLiteral("expected linked or odbc"));
        }
        l.odbc = kind == QLatin1String("odbc");
        const QJsonValue database = o.value(QStringLiteral("database"));
        if (!database.isNull()) l.database = text(o, QStringLiteral("database"), place);
        l.connect = dao::ConnectStringMask::mask(text(o, QStringLiteral("connect"), place));
        l.sourceTable = text(o, QStringLiteral("sourceTable"), place);
        return l;
    }

    std::optional<SchemaVbaProject> project(const QJsonValue& v) const {
        if (v.isNull()) return std::nullopt;
        const QJsonObject o = object(v, kVbaProject);
        SchemaVbaProject p;
        p.name = text(o, kName, kVbaProject);
        p.description = text(o, QStringLiteral("description"), kVbaProject);
        p.helpFile = text(o, QStringLiteral("helpFile"), kVbaProject);
        const QJsonValue context = o.value(QStringLiteral("helpContext"));
        if (!context.isDouble() || context.toDouble() != std::floor(context.toDouble())) {
            fail(kVbaProject + QStringLiteral(".helpContext"), QStringLiteral("expected a number"));
        }
        p.helpContext = context.toInteger();
        p.constants = text(o, QStringLiteral("constants"), kVbaProject);
        if (o.contains(kHasSource)) p.hasSource = flag(o, kHasSource, kVbaProject);
        return p;
    }

    // A text that may be null (read as empty).
    QString optionalText(const QJsonObject& o, const QString& key, const QString& place) const {
        return o.value(key).isNull() ? QString() : text(o, key, place);
    }

    SchemaReference reference(const QJsonValue& v, const QString& place) const {
        const QJsonObject o = object(v, place);
        SchemaReference r;
        r.name = text(o, kName, place);
        r.kind = text(o, QStringLiteral("kind"), place);
        r.guid = optionalText(o, QStringLiteral("guid"), place);
        r.version = optionalText(o, QStringLiteral("version"), place);
        r.path = text(o, QStringLiteral("path"), place);
        return r;
    }

    MacroGridRow gridRow(const QJsonValue& v, const QString& place) const {
        const QJsonArray a = array(v, place);
        if (a.size() != 5 || !a.at(0).isString() || !a.at(1).isString() || !a.at(2).isString() ||
            !a.at(3).isString() || !a.at(4).isArray()) {
            fail(place, QStringLiteral("expected [macro name, condition, comment, action, "
                                       "[arguments]]"));
        }
        MacroGridRow row{
            a.at(0).toString(), a.at(1).toString(), a.at(2).toString(), a.at(3).toString(), {}};
        for (const QJsonValue& arg : a.at(4).toArray()) {
            if (!arg.isString()) fail(place, QStringLiteral("expected texts as arguments"));
            row.arguments << arg.toString();
        }
        return row;
    }

    SchemaMacro macro(const QJsonValue& v, const QString& place) const {
        const QJsonObject o = object(v, place);
        SchemaMacro m;
        m.name = text(o, kName, place);
        if (!o.value(kXml).isNull()) m.xml = text(o, kXml, place);
        if (o.contains(kGrid)) {
            const QJsonArray grid = array(o.value(kGrid), place + QStringLiteral(".grid"));
            for (qsizetype i = 0; i < grid.size(); ++i) {
                m.grid.push_back(gridRow(grid.at(i), place + QStringLiteral(".grid[%1]").arg(i)));
            }
        }
        if (o.contains(kFailure)) m.failure = text(o, kFailure, place);
        return m;
    }

    SchemaDataMacro dataMacro(const QJsonValue& v, const QString& place) const {
        const QJsonObject o = object(v, place);
        SchemaDataMacro m;
        m.table = text(o, QStringLiteral("table"), place);
        m.name = text(o, kName, place);
        m.xml = text(o, kXml, place);
        if (o.contains(kFailure)) m.failure = text(o, kFailure, place);
        return m;
    }

    SchemaModule module(const QJsonValue& v, const QString& place) const {
        const QJsonObject o = object(v, place);
        SchemaModule m;
        m.name = text(o, kName, place);
        m.kind = text(o, QStringLiteral("kind"), place);
        if (o.contains(kHasSource)) m.hasSource = flag(o, kHasSource, place);
        if (o.contains(kFailure)) m.failure = text(o, kFailure, place);
        if (m.hasSource && m.failure.isEmpty()) {
            m.code = text(o, QStringLiteral("code"), place);
        } else if (!o.value(QStringLiteral("code")).isNull()) {
            fail(place + QStringLiteral(".code"),
                 QStringLiteral("expected null for a module without its source"));
        }
        return m;
    }

private:
    const QString& path_;
};

}  // namespace

QJsonObject SchemaObjectsJson::toJson(const SchemaObjects& objects) {
    QJsonObject out;
    for (const auto& [kind, member] : kMembers) {
        if (!objects.known(kind)) continue;
        if (const auto failure = objects.failure(kind)) {
            out.insert(*member, QJsonObject{{kError, *failure}});
            continue;
        }
        switch (kind) {
            case kObjectIndexes: {
                QJsonObject tables;
                for (const SchemaTableIndexes& t : objects.indexes) {
                    QJsonArray list;
                    for (const SchemaIndex& x : t.indexes) list.append(indexJson(x));
                    tables.insert(t.table, list);
                }
                out.insert(*member, tables);
                break;
            }
            case kObjectRelationships: {
                QJsonArray list;
                for (const SchemaRelationship& r : objects.relationships) {
                    list.append(relationshipJson(r));
                }
                out.insert(*member, list);
                break;
            }
            case kObjectQueries: {
                QJsonArray list;
                for (const SchemaQuery& q : objects.queries) list.append(queryJson(q));
                out.insert(*member, list);
                break;
            }
            case kObjectLinks: {
                QJsonArray list;
                for (const SchemaLink& l : objects.links) list.append(linkJson(l));
                out.insert(*member, list);
                break;
            }
            case kObjectReferences: {
                QJsonArray list;
                for (const SchemaReference& r : objects.references) list.append(referenceJson(r));
                out.insert(*member, list);
                break;
            }
            case kObjectModules: {
                QJsonArray list;
                for (const SchemaModule& m : objects.modules) list.append(moduleJson(m));
                out.insert(*member, list);
                break;
            }
            case kObjectMacros: {
                QJsonArray list;
                for (const SchemaMacro& m : objects.macros) list.append(macroJson(m));
                out.insert(*member, list);
                QJsonArray data;
                for (const SchemaDataMacro& m : objects.dataMacros) data.append(dataMacroJson(m));
                out.insert(kDataMacros, data);
                break;
            }
            case kObjectForms:
            case kObjectReports: {
                QJsonArray list;
                for (const SchemaForm& f : kind == kObjectForms ? objects.forms : objects.reports) {
                    list.append(SchemaFormJson::toJson(f));
                }
                out.insert(*member, list);
                break;
            }
            default:
                break;
        }
    }
    // The project's settings come with either kind; when every kind read
    // with them failed, so did the project.
    const ObjectKinds project = objects.read & kProjectKinds;
    if (project != 0) {
        std::optional<QString> failure;
        for (const ObjectKind kind : {kObjectModules, kObjectReferences}) {
            if ((project & kind) == 0) continue;
            failure = objects.failure(kind);
            if (!failure) break;
        }
        if (failure) {
            out.insert(kVbaProject, QJsonObject{{kError, *failure}});
        } else {
            out.insert(kVbaProject, objects.vbaProject
                                        ? QJsonValue(projectJson(*objects.vbaProject))
                                        : QJsonValue(QJsonValue::Null));
        }
    }
    return out;
}

SchemaObjects SchemaObjectsJson::fromJson(const QJsonValue& value, const QString& path) {
    const Reader r(path);
    if (!value.isObject()) {
        throw SnapshotError(QStringLiteral("%1: objects: expected an object").arg(path));
    }
    const QJsonObject root = value.toObject();
    SchemaObjects objects;
    for (const auto& [kind, member] : kMembers) {
        if (!root.contains(*member)) continue;
        objects.read |= kind;
        const QJsonValue v = root.value(*member);
        if (v.isObject() && v.toObject().size() == 1 && v.toObject().value(kError).isString()) {
            objects.failures.emplace_back(kind, v.toObject().value(kError).toString());
            continue;
        }
        switch (kind) {
            case kObjectIndexes: {
                // Kept in the order of the tables the snapshot lists.
                const QJsonObject tables = r.object(v, *member);
                SnapshotNames tableNames(path, QStringLiteral("table"));
                for (auto it = tables.begin(); it != tables.end(); ++it) {
                    SchemaTableIndexes& t = objects.indexes.emplace_back();
                    t.table = it.key();
                    const QString place = *member + QLatin1Char('.') + it.key();
                    tableNames.add(t.table, QStringLiteral("objects.") + place);
                    SnapshotNames indexNames(path, QStringLiteral("index"));
                    const QJsonArray list = r.array(it.value(), place);
                    for (qsizetype i = 0; i < list.size(); ++i) {
                        const QString indexPlace = place + QStringLiteral("[%1]").arg(i);
                        t.indexes.push_back(r.index(list.at(i), indexPlace));
                        indexNames.add(
                            t.indexes.back().name,
                            QStringLiteral("objects.") + indexPlace + QStringLiteral(".name"));
                    }
                }
                break;
            }
            case kObjectRelationships: {
                const QJsonArray list = r.array(v, *member);
                SnapshotNames names(path, QStringLiteral("relationship"));
                for (qsizetype i = 0; i < list.size(); ++i) {
                    const QString place = *member + QStringLiteral("[%1]").arg(i);
                    objects.relationships.push_back(r.relationship(list.at(i), place));
                    names.add(objects.relationships.back().name,
                              QStringLiteral("objects.") + place + QStringLiteral(".name"));
                }
                break;
            }
            case kObjectQueries: {
                const QJsonArray list = r.array(v, *member);
                SnapshotNames names(path, QStringLiteral("query"));
                for (qsizetype i = 0; i < list.size(); ++i) {
                    const QString place = *member + QStringLiteral("[%1]").arg(i);
                    objects.queries.push_back(r.query(list.at(i), place));
                    names.add(objects.queries.back().name,
                              QStringLiteral("objects.") + place + QStringLiteral(".name"));
                }
                break;
            }
            case kObjectLinks: {
                const QJsonArray list = r.array(v, *member);
                SnapshotNames names(path, QStringLiteral("linked table"));
                for (qsizetype i = 0; i < list.size(); ++i) {
                    const QString place = *member + QStringLiteral("[%1]").arg(i);
                    objects.links.push_back(r.link(list.at(i), place));
                    names.add(objects.links.back().name,
                              QStringLiteral("objects.") + place + QStringLiteral(".name"));
                }
                break;
            }
            case kObjectReferences: {
                const QJsonArray list = r.array(v, *member);
                SnapshotNames names(path, QStringLiteral("reference"));
                for (qsizetype i = 0; i < list.size(); ++i) {
                    const QString place = *member + QStringLiteral("[%1]").arg(i);
                    objects.references.push_back(r.reference(list.at(i), place));
                    names.add(objects.references.back().name,
                              QStringLiteral("objects.") + place + QStringLiteral(".name"));
                }
                break;
            }
            case kObjectModules: {
                const QJsonArray list = r.array(v, *member);
                SnapshotNames names(path, QStringLiteral("module"));
                for (qsizetype i = 0; i < list.size(); ++i) {
                    const QString place = *member + QStringLiteral("[%1]").arg(i);
                    objects.modules.push_back(r.module(list.at(i), place));
                    names.add(objects.modules.back().name,
                              QStringLiteral("objects.") + place + QStringLiteral(".name"));
                }
                break;
            }
            case kObjectMacros: {
                const QJsonArray list = r.array(v, *member);
                for (qsizetype i = 0; i < list.size(); ++i) {
                    objects.macros.push_back(
                        r.macro(list.at(i), *member + QStringLiteral("[%1]").arg(i)));
                }
                if (root.contains(kDataMacros)) {
                    const QJsonArray data = r.array(root.value(kDataMacros), kDataMacros);
                    for (qsizetype i = 0; i < data.size(); ++i) {
                        objects.dataMacros.push_back(
                            r.dataMacro(data.at(i), kDataMacros + QStringLiteral("[%1]").arg(i)));
                    }
                }
                break;
            }
            case kObjectForms:
            case kObjectReports: {
                const QJsonArray list = r.array(v, *member);
                auto& into = kind == kObjectForms ? objects.forms : objects.reports;
                // A form and a report may share a name; two forms may not.
                SnapshotNames names(
                    path, kind == kObjectForms ? QStringLiteral("form") : QStringLiteral("report"));
                for (qsizetype i = 0; i < list.size(); ++i) {
                    const QString place = *member + QStringLiteral("[%1]").arg(i);
                    into.push_back(SchemaFormJson::fromJson(list.at(i), path, place));
                    names.add(into.back().name,
                              QStringLiteral("objects.") + place + QStringLiteral(".name"));
                }
                break;
            }
            default:
                break;
        }
    }
    // The project's settings: an {"error": ...} there repeats the kinds'
    // failures, which are kept above.
    if ((objects.read & kProjectKinds) != 0 && root.contains(kVbaProject)) {
        const QJsonValue v = root.value(kVbaProject);
        const bool failed =
            v.isObject() && v.toObject().size() == 1 && v.toObject().contains(kError);
        if (!failed) objects.vbaProject = r.project(v);
    }
    return objects;
}

}  // namespace schema
