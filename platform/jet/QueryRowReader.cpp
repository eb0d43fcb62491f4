#include "platform/jet/QueryRowReader.h"

#include <algorithm>

#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/QueryFormat.h"
#include "platform/jet/RowDecoder.h"

namespace jet {

namespace {

const QString kQueriesTable = QStringLiteral("MSysQueries");

const ColumnDefinition& requiredColumn(const TableDefinition& t, const char* name,
                                       const QString& file) {
    const ColumnDefinition* c = t.column(QString::fromLatin1(name));
    if (!c) {
        throw JetError(
            JetError::Kind::Damaged,
            QStringLiteral("Damaged database: '%1': the query table %2 has no column '%3'.")
                .arg(file, kQueriesTable, QString::fromLatin1(name)));
    }
    return *c;
}

int integerOf(const JetValue& v) {
    return v.kind == JetValue::Kind::Integer || v.kind == JetValue::Kind::Boolean
               ? static_cast<int>(v.integer)
               : 0;
}

void sortByOrderKey(std::vector<QueryRow>& rows) {
    const bool keyed =
        std::all_of(rows.begin(), rows.end(), [](const QueryRow& r) { return !r.order.isEmpty(); });
    if (!keyed) return;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QueryRow& a, const QueryRow& b) { return a.order < b.order; });
}

}  // namespace

const std::vector<QueryRow>& QueryRowReader::rows(std::int32_t objectId) {
    if (!read_) read();
    static const std::vector<QueryRow> kNone;
    const auto it = rows_.find(objectId);
    return it == rows_.end() ? kNone : it->second;
}

void QueryRowReader::read() {
    const QString file = database_.fileName();
    const CatalogEntry* table = nullptr;
    for (const CatalogEntry& e : database_.catalog()) {
        if (e.isTable() && e.type == CatalogEntry::kLocalTable &&
            e.name.compare(kQueriesTable, Qt::CaseInsensitive) == 0) {
            table = &e;
            break;
        }
    }
    if (!table) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: '%1': the catalog has no query table %2.")
                           .arg(file, kQueriesTable));
    }
    const TableDefinition& t = database_.tableDefinition(*table);
    const ColumnDefinition& attribute = requiredColumn(t, "Attribute", file);
    const ColumnDefinition& expression = requiredColumn(t, "Expression", file);
    const ColumnDefinition& flag = requiredColumn(t, "Flag", file);
    const ColumnDefinition& name1 = requiredColumn(t, "Name1", file);
    const ColumnDefinition& name2 = requiredColumn(t, "Name2", file);
    const ColumnDefinition& objectId = requiredColumn(t, "ObjectId", file);
    const ColumnDefinition* order = t.column(QStringLiteral("Order"));
    const ColumnDefinition* extra = t.column(QStringLiteral("LvExtra"));

    std::unordered_map<std::int32_t, std::vector<QueryRow>> all;
    database_.forEachRow(*table, [&](const RowDecoder& r) {
        QueryRow row;
        const JetValue a = r.value(attribute);
        row.attribute = a.isNull() ? query::kNoAttribute : integerOf(a);
        row.expression = r.value(expression).text;
        row.flag = integerOf(r.value(flag));
        row.name1 = r.value(name1).text;
        row.name2 = r.value(name2).text;
        if (order) row.order = r.raw(*order).value_or(QByteArray());
        if (extra) row.extra = integerOf(r.value(*extra));
        all[static_cast<std::int32_t>(r.value(objectId).integer)].push_back(std::move(row));
    });
    for (auto& [id, rows] : all) sortByOrderKey(rows);
    rows_ = std::move(all);
    read_ = true;
}

}  // namespace jet
