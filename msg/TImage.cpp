#include "msg/TImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace msg {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QImage& picture) {
    picture_ = picture;
    if (autoSize_ && !picture_.isNull()) resize(picture_.size());
    update();
}

void TImage::setCenter(bool value) {
    center_ = value;
    update();
}

void TImage::setAutoSize(bool value) {
    autoSize_ = value;
    if (autoSize_ && !picture_.isNull()) resize(picture_.size());
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    QPoint at(0, 0);
    if (center_) {
        at = QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
    }
    painter.drawImage(at, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // The press stays with the picture: it does not start a drag of the form.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked(this);
}

void TImage::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit mouseEntered(this);
}

void TImage::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit mouseLeft(this);
}

}  // namespace msg
