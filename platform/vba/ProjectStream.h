#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "platform/vba/VbaModuleKind.h"

namespace vba {

// The PROJECT stream of a VBA project: text lines "Key=Value" in the
// project's code page. Only the kind of each module is read from it
// (Module=, Class=, DocClass=, BaseClass=); the rest (the project's id,
// the protection fields CMG, DPB and GC, the editor's [Workspace]) changes
// on almost every save and is not read.
class ProjectStream {
public:
    static ProjectStream parse(const QByteArray& bytes, std::uint16_t codePage);

    // The kind of the module named `name`, letter case aside; Unknown when
    // the stream does not list it.
    VbaModuleKind kind(const QString& name) const;

private:
    QHash<QString, VbaModuleKind> kinds_;  // by the name in lower case
};

}  // namespace vba
