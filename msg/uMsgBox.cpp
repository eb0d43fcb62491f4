#include "msg/uMsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <memory>
#include <stdexcept>

#include "msg/ApplicationTitle.h"
#include "msg/MsgTestHook.h"
#include "msg/TfrmMsg.h"

namespace msg {

int MsgColor = 0;
int MsgLeft = 0;
int MsgTop = 0;

namespace {

constexpr int kScreenMargin = 5;
constexpr int kUnsetPosition = -1;

// Destroys the dialog when the call ends, however it ends.
struct DialogDeleter {
    void operator()(TfrmMsg* dialog) const {
        delete dialog;
        if (frmMsg == dialog) frmMsg = nullptr;
        MsgTestHook::dialogDestroyed();
    }
};
using DialogPtr = std::unique_ptr<TfrmMsg, DialogDeleter>;

DialogPtr createDialog(const QString& caption, int flags, const QString& text) {
    DialogPtr dialog(new TfrmMsg());
    frmMsg = dialog.get();
    MsgTestHook::dialogCreated(*dialog);
    dialog->MsgCaption = caption;
    dialog->Flags = flags;
    dialog->MsgText = text;
    if (MsgColor != 0) dialog->BackColor = static_cast<controls::TColor>(MsgColor);
    return dialog;
}

QSize screenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) throw std::runtime_error("no screen");
    return screen->geometry().size();
}

int showAndRead(TfrmMsg& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    MsgTestHook::dialogShown(dialog);
    dialog.exec();
    bool ok = false;
    const int result = dialog.lblResult->text().toInt(&ok);
    if (!ok) throw std::runtime_error("result is not a number");
    return result;
}

}  // namespace

int MsgBox(QWidget* /*owner*/, const QString& text, const QString& caption, int flags) {
    try {
        DialogPtr dialog = createDialog(caption, flags, text);
        if (MsgLeft <= 0) {
            dialog->CentreOnShow = true;
        } else {
            const QSize screen = screenSize();
            const int w = dialog->width();
            const int h = dialog->height();
            if (screen.width() < w + MsgLeft) MsgLeft = screen.width() - w - kScreenMargin;
            if (MsgLeft < 0) MsgLeft = kScreenMargin;
            if (screen.height() < h + MsgTop) MsgTop = screen.height() - h - kScreenMargin;
            if (MsgTop < 0) MsgTop = kScreenMargin;
            dialog->move(MsgLeft, MsgTop);
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != dialog.get()) window->raise();
        }
        const int result = showAndRead(*dialog);
        dialog.reset();
        MsgLeft = kUnsetPosition;
        MsgTop = kUnsetPosition;
        return result;
    } catch (...) {
        return 0;
    }
}

int MsgBox(const QString& text, const QString& caption, int flags) {
    return MsgBox(nullptr, text, caption, flags);
}

int MsgInfo(const QString& text) {
    try {
        DialogPtr dialog = createDialog(ApplicationTitle(), MB_ICONASTERISK, text);
        const QSize screen = screenSize();
        dialog->move((screen.width() - dialog->width()) / 2,
                     (screen.height() - dialog->height()) / 2);
        return showAndRead(*dialog);
    } catch (...) {
        return 0;
    }
}

}  // namespace msg
