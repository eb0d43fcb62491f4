#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "msg/MsgConstants.h"
#include "msg/TfrmMsg.h"

// The message dialog's keyboard: the arrows, Tab, Enter, Space and Escape
// move through and choose the buttons, and the Alt shortcuts choose them in
// either keyboard layout; the form sees every key before its buttons do.
namespace msg {

namespace {

// Keyboard codes.
constexpr int VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32;
constexpr int VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36;
constexpr int VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;

// The letters of the standard Arabic keyboard layout and the key that bears
// each of them, so that the Alt shortcuts work whichever layout is active.
struct ArabicKey {
    char16_t letter;
    char key;
};
constexpr ArabicKey kArabicKeys[] = {
    {u'\u0636', 'Q'}, {u'\u0635', 'W'}, {u'\u062B', 'E'}, {u'\u0642', 'R'}, {u'\u0641', 'T'},
    {u'\u063A', 'Y'}, {u'\u0639', 'U'}, {u'\u0647', 'I'}, {u'\u062E', 'O'}, {u'\u062D', 'P'},
    {u'\u0634', 'A'}, {u'\u0633', 'S'}, {u'\u064A', 'D'}, {u'\u0628', 'F'}, {u'\u0644', 'G'},
    {u'\u0627', 'H'}, {u'\u062A', 'J'}, {u'\u0646', 'K'}, {u'\u0645', 'L'}, {u'\u0626', 'Z'},
    {u'\u0621', 'X'}, {u'\u0624', 'C'}, {u'\u0631', 'V'}, {u'\u0649', 'N'}, {u'\u0629', 'M'},
};

}  // namespace

// ---- keyboard ----------------------------------------------------------------

int TfrmMsg::VirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        default:
            break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    for (const ArabicKey& k : kArabicKeys) {
        if (key == k.letter) return k.key;
    }
    return 0;
}

bool TfrmMsg::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END)
        return scrollText(key);
    if (key == VK_ESCAPE) {
        if ((Flags & 1) == 1) {
            lblResult->setText(QStringLiteral("2"));
            done(QDialog::Rejected);
        }
        return true;
    }
    if (key == VK_LEFT || key == VK_UP) {
        if (--SelButton < 1) SelButton = ButtonCount;
        QCoreApplication::processEvents();
        followSelection();
        return true;
    }
    if (key == VK_TAB || key == VK_RIGHT || key == VK_DOWN) {
        if (++SelButton > ButtonCount) SelButton = 1;
        QCoreApplication::processEvents();
        followSelection();
        return true;
    }
    if (key == VK_RETURN || key == VK_SPACE) {
        struct Rule {
            int mask;
            int codes[4];  // result by position 1..4; 0 leaves it unnamed
        };
        static const Rule kRules[] = {
            {0, {IDOK, IDHELP, 0, 0}},
            {1, {IDOK, IDCANCEL, IDHELP, 0}},
            {2, {IDABORT, IDRETRY, IDIGNORE, IDHELP}},
            {4, {IDYES, IDNO, IDHELP, 0}},
            {3, {IDYES, IDNO, IDCANCEL, IDHELP}},
            {5, {IDRETRY, IDCANCEL, IDHELP, 0}},
        };
        for (const Rule& rule : kRules) {
            if ((Flags & rule.mask) != rule.mask) continue;
            if (SelButton >= 1 && SelButton <= 4 && rule.codes[SelButton - 1] != 0) {
                ResultCode = rule.codes[SelButton - 1];
            }
        }
        setResult(ResultCode);
        return true;
    }
    if (!(shift & Qt::AltModifier)) return false;
    const bool ari = set_ == ButtonSet::AbortRetryIgnore;
    const bool yes = set_ == ButtonSet::YesNoCancel || set_ == ButtonSet::YesNo;
    int code = 0;
    switch (key) {
        case 'A':
        case 'S':
            code = ari ? IDABORT : 0;
            break;
        case 'R':
        case 'U':
            code = (ari || set_ == ButtonSet::RetryCancel) ? IDRETRY : 0;
            break;
        case 'I':
        case 'O':
            code = ari ? IDIGNORE : 0;
            break;
        case 'Y':
        case 'K':
            code = yes ? IDYES : 0;
            break;
        case 'N':
        case 'G':
            code = yes ? IDNO : 0;
            break;
        case 'H':
        case 'J':
            code = (Flags & MB_HELP) ? IDHELP : 0;
            break;
        default:
            return false;
    }
    if (code != 0) setResult(code);
    return true;
}

// Home, End, Page Up and Page Down scroll a message that scrolls, and leave
// the selection alone; a message that fits ignores them.
bool TfrmMsg::scrollText(int key) {
    if (!scrollText_) return false;
    QScrollBar* bar = textScroll_->verticalScrollBar();
    switch (key) {
        case VK_PRIOR:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case VK_NEXT:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case VK_HOME:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        default:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
    }
    return true;
}

// Keyboard focus follows the selected position, and the style draws its
// focus frame on it (styles draw it only once the focus has moved by the
// keyboard), so the user sees which button Enter or Space will choose; the
// help position and positions without a button leave the focus on the form
// itself.
void TfrmMsg::followSelection() {
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (SelButton >= 1 && SelButton <= static_cast<int>(setButtons_.size())) {
        setButtons_[SelButton - 1]->setFocus(Qt::TabFocusReason);
    } else {
        setFocus(Qt::TabFocusReason);
    }
}

bool TfrmMsg::handleKey(QKeyEvent* event) {
    const int key = VirtualKey(*event);
    if (key == 0) return false;
    return FormKeyDown(key, event->modifiers());
}

bool TfrmMsg::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // The Alt shortcuts are the form's own: keep the buttons' accelerators
        // from taking them first.
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->modifiers() & Qt::AltModifier) && VirtualKey(*key) != 0) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e))) return true;
    return QDialog::event(e);
}

bool TfrmMsg::eventFilter(QObject* watched, QEvent* e) {
    // Key preview: the form sees every key before the focused button does.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->modifiers() & Qt::AltModifier) && VirtualKey(*key) != 0) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e))) return true;
    if (e->type() == QEvent::KeyRelease) {
        // A button would click on the release of Space: the form already chose.
        const int key = VirtualKey(*static_cast<QKeyEvent*>(e));
        if (key == VK_SPACE || key == VK_RETURN) return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace msg
