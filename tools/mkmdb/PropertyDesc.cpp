#include "tools/mkmdb/PropertyDesc.h"

#include <array>
#include <utility>

namespace mkmdb {

namespace {
const std::array<std::pair<const char*, ColumnType>, 27> kStandardTypes = {{
    {"Caption", ColumnType::Memo},
    {"Description", ColumnType::Text},
    {"DefaultValue", ColumnType::Text},
    {"ValidationRule", ColumnType::Memo},
    {"ValidationText", ColumnType::Text},
    {"Required", ColumnType::Boolean},
    {"AllowZeroLength", ColumnType::Boolean},
    {"Format", ColumnType::Text},
    {"InputMask", ColumnType::Text},
    {"DecimalPlaces", ColumnType::Byte},
    {"DisplayControl", ColumnType::Integer},
    {"RowSourceType", ColumnType::Text},
    {"RowSource", ColumnType::Memo},
    {"BoundColumn", ColumnType::Integer},
    {"ColumnCount", ColumnType::Integer},
    {"ColumnHeads", ColumnType::Boolean},
    {"ColumnWidths", ColumnType::Text},
    {"ListRows", ColumnType::Integer},
    {"ListWidth", ColumnType::Text},
    {"LimitToList", ColumnType::Boolean},
    {"ColumnWidth", ColumnType::Integer},
    {"ColumnOrder", ColumnType::Integer},
    {"ColumnHidden", ColumnType::Boolean},
    {"UnicodeCompression", ColumnType::Boolean},
    {"IMEMode", ColumnType::Byte},
    {"AccessVersion", ColumnType::Text},
    {"Build", ColumnType::Long},
}};
}  // namespace

PropertyDesc PropertyDesc::standard(const QString& name, const CellValue& value) {
    PropertyDesc p;
    p.name = name;
    p.value = value;
    p.type = ColumnType::Text;
    if (std::holds_alternative<bool>(value)) p.type = ColumnType::Boolean;
    if (std::holds_alternative<int64_t>(value)) p.type = ColumnType::Long;
    if (std::holds_alternative<double>(value)) p.type = ColumnType::Double;
    if (std::holds_alternative<QByteArray>(value)) p.type = ColumnType::Binary;
    // Layout properties are written without the DDL flag, as Access does.
    for (const char* layout : {"ColumnWidth", "ColumnOrder", "ColumnHidden"}) {
        if (name == QLatin1String(layout)) p.ddl = false;
    }
    for (const auto& [text, type] : kStandardTypes) {
        if (name == QLatin1String(text)) {
            p.type = type;
            break;
        }
    }
    return p;
}

}  // namespace mkmdb
