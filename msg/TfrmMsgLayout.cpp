#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "controls/FormFonts.h"
#include "msg/MsgConstants.h"
#include "msg/TfrmMsg.h"
#include "msg/TfrmMsgGeometry.h"

// The message dialog's layout: how wide and tall the form grows for its
// text, which buttons it shows and where, and when the text scrolls.
namespace msg {

namespace {

using namespace frm_msg;
using controls::DT_CALCRECT;
using controls::TRect;

constexpr int kIconLeft = 8, kIconTop = 35;
constexpr int kWidthMargin = 120;  // a line keeps this much of the form's width free
constexpr int kButtonGap = 5, kButtonRowPad = 20, kButtonTopGap = 5;

struct CaptionPair {
    const char* name;
    const char* english;
    const char16_t* arabic;
};

const CaptionPair kCaptions[] = {
    {"btOk", "Ok", u"\u0645\u0648\u0627\u0641\u0642"},
    {"btCancel", "Cancel", u"\u0625\u0644\u063A\u0627\u0621 \u0627\u0644\u0623\u0645\u0631"},
    {"btAbort", "&Abort", u"\u0627\u0646&\u0633\u062D\u0627\u0628"},
    {"btRetry", "&Retry", u"\u0625&\u0639\u0627\u062F\u0629"},
    {"btIgnore", "&Ignore", u"\u062A&\u062E\u0637\u0651\u064A"},
    {"btYes", "&Yes", u"&\u0646\u0639\u0645"},
    {"btNo", "&No", u"&\u0644\u0627"},
    {"btHelp", "&Help", u"&\u062A\u0639\u0644\u064A\u0645\u0627\u062A"},
};

}  // namespace

void TfrmMsg::setFormWidth(int width) {
    setFixedSize(width, height());
}

void TfrmMsg::setFormHeight(int height) {
    setFixedSize(width(), height);
}

// ---- preparation -------------------------------------------------------------

void TfrmMsg::FormShow() {
    imgIcon->move(kIconLeft, kIconTop);

    ResultCode = 0;
    if (BackColor != 0) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, controls::ToQColor(BackColor));
        setPalette(pal);
    }

    const qsizetype bar = MsgText.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        MainText = MsgText.left(bar);
        DetailText = MsgText.mid(bar + 1);
    } else {
        MainText = MsgText;
        DetailText.clear();
    }

    imgIcon->show();
    if ((Flags & MB_ICONASTERISK) == MB_ICONASTERISK) {
        imgIcon->setPicture(imgInfo->Picture());
    } else if ((Flags & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION) {
        imgIcon->setPicture(imgWarning->Picture());
    } else if ((Flags & MB_ICONQUESTION) == MB_ICONQUESTION) {
        imgIcon->setPicture(imgAsc->Picture());
    } else if ((Flags & MB_ICONHAND) == MB_ICONHAND) {
        imgIcon->setPicture(imgStop->Picture());
    } else {
        imgIcon->hide();
    }

    for (QWidget* w : std::initializer_list<QWidget*>{btOk, btCancel, btAbort, btRetry, btIgnore,
                                                      btYes, btNo, btHelp, imgHelp}) {
        w->hide();
    }
    assignCaptions();

    SelButton = 1;
    if ((Flags & MB_DEFBUTTON2) == MB_DEFBUTTON2) SelButton = 2;
    if ((Flags & MB_DEFBUTTON3) == MB_DEFBUTTON3) SelButton = 3;
    if ((Flags & MB_DEFBUTTON4) == MB_DEFBUTTON4) SelButton = 4;

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = MainText.split(lineBreak);
    lines += DetailText.split(lineBreak);
    // The lines are measured in the font that paints them, as the painting
    // lays them out. A line too wide for the screen does not widen the form
    // past it: the message is then wrapped, and the form grows downwards
    // instead.
    canvasFont_ = paintingFont();
    const int widest = MaxFormWidth();
    wrapText_ = false;
    scrollText_ = false;
    textScroll_->hide();
    for (const QString& line : lines) {
        TRect measured{0, 0, 0, 0};
        controls::DrawText(nullptr, canvasFont_, line, measured,
                           DT_CALCRECT | controls::DT_NOPREFIX);
        const int w = measured.Width();
        if (w <= width() - kWidthMargin) continue;
        if (w + kWidthMargin <= widest) {
            setFormWidth(w + kWidthMargin);
        } else {
            wrapText_ = true;
            setFormWidth(std::max(width(), widest));
        }
    }

    int content = DrawMessage(true);
    // A message too tall for the screen scrolls between the title band and
    // the buttons, which stay on the form; lines too wide for the text
    // beside the scroll bar wrap.
    if (content + kBottomGap > MaxFormHeight()) {
        scrollText_ = true;
        wrapText_ = true;
        content = DrawMessage(true);
        setFormHeight(MaxFormHeight());
        ArrangeButtons(height() - kBottomGap);
        scrollTextIn(content);
    } else {
        setFormHeight(content + kBottomGap);
        ArrangeButtons(content);
    }
    followSelection();
    // Painting places the close control; placing it here too keeps it from
    // moving once the form is on screen.
    btClose->move(width() - btClose->width() - kCloseRightGap, kCloseTop);
}

