#include "compare/core/FormNodePictures.h"

#include <QPainter>
#include <QPolygon>

#include "compare/core/NodePictures.h"

namespace compare {

namespace {

const QColor kFrame(132, 66, 0);
const QColor kFace(255, 247, 231);
const QColor kSheetFrame(128, 128, 128);

// A window: its title bar in the frame's colour, its face below.
void window(QPainter& p) {
    p.fillRect(QRect(1, 2, 14, 12), kFrame);
    p.fillRect(QRect(2, 5, 12, 8), kFace);
}

// The folded corner of a changed object, as the other pictures have it.
void fold(QPainter& p) {
    NodePictures::drawFold(p);
}

// A control's outline: a white box with a grey frame.
void box(QPainter& p, const QRect& r) {
    p.fillRect(r, kSheetFrame);
    p.fillRect(r.adjusted(1, 1, -1, -1), Qt::white);
}

}  // namespace

void FormNodePictures::drawForm(QPainter& p) {
    window(p);
    p.fillRect(QRect(4, 7, 4, 1), kFrame);
    box(p, QRect(9, 6, 4, 3));
    p.fillRect(QRect(4, 10, 4, 1), kFrame);
    box(p, QRect(9, 9, 4, 3));
}

// A report: a page with a heading and its lines.
void FormNodePictures::drawReport(QPainter& p) {
    p.fillRect(QRect(2, 1, 12, 14), kSheetFrame);
    p.fillRect(QRect(3, 2, 10, 12), Qt::white);
    p.fillRect(QRect(4, 3, 8, 2), kFrame);
    for (int y = 7; y <= 12; y += 2) p.fillRect(QRect(4, y, 8, 1), kSheetFrame);
}

void FormNodePictures::drawChangedForm(QPainter& p) {
    window(p);
    fold(p);
}

// A section: a band across the design.
void FormNodePictures::drawSection(QPainter& p) {
    p.fillRect(QRect(1, 4, 14, 8), kFrame);
    p.fillRect(QRect(1, 6, 14, 6), kFace);
}

// A label: a letter A.
void FormNodePictures::drawLabel(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 2));
    p.drawLine(QPointF(3, 14), QPointF(8, 2));
    p.drawLine(QPointF(8, 2), QPointF(13, 14));
    p.drawLine(QPointF(5, 10), QPointF(11, 10));
}

// A text box: a box with a caret.
void FormNodePictures::drawTextBox(QPainter& p) {
    box(p, QRect(1, 4, 14, 8));
    p.fillRect(QRect(4, 6, 1, 4), kFrame);
}

// A command button: a raised face.
void FormNodePictures::drawButton(QPainter& p) {
    p.fillRect(QRect(1, 4, 14, 9), kSheetFrame);
    p.fillRect(QRect(1, 3, 13, 9), kFace);
    p.fillRect(QRect(5, 7, 5, 1), kFrame);
}

// A list or combo box: a box of rows with its drop-down arrow.
void FormNodePictures::drawListControl(QPainter& p) {
    box(p, QRect(1, 2, 14, 12));
    for (int y = 4; y <= 11; y += 3) p.fillRect(QRect(3, y, 7, 1), kFrame);
    p.fillRect(QRect(11, 3, 3, 10), kFace);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawPolygon(QPolygon({QPoint(11, 6), QPoint(14, 6), QPoint(12, 9)}));
}

// A check box, option button or toggle: a ticked box.
void FormNodePictures::drawCheckControl(QPainter& p) {
    box(p, QRect(2, 2, 12, 12));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 2));
    p.drawLine(QPointF(4.5, 8), QPointF(7, 11));
    p.drawLine(QPointF(7, 11), QPointF(12, 4.5));
}

// An image or object frame: a landscape, a sun over a hill.
void FormNodePictures::drawPicture(QPainter& p) {
    box(p, QRect(1, 2, 14, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawPolygon(QPolygon({QPoint(2, 13), QPoint(7, 6), QPoint(11, 13)}));
    p.drawEllipse(QRect(10, 4, 3, 3));
}

// A line or rectangle: a frame with a diagonal.
void FormNodePictures::drawShape(QPainter& p) {
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(2, 3, 11, 10));
    p.drawLine(2, 13, 13, 3);
}

// A tab control or a page: a folder with its tab.
void FormNodePictures::drawTabControl(QPainter& p) {
    p.fillRect(QRect(1, 2, 6, 3), kFrame);
    p.fillRect(QRect(1, 4, 14, 10), kFrame);
    p.fillRect(QRect(2, 5, 12, 8), kFace);
}

// A subform: a window inside a window.
void FormNodePictures::drawSubform(QPainter& p) {
    window(p);
    p.fillRect(QRect(5, 7, 8, 5), kFrame);
    p.fillRect(QRect(6, 9, 6, 2), kFace);
}

// Any other control: a dashed outline.
void FormNodePictures::drawControl(QPainter& p) {
    p.setPen(QPen(kFrame, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(2, 3, 11, 10));
}

void FormNodePictures::drawChangedControl(QPainter& p) {
    box(p, QRect(1, 4, 14, 8));
    fold(p);
}

}  // namespace compare
