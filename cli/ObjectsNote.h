#pragma once

#include <QString>
#include <QStringList>

#include "compare/core/ObjectComparison.h"

namespace cli {

// For each side whose deeper objects are unknown (a snapshot of format 1
// keeps none, one of format 2 no VBA project, macros, forms or reports,
// one of format 3 written before macros were kept neither macros nor forms
// and reports), a sentence saying which kinds were therefore not compared:
// "The indexes, relationships, links and queries of old.json are unknown
// (a snapshot of format 1); they are not compared."
QStringList unknownObjectsNotes(const compare::ObjectComparison& c, const QString& sourceName,
                                const QString& targetName);

// When form or report properties whose id is not yet named differ: a
// sentence saying how many, shown by their number.
QStringList unnamedPropertiesNotes(const compare::ObjectComparison& c);

// "indexes, relationships, links and queries": the kinds in order.
QString objectKindsText(schema::ObjectKinds kinds);

}  // namespace cli
