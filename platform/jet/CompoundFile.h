#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <vector>

namespace jet {

// A compound file ([MS-CFB], versions 3 and 4) held in memory, read whole:
// every storage and stream below its root. Format facts: CompoundFormat.h
// and platform/jet/doc/jet-format.md.
//
// Its own small reader rather than libgsf's: libgsf 1.14.50 leaks the
// directory entries it builds for a damaged directory (LeakSanitizer
// within a minute of fuzzing from the real files' compound files) and
// reports damage on standard error.
class CompoundFile {
public:
    struct Entry {
        QString name;
        bool isStorage = false;
        int parent = -1;  // index of the parent entry; -1 = the root
        QByteArray bytes;
        // Not empty when this stream could not be read: what went wrong,
        // without the place (the caller names it).
        QString failure;
    };

    // The largest image read; larger ones are damage.
    static constexpr qsizetype kMaxImageSize = 64 * 1024 * 1024;

    // Parents come before their children; children in the directory's
    // order. Throws JetError(Damaged), "Damaged database: <where>: ...",
    // when the header, the allocation table or the directory cannot be
    // read (a chain that loops or leaves the file, a directory whose tree
    // loops). A stream whose own chain is broken fails alone (its failure).
    static std::vector<Entry> read(const QByteArray& image, const QString& where);
};

}  // namespace jet
