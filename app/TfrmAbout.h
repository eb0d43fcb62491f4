#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace controls {
class TOrvLabel;
}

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

    // Hands the box to the window system to move with the mouse; tests
    // replace it to see that a press started a drag.
    std::function<void()> beginSystemMove;

    void FormShow();
    void FormMouseDown();
    void Button1Click();

    // Where the box goes: centred over the main window, kept 20 pixels
    // inside the screen's left, top and right edges and 60 above its bottom.
    static QPoint Placement(const QRect& mainWindow, const QSize& box, const QSize& screen);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace app
