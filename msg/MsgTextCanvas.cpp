#include "msg/MsgTextCanvas.h"

#include <QPainter>
#include <utility>

namespace msg {

MsgTextCanvas::MsgTextCanvas(Painter painter, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)) {
    setObjectName(QStringLiteral("msgTextCanvas"));
    setAutoFillBackground(false);
}

void MsgTextCanvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter_(painter);
}

}  // namespace msg
