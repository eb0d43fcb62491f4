#include "compare/core/NodePictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPolygon>
#include <array>

#include "compare/core/FormNodePictures.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

namespace {

const QColor kFrame(132, 66, 0);
const QColor kFace(255, 247, 231);
const QColor kShadow(160, 160, 160);
const QColor kSheetFrame(128, 128, 128);
const QColor kSheetRule(176, 176, 176);
const QColor kFold(192, 192, 192);

// A tile: face filled, frame drawn inside the rectangle.
void tile(QPainter& p, const QRect& r, int frameWidth) {
    p.fillRect(r, kFrame);
    p.fillRect(r.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth), kFace);
}

void drawDatabase(QPainter& p) {
    tile(p, QRect(1, 1, 14, 14), 3);
}

void drawTable(QPainter& p) {
    tile(p, QRect(1, 1, 10, 10), 1);
    p.fillRect(QRect(6, 6, 10, 10), kShadow);  // the front tile's shadow
    tile(p, QRect(5, 5, 10, 10), 1);
}

void drawField(QPainter& p) {
    tile(p, QRect(2, 2, 12, 12), 1);
}

// The folded top-right corner that marks a changed object: the corner cut
// away, the flap in grey.
void fold(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(9, 2), QPoint(14, 2), QPoint(14, 7)}));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(kFold);
    p.drawPolygon(QPolygon({QPoint(9, 2), QPoint(9, 7), QPoint(14, 7)}));
    p.setPen(kFrame);
    p.drawLine(9, 2, 14, 7);
}

void drawChangedField(QPainter& p) {
    tile(p, QRect(2, 2, 12, 12), 1);
    fold(p);
}

// An index: a sheet of sorted entries, the rules growing longer downwards.
void drawIndex(QPainter& p) {
    tile(p, QRect(2, 2, 12, 12), 1);
    p.fillRect(QRect(4, 5, 4, 1), kFrame);
    p.fillRect(QRect(4, 8, 6, 1), kFrame);
    p.fillRect(QRect(4, 11, 8, 1), kFrame);
}

void drawChangedIndex(QPainter& p) {
    drawIndex(p);
    fold(p);
}

// A relationship: two tiles joined by a line.
void drawRelationship(QPainter& p) {
    tile(p, QRect(1, 1, 7, 7), 1);
    tile(p, QRect(8, 8, 7, 7), 1);
    p.fillRect(QRect(4, 8, 1, 4), kFrame);
    p.fillRect(QRect(4, 11, 4, 1), kFrame);
}

void drawChangedRelationship(QPainter& p) {
    drawRelationship(p);
    fold(p);
}

// A linked table: a tile with an arrow pointing out of it.
void drawLink(QPainter& p) {
    tile(p, QRect(1, 4, 11, 11), 1);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawPolygon(QPolygon({QPoint(9, 1), QPoint(15, 1), QPoint(15, 7)}));
    p.fillRect(QRect(4, 9, 2, 2), kFrame);
    p.fillRect(QRect(6, 7, 2, 2), kFrame);
    p.fillRect(QRect(8, 5, 2, 2), kFrame);
}

void drawChangedLink(QPainter& p) {
    tile(p, QRect(1, 4, 11, 11), 1);
    p.fillRect(QRect(4, 9, 2, 2), kFrame);
    p.fillRect(QRect(6, 7, 2, 2), kFrame);
    fold(p);
}

// A saved query: a tile with a lens over it.
void drawQuery(QPainter& p) {
    tile(p, QRect(1, 1, 11, 11), 1);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5.5, 5.5, 6, 6));
    p.drawLine(QPointF(11, 11), QPointF(14.5, 14.5));
}

void drawChangedQuery(QPainter& p) {
    tile(p, QRect(2, 2, 12, 12), 1);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(4.5, 6.5, 5, 5));
    p.setRenderHint(QPainter::Antialiasing, false);
    fold(p);
}

// A line of SQL: a strip of text on a white sheet.
void drawSqlLine(QPainter& p) {
    p.fillRect(QRect(1, 4, 14, 8), kSheetFrame);
    p.fillRect(QRect(2, 5, 12, 6), Qt::white);
    p.fillRect(QRect(3, 7, 9, 2), kFrame);
}

// A primary key: a ring and a bit.
void drawKey(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 2));
    p.setBrush(kFace);
    p.drawEllipse(QRectF(1.5, 4.5, 6, 6));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(8, 7, 7, 2), kFrame);
    p.fillRect(QRect(12, 9, 2, 3), kFrame);
}

// A module: a sheet of code, its lines indented as code is, with a mark
// in the corner for its kind.
void codeSheet(QPainter& p) {
    p.fillRect(QRect(2, 1, 12, 14), kSheetFrame);
    p.fillRect(QRect(3, 2, 10, 12), Qt::white);
    p.fillRect(QRect(4, 4, 6, 1), kFrame);
    p.fillRect(QRect(6, 6, 5, 1), kFrame);
    p.fillRect(QRect(6, 8, 4, 1), kFrame);
    p.fillRect(QRect(4, 10, 5, 1), kFrame);
}

void drawModule(QPainter& p) {
    codeSheet(p);
}

// A class module: a round badge (an object made from it).
void drawClassModule(QPainter& p) {
    codeSheet(p);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(kFace);
    p.drawEllipse(QRectF(9.5, 9.5, 5, 5));
}

