#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/jet/QueryRow.h"

namespace jet {

// The FROM list of a saved query from its table and join rows: each join
// row joins the two sources (tables, or joins made before) that hold its
// tables, nesting them in parentheses as Access writes them; further join
// rows between the same two sources add their ON terms, the later first.
class QueryFromClause {
public:
    // `fail` reports a row that cannot be rendered and does not return.
    static QString build(const std::vector<const QueryRow*>& tables,
                         const std::vector<const QueryRow*>& joins,
                         const std::function<void(const QString&)>& fail);
};

}  // namespace jet
