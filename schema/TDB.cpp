#include "schema/TDB.h"

#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/dao/DaoTableDef.h"
#include "schema/DaoFieldLookup.h"
#include "schema/DaoObjectReader.h"

namespace schema {

using automation::AutomationError;
using automation::Variant;

namespace {

const QString kAdo = QStringLiteral("ADO");
const QString kDao = QStringLiteral("DAO");

// Trims spaces and control characters from both ends.
QString trimmedControl(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20) ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

}  // namespace

bool TDB::CreateEngine() {
    return UseDao ? createDaoEngine() : createAdoEngine();
}

bool TDB::createAdoEngine() {
    try {
        Engine = automation::createOleObject(QStringLiteral("ADODB.Connection"));
        QString s = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + FileName +
                    QStringLiteral(";") + QStringLiteral("Persist Security Info=true");
        if (!ConnectOptions.isEmpty()) {
            s += QStringLiteral(";Jet OLEDB:Database Password=") + ConnectOptions;
        }
        Engine.put(QStringLiteral("ConnectionString"), s);
        SetConnectionString(Engine.get(QStringLiteral("ConnectionString")).toText());
        Database = Engine;
        EngineKind = kAdo;
        return true;
    } catch (const AutomationError&) {
        return false;
    }
}

bool TDB::createDaoEngine() {
    bool created = false;
    if (Engine.isEmpty()) {
        try {
            Engine = automation::createOleObject(QStringLiteral("DAO.DBEngine.36"));
            EngineKind = kDao;
            EngineVersion = QStringLiteral("36");
            created = true;
        } catch (const AutomationError&) {
        }
    }
    if (Engine.isEmpty()) {
        try {
            Engine = automation::createOleObject(QStringLiteral("DAO.DBEngine.35"));
            EngineKind = kDao;
            EngineVersion = QStringLiteral("35");
            created = true;
        } catch (const AutomationError&) {
        }
    }
    return created;
}

void TDB::SetConnectionString(const QString& value) {
    ConnectionString = value;
}

void TDB::OpenDatabase(const QString& name, bool options, bool readOnly, const QString& connect) {
    if (EngineKind == kAdo) {
        if (!trimmedControl(ConnectionString).isEmpty()) {
            Engine.call(QStringLiteral("Open"), {ConnectionString});
            DatabaseName = Engine.get(QStringLiteral("DefaultDatabase")).toText();
        }
        Database = Engine;
        return;
    }
    std::vector<Variant> args{name, options, readOnly, connect};
    if (!Password.isEmpty()) args.emplace_back(Password);
    Variant opened = Engine.call(QStringLiteral("OpenDatabase"), args);
    QString openedName = opened.get(QStringLiteral("Name")).toText();
    Database = opened;
    DatabaseName = openedName;
}

Variant TDB::openCatalog() const {
    Variant catalog = automation::createOleObject(QStringLiteral("ADOX.Catalog"));
    catalog.put(QStringLiteral("ActiveConnection"), ConnectionString);
    return catalog;
}

void TDB::GetTableNames(StringList& list, std::int64_t attributeMask) {
    const QString tables = QStringLiteral("Tables");
    const QString name = QStringLiteral("Name");
    if (EngineKind == kAdo) {
        Variant catalog = openCatalog();  // released when this call ends
        std::int64_t n = catalog.get(tables).get(QStringLiteral("Count")).toInt();
        for (std::int64_t i = 0; i < n; ++i) {
            if (attributeMask == 0) {
                if (catalog.get(tables, i).get(QStringLiteral("Type")).toText() ==
                    QLatin1String("TABLE")) {
                    list.Add(catalog.get(tables, i).get(name).toText());
                }
            } else {
                list.Add(catalog.get(tables, i).get(name).toText());
            }
        }
        return;
    }
    const QString tableDefs = QStringLiteral("TableDefs");
    std::int64_t n = Database.get(tableDefs).get(QStringLiteral("Count")).toInt();
    for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t a = Database.get(tableDefs, i).get(QStringLiteral("Attributes")).toInt();
        bool take = attributeMask == 0 ? a == 0 : (a & attributeMask) != 0;
        if (take) list.Add(Database.get(tableDefs, i).get(name).toText());
    }
}

