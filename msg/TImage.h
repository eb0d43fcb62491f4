#pragma once

#include <QImage>
#include <QWidget>

namespace msg {

// A picture control: shows an image, centred or at its top left, reports
// clicks and the pointer entering and leaving it.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool Center() const { return center_; }
    void setCenter(bool value);
    // Auto-size: the control takes the picture's size.
    void setAutoSize(bool value);

signals:
    void clicked(QObject* sender);
    void mouseEntered(QObject* sender);
    void mouseLeft(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage picture_;
    bool center_ = false;
    bool autoSize_ = false;
    bool pressed_ = false;
};

}  // namespace msg
