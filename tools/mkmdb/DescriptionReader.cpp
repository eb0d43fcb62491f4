#include "tools/mkmdb/DescriptionReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "tools/mkmdb/FormDescriptionReader.h"
#include "tools/mkmdb/TableGenerator.h"
#include "tools/mkmdb/VbaDescriptionReader.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {

// Reads one JSON object, remembering its path for error messages and
// rejecting unknown keys (a typo should not silently do nothing).
class Node {
public:
    Node(const QJsonObject& o, QString path, const QString& origin)
        : o_(o), path_(std::move(path)), origin_(origin) {}

    [[noreturn]] void fail(const QString& key, const QString& what) const {
        throw WriteError(QStringLiteral("%1: %2%3: %4")
                             .arg(origin_, path_, key.isEmpty() ? QString() : "." + key, what));
    }
    bool has(const char* key) const {
        seen_.insert(QLatin1String(key));
        return o_.contains(QLatin1String(key));
    }
    QJsonValue value(const char* key) const {
        has(key);
        return o_.value(QLatin1String(key));
    }
    QString string(const char* key, const QString& fallback = QString()) const {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull()) return fallback;
        if (!v.isString()) fail(QLatin1String(key), QStringLiteral("expected text"));
        return v.toString();
    }
    bool boolean(const char* key, bool fallback = false) const {
        const QJsonValue v = value(key);
        if (v.isUndefined()) return fallback;
        if (!v.isBool()) fail(QLatin1String(key), QStringLiteral("expected true or false"));
        return v.toBool();
    }
    int64_t integer(const char* key, int64_t fallback = 0) const {
        const QJsonValue v = value(key);
        if (v.isUndefined()) return fallback;
        if (v.isString()) {
            bool ok = false;
            const qlonglong n = v.toString().toLongLong(&ok, 0);
            if (ok) return n;
        }
        if (!v.isDouble() || std::floor(v.toDouble()) != v.toDouble())
            fail(QLatin1String(key), QStringLiteral("expected an integer"));
        return int64_t(v.toDouble());
    }
    QStringList strings(const char* key) const {
        const QJsonValue v = value(key);
        if (v.isUndefined()) return {};
        if (v.isString()) return {v.toString()};
        if (!v.isArray()) fail(QLatin1String(key), QStringLiteral("expected a list of texts"));
        QStringList out;
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isString()) fail(QLatin1String(key), QStringLiteral("expected a list of texts"));
            out.append(e.toString());
        }
        return out;
    }
    QJsonArray array(const char* key) const {
        const QJsonValue v = value(key);
        if (v.isUndefined()) return {};
        if (!v.isArray()) fail(QLatin1String(key), QStringLiteral("expected a list"));
        return v.toArray();
    }
    Node child(const QJsonValue& v, const QString& path) const {
        if (!v.isObject())
            throw WriteError(QStringLiteral("%1: %2: expected an object").arg(origin_, path));
        return Node(v.toObject(), path, origin_);
    }
    void checkKeys() const {
        for (auto it = o_.begin(); it != o_.end(); ++it) {
            if (!seen_.contains(it.key())) fail(it.key(), QStringLiteral("unknown key"));
        }
    }
    const QString& path() const { return path_; }
    const QString& origin() const { return origin_; }
    const QJsonObject& object() const { return o_; }

private:
    QJsonObject o_;
    QString path_;
    QString origin_;
    mutable QSet<QString> seen_;
};

ColumnType typeFrom(const Node& n, const QString& key, const QString& text) {
    const auto t = columnTypeFromName(text);
    if (!t) n.fail(key, QStringLiteral("unknown type \"%1\"").arg(text));
    return *t;
}

