#include "platform/jet/JetDatabase.h"

#include <algorithm>

#include "platform/jet/AccessStorage.h"
#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/DecryptingPageSource.h"
#include "platform/jet/FilePageSource.h"
#include "platform/jet/IndexSection.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/LongValueReader.h"
#include "platform/jet/PageChannel.h"
#include "platform/jet/RelationshipReader.h"
#include "platform/jet/RowDecoder.h"
#include "platform/jet/TableScanner.h"
#include "platform/jet/TextDecoder.h"

namespace jet {

namespace {

const QString kCatalogName = QStringLiteral("MSysObjects");
const QString kRelationshipsName = QStringLiteral("MSysRelationships");

const ColumnDefinition& catalogColumn(const TableDefinition& t, const char* name,
                                      const PageChannel& channel) {
    const ColumnDefinition* c = t.column(QString::fromLatin1(name));
    if (!c) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: %1: the catalog has no column '%2'.")
                           .arg(channel.where(page::kCatalogTdef, QStringLiteral("catalog")),
                                QString::fromLatin1(name)));
    }
    return *c;
}

}  // namespace

template <typename Read>
auto JetDatabase::checked(Read&& read) {
    // A file that shrinks while it is read gives zeros where its pages
    // were: a read error, not whatever those zeros seemed to say.
    try {
        auto result = read();
        channel_->checkRead();
        return result;
    } catch (const JetError&) {
        channel_->checkRead();
        throw;
    }
}

std::shared_ptr<JetDatabase> JetDatabase::openFile(const QString& path, const QString& password) {
    return std::make_shared<JetDatabase>(std::make_unique<FilePageSource>(path), password);
}

JetDatabase::JetDatabase(std::unique_ptr<PageSource> source, const QString& password)
    : channel_(
          std::make_unique<PageChannel>(DecryptingPageSource::open(std::move(source), password))) {
    const DatabaseHeader& h = channel_->header();
    if (!h.password().isEmpty() && h.password() != password) {
        throw JetError(JetError::Kind::WrongPassword, QStringLiteral("Not a valid password."));
    }
    text_ = std::make_unique<TextDecoder>(h.format(), h.codePage());
    checked([this] {
        readCatalog();
        return true;
    });
}

JetDatabase::~JetDatabase() = default;

const AccessStorage& JetDatabase::storageTree() {
    if (storageTreeFailure_) throw *storageTreeFailure_;
    if (!storageTree_) {
        try {
            storageTree_ = AccessStorage::open(*this);
        } catch (const JetError& e) {
            storageTreeFailure_ = e;
            throw;
        }
    }
    return *storageTree_;
}

QString JetDatabase::fileName() const {
    return channel_->fileName();
}

const DatabaseHeader& JetDatabase::header() const {
    return channel_->header();
}

void JetDatabase::readCatalog() {
    const TableDefinition t =
        TableDefinition::read(*channel_, page::kCatalogTdef, kCatalogName, *text_);
    const ColumnDefinition& id = catalogColumn(t, "Id", *channel_);
    const ColumnDefinition& parentId = catalogColumn(t, "ParentId", *channel_);
    const ColumnDefinition& name = catalogColumn(t, "Name", *channel_);
    const ColumnDefinition& type = catalogColumn(t, "Type", *channel_);
    const ColumnDefinition& flags = catalogColumn(t, "Flags", *channel_);
    const ColumnDefinition* lvProp = t.column(QStringLiteral("LvProp"));
    const ColumnDefinition* lvExtra = t.column(QStringLiteral("LvExtra"));
    const ColumnDefinition* database = t.column(QStringLiteral("Database"));
    const ColumnDefinition* connect = t.column(QStringLiteral("Connect"));
    const ColumnDefinition* foreignName = t.column(QStringLiteral("ForeignName"));
    TableScanner::scan(*channel_, t, [&](const QByteArray& row, const QString& where) {
        RowDecoder r(*channel_, t, *text_, row, where);
        CatalogEntry e;
        e.id = static_cast<std::int32_t>(r.value(id).integer);
        e.parentId = static_cast<std::int32_t>(r.value(parentId).integer);
        e.name = r.value(name).text;
        e.type = static_cast<std::int32_t>(r.value(type).integer);
        e.flags = static_cast<std::uint32_t>(r.value(flags).integer);
        if (lvExtra && (e.type == CatalogEntry::kLocalTable || e.type == CatalogEntry::kMacro)) {
            e.lvExtra = r.raw(*lvExtra).value_or(QByteArray());
        }
        if (e.isTable() || e.isQuery()) {
            if (lvProp) e.lvProp = r.raw(*lvProp).value_or(QByteArray());
            if (e.type == CatalogEntry::kLinkedTable || e.type == CatalogEntry::kOdbcLink) {
                if (database) e.database = r.value(*database).text;
                if (connect) e.connect = r.value(*connect).text;
                if (foreignName) e.foreignName = r.value(*foreignName).text;
            }
        }
        catalog_.push_back(std::move(e));
    });
}

