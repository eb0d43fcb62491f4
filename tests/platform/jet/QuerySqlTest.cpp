// The SQL text of saved queries, built from their stored rows: a table of
// row sets (written by the project's builder, Jet 3 and Jet 4) against the
// text Access shows, and rows that make no statement.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/jet/JetError.h"
#include "platform/jet/QueryFormat.h"
#include "platform/jet/QueryRowReader.h"
#include "platform/jet/QuerySqlBuilder.h"
#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/TableGenerator.h"

using mkmdb::JetVersion;
using mkmdb::QueryRowDesc;

namespace {

struct Case {
    const char* name;
    QList<QueryRowDesc> rows;
    const char* sql;  // "\n" line ends
};

QueryRowDesc row(int attribute, const QString& expression = QString(), int flag = 0,
                 const QString& name1 = QString(), const QString& name2 = QString()) {
    return QueryRowDesc{attribute, expression, flag, name1, name2};
}
QueryRowDesc type(int flag, const QString& name1 = QString(), const QString& name2 = QString(),
                  const QString& expression = QString()) {
    return row(1, expression, flag, name1, name2);
}
QueryRowDesc flags(int flag, const QString& top = QString()) {
    return row(3, QString(), flag, top);
}
QueryRowDesc table(const QString& name, const QString& alias = QString()) {
    return row(5, QString(), 0, name, alias);
}
QueryRowDesc column(const QString& expression, const QString& alias = QString(), int flag = 0,
                    const QString& target = QString()) {
    return row(6, expression, flag, alias, target);
}
QueryRowDesc join(int kind, const QString& left, const QString& right, const QString& on) {
    return row(7, on, kind, left, right);
}
QueryRowDesc where(const QString& e) {
    return row(8, e);
}
QueryRowDesc group(const QString& e, int flag = 0) {
    return row(9, e, flag);
}
QueryRowDesc having(const QString& e) {
    return row(10, e);
}
QueryRowDesc order(const QString& e, bool descending = false) {
    return row(11, e, 0, descending ? QStringLiteral("D") : QString());
}

const QList<Case>& cases() {
    static const QList<Case> kCases = {
        {"qStar", {type(1), flags(1), table("T")}, "SELECT *\nFROM T;"},
        // A row-source query as Access writes it: no type row.
        {"~sq_cForm~sq_cChild",
         {row(2, QString(), 0, "__ID"), flags(9), table("Order-Lines", "Form"),
          where("([__ID] = [ID (parent)])")},
         "PARAMETERS __ID Value;\nSELECT DISTINCTROW *\nFROM [Order-Lines] AS Form\nWHERE ([__ID] "
         "= "
         "[ID (parent)]);"},
        {"qDistinctAlias",
         {type(1), flags(2), table("Order Details", "od"), column("od.Qty", "Total Qty"),
          column("od.ID")},
         "SELECT DISTINCT od.Qty AS [Total Qty], od.ID\nFROM [Order Details] AS od;"},
        {"qDistinctRow",
         {type(1), flags(9), table("T"), column("T.A")},
         "SELECT DISTINCTROW T.A, *\nFROM T;"},
        {"qTopPercent",
         {type(1), flags(0x30, "10"), table("T"), column("T.A"), order("T.A", true), order("T.B")},
         "SELECT TOP 10 PERCENT T.A\nFROM T\nORDER BY T.A DESC, T.B;"},
        {"qTop",
         {type(1), flags(0x10, "5"), table("T"), column("T.A")},
         "SELECT TOP 5 T.A\nFROM T;"},
        {"qParameters",
         {type(1), row(2, QString(), 8, "Since"), row(2, QString(), 10, "Who Is"), flags(1),
          table("T"), where("T.D>[Since]")},
         "PARAMETERS Since DateTime, Who Is Text;\nSELECT *\nFROM T\nWHERE T.D>[Since];"},
        {"qInner",
         {type(1), flags(1), table("A"), table("B"), join(1, "A", "B", "A.x = B.x")},
         "SELECT *\nFROM A INNER JOIN B ON A.x = B.x;"},
        {"qLeftRight",
         {type(1), flags(1), table("A"), table("B"), table("C"), join(2, "A", "B", "A.x = B.x"),
          join(3, "B", "C", "B.y = C.y")},
         "SELECT *\nFROM (A LEFT JOIN B ON A.x = B.x) RIGHT JOIN C ON B.y = C.y;"},
        {"qNestedRight",
         {type(1), flags(1), table("A"), table("B"), table("C"), join(1, "B", "C", "B.y = C.y"),
          join(1, "A", "B", "A.x = B.x")},
         "SELECT *\nFROM A INNER JOIN (B INNER JOIN C ON B.y = C.y) ON A.x = B.x;"},
        {"qTwoTerms",
         {type(1), flags(1), table("A"), table("B"), join(2, "A", "B", "A.x = B.x"),
          join(2, "A", "B", "A.y = B.y")},
         "SELECT *\nFROM A LEFT JOIN B ON (A.y = B.y) AND (A.x = B.x);"},
        {"qCrossAndJoin",
         {type(1), flags(1), table("T3"), table("T1"), table("T2"),
          join(1, "T1", "T2", "T1.a=T2.a")},
         "SELECT *\nFROM T3, T1 INNER JOIN T2 ON T1.a=T2.a;"},
        {"qSelfJoinAlias",
         {type(1), table("Emp"), table("Emp", "Boss"), column("Emp.Name"),
          column("Boss.Name", "BossName"), join(2, "Emp", "Boss", "Emp.BossID = Boss.ID")},
         "SELECT Emp.Name, Boss.Name AS BossName\nFROM Emp LEFT JOIN Emp AS Boss ON Emp.BossID "
         "= Boss.ID;"},
        {"qGroupHaving",
         {type(1), table("T"), column("T.K"), column("Sum(T.V)", "Total"), where("T.V>0"),
          group("T.K"), having("Sum(T.V)>10"), order("T.K")},
         "SELECT T.K, Sum(T.V) AS Total\nFROM T\nWHERE T.V>0\nGROUP BY T.K\nHAVING "
         "Sum(T.V)>10\nORDER BY T.K;"},
        {"qSubquery",
         {type(1), flags(1), row(5, "SELECT X FROM T", 0, QString(), "Q")},
         "SELECT *\nFROM [SELECT X FROM T]. AS Q;"},
        {"qRemote",
         {type(1), flags(1), row(4, QString(), 0, "C:\\data\\other.mdb"), table("T")},
         "SELECT *\nFROM T IN 'C:\\data\\other.mdb';"},
        {"qOwner", {type(1), flags(5), table("T")}, "SELECT *\nFROM T\nWITH OWNERACCESS OPTION;"},
        {"qUnion",
         {type(9), flags(2), row(5, "SELECT A FROM T\r\n", 0, QString(), "X7YZ_____1"),
          row(5, "SELECT B FROM U", 0, QString(), "X7YZ_____2"), order("A")},
         "SELECT A FROM T\nUNION SELECT B FROM U\nORDER BY A;"},
        {"qUnionAll",
         {type(9), flags(1),
          row(5, "SELECT A FROM T\r\nUNION SELECT C FROM V", 0, QString(), "X7YZ_____1"),
          row(5, "SELECT B FROM U", 0, QString(), "X7YZ_____2")},
         "SELECT A FROM T\nUNION SELECT C FROM V\nUNION ALL SELECT B FROM U;"},
        {"qCrosstab",
         {type(6), table("T"), column("Sum(T.V)", "Total"), column("T.K", QString(), 2),
          column("T.Month", QString(), 1), group("T.K", 2), group("T.Month", 1), order("T.K")},
         "TRANSFORM Sum(T.V) AS Total\nSELECT T.K\nFROM T\nGROUP BY T.K\nORDER BY T.K\nPIVOT "
         "T.Month;"},
        {"qCrosstabHeadings",
         {type(6), table("T"), column("Count(*)"), column("T.K", QString(), 2),
          column("T.Q In (\"Q1\",\"Q2\")", QString(), 1), group("T.K", 2)},
         "TRANSFORM Count(*)\nSELECT T.K\nFROM T\nGROUP BY T.K\nPIVOT T.Q In (\"Q1\",\"Q2\");"},
        {"qAppend",
         {type(3, "Archive"), table("T"), column("T.A", QString(), 0, "A"),
          column("T.B", QString(), 0, "B 2"), where("T.A>1")},
         "INSERT INTO Archive (A, [B 2])\nSELECT T.A, T.B\nFROM T\nWHERE T.A>1;"},
        {"qAppendValues",
         {type(3, "Log"), column("1", QString(), 0x8000, "ID"),
          column("\"x\"", QString(), 0x8000, "Note")},
         "INSERT INTO Log (ID, Note)\nVALUES (1, \"x\");"},
        {"qAppendRemote",
         {type(3, "Archive", "C:\\arch.mdb"), flags(1), table("T")},
         "INSERT INTO Archive IN 'C:\\arch.mdb'\nSELECT *\nFROM T;"},
        {"qUpdate",
         {type(4), table("A"), table("B"), join(1, "A", "B", "A.x = B.x"),
          column("B.v", QString(), 0, "A.v"), column("0", QString(), 0, "A.n"), where("B.v>0")},
         "UPDATE A INNER JOIN B ON A.x = B.x\nSET A.v = B.v, A.n = 0\nWHERE B.v>0;"},
        {"qUpdateDistinctRow",
         {type(4), flags(8), table("A"), column("1", QString(), 0, "A.n")},
         "UPDATE DISTINCTROW A\nSET A.n = 1;"},
        {"qDelete",
         {type(5), flags(1), table("T"), where("T.A Is Null")},
         "DELETE *\nFROM T\nWHERE T.A Is Null;"},
        {"qDeleteColumns",
         {type(5), table("T"), column("T.A"), where("T.A>1")},
         "DELETE T.A\nFROM T\nWHERE T.A>1;"},
        {"qMakeTable", {type(2, "New T"), flags(1), table("T")}, "SELECT * INTO [New T]\nFROM T;"},
        {"qMakeTableElsewhere",
         {type(2, "Archive", "C:\\arch.mdb"), table("T"), column("T.A")},
         "SELECT T.A INTO Archive IN 'C:\\arch.mdb'\nFROM T;"},
        {"qDdl",
         {type(7, QString(), QString(), "CREATE TABLE X (A LONG);")},
         "CREATE TABLE X (A LONG);"},
        {"qPassThrough",
         {type(8, "ODBC;DSN=x;PWD=secret", QString(), "EXEC sp_who\r\nGO")},
         "EXEC sp_who\nGO"},
    };
    return kCases;
}

// Rows that make no statement, and what the message says.
const QList<Case>& damaged() {
    static const QList<Case> kDamaged = {
        {"dUnknownAttribute", {type(1), flags(1), table("T"), row(42)}, "unknown attribute 42"},
        {"dMissingTable",
         {type(1), flags(1), table("A"), join(1, "A", "Ghost", "A.x = Ghost.x")},
         "table 'Ghost'"},
        {"dEmptyColumn", {type(1), table("T"), column("")}, "empty expression"},
        {"dEmptyWhere", {type(1), flags(1), table("T"), where("  ")}, "empty expression"},
        {"dUnknownType", {type(12), flags(1), table("T")}, "unknown kind 12"},
        {"dJoinKind",
         {type(1), flags(1), table("A"), table("B"), join(7, "A", "B", "A.x = B.x")},
         "unknown kind 7"},
        {"dJoinNoOn",
         {type(1), flags(1), table("A"), table("B"), join(1, "A", "B", "")},
         "no ON expression"},
        {"dNoPivot",
         {type(6), table("T"), column("Count(*)"), column("T.K", QString(), 2)},
         "no pivot"},
        {"dUnionSide",
         {type(9), row(5, "SELECT 1", 0, QString(), "X7YZ_____1")},
         "side of the union"},
        {"dParameterType",
         {type(1), row(2, QString(), 99, "P"), flags(1), table("T")},
         "unknown type 99"},
        {"dTwoTypes", {type(1), type(4), flags(1), table("T")}, "more than one type row"},
        {"dNoColumns", {type(1), table("T")}, "selects no column"},
        // Rows whose SQL no saved query can have: `SELECT *;`, `DELETE T.*;`,
        // `FROM [SELECT A FROM T].;`, a crosstab read as a plain select, a
        // union with its third side dropped, `SELECT DISTINCT DISTINCTROW`,
        // an empty statement, `FROM [T]x];`.
        {"dStarNoTable", {type(1), flags(1)}, "it selects * from no table"},
        {"dDeleteNoTable", {type(5), column("T.*")}, "it deletes from no table"},
        {"dSubQueryNoAlias",
         {type(1), flags(1), row(5, "SELECT A FROM T")},
         "a sub-query in FROM has no alias"},
        {"dCrosstabNoValue",
         {type(6), table("T"), column("T.K", QString(), 2), column("T.P", QString(), 1)},
         "the crosstab has no value column"},
        {"dUnionThirdSide",
         {type(9), row(5, "SELECT A FROM T", 0, QString(), "X7YZ_____1"),
          row(5, "SELECT B FROM U", 0, QString(), "X7YZ_____2"),
          row(5, "SELECT C FROM V", 0, QString(), "X7YZ_____3")},
         "the union has more than two sides"},
        {"dUnionSideTwice",
         {type(9), row(5, "SELECT A FROM T", 0, QString(), "X7YZ_____1"),
          row(5, "SELECT B FROM U", 0, QString(), "X7YZ_____2"),
          row(5, "SELECT C FROM V", 0, QString(), "X7YZ_____2")},
         "the union has more than two sides"},
        {"dDistinctTwice",
         {type(1), flags(2 | 8), table("T"), column("T.A")},
         "it is both DISTINCT and DISTINCTROW"},
        {"dEmptyDdl",
         {type(7, QString(), QString(), " \r\n")},
         "its data-definition statement is empty"},
        {"dBracketInName",
         {type(1), table("T]x"), column("A")},
         "a table row: the name 'T]x' holds a bracket that SQL cannot quote"},
        {"dBracketInTarget",
         {type(2, "New]T"), table("T"), column("A")},
         "the table it makes: the name 'New]T' holds a bracket"},
        {"dBracketInAlias",
         {type(1), table("T"), column("A", "x]y")},
         "a column's alias: the name 'x]y' holds a bracket"},
        // A name with "[" and no "]" is named as it is.
        {"dOpenBracket",
         {type(1), table("A["), column("A")},
         "a table row: the name 'A[' has a '[' without its ']'"},
        {"dEmptyOrder",
         {type(1), table("T"), column("A"), order(" ")},
         "an ORDER BY row has an empty expression"},
    };
    return kDamaged;
}

class QuerySqlTest : public ::testing::TestWithParam<JetVersion> {
protected:
    std::shared_ptr<jet::JetDatabase> open() const {
        mkmdb::DatabaseDesc desc;
        desc.version = GetParam();
        for (const QList<Case>* list : {&cases(), &damaged()}) {
            for (const Case& c : *list) {
                mkmdb::QueryDesc q;
                q.name = QString::fromUtf8(c.name);
                q.rows = c.rows;
                desc.queries.append(q);
            }
        }
        return jettest::openBytes(mkmdb::buildDatabase(desc), QStringLiteral("queries.mdb"));
    }
};

TEST_P(QuerySqlTest, EveryClauseAndJoinShapeReadsAsAccessShowsIt) {
    const auto db = open();
    jet::QueryRowReader rows(*db);
    for (const Case& c : cases()) {
        const jet::CatalogEntry* e = jettest::entry(*db, QString::fromUtf8(c.name));
        ASSERT_NE(e, nullptr) << c.name;
        QString sql;
        try {
            sql = jet::QuerySqlBuilder::sql(rows.rows(e->id), db->queryType(*e), db->fileName(),
                                            e->name);
        } catch (const jet::JetError& error) {
            ADD_FAILURE() << c.name << ": " << error.text().toStdString();
            continue;
        }
        EXPECT_EQ(sql.toStdString(),
                  QString::fromUtf8(c.sql).replace(u'\n', QStringLiteral("\r\n")).toStdString())
            << c.name;
    }
    const jet::CatalogEntry* pass = jettest::entry(*db, QStringLiteral("qPassThrough"));
    EXPECT_EQ(jet::QuerySqlBuilder::connect(rows.rows(pass->id)), "ODBC;DSN=x;PWD=secret");
    const jet::CatalogEntry* select = jettest::entry(*db, QStringLiteral("qStar"));
    EXPECT_EQ(jet::QuerySqlBuilder::connect(rows.rows(select->id)), QString());
}

TEST_P(QuerySqlTest, RowsThatMakeNoStatementFailNamingFileAndQuery) {
    const auto db = open();
    jet::QueryRowReader rows(*db);
    for (const Case& c : damaged()) {
        const jet::CatalogEntry* e = jettest::entry(*db, QString::fromUtf8(c.name));
        ASSERT_NE(e, nullptr) << c.name;
        try {
            const QString sql = jet::QuerySqlBuilder::sql(rows.rows(e->id), db->queryType(*e),
                                                          db->fileName(), e->name);
            ADD_FAILURE() << c.name << " gave " << sql.toStdString();
        } catch (const jet::JetError& error) {
            EXPECT_EQ(error.kind(), jet::JetError::Kind::Damaged);
            EXPECT_TRUE(error.text().contains(QStringLiteral("'queries.mdb'")))
                << error.text().toStdString();
            EXPECT_TRUE(error.text().contains(QStringLiteral("query '%1'").arg(e->name)))
                << error.text().toStdString();
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.sql)))
                << error.text().toStdString();
        }
    }
}

