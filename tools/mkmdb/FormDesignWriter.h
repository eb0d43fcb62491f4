#pragma once

#include <QByteArray>
#include <QList>

#include "tools/mkmdb/FormDesc.h"
#include "tools/mkmdb/StorageNode.h"

namespace mkmdb {

// The streams Access keeps for forms and reports in its storage tree: a
// design's Blob and TypeInfo, and the DirData directory of the `Forms` or
// `Reports` storage (platform/jet/doc/jet-format.md).
class FormDesignWriter {
public:
    static QByteArray blob(const FormDesc& form, bool report);
    static QByteArray typeInfo(const FormDesc& form, bool report);
    static QByteArray directory(const QList<FormDesc>& forms);
    // The nodes under the `Forms` (or `Reports`) storage, parents first:
    // "Forms/DirData" (its name begins with 0x03), the storage "Forms/0",
    // its "Blob", "TypeInfo" and "BlobDelta", ...
    static QList<StorageNode> nodes(const QList<FormDesc>& forms, bool report);
};

}  // namespace mkmdb
