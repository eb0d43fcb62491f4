/*
 * Turns the bytes of a compound file into a flat list of its storages and streams. The header
 * gives the sector size, the allocation table then links sectors into chains, and the directory,
 * the mini stream and the mini allocation table are themselves read as such chains. That fixes the
 * order: each step relies on members filled by the ones before it. A walk over the directory's
 * trees then builds the entries and reads each stream on the way. Damage to the shared structures
 * throws for the whole file, while damage to one stream is kept in that entry.
 */
#include "platform/jet/CompoundFile.h"

#include <cstring>
#include <deque>

#include "platform/jet/CompoundFormat.h"
#include "platform/jet/JetError.h"

namespace jet {

namespace {

// Storages nested deeper than this are damage: real trees are a few deep.
constexpr int kMaxDepth = 32;

// Serves one image and one call of read(): the tables are appended to, not reset. `where` is held
// by reference, so the caller's string must outlive the reader.
class Reader {
public:
    Reader(const QByteArray& image, const QString& where) : image_(image), where_(where) {}

    std::vector<CompoundFile::Entry> read() {
        readHeader();
        readFat();
        directory_ = chainBytes(fat_, directoryStart_, sectorSize_, "the directory");
        // chainBytes() gives an empty array for a directory without a chain, so this check must
        // come before entry 0 is touched.
        if (directory_.size() < static_cast<qsizetype>(cfb::kEntrySize)) {
            fail(QStringLiteral("the directory holds no root entry"));
        }
        entries_ = static_cast<std::uint32_t>(directory_.size() / cfb::kEntrySize);
        // Entry 0 starts at byte 0 of the directory, so the field offsets here and below serve as
        // positions without adding an entry's start.
        if (u8(directory_, cfb::kTypeOffset) != cfb::kRoot) {
            fail(QStringLiteral("the directory's first entry is no root"));
        }
        // The root's start sector leads to the mini stream, which lies in ordinary sectors. It
        // must be loaded before walk(), because small streams are cut out of it.
        miniStream_ = chainBytes(fat_, u32(directory_, cfb::kStartSectorOffset), sectorSize_,
                                 "the mini stream");
        readMiniFat();
        return walk();
    }

private:
    // Adds the place in front and the full stop behind, so callers pass a bare clause.
    // readStream() takes both off again and must be changed along with this wording. One arg()
    // call fills both places, so a "%2" inside where_ is not mistaken for a placeholder.
    [[noreturn]] void fail(const QString& what) const {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: %1: %2.").arg(where_, what));
    }

