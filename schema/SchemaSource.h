#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "schema/SchemaObjects.h"
#include "schema/StringList.h"
#include "schema/TextFingerprint.h"

namespace schema {

// What the trees read of one database: its name, its table names, each
// table's field names, one property text at a time, and its query names.
// An open connection (TDB) answers by asking its engine; a loaded snapshot
// answers from what it recorded, failures included, so that both give the
// same trees and fail at the same question.
class SchemaSource {
public:
    virtual ~SchemaSource() = default;

    // The name the root nodes show.
    QString DatabaseName;

    // Each list operation appends to `list`; the caller clears it first.
    virtual void GetTableNames(StringList& list, std::int64_t attributeMask) = 0;
    virtual void GetFieldNames(StringList& list, const QString& tableName) = 0;
    // The property's value as text; empty when the field has no such
    // property or its value is empty. A null value fails.
    virtual QString GetFieldProperty(const QString& tableName, const QString& fieldName,
                                     const QString& propertyName) = 0;
    // The texts of those properties of that field, exactly as
    // GetFieldProperty gives them one after the other: texts[i] for
    // propertyNames[i], the two of the same length. A failure ends the
    // reads where GetFieldProperty would have failed and passes on; `read`
    // then tells how many texts came before it.
    virtual void GetFieldProperties(const QString& tableName, const QString& fieldName,
                                    std::span<const QString* const> propertyNames,
                                    std::span<QString> texts, std::size_t& read) {
        for (read = 0; read < propertyNames.size(); ++read) {
            texts[read] = GetFieldProperty(tableName, fieldName, *propertyNames[read]);
        }
    }
    // A fingerprint of the texts GetFieldProperty gave before for exactly
    // those properties of that field, each under its name; the same from
    // two sources means the same texts. Unknown unless every one of them,
    // and no other, was read and kept (never read, a failed read, or a
    // source that keeps none). Asks nothing of the engine that
    // GetFieldProperty would not, reads no value and never fails.
    virtual TextFingerprint KnownPropertiesFingerprint(
        const QString& tableName, const QString& fieldName,
        std::span<const QString* const> propertyNames) {
        (void)tableName;
        (void)fieldName;
        (void)propertyNames;
        return {};
    }
    virtual void GetQueryNames(StringList& list, std::int64_t typeMask) = 0;
    // The deeper objects of those kinds: indexes, relationships, linked
    // tables, saved queries. A kind the source cannot tell stays out of
    // `out.read` (unknown); a kind whose reading fails keeps the failure in
    // `out.failures`. The default knows none.
    virtual void GetObjects(ObjectKinds kinds, SchemaObjects& out) {
        (void)kinds;
        (void)out;
    }

protected:
    SchemaSource() = default;
    SchemaSource(const SchemaSource&) = default;
    SchemaSource& operator=(const SchemaSource&) = default;
};

}  // namespace schema