// A row whose Attribute is null has no attribute: it says so, not "-1".
TEST(QuerySqlRows, ANullAttributeIsNamedSo) {
    std::vector<jet::QueryRow> rows(3);
    rows[0].attribute = jet::query::kType;
    rows[0].flag = jet::query::kSelect;
    rows[1].attribute = jet::query::kNoAttribute;
    rows[2].attribute = jet::query::kColumn;
    rows[2].expression = QStringLiteral("1");
    try {
        jet::QuerySqlBuilder::sql(rows, 0, QStringLiteral("f.mdb"), QStringLiteral("q"));
        ADD_FAILURE() << "a row without an attribute was read";
    } catch (const jet::JetError& e) {
        EXPECT_TRUE(
            e.text().endsWith(QLatin1String("query 'q' cannot be read: a row has no "
                                            "attribute.")))
            << e.text().toStdString();
    }
}

TEST_P(QuerySqlTest, AQueryWithoutStoredRowsFails) {
    const auto db = open();
    jet::QueryRowReader rows(*db);
    EXPECT_THROW(
        jet::QuerySqlBuilder::sql(rows.rows(12345), 0, db->fileName(), QStringLiteral("q")),
        jet::JetError);
}

TEST_P(QuerySqlTest, TheBenchmarkQueriesAllRead) {
    mkmdb::GeneratorOptions options;
    options.tables = 4;
    options.fields = 3;
    options.queries = 20;
    mkmdb::DatabaseDesc desc;
    desc.version = GetParam();
    desc.tables = mkmdb::TableGenerator::tables(options);
    desc.queries = mkmdb::TableGenerator::queries(options);
    const auto db = jettest::openBytes(mkmdb::buildDatabase(desc), QStringLiteral("bench.mdb"));
    jet::QueryRowReader rows(*db);
    ASSERT_EQ(db->queries().size(), 20u);
    for (const jet::CatalogEntry* e : db->queries()) {
        EXPECT_NO_THROW(
            jet::QuerySqlBuilder::sql(rows.rows(e->id), db->queryType(*e), db->fileName(), e->name))
            << e->name.toStdString();
    }
    const jet::CatalogEntry* first = jettest::entry(*db, QStringLiteral("Query0001"));
    EXPECT_EQ(
        jet::QuerySqlBuilder::sql(rows.rows(first->id), 0, db->fileName(), first->name),
        QStringLiteral("SELECT Table0001.Field01, Table0002.Field02 AS Second, Table0003.*\r\n"
                       "FROM (Table0001 INNER JOIN Table0002 ON Table0001.Field01 = "
                       "Table0002.Field01) INNER JOIN Table0003 ON Table0002.Field02 = "
                       "Table0003.Field02\r\nWHERE (((Table0001.Field01)>0))\r\n"
                       "ORDER BY Table0001.Field01, Table0002.Field02 DESC;"));
}

INSTANTIATE_TEST_SUITE_P(Versions, QuerySqlTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
