#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QMouseEvent;
class QWidget;

namespace controls {

// Drags a borderless window by a mouse press on its surface, as if by a
// caption. The left button hands the window to the window system's own move
// when it offers one. Any other button, or a system without that move, is
// followed here: the window follows the pointer until the release of the
// button that started the drag (window systems end their own move on the
// left button only, so a right-button drag handed to them never ends).
class WindowDrag : public QObject {
    Q_OBJECT
public:
    explicit WindowDrag(QWidget* window);
    ~WindowDrag() override;

    // Starts a drag for a press received by `pressedOn`.
    void begin(const QMouseEvent& press, QWidget* pressedOn);
    // True while the window follows the pointer here.
    bool following() const { return button_ != Qt::NoButton; }

    // Hands the window to the window system's move; true when the system
    // took it. Tests replace it to see which presses go there.
    std::function<bool()> beginSystemMove;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();

    QWidget* window_;
    QPointer<QWidget> grabber_;
    Qt::MouseButton button_ = Qt::NoButton;
    QPoint pressGlobal_;
    QPoint startPos_;
};

}  // namespace controls
