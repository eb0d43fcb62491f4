#include "platform/jet/QueryFromClause.h"

#include "platform/jet/QueryFormat.h"
#include "platform/jet/SqlIdentifier.h"

namespace jet {

namespace {

struct Source {
    QString key;   // a table's alias or name; empty for a join
    QString text;  // a table's text
    int left = -1;
    int right = -1;
    int kind = 0;
    std::vector<QString> on;
};

class Builder {
public:
    explicit Builder(const std::function<void(const QString&)>& fail) : fail_(fail) {}

    void addTable(const QueryRow& row) {
        Source s;
        if (!row.expression.isEmpty()) s.text = SqlIdentifier::bracketed(row.expression) + u'.';
        if (!row.name1.isEmpty()) {
            const QString flaw = SqlIdentifier::flaw(row.name1);
            if (!flaw.isEmpty()) fail_(QStringLiteral("a table row: ") + flaw);
            s.text += SqlIdentifier::dotted(row.name1);
        } else if (!row.expression.isEmpty() && row.name2.isEmpty()) {
            // A sub-query in FROM ("[SELECT ...]. AS x") is always named.
            fail_(QStringLiteral("a sub-query in FROM has no alias"));
        }
        if (s.text.isEmpty()) fail_(QStringLiteral("a table row names no table"));
        if (!SqlIdentifier::flaw(row.name2, false).isEmpty()) {
            fail_(QStringLiteral("a table row's alias: ") + SqlIdentifier::flaw(row.name2, false));
        }
        if (!row.name2.isEmpty()) s.text += QStringLiteral(" AS ") + SqlIdentifier::name(row.name2);
        s.key = row.name2.isEmpty() ? row.name1 : row.name2;
        top_.push_back(add(std::move(s)));
    }

    void addJoin(const QueryRow& row) {
        if (row.name1.isEmpty() || row.name2.isEmpty())
            fail_(QStringLiteral("a join row names no table"));
        if (row.expression.isEmpty())
            fail_(QStringLiteral("the join of %1 and %2 has no ON expression")
                      .arg(row.name1, row.name2));
        if (row.flag != query::kInnerJoin && row.flag != query::kLeftJoin &&
            row.flag != query::kRightJoin)
            fail_(QStringLiteral("the join of %1 and %2 is of unknown kind %3")
                      .arg(row.name1, row.name2)
                      .arg(row.flag));
        int from = -1;
        int to = -1;
        for (auto it = top_.begin(); it != top_.end() && (from < 0 || to < 0);) {
            const int s = *it;
            if (from < 0 && holds(s, row.name1)) {
                from = s;
                if (to < 0 && holds(s, row.name2)) {
                    to = s;
                    break;
                }
                it = top_.erase(it);
            } else if (to < 0 && holds(s, row.name2)) {
                to = s;
                it = top_.erase(it);
            } else {
                ++it;
            }
        }
        if (from < 0 || to < 0)
            fail_(QStringLiteral("a join names table '%1', which the query does not list")
                      .arg(from < 0 ? row.name1 : row.name2));
        if (from == to) {
            Source& j = sources_[static_cast<std::size_t>(from)];
            if (j.left < 0 || j.kind != row.flag)
                fail_(QStringLiteral("the joins of %1 and %2 disagree").arg(row.name1, row.name2));
            j.on.insert(j.on.begin(), row.expression);
            return;
        }
        Source j;
        j.left = from;
        j.right = to;
        j.kind = row.flag;
        j.on.push_back(row.expression);
        top_.push_back(add(std::move(j)));
    }

    QString text() const {
        QString out;
        for (std::size_t i = 0; i < top_.size(); ++i) {
            if (i) out += QStringLiteral(", ");
            write(out, top_[i], true);
        }
        return out;
    }

private:
    int add(Source s) {
        sources_.push_back(std::move(s));
        return static_cast<int>(sources_.size() - 1);
    }

    bool holds(int s, const QString& table) const {
        const Source& src = sources_[static_cast<std::size_t>(s)];
        if (src.left < 0) return src.key.compare(table, Qt::CaseInsensitive) == 0;
        return holds(src.left, table) || holds(src.right, table);
    }

    void write(QString& out, int s, bool topLevel) const {
        const Source& src = sources_[static_cast<std::size_t>(s)];
        if (src.left < 0) {
            out += src.text;
            return;
        }
        if (!topLevel) out += u'(';
        write(out, src.left, false);
        out += src.kind == query::kInnerJoin  ? QStringLiteral(" INNER JOIN ")
               : src.kind == query::kLeftJoin ? QStringLiteral(" LEFT JOIN ")
                                              : QStringLiteral(" RIGHT JOIN ");
        write(out, src.right, false);
        out += QStringLiteral(" ON ");
        if (src.on.size() > 1) out += u'(';
        for (std::size_t i = 0; i < src.on.size(); ++i) {
            if (i) out += QStringLiteral(") AND (");
            out += src.on[i];
        }
        if (src.on.size() > 1) out += u')';
        if (!topLevel) out += u')';
    }

    const std::function<void(const QString&)>& fail_;
    std::vector<Source> sources_;
    std::vector<int> top_;
};

}  // namespace

QString QueryFromClause::build(const std::vector<const QueryRow*>& tables,
                               const std::vector<const QueryRow*>& joins,
                               const std::function<void(const QString&)>& fail) {
    Builder b(fail);
    for (const QueryRow* t : tables) b.addTable(*t);
    for (const QueryRow* j : joins) b.addJoin(*j);
    return b.text();
}

}  // namespace jet