    // The three readers below check no bounds: the caller must know that the bytes are there. The
    // cast keeps bytes from 0x80 up from turning negative where char is signed.
    static std::uint8_t u8(const QByteArray& b, qsizetype at) {
        return static_cast<std::uint8_t>(b[at]);
    }
    // Low byte first: the bytes 34 12 give 0x1234.
    static std::uint16_t u16(const QByteArray& b, qsizetype at) {
        return static_cast<std::uint16_t>(u8(b, at) | (u8(b, at + 1) << 8));
    }
    // The high half is made unsigned before the shift; as a promoted int it could be shifted into
    // the sign bit.
    static std::uint32_t u32(const QByteArray& b, qsizetype at) {
        return static_cast<std::uint32_t>(u16(b, at)) |
               (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
    }

    void readHeader() {
        // Every header field read later lies within these bytes, so this one check covers them
        // all.
        if (image_.size() < static_cast<qsizetype>(cfb::kHeaderSize)) {
            fail(QStringLiteral("the compound file holds %1 bytes, too few for its header")
                     .arg(image_.size()));
        }
        if (std::memcmp(image_.constData(), cfb::kSignature, sizeof cfb::kSignature) != 0) {
            fail(QStringLiteral("the compound file has no compound file signature"));
        }
        const std::uint16_t major = u16(image_, cfb::kMajorVersionOffset);
        const std::uint16_t shift = u16(image_, cfb::kSectorShiftOffset);
        // Version and sector size must agree as a pair: a version 3 file with 4096-byte sectors is
        // refused although each value is known by itself. This also keeps the shift below to 9 or
        // 12.
        if (!((major == cfb::kVersion3 && shift == cfb::kVersion3SectorShift) ||
              (major == cfb::kVersion4 && shift == cfb::kVersion4SectorShift)) ||
            u16(image_, cfb::kByteOrderOffset) != cfb::kLittleEndian ||
            u16(image_, cfb::kMiniSectorShiftOffset) != cfb::kMiniSectorShift) {
            fail(QStringLiteral("compound file version %1 with sectors of 2^%2 bytes is not "
                                "known")
                     .arg(major)
                     .arg(shift));
        }
        version3_ = major == cfb::kVersion3;
        sectorSize_ = std::uint32_t{1} << shift;
        // A last sector cut short reads as if padded with zeros.
        const qsizetype whole = (image_.size() + sectorSize_ - 1) / sectorSize_;
        // Whole sectors let sector() hand out a full one without checking its end. A version 3
        // image of 1000 bytes counts as 2 sectors, gets 24 zeros and leaves sectors_ at 1.
        image_.append(QByteArray(whole * sectorSize_ - image_.size(), '\0'));
        sectors_ = static_cast<std::uint32_t>(whole - 1);  // less the header
        directoryStart_ = u32(image_, cfb::kFirstDirectorySectorOffset);
        cutoff_ = u32(image_, cfb::kMiniStreamCutoffOffset);
    }

    // The bytes of sector `n`, which must lie in the file.
    const char* sector(std::uint32_t n, const char* what) const {
        if (n >= sectors_) {
            fail(QStringLiteral("%1 names sector %2, past the file's %3 sectors")
                     .arg(QString::fromLatin1(what))
                     .arg(n)
                     .arg(sectors_));
        }
        // Sector 0 is the one after the header, hence the + 1: it starts at byte 512 in version 3
        // and at 4096 in version 4, where the header takes up a whole sector.
        return image_.constData() + (static_cast<qsizetype>(n) + 1) * sectorSize_;
    }

    // Works in two stages: first collects the numbers of the sectors that hold the table, from the
    // header and then from the list's own sectors, and then joins those sectors into fat_.
    void readFat() {
        const std::uint32_t fatSectors = u32(image_, cfb::kFatSectorsOffset);
        // A table cannot have more sectors than the file. Checking this first bounds the list and
        // the memory reserved from a number the file merely claims.
        if (fatSectors > sectors_) {
            fail(QStringLiteral("the header claims %1 allocation table sectors in a file of %2")
                     .arg(fatSectors)
                     .arg(sectors_));
        }
        std::vector<std::uint32_t> fatList;
        for (std::uint32_t k = 0; k < cfb::kHeaderDifatEntries && fatList.size() < fatSectors;
             ++k) {
            fatList.push_back(u32(image_, cfb::kHeaderDifatOffset + 4 * k));
        }
        // The rest of the list in its own sectors, each ending with the next.
        std::uint32_t next = u32(image_, cfb::kFirstDifatSectorOffset);
        std::vector<bool> seen(sectors_, false);
        // The last 4 bytes of a list sector hold the link to the next one, so 512 bytes carry 127
        // table sectors and the link sits at byte 508.
        const std::uint32_t perSector = sectorSize_ / 4 - 1;
        while (fatList.size() < fatSectors && next <= cfb::kMaxRegularSector) {
            // sector() also proves that `next` is below sectors_, which the lookup in `seen`
            // needs.
            const char* s = sector(next, "the allocation table's list");
            if (seen[next])
                fail(QStringLiteral("the allocation table's list loops at sector %1").arg(next));
            seen[next] = true;
            // fromRawData() copies nothing: the array points into image_, which must not change
            // while it is in use.
            const QByteArray b = QByteArray::fromRawData(s, sectorSize_);
            for (std::uint32_t k = 0; k < perSector && fatList.size() < fatSectors; ++k) {
                fatList.push_back(u32(b, 4 * k));
            }
            next = u32(b, 4 * perSector);
        }
        // The loop also ends at a special sector number, so a list that stops early shows up only
        // here.
        if (fatList.size() < fatSectors) {
            fail(QStringLiteral("the allocation table's list names %1 of its %2 sectors")
                     .arg(fatList.size())
                     .arg(fatSectors));
        }
        fat_.reserve(fatList.size() * (sectorSize_ / 4));
        for (std::uint32_t n : fatList) {
            const QByteArray b =
                QByteArray::fromRawData(sector(n, "the allocation table"), sectorSize_);
            // Entry n of the joined table holds the sector that follows n. The table may have more
            // entries than the file has sectors, so chain() checks against the table and sector()
            // against the file.
            for (std::uint32_t k = 0; k < sectorSize_ / 4; ++k) fat_.push_back(u32(b, 4 * k));
        }
    }

    // Without a mini table miniFat_ stays empty. That is no error yet: a small stream that needs
    // it fails alone in readStream().
    void readMiniFat() {
        const std::uint32_t first = u32(image_, cfb::kFirstMiniFatSectorOffset);
        if (u32(image_, cfb::kMiniFatSectorsOffset) == 0 || first > cfb::kMaxRegularSector) return;
        const QByteArray b = chainBytes(fat_, first, sectorSize_, "the mini allocation table");
        miniFat_.reserve(static_cast<std::size_t>(b.size() / 4));
        for (qsizetype k = 0; k + 4 <= b.size(); k += 4) miniFat_.push_back(u32(b, k));
    }

    // The sectors of a chain, from `start` to its end, in order. Throws
    // when the chain leaves its table or comes back on itself.
    std::vector<std::uint32_t> chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                     const char* what) const {
        std::vector<std::uint32_t> out;
        std::vector<bool> seen(table.size(), false);
        std::uint32_t n = start;
        // Only the end mark ends a chain. Other special numbers, such as a free sector's, are
        // larger than the table and fail the range check. With a table of {2, end, 1}, a start of
        // 0 gives 0, 2, 1.
        while (n != cfb::kEndOfChain) {
            if (n >= table.size()) {
                fail(QStringLiteral("the chain of %1 runs to sector %2, outside its table of %3")
                         .arg(QString::fromLatin1(what))
                         .arg(n)
                         .arg(table.size()));
            }
            // No sector is taken twice, so the walk ends after at most as many steps as the table
            // has entries.
            if (seen[n]) {
                fail(QStringLiteral("the chain of %1 loops at sector %2")
                         .arg(QString::fromLatin1(what))
                         .arg(n));
            }
            seen[n] = true;
            out.push_back(n);
            n = table[n];
        }
        return out;
    }

