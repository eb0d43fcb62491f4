#include "platform/jet/AccessStorage.h"

#include <QList>
#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>

#include "platform/jet/ColumnDefinition.h"
#include "platform/jet/CompoundFile.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/RowDecoder.h"
#include "platform/jet/TableDefinition.h"

namespace jet {

const QString AccessStorage::kStorageTableName = QStringLiteral("MSysAccessStorage");
const QString AccessStorage::kObjectsTableName = QStringLiteral("MSysAccessObjects");
const QString AccessStorage::kRootName = QStringLiteral("MSysAccessStorage_ROOT");

namespace {

// MSysAccessStorage.Type
constexpr std::int64_t kStorageType = 1;
constexpr std::int64_t kStreamType = 2;
// MSysAccessObjects: the header row holds the compound file's length here.
constexpr std::uint32_t kImageLengthOffset = 4;
// The most rows either table is read for; more is damage.
constexpr std::size_t kMaxRows = 1000000;
// MSysAccessObjects: at most this many missing chunks per present one,
// and this many more, make up the compound file.
constexpr std::uint64_t kMaxMissingFactor = 2;
constexpr std::uint64_t kMaxMissingChunks = 16;

const ColumnDefinition& requiredColumn(const TableDefinition& t, const char* name,
                                       const QString& file) {
    const ColumnDefinition* c = t.column(QString::fromLatin1(name));
    if (!c) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: '%1': %2 has no column '%3'.")
                           .arg(file, t.tableName(), QString::fromLatin1(name)));
    }
    return *c;
}

// A name without the control character some start with ("\x01CompObj",
// "\x03DirData"): a compound file's names of its own streams.
QStringView plainName(QStringView name) {
    return !name.isEmpty() && name.front() < QChar(0x20) ? name.mid(1) : name;
}

[[noreturn]] void damaged(const QString& file, const QString& what) {
    throw JetError(JetError::Kind::Damaged,
                   QStringLiteral("Damaged database: '%1': %2.").arg(file, what));
}

}  // namespace

AccessStorage::AccessStorage(JetDatabase& database) : database_(database) {
    Node root;
    root.isStorage = true;
    nodes_.push_back(std::move(root));
}

AccessStorage::~AccessStorage() = default;

std::unique_ptr<AccessStorage> AccessStorage::open(JetDatabase& database) {
    std::unique_ptr<AccessStorage> tree(new AccessStorage(database));
    if (database.localTable(kStorageTableName)) {
        tree->readStorageTable();
    } else if (database.localTable(kObjectsTableName)) {
        tree->readCompoundFile();
    }
    return tree;
}

QString AccessStorage::fileName() const {
    return database_.fileName();
}

void AccessStorage::readStorageTable() {
    layout_ = Layout::StorageTable;
    const CatalogEntry& entry = *database_.localTable(kStorageTableName);
    const TableDefinition& t = database_.tableDefinition(entry);
    const QString file = fileName();
    const ColumnDefinition& idColumn = requiredColumn(t, "Id", file);
    const ColumnDefinition& parentColumn = requiredColumn(t, "ParentId", file);
    const ColumnDefinition& nameColumn = requiredColumn(t, "Name", file);
    const ColumnDefinition& typeColumn = requiredColumn(t, "Type", file);
    const ColumnDefinition& lvColumn = requiredColumn(t, "Lv", file);

    struct Row {
        std::int32_t parent;
        QString name;
        std::int64_t type;
        QByteArray stored;
    };
    std::map<std::int32_t, Row> rows;
    std::size_t count = 0;
    database_.forEachRow(entry, [&](const RowDecoder& r) {
        if (++count > kMaxRows)
            damaged(file, kStorageTableName + QStringLiteral(" has too many rows"));
        const std::int32_t id = static_cast<std::int32_t>(r.value(idColumn).integer);
        Row row{static_cast<std::int32_t>(r.value(parentColumn).integer), r.value(nameColumn).text,
                r.value(typeColumn).integer, r.raw(lvColumn).value_or(QByteArray())};
        rows.emplace(id, std::move(row));  // a repeated Id keeps its first row
    });
    if (rows.empty()) return;

    std::int32_t rootId = 0;
    bool haveRoot = false;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> childIds;
    for (const auto& [id, row] : rows) {
        if (id == row.parent) {
            if (!haveRoot && row.name.compare(kRootName, Qt::CaseInsensitive) == 0) {
                rootId = id;
                haveRoot = true;
            }
            continue;  // its own parent: a root (the scratch storage is one too)
        }
        childIds[row.parent].push_back(id);  // in Id order, as rows is sorted
    }
    if (!haveRoot) {
        damaged(file, QStringLiteral("%1 has no row '%2' that is its own parent")
                          .arg(kStorageTableName, kRootName));
    }
    nodes_[0].id = rootId;
    // Breadth first from the root: each row is reached at most once, from
    // its one parent, so a loop of rows is never reached and never walked.
    std::deque<int> pending{0};
    while (!pending.empty()) {
        const int at = pending.front();
        pending.pop_front();
        auto it = childIds.find(nodes_[static_cast<std::size_t>(at)].id);
        if (it == childIds.end()) continue;
        for (std::int32_t id : it->second) {
            const Row& row = rows.at(id);
            if (row.type != kStorageType && row.type != kStreamType) continue;
            Node n;
            n.name = row.name;
            n.id = id;
            n.isStorage = row.type == kStorageType;
            n.stored = row.stored;
            const int index = static_cast<int>(nodes_.size());
            nodes_.push_back(std::move(n));
            nodes_[static_cast<std::size_t>(at)].children.push_back(index);
            if (nodes_.back().isStorage) pending.push_back(index);
        }
    }
}

