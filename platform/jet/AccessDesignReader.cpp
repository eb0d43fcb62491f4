/*
 * Lists a database's forms or reports from its catalog and attaches to each the design found in
 * the storage tree. A directory stream maps names to numbered storages; each design is then parsed
 * from its Blob and TypeInfo streams, or kept as raw bytes when its layout is not one to decode. A
 * JetError met on the way becomes the failure text of the designs it concerns, so one damaged
 * design does not stop the others.
 */
#include "platform/jet/AccessDesignReader.h"

#include <QHash>

#include "platform/jet/AccessStorage.h"
#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/FormDirectory.h"
#include "platform/jet/FormFormat.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"

namespace jet {

namespace {

// Every stream under `path`, depth first, their bytes one after another,
// each preceded by its name: what an undecoded design is compared by. Paths
// name storages by name, so a child without a name would lead back to its
// parent: such children are left out, and the walk ends after
// kMaxCollected entries however the tree is shaped.
constexpr int kMaxCollectDepth = 16;
constexpr int kMaxCollected = 4096;

// `seen` is one counter shared by the whole recursion, so the entry limit holds for the tree and
// not for each storage; `depth` is counted per branch, from 0 for the design's own storage.
void collect(const AccessStorage& storage, const QString& path, QByteArray& out, int depth,
             int& seen) {
    if (depth > kMaxCollectDepth) return;
    for (const StorageEntry& e : storage.children(path)) {
        // The empty name is tested first, so such a child does not use up the count. Entry 4096 is
        // still taken and entry 4097 is not.
        if (e.name.isEmpty() || ++seen > kMaxCollected) continue;
        const QString child = path + QLatin1Char('/') + e.name;
        out += e.name.toUtf8();
        // The zero byte ends the name, so that a stream "a" holding "bc" and a stream "ab" holding
        // "c" give different bytes.
        out += '\0';
        if (e.isStorage) {
            collect(storage, child, out, depth + 1, seen);
        } else {
            out += storage.stream(child);
        }
    }
}

void collect(const AccessStorage& storage, const QString& path, QByteArray& out) {
    int seen = 0;
    collect(storage, path, out, 0, seen);
}

}  // namespace

std::vector<AccessDesign> AccessDesignReader::read(const JetDatabase& database,
                                                   const AccessStorage& storage, Kind kind) {
    const bool forms = kind == Kind::Forms;
    const std::int32_t type = forms ? kFormType : kReportType;
    const QString root = forms ? QStringLiteral("Forms") : QStringLiteral("Reports");
    const QString what = forms ? QStringLiteral("form") : QStringLiteral("report");
    const QString file = database.fileName();

    std::vector<AccessDesign> out;
    for (const CatalogEntry& e : database.catalog()) {
        if (e.type != type || e.name.startsWith(QLatin1String("~TMP"))) continue;
        out.push_back(AccessDesign{e.name, false, {}, {}, {}, {}});
    }
    // With nothing to list, the storage is not touched, so damage there cannot matter.
    if (out.empty()) return out;

    auto fail = [&](AccessDesign& d, const QString& text) {
        d.failure =
            QStringLiteral("Damaged database: '%1': %2 '%3': %4.").arg(file, what, d.name, text);
    };

    // The directory: name -> numbered storage.
    QHash<QString, std::uint32_t> numbers;
    // Kept instead of thrown: without a readable directory no design can be located with
    // certainty, so each one gets this text while the names are still listed.
    QString directoryFailure;
    const QString directoryPath = root + QStringLiteral("/DirData");
    try {
        if (storage.isStream(directoryPath)) {
            const QString where = QStringLiteral("'%1', %2 directory").arg(file, root);
            for (const FormDirectoryEntry& d :
                 FormDirectory::parse(storage.stream(directoryPath), where)) {
                // Lower case on both sides makes the lookup below ignore letter case. A later
                // entry of the same name replaces the earlier one.
                numbers.insert(d.name.toLower(), d.storage);
            }
        }
    } catch (const JetError& e) {
        directoryFailure = e.text();
    }

    const bool jet3 = database.header().format().isJet3();
    for (AccessDesign& d : out) {
        if (!directoryFailure.isEmpty()) {
            d.failure = directoryFailure;
            continue;
        }
        const auto number = numbers.constFind(d.name.toLower());
        // For a form "Orders" with directory number 3 the path is "Forms/3"; with no entry for it,
        // "Forms/Orders".
        const QString path = number != numbers.constEnd()
                                 ? root + QLatin1Char('/') + QString::number(*number)
                                 : root + QLatin1Char('/') + d.name;
        try {
            if (!storage.isStorage(path)) {
                // Access 97 keeps its designs elsewhere: listed by name only.
                if (!jet3) fail(d, QStringLiteral("no design is stored for it"));
                continue;
            }
            if (jet3 || !storage.isStream(path + QStringLiteral("/Blob"))) {
                collect(storage, path, d.stored);
                continue;
            }
            const QString where = QStringLiteral("'%1', %2 '%3'").arg(file, what, d.name);
            const QByteArray blob = storage.stream(path + QStringLiteral("/Blob"));
            try {
                d.blob = FormBlob::parse(blob, where + QStringLiteral(", its design (Blob)"));
            } catch (const JetError&) {
                // The first two bytes are the version, low byte first: 0x34 0x12 reads as 0x1234.
                // The casts keep a byte of 0x80 or more from being sign-extended, and a blob
                // shorter than two bytes counts as not verified.
                const bool verified =
                    blob.size() >= 2 && (static_cast<std::uint8_t>(blob[0]) |
                                         static_cast<std::uint8_t>(blob[1]) << 8) ==
                                            form_format::kVerifiedDesignVersion;
                // In a version whose layout is known, a parse failure means damage, so it goes on
                // to the outer handler, which records it.
                if (verified) throw;
                // A version whose layout is not known: compared as stored.
                collect(storage, path, d.stored);
                continue;
            }
            if (storage.isStream(path + QStringLiteral("/TypeInfo"))) {
                d.typeInfo =
                    FormTypeInfo::parse(storage.stream(path + QStringLiteral("/TypeInfo")),
                                        where + QStringLiteral(", its controls (TypeInfo)"));
            }
            // Reached only when both parses have passed; designs kept as raw bytes leave the loop
            // earlier with this still false.
            d.decoded = true;
        } catch (const JetError& e) {
            d.decoded = false;
            // TypeInfo can fail after the blob was parsed, so the blob is dropped and a failed
            // design does not carry half a result.
            d.blob = {};
            d.failure = e.text();
        }
    }
    return out;
}

}  // namespace jet
