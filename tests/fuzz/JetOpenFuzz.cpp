// libFuzzer target: open a database image held in memory with the password
// that comes with it (tests/fuzz/FuzzInput.h) and read all of it as the
// servers do, indexes and relationships included, every stream of its
// storage tree, its VBA project and every macro. Any outcome but a JetError or a full reading (a
// crash, a hang, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/jet/AccessDesignReader.h"
#include "platform/jet/AccessStorage.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/MacroStore.h"
#include "platform/jet/MemoryPageSource.h"
#include "platform/jet/QueryRowReader.h"
#include "platform/jet/QuerySqlBuilder.h"
#include "platform/jet/RowDecoder.h"
#include "platform/vba/VbaProjectReader.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// The streams of one storage; its storages go to `pending`.
void readLevel(const jet::AccessStorage& tree, const QString& path, std::vector<QString>& pending) {
    for (const jet::StorageEntry& e : tree.children(path)) {
        const QString child = path.isEmpty() ? e.name : path + QLatin1Char('/') + e.name;
        if (e.isStorage) {
            pending.push_back(child);
            continue;
        }
        try {
            tree.stream(child);
        } catch (const jet::JetError&) {
        }
    }
}

// Every stream of the storage tree below `path`, each failing on its own,
// walked without recursion: a damaged tree may be a chain of thousands of
// storages, deeper than the stack. Paths name storages by name, so a child
// with an empty name leads back to its parent: the walk stops after as many
// storages as a tree can hold.
void readTree(const jet::AccessStorage& tree, const QString& root) {
    constexpr std::size_t kMaxStorages = 1 << 16;
    std::vector<QString> pending{root};
    std::size_t walked = 0;
    while (!pending.empty() && ++walked <= kMaxStorages) {
        const QString path = std::move(pending.back());
        pending.pop_back();
        readLevel(tree, path, pending);
    }
}

// Every stored value of an object and of its columns, decoded.
void readProperties(jet::JetDatabase& db, const jet::CatalogEntry& entry,
                    const jet::TableDefinition* table) {
    const std::shared_ptr<const jet::PropertyBlob> held = db.properties(entry);
    const jet::PropertyBlob& blob = *held;
    for (const jet::StoredProperty& p : blob.objectProperties()) blob.value(p);
    if (!table) return;
    for (const jet::ColumnDefinition& c : table->columns()) {
        for (const jet::StoredProperty& p : blob.columnProperties(c.name)) blob.value(p);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzinput::Reader input(data, size);
    const QString password = input.password();
    const QByteArray bytes = input.image(false);
    std::unique_ptr<jet::JetDatabase> opened;
    try {
        opened = std::make_unique<jet::JetDatabase>(
            std::make_unique<jet::MemoryPageSource>(QStringLiteral("fuzz.mdb"), bytes), password);
    } catch (const jet::JetError&) {
        return 0;
    }
    jet::JetDatabase& db = *opened;
    try {
        for (const jet::CatalogEntry* e : db.tables()) {
            if (!e->hasTableDefinition()) {
                readProperties(db, *e, nullptr);
                continue;
            }
            const jet::TableDefinition& t = db.tableDefinition(*e);
            readProperties(db, *e, &t);
            db.forEachRow(*e, [&](const jet::RowDecoder& row) {
                for (const jet::ColumnDefinition& c : t.columns()) row.value(c);
            });
            db.indexes(*e);
        }
        for (const jet::CatalogEntry* q : db.queries()) readProperties(db, *q, nullptr);
        // The SQL of every query, each failing on its own as the servers do.
        jet::QueryRowReader queryRows(db);
        for (const jet::CatalogEntry* q : db.queries()) {
            try {
                const std::vector<jet::QueryRow>& rows = queryRows.rows(q->id);
                jet::QuerySqlBuilder::sql(rows, db.queryType(*q), db.fileName(), q->name);
                jet::QuerySqlBuilder::connect(rows);
            } catch (const jet::JetError&) {
            }
        }
        db.relationships();
    } catch (const jet::JetError&) {
    }
    // The macros: each one's grid fails on its own, as do a table's data macros.
    try {
        jet::MacroStore macros(db);
        for (std::size_t i = 0; i < macros.names().size(); ++i) {
            try {
                jet::MacroStore::xml(macros.grid(i));
            } catch (const jet::JetError&) {
            }
        }
        macros.dataMacros();
    } catch (const jet::JetError&) {
    }
    // The storage tree on its own: its damage leaves the tables readable.
    try {
        const std::unique_ptr<jet::AccessStorage> tree = jet::AccessStorage::open(db);
        readTree(*tree, QString());
        // The VBA project: its dir stream, then each module on its own.
        if (const auto project = vba::VbaProjectReader::read(*tree)) {
            for (const vba::VbaProject::Module& m : project->modules) {
                try {
                    vba::VbaProjectReader::code(*tree, *project, m);
                } catch (const jet::JetError&) {
                }
            }
        }
        // Forms and reports: each design fails alone, inside the reader.
        for (const auto kind :
             {jet::AccessDesignReader::Kind::Forms, jet::AccessDesignReader::Kind::Reports}) {
            jet::AccessDesignReader::read(db, *tree, kind);
        }
    } catch (const jet::JetError&) {
    }
    return 0;
}
