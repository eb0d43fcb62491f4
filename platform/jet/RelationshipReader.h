#pragma once

#include <vector>

#include "platform/jet/RelationshipDefinition.h"

namespace jet {

class PageChannel;
class TableDefinition;
class TextDecoder;

// Reads the rows of MSysRelationships and gathers them into relationships,
// in the order their first rows are stored. Every row is checked: a
// relationship whose rows disagree (column count, tables, positions) or
// miss a position fails with JetError(Damaged) naming the file, the row
// and the relationship.
class RelationshipReader {
public:
    static std::vector<RelationshipDefinition> read(PageChannel& channel,
                                                    const TableDefinition& table,
                                                    const TextDecoder& text);
};

}  // namespace jet
