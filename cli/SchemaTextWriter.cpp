#include "cli/SchemaTextWriter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "compare/core/FormNoise.h"
#include "compare/core/MacroComparer.h"
#include "platform/automation/AutomationError.h"
#include "schema/MacroText.h"
#include "schema/MacroTextError.h"
#include "schema/MessageText.h"
#include "schema/SchemaSnapshot.h"
#include "schema/StringList.h"

namespace cli {

namespace {

using schema::SchemaObjects;

// DAO's DataTypeEnum names of the field types a Type property holds.
struct TypeName {
    int value;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {1, "Boolean"},    {2, "Byte"},        {3, "Integer"},  {4, "Long"},    {5, "Currency"},
    {6, "Single"},     {7, "Double"},      {8, "Date"},     {9, "Binary"},  {10, "Text"},
    {11, "OLE"},       {12, "Memo"},       {15, "GUID"},    {16, "BigInt"}, {17, "VarBinary"},
    {18, "Char"},      {19, "Numeric"},    {20, "Decimal"}, {21, "Float"},  {22, "Time"},
    {23, "TimeStamp"}, {101, "Attachment"}};

const QString kTypeProperty = QStringLiteral("Type");

QString typeText(const QString& value) {
    bool ok = false;
    const int type = value.toInt(&ok);
    if (!ok) return value;
    for (const TypeName& t : kTypeNames) {
        if (t.value == type) return value + QStringLiteral(" (") + QLatin1String(t.name) + ')';
    }
    return value;
}

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// The positions of `items` in the writer's order of their names.
template <class T, class Name>
std::vector<const T*> sorted(const std::vector<T>& items, Name name) {
    std::vector<const T*> out;
    out.reserve(items.size());
    for (const T& item : items) out.push_back(&item);
    std::stable_sort(out.begin(), out.end(), [&](const T* a, const T* b) {
        return SchemaTextWriter::before(name(*a), name(*b));
    });
    return out;
}

}  // namespace

bool SchemaTextWriter::before(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0) return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QString SchemaTextWriter::lineText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The reports' one rule, but for the tab: code and SQL keep theirs.
        if (u == u'\t' || !schema::MessageText::needsEscape(u)) {
            out += c;
        } else {
            out += QLatin1Char('\\') + schema::MessageText::escapeBody(u);
        }
    }
    return out;
}

void SchemaTextWriter::hidePath(const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    for (const QString& form : {path, QDir::toNativeSeparators(path), info.absoluteFilePath(),
                                info.canonicalFilePath()}) {
        if (!form.isEmpty() && !hidden_.contains(form)) hidden_ << form;
    }
    std::sort(hidden_.begin(), hidden_.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString SchemaTextWriter::shown(const QString& text) const {
    QString out = text;
    for (const QString& path : hidden_) out.replace(path, QStringLiteral("<file>"));
    return lineText(out);
}

void SchemaTextWriter::fact(const char* name, const QString& value) {
    out_ << "  " << name << ": " << lineText(value) << '\n';
}

void SchemaTextWriter::block(const char* name, const QString& text) {
    out_ << "  " << name << ":\n";
    if (text.isEmpty()) return;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty()) {
            out_ << '\n';
        } else {
            out_ << "    " << lineText(line) << '\n';
        }
    }
}

bool SchemaTextWriter::failed(const SchemaObjects& objects, schema::ObjectKind kind,
                              const char* name) {
    const auto failure = objects.failure(kind);
    if (!failure) return false;
    out_ << "error " << name << ": " << shown(*failure) << '\n';
    return true;
}

void SchemaTextWriter::write(schema::SchemaSource& db, const SchemaObjects& objects) {
    schema::StringList tables;
    db.GetTableNames(tables, 0);
    std::vector<QString> names(tables.items().begin(), tables.items().end());
    std::stable_sort(names.begin(), names.end(), before);
    if (objects.known(schema::kObjectIndexes)) failed(objects, schema::kObjectIndexes, "indexes");
    for (const QString& table : names) writeTable(db, table, objects);
    writeObjects(objects);
}

void SchemaTextWriter::writeTable(schema::SchemaSource& db, const QString& table,
                                  const SchemaObjects& objects) {
    out_ << "table " << lineText(table) << '\n';
    schema::StringList fields;
    try {
        db.GetFieldNames(fields, table);
    } catch (const automation::AutomationError& e) {
        out_ << "  error: " << shown(e.text()) << '\n';
        return;
    }
    const auto& properties = schema::SchemaSnapshot::propertyNames();
    for (const QString& field : fields.items()) {
        const QString head = QStringLiteral("  field ") + lineText(field);
        bool any = false;
        for (const QString& property : properties) {
            QString value;
            try {
                value = db.GetFieldProperty(table, field, property);
            } catch (const automation::AutomationError& e) {
                out_ << head << ": " << property << ": error: " << shown(e.text()) << '\n';
                any = true;
                continue;
            }
            if (value.isEmpty()) continue;
            if (property == kTypeProperty) value = typeText(value);
            out_ << head << ": " << property << ": " << lineText(value) << '\n';
            any = true;
        }
        if (!any) out_ << head << '\n';
    }
    writeIndexes(table, objects);
}

