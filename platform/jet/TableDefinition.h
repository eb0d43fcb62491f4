#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/jet/ColumnDefinition.h"

namespace jet {

class PageChannel;
class TextDecoder;

// A table definition (TDEF), read from its first page and every
// continuation page. Columns keep the order of the definition, which is the
// table's design order.
class TableDefinition {
public:
    // Reads the definition that starts on `page`, column names decoded with
    // `names`. `tableName` names the table in error texts. Throws
    // JetError(Damaged) naming the file and page.
    static TableDefinition read(PageChannel& channel, std::uint32_t page, const QString& tableName,
                                const TextDecoder& names);
    // The definition's bytes: the first page whole, then each continuation
    // page from its data start. `what` names the definition in error texts.
    static QByteArray readBytes(PageChannel& channel, std::uint32_t page, const QString& what);

    std::uint32_t page() const { return page_; }
    const QString& tableName() const { return tableName_; }
    std::uint8_t tableType() const { return tableType_; }
    std::uint16_t maxColumns() const { return maxColumns_; }
    std::uint16_t variableColumns() const { return variableColumns_; }
    std::uint32_t ownedPagesPointer() const { return ownedPagesPointer_; }
    const std::vector<ColumnDefinition>& columns() const { return columns_; }
    // Where the index entries start in the definition's bytes, and how many
    // there are: they are read only when asked for (IndexSection).
    std::uint32_t indexSectionOffset() const { return indexSectionOffset_; }
    std::uint32_t realIndexCount() const { return realIndexCount_; }
    std::uint32_t logicalIndexCount() const { return logicalIndexCount_; }
    // The column of that name (case-insensitive), or null.
    const ColumnDefinition* column(const QString& name) const;

private:
    std::uint32_t page_ = 0;
    QString tableName_;
    std::uint8_t tableType_ = 0;
    std::uint16_t maxColumns_ = 0;
    std::uint16_t variableColumns_ = 0;
    std::uint32_t ownedPagesPointer_ = 0;
    std::vector<ColumnDefinition> columns_;
    std::uint32_t indexSectionOffset_ = 0;
    std::uint32_t realIndexCount_ = 0;
    std::uint32_t logicalIndexCount_ = 0;
};

}  // namespace jet
