#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <span>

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
    // The fingerprints of the texts GetFieldProperty gave before for those
    // properties of that field: `known[i]` for `propertyNames[i]`, the two
    // of the same length. A fingerprint is unknown when the text was never
    // read, its read failed, or the source keeps none. Asks nothing of the
    // engine that GetFieldProperty would not, reads no value and never
    // fails.
    virtual void KnownPropertyFingerprints(const QString& tableName, const QString& fieldName,
                                           std::span<const QString* const> propertyNames,
                                           std::span<TextFingerprint> known) {
        (void)tableName;
        (void)fieldName;
        (void)propertyNames;
        std::fill(known.begin(), known.end(), TextFingerprint{});
    }
    // The same for one property.
    TextFingerprint KnownPropertyFingerprint(const QString& tableName, const QString& fieldName,
                                             const QString& propertyName) {
        const QString* names[] = {&propertyName};
        TextFingerprint known[1];
        KnownPropertyFingerprints(tableName, fieldName, names, known);
        return known[0];
    }
    virtual void GetQueryNames(StringList& list, std::int64_t typeMask) = 0;

protected:
    SchemaSource() = default;
    SchemaSource(const SchemaSource&) = default;
    SchemaSource& operator=(const SchemaSource&) = default;
};

}  // namespace schema
