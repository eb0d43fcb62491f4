#include "tools/mkmdb/TableGenerator.h"

#include <algorithm>
#include <array>

namespace mkmdb {

namespace {
constexpr int kTextBoxControl = 109;
constexpr int kComboBoxControl = 111;
constexpr int kTextSize = 50;
constexpr int kDropTargetEvery = 40;
constexpr int kDropTargetAt = 0;
constexpr int kDropSourceAt = 20;
constexpr int kFieldDriftEvery = 20;
constexpr int kMissingFieldAt = 10;
constexpr int kChangedPropertyAt = 5;

const std::array<ColumnType, 10> kTypes = {
    ColumnType::Long,     ColumnType::Text,   ColumnType::Memo,     ColumnType::Integer,
    ColumnType::DateTime, ColumnType::Double, ColumnType::Currency, ColumnType::Boolean,
    ColumnType::Byte,     ColumnType::Text,
};

QString fieldName(int f) {
    return QStringLiteral("Field%1").arg(f + 1, 2, 10, QLatin1Char('0'));
}

// The benchmark pair varies its tables as files written over years do.
constexpr int kReverseOrderEvery = 4;     // tables whose properties run backwards
constexpr int kLongDescriptionEvery = 5;  // fields with a description of about 1 KB
constexpr int kLongDescriptionRepeats = 24;
constexpr int kTwoBlocksEvery = 3;         // fields whose properties sit in two chunks
constexpr int kLayoutPropertiesEvery = 2;  // fields with the datasheet's layout properties
constexpr int kFewPropertiesEvery = 7;     // fields with only a few properties
constexpr int kFewProperties = 3;
constexpr int kDeletedColumnEvery = 6;  // tables with a deleted column (a gap)

void vary(TableDesc& table, int t) {
    for (int f = 0; f < table.columns.size(); ++f) {
        ColumnDesc& c = table.columns[f];
        QList<PropertyDesc>& p = c.properties;
        if (p.isEmpty()) continue;
        if (f % kLongDescriptionEvery == 1) {
            for (PropertyDesc& d : p) {
                if (d.name == QLatin1String("Description")) {
                    d.value = QStringLiteral("A longer description of table %1, field %2. ")
                                  .arg(t + 1)
                                  .arg(f + 1)
                                  .repeated(kLongDescriptionRepeats);
                }
            }
        }
        if (f % kFewPropertiesEvery == 3) p = p.mid(0, kFewProperties);
        if (f % kLayoutPropertiesEvery == 0) {
            const auto layout = [](const char* name, const CellValue& v) {
                return PropertyDesc::standard(QString::fromLatin1(name), v);
            };
            p.append(layout("ColumnWidth", int64_t(1200 + f)));
            p.append(layout("ColumnOrder", int64_t(f + 1)));
            p.append(layout("ColumnHidden", false));
        }
        // Property order: rotated per field, backwards in some tables.
        // (Copied into a new list: GCC's optimiser takes the swaps of
        // std::rotate on these variants for reads of uninitialised values.)
        if (!p.isEmpty()) {
            const qsizetype n = p.size();
            const qsizetype first = (t + f) % n;
            const bool backwards = t % kReverseOrderEvery == 2;
            QList<PropertyDesc> ordered;
            ordered.reserve(n);
            for (qsizetype k = 0; k < n; ++k) {
                const qsizetype i = backwards ? n - 1 - k : k;
                ordered.append(p.at((first + i) % n));
            }
            p = std::move(ordered);
        }
        if (f % kTwoBlocksEvery == 2) c.propertyBlocks = 2;
    }
    if (t % kDeletedColumnEvery == 4 && !table.columns.isEmpty()) {
        ColumnDesc gap(QString(), t % 2 == 0 ? ColumnType::Text : ColumnType::Long,
                       t % 2 == 0 ? kTextSize : 0);
        gap.deleted = true;
        table.columns.insert(t % table.columns.size(), gap);
    }
}
// Keys as real databases have them: a primary key and two indexes a table
// (one unique ignoring nulls, one on two fields with one descending), and
// a relationship from every third table to the one before it.
constexpr int kRelationEvery = 3;
constexpr int kRelationAt = 1;
constexpr int kForeignField = 10;  // Field11, a Long like the key Field01
constexpr int kAttributeKinds = 4;
constexpr int kRelationDriftEvery = 10;  // target relationships that cascade otherwise
constexpr int kIndexDriftEvery = 20;     // target tables whose unique index is not

IndexDesc makeIndex(const char* name, QList<IndexColumnDesc> columns) {
    IndexDesc x;
    x.name = QString::fromLatin1(name);
    x.columns = std::move(columns);
    return x;
}

void addIndexes(TableDesc& table) {
    IndexDesc key = makeIndex("PrimaryKey", {{fieldName(0), false}});
    key.primary = true;
    IndexDesc unique = makeIndex("ByField02", {{fieldName(1), false}});
    unique.unique = true;
    unique.ignoreNulls = true;
    table.indexes = {key, unique,
                     makeIndex("ByField04Field05", {{fieldName(3), false}, {fieldName(4), true}})};
}

bool hasColumn(const TableDesc& table, const QString& name) {
    return std::any_of(table.columns.begin(), table.columns.end(),
                       [&](const ColumnDesc& c) { return !c.deleted && c.name == name; });
}

// Leaves out the indexes whose fields a side lacks.
void dropBrokenIndexes(TableDesc& table) {
    table.indexes.removeIf([&](const IndexDesc& x) {
        return std::any_of(x.columns.begin(), x.columns.end(),
                           [&](const IndexColumnDesc& c) { return !hasColumn(table, c.name); });
    });
}

// The relationships between the tables a side has, with the fields they pair.
QList<RelationDesc> relations(const QList<TableDesc>& all, const QList<TableDesc>& side,
                              bool target) {
    const auto find = [&](const QString& name) -> const TableDesc* {
        for (const TableDesc& t : side) {
            if (t.name == name) return &t;
        }
        return nullptr;
    };
    QList<RelationDesc> out;
    for (int t = kRelationAt; t < all.size(); t += kRelationEvery) {
        const TableDesc* primary = find(all.at(t - 1).name);
        const TableDesc* foreign = find(all.at(t).name);
        if (!primary || !foreign || !hasColumn(*primary, fieldName(0)) ||
            !hasColumn(*foreign, fieldName(kForeignField))) {
            continue;
        }
        RelationDesc r;
        r.name = primary->name + foreign->name;
        r.table = primary->name;
        r.foreignTable = foreign->name;
        r.fields = {{fieldName(0), fieldName(kForeignField)}};
        const int kind = (t / kRelationEvery) % kAttributeKinds;
        r.attributes = kind == 1   ? RelationDesc::kUpdateCascade
                       : kind == 2 ? RelationDesc::kUpdateCascade | RelationDesc::kDeleteCascade
                       : kind == 3 ? RelationDesc::kDontEnforce | RelationDesc::kLeftJoin
                                   : 0;
        if (target && (t / kRelationEvery) % kRelationDriftEvery == 0)
            r.attributes ^= RelationDesc::kDeleteCascade;
        out.append(r);
    }
    return out;
}

}  // namespace

QList<PropertyDesc> TableGenerator::fieldProperties(int table, int field, ColumnType type) {
    const QString label = QStringLiteral("T%1 F%2").arg(table + 1).arg(field + 1);
    const bool lookup = type == ColumnType::Long || type == ColumnType::Integer;
    const auto p = [](const char* name, const CellValue& v) {
        return PropertyDesc::standard(QString::fromLatin1(name), v);
    };
    return {
        p("Caption", QStringLiteral("Caption of ") + label),
        p("Description", QStringLiteral("Description of ") + label),
        p("Required", field % 3 == 0),
        p("DefaultValue", type == ColumnType::Text ? QStringLiteral("\"x\"") : QStringLiteral("0")),
        p("AllowZeroLength", field % 2 == 0),
        p("ValidationRule", QStringLiteral("Is Not Null")),
        p("ValidationText", QStringLiteral("Enter a value for ") + label),
        p("DisplayControl", int64_t(lookup ? kComboBoxControl : kTextBoxControl)),
        p("RowSourceType", lookup ? QStringLiteral("Table/Query") : QString()),
        p("RowSource", lookup ? QStringLiteral("SELECT ID FROM Lookup") : QString()),
        p("Format", QString()),
        p("InputMask", QString()),
    };
}

QList<TableDesc> TableGenerator::tables(const GeneratorOptions& o) {
    QList<TableDesc> out;
    out.reserve(o.tables);
    for (int t = 0; t < o.tables; ++t) {
        TableDesc table;
        table.name = QStringLiteral("%1%2").arg(o.prefix).arg(t + 1, 4, 10, QLatin1Char('0'));
        for (int f = 0; f < o.fields; ++f) {
            const ColumnType type = kTypes[size_t(f) % kTypes.size()];
            ColumnDesc c(fieldName(f), type, type == ColumnType::Text ? kTextSize : 0);
            if (o.properties) c.properties = fieldProperties(t, f, type);
            table.columns.append(c);
        }
        for (int r = 0; r < o.rows; ++r) {
            // The cells are set in place in a row of empty ones: GCC 12
            // takes the move of a temporary variant (appending one) for a
            // read of members it does not hold (-Wmaybe-uninitialized) once
            // the move is inlined, as it is without link-time optimisation.
            QList<CellValue> row(table.columns.size());
            for (qsizetype i = 0; i < table.columns.size(); ++i) {
                switch (table.columns[i].type) {
                    case ColumnType::Text:
                    case ColumnType::Memo:
                        row[i].emplace<QString>(QStringLiteral("row %1").arg(r + 1));
                        break;
                    case ColumnType::Boolean:
                        row[i].emplace<bool>(r % 2 == 0);
                        break;
                    default:
                        row[i].emplace<int64_t>(r % 100);
                }
            }
            table.rows.append(row);
        }
        out.append(table);
    }
    return out;
}

QList<QueryDesc> TableGenerator::queries(const GeneratorOptions& o) {
    QList<QueryDesc> out;
    if (o.tables < 2 || o.fields < 2) return out;
    const auto tableName = [&](int t) {
        return QStringLiteral("%1%2").arg(o.prefix).arg(t % o.tables + 1, 4, 10, QLatin1Char('0'));
    };
    const QString f1 = fieldName(0);
    const QString f2 = fieldName(1);
    for (int q = 0; q < o.queries; ++q) {
        QueryDesc d;
        d.name = QStringLiteral("Query%1").arg(q + 1, 4, 10, QLatin1Char('0'));
        const QString a = tableName(q);
        const QString b = tableName(q + 1);
        const QString c = tableName(q + 2);
        switch (q % 10) {
            case 0:
            case 1:
            case 2:
                d.tables = {a, b, c};
                d.joins = {QStringLiteral("1|%1|%2|%1.%3 = %2.%3").arg(a, b, f1),
                           QString::number(q % 3 + 1) +
                               QStringLiteral("|%1|%2|%1.%3 = %2.%3").arg(b, c, f2)};
                d.columns = {a + u'.' + f1, b + u'.' + f2 + QStringLiteral(" AS Second"),
                             c + QStringLiteral(".*")};
                d.where = QStringLiteral("(((%1.%2)>%3))").arg(a, f1).arg(q);
                d.orderBy = {a + u'.' + f1, b + u'.' + f2 + QStringLiteral(" DESC")};
                break;
            case 3:
                d.parameters = {QStringLiteral("Since 8")};
                d.selectFlags = 0x10;
                d.top = QStringLiteral("25");
                d.tables = {a};
                d.columns = {a + u'.' + f1, a + u'.' + f2};
                d.where = QStringLiteral("(((%1.%2)>=[Since]))").arg(a, f2);
                break;
            case 4:
                d.tables = {a};
                d.columns = {a + u'.' + f1,
                             QStringLiteral("Count(%1.%2) AS CountOf").arg(a, f2) + f2};
                d.groupBy = {a + u'.' + f1};
                d.having = QStringLiteral("(((Count(%1.%2))>1))").arg(a, f2);
                break;
            case 5:
                d.type = QueryType::Update;
                d.tables = {a};
                d.columns = {QStringLiteral("%1.%2 = %1.%2+1").arg(a, f1)};
                d.where = QStringLiteral("(((%1.%2) Is Null))").arg(a, f2);
                break;
            case 6:
                d.type = QueryType::Append;
                d.target = b;
                d.tables = {a};
                d.columns = {a + u'.' + f1 + QStringLiteral(" AS ") + f1};
                break;
            case 7:
                d.type = QueryType::Union;
                d.tables = {QStringLiteral("SELECT %1 FROM %2").arg(f1, a),
                            QStringLiteral("SELECT %1 FROM %2").arg(f1, b)};
                break;
            case 8:
                d.type = QueryType::Crosstab;
                d.tables = {a};
                d.columns = {a + u'.' + f1, QStringLiteral("Count(%1.%2) AS N").arg(a, f2)};
                d.groupBy = {a + u'.' + f1};
                d.pivot = a + u'.' + f2;
                break;
            default:
                d.type = QueryType::Delete;
                d.selectFlags = 1;
                d.tables = {a};
                d.where = QStringLiteral("(((%1.%2)=0))").arg(a, f1);
                break;
        }
        out.append(d);
    }
    return out;
}

TableGenerator::Pair TableGenerator::benchPair(const GeneratorOptions& o, JetVersion version) {
    QList<TableDesc> all = tables(o);
    for (int t = 0; t < all.size(); ++t) {
        vary(all[t], t);
        addIndexes(all[t]);
    }
    Pair pair;
    pair.source.version = version;
    pair.target.version = version;
    for (int t = 0; t < all.size(); ++t) {
        const int slot = t % kDropTargetEvery;
        if (slot != kDropSourceAt) pair.source.tables.append(all.at(t));
        if (slot == kDropTargetAt) continue;
        TableDesc target = all.at(t);
        const int drift = t % kFieldDriftEvery;
        // Positions of the live columns: the deleted ones are gaps.
        QList<int> live;
        for (int c = 0; c < target.columns.size(); ++c) {
            if (!target.columns[c].deleted) live.append(c);
        }
        if (drift == kMissingFieldAt && !live.isEmpty()) {
            const int drop = t % int(live.size());
            target.columns.removeAt(live[drop]);
            for (QList<CellValue>& row : target.rows) row.removeAt(drop);
        } else if (drift == kChangedPropertyAt && !live.isEmpty()) {
            ColumnDesc& c = target.columns[live[t % int(live.size())]];
            for (PropertyDesc& p : c.properties) {
                if (p.name == QLatin1String("Caption")) p.value = QStringLiteral("Changed caption");
            }
        }
        if (t % kIndexDriftEvery == 0 && target.indexes.size() > 1)
            target.indexes[1].unique = false;
        dropBrokenIndexes(target);
        pair.target.tables.append(target);
    }
    const QList<QueryDesc> queries = TableGenerator::queries(o);
    for (int q = 0; q < queries.size(); ++q) {
        const int slot = q % kDropTargetEvery;
        if (slot != kDropSourceAt) pair.source.queries.append(queries.at(q));
        if (slot == kDropTargetAt) continue;
        QueryDesc target = queries.at(q);
        if (q % kFieldDriftEvery == kChangedPropertyAt && !target.where.isEmpty())
            target.where += QStringLiteral(" AND True");
        pair.target.queries.append(target);
    }
    for (TableDesc& t : pair.source.tables) dropBrokenIndexes(t);
    pair.source.relations = relations(all, pair.source.tables, false);
    pair.target.relations = relations(all, pair.target.tables, true);
    return pair;
}

}  // namespace mkmdb
