#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace jet {

// A compound file ([MS-CFB]) held in memory, read whole: every storage and
// stream below its root. Read with libgsf.
class CompoundFile {
public:
    struct Entry {
        QString name;
        bool isStorage = false;
        int parent = -1;  // index of the parent entry; -1 = the root
        QByteArray bytes;
        // Not empty when this stream (or storage) could not be read: what
        // went wrong, without the place (the caller names it).
        QString failure;
    };

    // The largest image read; larger ones are damage.
    static constexpr qsizetype kMaxImageSize = 64 * 1024 * 1024;
    // The most entries read; a directory with more is damage.
    static constexpr std::size_t kMaxEntries = 100000;

    // Parents come before their children. Throws JetError(Damaged), naming
    // `where`, when the header or the root's directory cannot be read.
    static std::vector<Entry> read(const QByteArray& image, const QString& where);
};

}  // namespace jet
