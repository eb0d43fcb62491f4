/*
 * Moves a window by the mouse, either by handing it to the window system or by grabbing the mouse
 * and filtering the grabbing widget's events. A pressed button stored in button_ marks a drag as
 * running here; begin sets it and end clears it and gives the grab back.
 */
#include "controls/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace controls {

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window_(window) {
    beginSystemMove = [this] {
        QWindow* handle = window_->windowHandle();
        return handle != nullptr && handle->startSystemMove();
    };
}

WindowDrag::~WindowDrag() {
    end();
}

void WindowDrag::begin(const QMouseEvent& press, QWidget* pressedOn) {
    end();
    // Another widget's grab would keep the mouse events away from this drag.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (press.button() == Qt::LeftButton && beginSystemMove && beginSystemMove()) return;
    button_ = press.button();
    pressGlobal_ = press.globalPosition().toPoint();
    startPos_ = window_->pos();
    grabber_ = pressedOn ? pressedOn : window_;
    grabber_->installEventFilter(this);
    grabber_->grabMouse();
}

void WindowDrag::end() {
    if (button_ == Qt::NoButton) return;
    button_ = Qt::NoButton;
    if (grabber_) {
        grabber_->removeEventFilter(this);
        grabber_->releaseMouse();
    }
    grabber_ = nullptr;
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grabber_ || button_ == Qt::NoButton) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // Each position is worked out from the start, so errors cannot add up: window at (100,
            // 50), press at (300, 200), pointer at (310, 195) gives (110, 45).
            window_->move(startPos_ + move->globalPosition().toPoint() - pressGlobal_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == button_) end();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        // A hidden widget may never see the release, so the drag ends here.
        case QEvent::Hide:
            end();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace controls
