#include "tools/mkmdb/SystemTables.h"

namespace mkmdb {

namespace {
constexpr int kNameChars = 255;
constexpr int kRelationNameChars = 64;
ColumnDesc col(const char* name, ColumnType type, int size = 0) {
    return ColumnDesc(QString::fromLatin1(name), type, size);
}
}  // namespace

QList<ColumnDesc> SystemTables::objects() {
    return {
        col("Id", ColumnType::Long),
        col("ParentId", ColumnType::Long),
        col("Name", ColumnType::Text, kNameChars),
        col("Type", ColumnType::Integer),
        col("DateCreate", ColumnType::DateTime),
        col("DateUpdate", ColumnType::DateTime),
        col("Owner", ColumnType::Binary, kNameChars),
        col("Flags", ColumnType::Long),
        col("Database", ColumnType::Memo),
        col("Connect", ColumnType::Memo),
        col("ForeignName", ColumnType::Text, kNameChars),
        col("RmtInfoShort", ColumnType::Binary, kNameChars),
        col("RmtInfoLong", ColumnType::OLE),
        col("Lv", ColumnType::OLE),
        col("LvProp", ColumnType::OLE),
        col("LvModule", ColumnType::OLE),
        col("LvExtra", ColumnType::OLE),
    };
}

QList<ColumnDesc> SystemTables::queries(JetVersion version) {
    QList<ColumnDesc> c = {
        col("Attribute", ColumnType::Byte),
        col("Expression", ColumnType::Memo),
        col("Flag", ColumnType::Integer),
        col("Name1", ColumnType::Text, kNameChars),
        col("Name2", ColumnType::Text, kNameChars),
        col("ObjectId", ColumnType::Long),
        col("Order", ColumnType::Binary, kNameChars),
    };
    if (version == JetVersion::Jet4) c.append(col("LvExtra", ColumnType::OLE));
    return c;
}

QList<ColumnDesc> SystemTables::aces() {
    return {
        col("ACM", ColumnType::Long),
        col("FInheritable", ColumnType::Boolean),
        col("ObjectId", ColumnType::Long),
        col("SID", ColumnType::Binary, kNameChars),
    };
}

QList<ColumnDesc> SystemTables::relationships() {
    return {
        col("ccolumn", ColumnType::Long),
        col("grbit", ColumnType::Long),
        col("icolumn", ColumnType::Long),
        col("szColumn", ColumnType::Text, kRelationNameChars),
        col("szObject", ColumnType::Text, kRelationNameChars),
        col("szReferencedColumn", ColumnType::Text, kRelationNameChars),
        col("szReferencedObject", ColumnType::Text, kRelationNameChars),
        col("szRelationship", ColumnType::Text, kRelationNameChars),
    };
}

}  // namespace mkmdb
