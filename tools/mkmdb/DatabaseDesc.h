#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <optional>

#include "tools/mkmdb/AceEncryption.h"
#include "tools/mkmdb/FormDesc.h"
#include "tools/mkmdb/JetVersion.h"
#include "tools/mkmdb/LinkDesc.h"
#include "tools/mkmdb/MacroDesc.h"
#include "tools/mkmdb/PropertyDesc.h"
#include "tools/mkmdb/QueryDesc.h"
#include "tools/mkmdb/RelationDesc.h"
#include "tools/mkmdb/TableDesc.h"
#include "tools/mkmdb/VbaProjectDesc.h"

namespace mkmdb {

// Everything the builder writes into one database file.
struct DatabaseDesc {
    JetVersion version = JetVersion::Jet4;
    int codePage = 1252;
    int sortOrder = 1033;  // LCID of the database sort order
    int sortVersion = 0;   // Jet4: 0 = General legacy
    // Creation date (UTC, stored as the Access date of its clock time).
    QDateTime created = QDateTime(QDate(2024, 1, 15), QTime(10, 30, 0), QTimeZone::utc());
    QString password;          // database password; empty = none
    uint32_t encodingKey = 0;  // page encoding key; 0 = pages not encoded
    // Access 2007+ encryption with `password` (Jet 4 only): the file becomes
    // an ACE file whose pages are encrypted; encodingKey, if set, is then the
    // header's database key instead of a page key.
    AceEncryption aceEncryption = AceEncryption::None;
    QString accessVersion;  // MSysDb AccessVersion; empty = "08.50" (J4) / "07.53" (J3)
    QList<PropertyDesc> databaseProperties;  // more MSysDb properties
    QList<TableDesc> tables;
    QList<LinkDesc> links;
    QList<QueryDesc> queries;
    QList<RelationDesc> relations;  // MSysRelationships rows in this order
    // Forms and reports: catalogue rows of their types and their designs in
    // the storage tree.
    QList<FormDesc> forms;
    QList<FormDesc> reports;
    // Named macros: the Scripts storage of an MSysAccessStorage table the
    // builder adds, and their catalogue rows.
    QList<MacroDesc> macros;
    // The VBA project, written into the storage tree (MSysAccessStorage, or
    // the compound file of MSysAccessObjects); none = no storage tree.
    std::optional<VbaProjectDesc> vbaProject;
};

}  // namespace mkmdb
