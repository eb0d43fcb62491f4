/*
 * Lets tests answer message dialogs and see what they showed. Actions wait in a queue held in one
 * shared state; each dialog reported as shown records its text, caption and flags there and takes
 * the oldest action. The counters and the queue last until clear is called.
 */
#include "msg/MsgTestHook.h"

#include <QPushButton>
#include <QTimer>
#include <deque>

#include "msg/MsgConstants.h"
#include "msg/TfrmMsg.h"

namespace msg {

namespace {

struct HookState {
    std::deque<MsgTestHook::Action> actions;
    QString text;
    QString caption;
    int flags = 0;
    int created = 0;
    int destroyed = 0;
};

HookState& state() {
    static HookState s;
    return s;
}

QObject* controlFor(TfrmMsg& d, int code) {
    switch (code) {
        case IDOK:
            return d.btOk;
        case IDCANCEL:
            // Without a visible Cancel button, the close control stands in for it.
            return d.btCancel->isVisible() ? static_cast<QObject*>(d.btCancel)
                                           : static_cast<QObject*>(d.btClose);
        case IDABORT:
            return d.btAbort;
        case IDRETRY:
            return d.btRetry;
        case IDIGNORE:
            return d.btIgnore;
        case IDYES:
            return d.btYes;
        case IDNO:
            return d.btNo;
        case IDHELP:
            return d.imgHelp;
        default:
            return nullptr;
    }
}

}  // namespace

void MsgTestHook::queueAction(Action action) {
    state().actions.push_back(std::move(action));
}

void MsgTestHook::queueAnswer(int resultCode) {
    queueAction([resultCode](TfrmMsg& d) {
        if (QObject* control = controlFor(d, resultCode)) {
            d.btClick(control);
        } else {
            // A code with no control, such as IDNONE, closes the dialog without a click.
            d.close();
        }
    });
}

int MsgTestHook::pendingAnswers() {
    return static_cast<int>(state().actions.size());
}

void MsgTestHook::clear() {
    // This drops waiting actions and also resets the recorded values and both counters.
    state() = HookState{};
}

QString MsgTestHook::lastText() {
    return state().text;
}
QString MsgTestHook::lastCaption() {
    return state().caption;
}
int MsgTestHook::lastFlags() {
    return state().flags;
}
int MsgTestHook::dialogsCreated() {
    return state().created;
}
int MsgTestHook::dialogsDestroyed() {
    return state().destroyed;
}

void MsgTestHook::dialogCreated(TfrmMsg& /*dialog*/) {
    ++state().created;
}

void MsgTestHook::dialogShown(TfrmMsg& dialog) {
    HookState& s = state();
    s.text = dialog.MsgText;
    s.caption = dialog.MsgCaption;
    s.flags = dialog.Flags;
    // With nothing queued, the dialog stays open for other input.
    if (s.actions.empty()) return;
    Action action = std::move(s.actions.front());
    // The action leaves the queue before it runs, so a dialog opened by it takes the next one.
    // Using the dialog as the timer's context cancels the call if the dialog is destroyed first.
    s.actions.pop_front();
    // Runs inside the dialog's modal loop, once it is on screen.
    QTimer::singleShot(0, &dialog, [&dialog, action = std::move(action)] { action(dialog); });
}

void MsgTestHook::dialogDestroyed() {
    ++state().destroyed;
}

}  // namespace msg
