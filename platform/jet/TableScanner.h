#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace jet {

class PageChannel;
class TableDefinition;

// Walks the live rows of a table: the data pages its usage map lists that
// belong to it, each row once, following overflow rows to their target.
class TableScanner {
public:
    // `visit` gets the bytes of each row and the place to name in errors.
    using Visitor = std::function<void(const QByteArray& row, const QString& where)>;

    static void scan(PageChannel& channel, const TableDefinition& table, const Visitor& visit);
};

}  // namespace jet
