#pragma once

#include <QHash>
#include <QString>

namespace schema {

// The names of one collection of a snapshot (the tables, one table's
// fields, the queries, ...): a database cannot hold two that are equal
// without regard to letter case, so a snapshot that does is refused,
// naming the place of the second ("objects.queries[1].name: a second query
// 'Q'") rather than letting the first win.
class SnapshotNames {
public:
    // `what` names one member of the collection: "table", "query", ...
    SnapshotNames(const QString& path, const QString& what) : path_(path), what_(what) {}

    // Takes `name`, found at `place`; fails with SnapshotError when the
    // collection has it already.
    void add(const QString& name, const QString& place);
    bool contains(const QString& name) const { return seen_.contains(name.toCaseFolded()); }

private:
    const QString& path_;
    QString what_;
    QHash<QString, qsizetype> seen_;  // folded name -> first place's number
};

}  // namespace schema
