#include "tools/mkmdb/QueryRows.h"

#include <QRegularExpression>

#include "tools/mkmdb/JetWriterFormat.h"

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
    const auto add = [&](uint8_t attribute, const QString& expression, int flag,
                         const QString& name1, const QString& name2) {
        QByteArray orderBytes(1, char(order++));
        QList<CellValue> r = {int64_t(attribute), text(expression),  int64_t(flag), text(name1),
                              text(name2),        int64_t(objectId), orderBytes};
        if (withLvExtra) r.append(CellValue{});
        rows.append(r);
    };
    const bool statement = q.type == QueryType::DDL || q.type == QueryType::PassThrough;
    add(jet::kQueryAttrStart, QString(), 0, QString(), QString());
    add(jet::kQueryAttrType, statement ? q.sql : QString(), typeRowFlag(q.type), q.target,
        QString());
    if (q.type == QueryType::PassThrough && !q.connect.isEmpty())
        add(jet::kQueryAttrRemoteDb, q.connect, 0, QString(), QString());
    if (!statement) {
        add(jet::kQueryAttrFlag, QString(), 0, QString(), QString());
        for (const QString& t : q.tables) {
            if (q.type == QueryType::Union)
                add(jet::kQueryAttrTable, t, 0, QString(), QString());
            else
                add(jet::kQueryAttrTable, QString(), 0, t, QString());
        }
        static const QRegularExpression kAlias(QStringLiteral("^(.*)\\s+AS\\s+(\\S+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (const QString& c : q.columns) {
            const auto m = kAlias.match(c);
            if (m.hasMatch())
                add(jet::kQueryAttrColumn, m.captured(1), 0, m.captured(2), QString());
            else
                add(jet::kQueryAttrColumn, c, 0, QString(), QString());
        }
        if (!q.where.isEmpty()) add(jet::kQueryAttrWhere, q.where, 0, QString(), QString());
        for (const QString& g : q.groupBy) add(jet::kQueryAttrGroupBy, g, 0, QString(), QString());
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