// A JSON value as a cell value. Objects give long or binary values:
// {"hex": "00ff"}, {"repeat": "abc", "times": 1000}, {"repeatHex": "00ff", "times": 10}.
CellValue cellFrom(const QJsonValue& v, const Node& where, const QString& key) {
    if (v.isNull() || v.isUndefined()) return {};
    if (v.isBool()) return v.toBool();
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::fabs(d) < 9.0e15) return int64_t(d);
        return d;
    }
    if (v.isObject()) {
        const Node n(v.toObject(), where.path() + "." + key, where.origin());
        CellValue out;
        if (n.has("hex")) {
            out = QByteArray::fromHex(n.string("hex").toLatin1());
        } else if (n.has("repeat")) {
            out = n.string("repeat").repeated(qsizetype(n.integer("times", 1)));
        } else if (n.has("repeatHex")) {
            out = QByteArray::fromHex(n.string("repeatHex").toLatin1())
                      .repeated(qsizetype(n.integer("times", 1)));
        } else {
            n.fail(
                QString(),
                QStringLiteral(
                    "expected {\"hex\"}, {\"repeat\", \"times\"} or {\"repeatHex\", \"times\"}"));
        }
        n.has("times");
        n.checkKeys();
        return out;
    }
    where.fail(key, QStringLiteral("unsupported value"));
}

QList<PropertyDesc> propertiesFrom(const Node& parent, const char* key) {
    const QJsonValue v = parent.value(key);
    QList<PropertyDesc> out;
    if (v.isUndefined()) return out;
    const QString path = parent.path() + "." + QLatin1String(key);
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.append(PropertyDesc::standard(it.key(), cellFrom(it.value(), parent, it.key())));
        return out;
    }
    if (!v.isArray())
        parent.fail(QLatin1String(key), QStringLiteral("expected an object or a list"));
    const QJsonArray a = v.toArray();
    for (int i = 0; i < a.size(); ++i) {
        const Node n = parent.child(a.at(i), QStringLiteral("%1[%2]").arg(path).arg(i));
        PropertyDesc p =
            PropertyDesc::standard(n.string("name"), cellFrom(n.value("value"), n, "value"));
        if (p.name.isEmpty()) n.fail("name", QStringLiteral("missing"));
        if (n.has("type")) p.type = typeFrom(n, "type", n.string("type"));
        p.ddl = n.boolean("ddl", true);
        n.checkKeys();
        out.append(p);
    }
    return out;
}

QList<ColumnDesc> columnsFrom(const Node& parent) {
    QList<ColumnDesc> out;
    const QJsonArray a = parent.array("columns");
    for (int i = 0; i < a.size(); ++i) {
        const Node n =
            parent.child(a.at(i), QStringLiteral("%1.columns[%2]").arg(parent.path()).arg(i));
        ColumnDesc c;
        c.name = n.string("name");
        c.deleted = n.boolean("deleted");
        if (c.name.isEmpty() && !c.deleted) n.fail("name", QStringLiteral("missing"));
        c.type = typeFrom(n, "type", n.string("type", QStringLiteral("Text")));
        c.size = int(n.integer("size", 0));
        c.number = int(n.integer("number", -1));
        c.autoNumber = n.boolean("autoNumber");
        c.fixedLength = n.boolean("fixedLength");
        c.hyperlink = n.boolean("hyperlink");
        c.unicodeCompression = n.boolean("unicodeCompression", true);
        c.precision = int(n.integer("precision", c.precision));
        c.scale = int(n.integer("scale", c.scale));
        c.properties = propertiesFrom(n, "properties");
        c.propertyBlocks = int(n.integer("propertyBlocks", 1));
        n.checkKeys();
        out.append(c);
    }
    return out;
}

