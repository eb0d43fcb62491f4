#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QMouseEvent;
class QPushButton;

namespace controls {
class TOrvLabel;
class WindowDrag;
}  // namespace controls

namespace app {

// The about box: a borderless window over the main window, placed anew at
// every showing and dragged by a mouse press on its frame, picture, title
// or version.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* mainWindow = nullptr);

    QFrame* Panel1;
    QLabel* Image1;
    controls::TOrvLabel* XLabel1;
    controls::TOrvLabel* lblVersion;
    controls::TOrvLabel* OrvLabel1;
    QPushButton* Button1;

    // Moves the box with the mouse from a press on a bound control, until
    // the release of the button that started the drag.
    controls::WindowDrag* Drag;

    void FormShow();
    void FormMouseDown(const QMouseEvent& press, QWidget* pressedOn);
    void Button1Click();

    // Where the box goes: centred over the main window, kept 20 pixels
    // inside the screen's left, top and right edges and 60 above its bottom.
    static QPoint Placement(const QRect& mainWindow, const QSize& box, const QSize& screen);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace app
