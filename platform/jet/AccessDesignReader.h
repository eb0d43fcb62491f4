#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/jet/FormBlob.h"
#include "platform/jet/FormTypeInfo.h"

namespace jet {

class AccessStorage;
class JetDatabase;

// The stored design of one form or report.
struct AccessDesign {
    QString name;
    // Decoded: `blob` and `typeInfo` hold the design. Not decoded (Access
    // 97): `stored` holds its stored bytes, compared as they are.
    bool decoded = false;
    FormBlob blob;
    FormTypeInfo typeInfo;
    QByteArray stored;
    // Not empty: why this design could not be read ("Damaged database:
    // '<file>': form 'X' ..."); the others still read.
    QString failure;
};

// Reads the forms or the reports of a database: every one the catalogue
// lists (MSysObjects type -32768 forms, -32764 reports; temporary ~TMP
// objects left out), in the catalogue's order, with its design from the
// storage tree: the storage `Forms` or `Reports`, its `\x03DirData`
// directory naming each object's numbered storage, and in that `Blob` and
// `TypeInfo`. One damaged design fails alone.
class AccessDesignReader {
public:
    enum class Kind { Forms, Reports };

    static constexpr std::int32_t kFormType = -32768;
    static constexpr std::int32_t kReportType = -32764;

    static std::vector<AccessDesign> read(const JetDatabase& database, const AccessStorage& storage,
                                          Kind kind);
};

}  // namespace jet
