#pragma once

#include <QString>
#include <memory>

#include "platform/automation/Variant.h"
#include "schema/SchemaSource.h"
#include "schema/StringList.h"

namespace schema {

class DaoFieldLookup;

// One connection to one Access database, through DAO or through an ADO
// connection with the Jet OLE DB provider. It keeps the engine objects and
// answers the questions the comparison asks. Every question goes to the
// engine; only the field whose property was read last is remembered, so
// that the property lookups of one field find it once.
class TDB : public SchemaSource {
public:
    TDB() = default;
    ~TDB() override = default;  // drops the references; the engine objects go with the last one
    TDB(const TDB&) = delete;
    TDB& operator=(const TDB&) = delete;

    QString ConnectionString;
    bool UseDao = false;
    automation::Variant Database;
    automation::Variant Engine;
    QString EngineKind;
    QString EngineVersion;
    QString FileName;
    QString ConnectOptions;
    // Set by the caller that has the password itself (the database dialog,
    // the command line): when not empty, the DAO path hands it to the engine
    // whole, beside the connect text, so that a password holding ";" or "="
    // still matches. The connect text stays as the caller gives it.
    QString Password;

    bool CreateEngine();
    void SetConnectionString(const QString& value);
    void OpenDatabase(const QString& name, bool options, bool readOnly, const QString& connect);

    void GetTableNames(StringList& list, std::int64_t attributeMask) override;
    void GetFieldNames(StringList& list, const QString& tableName) override;
    int GetFieldCount(const QString& tableName);
    QString GetFieldProperty(const QString& tableName, const QString& fieldName,
                             const QString& propertyName) override;
    void GetFieldProperties(const QString& tableName, const QString& fieldName,
                            std::span<const QString* const> propertyNames, std::span<QString> texts,
                            std::size_t& read) override;
    void GetQueryNames(StringList& list, std::int64_t typeMask) override;
    // Through DAO only; an ADO connection knows none of them.
    void GetObjects(ObjectKinds kinds, SchemaObjects& out) override;
    QString GetPropertyValue(const automation::Variant& obj, const QString& propertyName);
    TextFingerprint KnownPropertiesFingerprint(
        const QString& tableName, const QString& fieldName,
        std::span<const QString* const> propertyNames) override;
    QString GetObjectName(const automation::Variant& obj);

private:
    bool createAdoEngine();
    bool createDaoEngine();
    automation::Variant openCatalog() const;

    std::shared_ptr<DaoFieldLookup> fieldLookup_;  // made on the first property lookup
};

}  // namespace schema