void SchemaTextWriter::writeIndexes(const QString& table, const SchemaObjects& objects) {
    if (!objects.known(schema::kObjectIndexes) || objects.failure(schema::kObjectIndexes)) return;
    for (const schema::SchemaTableIndexes& t : objects.indexes) {
        if (t.table.compare(table, Qt::CaseInsensitive) != 0) continue;
        for (const schema::SchemaIndex* x :
             sorted(t.indexes, [](const schema::SchemaIndex& i) { return i.name; })) {
            QStringList fields;
            for (const schema::SchemaIndexField& f : x->fields) {
                fields << (f.descending ? f.name + QStringLiteral(" DESC") : f.name);
            }
            QStringList flags;
            if (x->primary) flags << QStringLiteral("primary");
            if (x->unique) flags << QStringLiteral("unique");
            if (x->required) flags << QStringLiteral("required");
            if (x->ignoreNulls) flags << QStringLiteral("ignore nulls");
            if (x->foreign) flags << QStringLiteral("foreign");
            QString line = fields.join(QStringLiteral(", "));
            if (!flags.isEmpty()) line += QStringLiteral("; ") + flags.join(QStringLiteral(", "));
            out_ << "  index " << lineText(x->name) << ": " << lineText(line) << '\n';
        }
        return;
    }
}

void SchemaTextWriter::writeObjects(const SchemaObjects& objects) {
    writeLinks(objects);
    writeRelationships(objects);
    writeQueries(objects);
    writeProject(objects);
    writeReferences(objects);
    writeModules(objects);
    writeMacros(objects);
    writeForms(objects, schema::kObjectForms);
    writeForms(objects, schema::kObjectReports);
}

void SchemaTextWriter::writeLinks(const SchemaObjects& objects) {
    if (!objects.known(schema::kObjectLinks) || failed(objects, schema::kObjectLinks, "links")) {
        return;
    }
    for (const schema::SchemaLink* l :
         sorted(objects.links, [](const schema::SchemaLink& x) { return x.name; })) {
        out_ << "link " << lineText(l->name) << '\n';
        fact("kind", l->kind());
        if (!l->database.isEmpty()) fact("database", l->database);
        if (!l->connect.isEmpty()) fact("connect", l->connect);
        fact("source table", l->sourceTable);
    }
}

void SchemaTextWriter::writeRelationships(const SchemaObjects& objects) {
    if (!objects.known(schema::kObjectRelationships) ||
        failed(objects, schema::kObjectRelationships, "relationships")) {
        return;
    }
    for (const schema::SchemaRelationship* r : sorted(
             objects.relationships, [](const schema::SchemaRelationship& x) { return x.name; })) {
        out_ << "relationship " << lineText(r->name) << '\n';
        fact("table", r->table);
        fact("foreign table", r->foreignTable);
        for (const schema::SchemaRelationshipField& f : r->fields) {
            fact("field", f.name + QStringLiteral(" = ") + f.foreignName);
        }
        fact("enforced", yesNo(r->enforced()));
        fact("cascade updates", yesNo(r->cascadeUpdates()));
        fact("cascade deletes", yesNo(r->cascadeDeletes()));
        fact("cascade null", yesNo(r->cascadeNull()));
        fact("one to one", yesNo(r->oneToOne()));
        fact("join", r->join());
    }
}

void SchemaTextWriter::writeQueries(const SchemaObjects& objects) {
    if (!objects.known(schema::kObjectQueries) ||
        failed(objects, schema::kObjectQueries, "queries")) {
        return;
    }
    for (const schema::SchemaQuery* q :
         sorted(objects.queries, [](const schema::SchemaQuery& x) { return x.name; })) {
        out_ << "query " << lineText(q->name) << '\n';
        const QString type = schema::SchemaQuery::typeName(q->type);
        fact("type", type.isEmpty() ? QString::number(q->type) : type);
        if (q->system) fact("system", yesNo(true));
        if (!q->connect.isEmpty()) fact("connect", q->connect);
        if (!q->failure.isEmpty()) {
            out_ << "  error: " << shown(q->failure) << '\n';
        } else {
            block("sql", q->sql);
        }
    }
}

void SchemaTextWriter::writeProject(const SchemaObjects& objects) {
    const bool known =
        objects.known(schema::kObjectModules) || objects.known(schema::kObjectReferences);
    if (!known || !objects.vbaProject) return;
    const schema::SchemaVbaProject& p = *objects.vbaProject;
    out_ << "project " << lineText(p.name) << '\n';
    if (!p.description.isEmpty()) fact("description", p.description);
    if (!p.helpFile.isEmpty()) fact("help file", p.helpFile);
    if (p.helpContext != 0) fact("help context", QString::number(p.helpContext));
    if (!p.constants.isEmpty()) fact("constants", p.constants);
    if (!p.hasSource) fact("source", QStringLiteral("none (compiled)"));
}

