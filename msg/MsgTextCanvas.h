#pragma once

#include <QWidget>
#include <functional>

namespace msg {

// The message of a dialog taller than the screen allows: a transparent
// widget inside the dialog's scroll area, as tall as the whole text, that
// hands its painter to the dialog so that the text is painted by the same
// code as an ordinary message, scrolled.
class MsgTextCanvas : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter& painter)>;

    MsgTextCanvas(Painter painter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

}  // namespace msg