// A form's or report's module: a small window in the corner.
void drawDocumentModule(QPainter& p) {
    codeSheet(p);
    p.fillRect(QRect(9, 9, 7, 6), kFrame);
    p.fillRect(QRect(10, 11, 5, 3), kFace);
}

// A UserForm: a small window with a button.
void drawDesignerModule(QPainter& p) {
    drawDocumentModule(p);
    p.fillRect(QRect(11, 12, 3, 1), kFrame);
}

void drawChangedModule(QPainter& p) {
    codeSheet(p);
    fold(p);
}

// A reference: a book, its spine to the left.
void drawReference(QPainter& p) {
    p.fillRect(QRect(2, 2, 12, 12), kFrame);
    p.fillRect(QRect(5, 3, 8, 10), kFace);
    p.fillRect(QRect(7, 6, 4, 1), kFrame);
}

void drawChangedReference(QPainter& p) {
    drawReference(p);
    fold(p);
}

// The VBA project: three tiles, the project's parts.
void drawProject(QPainter& p) {
    tile(p, QRect(1, 1, 7, 7), 1);
    tile(p, QRect(8, 1, 7, 7), 1);
    tile(p, QRect(1, 8, 14, 7), 1);
}

void drawChangedProject(QPainter& p) {
    tile(p, QRect(1, 1, 7, 7), 1);
    tile(p, QRect(1, 8, 14, 7), 1);
    fold(p);
}

// A line of code: a strip of text, indented, on a white sheet.
void drawCodeLine(QPainter& p) {
    p.fillRect(QRect(1, 4, 14, 8), kSheetFrame);
    p.fillRect(QRect(2, 5, 12, 6), Qt::white);
    p.fillRect(QRect(3, 6, 2, 1), kFrame);
    p.fillRect(QRect(5, 8, 7, 2), kFrame);
}

// A macro: a list of steps with a run arrow beside it.
void drawMacro(QPainter& p) {
    p.fillRect(QRect(1, 2, 10, 12), kSheetFrame);
    p.fillRect(QRect(2, 3, 8, 10), Qt::white);
    for (int y : {5, 8, 11}) p.fillRect(QRect(3, y, 6, 1), kFrame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    const QPointF arrow[] = {{11.0, 4.0}, {15.5, 8.0}, {11.0, 12.0}};
    p.drawPolygon(arrow, 3);
}

void drawChangedMacro(QPainter& p) {
    drawMacro(p);
    fold(p);
}

// A data macro: a table's grid with the run arrow.
void drawDataMacro(QPainter& p) {
    p.fillRect(QRect(1, 2, 10, 12), kFrame);
    p.fillRect(QRect(2, 5, 8, 8), Qt::white);
    p.fillRect(QRect(2, 9, 8, 1), kFrame);
    p.fillRect(QRect(5, 5, 1, 8), kFrame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    const QPointF arrow[] = {{11.0, 4.0}, {15.5, 8.0}, {11.0, 12.0}};
    p.drawPolygon(arrow, 3);
}

void drawChangedDataMacro(QPainter& p) {
    drawDataMacro(p);
    fold(p);
}

void drawPropertyLine(QPainter& p) {
    p.fillRect(QRect(3, 1, 10, 14), kSheetFrame);
    p.fillRect(QRect(4, 2, 8, 12), Qt::white);
    p.fillRect(QRect(5, 2, 1, 12), kSheetRule);
}

}  // namespace

void NodePictures::drawFold(QPainter& p) {
    fold(p);
}

QImage NodePictures::image(int index) {
    using Draw = void (*)(QPainter&);
    static constexpr std::array<Draw, kCount> drawings = {drawDatabase,
                                                          drawTable,
                                                          drawField,
                                                          drawChangedField,
                                                          drawPropertyLine,
                                                          drawIndex,
                                                          drawChangedIndex,
                                                          drawRelationship,
                                                          drawChangedRelationship,
                                                          drawLink,
                                                          drawChangedLink,
                                                          drawQuery,
                                                          drawChangedQuery,
                                                          drawSqlLine,
                                                          drawKey,
                                                          drawModule,
                                                          drawClassModule,
                                                          drawDocumentModule,
                                                          drawDesignerModule,
                                                          drawChangedModule,
                                                          drawReference,
                                                          drawChangedReference,
                                                          drawProject,
                                                          drawChangedProject,
                                                          drawCodeLine,
                                                          drawMacro,
                                                          drawChangedMacro,
                                                          drawDataMacro,
                                                          drawChangedDataMacro,
                                                          FormNodePictures::drawForm,
                                                          FormNodePictures::drawReport,
                                                          FormNodePictures::drawChangedForm,
                                                          FormNodePictures::drawSection,
                                                          FormNodePictures::drawLabel,
                                                          FormNodePictures::drawTextBox,
                                                          FormNodePictures::drawButton,
                                                          FormNodePictures::drawListControl,
                                                          FormNodePictures::drawCheckControl,
                                                          FormNodePictures::drawPicture,
                                                          FormNodePictures::drawShape,
                                                          FormNodePictures::drawTabControl,
                                                          FormNodePictures::drawSubform,
                                                          FormNodePictures::drawControl,
                                                          FormNodePictures::drawChangedControl};
    static_assert(kImageChangedControl + 1 == kCount);
    if (index < 0 || index >= kCount) return {};
    QImage picture(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawings[static_cast<std::size_t>(index)](painter);
    painter.end();
    return picture;
}

QByteArray NodePictures::png(int index) {
    const QImage picture = image(index);
    if (picture.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}  // namespace compare
