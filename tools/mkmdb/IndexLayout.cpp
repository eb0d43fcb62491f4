#include "tools/mkmdb/IndexLayout.h"

#include "tools/mkmdb/TableLayout.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {

int tableIndex(const DatabaseDesc& desc, const QString& name, const QString& where) {
    for (int i = 0; i < desc.tables.size(); ++i) {
        if (desc.tables.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    throw WriteError(QStringLiteral("%1: no local table \"%2\"").arg(where, name));
}

int columnNumber(const TableLayout& layout, const QString& column, const QString& where) {
    for (const PhysicalColumn* p : layout.definitions()) {
        if (p->desc.name.compare(column, Qt::CaseInsensitive) == 0) return p->number;
    }
    throw WriteError(QStringLiteral("%1: no column \"%2\"").arg(where, column));
}

void checkWidth(qsizetype columns, const QString& where) {
    if (columns < 1 || columns > jet::kIndexColumnSlots) {
        throw WriteError(QStringLiteral("%1: an index holds 1 to %2 columns, not %3")
                             .arg(where)
                             .arg(jet::kIndexColumnSlots)
                             .arg(columns));
    }
}

}  // namespace

QList<TableIndexes> IndexLayout::build(const DatabaseDesc& desc, const QList<int>& tablePages,
                                       const JetWriterFormat& format) {
    QList<TableIndexes> out(desc.tables.size());
    std::vector<std::unique_ptr<TableLayout>> layouts;
    for (const TableDesc& t : desc.tables) {
        layouts.push_back(std::make_unique<TableLayout>(t.columns, format, false, t.name));
    }
    for (int i = 0; i < desc.tables.size(); ++i) {
        const TableDesc& t = desc.tables.at(i);
        for (const IndexDesc& x : t.indexes) {
            const QString where = QStringLiteral("table %1, index %2").arg(t.name, x.name);
            checkWidth(x.columns.size(), where);
            RealIndexEntry real;
            for (const IndexColumnDesc& c : x.columns) {
                real.columns.append(
                    {columnNumber(*layouts[size_t(i)], c.name, where), c.descending});
            }
            if (x.unique || x.primary) real.flags |= jet::kIndexUnique;
            if (x.required || x.primary) real.flags |= jet::kIndexRequired;
            if (x.ignoreNulls) real.flags |= jet::kIndexIgnoreNulls;
            LogicalIndexEntry logical;
            logical.name = x.name;
            logical.realIndex = int(out[i].real.size());
            logical.type = x.primary ? jet::kIndexTypePrimaryKey : jet::kIndexTypeNormal;
            out[i].real.append(real);
            out[i].logical.append(logical);
        }
    }
    for (const RelationDesc& r : desc.relations) {
        if (!r.enforced()) continue;
        const QString where = QStringLiteral("relationship %1").arg(r.name);
        checkWidth(r.fields.size(), where);
        const int p = tableIndex(desc, r.table, where);
        const int f = tableIndex(desc, r.foreignTable, where);
        RealIndexEntry primaryReal;
        RealIndexEntry foreignReal;
        for (const auto& [primaryColumn, foreignColumn] : r.fields) {
            primaryReal.columns.append(
                {columnNumber(*layouts[size_t(p)], primaryColumn, where), false});
            foreignReal.columns.append(
                {columnNumber(*layouts[size_t(f)], foreignColumn, where), false});
        }

        LogicalIndexEntry foreign;
        foreign.name = r.name;
        foreign.realIndex = int(out[f].real.size());
        out[f].real.append(foreignReal);
        foreign.type = jet::kIndexTypeForeignKey;
        foreign.relatedRole = jet::kRelatedForeignSide;
        foreign.relatedTablePage = uint32_t(tablePages.at(p));
        if (r.attributes & RelationDesc::kUpdateCascade)
            foreign.cascadeUpdates = jet::kCascadeUpdates;
        if (r.attributes & RelationDesc::kDeleteCascade)
            foreign.cascadeDeletes |= jet::kCascadeDeletes;
        if (r.attributes & RelationDesc::kCascadeNull) foreign.cascadeDeletes |= jet::kCascadeNull;
        out[f].logical.append(foreign);
        const int foreignNumber = int(out[f].logical.size()) - 1;

        LogicalIndexEntry primary = foreign;
        primary.name = QLatin1String(kPrimarySidePrefix) + r.name;
        primary.relatedRole = jet::kRelatedPrimarySide;
        primary.relatedTablePage = uint32_t(tablePages.at(f));
        primary.relatedIndex = uint32_t(foreignNumber);
        primary.realIndex = -1;
        for (int k = 0; k < out[p].real.size(); ++k) {
            if (out[p].real.at(k).columns == primaryReal.columns) primary.realIndex = k;
        }
        if (primary.realIndex < 0) {
            primary.realIndex = int(out[p].real.size());
            out[p].real.append(primaryReal);
        }
        out[p].logical.append(primary);
        out[f].logical[foreignNumber].relatedIndex = uint32_t(out[p].logical.size() - 1);
    }
    return out;
}

}  // namespace mkmdb
