#include "schema/DaoObjectReader.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

#include "platform/automation/AutomationError.h"
#include "platform/dao/ConnectStringMask.h"
#include "schema/DaoFormReader.h"
#include "schema/MacroText.h"
#include "schema/MacroTextError.h"

namespace schema {

using automation::AutomationError;
using automation::Variant;

namespace {

const QString kName = QStringLiteral("Name");
const QString kCount = QStringLiteral("Count");
const QString kFields = QStringLiteral("Fields");
const QString kAttributes = QStringLiteral("Attributes");
const QString kConnect = QStringLiteral("Connect");

// VBA's vbext_ComponentType, and the reference kinds of VBProject.References.
constexpr std::int64_t kClassModule = 2;
constexpr std::int64_t kDesigner = 3;
constexpr std::int64_t kDocument = 100;
constexpr std::int64_t kProjectReference = 1;
constexpr std::int64_t kControlReference = 2;

// DAO's Field.Attributes bit of an index field that sorts descending.
constexpr std::int64_t kDescending = 0x1;

// The editor's "\r\n" line ends as "\n", in one pass: in the text itself
// when nothing else holds it (the CodeModule it came from is gone), a run
// between carriage returns at a time.
QString withoutCarriageReturns(QString text) {
    const qsizetype n = text.size();
    QString out;
    char16_t* to;
    const char16_t* from;
    if (text.isDetached()) {
        to = reinterpret_cast<char16_t*>(text.data());
        from = to;
    } else {
        out = QString(n, Qt::Uninitialized);
        to = reinterpret_cast<char16_t*>(out.data());
        from = reinterpret_cast<const char16_t*>(text.constData());
    }
    char16_t* const start = to;
    for (qsizetype at = 0;;) {
        const qsizetype cr = QStringView(from, n).indexOf(u'\r', at);
        const qsizetype end = cr < 0 ? n : cr;
        // In place a run moves down or stays: memmove allows either.
        std::memmove(to, from + at, std::size_t(end - at) * sizeof(char16_t));
        to += end - at;
        if (cr < 0) break;
        if (cr + 1 == n || from[cr + 1] != u'\n') *to++ = u'\r';
        at = cr + 1;
    }
    QString& kept = out.isNull() ? text : out;
    kept.truncate(to - start);
    return std::move(kept);
}

// The names of the tables the engine keeps for itself start so. A USys
// table is the application's own: it is listed and compared as any other.
bool isSystemName(const QString& name) {
    return name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive);
}

std::int64_t count(const Variant& collection) {
    return collection.get(kCount).toInt();
}

// The value of "DATABASE=" in a connect string; empty when it has none.
QString databaseOf(const QString& connect) {
    for (const QString& part : connect.split(QLatin1Char(';'))) {
        if (part.startsWith(QLatin1String("DATABASE="), Qt::CaseInsensitive)) {
            return part.mid(9);
        }
    }
    return QString();
}

// An engine without the member fails so; its objects of that kind are then
// unknown rather than failed.
bool isMissingMember(const QString& text) {
    return text.startsWith(QLatin1String("Method '")) &&
           text.endsWith(QLatin1String("' not supported by automation object"));
}

// The fingerprint of an object's connect-string passwords; empty from an
// engine that cannot tell.
QString fingerprint(const Variant& object) {
    try {
        return object.get(QStringLiteral("PasswordFingerprint")).toText();
    } catch (const AutomationError& e) {
        if (isMissingMember(e.text())) return QString();
        throw;
    }
}

}  // namespace

void DaoObjectReader::read(ObjectKinds kinds, const StringList& tables, SchemaObjects& out) const {
    const std::pair<ObjectKind, void (DaoObjectReader::*)(SchemaObjects&) const> steps[] = {
        {kObjectRelationships, &DaoObjectReader::readRelationships},
        {kObjectLinks, &DaoObjectReader::readLinks},
        {kObjectQueries, &DaoObjectReader::readQueries},
        {kObjectReferences, &DaoObjectReader::readReferences},
        {kObjectModules, &DaoObjectReader::readModules},
        {kObjectMacros, &DaoObjectReader::readMacros},
    };
    auto attempt = [&](ObjectKind kind, auto&& body) {
        if ((kinds & kind) == 0) return;
        out.read |= kind;
        try {
            body();
        } catch (const AutomationError& e) {
            if (isMissingMember(e.text())) {
                out.read &= ~static_cast<ObjectKinds>(kind);  // this engine cannot tell
            } else {
                out.failures.emplace_back(kind, e.text());
            }
        }
    };
    attempt(kObjectIndexes, [&] { readIndexes(tables, out); });
    attempt(kObjectForms,
            [&] { out.forms = DaoFormReader::read(database_, QStringLiteral("AllForms")); });
    attempt(kObjectReports,
            [&] { out.reports = DaoFormReader::read(database_, QStringLiteral("AllReports")); });
    for (const auto& [kind, member] : steps) {
        attempt(kind, [&, member = member] { (this->*member)(out); });
    }
}