QList<QList<CellValue>> rowsFrom(const Node& t, const QList<ColumnDesc>& columns) {
    QStringList live;
    for (const ColumnDesc& c : columns) {
        if (!c.deleted) live.append(c.name);
    }
    QList<QList<CellValue>> out;
    const QJsonArray a = t.array("rows");
    for (int i = 0; i < a.size(); ++i) {
        const QString key = QStringLiteral("rows[%1]").arg(i);
        QList<CellValue> row(live.size());
        if (a.at(i).isArray()) {
            const QJsonArray values = a.at(i).toArray();
            if (values.size() != live.size())
                t.fail(
                    key,
                    QStringLiteral("%1 values for %2 columns").arg(values.size()).arg(live.size()));
            for (int c = 0; c < values.size(); ++c) row[c] = cellFrom(values.at(c), t, key);
        } else if (a.at(i).isObject()) {
            const QJsonObject o = a.at(i).toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                const int c = int(live.indexOf(it.key()));
                if (c < 0) t.fail(key, QStringLiteral("no column \"%1\"").arg(it.key()));
                row[c] = cellFrom(it.value(), t, key);
            }
        } else {
            t.fail(key, QStringLiteral("expected a list or an object"));
        }
        out.append(row);
    }
    return out;
}

// "columns": ["A", {"name": "B", "descending": true}]
IndexDesc indexFrom(const Node& n) {
    IndexDesc x;
    x.name = n.string("name");
    if (x.name.isEmpty()) n.fail("name", QStringLiteral("missing"));
    const QJsonArray columns = n.array("columns");
    for (int i = 0; i < columns.size(); ++i) {
        const QJsonValue v = columns.at(i);
        if (v.isString()) {
            x.columns.append({v.toString(), false});
            continue;
        }
        const Node c = n.child(v, QStringLiteral("%1.columns[%2]").arg(n.path()).arg(i));
        x.columns.append({c.string("name"), c.boolean("descending")});
        c.checkKeys();
    }
    if (x.columns.isEmpty()) n.fail("columns", QStringLiteral("missing"));
    x.primary = n.boolean("primary");
    x.unique = n.boolean("unique");
    x.ignoreNulls = n.boolean("ignoreNulls");
    x.required = n.boolean("required");
    n.checkKeys();
    return x;
}

