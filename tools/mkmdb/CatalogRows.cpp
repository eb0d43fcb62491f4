#include "tools/mkmdb/CatalogRows.h"

#include "tools/mkmdb/SystemTables.h"

namespace mkmdb {

int CatalogRows::add(int32_t id, int32_t parent, const QString& name, int16_t type, uint32_t flags,
                     const QByteArray& props) {
    QList<CellValue> r(SystemTables::ObjectColumnCount);
    r[SystemTables::Id] = int64_t(id);
    r[SystemTables::ParentId] = int64_t(parent);
    r[SystemTables::Name] = name;
    r[SystemTables::Type] = int64_t(type);
    r[SystemTables::DateCreate] = created_;
    r[SystemTables::DateUpdate] = created_;
    r[SystemTables::Flags] = int64_t(int32_t(flags));
    if (!props.isEmpty()) r[SystemTables::LvProp] = props;
    rows_.append(r);
    return int(rows_.size()) - 1;
}

}  // namespace mkmdb