QByteArray AccessStorage::compoundImage() {
    const CatalogEntry& entry = *database_.localTable(kObjectsTableName);
    const TableDefinition& t = database_.tableDefinition(entry);
    const QString file = fileName();
    const ColumnDefinition& idColumn = requiredColumn(t, "ID", file);
    const ColumnDefinition& dataColumn = requiredColumn(t, "Data", file);
    std::map<std::int32_t, QByteArray> rows;
    std::size_t count = 0;
    database_.forEachRow(entry, [&](const RowDecoder& r) {
        if (++count > kMaxRows)
            damaged(file, kObjectsTableName + QStringLiteral(" has too many rows"));
        const std::int32_t id = static_cast<std::int32_t>(r.value(idColumn).integer);
        rows.emplace(id, r.value(dataColumn).bytes);
    });
    if (rows.empty()) return {};
    // The first row says how long the file is; the others are its chunks,
    // one after the other in ID order. A missing ID is a chunk of zeros.
    const auto header = rows.begin();
    if (header->second.size() < static_cast<qsizetype>(kImageLengthOffset + 4)) {
        damaged(file, QStringLiteral("%1: the first row (ID %2) holds %3 bytes, too few for a "
                                     "header")
                          .arg(kObjectsTableName)
                          .arg(header->first)
                          .arg(header->second.size()));
    }
    const auto* h = reinterpret_cast<const unsigned char*>(header->second.constData());
    const std::uint32_t length = static_cast<std::uint32_t>(h[kImageLengthOffset]) |
                                 (static_cast<std::uint32_t>(h[kImageLengthOffset + 1]) << 8) |
                                 (static_cast<std::uint32_t>(h[kImageLengthOffset + 2]) << 16) |
                                 (static_cast<std::uint32_t>(h[kImageLengthOffset + 3]) << 24);
    qsizetype chunk = 0;
    for (auto it = std::next(header); it != rows.end(); ++it) {
        chunk = std::max(chunk, it->second.size());
    }
    // The header's length can fall short of the chunks: real files keep
    // directory sectors past it. The image is every chunk, and at least
    // that length; one mostly made of missing chunks is damage.
    const std::uint64_t present = rows.size() - 1;
    const std::uint64_t chunks = static_cast<std::uint64_t>(
        std::int64_t{std::prev(rows.end())->first} - std::int64_t{header->first});
    const std::uint64_t limit =
        (kMaxMissingFactor * present + kMaxMissingChunks) * static_cast<std::uint64_t>(chunk);
    const std::uint64_t size =
        std::max<std::uint64_t>(length, chunks * static_cast<std::uint64_t>(chunk));
    if (size > static_cast<std::uint64_t>(CompoundFile::kMaxImageSize) || size > limit) {
        damaged(file, QStringLiteral("%1: the rows make a compound file of %2 bytes from %3 "
                                     "chunks of %4 bytes (the header says %5)")
                          .arg(kObjectsTableName)
                          .arg(size)
                          .arg(present)
                          .arg(chunk)
                          .arg(length));
    }
    QByteArray image(static_cast<qsizetype>(size), '\0');
    for (auto it = std::next(header); it != rows.end(); ++it) {
        const std::uint64_t at =
            static_cast<std::uint64_t>(std::int64_t{it->first} - std::int64_t{header->first} - 1) *
            static_cast<std::uint64_t>(chunk);
        const qsizetype n =
            std::min<qsizetype>(it->second.size(), static_cast<qsizetype>(size - at));
        std::copy_n(it->second.constData(), n, image.data() + at);
    }
    return image;
}