void DaoObjectReader::readIndexes(const StringList& tables, SchemaObjects& out) const {
    std::vector<SchemaTableIndexes> all;
    all.reserve(static_cast<std::size_t>(tables.Count()));
    for (int t = 0; t < tables.Count(); ++t) {
        // Every table listed, as the trees list it, has its indexes
        // compared: a USys table too. A table the engine made for itself
        // (MSysCompactError, left by a failed compaction) has no indexes of
        // the user's.
        if (isSystemName(tables.Get(t))) continue;
        SchemaTableIndexes& entry = all.emplace_back();
        entry.table = tables.Get(t);
        const Variant indexes =
            database_.get(QStringLiteral("TableDefs"), entry.table).get(QStringLiteral("Indexes"));
        const std::int64_t n = count(indexes);
        for (std::int64_t i = 0; i < n; ++i) {
            const Variant index = indexes.get(QStringLiteral("Item"), i);
            SchemaIndex& x = entry.indexes.emplace_back();
            x.name = index.get(kName).toText();
            x.primary = index.get(QStringLiteral("Primary")).toBool();
            x.unique = index.get(QStringLiteral("Unique")).toBool();
            x.ignoreNulls = index.get(QStringLiteral("IgnoreNulls")).toBool();
            x.required = index.get(QStringLiteral("Required")).toBool();
            x.foreign = index.get(QStringLiteral("Foreign")).toBool();
            const Variant fields = index.get(kFields);
            const std::int64_t m = count(fields);
            for (std::int64_t f = 0; f < m; ++f) {
                const Variant field = fields.get(QStringLiteral("Item"), f);
                x.fields.push_back({field.get(kName).toText(),
                                    (field.get(kAttributes).toInt() & kDescending) != 0});
            }
        }
    }
    out.indexes = std::move(all);
}

void DaoObjectReader::readRelationships(SchemaObjects& out) const {
    std::vector<SchemaRelationship> all;
    const Variant relations = database_.get(QStringLiteral("Relations"));
    const std::int64_t n = count(relations);
    for (std::int64_t i = 0; i < n; ++i) {
        const Variant relation = relations.get(QStringLiteral("Item"), i);
        SchemaRelationship r;
        r.name = relation.get(kName).toText();
        r.table = relation.get(QStringLiteral("Table")).toText();
        r.foreignTable = relation.get(QStringLiteral("ForeignTable")).toText();
        if (isSystemName(r.table) || isSystemName(r.foreignTable)) continue;
        r.attributes = relation.get(kAttributes).toInt();
        const Variant fields = relation.get(kFields);
        const std::int64_t m = count(fields);
        for (std::int64_t f = 0; f < m; ++f) {
            const Variant field = fields.get(QStringLiteral("Item"), f);
            r.fields.push_back(
                {field.get(kName).toText(), field.get(QStringLiteral("ForeignName")).toText()});
        }
        all.push_back(std::move(r));
    }
    out.relationships = std::move(all);
}

