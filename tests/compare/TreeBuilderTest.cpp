// The structure and difference trees, and the whole compare run, on
// builder-made databases: shape, pictures, expansion, the update bracket, the
// pump, and what a failure leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabases.h"
#include "compare/core/CompareRun.h"
#include "compare/core/TreeBuilder.h"
#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoServers.h"

namespace {

using compare::FieldPropertyCatalogue;
using compare::kNoNode;
using compare::NodeId;
using compare::TreeStore;
using mkmdb::CellValue;
using mkmdb::ColumnType;
using testdb::column;
using testdb::table;

using Log = std::vector<std::string>;

// Writes "text(image)" with "+" for an expanded node and {children}. The
// selected picture must equal the picture everywhere.
QString dump(const TreeStore& tree, NodeId parent = kNoNode) {
    QString s;
    for (int row = 0; row < tree.childCount(parent); ++row) {
        const NodeId node = tree.child(parent, row);
        EXPECT_EQ(tree.selectedIndex(node), tree.imageIndex(node));
        // The root's text is the database's path; it is checked on its own.
        s += parent == kNoNode ? QStringLiteral("db") : tree.text(node);
        s += QStringLiteral("(%1)").arg(tree.imageIndex(node));
        if (tree.expanded(node)) s += QLatin1Char('+');
        if (tree.childCount(node) > 0) s += QLatin1Char('{') + dump(tree, node) + QLatin1Char('}');
        if (row + 1 < tree.childCount(parent)) s += QLatin1Char(' ');
    }
    return s;
}

// Records what the tree's observers hear and when the pump runs, with the
// state of the tree at that moment.
class Recorder : public compare::MessagePump, public compare::TreeObserver {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void watch(TreeStore& tree) {
        tree.addObserver(this);
        tree_ = &tree;
    }
    void ProcessMessages() override {
        std::string entry = "pump";
        if (tree_ && tree_->updating()) entry += " while updating";
        if (tree_ && tree_->visibleNode() != tree_->FirstNode()) entry += " before MakeVisible";
        log_.push_back(entry);
    }
    void treeAboutToReset() override { log_.push_back("about"); }
    void treeReset() override { log_.push_back("reset"); }

private:
    Log& log_;
    TreeStore* tree_ = nullptr;
};

class TreeBuilding : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dao::registerServers();  // CompareRun creates its engines by ProgID
        mkmdb::DatabaseDesc src;
        src.tables = {
            table("Orders",
                  {column("OrderID", ColumnType::Long), column("Note", ColumnType::Memo)}),
            table("Customers", {column("ID", ColumnType::Long),
                                column("Name", ColumnType::Text, 60, {{"Caption", QString("N")}})}),
            table("Zeta", {column("X", ColumnType::Long)}),
        };
        mkmdb::QueryDesc q;
        q.tables = {QStringLiteral("Orders")};
        q.columns = {QStringLiteral("OrderID")};
        for (const char* name : {"Q2", "Q1"}) {
            q.name = QLatin1String(name);
            src.queries.append(q);
        }
        q.name = QStringLiteral("Del");
        q.type = mkmdb::QueryType::Delete;
        src.queries.append(q);
        source_ = testdb::build(src, QStringLiteral("tree-source.mdb"));

        mkmdb::DatabaseDesc tgt;
        tgt.tables = {
            table("CUSTOMERS",
                  {column("id", ColumnType::Long), column("Name", ColumnType::Text, 80),
                   column("Extra", ColumnType::Long)}),
            table("Orders",
                  {column("OrderID", ColumnType::Long), column("Note", ColumnType::Memo)}),
            table("Alpha", {column("Y", ColumnType::Long)}),
        };
        target_ = testdb::build(tgt, QStringLiteral("tree-target.mdb"));

        // Field G2 of table B holds a null DisplayControl in "broken", a
        // proper one in "mended".
        mkmdb::DatabaseDesc broken;
        broken.tables = {
            table("A", {column("F1", ColumnType::Long)}),
            table("B", {column("G1", ColumnType::Long),
                        column("G2", ColumnType::Text, 50, {{"DisplayControl", CellValue()}})}),
        };
        broken_ = testdb::build(broken, QStringLiteral("tree-broken.mdb"));
        broken.tables[1].columns[1] =
            column("G2", ColumnType::Text, 50, {{"DisplayControl", int64_t(109)}});
        mended_ = testdb::build(broken, QStringLiteral("tree-mended.mdb"));
        empty_ = testdb::build(mkmdb::DatabaseDesc(), QStringLiteral("tree-empty.mdb"));
        tgt.password = QStringLiteral("pw");
        locked_ = testdb::build(tgt, QStringLiteral("tree-locked.mdb"));
    }

    static QString source_;
    static QString target_;
    static QString broken_;
    static QString mended_;
    static QString locked_;
    static QString empty_;
};

