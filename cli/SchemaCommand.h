#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// skemvar-cli schema [--password-file FILE | --password P] [--] FILE
//
// Writes the schema snapshot of one database (schema::SchemaSnapshot): its
// tables, their fields with the twelve property texts, and its select
// queries, as versioned JSON that `skemvar-cli diff` takes in place of the
// database. Exit status: 0, or 2 on any error (the message on err).
int runSchema(const QStringList& args, QTextStream& out, QTextStream& err);

// The text --help prints.
QString schemaHelp();

}  // namespace cli