void DaoObjectReader::readLinks(SchemaObjects& out) const {
    std::vector<SchemaLink> all;
    const Variant tableDefs = database_.get(QStringLiteral("TableDefs"));
    const std::int64_t n = count(tableDefs);
    for (std::int64_t i = 0; i < n; ++i) {
        const Variant table = tableDefs.get(QStringLiteral("Item"), i);
        const std::int64_t attributes = table.get(kAttributes).toInt();
        if ((attributes & (SchemaLink::kAttachedTable | SchemaLink::kAttachedOdbc)) == 0) continue;
        SchemaLink link;
        link.name = table.get(kName).toText();
        QString connect = dao::ConnectStringMask::mask(table.get(kConnect).toText());
        link.odbc = (attributes & SchemaLink::kAttachedOdbc) != 0 ||
                    connect.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive);
        // The kind says ODBC already; the connect string is kept without it.
        if (link.odbc && connect.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive)) {
            connect.remove(0, 5);
        }
        if (!link.odbc) link.database = databaseOf(connect);
        link.connect = connect;
        link.sourceTable = table.get(QStringLiteral("SourceTableName")).toText();
        link.passwordFingerprint = fingerprint(table);
        all.push_back(std::move(link));
    }
    out.links = std::move(all);
}

void DaoObjectReader::readQueries(SchemaObjects& out) const {
    std::vector<SchemaQuery> all;
    const Variant queryDefs = database_.get(QStringLiteral("QueryDefs"));
    const std::int64_t n = count(queryDefs);
    for (std::int64_t i = 0; i < n; ++i) {
        const Variant query = queryDefs.get(QStringLiteral("Item"), i);
        SchemaQuery q;
        q.name = query.get(kName).toText();
        q.type = query.get(QStringLiteral("Type")).toInt();
        q.system = q.name.startsWith(QLatin1String("~sq_"));
        // A query whose rows cannot be read fails alone.
        try {
            QString sql = query.get(QStringLiteral("SQL")).toText();
            sql.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            while (sql.endsWith(QChar(0))) sql.chop(1);
            q.sql = sql;
            if (q.type == SchemaQuery::kPassThrough) {
                q.connect = dao::ConnectStringMask::mask(query.get(kConnect).toText());
                q.passwordFingerprint = fingerprint(query);
            }
        } catch (const AutomationError& e) {
            if (isMissingMember(e.text())) throw;
            q.sql.clear();
            q.connect.clear();
            q.failure = e.text();
        }
        all.push_back(std::move(q));
    }
    out.queries = std::move(all);
}

Variant DaoObjectReader::project(SchemaObjects& out) const {
    const Variant p = database_.get(QStringLiteral("VBProject"));
    if (!p.isObject() || out.vbaProject) return p;
    SchemaVbaProject settings;
    settings.name = p.get(kName).toText();
    settings.description = p.get(QStringLiteral("Description")).toText();
    settings.helpFile = p.get(QStringLiteral("HelpFile")).toText();
    settings.helpContext = p.get(QStringLiteral("HelpContextID")).toInt();
    settings.constants = p.get(QStringLiteral("ConditionalCompilationArguments")).toText();
    out.vbaProject = std::move(settings);
    return p;
}

void DaoObjectReader::readReferences(SchemaObjects& out) const {
    const Variant p = project(out);
    std::vector<SchemaReference> all;
    if (p.isObject()) {
        const Variant references = p.get(QStringLiteral("References"));
        const std::int64_t n = count(references);
        for (std::int64_t i = 0; i < n; ++i) {
            const Variant reference = references.get(QStringLiteral("Item"), i);
            SchemaReference r;
            r.name = reference.get(kName).toText();
            const std::int64_t kind = reference.get(QStringLiteral("Kind")).toInt();
            r.kind = kind == kProjectReference   ? QStringLiteral("project")
                     : kind == kControlReference ? QStringLiteral("control")
                                                 : QStringLiteral("registered");
            if (kind != kProjectReference) {
                r.guid = reference.get(QStringLiteral("Guid")).toText();
                r.version = QStringLiteral("%1.%2")
                                .arg(reference.get(QStringLiteral("Major")).toInt())
                                .arg(reference.get(QStringLiteral("Minor")).toInt());
            }
            r.path = reference.get(QStringLiteral("FullPath")).toText();
            all.push_back(std::move(r));
        }
    }
    out.references = std::move(all);
}