QString TreeBuilding::source_;
QString TreeBuilding::target_;
QString TreeBuilding::broken_;
QString TreeBuilding::mended_;
QString TreeBuilding::locked_;
QString TreeBuilding::empty_;

const QString kSourceStructure = QStringLiteral(
    "db(0)+{Tables(0)+{"
    "Customers(1){ID(2){Type: 4(4) Size: 4(4)} Name(2){Type: 10(4) Size: 60(4)}} "
    "Orders(1){OrderID(2){Type: 4(4) Size: 4(4)} Note(2){Type: 12(4) Size: 0(4)}} "
    "Zeta(1){X(2){Type: 4(4) Size: 4(4)}}} "
    "Views(0)+{Q1(1) Q2(1)}}");

TEST_F(TreeBuilding, StructureTree) {
    auto db = testdb::open(source_);
    FieldPropertyCatalogue catalogue;
    Log log;
    Recorder recorder(log);
    TreeStore tree;
    recorder.watch(tree);
    compare::TreeBuilder builder(catalogue, &recorder);
    builder.ShowStructure(*db, tree);
    EXPECT_EQ(dump(tree), kSourceStructure);
    EXPECT_EQ(tree.text(tree.FirstNode()), source_);
    EXPECT_EQ(log, (Log{"about", "reset", "pump"}));

    // A second build first removes every node of the first.
    catalogue[1].Show = false;
    catalogue[2].Show = false;
    builder.ShowStructure(*db, tree);
    EXPECT_EQ(dump(tree),
              "db(0)+{Tables(0)+{Customers(1){ID(2) Name(2)} Orders(1){OrderID(2) Note(2)} "
              "Zeta(1){X(2)}} Views(0)+{Q1(1) Q2(1)}}");
}

TEST_F(TreeBuilding, DifferenceTrees) {
    auto src = testdb::open(source_);
    auto tgt = testdb::open(target_);
    FieldPropertyCatalogue catalogue;
    Log log;
    Recorder recorder(log);
    TreeStore tree;
    recorder.watch(tree);
    compare::TreeBuilder builder(catalogue, &recorder);

    // Lacking tables first, then tables with differences; B's names are
    // found whatever their letter case; Orders has nothing to report.
    builder.ShowDifferences(*src, *tgt, tree);
    EXPECT_EQ(dump(tree), "db(0)+{Zeta(1) Customers(1){Name(3){Size: 60 [80](4)}}}");
    EXPECT_EQ(tree.text(tree.FirstNode()), source_);
    EXPECT_EQ(log, (Log{"about", "reset", "pump"}));

    builder.ShowDifferences(*tgt, *src, tree);
    EXPECT_EQ(dump(tree), "db(0)+{Alpha(1) CUSTOMERS(1){Name(3){Size: 80 [60](4)} Extra(2)}}");

    builder.ShowDifferences(*src, *src, tree);
    EXPECT_EQ(dump(tree), "db(0)+");

    for (int i = 1; i <= FieldPropertyCatalogue::kCount; ++i) catalogue[i].Compare = false;
    builder.ShowDifferences(*tgt, *src, tree);
    EXPECT_EQ(dump(tree), "db(0)+{Alpha(1) CUSTOMERS(1){Extra(2)}}");
}

TEST_F(TreeBuilding, DatabaseWithoutTablesOrQueries) {
    auto src = testdb::open(source_);
    auto empty = testdb::open(empty_);
    FieldPropertyCatalogue catalogue;
    compare::TreeBuilder builder(catalogue, nullptr);
    TreeStore tree;
    builder.ShowStructure(*empty, tree);
    EXPECT_EQ(dump(tree), "db(0)+{Tables(0)+ Views(0)+}");
    builder.ShowDifferences(*empty, *src, tree);
    EXPECT_EQ(dump(tree), "db(0)+");
    builder.ShowDifferences(*src, *empty, tree);
    EXPECT_EQ(dump(tree), "db(0)+{Customers(1) Orders(1) Zeta(1)}");
}

TEST_F(TreeBuilding, FailureReadingTableNamesLeavesTreeAlone) {
    auto src = testdb::open(source_);
    schema::TDB closed;  // no engine, no database: every question fails
    FieldPropertyCatalogue catalogue;
    compare::TreeBuilder quiet(catalogue, nullptr);
    TreeStore tree;
    quiet.ShowStructure(*src, tree);

    Log log;
    Recorder recorder(log);
    recorder.watch(tree);
    compare::TreeBuilder builder(catalogue, &recorder);
    EXPECT_THROW(builder.ShowStructure(closed, tree), automation::AutomationError);
    EXPECT_THROW(builder.ShowDifferences(closed, *src, tree), automation::AutomationError);
    EXPECT_THROW(builder.ShowDifferences(*src, closed, tree), automation::AutomationError);
    EXPECT_EQ(dump(tree), kSourceStructure);
    EXPECT_EQ(tree.visibleNode(), tree.FirstNode());
    EXPECT_TRUE(log.empty());
}

