// The catalogue's property lines and difference lines, read from two
// builder-made databases whose table T holds one field per case.
#include <gtest/gtest.h>

#include <initializer_list>

#include "TestDatabases.h"
#include "compare/core/FieldPropertyCatalogue.h"
#include "platform/automation/AutomationError.h"

namespace {

using compare::FieldPropertyCatalogue;
using mkmdb::CellValue;
using mkmdb::ColumnType;
using testdb::column;

const QString kT = QStringLiteral("T");
const QString kKeep = QStringLiteral("kept");  // what the list held before the call

class PropertyLines : public testing::Test {
protected:
    static void SetUpTestSuite() {
        auto both = [](const QString& name, ColumnType type, int size,
                       QList<std::pair<QString, CellValue>> a,
                       QList<std::pair<QString, CellValue>> b) {
            return std::pair{column(name, type, size, a), column(name, type, size, b)};
        };
        const QList<std::pair<mkmdb::ColumnDesc, mkmdb::ColumnDesc>> fields = {
            both("Bare", ColumnType::Text, 50, {}, {}),
            both("Present", ColumnType::Text, 50, {{"Caption", QString("x")}}, {}),
            both("Absent", ColumnType::Text, 50, {}, {{"Caption", QString("x")}}),
            both("EmptyBoth", ColumnType::Text, 50, {{"Caption", QString("")}}, {}),
            both("Case", ColumnType::Text, 50, {{"Caption", QString("Abc")}},
                 {{"Caption", QString("ABC")}}),
            both("Ctl109_110", ColumnType::Integer, 0, {{"DisplayControl", int64_t(109)}},
                 {{"DisplayControl", int64_t(110)}}),
            both("Ctl200_201", ColumnType::Integer, 0, {{"DisplayControl", int64_t(200)}},
                 {{"DisplayControl", int64_t(201)}}),
            both("Ctl109_300", ColumnType::Integer, 0, {{"DisplayControl", int64_t(109)}},
                 {{"DisplayControl", int64_t(300)}}),
            both("Spaces", ColumnType::Text, 50, {{"Description", QString("a ")}},
                 {{"Description", QString("a")}}),
            both("Number", ColumnType::Text, 50, {{"DefaultValue", QString("1.0")}},
                 {{"DefaultValue", QString("1")}}),
            // Stored in the reverse of catalogue order.
            {column("Reversed", ColumnType::Text, 20,
                    {{"RowSource", QString("R")},
                     {"Description", QString("D")},
                     {"Caption", QString("C")}}),
             column("Reversed", ColumnType::Text, 30,
                    {{"RowSource", QString("R")},
                     {"Description", QString("D")},
                     {"Caption", QString("C")}})},
            both("Req", ColumnType::Text, 50, {{"Required", true}}, {{"Required", false}}),
            {column("CaseName", ColumnType::Long), column("CASENAME", ColumnType::Long)},
            both("NullCtl", ColumnType::Text, 50, {{"DisplayControl", CellValue()}}, {}),
        };
        mkmdb::TableDesc a = testdb::table(kT, {});
        mkmdb::TableDesc b = testdb::table(kT, {});
        for (const auto& [ca, cb] : fields) {
            a.columns.append(ca);
            b.columns.append(cb);
        }
        a.columns.append(column("OnlyA", ColumnType::Long));
        mkmdb::DatabaseDesc sa;
        sa.tables.append(a);
        mkmdb::DatabaseDesc sb;
        sb.tables.append(b);
        dbA_ = testdb::open(testdb::build(sa, QStringLiteral("lines-a.mdb"))).release();
        dbB_ = testdb::open(testdb::build(sb, QStringLiteral("lines-b.mdb"))).release();
    }
    static void TearDownTestSuite() {
        delete dbA_;
        delete dbB_;
        dbA_ = dbB_ = nullptr;
    }

    // Ticks exactly the given catalogue entries for one consumer and the
    // opposite for the other, so each operation is seen to read its own flag.
    static FieldPropertyCatalogue only(std::initializer_list<int> ticked, bool forShow) {
        FieldPropertyCatalogue catalogue;
        for (int i = 1; i <= FieldPropertyCatalogue::kCount; ++i) {
            const bool on = std::find(ticked.begin(), ticked.end(), i) != ticked.end();
            catalogue[i].Show = forShow ? on : !on;
            catalogue[i].Compare = forShow ? !on : on;
        }
        return catalogue;
    }

