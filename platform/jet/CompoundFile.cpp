#include "platform/jet/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <mutex>

#include "platform/jet/JetError.h"

namespace jet {

namespace {

// Storages nested deeper than this are damage: real trees are a few deep.
constexpr int kMaxDepth = 32;

// Drops a GObject reference at the end of a scope.
template <typename T>
struct Unref {
    T* object;
    ~Unref() {
        if (object) g_object_unref(object);
    }
};

QString errorText(GError* error, const char* fallback) {
    QString text =
        error && error->message ? QString::fromUtf8(error->message) : QString::fromLatin1(fallback);
    if (error) g_error_free(error);
    return text;
}

[[noreturn]] void damaged(const QString& where, const QString& what) {
    throw JetError(JetError::Kind::Damaged,
                   QStringLiteral("Damaged database: %1: %2.").arg(where, what));
}

class Walker {
public:
    Walker(std::vector<CompoundFile::Entry>& out, const QString& where)
        : out_(out), where_(where) {}

    void storage(GsfInfile* dir, int parent, int depth) {
        if (depth > kMaxDepth) damaged(where_, QStringLiteral("storages nested too deep"));
        const int n = gsf_infile_num_children(dir);
        for (int i = 0; i < n; ++i) {
            if (out_.size() >= CompoundFile::kMaxEntries) {
                damaged(where_, QStringLiteral("the directory holds more than %1 entries")
                                    .arg(CompoundFile::kMaxEntries));
            }
            CompoundFile::Entry e;
            const char* name = gsf_infile_name_by_index(dir, i);
            e.name = name ? QString::fromUtf8(name) : QString();
            e.parent = parent;
            GsfInput* child = gsf_infile_child_by_index(dir, i);
            Unref<GsfInput> hold{child};
            if (!child) {
                e.failure = QStringLiteral("its blocks cannot be read");
                out_.push_back(std::move(e));
                continue;
            }
            const int grandchildren =
                GSF_IS_INFILE(child) ? gsf_infile_num_children(GSF_INFILE(child)) : -1;
            if (grandchildren >= 0) {
                e.isStorage = true;
                out_.push_back(std::move(e));
                storage(GSF_INFILE(child), static_cast<int>(out_.size()) - 1, depth + 1);
                continue;
            }
            const gsf_off_t size = gsf_input_size(child);
            if (size < 0 || size > CompoundFile::kMaxImageSize) {
                e.failure = QStringLiteral("the stream claims %1 bytes").arg(size);
            } else if (size > 0) {
                const guint8* data = gsf_input_read(child, static_cast<size_t>(size), nullptr);
                if (!data) {
                    e.failure = QStringLiteral("its %1 bytes cannot be read").arg(size);
                } else {
                    e.bytes = QByteArray(reinterpret_cast<const char*>(data),
                                         static_cast<qsizetype>(size));
                }
            }
            out_.push_back(std::move(e));
        }
    }

private:
    std::vector<CompoundFile::Entry>& out_;
    const QString& where_;
};

}  // namespace

std::vector<CompoundFile::Entry> CompoundFile::read(const QByteArray& image, const QString& where) {
    // libgsf says what it finds wrong with a damaged file on standard
    // error; what it could not read reads as damage here instead.
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        g_log_set_handler(
            "libgsf:msole", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK),
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
    if (image.size() > kMaxImageSize) {
        damaged(where, QStringLiteral("the compound file claims %1 bytes").arg(image.size()));
    }
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(image.constData()),
                                           static_cast<gsf_off_t>(image.size()), FALSE);
    Unref<GsfInput> holdInput{input};
    if (!input) damaged(where, QStringLiteral("the compound file cannot be opened"));
    GError* error = nullptr;
    GsfInfile* root = gsf_infile_msole_new(input, &error);
    Unref<GsfInfile> holdRoot{root};
    if (!root) {
        damaged(where, QStringLiteral("the compound file cannot be read (%1)")
                           .arg(errorText(error, "no reason given")));
    }
    std::vector<Entry> out;
    Walker(out, where).storage(root, -1, 0);
    return out;
}

}  // namespace jet
