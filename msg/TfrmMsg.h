#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>
#include <vector>

#include "controls/DrawText.h"
#include "controls/OrvGeneral.h"
#include "msg/TImage.h"

class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;

namespace controls {
class WindowDrag;
}

namespace msg {

// The program's own modal message dialog: a borderless, slightly translucent
// window that paints its title band, caption, frame and message, shows one of
// four icons and one of six button sets chosen by the message box flags, and
// reports the pressed button through the caption of the hidden lblResult.
class TfrmMsg : public QDialog {
    Q_OBJECT

public:
    // Design values.
    static constexpr int kDesignWidth = 430;
    static constexpr int kDesignHeight = 197;
    static constexpr int kAlpha = 240;
    // The form keeps this far inside the screen's available area; a message
    // too wide for the rest is wrapped instead of widening the form, and one
    // too tall for it scrolls inside the form.
    static constexpr int kScreenMargin = 20;

    // The button sets that the flags choose between.
    enum class ButtonSet { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

    explicit TfrmMsg(QWidget* parent = nullptr);
    ~TfrmMsg() override;

    // Fields set by the service before showing, or by the dialog itself.
    int Flags = 0;
    QString MsgText;
    QString MsgCaption;
    int SelButton = 0;
    int ButtonCount = 0;
    int ResultCode = 0;
    controls::TColor BackColor = 0;
    QString ButtonCaptions;
    // Centre the form in the screen's work area once it has laid itself out.
    bool CentreOnShow = false;

    // Controls (owned by the form).
    TImage* imgInfo;
    TImage* imgAsc;
    TImage* imgStop;
    TImage* imgWarning;
    TImage* imgIcon;
    QLabel* lblResult;
    TImage* imgHelp;
    TImage* btClose;
    TImage* img_Close;
    TImage* img_Close_L;
    // Moves the form with the mouse from a press on its surface.
    controls::WindowDrag* Drag() const { return drag_; }
    QPushButton* btHelp;
    QPushButton* btYes;
    QPushButton* btOk;
    QPushButton* btNo;
    QPushButton* btCancel;
    QPushButton* btAbort;
    QPushButton* btRetry;
    QPushButton* btIgnore;

    // Whether the message is wrapped because its longest line would make
    // the form wider than the screen allows (see MaxFormWidth), or because
    // it scrolls.
    bool WrapsText() const { return wrapText_; }
    // The widest the form may grow for its text: the width of the available
    // area of its screen, less kScreenMargin on each side.
    int MaxFormWidth() const;
    // The tallest the form may grow: the height of that area less
    // kScreenMargin above and below.
    int MaxFormHeight() const;
    // Whether the message is taller than MaxFormHeight leaves room for, so
    // that it scrolls in TextScroll (between the title band and the
    // buttons) and the form keeps to that height.
    bool ScrollsText() const { return scrollText_; }
    QScrollArea* TextScroll() const { return textScroll_; }

    // The set that ArrangeButtons chose.
    ButtonSet Set() const { return set_; }
    // The set's buttons in keyboard order (position 1 first).
    const std::vector<QPushButton*>& SetButtons() const { return setButtons_; }

    // Operations (see the handlers below for when they run).
    int DrawMessage(bool measureOnly);
    void ArrangeButtons(int contentHeight);
    void DrawTitleBar();
    static void SplitCaptions(const QString& captions, QStringList& list);

    // Event handlers.
    void FormShow();
    void FormPaint();
    // Runs the keyboard rules for a virtual-key code; returns whether the key
    // was one the rules look at (arrows, Tab, Escape, Enter, Space or an
    // Alt shortcut; Home, End, Page Up and Page Down where the text scrolls).
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormMouseDown(const QMouseEvent& press);
    void FormActivate();
    void btClick(QObject* sender);
    void btCloseMouseEnter(QObject* sender);
    void btCloseMouseLeave(QObject* sender);

    // The virtual-key code of a Qt key event (letters of the Arabic layout
    // give the code of the key that bears them).
    static int VirtualKey(const QKeyEvent& event);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPushButton* makeButton(const char* name, int width, int height);
    TImage* makeImage(const char* name, int width, int height, const QImage& picture);
    void assignCaptions();
    void setResult(int code);
    void followSelection();
    bool scrollText(int key);
    bool handleKey(QKeyEvent* event);
    void setFormWidth(int width);
    void setFormHeight(int height);
    void applyCaptionFont();
    QFont paintingFont() const;
    int textRight() const;
    void scrollTextIn(int contentHeight);
    void paintScrolledText(QPainter& painter);
    void keepOnScreen();

    QFont canvasFont_;
    QColor canvasFontColor_;
    QPainter* canvas_ = nullptr;  // set while painting
    ButtonSet set_ = ButtonSet::Ok;
    std::vector<QPushButton*> setButtons_;
    bool wrapText_ = false;
    bool scrollText_ = false;
    controls::WindowDrag* drag_;
    QScrollArea* textScroll_;
};

// The dialog being shown (assigned by the message service).
extern TfrmMsg* frmMsg;
// The two halves of the message of the dialog being shown.
extern QString MainText;
extern QString DetailText;

}  // namespace msg
