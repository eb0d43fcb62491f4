#include "tools/mkmdb/QueryRows.h"

#include <QRegularExpression>

#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr int kSelectFlag = 1;
constexpr int kMakeTableFlag = 2;
constexpr int kAppendFlag = 3;
constexpr int kUpdateFlag = 4;
constexpr int kDeleteFlag = 5;
constexpr int kCrosstabFlag = 6;
constexpr int kDdlFlag = 7;
constexpr int kPassThroughFlag = 8;
constexpr int kUnionFlag = 9;

CellValue text(const QString& s) {
    return s.isEmpty() ? CellValue{} : CellValue{s};
}
}  // namespace

int QueryRows::typeRowFlag(QueryType type) {
    switch (type) {
        case QueryType::Select:
            return kSelectFlag;
        case QueryType::MakeTable:
            return kMakeTableFlag;
        case QueryType::Append:
            return kAppendFlag;
        case QueryType::Update:
            return kUpdateFlag;
        case QueryType::Delete:
            return kDeleteFlag;
        case QueryType::Crosstab:
            return kCrosstabFlag;
        case QueryType::DDL:
            return kDdlFlag;
        case QueryType::PassThrough:
            return kPassThroughFlag;
        case QueryType::Union:
            return kUnionFlag;
    }
    return kSelectFlag;
}

QList<QList<CellValue>> QueryRows::build(const QueryDesc& q, int32_t objectId, bool withLvExtra) {
    QList<QList<CellValue>> rows;
    int order = 0;
    const auto add = [&](int attribute, const QString& expression, int flag, const QString& name1,
                         const QString& name2) {
        QByteArray orderBytes(1, char(order++));
        // Flag is a short: 0x8000 (an append VALUES item) is stored as its bit pattern.
        QList<CellValue> r = {int64_t(attribute), text(expression), int64_t(int16_t(flag)),
                              text(name1),        text(name2),      int64_t(objectId),
                              orderBytes};
        if (withLvExtra) r.append(CellValue{});
        rows.append(r);
    };
    add(jet::kQueryAttrStart, QString(), 0, QString(), QString());
    if (!q.rows.isEmpty()) {
        for (const QueryRowDesc& r : q.rows)
            add(r.attribute, r.expression, r.flag, r.name1, r.name2);
        add(jet::kQueryAttrEnd, QString(), 0, QString(), QString());
        return rows;
    }
    // Rows given one by one may be damaged on purpose; a crosstab made from
    // its columns is a query Access can save, and that has a pivot.
    if (q.type == QueryType::Crosstab && q.pivot.isEmpty()) {
        throw WriteError(
            QStringLiteral("query '%1': a crosstab needs a pivot column (\"pivot\")").arg(q.name));
    }
    const bool statement = q.type == QueryType::DDL || q.type == QueryType::PassThrough;
    const bool into = q.type == QueryType::Append || q.type == QueryType::MakeTable;
    add(jet::kQueryAttrType, statement ? q.sql : QString(), typeRowFlag(q.type),
        q.type == QueryType::PassThrough ? q.connect : q.target,
        into ? q.targetDatabase : QString());
    if (!statement) {
        static const QRegularExpression kParameter(QStringLiteral("^(.*)\\s+(\\d+)$"));
        for (const QString& p : q.parameters) {
            const auto m = kParameter.match(p);
            add(jet::kQueryAttrParameter, QString(), m.hasMatch() ? m.captured(2).toInt() : 0,
                m.hasMatch() ? m.captured(1) : p, QString());
        }
        add(jet::kQueryAttrFlag, QString(), q.selectFlags, q.top, QString());
        static const QRegularExpression kAlias(QStringLiteral("^(.*)\\s+AS\\s+(\\S+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        int unionPart = 0;
        for (const QString& t : q.tables) {
            const auto m = kAlias.match(t);
            if (q.type == QueryType::Union)
                add(jet::kQueryAttrTable, t, 0, QString(),
                    QStringLiteral("X7YZ_____%1").arg(++unionPart));
            else if (m.hasMatch())
                add(jet::kQueryAttrTable, QString(), 0, m.captured(1), m.captured(2));
            else
                add(jet::kQueryAttrTable, QString(), 0, t, QString());
        }
        for (const QString& c : q.columns) {
            const auto m = kAlias.match(c);
            const QString expression = m.hasMatch() ? m.captured(1) : c;
            int flag = 0;
            if (q.type == QueryType::Crosstab && q.groupBy.contains(expression)) flag = 2;
            if (q.type == QueryType::Update) {
                const qsizetype eq = c.indexOf(QStringLiteral(" = "));
                add(jet::kQueryAttrColumn, eq < 0 ? c : c.mid(eq + 3), 0, QString(),
                    eq < 0 ? c : c.left(eq));
            } else if (q.type == QueryType::Append) {
                add(jet::kQueryAttrColumn, expression, 0, QString(),
                    m.hasMatch() ? m.captured(2) : QString());
            } else {
                add(jet::kQueryAttrColumn, expression, flag,
                    m.hasMatch() ? m.captured(2) : QString(), QString());
            }
        }
        if (q.type == QueryType::Crosstab && !q.pivot.isEmpty())
            add(jet::kQueryAttrColumn, q.pivot, 1, QString(), QString());
        for (const QString& j : q.joins) {
            const QStringList parts = j.split(QLatin1Char('|'));
            add(jet::kQueryAttrJoin, parts.value(3), parts.value(0).toInt(), parts.value(1),
                parts.value(2));
        }
        if (!q.where.isEmpty()) add(jet::kQueryAttrWhere, q.where, 0, QString(), QString());
        const int groupFlag = q.type == QueryType::Crosstab ? 2 : 0;
        for (const QString& g : q.groupBy)
            add(jet::kQueryAttrGroupBy, g, groupFlag, QString(), QString());
        if (q.type == QueryType::Crosstab && !q.pivot.isEmpty())
            add(jet::kQueryAttrGroupBy, q.pivot, 1, QString(), QString());
        if (!q.having.isEmpty()) add(jet::kQueryAttrHaving, q.having, 0, QString(), QString());
        static const QRegularExpression kDesc(QStringLiteral("^(.*)\\s+DESC$"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (const QString& o : q.orderBy) {
            const auto m = kDesc.match(o);
            if (m.hasMatch())
                add(jet::kQueryAttrOrderBy, m.captured(1), 0, QStringLiteral("D"), QString());
            else
                add(jet::kQueryAttrOrderBy, o, 0, QString(), QString());
        }
    }
    add(jet::kQueryAttrEnd, QString(), 0, QString(), QString());
    return rows;
}

}  // namespace mkmdb
