#pragma once

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/jet/QueryRow.h"

namespace jet {

class JetDatabase;

// The stored rows of every saved query, read from MSysQueries on first use
// (one scan for all queries) and kept. Rows keep their stored order, sorted
// by their Order key where every row of the query has one.
class QueryRowReader {
public:
    explicit QueryRowReader(JetDatabase& database) : database_(database) {}

    // The rows of the query with that catalog Id; empty when it has none.
    // Throws JetError when MSysQueries cannot be read.
    const std::vector<QueryRow>& rows(std::int32_t objectId);

private:
    void read();

    JetDatabase& database_;
    bool read_ = false;
    std::unordered_map<std::int32_t, std::vector<QueryRow>> rows_;
};

}  // namespace jet