    // Joins the units of a chain into one array, always in whole units: cutting to the real size
    // is the caller's part. A start that is the end mark or a free sector means no data and gives
    // an empty array.
    QByteArray chainBytes(const std::vector<std::uint32_t>& table, std::uint32_t start,
                          std::uint32_t unit, const char* what) const {
        if (start == cfb::kEndOfChain || start == cfb::kFreeSector) return {};
        const std::vector<std::uint32_t> sectors = chain(table, start, what);
        QByteArray out;
        out.reserve(static_cast<qsizetype>(sectors.size() * unit));
        for (std::uint32_t n : sectors) {
            // The table's address decides where the bytes come from, so pass fat_ itself and not a
            // copy, which would be read as a mini table.
            if (&table == &fat_) {
                out.append(sector(n, what), unit);
            } else {
                // Mini sectors count from the mini stream's start, with no header to skip: with
                // 64-byte units, number 3 covers bytes 192 to 255.
                const qsizetype at = static_cast<qsizetype>(n) * unit;
                if (at + unit > miniStream_.size()) {
                    fail(QStringLiteral("%1 names mini sector %2, past the mini stream's %3 bytes")
                             .arg(QString::fromLatin1(what))
                             .arg(n)
                             .arg(miniStream_.size()));
                }
                out.append(miniStream_.constData() + at, unit);
            }
        }
        return out;
    }

    // A stream's bytes; its failure when its chain is broken.
    void readStream(std::uint32_t entry, CompoundFile::Entry& e) const {
        const qsizetype at = static_cast<qsizetype>(entry) * cfb::kEntrySize;
        std::uint64_t size = u32(directory_, at + cfb::kSizeOffset);
        // Version 3 files may keep anything in the size's high half.
        if (!version3_) {
            size |= static_cast<std::uint64_t>(u32(directory_, at + cfb::kSizeOffset + 4)) << 32;
        }
        // An empty stream is no failure, and its start sector is not looked at.
        if (size == 0) return;
        // Rules out absurd sizes before any chain is followed, and keeps the later cast to a
        // signed size in range.
        if (size > static_cast<std::uint64_t>(image_.size())) {
            e.failure = QStringLiteral("its size, %1 bytes, exceeds the file's").arg(size);
            return;
        }
        const std::uint32_t start = u32(directory_, at + cfb::kStartSectorOffset);
        try {
            // The size alone chooses the table: with a cutoff of 4096, a stream of 4095 bytes lies
            // in mini sectors and one of 4096 in ordinary ones.
            const bool mini = size < cutoff_;
            QByteArray bytes =
                mini ? chainBytes(miniFat_, start, 1u << cfb::kMiniSectorShift, "a stream")
                     : chainBytes(fat_, start, sectorSize_, "a stream");
            // A chain longer than the size is accepted and cut: 100 bytes in two mini sectors
            // arrive as 128 and lose the last 28.
            if (static_cast<std::uint64_t>(bytes.size()) < size) {
                e.failure = QStringLiteral("its chain holds %1 of its %2 bytes")
                                .arg(bytes.size())
                                .arg(size);
                return;
            }
            bytes.truncate(static_cast<qsizetype>(size));
            e.bytes = std::move(bytes);
        } catch (const JetError& error) {
            // The text without its "Damaged database: <where>: " and the
            // final full stop: the caller names the place.
            QString text = error.text();
            const QString prefix = QStringLiteral("Damaged database: %1: ").arg(where_);
            if (text.startsWith(prefix)) text.remove(0, prefix.size());
            if (text.endsWith(QLatin1Char('.'))) text.chop(1);
            e.failure = text;
        }
    }

