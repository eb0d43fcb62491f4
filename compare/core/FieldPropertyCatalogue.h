#pragma once

#include <QString>
#include <array>

#include "compare/core/TFieldProperty.h"
#include "schema/SchemaSource.h"
#include "schema/StringList.h"

namespace compare {

// The twelve field properties the comparison looks at, in the order their
// lines appear under a field, indexed 1 to 12. The main window owns one and
// the options dialog edits its flags; the command-line front end uses one of
// its own.
class FieldPropertyCatalogue {
public:
    static constexpr int kCount = 12;

    // Starts with the defaults, as the main window writes them when shown.
    FieldPropertyCatalogue();

    // Writes all twelve names, captions and flags: Type and Size shown and
    // compared, the others neither.
    void WriteDefaults();

    // Entry by its 1-based index; any other index fails with std::out_of_range.
    TFieldProperty& operator[](int index);
    const TFieldProperty& operator[](int index) const;

    // The name of the control a "DisplayControl" code stands for; empty for
    // any code outside the known four.
    static QString DisplayControlName(const QString& code);

    // Appends "Caption: value" for every shown entry, in catalogue order.
    void GetPropertyLines(schema::SchemaSource& db, const QString& tableName,
                          const QString& fieldName, schema::StringList& lines) const;

    // Appends "Caption: a [b]" for every compared entry whose values differ
    // between dbA (a) and dbB (b), in catalogue order.
    void GetPropertyDiffs(schema::SchemaSource& dbA, schema::SchemaSource& dbB,
                          const QString& tableName, const QString& fieldName,
                          schema::StringList& diffs) const;

private:
    std::array<TFieldProperty, kCount> entries_;
};

}  // namespace compare
