#include "platform/jet/QuerySqlBuilder.h"

#include <QStringList>

#include "platform/jet/JetError.h"
#include "platform/jet/QueryFormat.h"
#include "platform/jet/QueryFromClause.h"
#include "platform/jet/SqlIdentifier.h"

namespace jet {

namespace {

const QString kNewline = QStringLiteral("\r\n");

// The data types a parameter row may declare, by DAO type number.
QString parameterType(int flag) {
    switch (flag) {
        case 0:
            return QStringLiteral("Value");
        case 1:
            return QStringLiteral("Bit");
        case 2:
            return QStringLiteral("Byte");
        case 3:
            return QStringLiteral("Short");
        case 4:
            return QStringLiteral("Long");
        case 5:
            return QStringLiteral("Currency");
        case 6:
            return QStringLiteral("IEEESingle");
        case 7:
            return QStringLiteral("IEEEDouble");
        case 8:
            return QStringLiteral("DateTime");
        case 9:
            return QStringLiteral("Binary");
        case 10:
            return QStringLiteral("Text");
        case 11:
            return QStringLiteral("LongBinary");
        case 12:
            return QStringLiteral("Memo");
        case 15:
            return QStringLiteral("Guid");
        default:
            return QString();
    }
}

// Text Access stored whole (a data-definition or pass-through statement, a
// side of a union): line ends as DAO gives them, no padding NULs at the end.
QString storedText(QString text) {
    while (!text.isEmpty() && (text.back() == QChar(0) || text.back().isSpace())) text.chop(1);
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace()) ++start;
    text.remove(0, start);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), kNewline);
    return text;
}

class Statement {
public:
    Statement(const std::vector<QueryRow>& rows, std::int32_t catalogType, const QString& file,
              const QString& query)
        : file_(file), query_(query) {
        if (rows.empty()) fail(QStringLiteral("it has no stored rows"));
        for (const QueryRow& r : rows) sort(r);
        if (!type_) {
            kind_ = kindOfCatalogType(catalogType);
            if (kind_ == query::kDataDefinition || kind_ == query::kPassThrough || kind_ == 0)
                fail(QStringLiteral("it has no type row"));
            typeless_.flag = kind_;
            type_ = &typeless_;
        }
        kind_ = type_->flag;
    }

    QString text() {
        switch (kind_) {
            case query::kSelect:
                return standard(select());
            case query::kMakeTable:
                return standard(select());
            case query::kCrosstab:
                return standard(crosstab());
            case query::kAppend:
                return standard(append());
            case query::kUpdate:
                return standard(update());
            case query::kDelete:
                return standard(remove());
            case query::kUnion:
                return standard(unionOf());
            case query::kDataDefinition: {
                QString text = storedText(type_->expression);
                if (text.isEmpty()) fail(QStringLiteral("its data-definition statement is empty"));
                return text;
            }
            case query::kPassThrough:
                return storedText(type_->expression);
            default:
                fail(QStringLiteral("its type row names unknown kind %1").arg(type_->flag));
        }
    }

    [[noreturn]] void fail(const QString& what) const {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: '%1': the SQL of query '%2' cannot be "
                                      "read: %3.")
                           .arg(file_, query_, what));
    }

