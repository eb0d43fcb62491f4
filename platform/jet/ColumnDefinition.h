#pragma once

#include <QString>
#include <cstdint>

#include "platform/jet/JetFormat.h"

namespace jet {

// One column of a table definition, as stored.
struct ColumnDefinition {
    QString name;
    std::uint8_t type = 0;
    std::uint16_t number = 0;    // bit in the null mask; gaps after deletions
    std::uint16_t varIndex = 0;  // slot in the row's variable offsets
    std::uint16_t ordinal = 0;
    std::uint16_t sortOrder = 0;
    std::uint8_t precision = 0;
    std::uint8_t scale = 0;
    std::uint8_t flags = 0;
    std::uint16_t fixedOffset = 0;
    std::uint16_t length = 0;  // bytes

    bool isFixed() const { return (flags & column::kFixed) != 0; }
    bool isLongValue() const { return type == type::kMemo || type == type::kOle; }
};

}  // namespace jet
