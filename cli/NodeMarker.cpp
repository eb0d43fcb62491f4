#include "cli/NodeMarker.h"

#include "compare/core/TreeBuilder.h"

namespace cli {

using compare::kNoNode;
using compare::NodeId;
using compare::TreeStore;

namespace {

// Children of the root of a structure tree: "Tables" first, then "Views".
constexpr int kTablesRow = 0;

QString structureMarker(const TreeStore& tree, NodeId node) {
    const NodeId parent = tree.parent(node);
    switch (tree.imageIndex(node)) {
        case compare::kImageDatabase:
            return parent == kNoNode ? QStringLiteral("database") : QStringLiteral("group");
        case compare::kImageTable:
            // A saved query sits under "Views", a table under "Tables".
            return parent != kNoNode && tree.row(parent) != kTablesRow ? QStringLiteral("query")
                                                                       : QStringLiteral("table");
        case compare::kImageField:
            return QStringLiteral("field");
        case compare::kImagePropertyLine:
            return QStringLiteral("property");
        case compare::kImageIndex:
            return QStringLiteral("index");
        case compare::kImageKey:
            return QStringLiteral("key");
        case compare::kImageRelationship:
            return QStringLiteral("relationship");
        case compare::kImageLink:
            return QStringLiteral("link");
        case compare::kImageQuery:
            return QStringLiteral("query");
        case compare::kImageSqlLine:
            return QStringLiteral("sql");
        case compare::kImageModule:
            return QStringLiteral("module");
        case compare::kImageClassModule:
            return QStringLiteral("class module");
        case compare::kImageDocumentModule:
            return QStringLiteral("document module");
        case compare::kImageDesignerModule:
            return QStringLiteral("designer module");
        case compare::kImageReference:
            return QStringLiteral("reference");
        case compare::kImageProject:
            return QStringLiteral("project");
        case compare::kImageCodeLine:
            return QStringLiteral("code");
        case compare::kImageMacro:
            return QStringLiteral("macro");
        case compare::kImageDataMacro:
            return QStringLiteral("data macro");
        case compare::kImageForm:
            return QStringLiteral("form");
        case compare::kImageReport:
            return QStringLiteral("report");
        case compare::kImageSection:
            return QStringLiteral("section");
        case compare::kImageLabel:
        case compare::kImageTextBox:
        case compare::kImageButton:
        case compare::kImageListControl:
        case compare::kImageCheckControl:
        case compare::kImagePicture:
        case compare::kImageShape:
        case compare::kImageTabControl:
        case compare::kImageSubform:
        case compare::kImageControl:
            return QStringLiteral("control");
        default:
            return QStringLiteral("image %1").arg(tree.imageIndex(node));
    }
}

QString differenceMarker(const TreeStore& tree, NodeId node) {
    switch (tree.imageIndex(node)) {
        case compare::kImageDatabase:
            return tree.parent(node) == kNoNode ? QStringLiteral("database")
                                                : QStringLiteral("group");
        case compare::kImageTable:
            // A table the other side lacks has no children; a table with
            // field differences always has some.
            return tree.childCount(node) == 0 ? QStringLiteral("missing table")
                                              : QStringLiteral("table");
        case compare::kImageField:
            return QStringLiteral("missing field");
        case compare::kImageChangedField:
            return QStringLiteral("changed field");
        case compare::kImagePropertyLine:
            return QStringLiteral("difference");
        case compare::kImageIndex:
        case compare::kImageKey:
            return QStringLiteral("missing index");
        case compare::kImageChangedIndex:
            return QStringLiteral("changed index");
        case compare::kImageRelationship:
            return QStringLiteral("missing relationship");
        case compare::kImageChangedRelationship:
            return QStringLiteral("changed relationship");
        case compare::kImageLink:
            return QStringLiteral("missing link");
        case compare::kImageChangedLink:
            return QStringLiteral("changed link");
        case compare::kImageQuery:
            return QStringLiteral("missing query");
        case compare::kImageChangedQuery:
            return QStringLiteral("changed query");
        case compare::kImageSqlLine:
            return QStringLiteral("sql");
        case compare::kImageModule:
        case compare::kImageClassModule:
        case compare::kImageDocumentModule:
        case compare::kImageDesignerModule:
            return QStringLiteral("missing module");
        case compare::kImageChangedModule:
            return QStringLiteral("changed module");
        case compare::kImageReference:
            return QStringLiteral("missing reference");
        case compare::kImageChangedReference:
            return QStringLiteral("changed reference");
        case compare::kImageProject:
            return QStringLiteral("missing project");
        case compare::kImageChangedProject:
            return QStringLiteral("changed project");
        case compare::kImageCodeLine:
            return QStringLiteral("code");
        case compare::kImageMacro:
            return QStringLiteral("missing macro");
        case compare::kImageChangedMacro:
            return QStringLiteral("changed macro");
        case compare::kImageDataMacro:
            return QStringLiteral("missing data macro");
        case compare::kImageChangedDataMacro:
            return QStringLiteral("changed data macro");
        case compare::kImageForm:
            return QStringLiteral("missing form");
        case compare::kImageReport:
            return QStringLiteral("missing report");
        case compare::kImageChangedForm:
            // Under "Forms" or "Reports".
            return tree.parent(node) != kNoNode &&
                           tree.textView(tree.parent(node)) == QLatin1String("Reports")
                       ? QStringLiteral("changed report")
                       : QStringLiteral("changed form");
        case compare::kImageChangedControl:
            return QStringLiteral("changed control");
        default:
            return QStringLiteral("image %1").arg(tree.imageIndex(node));
    }
}

}  // namespace

QString nodeMarker(const TreeStore& tree, NodeId node, TreeKind kind) {
    return kind == TreeKind::Structure ? structureMarker(tree, node) : differenceMarker(tree, node);
}

}  // namespace cli