void SchemaTextWriter::writeReferences(const SchemaObjects& objects) {
    if (!objects.known(schema::kObjectReferences) ||
        failed(objects, schema::kObjectReferences, "references")) {
        return;
    }
    // Their order is the order VBA resolves names in: kept as a fact.
    std::vector<std::pair<const schema::SchemaReference*, std::size_t>> refs;
    for (std::size_t i = 0; i < objects.references.size(); ++i) {
        refs.emplace_back(&objects.references[i], i + 1);
    }
    std::stable_sort(refs.begin(), refs.end(), [](const auto& a, const auto& b) {
        return before(a.first->name, b.first->name);
    });
    for (const auto& [r, priority] : refs) {
        out_ << "reference " << lineText(r->name) << '\n';
        fact("kind", r->kind);
        fact("priority", QString::number(priority));
        if (!r->guid.isEmpty()) fact("guid", r->guid);
        if (!r->version.isEmpty()) fact("version", r->version);
        if (r->pathCompared() && !r->path.isEmpty()) fact("path", r->path);
    }
}

void SchemaTextWriter::writeMacros(const SchemaObjects& objects) {
    if (!objects.known(schema::kObjectMacros) || failed(objects, schema::kObjectMacros, "macros")) {
        return;
    }
    for (const schema::SchemaMacro* m :
         sorted(objects.macros, [](const schema::SchemaMacro& x) { return x.name; })) {
        out_ << "macro " << lineText(m->name) << '\n';
        if (!m->failure.isEmpty()) {
            out_ << "  error: " << shown(m->failure) << '\n';
        } else {
            block("lines", compare::MacroComparer::linesOf(*m).join(QLatin1Char('\n')));
        }
    }
    for (const schema::SchemaDataMacro* m :
         sorted(objects.dataMacros, [](const schema::SchemaDataMacro& x) {
             return x.table + QLatin1Char('.') + x.name;
         })) {
        out_ << "datamacro " << lineText(m->table + QLatin1Char('.') + m->name) << '\n';
        QString failure = m->failure;
        QStringList lines;
        if (failure.isEmpty()) {
            try {
                lines = schema::MacroText::fromXml(m->xml);
            } catch (const schema::MacroTextError& e) {
                failure = e.text();
            }
        }
        if (!failure.isEmpty()) {
            out_ << "  error: " << shown(failure) << '\n';
        } else {
            block("lines", lines.join(QLatin1Char('\n')));
        }
    }
}

void SchemaTextWriter::writeModules(const SchemaObjects& objects) {
    if (!objects.known(schema::kObjectModules) ||
        failed(objects, schema::kObjectModules, "modules")) {
        return;
    }
    for (const schema::SchemaModule* m :
         sorted(objects.modules, [](const schema::SchemaModule& x) { return x.name; })) {
        out_ << "module " << lineText(m->name) << '\n';
        fact("kind", m->kind);
        if (!m->failure.isEmpty()) {
            out_ << "  error: " << shown(m->failure) << '\n';
        } else if (!m->hasSource) {
            fact("source", QStringLiteral("none (compiled)"));
        } else {
            block("code", m->code);
        }
    }
}

void SchemaTextWriter::writeForms(const SchemaObjects& objects, schema::ObjectKind kind) {
    const bool forms = kind == schema::kObjectForms;
    if (!objects.known(kind) || failed(objects, kind, forms ? "forms" : "reports")) return;
    const auto properties = [this](const std::vector<schema::SchemaFormProperty>& list,
                                   const char* indent, bool own) {
        for (const schema::SchemaFormProperty& p : list) {
            if (compare::isNoiseProperty(p.name, own)) continue;
            out_ << indent << lineText(p.name) << ": " << lineText(p.value) << '\n';
        }
    };
    for (const schema::SchemaForm* f : sorted(forms ? objects.forms : objects.reports,
                                              [](const schema::SchemaForm& x) { return x.name; })) {
        out_ << (forms ? "form " : "report ") << lineText(f->name) << '\n';
        if (!f->failure.isEmpty()) {
            out_ << "  error: " << shown(f->failure) << '\n';
            continue;
        }
        if (!f->decoded) {
            fact("design", f->fingerprint);
            continue;
        }
        properties(f->properties, "  ", true);
        for (const schema::SchemaControl& c : f->controls) {
            QString place = c.type;
            if (!c.section.isEmpty()) place += QStringLiteral(" in ") + c.section;
            if (!c.parent.isEmpty()) place += QStringLiteral(", in ") + c.parent;
            out_ << "  control " << lineText(c.name) << ": " << lineText(place) << '\n';
            properties(c.properties, "    ", false);
        }
    }
}

}  // namespace cli