// "attributes": a number (grbit) or a list of names.
RelationDesc relationFrom(const Node& n) {
    static const QList<QPair<QString, int32_t>> kAttributes = {
        {QStringLiteral("unique"), RelationDesc::kUnique},
        {QStringLiteral("dontEnforce"), RelationDesc::kDontEnforce},
        {QStringLiteral("inherited"), RelationDesc::kInherited},
        {QStringLiteral("updateCascade"), RelationDesc::kUpdateCascade},
        {QStringLiteral("deleteCascade"), RelationDesc::kDeleteCascade},
        {QStringLiteral("cascadeNull"), RelationDesc::kCascadeNull},
        {QStringLiteral("left"), RelationDesc::kLeftJoin},
        {QStringLiteral("right"), RelationDesc::kRightJoin},
    };
    RelationDesc r;
    r.name = n.string("name");
    if (r.name.isEmpty()) n.fail("name", QStringLiteral("missing"));
    r.table = n.string("table");
    r.foreignTable = n.string("foreignTable");
    if (r.table.isEmpty() || r.foreignTable.isEmpty())
        n.fail(QString(), QStringLiteral("table and foreignTable are needed"));
    for (const QJsonValue& v : n.array("fields")) {
        const QJsonArray pair = v.toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            n.fail("fields", QStringLiteral("expected [column, foreign column] pairs"));
        r.fields.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    const QJsonValue attributes = n.value("attributes");
    if (attributes.isArray()) {
        for (const QJsonValue& v : attributes.toArray()) {
            bool found = false;
            for (const auto& [name, bit] : kAttributes) {
                if (v.toString() == name) {
                    r.attributes |= bit;
                    found = true;
                }
            }
            if (!found)
                n.fail("attributes", QStringLiteral("unknown attribute \"%1\"").arg(v.toString()));
        }
    } else {
        r.attributes = int32_t(n.integer("attributes", 0));
    }
    r.deleted = n.boolean("deleted");
    n.checkKeys();
    return r;
}

MacroGridRowDesc gridRowFrom(const Node& n) {
    MacroGridRowDesc r;
    r.macroName = n.string("macroName");
    r.condition = n.string("condition");
    r.comment = n.string("comment");
    r.action = n.string("action");
    r.arguments = n.strings("arguments");
    n.checkKeys();
    return r;
}

MacroDesc macroFrom(const Node& n) {
    MacroDesc m;
    m.name = n.string("name");
    if (m.name.isEmpty()) n.fail("name", QStringLiteral("missing"));
    m.hasXml = n.has("xml");
    m.xml = n.string("xml");
    const QJsonArray grid = n.array("grid");
    for (int i = 0; i < grid.size(); ++i) {
        m.grid.append(
            gridRowFrom(n.child(grid.at(i), QStringLiteral("%1.grid[%2]").arg(n.path()).arg(i))));
    }
    m.columnsShown = int(n.integer("columnsShown", 0));
    m.cutBytes = int(n.integer("cutBytes", 0));
    m.inCatalog = n.boolean("inCatalog");
    n.checkKeys();
    return m;
}

TableDesc tableFrom(const Node& n) {
    TableDesc t;
    t.name = n.string("name");
    if (t.name.isEmpty()) n.fail("name", QStringLiteral("missing"));
    t.columns = columnsFrom(n);
    t.properties = propertiesFrom(n, "properties");
    t.system = n.boolean("system");
    t.hidden = n.boolean("hidden");
    t.temporary = n.boolean("temporary");
    t.extraFlags = uint32_t(n.integer("flags", 0));
    t.rows = rowsFrom(n, t.columns);
    for (const QJsonValue& v : n.array("overflowRows")) t.overflowRows.append(v.toInt());
    const QJsonArray indexes = n.array("indexes");
    for (int i = 0; i < indexes.size(); ++i) {
        t.indexes.append(indexFrom(
            n.child(indexes.at(i), QStringLiteral("%1.indexes[%2]").arg(n.path()).arg(i))));
    }
    const QString map = n.string("usageMap", QStringLiteral("auto"));
    if (map == QLatin1String("inline"))
        t.usageMap = UsageMapKind::Inline;
    else if (map == QLatin1String("reference"))
        t.usageMap = UsageMapKind::Reference;
    else if (map != QLatin1String("auto"))
        n.fail("usageMap", QStringLiteral("expected auto, inline or reference"));
    const QJsonArray dataMacros = n.array("dataMacros");
    for (int i = 0; i < dataMacros.size(); ++i) {
        const Node d =
            n.child(dataMacros.at(i), QStringLiteral("%1.dataMacros[%2]").arg(n.path()).arg(i));
        DataMacroDesc m{d.string("name"), d.string("xml")};
        if (m.name.isEmpty()) d.fail("name", QStringLiteral("missing"));
        d.checkKeys();
        t.dataMacros.append(m);
    }
    n.checkKeys();
    return t;
}

LinkDesc linkFrom(const Node& n) {
    LinkDesc l;
    l.name = n.string("name");
    if (l.name.isEmpty()) n.fail("name", QStringLiteral("missing"));
    const QString kind = n.string("kind", QStringLiteral("access"));
    if (kind == QLatin1String("odbc"))
        l.kind = LinkKind::Odbc;
    else if (kind != QLatin1String("access"))
        n.fail("kind", QStringLiteral("expected access or odbc"));
    l.database = n.string("database");
    l.connect = n.string("connect");
    l.foreignName = n.string("foreignName");
    l.columns = columnsFrom(n);
    l.properties = propertiesFrom(n, "properties");
    l.hidden = n.boolean("hidden");
    l.flags = uint32_t(n.integer("flags", 0));
    n.checkKeys();
    return l;
}

QueryDesc queryFrom(const Node& n) {
    static const QList<QPair<QString, QueryType>> kTypes = {
        {QStringLiteral("select"), QueryType::Select},
        {QStringLiteral("crosstab"), QueryType::Crosstab},
        {QStringLiteral("delete"), QueryType::Delete},
        {QStringLiteral("update"), QueryType::Update},
        {QStringLiteral("append"), QueryType::Append},
        {QStringLiteral("makeTable"), QueryType::MakeTable},
        {QStringLiteral("ddl"), QueryType::DDL},
        {QStringLiteral("passThrough"), QueryType::PassThrough},
        {QStringLiteral("union"), QueryType::Union},
    };
    QueryDesc q;
    q.name = n.string("name");
    if (q.name.isEmpty()) n.fail("name", QStringLiteral("missing"));
    const QString type = n.string("type", QStringLiteral("select"));
    bool found = false;
    for (const auto& [text, t] : kTypes) {
        if (type.compare(text, Qt::CaseInsensitive) == 0) {
            q.type = t;
            found = true;
        }
    }
    if (!found) n.fail("type", QStringLiteral("unknown query type \"%1\"").arg(type));
    q.parameters = n.strings("parameters");
    q.selectFlags = int(n.integer("selectFlags", 0));
    q.top = n.string("top");
    q.tables = n.strings("tables");
    q.joins = n.strings("joins");
    q.columns = n.strings("columns");
    q.pivot = n.string("pivot");
    q.targetDatabase = n.string("targetDatabase");
    const QJsonArray rows = n.array("rows");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Node r = n.child(rows[i], QStringLiteral("%1.rows[%2]").arg(n.path()).arg(i));
        QueryRowDesc row;
        row.attribute = int(r.integer("attribute", 0));
        row.expression = r.string("expression");
        row.flag = int(r.integer("flag", 0));
        row.name1 = r.string("name1");
        row.name2 = r.string("name2");
        r.checkKeys();
        q.rows.append(row);
    }
    q.where = n.string("where");
    q.groupBy = n.strings("groupBy");
    q.having = n.string("having");
    q.orderBy = n.strings("orderBy");
    q.target = n.string("target");
    q.sql = n.string("sql");
    q.connect = n.string("connect");
    q.hidden = n.boolean("hidden");
    q.extraFlags = uint32_t(n.integer("flags", 0));
    q.properties = propertiesFrom(n, "properties");
    n.checkKeys();
    return q;
}

}  // namespace

