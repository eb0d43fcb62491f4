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
// Bytes per property entry in a typical blob, to size the entry list ahead.
constexpr std::uint32_t kTypicalEntrySize = 16;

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

// The known names as strings over their static text, made once.
const std::vector<QString>& knownNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const char16_t* known : kKnownNames) {
            out.push_back(QString::fromRawData(
                reinterpret_cast<const QChar*>(known),
                static_cast<qsizetype>(std::char_traits<char16_t>::length(known))));
        }
        return out;
    }();
    return names;
}

QString sharedName(QString name) {
    for (const QString& known : knownNames()) {
        if (known == name) return known;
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
                 const std::vector<QString>& pool, std::uint32_t owner,
                 std::vector<StoredProperty>& out, std::vector<std::uint32_t>& owners) {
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
        owners.push_back(owner);
        offset += length;
    }
}

// A hash that is equal for names that compare equal without regard to case,
// worked out without making a folded copy.
constexpr char32_t kAsciiEnd = 0x80;
std::uint32_t foldedHash(QStringView name) {
    constexpr std::uint32_t kOffsetBasis = 2166136261u;  // FNV-1a
    constexpr std::uint32_t kPrime = 16777619u;
    std::uint32_t h = kOffsetBasis;
    for (qsizetype k = 0; k < name.size(); ++k) {
        char32_t c = name[k].unicode();
        if (c < kAsciiEnd) {
            // What case folding gives for ASCII, without the table lookup.
            h = (h ^ ((c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c)) * kPrime;
            continue;
        }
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
    if (nextColumn_ < n && columns_[nextColumn_].name == column) {
        const Column& c = columns_[nextColumn_++];
        return range(c.begin, c.end);
    }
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
    // Every entry in blob order with the owner it belongs to: owner 0 is
    // the object, owner k > 0 the column columns_[k - 1]. An owner named in
    // several chunks collects them all; a later object chunk replaces the
    // earlier one. The entries are grouped by owner at the end, each
    // owner's in blob order, the object's first.
    constexpr std::uint32_t kObjectOwner = 0;
    constexpr std::uint32_t kReplaced = static_cast<std::uint32_t>(-1);
    std::vector<StoredProperty> entries;
    std::vector<std::uint32_t> ownerOf;
    // The entries of the last object chunk, the only ones of the object.
    std::size_t objectBegin = 0;
    std::size_t objectEnd = 0;
    entries.reserve(all.size() / kTypicalEntrySize);
    ownerOf.reserve(all.size() / kTypicalEntrySize);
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
            QString name =
                text.decode(chunk.data() + kChunkHeaderSize + kNameBlockHeaderSize, nameLength);
            std::uint32_t owner = kObjectOwner;
            if (kind == kChunkObject && name.isEmpty()) {
                for (std::size_t e = objectBegin; e < objectEnd; ++e) ownerOf[e] = kReplaced;
                objectBegin = entries.size();
            } else {
                const std::uint32_t hash = foldedHash(name);
                auto same = [&](const Column& c) {
                    return c.hash == hash && sameName(c.name, name);
                };
                // Columns come one chunk each, as a rule: none of them matches.
                std::size_t k = 0;
                while (k < result.columns_.size() && !same(result.columns_[k])) ++k;
                if (k == result.columns_.size())
                    result.columns_.push_back({std::move(name), hash, 0, 0});
                owner = static_cast<std::uint32_t>(k + 1);
            }
            readEntries(chunk, kChunkHeaderSize + blockLength, offset, pool, owner, entries,
                        ownerOf);
            if (owner == kObjectOwner) objectEnd = entries.size();
        }
        offset += length;
    }
    // Group by owner, keeping each owner's entries in blob order.
    std::vector<std::uint32_t> start(result.columns_.size() + 2, 0);
    for (const std::uint32_t o : ownerOf) {
        if (o != kReplaced) ++start[o + 1];
    }
    for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    result.entries_.resize(start.back());
    result.objectBegin_ = 0;
    result.objectEnd_ = start[1];
    for (std::size_t c = 0; c < result.columns_.size(); ++c) {
        result.columns_[c].begin = start[c + 1];
        result.columns_[c].end = start[c + 2];
    }
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const std::uint32_t o = ownerOf[e];
        if (o != kReplaced) result.entries_[start[o]++] = entries[e];
    }
    return result;
}

}  // namespace jet
