#include "platform/jet/RelationshipReader.h"

#include <QHash>

#include "platform/jet/JetError.h"
#include "platform/jet/PageChannel.h"
#include "platform/jet/RowDecoder.h"
#include "platform/jet/TableDefinition.h"
#include "platform/jet/TableScanner.h"

namespace jet {

namespace {

// A relationship can pair at most as many columns as an index holds; more
// than a table can have is damage.
constexpr std::int64_t kMaxColumnPairs = 255;

struct Gathering {
    RelationshipDefinition definition;
    std::int64_t columnCount = 0;
    std::vector<bool> seen;
    QString firstRow;  // where its first row is, for errors found at the end
};

[[noreturn]] void damaged(const QString& where, const QString& name, const QString& problem) {
    throw JetError(
        JetError::Kind::Damaged,
        QStringLiteral("Damaged database: %1: relationship '%2': %3.").arg(where, name, problem));
}

const ColumnDefinition& requiredColumn(const TableDefinition& t, const char* name,
                                       const PageChannel& channel) {
    const ColumnDefinition* c = t.column(QString::fromLatin1(name));
    if (!c) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: %1: MSysRelationships has no column '%2'.")
                           .arg(channel.where(t.page(), QStringLiteral("relationships")),
                                QString::fromLatin1(name)));
    }
    return *c;
}

}  // namespace

std::vector<RelationshipDefinition> RelationshipReader::read(PageChannel& channel,
                                                             const TableDefinition& t,
                                                             const TextDecoder& text) {
    const ColumnDefinition& name = requiredColumn(t, "szRelationship", channel);
    const ColumnDefinition& grbit = requiredColumn(t, "grbit", channel);
    const ColumnDefinition& ccolumn = requiredColumn(t, "ccolumn", channel);
    const ColumnDefinition& icolumn = requiredColumn(t, "icolumn", channel);
    const ColumnDefinition& foreignColumn = requiredColumn(t, "szColumn", channel);
    const ColumnDefinition& foreignTable = requiredColumn(t, "szObject", channel);
    const ColumnDefinition& primaryColumn = requiredColumn(t, "szReferencedColumn", channel);
    const ColumnDefinition& primaryTable = requiredColumn(t, "szReferencedObject", channel);

    std::vector<Gathering> found;
    QHash<QString, std::size_t> byName;
    TableScanner::scan(channel, t, [&](const QByteArray& bytes, const QString& where) {
        const RowDecoder row(channel, t, text, bytes, where);
        const QString relation = row.value(name).text;
        if (relation.isEmpty()) {
            throw JetError(
                JetError::Kind::Damaged,
                QStringLiteral("Damaged database: %1: a relationship row has no name.").arg(where));
        }
        const std::int64_t count = row.value(ccolumn).integer;
        const std::int64_t position = row.value(icolumn).integer;
        const QString table = row.value(primaryTable).text;
        const QString foreign = row.value(foreignTable).text;
        const auto attributes = static_cast<std::int32_t>(row.value(grbit).integer);
        if (count < 1 || count > kMaxColumnPairs) {
            damaged(where, relation, QStringLiteral("it claims %1 column pairs").arg(count));
        }
        if (position < 0 || position >= count) {
            damaged(
                where, relation,
                QStringLiteral("column pair %1 of %2 is out of range").arg(position).arg(count));
        }
        if (table.isEmpty() || foreign.isEmpty()) {
            damaged(where, relation, QStringLiteral("a row names no table"));
        }
        auto it = byName.constFind(relation);
        if (it == byName.constEnd()) {
            it = byName.insert(relation, found.size());
            Gathering g;
            g.definition.name = relation;
            g.definition.table = table;
            g.definition.foreignTable = foreign;
            g.definition.attributes = attributes;
            g.definition.fields.resize(static_cast<std::size_t>(count));
            g.columnCount = count;
            g.seen.assign(static_cast<std::size_t>(count), false);
            g.firstRow = where;
            found.push_back(std::move(g));
        }
        Gathering& g = found[it.value()];
        if (g.columnCount != count || g.definition.table != table ||
            g.definition.foreignTable != foreign) {
            damaged(where, relation, QStringLiteral("its rows disagree on its tables or columns"));
        }
        const auto k = static_cast<std::size_t>(position);
        if (g.seen[k]) {
            damaged(where, relation,
                    QStringLiteral("column pair %1 is stored twice").arg(position));
        }
        g.seen[k] = true;
        g.definition.fields[k] = {row.value(primaryColumn).text, row.value(foreignColumn).text};
    });

    std::vector<RelationshipDefinition> out;
    out.reserve(found.size());
    for (Gathering& g : found) {
        for (std::size_t k = 0; k < g.seen.size(); ++k) {
            if (!g.seen[k]) {
                damaged(
                    g.firstRow, g.definition.name,
                    QStringLiteral("column pair %1 of %2 is missing").arg(k).arg(g.seen.size()));
            }
        }
        out.push_back(std::move(g.definition));
    }
    return out;
}

}  // namespace jet
