// libFuzzer target: the whole comparison of two databases, each with the
// password that comes with it (tests/fuzz/FuzzInput.h), as the Compare
// command runs it: through the automation servers, TDB and the tree builder,
// all twelve properties shown and compared, and every kind of deeper object
// (indexes, relationships, links, queries with their SQL, the VBA project,
// macros, forms and reports) read, compared and put in the trees, as `diff` does by default.
// The two images are handed over
// as in-memory files, so the engine reads them through its file reader.
// Any outcome but an AutomationError or four built trees is a finding.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "compare/core/CompareRun.h"
#include "compare/core/FieldPropertyCatalogue.h"
#include "compare/core/TreeStore.h"
#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoServers.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// An in-memory file that the engine opens by name, refilled for each input.
class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd_(::memfd_create(name, MFD_CLOEXEC)) {
        if (fd_ < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        path_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
    }
    // Writes over the last input and then cuts the file to this one's
    // length, so that the pages the file already has are used again.
    const QString& fill(fuzzinput::Reader::Bytes bytes) {
        if ((bytes.size > 0 &&
             ::pwrite(fd_, bytes.data, bytes.size, 0) != static_cast<ssize_t>(bytes.size)) ||
            ::ftruncate(fd_, static_cast<off_t>(bytes.size)) != 0) {
            std::perror("memory file");
            std::abort();
        }
        return path_;
    }

private:
    int fd_;
    QString path_;
};

struct Session {
    MemoryFile source{"source.mdb"};
    MemoryFile target{"target.mdb"};
    compare::FieldPropertyCatalogue catalogue;
    compare::TreeStore tvDb1, tvDb2, tvDb1Diff, tvDb2Diff;

    Session() {
        dao::registerServers();
        for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
            catalogue[i].Show = true;
            catalogue[i].Compare = true;
        }
    }
};

Session& session() {
    static Session s;
    return s;
}

// Every kind, those not yet read included.
constexpr schema::ObjectKinds kEveryKind = ~schema::ObjectKinds{0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = session();
    fuzzinput::Reader input(data, size);
    const QString sourcePassword = input.password();
    // The images go from the input straight into the files.
    const QString& sourcePath = s.source.fill(input.imageBytes(true));
    const QString targetPassword = input.password();
    const QString& targetPath = s.target.fill(input.imageBytes(false));
    try {
        compare::CompareRun run(s.catalogue, nullptr);
        // Every kind, the VBA project, the macros, the forms and reports
        // too: the storage tree, the compound file, the dir stream, the
        // decompressor and the designs' property blocks.
        run.ObjectKinds = kEveryKind;
        run.Run(sourcePath, sourcePassword, targetPath, targetPassword,
                {s.tvDb1, s.tvDb2, s.tvDb1Diff, s.tvDb2Diff});
    } catch (const automation::AutomationError&) {
    }
    return 0;
}