TEST_F(TreeBuilding, FailureMidwayKeepsNodesAddedSoFar) {
    auto broken = testdb::open(broken_);
    auto mended = testdb::open(mended_);
    FieldPropertyCatalogue catalogue;
    catalogue[10].Show = true;
    catalogue[10].Compare = true;
    Log log;
    Recorder recorder(log);
    TreeStore tree;
    recorder.watch(tree);
    compare::TreeBuilder builder(catalogue, &recorder);

    EXPECT_THROW(builder.ShowStructure(*broken, tree), automation::AutomationError);
    // G2's lines were being read when the null came: G2 stays without
    // children, and "Views" never came.
    EXPECT_EQ(dump(tree),
              "db(0){Tables(0){A(1){F1(2){Type: 4(4) Size: 4(4) Display Control: (4)}} "
              "B(1){G1(2){Type: 4(4) Size: 4(4) Display Control: (4)} G2(2)}}}");
    EXPECT_FALSE(tree.updating());
    EXPECT_EQ(tree.visibleNode(), kNoNode);
    EXPECT_EQ(log, (Log{"about", "reset"}));  // closed bracket, no pump

    log.clear();
    builder.ShowDifferences(*mended, *mended, tree);
    EXPECT_THROW(builder.ShowDifferences(*mended, *broken, tree), automation::AutomationError);
    EXPECT_EQ(dump(tree), "db(0)");
    EXPECT_FALSE(tree.updating());
    EXPECT_EQ(log, (Log{"about", "reset", "pump", "about", "reset"}));
}

// Runs the whole comparison and records hooks and pumps in one log.
class RecordingRun {
public:
    explicit RecordingRun(const FieldPropertyCatalogue& catalogue)
        : recorder_(log), run_(catalogue, &recorder_) {
        run_.setBusyCursor = [this] { log.push_back("busy"); };
        run_.restoreCursor = [this] { log.push_back("restore"); };
        for (TreeStore& tree : trees_) tree.AddChild(kNoNode, QStringLiteral("old"));
    }
    void run(const QString& source, const QString& target, const QString& targetPassword = {}) {
        run_.Run(source, QString(), target, targetPassword,
                 {trees_[0], trees_[1], trees_[2], trees_[3]});
    }
    TreeStore& tree(int i) { return trees_[i]; }

    Log log;

private:
    Recorder recorder_;
    compare::CompareRun run_;
    TreeStore trees_[4];
};

TEST_F(TreeBuilding, CompareRunBuildsFourTreesInOrder) {
    FieldPropertyCatalogue catalogue;
    RecordingRun run(catalogue);
    run.run(source_, target_);
    const Log pumps(8, "pump");
    Log expected{"busy"};
    expected.insert(expected.end(), pumps.begin(), pumps.end());
    expected.push_back("restore");
    EXPECT_EQ(run.log, expected);
    EXPECT_EQ(dump(run.tree(0)), kSourceStructure);
    EXPECT_EQ(run.tree(1).text(run.tree(1).FirstNode()), target_);
    EXPECT_EQ(dump(run.tree(2)), "db(0)+{Zeta(1) Customers(1){Name(3){Size: 60 [80](4)}}}");
    EXPECT_EQ(dump(run.tree(3)),
              "db(0)+{Alpha(1) CUSTOMERS(1){Name(3){Size: 80 [60](4)} Extra(2)}}");
}

TEST_F(TreeBuilding, CompareRunFailures) {
    FieldPropertyCatalogue catalogue;
    {
        // Opening fails: no tree is touched and the cursor never changes.
        RecordingRun run(catalogue);
        EXPECT_THROW(run.run(source_, locked_, QStringLiteral("nope")),
                     automation::AutomationError);
        EXPECT_THROW(run.run(source_, source_ + QStringLiteral(".missing")),
                     automation::AutomationError);
        EXPECT_TRUE(run.log.empty());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dump(run.tree(i)), "db(0)");
        EXPECT_EQ(run.tree(0).text(0), "old");
    }
    {
        // The third tree fails: the first two are new, the third partly
        // built, the fourth as it was, and the cursor is restored.
        catalogue[10].Compare = true;
        RecordingRun run(catalogue);
        EXPECT_THROW(run.run(broken_, mended_), automation::AutomationError);
        EXPECT_EQ(run.log, (Log{"busy", "pump", "pump", "pump", "pump", "restore"}));
        EXPECT_EQ(run.tree(1).text(0), mended_);
        EXPECT_EQ(dump(run.tree(2)), "db(0)");
        EXPECT_EQ(run.tree(2).text(0), broken_);
        EXPECT_EQ(run.tree(3).text(0), "old");
    }
}

}  // namespace
