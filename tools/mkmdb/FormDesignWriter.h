#pragma once

#include <QByteArray>
#include <QList>

#include "tools/mkmdb/FormDesc.h"

namespace mkmdb {

// The streams Access keeps for forms and reports in its storage tree: a
// design's Blob and TypeInfo, and the DirData directory of the `Forms` or
// `Reports` storage (platform/jet/doc/jet-format.md).
class FormDesignWriter {
public:
    static QByteArray blob(const FormDesc& form, bool report);
    static QByteArray typeInfo(const FormDesc& form, bool report);
    static QByteArray directory(const QList<FormDesc>& forms);
    // Every stream of the `Forms` (or `Reports`) storage: "Forms/DirData"
    // (its name begins with 0x03), "Forms/0/Blob", "Forms/0/TypeInfo", ...
    static QList<StorageStreamDesc> streams(const QList<FormDesc>& forms, bool report);
};

}  // namespace mkmdb
