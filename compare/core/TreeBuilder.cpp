#include "compare/core/TreeBuilder.h"

#include <vector>

#include "schema/StringList.h"

namespace compare {

using schema::StringList;

namespace {

const QString kTables = QStringLiteral("Tables");
const QString kViews = QStringLiteral("Views");

// Keeps a tree's update bracket open for one scope, closing it however the
// scope ends.
class UpdateBracket {
public:
    explicit UpdateBracket(TreeStore& tree) : tree_(tree) { tree_.BeginUpdate(); }
    ~UpdateBracket() { tree_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TreeStore& tree_;
};

}  // namespace

TreeBuilder::TreeBuilder(const FieldPropertyCatalogue& catalogue, MessagePump* pump)
    : catalogue_(catalogue), pump_(pump) {}

void TreeBuilder::SetNodeImage(TreeStore& tree, NodeId node, int index) {
    tree.SetImageIndex(node, index);
    tree.SetSelectedIndex(node, index);
}

void TreeBuilder::finish(TreeStore& tree) {
    tree.MakeVisible(tree.FirstNode());
    if (pump_) pump_->ProcessMessages();
}

void TreeBuilder::ShowStructure(schema::SchemaSource& db, TreeStore& tree) {
    StringList tableList;
    StringList fieldList;
    StringList lineList;
    // A failure here leaves the tree as it was.
    db.GetTableNames(tableList, 0);
    {
        UpdateBracket bracket(tree);
        tree.Clear();
        const NodeId root = tree.AddChild(kNoNode, db.DatabaseName, kImageDatabase);
        const NodeId tables = tree.AddChild(root, kTables);  // keeps picture 0
        if (onTable) onTable(0, tableList.Count());
        for (int i = 0; i < tableList.Count(); ++i) {
            const QString& t = tableList.Get(i);
            const NodeId tableNode = tree.AddChild(tables, t, kImageTable);
            fieldList.Clear();
            db.GetFieldNames(fieldList, t);
            for (int j = 0; j < fieldList.Count(); ++j) {
                const QString& f = fieldList.Get(j);
                const NodeId fieldNode = tree.AddChild(tableNode, f, kImageField);
                lineList.Clear();
                catalogue_.GetPropertyLines(db, t, f, lineList);
                for (int k = 0; k < lineList.Count(); ++k) {
                    tree.AddChild(fieldNode, lineList.Get(k), kImagePropertyLine);
                }
            }
            if (onTable) onTable(i + 1, tableList.Count());
        }
        tree.Expand(tree.FirstNode());
        tree.Expand(tables);

        tableList.Clear();
        db.GetQueryNames(tableList, 0);
        const NodeId views = tree.AddChild(tree.FirstNode(), kViews);  // keeps picture 0
        for (int i = 0; i < tableList.Count(); ++i) {
            tree.AddChild(views, tableList.Get(i), kImageTable);
        }
        tree.Expand(tree.FirstNode());
        tree.Expand(views);
    }
    finish(tree);
}

void TreeBuilder::ShowDifferences(schema::SchemaSource& dbA, schema::SchemaSource& dbB,
                                  TreeStore& tree) {
    StringList tablesA;
    StringList tablesB;
    StringList fieldsA;
    StringList fieldsB;
    StringList diffs;
    // A failure here leaves the tree as it was.
    dbA.GetTableNames(tablesA, 0);
    dbB.GetTableNames(tablesB, 0);
    {
        UpdateBracket bracket(tree);
        tree.Clear();
        const NodeId root = tree.AddChild(kNoNode, dbA.DatabaseName, kImageDatabase);

        // Tables that B lacks come first, whatever their place in A's list.
        std::vector<bool> inB(static_cast<std::size_t>(tablesA.Count()));
        for (int i = 0; i < tablesA.Count(); ++i) {
            const QString& t = tablesA.Get(i);
            inB[static_cast<std::size_t>(i)] = tablesB.IndexOf(t) >= 0;
            if (!inB[static_cast<std::size_t>(i)]) {
                tree.AddChild(root, t, kImageTable);
            }
        }

        // Then the tables both have, each with a node only once a field of
        // it has something to report.
        if (onTable) onTable(0, tablesA.Count());
        for (int i = 0; i < tablesA.Count(); ++i) {
            const QString& t = tablesA.Get(i);
            if (onTable && i > 0) onTable(i, tablesA.Count());
            if (!inB[static_cast<std::size_t>(i)]) continue;
            fieldsA.Clear();
            fieldsB.Clear();
            dbA.GetFieldNames(fieldsA, t);
            dbB.GetFieldNames(fieldsB, t);
            NodeId tableNode = kNoNode;
            auto ensureTableNode = [&] {
                if (tableNode == kNoNode) {
                    tableNode = tree.AddChild(root, t, kImageTable);
                }
            };
            for (int j = 0; j < fieldsA.Count(); ++j) {
                const QString& f = fieldsA.Get(j);
                if (fieldsB.IndexOf(f) < 0) {
                    ensureTableNode();
                    tree.AddChild(tableNode, f, kImageField);
                    continue;
                }
                diffs.Clear();
                catalogue_.GetPropertyDiffs(dbA, dbB, t, f, diffs);
                if (diffs.Count() == 0) continue;
                ensureTableNode();
                const NodeId fieldNode = tree.AddChild(tableNode, f, kImageChangedField);
                for (int k = 0; k < diffs.Count(); ++k) {
                    tree.AddChild(fieldNode, diffs.Get(k), kImagePropertyLine);
                }
            }
        }
        if (onTable) onTable(tablesA.Count(), tablesA.Count());
        tree.Expand(tree.FirstNode());
    }
    finish(tree);
}

}  // namespace compare
