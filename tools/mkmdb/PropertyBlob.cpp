#include "tools/mkmdb/PropertyBlob.h"

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/ValueEncoder.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr int kChunkHeaderSize = 6;  // u32 length + u16 type
constexpr int kEntryHeaderSize = 8;
constexpr int kNameBlockHeaderSize = 6;
constexpr int kSignatureSize = 4;
constexpr uint16_t kMaxEntryLength = 0xFFFF;
constexpr int kIntegerPropertySize = 2;
}  // namespace

QByteArray PropertyBlob::chunk(uint16_t type, const QByteArray& payload) const {
    QByteArray c;
    ByteWriter::append32(c, uint32_t(kChunkHeaderSize + payload.size()));
    ByteWriter::append16(c, type);
    return c + payload;
}

QByteArray PropertyBlob::entries(const QString& chunkName, const QList<PropertyDesc>& properties,
                                 const QStringList& pool, const QString& owner) const {
    QByteArray out;
    const QByteArray name = text_.plain(chunkName);
    ByteWriter::append32(out, uint32_t(kNameBlockHeaderSize + name.size()));
    ByteWriter::append16(out, uint16_t(name.size()));
    out.append(name);
    const ValueEncoder encoder(text_);
    for (const PropertyDesc& p : properties) {
        const QString where = QStringLiteral("%1, property %2").arg(owner, p.name);
        QByteArray value;
        if (!std::holds_alternative<std::monostate>(p.value))
            value = encoder.encode(p.type, p.value, where);
        if (p.type == ColumnType::Integer && value.size() != kIntegerPropertySize)
            value = value.left(kIntegerPropertySize);
        if (kEntryHeaderSize + value.size() > kMaxEntryLength)
            throw WriteError(where + QStringLiteral(": value too long"));
        ByteWriter::append16(out, uint16_t(kEntryHeaderSize + value.size()));
        ByteWriter::append8(out, p.ddl ? 1 : 0);
        ByteWriter::append8(out, uint8_t(p.type));
        ByteWriter::append16(out, uint16_t(pool.indexOf(p.name)));
        ByteWriter::append16(out, uint16_t(value.size()));
        out.append(value);
    }
    return out;
}

QByteArray PropertyBlob::build(const QList<PropertyDesc>& objectProperties,
                               const QList<ColumnProperties>& columns, const QString& owner) const {
    bool any = !objectProperties.isEmpty();
    for (const ColumnProperties& c : columns) any = any || !c.second.isEmpty();
    if (!any) return {};
    QStringList pool;
    const auto collect = [&pool](const QList<PropertyDesc>& list) {
        for (const PropertyDesc& p : list) {
            if (!pool.contains(p.name)) pool.append(p.name);
        }
    };
    collect(objectProperties);
    for (const ColumnProperties& c : columns) collect(c.second);

    QByteArray blob(format_.propertySignature, kSignatureSize);  // includes the NUL
    blob.resize(kSignatureSize);
    QByteArray names;
    for (const QString& n : pool) {
        const QByteArray bytes = text_.plain(n);
        ByteWriter::append16(names, uint16_t(bytes.size()));
        names.append(bytes);
    }
    blob.append(chunk(jet::kPropChunkNamePool, names));
    blob.append(chunk(jet::kPropChunkObject, entries(QString(), objectProperties, pool, owner)));
    for (const ColumnProperties& c : columns) {
        if (c.second.isEmpty()) continue;
        blob.append(
            chunk(jet::kPropChunkColumn,
                  entries(c.first, c.second, pool, owner + QStringLiteral(", column ") + c.first)));
    }
    return blob;
}

}  // namespace mkmdb
