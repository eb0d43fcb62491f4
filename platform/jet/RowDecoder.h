#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/jet/ByteView.h"
#include "platform/jet/JetValue.h"

namespace jet {

class PageChannel;
class TableDefinition;
class TextDecoder;
struct ColumnDefinition;
struct JetFormat;

// The values of one row of a table: null mask, fixed area and the variable
// column trailer of Jet 3 or Jet 4.
class RowDecoder {
public:
    RowDecoder(PageChannel& channel, const TableDefinition& table, const TextDecoder& text,
               QByteArray row, QString where);

    bool isNull(const ColumnDefinition& column) const;
    // The stored bytes of the column; nullopt when the value is null.
    std::optional<QByteArray> raw(const ColumnDefinition& column) const;
    // The value with its type applied; long values are read from their pages.
    JetValue value(const ColumnDefinition& column) const;

private:
    void readVariableOffsets();

    PageChannel& channel_;
    const TableDefinition& table_;
    const TextDecoder& text_;
    const JetFormat& format_;
    QByteArray bytes_;
    ByteView row_;
    std::uint32_t columnCount_ = 0;
    std::uint32_t nullMaskStart_ = 0;
    std::vector<std::uint32_t> varOffsets_;  // entries 0..N; empty when there is no trailer
};

}  // namespace jet
