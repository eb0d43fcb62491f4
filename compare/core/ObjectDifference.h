#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "schema/ObjectKinds.h"

namespace compare {

// One property of an object that the two databases hold differently.
struct ObjectChange {
    QString what;    // "fields", "unique", "SQL", ...
    QString source;  // its value in the source
    QString target;  // and in the target
    // A text compared line by line (a module's code): its unified line
    // diff, as the comparison saw it (re-cased lines kept when case did not
    // count). Empty for the other changes; a query's SQL is diffed where
    // it is shown.
    QStringList lines = {};
    // A form's or report's change: the section or control it belongs to
    // (empty for the form's own properties) and the property's name (or
    // "type", "section", "parent"; empty when the control itself is on one
    // side only), so that the trees can show it within its design.
    QString control = {};
    QString property = {};
};

// An index, relationship, linked table, query, VBA module or reference, or
// the VBA project's own settings, that one database lacks or holds
// differently: a typed record that the trees and every report render.
struct ObjectDifference {
    enum class Presence { OnlyInSource, OnlyInTarget, Changed };

    schema::ObjectKind kind = schema::kObjectIndexes;
    Presence presence = Presence::Changed;
    QString table;  // an index's or a data macro's table; empty for the other kinds
    QString name;
    // Changed only: the names as the target spells them (letter case may
    // differ), for the target's tree.
    QString targetTable;
    QString targetName;
    std::vector<ObjectChange> changes;  // Changed only
    // An index only one side has that is its table's primary key: the
    // trees show it with a key, as the structure does.
    bool primary = false;
    // The VBA project's settings rather than one of its objects (kind
    // kObjectModules, or kObjectReferences when only those were compared);
    // name is the project's.
    bool project = false;
    // A module's kind ("standard", "class", "document", "designer") or a
    // reference's ("registered", ...), on the side that has it (the
    // source's when both do): the trees picture a module by it.
    QString objectKind;
    // A query whose SQL could not be read on either side (its "error"
    // change holds the engine's texts): shown as failed, not compared.
    bool failed = false;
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
    // Adds a "password" change when both connect strings have a password
    // fingerprint and they differ: both sides' texts say "differs", never
    // the password. Either fingerprint empty (no password, or one side is a
    // snapshot, which keeps none): nothing is told.
    static void comparePassword(ObjectDifference& d, const QString& source, const QString& target) {
        if (source.isEmpty() || target.isEmpty() || source == target) return;
        d.changes.push_back(
            {QStringLiteral("password"), QStringLiteral("differs"), QStringLiteral("differs")});
    }
    // "True" or "False", as the field properties show a flag.
    static QString flagText(bool value) {
        return value ? QStringLiteral("True") : QStringLiteral("False");
    }

    // "index", "relationship", "link", "query", "module", "reference", "macro".
    static QString kindName(schema::ObjectKind kind);
    // "indexes", "relationships", "links", "queries", "modules",
    // "references", "macros", as --objects names them.
    static QString kindsName(schema::ObjectKind kind);
    // kindName of this difference's kind, or "project" for the project's
    // settings.
    QString kindText() const { return project ? QStringLiteral("project") : kindName(kind); }
};

}  // namespace compare
