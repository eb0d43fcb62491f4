#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/PropertyDesc.h"
#include "tools/mkmdb/TextEncoder.h"

namespace mkmdb {

// Builds the LvProp blob of a catalog object: signature, name pool, the
// object's own properties and one chunk per column (or query column).
class PropertyBlob {
public:
    using ColumnProperties = QPair<QString, QList<PropertyDesc>>;

    PropertyBlob(const JetWriterFormat& format, const TextEncoder& text)
        : format_(format), text_(text) {}

    // Empty result when there is nothing to store.
    QByteArray build(const QList<PropertyDesc>& objectProperties,
                     const QList<ColumnProperties>& columns, const QString& owner) const;

private:
    QByteArray chunk(uint16_t type, const QByteArray& payload) const;
    QByteArray entries(const QString& chunkName, const QList<PropertyDesc>& properties,
                       const QStringList& pool, const QString& owner) const;

    const JetWriterFormat& format_;
    const TextEncoder& text_;
};

}  // namespace mkmdb