void TDB::GetFieldNames(StringList& list, const QString& tableName) {
    if (EngineKind == kAdo) {
        const QString tables = QStringLiteral("Tables");
        const QString columns = QStringLiteral("Columns");
        Variant catalog = openCatalog();
        std::int64_t n =
            catalog.get(tables, tableName).get(columns).get(QStringLiteral("Count")).toInt();
        for (std::int64_t i = 0; i < n; ++i) {
            list.Add(catalog.get(tables, tableName)
                         .get(columns, i)
                         .get(QStringLiteral("Name"))
                         .toText());
        }
        return;
    }
    if (EngineKind != kDao) return;
    const Variant found = Database.get(QStringLiteral("TableDefs"), tableName);
    if (auto* table =
            found.isObject() ? dynamic_cast<dao::DaoTableDef*>(found.toObject().get()) : nullptr) {
        // The engine's own table: the names of its Fields, without making a
        // Field object for each.
        for (const QString& name : table->fieldNames()) list.Add(name);
        return;
    }
    const int n = GetFieldCount(tableName);
    if (n <= 0) return;
    // The engine gives the same TableDef object for the same name every
    // time, so it is looked up once for all the fields.
    const Variant table = Database.get(QStringLiteral("TableDefs"), tableName);
    for (int i = 0; i < n; ++i) {
        Variant field = table.get(QStringLiteral("Fields"), i);
        list.Add(GetObjectName(field));
    }
}

int TDB::GetFieldCount(const QString& tableName) {
    return static_cast<int>(Database.get(QStringLiteral("TableDefs"), tableName)
                                .get(QStringLiteral("Fields"))
                                .get(QStringLiteral("Count"))
                                .toInt());
}

QString TDB::GetFieldProperty(const QString& tableName, const QString& fieldName,
                              const QString& propertyName) {
    QString result;
    // The field is looked up as TableDefs(tableName).Fields(fieldName) and
    // remembered for the next lookups of the same names.
    if (!fieldLookup_) fieldLookup_ = std::make_shared<DaoFieldLookup>();
    if (fieldLookup_->find(Database, tableName, fieldName)) {
        // The engine's own properties, scanned exactly as GetPropertyValue
        // scans them late-bound.
        result = fieldLookup_->read(propertyName);
    } else {
        result = GetPropertyValue(fieldLookup_->field(), propertyName);
    }
    return result;
}

void TDB::GetFieldProperties(const QString& tableName, const QString& fieldName,
                             std::span<const QString* const> propertyNames,
                             std::span<QString> texts, std::size_t& read) {
    read = 0;
    if (propertyNames.empty()) return;
    // The field is looked up once for all of them, as GetFieldProperty
    // would find it for each.
    if (!fieldLookup_) fieldLookup_ = std::make_shared<DaoFieldLookup>();
    if (fieldLookup_->find(Database, tableName, fieldName)) {
        for (; read < propertyNames.size(); ++read) {
            texts[read] = fieldLookup_->read(*propertyNames[read]);
        }
    } else {
        for (; read < propertyNames.size(); ++read) {
            texts[read] = GetPropertyValue(fieldLookup_->field(), *propertyNames[read]);
        }
    }
}

TextFingerprint TDB::KnownPropertiesFingerprint(const QString& tableName, const QString& fieldName,
                                                std::span<const QString* const> propertyNames) {
    if (!fieldLookup_) return {};
    return fieldLookup_->known(Database, tableName, fieldName, propertyNames);
}

QString TDB::GetPropertyValue(const Variant& obj, const QString& propertyName) {
    QString result;
    const QString properties = QStringLiteral("Properties");
    std::int64_t n = obj.get(properties).get(QStringLiteral("Count")).toInt();
    for (std::int64_t i = 0; i < n; ++i) {
        if (obj.get(properties, i).get(QStringLiteral("Name")).toText() == propertyName) {
            QString value = obj.get(properties, i).get(QStringLiteral("Value")).toText();
            if (!value.isEmpty()) {
                result = value;
                break;
            }
        }
    }
    return result;
}

QString TDB::GetObjectName(const Variant& obj) {
    return obj.get(QStringLiteral("Name")).toText();
}

void TDB::GetQueryNames(StringList& list, std::int64_t typeMask) {
    const QString queryDefs = QStringLiteral("QueryDefs");
    std::int64_t n = Database.get(queryDefs).get(QStringLiteral("Count")).toInt();
    for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t t = Database.get(queryDefs, i).get(QStringLiteral("Type")).toInt();
        bool take = typeMask == 0 ? t == 0 : (t & typeMask) != 0;
        if (take) list.Add(Database.get(queryDefs, i).get(QStringLiteral("Name")).toText());
    }
}

void TDB::GetObjects(ObjectKinds kinds, SchemaObjects& out) {
    if (EngineKind != kDao || kinds == 0) return;
    StringList tables;
    if (kinds & kObjectIndexes) GetTableNames(tables, 0);
    DaoObjectReader(Database).read(kinds, tables, out);
}

}  // namespace schema
