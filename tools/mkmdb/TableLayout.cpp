#include "tools/mkmdb/TableLayout.h"

#include <QSet>
#include <algorithm>

#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr int kDefaultTextChars = 50;
constexpr int kMaxTextChars = 255;
constexpr int kDefaultBinaryBytes = 255;
constexpr int kMaxBinaryBytes = 255;
constexpr int kMaxColumns = 255;
constexpr int kBooleanLength = 1;

int lengthOf(const ColumnDesc& c, const JetWriterFormat& format, const QString& where) {
    switch (c.type) {
        case ColumnType::Text: {
            const int chars = c.size > 0 ? c.size : kDefaultTextChars;
            if (chars > kMaxTextChars)
                throw WriteError(
                    QStringLiteral("%1: Text size %2 exceeds 255").arg(where).arg(chars));
            return chars * format.textBytesPerChar;
        }
        case ColumnType::Binary: {
            const int bytes = c.size > 0 ? c.size : kDefaultBinaryBytes;
            if (bytes > kMaxBinaryBytes)
                throw WriteError(
                    QStringLiteral("%1: Binary size %2 exceeds 255").arg(where).arg(bytes));
            return bytes;
        }
        case ColumnType::Memo:
        case ColumnType::OLE:
            return 0;
        case ColumnType::AccessObject:
            return c.size;
        case ColumnType::Boolean:
            return kBooleanLength;
        default:
            return fixedSizeOf(c.type);
    }
}
}  // namespace

TableLayout::TableLayout(const QList<ColumnDesc>& columns, const JetWriterFormat& format,
                         bool systemTable, const QString& tableName) {
    if (columns.size() > kMaxColumns)
        throw WriteError(QStringLiteral("table %1: more than 255 columns").arg(tableName));
    // Numbers: explicit ones first, then the free ones in list order.
    QSet<int> taken;
    for (const ColumnDesc& c : columns) {
        if (c.number < 0) continue;
        if (c.number >= kMaxColumns || taken.contains(c.number))
            throw WriteError(
                QStringLiteral("table %1, column %2: column number %3 is invalid or used twice")
                    .arg(tableName, c.name)
                    .arg(c.number));
        taken.insert(c.number);
    }
    int nextFree = 0;
    int ordinal = 0;
    int valueIndex = 0;
    QSet<QString> names;
    for (const ColumnDesc& c : columns) {
        const QString where = QStringLiteral("table %1, column %2").arg(tableName, c.name);
        if (format.version == JetVersion::Jet3 && c.type == ColumnType::Decimal)
            throw WriteError(where + QStringLiteral(": Jet3 has no Decimal type"));
        PhysicalColumn p;
        p.desc = c;
        if (c.number >= 0) {
            p.number = c.number;
        } else {
            while (taken.contains(nextFree)) ++nextFree;
            p.number = nextFree;
            taken.insert(nextFree);
        }
        p.lengthBytes = lengthOf(c, format, where);
        p.fixed = !isVariable(c.type) || c.fixedLength;
        if (c.fixedLength && isLongValue(c.type))
            throw WriteError(where + QStringLiteral(": Memo and OLE cannot be fixed-length"));
        if (!c.deleted) {
            if (names.contains(c.name.toUpper()))
                throw WriteError(where + QStringLiteral(": duplicate column name"));
            names.insert(c.name.toUpper());
            p.ordinal = systemTable ? 0 : ordinal++;
            p.valueIndex = valueIndex++;
        }
        p.flags = jet::kColumnUpdatable;
        if (p.fixed) p.flags |= jet::kColumnFixed;
        if (c.autoNumber && c.type == ColumnType::Long) p.flags |= jet::kColumnAutoLong;
        if (c.autoNumber && c.type == ColumnType::GUID) p.flags |= jet::kColumnAutoGuid;
        if (c.hyperlink && c.type == ColumnType::Memo) p.flags |= jet::kColumnHyperlink;
        if (systemTable) p.flags |= jet::kColumnSystem;
        if (c.type == ColumnType::Text && c.unicodeCompression &&
            format.version == JetVersion::Jet4)
            p.extraFlags |= jet::kColumnExtraCompressed;
        byNumber_.push_back(p);
    }
    std::sort(byNumber_.begin(), byNumber_.end(),
              [](const PhysicalColumn& a, const PhysicalColumn& b) { return a.number < b.number; });
    for (PhysicalColumn& p : byNumber_) {
        maxColumns_ = std::max(maxColumns_, p.number + 1);
        if (p.fixed) {
            p.fixedOffset = fixedArea_;
            fixedArea_ += p.desc.type == ColumnType::Boolean ? 0 : p.lengthBytes;
        } else {
            p.varIndex = variableSlots_++;
            if (!p.desc.deleted) ++liveVariable_;
        }
    }
    for (const PhysicalColumn& p : byNumber_) {
        if (!p.desc.deleted) definitions_.push_back(&p);
    }
    const bool nameOrder = systemTable && format.version == JetVersion::Jet4;
    std::stable_sort(definitions_.begin(), definitions_.end(),
                     [nameOrder](const PhysicalColumn* a, const PhysicalColumn* b) {
                         if (!nameOrder && a->ordinal != b->ordinal) return a->ordinal < b->ordinal;
                         if (nameOrder || a->ordinal == b->ordinal)
                             return a->desc.name.toUpper() < b->desc.name.toUpper();
                         return false;
                     });
    if (systemTable && format.version == JetVersion::Jet3) {
        std::sort(
            definitions_.begin(), definitions_.end(),
            [](const PhysicalColumn* a, const PhysicalColumn* b) { return a->number < b->number; });
    }
}

}  // namespace mkmdb
