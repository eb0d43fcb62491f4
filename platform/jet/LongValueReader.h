#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace jet {

class PageChannel;

// Reads a long value (memo, OLE object, property blob) from the 12-byte
// header stored in the row: inline, in one row of a long-value page, or in
// a chain of rows.
class LongValueReader {
public:
    // The largest long value the engine reads; larger claims are damage.
    static constexpr std::uint32_t kMaxLength = 64u * 1024u * 1024u;

    // `field` is the column value as stored in the row; `what` names the
    // column and table in errors.
    static QByteArray read(PageChannel& channel, const QByteArray& field, const QString& what);
};

}  // namespace jet
