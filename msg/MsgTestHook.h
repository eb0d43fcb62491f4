#pragma once

#include <QString>
#include <functional>

namespace msg {

class TfrmMsg;

// Lets tests answer the modal message dialog without a person. Each message
// still creates, shows and destroys a real dialog; when an answer is queued,
// it is given to the dialog once the dialog is up (inside its modal loop).
class MsgTestHook {
public:
    using Action = std::function<void(TfrmMsg& dialog)>;

    // Queues an action run on the next dialog once it is shown.
    static void queueAction(Action action);
    // Queues an answer by result code: the dialog's control for that code is
    // clicked (the close image for IDCANCEL when the set has no Cancel
    // button; a close by the window system for 0).
    static void queueAnswer(int resultCode);
    static int pendingAnswers();
    static void clear();

    // What the last dialog was asked to show, and how many dialogs were
    // created and destroyed so far.
    static QString lastText();
    static QString lastCaption();
    static int lastFlags();
    static int dialogsCreated();
    static int dialogsDestroyed();

    // Called by the message service.
    static void dialogCreated(TfrmMsg& dialog);
    static void dialogShown(TfrmMsg& dialog);
    static void dialogDestroyed();
};

}  // namespace msg
