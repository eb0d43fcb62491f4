#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextStream>

#include "schema/SchemaObjects.h"
#include "schema/SchemaSource.h"

namespace cli {

// One database's structure as text for people and for git
// (`skemvar-cli schema --format text`): one fact a line, each object headed
// by a line of its own at the start of the line, its facts indented below
// it, so that a change is a changed line and git's hunk header names the
// object with
//
//   [diff "access"]
//       xfuncname = "^[a-z]+ .*$"
//
// (every line that starts with a lower-case word and a blank is an object's
// heading; every other line is indented or empty).
//
// The objects come by kind: table, link, relationship, query, project,
// reference, module, macro, data macro; within a kind by name without regard to letter case
// (then as written, so that the order never depends on the reading). A
// table's fields keep their design order; each property of a field is a
// line of its own, "  field NAME: PROPERTY: VALUE", in the order of the
// snapshot (Type, Size, Caption, ...; an empty one is left out), then the
// table's indexes by name. A query's SQL and a module's code follow an
// "  sql:" or "  code:" line, four blanks before each of their lines (an
// empty line stays empty), so a changed line of SQL or code is a changed
// line here; a query whose SQL or a module whose code could not be read
// has an "  error: TEXT" line instead. A macro's readable lines
// (schema::MacroText) follow "  lines:" alike, a data macro headed
// "datamacro TABLE.EVENT". Control characters other than tabs (C0, DEL and C1) are
// written as escapes (\n, \r, \xHH), so no text can add a line, and so are
// the bidirectional embeddings, overrides and isolates (\u202e), so none can
// make a line read other than it is.
//
// Nothing depends on where the file lies or when it was read: the
// database's name and path are not written, and a failure's text has the
// path it names replaced with "<file>". A registered library's path (which
// differs between machines) is left out of the references, as the
// comparison leaves it out. Kinds that were not read write nothing; a kind
// whose reading failed writes "error KIND: TEXT".
class SchemaTextWriter {
public:
    explicit SchemaTextWriter(QTextStream& out) : out_(out) {}

    // Texts that name this file are written with "<file>" in its place.
    void hidePath(const QString& path);

    // Reads the tables, fields and properties of `db` and writes them
    // with `objects` (the indexes go under their tables). A failure to read
    // the table names passes to the caller before anything is written; a
    // table's field list or a property that fails is written as an error
    // line in its place.
    void write(schema::SchemaSource& db, const schema::SchemaObjects& objects);

    // The objects beside the tables: links, relationships, queries, the
    // VBA project, its references and modules.
    void writeObjects(const schema::SchemaObjects& objects);

    // `text` with control characters but tabs, and bidirectional controls,
    // escaped as schema::MessageText escapes them.
    static QString lineText(QStringView text);
    // Names sorted as the writer sorts them.
    static bool before(const QString& a, const QString& b);

private:
    void writeTable(schema::SchemaSource& db, const QString& table,
                    const schema::SchemaObjects& objects);
    void writeIndexes(const QString& table, const schema::SchemaObjects& objects);
    void writeLinks(const schema::SchemaObjects& objects);
    void writeRelationships(const schema::SchemaObjects& objects);
    void writeQueries(const schema::SchemaObjects& objects);
    void writeProject(const schema::SchemaObjects& objects);
    void writeReferences(const schema::SchemaObjects& objects);
    void writeModules(const schema::SchemaObjects& objects);
    void writeMacros(const schema::SchemaObjects& objects);
    // Forms or reports (`kind`): each with its own properties, then its
    // sections and controls in design order with theirs; the properties
    // Access rewrites on every save left out.
    void writeForms(const schema::SchemaObjects& objects, schema::ObjectKind kind);
    // "  NAME: VALUE"
    void fact(const char* name, const QString& value);
    // The lines of `text` under a "  NAME:" line.
    void block(const char* name, const QString& text);
    // "error KIND: TEXT" when that kind failed; true then.
    bool failed(const schema::SchemaObjects& objects, schema::ObjectKind kind, const char* name);
    // A failure's text, the hidden paths replaced, escaped as lineText.
    QString shown(const QString& text) const;

    QTextStream& out_;
    QStringList hidden_;  // longest first
};

}  // namespace cli