void AccessStorage::readCompoundFile() {
    layout_ = Layout::CompoundFile;
    const QByteArray image = compoundImage();
    if (image.isEmpty()) return;
    const std::vector<CompoundFile::Entry> entries = CompoundFile::read(
        image, QStringLiteral("'%1', %2 (compound file)").arg(fileName(), kObjectsTableName));
    // Entry i is node i + 1; parents come first.
    for (const CompoundFile::Entry& e : entries) {
        Node n;
        n.name = e.name;
        n.isStorage = e.isStorage;
        n.bytes = e.bytes;
        n.failure = e.failure;
        const std::size_t parent = static_cast<std::size_t>(e.parent + 1);
        nodes_[parent].children.push_back(static_cast<int>(nodes_.size()));
        nodes_.push_back(std::move(n));
    }
}

int AccessStorage::find(const QString& path) const {
    int at = 0;
    for (const QStringView part : QStringView(path).split(u'/', Qt::SkipEmptyParts)) {
        const Node& n = nodes_[static_cast<std::size_t>(at)];
        if (!n.isStorage) return -1;
        int next = -1;
        for (int c : n.children) {
            if (plainName(nodes_[static_cast<std::size_t>(c)].name)
                    .compare(plainName(part), Qt::CaseInsensitive) == 0) {
                next = c;
                break;
            }
        }
        if (next < 0) return -1;
        at = next;
    }
    return at;
}

QString AccessStorage::place(const QString& path) const {
    return QStringLiteral("'%1', %2, '%3'")
        .arg(fileName(), layout_ == Layout::CompoundFile ? kObjectsTableName : kStorageTableName,
             path);
}

bool AccessStorage::isStorage(const QString& path) const {
    const int at = find(path);
    return at >= 0 && nodes_[static_cast<std::size_t>(at)].isStorage;
}

bool AccessStorage::isStream(const QString& path) const {
    const int at = find(path);
    return at >= 0 && !nodes_[static_cast<std::size_t>(at)].isStorage;
}

std::vector<StorageEntry> AccessStorage::children(const QString& path) const {
    const int at = find(path);
    if (at < 0 || !nodes_[static_cast<std::size_t>(at)].isStorage) {
        throw JetError(JetError::Kind::NotFound,
                       QStringLiteral("%1: no such storage.").arg(place(path)));
    }
    std::vector<StorageEntry> out;
    for (int c : nodes_[static_cast<std::size_t>(at)].children) {
        const Node& n = nodes_[static_cast<std::size_t>(c)];
        out.push_back({n.name, n.isStorage});
    }
    return out;
}

QByteArray AccessStorage::stream(const QString& path) const {
    const int at = find(path);
    if (at < 0 || nodes_[static_cast<std::size_t>(at)].isStorage) {
        throw JetError(JetError::Kind::NotFound,
                       QStringLiteral("%1: no such stream.").arg(place(path)));
    }
    const Node& n = nodes_[static_cast<std::size_t>(at)];
    if (!n.failure.isEmpty()) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: %1: %2.").arg(place(path), n.failure));
    }
    if (layout_ == Layout::CompoundFile) return n.bytes;
    return database_.longValue(
        n.stored,
        QStringLiteral("%1 (Id %2), stream '%3'").arg(kStorageTableName).arg(n.id).arg(path));
}

}  // namespace jet