    // The stored length counts bytes and includes the terminating null: 10 bytes are 5 units and
    // give a name of 4 characters. A length beyond the name field is cut to the field.
    QString nameOf(std::uint32_t entry) const {
        const qsizetype at = static_cast<qsizetype>(entry) * cfb::kEntrySize;
        std::uint32_t bytes = u16(directory_, at + cfb::kNameLengthOffset);
        if (bytes > cfb::kNameBytes) bytes = cfb::kNameBytes;
        qsizetype chars = bytes / 2;
        if (chars > 0) --chars;  // the terminating null
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(directory_.constData() + at),
                                  chars);
    }

    // Reads one 32-bit field of an entry. `entry` must be below entries_, which walk() checks
    // before it follows a number.
    std::uint32_t link(std::uint32_t entry, std::uint32_t offset) const {
        return u32(directory_, static_cast<qsizetype>(entry) * cfb::kEntrySize + offset);
    }

    // Takes storages from a queue, level by level, so a parent is in `out` before its children and
    // they can refer to it by index.
    std::vector<CompoundFile::Entry> walk() {
        std::vector<CompoundFile::Entry> out;
        // One set for all storages: an entry reached from two of them is refused just like a loop
        // within one tree. The root is marked at once, so no link may lead back to it.
        std::vector<bool> seen(entries_, false);
        seen[0] = true;
        struct Pending {
            std::uint32_t entry;  // a storage (or the root)
            int index;            // its index in `out`, -1 for the root
            int depth;
        };
        std::deque<Pending> storages{{0, -1, 0}};
        while (!storages.empty()) {
            const Pending p = storages.front();
            storages.pop_front();
            if (p.depth > kMaxDepth) fail(QStringLiteral("storages nested too deep"));
            // In order through the storage's tree of children.
            std::vector<std::uint32_t> stack;
            std::uint32_t n = link(p.entry, cfb::kChildOffset);
            // Goes left as far as possible, takes the entry on top, then turns to its right side.
            // A child 2 with left 1 and right 3 gives 1, 2, 3. The explicit stack keeps a long
            // one-sided tree from using up the call stack.
            while (n != cfb::kNoStream || !stack.empty()) {
                while (n != cfb::kNoStream) {
                    if (n >= entries_) {
                        fail(QStringLiteral("directory entry %1 names entry %2, past the %3 there "
                                            "are")
                                 .arg(stack.empty() ? p.entry : stack.back())
                                 .arg(n)
                                 .arg(entries_));
                    }
                    if (seen[n])
                        fail(QStringLiteral("the directory's tree loops at entry %1").arg(n));
                    seen[n] = true;
                    stack.push_back(n);
                    n = link(n, cfb::kLeftOffset);
                }
                const std::uint32_t at = stack.back();
                stack.pop_back();
                const std::uint8_t type =
                    u8(directory_, static_cast<qsizetype>(at) * cfb::kEntrySize + cfb::kTypeOffset);
                // Entries of other types are left out of the result, but their left and right
                // links are still followed.
                if (type == cfb::kStorage || type == cfb::kStream) {
                    CompoundFile::Entry e;
                    e.name = nameOf(at);
                    e.parent = p.index;
                    e.isStorage = type == cfb::kStorage;
                    if (!e.isStorage) readStream(at, e);
                    out.push_back(std::move(e));
                    if (type == cfb::kStorage) {
                        // The entry was just appended, so its index is the last one. Its own
                        // children wait until this storage's tree is done.
                        storages.push_back({at, static_cast<int>(out.size()) - 1, p.depth + 1});
                    }
                }
                n = link(at, cfb::kRightOffset);
            }
        }
        return out;
    }

    QByteArray image_;  // a copy only when its last sector is padded
    const QString& where_;
    bool version3_ = true;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t sectors_ = 0;
    std::uint32_t directoryStart_ = 0;
    std::uint32_t cutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    QByteArray directory_;
    QByteArray miniStream_;
    std::uint32_t entries_ = 0;
};

}  // namespace

std::vector<CompoundFile::Entry> CompoundFile::read(const QByteArray& image, const QString& where) {
    // Checked before any table is built. At 512 bytes a sector the limit means at most 131072
    // sectors, so sector counts fit 32 bits with ease.
    if (image.size() > kMaxImageSize) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: %1: the compound file claims %2 bytes.")
                           .arg(where)
                           .arg(image.size()));
    }
    return Reader(image, where).read();
}

}  // namespace jet
