#pragma once

#include <vector>

#include "platform/jet/IndexDefinition.h"

namespace jet {

class PageChannel;
class TableDefinition;
class TextDecoder;

// The index entries of a table definition: the real-index blocks (columns
// and flags), the logical-index blocks (what each index is, and which real
// index it uses) and the logical-index names. Read when asked for, from
// the definition's pages again, so that a table whose fields are all that
// is wanted never pays for them.
class IndexSection {
public:
    // Every logical index in definition order. Throws JetError(Damaged)
    // naming the file, the page and the table (and the index, once its name
    // is known).
    static std::vector<IndexDefinition> read(PageChannel& channel, const TableDefinition& table,
                                             const TextDecoder& names);
};

}  // namespace jet
