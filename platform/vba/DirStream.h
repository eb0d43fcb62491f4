#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/vba/VbaModuleEntry.h"
#include "platform/vba/VbaProjectInfo.h"
#include "platform/vba/VbaReference.h"

namespace vba {

// The decompressed dir stream of a VBA project ([MS-OVBA] 2.3.4.2): the
// project's settings, its references and its modules, read as a run of
// records (a 16-bit id, a 32-bit size, that many bytes). Text is in the
// project's code page; where a record has a Unicode twin, the twin is read.
class DirStream {
public:
    // Throws jet::JetError(Damaged), "Damaged database: <where>: ...", when
    // a record runs past the stream or a record that must have a size has
    // another.
    static DirStream parse(const QByteArray& bytes, const QString& where);

    VbaProjectInfo info;
    std::vector<VbaReference> references;
    std::vector<VbaModuleEntry> modules;
};

}  // namespace vba
