#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

#include "tools/mkmdb/CellValue.h"

namespace mkmdb {

// The rows of MSysObjects, in the column order of SystemTables::objects().
class CatalogRows {
public:
    explicit CatalogRows(double created) : created_(created) {}

    // Appends a row and returns its index; props is the LvProp blob (may be empty).
    int add(int32_t id, int32_t parent, const QString& name, int16_t type, uint32_t flags,
            const QByteArray& props = {});
    QList<CellValue>& row(int index) { return rows_[index]; }
    const QList<QList<CellValue>>& rows() const { return rows_; }

private:
    double created_;
    QList<QList<CellValue>> rows_;
};

}  // namespace mkmdb