std::vector<const CatalogEntry*> JetDatabase::tables() const {
    std::vector<const CatalogEntry*> out;
    for (const CatalogEntry& e : catalog_) {
        if (e.isTable()) out.push_back(&e);
    }
    return out;
}

std::vector<const CatalogEntry*> JetDatabase::queries() const {
    std::vector<const CatalogEntry*> out;
    for (const CatalogEntry& e : catalog_) {
        if (e.isQuery()) out.push_back(&e);
    }
    return out;
}

const TableDefinition& JetDatabase::tableDefinition(const CatalogEntry& entry) {
    auto it = definitions_.find(entry.id);
    if (it != definitions_.end()) return it->second;
    if (!entry.hasTableDefinition()) {
        throw JetError(JetError::Kind::NotFound,
                       QStringLiteral("'%1': table '%2' is a link and has no local definition.")
                           .arg(fileName(), entry.name));
    }
    TableDefinition t = checked(
        [&] { return TableDefinition::read(*channel_, entry.tdefPage(), entry.name, *text_); });
    return definitions_.emplace(entry.id, std::move(t)).first->second;
}

std::shared_ptr<const PropertyBlob> JetDatabase::properties(const CatalogEntry& entry) {
    for (auto it = properties_.begin(); it != properties_.end(); ++it) {
        if (it->first == entry.id) {
            std::rotate(properties_.begin(), it, it + 1);
            return properties_.front().second;
        }
    }
    auto blob = std::make_shared<PropertyBlob>();
    if (!entry.lvProp.isEmpty()) {
        const QString what = QStringLiteral("properties of '%1'").arg(entry.name);
        *blob = checked([&] {
            const QByteArray bytes = LongValueReader::read(*channel_, entry.lvProp, what);
            return PropertyBlob::parse(channel_->format(), *text_, bytes,
                                       QStringLiteral("'%1', %2").arg(fileName(), what));
        });
    }
    if (properties_.size() == kKeptPropertyBlobs) properties_.pop_back();
    properties_.emplace(properties_.begin(), entry.id, blob);
    return blob;
}

QByteArray JetDatabase::extra(const CatalogEntry& entry) {
    if (entry.lvExtra.isEmpty()) return {};
    const QString what = QStringLiteral("LvExtra of '%1'").arg(entry.name);
    return checked([&] { return LongValueReader::read(*channel_, entry.lvExtra, what); });
}

std::vector<IndexDefinition> JetDatabase::indexes(const CatalogEntry& entry) {
    const TableDefinition& t = tableDefinition(entry);
    return checked([&] { return IndexSection::read(*channel_, t, *text_); });
}

std::vector<RelationshipDefinition> JetDatabase::relationships() {
    const CatalogEntry* found = nullptr;
    for (const CatalogEntry& e : catalog_) {
        if (e.type == CatalogEntry::kLocalTable && e.parentId == CatalogEntry::kTablesContainer &&
            e.name.compare(kRelationshipsName, Qt::CaseInsensitive) == 0) {
            found = &e;
        }
    }
    if (!found) return {};
    const TableDefinition& t = tableDefinition(*found);
    return checked([&] { return RelationshipReader::read(*channel_, t, *text_); });
}

void JetDatabase::forEachRow(const CatalogEntry& entry,
                             const std::function<void(const RowDecoder&)>& visit) {
    const TableDefinition& t = tableDefinition(entry);
    checked([&] {
        TableScanner::scan(*channel_, t, [&](const QByteArray& row, const QString& where) {
            visit(RowDecoder(*channel_, t, *text_, row, where));
        });
        return true;
    });
}

QByteArray JetDatabase::longValue(const QByteArray& stored, const QString& what) {
    if (stored.isEmpty()) return {};
    return checked([&] { return LongValueReader::read(*channel_, stored, what); });
}

const CatalogEntry* JetDatabase::localTable(const QString& name) const {
    for (const CatalogEntry& e : catalog_) {
        if (e.type == CatalogEntry::kLocalTable && e.parentId == CatalogEntry::kTablesContainer &&
            e.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &e;
        }
    }
    return nullptr;
}

std::int32_t JetDatabase::queryType(const CatalogEntry& entry) const {
    return static_cast<std::int32_t>(entry.flags & CatalogEntry::kQueryTypeMask);
}

}  // namespace jet