DatabaseDesc DescriptionReader::parse(const QByteArray& json, const QString& origin) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull())
        throw WriteError(QStringLiteral("%1: not valid JSON at offset %2: %3")
                             .arg(origin)
                             .arg(error.offset)
                             .arg(error.errorString()));
    if (!doc.isObject()) throw WriteError(origin + QStringLiteral(": expected a JSON object"));
    const Node root(doc.object(), QStringLiteral("$"), origin);
    DatabaseDesc s;
    const QString format = root.string("format", QStringLiteral("jet4"));
    if (format == QLatin1String("jet3"))
        s.version = JetVersion::Jet3;
    else if (format != QLatin1String("jet4"))
        root.fail("format", QStringLiteral("expected jet3 or jet4"));
    s.codePage = int(root.integer("codePage", s.codePage));
    s.sortOrder = int(root.integer("sortOrder", s.sortOrder));
    s.sortVersion = int(root.integer("sortVersion", s.sortVersion));
    if (root.has("created")) {
        const QString text = root.string("created");
        QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (!dt.isValid()) root.fail("created", QStringLiteral("expected yyyy-MM-ddTHH:mm:ss"));
        dt.setTimeZone(QTimeZone::utc());
        s.created = dt;
    }
    s.password = root.string("password");
    s.encodingKey = uint32_t(root.integer("encodingKey", 0));
    const QString encryption = root.string("aceEncryption", QStringLiteral("none"));
    static const std::pair<const char*, AceEncryption> kEncryptions[] = {
        {"none", AceEncryption::None},
        {"agile", AceEncryption::Agile},
        {"rc4-cryptoapi", AceEncryption::Rc4CryptoApi},
        {"rc4-cryptoapi-base", AceEncryption::Rc4CryptoApiBaseProvider},
        {"aes128-standard", AceEncryption::AesStandard128},
        {"aes192-standard", AceEncryption::AesStandard192},
        {"aes256-standard", AceEncryption::AesStandard256},
        {"aes128-compat-off", AceEncryption::AesCompatibilityOff128},
        {"aes192-compat-off", AceEncryption::AesCompatibilityOff192},
        {"aes256-compat-off", AceEncryption::AesCompatibilityOff256},
    };
    const auto known =
        std::find_if(std::begin(kEncryptions), std::end(kEncryptions),
                     [&](const auto& e) { return encryption == QLatin1String(e.first); });
    if (known == std::end(kEncryptions)) {
        QStringList names;
        for (const auto& e : kEncryptions) names.append(QString::fromLatin1(e.first));
        root.fail("aceEncryption",
                  QStringLiteral("expected one of %1").arg(names.join(QStringLiteral(", "))));
    }
    s.aceEncryption = known->second;
    s.accessVersion = root.string("accessVersion");
    s.databaseProperties = propertiesFrom(root, "databaseProperties");
    const QJsonArray tables = root.array("tables");
    for (int i = 0; i < tables.size(); ++i)
        s.tables.append(tableFrom(root.child(tables.at(i), QStringLiteral("$.tables[%1]").arg(i))));
    const QJsonArray links = root.array("links");
    for (int i = 0; i < links.size(); ++i)
        s.links.append(linkFrom(root.child(links.at(i), QStringLiteral("$.links[%1]").arg(i))));
    const QJsonArray queries = root.array("queries");
    for (int i = 0; i < queries.size(); ++i)
        s.queries.append(
            queryFrom(root.child(queries.at(i), QStringLiteral("$.queries[%1]").arg(i))));
    const QJsonArray relations = root.array("relations");
    for (int i = 0; i < relations.size(); ++i)
        s.relations.append(
            relationFrom(root.child(relations.at(i), QStringLiteral("$.relations[%1]").arg(i))));
    const QJsonArray macros = root.array("macros");
    for (int i = 0; i < macros.size(); ++i)
        s.macros.append(macroFrom(root.child(macros.at(i), QStringLiteral("$.macros[%1]").arg(i))));
    for (auto [key, designs] : {std::pair{"forms", &s.forms}, std::pair{"reports", &s.reports}}) {
        const QJsonArray list = root.array(key);
        for (int i = 0; i < list.size(); ++i) {
            const QString path = QStringLiteral("$.%1[%2]").arg(QLatin1String(key)).arg(i);
            const Node f = root.child(list.at(i), path);
            designs->append(FormDescriptionReader::read(f.object(), f.origin() + ": " + path));
        }
    }
    if (root.has("vbaProject")) {
        const Node v = root.child(root.value("vbaProject"), QStringLiteral("$.vbaProject"));
        s.vbaProject =
            VbaDescriptionReader::read(v.object(), v.origin() + QStringLiteral(": $.vbaProject"));
    }
    if (root.has("generate")) {
        const Node g = root.child(root.value("generate"), QStringLiteral("$.generate"));
        GeneratorOptions o;
        o.tables = int(g.integer("tables", o.tables));
        o.fields = int(g.integer("fields", o.fields));
        o.rows = int(g.integer("rows", o.rows));
        o.properties = g.boolean("properties", o.properties);
        o.prefix = g.string("prefix", o.prefix);
        g.checkKeys();
        s.tables += TableGenerator::tables(o);
    }
    root.checkKeys();
    return s;
}

DatabaseDesc DescriptionReader::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WriteError(QStringLiteral("%1: cannot read (%2)").arg(path, file.errorString()));
    return parse(file.readAll(), path);
}

}  // namespace mkmdb