    static QStringList items(const schema::StringList& list) {
        QStringList out;
        for (const QString& s : list.items()) out << s;
        return out;
    }

    static schema::TDB* dbA_;
    static schema::TDB* dbB_;
};

schema::TDB* PropertyLines::dbA_ = nullptr;
schema::TDB* PropertyLines::dbB_ = nullptr;

const std::initializer_list<int> kAll = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST_F(PropertyLines, LinesOfShownEntries) {
    const struct {
        const char* field;
        std::initializer_list<int> shown;
        QStringList lines;
    } cases[] = {
        {"Bare", {1, 2}, {"Type: 10", "Size: 50"}},
        {"Bare", {3}, {"Caption: "}},
        {"Bare", {}, {}},
        {"Present", {3}, {"Caption: x"}},
        {"Ctl109_110", {10}, {"Display Control: TextBox"}},
        {"Ctl200_201", {10}, {"Display Control: "}},
        {"Req", {5}, {"Required: True"}},
        {"Reversed",
         kAll,
         {"Type: 10", "Size: 20", "Caption: C", "Description: D", "Required: False",
          "Default Value: ", "Allow Zero Length: False", "Validation Rule: ", "Validation Text: ",
          "Display Control: ", "RowSource Type: ", "Row Source: R"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        schema::StringList lines;
        lines.Add(kKeep);
        only(c.shown, true).GetPropertyLines(*dbA_, kT, QLatin1String(c.field), lines);
        EXPECT_EQ(items(lines), QStringList{kKeep} + c.lines);
    }
}

TEST_F(PropertyLines, DiffsOfComparedEntries) {
    const struct {
        const char* field;
        std::initializer_list<int> compared;
        QStringList diffs;
    } cases[] = {
        {"Bare", kAll, {}},
        {"Present", {3}, {"Caption: x []"}},
        {"Present", {}, {}},
        {"Absent", {3}, {"Caption:  [x]"}},
        {"EmptyBoth", {3}, {}},
        {"Case", {3}, {"Caption: Abc [ABC]"}},
        {"Ctl109_110", {10}, {"Display Control: TextBox [ListBox]"}},
        {"Ctl200_201", {10}, {}},
        {"Ctl109_300", {10}, {"Display Control: TextBox []"}},
        {"Spaces", {4}, {"Description: a  [a]"}},
        {"Number", {6}, {"Default Value: 1.0 [1]"}},
        {"Req", {5}, {"Required: True [False]"}},
        {"Reversed", kAll, {"Size: 20 [30]"}},
        {"CaseName", kAll, {}},  // B's field found under A's spelling
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        schema::StringList diffs;
        diffs.Add(kKeep);
        only(c.compared, false).GetPropertyDiffs(*dbA_, *dbB_, kT, QLatin1String(c.field), diffs);
        EXPECT_EQ(items(diffs), QStringList{kKeep} + c.diffs);
    }
}

TEST_F(PropertyLines, FailuresKeepWhatWasAppended) {
    FieldPropertyCatalogue catalogue = only({1, 2, 10}, true);
    schema::StringList lines;
    lines.Add(kKeep);
    // A null value fails after the lines before it were appended.
    try {
        catalogue.GetPropertyLines(*dbA_, kT, QStringLiteral("NullCtl"), lines);
        ADD_FAILURE() << "a null property value must fail";
    } catch (const automation::AutomationError& e) {
        EXPECT_EQ(e.text(), "Could not convert variant of type (Null) into type (OleStr)");
    }
    EXPECT_EQ(items(lines), (QStringList{kKeep, "Type: 10", "Size: 50"}));

    catalogue = only({1, 2}, false);
    const struct {
        const char* table;
        const char* field;
    } missing[] = {{"NoSuchTable", "Bare"}, {"T", "NoSuchField"}, {"T", "OnlyA"}};
    for (const auto& m : missing) {
        SCOPED_TRACE(m.field);
        schema::StringList diffs;
        diffs.Add(kKeep);
        EXPECT_THROW(catalogue.GetPropertyDiffs(*dbA_, *dbB_, QLatin1String(m.table),
                                                QLatin1String(m.field), diffs),
                     automation::AutomationError);
        EXPECT_EQ(items(diffs), QStringList{kKeep});
    }
}

}  // namespace
