/*
 * Turns a flat list of storages and streams into the bytes of one compound file in memory. The
 * nodes become directory entries that refer to each other by index, and the children of a storage
 * are sorted and linked into a tree. Contents then go either to the mini stream or to sectors of
 * their own, and the allocation table is sized to cover both itself and that data. The directory
 * is filled in late, because it records start sectors known only once the chains are numbered.
 */
#include "tools/mkmdb/CompoundFileWriter.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {

constexpr int kSector = 512;
constexpr int kMiniSector = 64;
constexpr int kCutoff = 4096;
constexpr int kEntry = 128;
// The header has room for this many allocation table sector numbers: from offset 76, 109 entries
// of 4 bytes end exactly at byte 512.
constexpr int kHeaderDifat = 109;
constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint8_t kStorage = 1;
constexpr uint8_t kStream = 2;
constexpr uint8_t kRoot = 5;
constexpr uint8_t kBlack = 1;

// An entry's position in the vector is its id; left, right, child and children hold such ids, with
// kNone for no link. The defaults suit an empty stream, which has no chain.
struct DirEntry {
    QString name;
    QString path;
    uint8_t type = kStream;
    uint32_t left = kNone, right = kNone, child = kNone;
    uint32_t start = kEnd;
    uint32_t size = 0;
    QByteArray bytes;
    std::vector<uint32_t> children;
};

// The directory's order: shorter names first, then by upper case.
bool before(const QString& a, const QString& b) {
    // Length wins over spelling, so "Zeta" sorts before "Alpha". Lookups walk the tree by this
    // order, so sorting and linking must agree on it.
    if (a.size() != b.size()) return a.size() < b.size();
    return a.toUpper() < b.toUpper();
}

// A balanced tree of `ids` (sorted), its root returned.
uint32_t balance(std::vector<DirEntry>& e, const std::vector<uint32_t>& ids, int from, int to) {
    // An empty range gives kNone, which ends a branch and also marks a storage without children.
    // With five ids, ids[2] becomes the root, ids[1] heads the left half and ids[4] the right.
    if (from >= to) return kNone;
    const int mid = (from + to) / 2;
    const uint32_t root = ids[size_t(mid)];
    e[root].left = balance(e, ids, from, mid);
    e[root].right = balance(e, ids, mid + 1, to);
    return root;
}

}  // namespace

