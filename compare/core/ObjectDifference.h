#pragma once

#include <QString>
#include <vector>

#include "schema/ObjectKinds.h"

namespace compare {

// One property of an object that the two databases hold differently.
struct ObjectChange {
    QString what;    // "fields", "unique", "SQL", ...
    QString source;  // its value in the source
    QString target;  // and in the target
};

// An index, relationship, linked table or query that one database lacks or
// holds differently: a typed record that the trees and every report render.
struct ObjectDifference {
    enum class Presence { OnlyInSource, OnlyInTarget, Changed };

    schema::ObjectKind kind = schema::kObjectIndexes;
    Presence presence = Presence::Changed;
    QString table;  // an index's table; empty for the other kinds
    QString name;
    // Changed only: the names as the target spells them (letter case may
    // differ), for the target's tree.
    QString targetTable;
    QString targetName;
    std::vector<ObjectChange> changes;  // Changed only
    // An index only one side has that is its table's primary key: the
    // trees show it with a key, as the structure does.
    bool primary = false;
    // A query: whether it is a select query in the source, and in the
    // target (the trees show select queries under "Views", the others under
    // "Queries"). Set for the sides that have it.
    bool sourceSelect = false;
    bool targetSelect = false;

    // Adds a change of `what` when the two texts differ.
    void compareText(const QString& what, const QString& source, const QString& target) {
        if (source != target) changes.push_back({what, source, target});
    }
    void compareFlag(const QString& what, bool source, bool target) {
        if (source != target) changes.push_back({what, flagText(source), flagText(target)});
    }
    // "True" or "False", as the field properties show a flag.
    static QString flagText(bool value) {
        return value ? QStringLiteral("True") : QStringLiteral("False");
    }

    // "index", "relationship", "link", "query".
    static QString kindName(schema::ObjectKind kind);
    // "indexes", "relationships", "links", "queries", as --objects names them.
    static QString kindsName(schema::ObjectKind kind);
};

}  // namespace compare
