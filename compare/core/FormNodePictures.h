#pragma once

class QPainter;

namespace compare {

// The node pictures of forms, reports and their designs (NodePictures
// holds them in its list): a form, a report, a changed one, a section, a
// control of each common type and a changed control.
class FormNodePictures {
public:
    static void drawForm(QPainter& p);
    static void drawReport(QPainter& p);
    static void drawChangedForm(QPainter& p);
    static void drawSection(QPainter& p);
    static void drawLabel(QPainter& p);
    static void drawTextBox(QPainter& p);
    static void drawButton(QPainter& p);
    static void drawListControl(QPainter& p);
    static void drawCheckControl(QPainter& p);
    static void drawPicture(QPainter& p);
    static void drawShape(QPainter& p);
    static void drawTabControl(QPainter& p);
    static void drawSubform(QPainter& p);
    static void drawControl(QPainter& p);
    static void drawChangedControl(QPainter& p);
};

}  // namespace compare