void DaoObjectReader::readModules(SchemaObjects& out) const {
    const Variant p = project(out);
    std::vector<SchemaModule> all;
    if (p.isObject()) {
        const Variant components = p.get(QStringLiteral("VBComponents"));
        const std::int64_t n = count(components);
        bool anySource = n == 0;
        for (std::int64_t i = 0; i < n; ++i) {
            const Variant component = components.get(QStringLiteral("Item"), i);
            SchemaModule m;
            m.name = component.get(kName).toText();
            const std::int64_t type = component.get(QStringLiteral("Type")).toInt();
            m.kind = type == kClassModule ? QStringLiteral("class")
                     : type == kDesigner  ? QStringLiteral("designer")
                     : type == kDocument  ? QStringLiteral("document")
                                          : QStringLiteral("standard");
            // One damaged module fails alone, with the engine's text.
            try {
                QString text;
                bool hasCode = false;
                {
                    const Variant code = component.get(QStringLiteral("CodeModule"));
                    if (code.isObject()) {
                        const std::int64_t lines = code.get(QStringLiteral("CountOfLines")).toInt();
                        if (lines > 0) {
                            text = code.call(QStringLiteral("Lines"), {std::int64_t{1}, lines})
                                       .toText();
                        }
                        hasCode = true;
                    }
                }  // the CodeModule goes here: the text is ours alone
                if (hasCode) {
                    m.code = withoutCarriageReturns(std::move(text));
                    anySource = true;
                } else {
                    m.hasSource = false;
                }
            } catch (const AutomationError& e) {
                m.failure = e.text();
                anySource = true;
            }
            all.push_back(std::move(m));
        }
        if (out.vbaProject) out.vbaProject->hasSource = anySource;
    }
    out.modules = std::move(all);
}

namespace {

// The failure of a macro whose XML does not parse, or an empty text.
QString xmlFailure(const QString& file, const QString& what, const QString& xml) {
    try {
        MacroText::fromXml(xml);
        return QString();
    } catch (const MacroTextError& e) {
        return QStringLiteral("Damaged database: '%1': %2: its XML does not parse: %3.")
            .arg(file, what, e.text());
    }
}

}  // namespace

void DaoObjectReader::readMacros(SchemaObjects& out) const {
    const QString file = database_.get(kName).toText();
    std::vector<SchemaMacro> macros;
    const Variant all = database_.get(QStringLiteral("AllMacros"));
    const std::int64_t n = count(all);
    for (std::int64_t i = 0; i < n; ++i) {
        const Variant macro = all.get(QStringLiteral("Item"), i);
        SchemaMacro& m = macros.emplace_back();
        m.name = macro.get(kName).toText();
        try {
            const Variant xml = macro.get(QStringLiteral("Xml"));
            if (xml.kind() == Variant::Kind::Text) {
                m.xml = xml.toText();
                m.failure = xmlFailure(file, QStringLiteral("macro '%1'").arg(m.name), *m.xml);
                continue;
            }
            const Variant actions = macro.get(QStringLiteral("Actions"));
            const std::int64_t rows = count(actions);
            for (std::int64_t r = 0; r < rows; ++r) {
                const Variant action = actions.get(QStringLiteral("Item"), r);
                MacroGridRow& row = m.grid.emplace_back();
                row.macroName = action.get(QStringLiteral("MacroName")).toText();
                row.condition = action.get(QStringLiteral("Condition")).toText();
                row.comment = action.get(QStringLiteral("Comment")).toText();
                row.action = action.get(QStringLiteral("Action")).toText();
                const std::int64_t args = action.get(QStringLiteral("ArgumentCount")).toInt();
                for (std::int64_t a = 0; a < args; ++a) {
                    row.arguments << action.get(QStringLiteral("Argument"), a).toText();
                }
            }
        } catch (const AutomationError& e) {
            m.xml.reset();
            m.grid.clear();
            m.failure = e.text();
        }
    }
    std::vector<SchemaDataMacro> dataMacros;
    const Variant data = database_.get(QStringLiteral("DataMacros"));
    const std::int64_t d = count(data);
    for (std::int64_t i = 0; i < d; ++i) {
        const Variant macro = data.get(QStringLiteral("Item"), i);
        SchemaDataMacro& m = dataMacros.emplace_back();
        m.table = macro.get(QStringLiteral("TableName")).toText();
        m.name = macro.get(kName).toText();
        try {
            m.xml = macro.get(QStringLiteral("Xml")).toText();
            m.failure = xmlFailure(
                file, QStringLiteral("data macro '%1' of table '%2'").arg(m.name, m.table), m.xml);
        } catch (const AutomationError& e) {
            m.failure = e.text();
        }
    }
    out.macros = std::move(macros);
    out.dataMacros = std::move(dataMacros);
}

}  // namespace schema