QByteArray CompoundFileWriter::write(const QList<StorageNode>& nodes, const QString& loopingChain) {
    std::vector<DirEntry> entries(1);
    entries[0].name = QStringLiteral("Root Entry");
    entries[0].type = kRoot;
    // The empty path stands for the root entry, so a node without a slash finds its parent like
    // any other.
    QHash<QString, uint32_t> byPath{{QString(), 0}};
    for (const StorageNode& n : nodes) {
        const qsizetype slash = n.path.lastIndexOf(QLatin1Char('/'));
        const QString parent = slash < 0 ? QString() : n.path.left(slash);
        // Only nodes already read are known here, so a storage must come before its contents in
        // the list.
        if (!byPath.contains(parent))
            throw WriteError(
                QStringLiteral("compound file: '%1' has no parent storage").arg(n.path));
        DirEntry d;
        d.name = n.path.mid(slash + 1);
        d.path = n.path;
        d.type = n.isStorage ? kStorage : kStream;
        d.bytes = n.bytes;
        d.size = uint32_t(n.bytes.size());
        const uint32_t id = uint32_t(entries.size());
        entries.push_back(d);
        entries[byPath.value(parent)].children.push_back(id);
        byPath.insert(n.path, id);
    }
    for (DirEntry& d : entries) {
        std::sort(d.children.begin(), d.children.end(),
                  [&](uint32_t a, uint32_t b) { return before(entries[a].name, entries[b].name); });
    }
    for (uint32_t k = 0; k < entries.size(); ++k) {
        const std::vector<uint32_t> ids = entries[k].children;
        entries[k].child = balance(entries, ids, 0, int(ids.size()));
    }

    // Small streams go to the mini stream, in mini sectors of 64 bytes.
    QByteArray mini;
    std::vector<uint32_t> miniFat;
    for (DirEntry& d : entries) {
        // Skipped entries keep start = kEnd here: empty streams for good, those of 4096 bytes or
        // more until their sectors are numbered.
        if (d.type != kStream || d.size == 0 || d.size >= uint32_t(kCutoff)) continue;
        d.start = uint32_t(mini.size() / kMiniSector);
        // Rounds up to whole mini sectors: 100 bytes take 2 and are padded to 128, which keeps the
        // next stream's start a whole number.
        const int count = (int(d.size) + kMiniSector - 1) / kMiniSector;
        for (int k = 0; k < count; ++k)
            miniFat.push_back(k + 1 < count ? d.start + uint32_t(k) + 1 : kEnd);
        if (d.path == loopingChain) miniFat.back() = d.start;
        mini += d.bytes.leftJustified(count * kMiniSector, '\0');
    }
    entries[0].size = uint32_t(mini.size());

    // Everything else in sectors after the allocation table's own.
    struct Chain {
        QByteArray bytes;
        // Points into entries or at a local, so entries must not grow once chains are collected.
        uint32_t* start;  // where the first sector's number goes
        QString path;
    };
    uint32_t miniFatStart = kEnd;
    uint32_t directoryStart = kEnd;
    QByteArray miniFatBytes;
    for (uint32_t v : miniFat) {
        QByteArray b(4, '\0');
        ByteWriter::put32(b, 0, v);
        miniFatBytes += b;
    }
    std::vector<Chain> chains;
    if (!mini.isEmpty()) chains.push_back({mini, &entries[0].start, {}});
    if (!miniFatBytes.isEmpty()) chains.push_back({miniFatBytes, &miniFatStart, {}});
    for (DirEntry& d : entries) {
        if (d.type == kStream && d.size >= uint32_t(kCutoff))
            chains.push_back({d.bytes, &d.start, d.path});
    }
    // A blank of the final length, enough to reserve sectors now. It is pushed last so that
    // chains.back() finds it later.
    QByteArray directory(int(entries.size()) * kEntry, '\0');
    chains.push_back({directory, &directoryStart, QStringLiteral("directory")});
    int dataSectors = 0;
    for (const Chain& c : chains) dataSectors += (int(c.bytes.size()) + kSector - 1) / kSector;
    // The table must also describe its own sectors, at 128 entries each: 127 data sectors fit with
    // 1 table sector, 128 need 2.
    int fatSectors = 1;
    while (fatSectors * (kSector / 4) < fatSectors + dataSectors) ++fatSectors;
    if (fatSectors > kHeaderDifat) throw WriteError(QStringLiteral("compound file: too large"));
    std::vector<uint32_t> fat(size_t(fatSectors * (kSector / 4)), kFree);
    for (int k = 0; k < fatSectors; ++k) fat[size_t(k)] = kFatSector;
    uint32_t next = uint32_t(fatSectors);
    for (Chain& c : chains) {
        const int count = (int(c.bytes.size()) + kSector - 1) / kSector;
        *c.start = next;
        for (int k = 0; k < count; ++k)
            fat[next + uint32_t(k)] = k + 1 < count ? next + uint32_t(k) + 1 : kEnd;
        // The mini stream and its table have no path; the empty check also keeps the default
        // loopingChain from matching them.
        if (!c.path.isEmpty() && c.path == loopingChain) fat[next + uint32_t(count) - 1] = next;
        next += uint32_t(count);
    }
    // The directory now that every start is known.
    for (size_t k = 0; k < entries.size(); ++k) {
        const DirEntry& d = entries[k];
        const int at = int(k) * kEntry;
        // 31 characters plus the terminator fill the 64-byte name field; the stored length counts
        // both, so "Root Entry" gives 22.
        const QString name = d.name.left(31);
        for (int i = 0; i < name.size(); ++i)
            ByteWriter::put16(directory, at + 2 * i, name[i].unicode());
        ByteWriter::put16(directory, at + 64, uint16_t((name.size() + 1) * 2));
        directory[at + 66] = char(d.type);
        directory[at + 67] = char(kBlack);
        ByteWriter::put32(directory, at + 68, d.left);
        ByteWriter::put32(directory, at + 72, d.right);
        ByteWriter::put32(directory, at + 76, d.child);
        // Storages have no data of their own, but the root is of type kRoot and keeps the mini
        // stream's start and size.
        ByteWriter::put32(directory, at + 116, d.type == kStorage ? 0 : d.start);
        ByteWriter::put32(directory, at + 120, d.type == kStorage ? 0 : d.size);
    }
    chains.back().bytes = directory;

    QByteArray header(kSector, '\0');
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), header.begin());
    ByteWriter::put16(header, 24, 0x3E);
    ByteWriter::put16(header, 26, 3);
    ByteWriter::put16(header, 28, 0xFFFE);
    // These two are powers of two and must agree with the constants: 1 << 9 is kSector, 1 << 6 is
    // kMiniSector.
    ByteWriter::put16(header, 30, 9);
    ByteWriter::put16(header, 32, 6);
    ByteWriter::put32(header, 44, uint32_t(fatSectors));
    ByteWriter::put32(header, 48, directoryStart);
    ByteWriter::put32(header, 56, uint32_t(kCutoff));
    ByteWriter::put32(header, 60, miniFatStart);
    ByteWriter::put32(header, 64, uint32_t((miniFatBytes.size() + kSector - 1) / kSector));
    ByteWriter::put32(header, 68, kEnd);
    for (int k = 0; k < kHeaderDifat; ++k)
        ByteWriter::put32(header, 76 + 4 * k, k < fatSectors ? uint32_t(k) : kFree);
    QByteArray out = header;
    for (uint32_t v : fat) {
        QByteArray b(4, '\0');
        ByteWriter::put32(b, 0, v);
        out += b;
    }
    // Same order as the numbering above; with the header in front, sector n begins at byte (n + 1)
    // * 512.
    for (const Chain& c : chains) {
        const int count = (int(c.bytes.size()) + kSector - 1) / kSector;
        out += c.bytes.leftJustified(count * kSector, '\0');
    }
    return out;
}

}  // namespace mkmdb
