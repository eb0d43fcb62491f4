#pragma once

#include "platform/automation/Variant.h"
#include "schema/SchemaObjects.h"
#include "schema/StringList.h"

namespace schema {

// Reads a database's deeper objects through DAO's late-bound members:
// TableDefs(t).Indexes, Relations, the links among TableDefs, QueryDefs,
// VBProject (its settings, References, VBComponents and their
// CodeModule), and the macros through Access's AllMacros and DataMacros. A
// macro that cannot be read, or whose XML does not parse, fails alone (its
// failure names the file and the macro).
// Each kind is read whole or not at all: a kind whose reading fails keeps
// the engine's text (which names the file and the object) in `failures`;
// a kind the engine has no member for stays unknown.
class DaoObjectReader {
public:
    explicit DaoObjectReader(const automation::Variant& database) : database_(database) {}

    // Reads the kinds asked for; `tables` are the user tables whose
    // indexes are read, in this order.
    void read(ObjectKinds kinds, const StringList& tables, SchemaObjects& out) const;

private:
    void readIndexes(const StringList& tables, SchemaObjects& out) const;
    void readRelationships(SchemaObjects& out) const;
    void readLinks(SchemaObjects& out) const;
    void readQueries(SchemaObjects& out) const;
    void readMacros(SchemaObjects& out) const;
    // The project's settings, then its references or modules.
    void readReferences(SchemaObjects& out) const;
    void readModules(SchemaObjects& out) const;
    // Database.VBProject; empty when the file has no VBA project. The
    // settings are filled in once.
    automation::Variant project(SchemaObjects& out) const;

    const automation::Variant& database_;
};

}  // namespace schema
