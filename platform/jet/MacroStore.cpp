#include "platform/jet/MacroStore.h"

#include "platform/jet/AccessStorage.h"
#include "platform/jet/CatalogEntry.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/StorageDirData.h"

namespace jet {

namespace {

const QString kScripts = QStringLiteral("Scripts");

}  // namespace

MacroStore::MacroStore(JetDatabase& database) : database_(database) {
    for (const CatalogEntry& e : database_.catalog()) {
        if (e.type != CatalogEntry::kMacro) continue;
        if (e.name.startsWith(QLatin1String("~TMP"), Qt::CaseInsensitive)) continue;
        names_.push_back(e.name);
        entries_.push_back(&e);
    }
}

MacroStore::~MacroStore() = default;

void MacroStore::openScripts() {
    if (scriptsRead_) return;
    scriptsRead_ = true;
    try {
        storage_ = &database_.storageTree();
        if (!storage_->isStorage(kScripts)) return;
        const QString dir = kScripts + QStringLiteral("/DirData");
        if (!storage_->isStream(dir)) return;
        const QString where = QStringLiteral("'%1', %2").arg(database_.fileName(), dir);
        for (auto& e : StorageDirData::read(storage_->stream(dir), where)) {
            storages_.emplace_back(e.name, e.storage);
        }
    } catch (const JetError& e) {
        scriptsFailure_ = e.text();
    }
}

std::vector<MacroGridEntry> MacroStore::grid(std::size_t position) {
    const QString& name = names_.at(position);
    const QString where = QStringLiteral("'%1', macro '%2'").arg(database_.fileName(), name);
    openScripts();
    for (const auto& [stored, storage] : storages_) {
        if (stored.compare(name, Qt::CaseInsensitive) != 0) continue;
        const QString blob = kScripts + QLatin1Char('/') + storage + QStringLiteral("/Blob");
        if (!storage_->isStream(blob)) {
            throw JetError(JetError::Kind::Damaged,
                           QStringLiteral("Damaged database: %1: the storage tree has no stream "
                                          "%2.")
                               .arg(where, blob));
        }
        return MacroGrid::read(storage_->stream(blob), where);
    }
    // Access 97 keeps the grid in the catalogue row.
    const QByteArray extra = database_.extra(*entries_.at(position));
    if (!extra.isEmpty()) return MacroGrid::read(extra, where);
    if (!scriptsFailure_.isEmpty()) throw JetError(JetError::Kind::Damaged, scriptsFailure_);
    throw JetError(JetError::Kind::Damaged,
                   QStringLiteral("Damaged database: %1: neither the storage tree nor the "
                                  "catalogue holds it.")
                       .arg(where));
}

std::optional<QString> MacroStore::xml(const std::vector<MacroGridEntry>& grid) {
    std::optional<QString> out;
    for (const MacroGridEntry& row : grid) {
        if (!row.comment.startsWith(kXmlPrefix)) continue;
        if (!out) out.emplace();
        *out += QStringView(row.comment).mid(kXmlPrefix.size());
    }
    return out;
}

std::vector<MacroStore::DataMacro> MacroStore::dataMacros() {
    std::vector<DataMacro> out;
    for (const CatalogEntry& e : database_.catalog()) {
        if (e.type != CatalogEntry::kLocalTable || e.parentId != CatalogEntry::kTablesContainer ||
            e.lvExtra.isEmpty()) {
            continue;
        }
        const QString where =
            QStringLiteral("'%1', the data macros of table '%2'").arg(database_.fileName(), e.name);
        try {
            const QByteArray bytes = database_.extra(e);
            if (!DataMacroList::holdsDataMacros(bytes)) continue;
            for (DataMacroEntry& m : DataMacroList::read(bytes, where)) {
                out.push_back({e.name, std::move(m), QString()});
            }
        } catch (const JetError& failure) {
            out.push_back({e.name, {}, failure.text()});
        }
    }
    return out;
}

}  // namespace jet
