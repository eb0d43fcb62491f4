#include "platform/jet/PropertyBlob.h"

#include <algorithm>
#include <string>

#include "platform/jet/ByteView.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/TextDecoder.h"

namespace jet {

namespace {

constexpr std::uint32_t kSignatureSize = 4;
constexpr std::uint32_t kChunkHeaderSize = 6;  // u32 length, u16 kind
constexpr std::uint16_t kChunkNamePool = 0x0080;
constexpr std::uint16_t kChunkObject = 0x0000;
constexpr std::uint16_t kChunkColumn = 0x0001;
constexpr std::uint32_t kEntryHeaderSize =
    8;  // u16 length, u8 ddl, u8 type, u16 name, u16 value length
constexpr std::uint32_t kNameBlockHeaderSize = 6;  // u32 block length, u16 name length

// Property names that recur in every blob. A pool name spelled exactly like
// one of them shares its static text, so that a name handed out many times
// is neither stored again nor reference-counted.
constexpr const char16_t* kKnownNames[] = {
    u"AggregateType",  u"AllowZeroLength",
    u"AppendOnly",     u"BoundColumn",
    u"Caption",        u"ColumnCount",
    u"ColumnHeads",    u"ColumnHidden",
    u"ColumnOrder",    u"ColumnWidth",
    u"ColumnWidths",   u"DecimalPlaces",
    u"DefaultValue",   u"Description",
    u"DisplayControl", u"Expression",
    u"Format",         u"GUID",
    u"IMEMode",        u"IMESentenceMode",
    u"InputMask",      u"IsHyperlink",
    u"LimitToList",    u"ListRows",
    u"ListWidth",      u"Required",
    u"ResultType",     u"RowSource",
    u"RowSourceType",  u"ShowDatePicker",
    u"SmartTags",      u"TextAlign",
    u"TextFormat",     u"UnicodeCompression",
    u"ValidationRule", u"ValidationText",
};

QString sharedName(QString name) {
    for (const char16_t* known : kKnownNames) {
        const qsizetype n = static_cast<qsizetype>(std::char_traits<char16_t>::length(known));
        if (name.size() == n &&
            std::char_traits<char16_t>::compare(reinterpret_cast<const char16_t*>(name.constData()),
                                                known, static_cast<std::size_t>(n)) == 0) {
            return QString::fromRawData(reinterpret_cast<const QChar*>(known), n);
        }
    }
    return name;
}

JetValue decodeValue(const ByteView& v, std::uint8_t code, const TextDecoder& text) {
    const std::uint32_t n = v.size();
    switch (code) {
        case type::kBoolean: {
            for (std::uint32_t k = 0; k < n; ++k) {
                if (v.u8(k) != 0) return JetValue::boolean(true);
            }
            return JetValue::boolean(false);
        }
        case type::kByte:
            return n >= 1 ? JetValue::integerValue(v.u8(0)) : JetValue::null();
        case type::kInteger:
        case type::kLong:
            if (n >= 4) return JetValue::integerValue(v.i32(0));
            if (n >= 2) return JetValue::integerValue(v.i16(0));
            return n == 1 ? JetValue::integerValue(v.u8(0)) : JetValue::null();
        case type::kBigInt:
            return n >= 8 ? JetValue::integerValue(v.i64(0)) : JetValue::null();
        case type::kCurrency:
            return n >= 8 ? JetValue::currency(v.i64(0)) : JetValue::null();
        case type::kSingle:
            return n >= 4 ? JetValue::doubleValue(v.f32(0)) : JetValue::null();
        case type::kDouble:
            return n >= 8 ? JetValue::doubleValue(v.f64(0)) : JetValue::null();
        case type::kDateTime:
            return n >= 8 ? JetValue::date(v.f64(0)) : JetValue::null();
        case type::kText:
        case type::kMemo:
            return JetValue::textValue(text.decode(v.data(), n));
        default:
            return JetValue::binary(QByteArray(v.data(), static_cast<qsizetype>(n)));
    }
}

// The entries of an owner's block, checked; values stay in the blob.
void readEntries(const ByteView& chunk, std::uint32_t offset, std::uint32_t chunkOffset,
                 const std::vector<QString>& pool, std::vector<StoredProperty>& out) {
    while (offset < chunk.size()) {
        const std::uint16_t length = chunk.u16(offset);
        if (length < kEntryHeaderSize) {
            chunk.fail(QStringLiteral("a property entry at offset %1 claims %2 bytes")
                           .arg(offset)
                           .arg(length));
        }
        chunk.require(offset, length, "a property entry");
        StoredProperty p;
        p.ddl = chunk.u8(offset + 2) != 0;
        p.type = chunk.u8(offset + 3);
        p.nameIndex = chunk.u16(offset + 4);
        p.valueLength = chunk.u16(offset + 6);
        if (p.nameIndex >= pool.size()) {
            chunk.fail(QStringLiteral("a property names entry %1 of a name pool of %2")
                           .arg(p.nameIndex)
                           .arg(pool.size()));
        }
        if (p.valueLength > length - kEntryHeaderSize) {
            chunk.fail(QStringLiteral("property '%1' claims %2 value bytes in an entry of %3")
                           .arg(pool[p.nameIndex])
                           .arg(p.valueLength)
                           .arg(length));
        }
        p.valueOffset = chunkOffset + offset + kEntryHeaderSize;
        out.push_back(p);
        offset += length;
    }
}

// A hash that is equal for names that compare equal without regard to case,
// worked out without making a folded copy.
std::uint32_t foldedHash(QStringView name) {
    constexpr std::uint32_t kOffsetBasis = 2166136261u;  // FNV-1a
    constexpr std::uint32_t kPrime = 16777619u;
    std::uint32_t h = kOffsetBasis;
    for (qsizetype k = 0; k < name.size(); ++k) {
        char32_t c = name[k].unicode();
        if (QChar::isHighSurrogate(c) && k + 1 < name.size() && name[k + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[k].unicode(), name[k + 1].unicode());
            ++k;
        }
        h = (h ^ QChar::toCaseFolded(c)) * kPrime;
    }
    return h;
}

// "<blob>, property chunk at offset <n>", put into words when an error names it.
struct ChunkPlace {
    const QString* blob;
    std::uint32_t offset;
    static QString describe(const void* context) {
        const auto* p = static_cast<const ChunkPlace*>(context);
        return QStringLiteral("%1, property chunk at offset %2").arg(*p->blob).arg(p->offset);
    }
};

bool sameName(const QString& a, const QString& b) {
    // Names are asked for as they are spelled, as a rule.
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::span<const StoredProperty> PropertyBlob::columnProperties(const QString& column) const {
    // Fields ask in the order the blob lists them, as a rule: try the one
    // after the last found first.
    const std::size_t n = columns_.size();
    if (n == 0) return {};
    const std::uint32_t hash = foldedHash(column);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = (nextColumn_ + k) % n;
        const Column& c = columns_[at];
        if (c.hash == hash && sameName(c.name, column)) {
            nextColumn_ = at + 1;
            return range(c.begin, c.end);
        }
    }
    return {};
}

JetValue PropertyBlob::value(const StoredProperty& p) const {
    const ByteView v(bytes_.constData() + p.valueOffset, p.valueLength, QString());
    return decodeValue(v, p.type, *text_);
}

PropertyBlob PropertyBlob::parse(const JetFormat& format, const TextDecoder& text,
                                 const QByteArray& blob, const QString& where) {
    PropertyBlob result;
    ByteView all(blob, where);
    if (all.size() < kSignatureSize || all.u32(0) != format.propertyBlobSignature) return result;
    result.bytes_ = blob;
    result.text_ = &text;
    std::vector<QString>& pool = result.names_;
    // Each owner's entries, in the order owners first appear; an owner named
    // in several chunks collects them all.
    struct Owner {
        QString name;
        std::uint32_t hash;
        std::vector<StoredProperty> entries;
    };
    std::vector<StoredProperty> object;
    std::vector<Owner> owners;
    std::uint32_t offset = kSignatureSize;
    while (offset < all.size()) {
        const std::uint32_t length = all.u32(offset);
        if (length < kChunkHeaderSize || length > all.size() - offset) {
            all.fail(QStringLiteral("a property chunk at offset %1 claims %2 bytes of the %3 left")
                         .arg(offset)
                         .arg(length)
                         .arg(all.size() - offset));
        }
        const std::uint16_t kind = all.u16(offset + 4);
        const ChunkPlace place{&where, offset};
        ByteView chunk(blob.constData() + offset, length, &ChunkPlace::describe, &place);
        if (kind == kChunkNamePool) {
            std::uint32_t k = kChunkHeaderSize;
            while (k < chunk.size()) {
                const std::uint16_t nameLength = chunk.u16(k);
                chunk.require(k + 2, nameLength, "a property name");
                pool.push_back(sharedName(text.decode(chunk.data() + k + 2, nameLength)));
                k += 2u + nameLength;
            }
        } else if (kind == kChunkObject || kind == kChunkColumn) {
            const std::uint32_t blockLength = chunk.u32(kChunkHeaderSize);
            const std::uint16_t nameLength = chunk.u16(kChunkHeaderSize + 4);
            if (blockLength < kNameBlockHeaderSize ||
                blockLength > chunk.size() - kChunkHeaderSize ||
                nameLength > blockLength - kNameBlockHeaderSize) {
                chunk.fail(QStringLiteral("the name block claims %1 bytes").arg(blockLength));
            }
            const QString owner =
                text.decode(chunk.data() + kChunkHeaderSize + kNameBlockHeaderSize, nameLength);
            if (kind == kChunkObject && owner.isEmpty()) {
                object.clear();
                readEntries(chunk, kChunkHeaderSize + blockLength, offset, pool, object);
            } else {
                const std::uint32_t hash = foldedHash(owner);
                auto it = std::find_if(owners.begin(), owners.end(), [&](const Owner& o) {
                    return o.hash == hash && sameName(o.name, owner);
                });
                if (it == owners.end()) {
                    owners.push_back({owner, hash, {}});
                    it = owners.end() - 1;
                }
                readEntries(chunk, kChunkHeaderSize + blockLength, offset, pool, it->entries);
            }
        }
        offset += length;
    }
    std::size_t total = object.size();
    for (const Owner& o : owners) total += o.entries.size();
    result.entries_.reserve(total);
    result.entries_.insert(result.entries_.end(), object.begin(), object.end());
    result.objectEnd_ = static_cast<std::uint32_t>(result.entries_.size());
    result.columns_.reserve(owners.size());
    for (Owner& o : owners) {
        const auto begin = static_cast<std::uint32_t>(result.entries_.size());
        result.entries_.insert(result.entries_.end(), o.entries.begin(), o.entries.end());
        result.columns_.push_back(
            {std::move(o.name), o.hash, begin, static_cast<std::uint32_t>(result.entries_.size())});
    }
    return result;
}

}  // namespace jet
