#pragma once

#include <cstdint>

namespace mkmdb {

// Address of a row: page number and row number on that page.
struct RowPointer {
    int page = 0;
    int row = 0;
    // The 4-byte form stored in the file: (page << 8) | row.
    uint32_t encoded() const { return (uint32_t(page) << 8) | uint32_t(row); }
};

}  // namespace mkmdb
