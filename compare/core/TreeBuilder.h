#pragma once

#include <functional>

#include "compare/core/FieldPropertyCatalogue.h"
#include "compare/core/MessagePump.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaSource.h"

namespace compare {

// Node pictures, shared by all four trees: indices into the image list.
enum NodeImage : int {
    kImageDatabase = 0,      // the root, and the groups "Tables" and "Views"
    kImageTable = 1,         // a table; in a structure tree also a saved query
    kImageField = 2,         // a field; in a difference tree one the other side lacks
    kImageChangedField = 3,  // difference tree: a field whose compared properties differ
    kImagePropertyLine = 4,
    // The deeper objects, each kind as itself (in a difference tree: one
    // the other side lacks) and changed (its properties differ).
    kImageIndex = 5,
    kImageChangedIndex = 6,
    kImageRelationship = 7,
    kImageChangedRelationship = 8,
    kImageLink = 9,
    kImageChangedLink = 10,
    kImageQuery = 11,
    kImageChangedQuery = 12,
    kImageSqlLine = 13,  // a line of a query's SQL, or of its line diff
    kImageKey = 14,      // a primary key
    // The VBA project: a module of each kind (in a difference tree: one the
    // other side lacks), a changed module, a reference, the project's
    // settings, and a line of code or of a code line diff.
    kImageModule = 15,          // a standard module
    kImageClassModule = 16,     // a class module
    kImageDocumentModule = 17,  // a form's or report's module
    kImageDesignerModule = 18,  // a UserForm's
    kImageChangedModule = 19,
    kImageReference = 20,
    kImageChangedReference = 21,
    kImageProject = 22,
    kImageChangedProject = 23,
    kImageCodeLine = 24,
    // The macros: a named macro, a table's data macro, each also changed;
    // their rendered lines are code lines.
    kImageMacro = 25,
    kImageChangedMacro = 26,
    kImageDataMacro = 27,
    kImageChangedDataMacro = 28,
    // Forms and reports: the object (in a difference tree: one the other
    // side lacks), a changed one, a section, a control by its type, and a
    // changed control.
    kImageForm = 29,
    kImageReport = 30,
    kImageChangedForm = 31,  // a changed form or report
    kImageSection = 32,
    kImageLabel = 33,
    kImageTextBox = 34,
    kImageButton = 35,        // command buttons
    kImageListControl = 36,   // list and combo boxes
    kImageCheckControl = 37,  // check boxes, option buttons, toggle buttons, option groups
    kImagePicture = 38,       // images and object frames
    kImageShape = 39,         // lines, rectangles, page breaks
    kImageTabControl = 40,    // tab controls and their pages
    kImageSubform = 41,
    kImageControl = 42,  // any other control
    kImageChangedControl = 43,
};

// Builds the structure tree of one database and the difference tree of one
// database against another into a TreeStore. Reads the catalogue's flags on
// every build; lets the pump run once after a build that went well.
class TreeBuilder {
public:
    // Neither is owned; both must outlive the builder. pump may be null
    // (nothing to pump, as on the command line).
    TreeBuilder(const FieldPropertyCatalogue& catalogue, MessagePump* pump);

    // Replaces the tree's content with db's tables, their fields and shown
    // property lines, and its saved select queries ("Views").
    void ShowStructure(schema::SchemaSource& db, TreeStore& tree);

    // Replaces the tree's content with what dbA holds that dbB lacks or holds
    // differently: lacking tables first, then tables with lacking or
    // differing fields.
    void ShowDifferences(schema::SchemaSource& dbA, schema::SchemaSource& dbB, TreeStore& tree);

    // When set, called as a build goes: with 0 of the table count once the
    // table names are read, then after each table with the tables done.
    std::function<void(int done, int total)> onTable;

    // Sets both the image and the selected image of node.
    static void SetNodeImage(TreeStore& tree, NodeId node, int index);

private:
    void finish(TreeStore& tree);

    const FieldPropertyCatalogue& catalogue_;
    MessagePump* pump_;
};

}  // namespace compare
