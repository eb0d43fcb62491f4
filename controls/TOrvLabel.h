#pragma once

#include <QPointer>
#include <QWidget>

#include "controls/DrawText.h"
#include "controls/OrvControls.h"

class QPainter;

namespace controls {

// A text label that paints itself: an optional drop shadow in a second
// colour, optional vertical centring, a border of chosen colour and width,
// and a "selected" mark that one label among its siblings carries at a time.
// It also stores descriptive values that nothing here interprets.
class TOrvLabel : public QWidget {
    Q_OBJECT

public:
    // Without an owner given, the owner is the window the label sits on.
    explicit TOrvLabel(QWidget* parent = nullptr, QObject* owner = nullptr);

    QObject* Owner() const { return owner_; }

    // Properties kept from the base label.
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& value);
    TColor Color() const { return color_; }
    void setColor(TColor value);
    TColor FontColor() const { return fontColor_; }
    void setFontColor(TColor value);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool value);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool value);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment value);
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void setBiDiMode(TBiDiMode value);
    // When on, the label takes the size of its caption (as the text routine
    // measures it) whenever the caption or the font changes.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool value);

    // Properties of this class, in declaration order.
    TColor ShadowColor() const { return shadowColor_; }
    void setShadowColor(TColor value);
    bool Border() const { return border_; }
    void setBorder(bool value);
    TColor BorderColor() const { return borderColor_; }
    void setBorderColor(TColor value);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int value);
    TNotifyEvent OnMouseLeave;
    bool TabStop = false;
    int TabOrder = 0;
    QString CaptionA;
    QString CaptionL;
    bool FieldReadOnly = false;
    bool ReadOnly = false;
    bool KeepLastValue = false;
    QString RecordSource;
    QString FieldName;
    QString Title;
    QString Description;
    int Size = 0;
    int FieldType = 0;
    QString DefaultValue;
    QString LookupControl;
    QString LookupSourceName;
    bool NumberOnly = false;
    int MaxNumber = 0;
    bool VericalCenter() const { return vericalCenter_; }
    void setVericalCenter(bool value);
    bool Selected() const { return selected_; }
    void setSelected(bool value);

    // The text format the label draws with (without DT_CALCRECT).
    unsigned TextFormat() const;

protected:
    virtual void Paint(QPainter& canvas);
    virtual void DoMouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor backgroundColor() const;
    void fitCaption();

    QPointer<QObject> owner_;
    QString caption_;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TColor fontColor_ = clWindowText;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    TAlignment alignment_ = taLeftJustify;
    TBiDiMode biDiMode_ = bdLeftToRight;
    bool autoSize_ = false;

    TColor shadowColor_ = clNone;
    bool border_ = false;
    TColor borderColor_ = clGray;
    int borderWidth_ = 1;
    bool vericalCenter_ = false;
    bool selected_ = false;
};

}  // namespace controls