void TfrmMsg::assignCaptions() {
    const bool arabic = (Flags & MB_RIGHT) == MB_RIGHT;
    for (const CaptionPair& pair : kCaptions) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(pair.name));
        button->setText(arabic ? QString::fromUtf16(pair.arabic)
                               : QString::fromLatin1(pair.english));
    }
}

int TfrmMsg::MaxFormWidth() const {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return QWIDGETSIZE_MAX;
    return where->availableGeometry().width() - 2 * kScreenMargin;
}

int TfrmMsg::MaxFormHeight() const {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return QWIDGETSIZE_MAX;
    return where->availableGeometry().height() - 2 * kScreenMargin;
}

void TfrmMsg::ArrangeButtons(int contentHeight) {
    const int W = btCancel->width();
    const auto buttons = findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton* button : buttons) {
        button->move(button->x(), contentHeight + kButtonTopGap);
        button->setDefault(false);
    }
    if (Flags & MB_HELP) {
        imgHelp->move(imgHelp->x(), contentHeight + kButtonTopGap);
        imgHelp->show();
        btHelp->move(kHelpLeft, btHelp->y());
    }

    if ((Flags & 5) == 5) {
        set_ = ButtonSet::RetryCancel;
        setButtons_ = {btRetry, btCancel};
    } else if ((Flags & 3) == 3) {
        set_ = ButtonSet::YesNoCancel;
        setButtons_ = {btYes, btNo, btCancel};
    } else if ((Flags & 4) == 4) {
        set_ = ButtonSet::YesNo;
        setButtons_ = {btYes, btNo};
    } else if ((Flags & 2) == 2) {
        set_ = ButtonSet::AbortRetryIgnore;
        setButtons_ = {btAbort, btRetry, btIgnore};
    } else if ((Flags & 1) == 1) {
        set_ = ButtonSet::OkCancel;
        setButtons_ = {btOk, btCancel};
    } else {
        set_ = ButtonSet::Ok;
        setButtons_ = {btOk};
    }
    const int n = static_cast<int>(setButtons_.size());
    ButtonCount = n + ((Flags & MB_HELP) ? 1 : 0);
    for (QPushButton* button : setButtons_) button->show();

    std::vector<QPushButton*> row = setButtons_;
    if (Flags & MB_RIGHT) std::reverse(row.begin(), row.end());
    const int T = n * W + kButtonGap * (n - 1);
    if (T + kButtonRowPad * n > width()) setFormWidth(T + kButtonRowPad * n);
    int left = (width() - T) / 2;
    for (QPushButton* button : row) {
        button->move(left, button->y());
        left += W + kButtonGap;
    }

    if (set_ == ButtonSet::YesNoCancel) {
        if ((Flags & MB_DEFBUTTON2) == MB_DEFBUTTON2) btNo->setDefault(true);
        if ((Flags & MB_DEFBUTTON3) == MB_DEFBUTTON3) btCancel->setDefault(true);
        if (!ButtonCaptions.isEmpty()) {
            QStringList list;
            SplitCaptions(ButtonCaptions, list);
            if (list.size() > 0) btYes->setText(list[0]);
            if (list.size() > 1) btNo->setText(list[1]);
            if (list.size() > 2) btCancel->setText(list[2]);
        }
    }
}

void TfrmMsg::SplitCaptions(const QString& captions, QStringList& list) {
    auto trimmed = [](const QString& s) {
        qsizetype first = 0, last = s.size();
        while (first < last && s[first].unicode() <= 0x20) ++first;
        while (last > first && s[last - 1].unicode() <= 0x20) --last;
        return s.mid(first, last - first);
    };
    QString gathered;
    for (const QChar c : captions) {
        if (c == QLatin1Char(',')) {
            list << trimmed(gathered);
            gathered.clear();
        } else {
            gathered += c;
        }
    }
    const QString rest = trimmed(gathered);
    if (!rest.isEmpty()) list << rest;
}

void TfrmMsg::scrollTextIn(int contentHeight) {
    const int top = kTitleBandHeight;
    textScroll_->setGeometry(1, top, width() - 2, height() - kBottomGap - top);
    const int bar = textScroll_->verticalScrollBar()->sizeHint().width();
    textScroll_->widget()->resize(textScroll_->width() - bar, contentHeight - top);
    textScroll_->show();
}

}  // namespace msg