private:
    void sort(const QueryRow& r) {
        switch (r.attribute) {
            case query::kStart:
            case query::kEnd:
                return;
            case query::kType:
                return unique(type_, r, "type");
            case query::kParameter:
                params_.push_back(&r);
                return;
            case query::kFlags:
                return unique(flags_, r, "flags");
            case query::kRemoteDb:
                return unique(remote_, r, "source database");
            case query::kTable:
                tables_.push_back(&r);
                return;
            case query::kColumn:
                columns_.push_back(&r);
                return;
            case query::kJoin:
                joins_.push_back(&r);
                return;
            case query::kWhere:
                return unique(where_, r, "WHERE");
            case query::kGroupBy:
                groupBy_.push_back(&r);
                return;
            case query::kHaving:
                return unique(having_, r, "HAVING");
            case query::kOrderBy:
                orderBy_.push_back(&r);
                return;
            case query::kNoAttribute:
                fail(QStringLiteral("a row has no attribute"));
            default:
                fail(QStringLiteral("a row has unknown attribute %1").arg(r.attribute));
        }
    }

    void unique(const QueryRow*& slot, const QueryRow& r, const char* what) {
        if (slot) fail(QStringLiteral("it has more than one %1 row").arg(QLatin1String(what)));
        slot = &r;
    }

    int flags() const { return flags_ ? flags_->flag : 0; }

    // `what` names the row with its article: "a WHERE", "an ORDER BY".
    const QString& expression(const QueryRow& r, const char* what) const {
        if (r.expression.trimmed().isEmpty())
            fail(QStringLiteral("%1 row has an empty expression").arg(QLatin1String(what)));
        return r.expression;
    }

    // A name the statement writes, which SQL must be able to hold.
    QString named(const QString& name, const char* what) const {
        const QString flaw = SqlIdentifier::flaw(name);
        if (!flaw.isEmpty()) fail(QLatin1String(what) + QStringLiteral(": ") + flaw);
        return SqlIdentifier::dotted(name);
    }

    // PARAMETERS before the statement, OWNERACCESS and ";" after it.
    QString standard(const QString& body) const {
        QString out;
        if (!params_.empty()) {
            QStringList ps;
            for (const QueryRow* p : params_) {
                const QString type = parameterType(p->flag);
                if (type.isEmpty())
                    fail(QStringLiteral("parameter '%1' has unknown type %2")
                             .arg(p->name1)
                             .arg(p->flag));
                if (p->name1.isEmpty()) fail(QStringLiteral("a parameter row has no name"));
                QString text = p->name1 + u' ' + type;
                if (p->flag == 10 && p->extra > 0) text += QStringLiteral("(%1)").arg(p->extra);
                ps << text;
            }
            out += QStringLiteral("PARAMETERS ") + ps.join(QStringLiteral(", ")) + u';' + kNewline;
        }
        out += body;
        if (flags() & query::kOwnerAccess)
            out += kNewline + QStringLiteral("WITH OWNERACCESS OPTION");
        return out + u';';
    }

    static QString inDatabase(const QString& path, const QString& type) {
        if (path.isEmpty() && type.isEmpty()) return QString();
        QString out = QStringLiteral(" IN '") + path + u'\'';
        if (!type.isEmpty()) out += QStringLiteral(" [") + type + u']';
        return out;
    }

    QString predicate() const {
        QStringList words;
        const int f = flags();
        if ((f & query::kDistinct) && (f & query::kDistinctRow))
            fail(QStringLiteral("it is both DISTINCT and DISTINCTROW"));
        if (f & query::kDistinct) words << QStringLiteral("DISTINCT");
        if (f & query::kDistinctRow) words << QStringLiteral("DISTINCTROW");
        if (f & query::kTop) {
            if (flags_->name1.trimmed().isEmpty()) fail(QStringLiteral("TOP has no value"));
            words << QStringLiteral("TOP ") + flags_->name1;
            if (f & query::kTopPercent) words << QStringLiteral("PERCENT");
        }
        return words.isEmpty() ? QString() : words.join(u' ') + u' ';
    }

    QString columnList(const std::vector<const QueryRow*>& columns) const {
        QStringList out;
        for (const QueryRow* c : columns) {
            QString text = expression(*c, "a column");
            if (!c->name1.isEmpty()) {
                const QString flaw = SqlIdentifier::flaw(c->name1, false);
                if (!flaw.isEmpty()) fail(QStringLiteral("a column's alias: ") + flaw);
                text += QStringLiteral(" AS ") + SqlIdentifier::name(c->name1);
            }
            out << text;
        }
        if (flags() & query::kSelectStar) {
            if (tables_.empty()) fail(QStringLiteral("it selects * from no table"));
            out << QStringLiteral("*");
        }
        if (out.isEmpty()) fail(QStringLiteral("it selects no column"));
        return out.join(QStringLiteral(", "));
    }

    QString fromClause() const {
        return QueryFromClause::build(tables_, joins_, [this](const QString& what) { fail(what); });
    }

    // FROM to ORDER BY; group rows with `groupMask` set in a crosstab only.
    QString clauses(int groupMask = -1) const {
        QString out;
        if (!tables_.empty()) {
            out += kNewline + QStringLiteral("FROM ") + fromClause();
            if (remote_) out += inDatabase(remote_->name1, remote_->expression);
        } else if (!joins_.empty()) {
            fail(QStringLiteral("it joins tables it does not list"));
        }
        if (where_) out += kNewline + QStringLiteral("WHERE ") + expression(*where_, "a WHERE");
        QStringList groups;
        for (const QueryRow* g : groupBy_) {
            if (groupMask >= 0 && !(g->flag & groupMask)) continue;
            groups << expression(*g, "a GROUP BY");
        }
        if (!groups.isEmpty())
            out += kNewline + QStringLiteral("GROUP BY ") + groups.join(QStringLiteral(", "));
        if (having_) {
            out += kNewline + QStringLiteral("HAVING ") + expression(*having_, "a HAVING");
        }
        out += orderBy();
        return out;
    }

    QString orderBy() const {
        QStringList orders;
        for (const QueryRow* o : orderBy_) {
            QString text = expression(*o, "an ORDER BY");
            if (o->name1.compare(QLatin1String(query::kDescending), Qt::CaseInsensitive) == 0)
                text += QStringLiteral(" DESC");
            orders << text;
        }
        return orders.isEmpty()
                   ? QString()
                   : kNewline + QStringLiteral("ORDER BY ") + orders.join(QStringLiteral(", "));
    }

    QString into() const {
        if (type_->flag != query::kMakeTable) return QString();
        if (type_->name1.isEmpty()) fail(QStringLiteral("it makes a table without a name"));
        return QStringLiteral(" INTO ") + named(type_->name1, "the table it makes") +
               inDatabase(type_->name2, type_->expression);
    }

    QString select() const {
        return QStringLiteral("SELECT ") + predicate() + columnList(columns_) + into() + clauses();
    }

    QString crosstab() const {
        const QueryRow* value = nullptr;
        const QueryRow* pivot = nullptr;
        std::vector<const QueryRow*> headings;
        for (const QueryRow* c : columns_) {
            if (c->flag & query::kPivotColumn) {
                if (pivot) fail(QStringLiteral("it has more than one pivot column"));
                pivot = c;
            } else if (c->flag & query::kRowHeading) {
                headings.push_back(c);
            } else {
                if (value) fail(QStringLiteral("it has more than one value column"));
                value = c;
            }
        }
        if (!pivot) fail(QStringLiteral("the crosstab has no pivot column"));
        // Without its value a crosstab would read as a plain select.
        if (!value) fail(QStringLiteral("the crosstab has no value column"));
        QString out = QStringLiteral("TRANSFORM ") + expression(*value, "a column");
        if (!value->name1.isEmpty()) {
            const QString flaw = SqlIdentifier::flaw(value->name1, false);
            if (!flaw.isEmpty()) fail(QStringLiteral("the value's alias: ") + flaw);
            out += QStringLiteral(" AS ") + SqlIdentifier::name(value->name1);
        }
        out += kNewline;
        out += QStringLiteral("SELECT ") + predicate() + columnList(headings) +
               clauses(query::kRowHeading);
        return out + kNewline + QStringLiteral("PIVOT ") + expression(*pivot, "a pivot");
    }

    QString append() const {
        if (type_->name1.isEmpty()) fail(QStringLiteral("it appends to no table"));
        QString out = QStringLiteral("INSERT INTO ") +
                      named(type_->name1, "the table it appends to") +
                      inDatabase(type_->name2, type_->expression);
        std::vector<const QueryRow*> selected;
        QStringList targets;
        QStringList values;
        for (const QueryRow* c : columns_) {
            if (!c->name2.isEmpty()) targets << named(c->name2, "a target field");
            if (c->flag & query::kAppendValue)
                values << expression(*c, "a VALUES");
            else
                selected.push_back(c);
        }
        if (!targets.isEmpty())
            out += QStringLiteral(" (") + targets.join(QStringLiteral(", ")) + u')';
        out += kNewline;
        if (!values.isEmpty())
            return out + QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + u')';
        return out + QStringLiteral("SELECT ") + predicate() + columnList(selected) + clauses();
    }

    QString update() const {
        if (tables_.empty()) fail(QStringLiteral("it updates no table"));
        QString out = QStringLiteral("UPDATE ");
        if (flags() & query::kDistinctRow) out += QStringLiteral("DISTINCTROW ");
        out += fromClause();
        if (remote_) out += inDatabase(remote_->name1, remote_->expression);
        QStringList sets;
        for (const QueryRow* c : columns_) {
            if (c->name2.isEmpty()) fail(QStringLiteral("an update column names no field"));
            sets << named(c->name2, "a field it sets") + QStringLiteral(" = ") +
                        expression(*c, "a SET");
        }
        if (sets.isEmpty()) fail(QStringLiteral("it sets no field"));
        out += kNewline + QStringLiteral("SET ") + sets.join(QStringLiteral(", "));
        if (where_) out += kNewline + QStringLiteral("WHERE ") + expression(*where_, "a WHERE");
        return out;
    }

    QString remove() const {
        if (tables_.empty()) fail(QStringLiteral("it deletes from no table"));
        QString out = QStringLiteral("DELETE ");
        if (flags() & query::kDistinctRow) out += QStringLiteral("DISTINCTROW ");
        return out + columnList(columns_) + clauses();
    }

    QString unionOf() const {
        const QueryRow* first = nullptr;
        const QueryRow* second = nullptr;
        for (const QueryRow* t : tables_) {
            // A union of more is kept as two sides, the first holding the
            // others: another row would be dropped.
            const bool one = t->name2 == QLatin1String(query::kUnionPart1);
            if ((!one && t->name2 != QLatin1String(query::kUnionPart2)) || (one ? first : second))
                fail(QStringLiteral("the union has more than two sides"));
            (one ? first : second) = t;
        }
        if (!first || !second) fail(QStringLiteral("a side of the union is missing"));
        const QString left = storedText(expression(*first, "a union"));
        const QString right = storedText(expression(*second, "a union"));
        QString out = left + kNewline + QStringLiteral("UNION ");
        if (!(flags() & query::kDistinct)) out += QStringLiteral("ALL ");
        return out + right + orderBy();
    }

    // The kind of statement of a DAO query type; 0 for none.
    static int kindOfCatalogType(std::int32_t type) {
        switch (type) {
            case 0:
                return query::kSelect;
            case 16:
                return query::kCrosstab;
            case 32:
                return query::kDelete;
            case 48:
                return query::kUpdate;
            case 64:
                return query::kAppend;
            case 80:
                return query::kMakeTable;
            case 96:
                return query::kDataDefinition;
            case 112:
                return query::kPassThrough;
            case 128:
                return query::kUnion;
            default:
                return 0;
        }
    }

    QString file_;
    QString query_;
    int kind_ = 0;
    QueryRow typeless_;
    const QueryRow* type_ = nullptr;
    const QueryRow* flags_ = nullptr;
    const QueryRow* remote_ = nullptr;
    const QueryRow* where_ = nullptr;
    const QueryRow* having_ = nullptr;
    std::vector<const QueryRow*> params_;
    std::vector<const QueryRow*> tables_;
    std::vector<const QueryRow*> columns_;
    std::vector<const QueryRow*> joins_;
    std::vector<const QueryRow*> groupBy_;
    std::vector<const QueryRow*> orderBy_;
};

}  // namespace

QString QuerySqlBuilder::sql(const std::vector<QueryRow>& rows, std::int32_t catalogType,
                             const QString& file, const QString& query) {
    return Statement(rows, catalogType, file, query).text();
}

QString QuerySqlBuilder::connect(const std::vector<QueryRow>& rows) {
    for (const QueryRow& r : rows) {
        if (r.attribute == query::kType) return r.flag == query::kPassThrough ? r.name1 : QString();
    }
    return QString();
}

}  // namespace jet
