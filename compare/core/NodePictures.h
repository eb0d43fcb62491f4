#pragma once

#include <QByteArray>
#include <QImage>

class QPainter;

namespace compare {

// The 16 by 16 node pictures that all trees share, drawn here so that
// nothing is loaded from disk, for the window's image list and for reports.
// Index as NodeImage: database (and the group nodes), table or query,
// field, field with differences, property line, then the deeper objects
// (index, relationship, link, query, each also changed), a line of SQL, a
// primary key, then the VBA project's (a module of each kind, a changed
// module, a reference and a changed one, the project and a changed one, a
// line of code), then the macros (a named macro and a data macro, each
// also changed), then forms' and reports' (a form, a report, a changed one,
// a section, a control of each common type, a changed control).
class NodePictures {
public:
    static constexpr int kCount = 44;
    static constexpr int kSize = 16;

    // The picture for index, with a transparent background; an index
    // outside the list gives a null image.
    static QImage image(int index);
    // The same picture as PNG bytes.
    static QByteArray png(int index);
    // The folded top-right corner that marks a changed object, for the
    // pictures drawn elsewhere (FormNodePictures).
    static void drawFold(QPainter& p);
};

}  // namespace compare
