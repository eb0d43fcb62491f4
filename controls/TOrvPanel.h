#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "controls/DrawText.h"
#include "controls/OrvControls.h"

class QPainter;

namespace controls {

// A container panel that paints itself entirely: a solid or gradient body, a
// flat rounded border or a 3D frame, a group-box look that leaves room for
// the caption, an optional background picture, and an aligned caption.
class TOrvPanel : public QWidget {
    Q_OBJECT

public:
    // The owner is the component whose background shows outside the body;
    // without one given it is the window (form) the panel sits on.
    explicit TOrvPanel(QWidget* parent = nullptr, QObject* owner = nullptr);
    ~TOrvPanel() override;

    QObject* Owner() const;
    void setOwner(QObject* owner) { owner_ = owner; }

    // Properties kept from the base panel.
    TColor Color() const { return color_; }
    void setColor(TColor value);
    TColor FontColor() const { return fontColor_; }
    void setFontColor(TColor value);
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& value);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment value);
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void setBiDiMode(TBiDiMode value);

    // Properties of this class.
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnMouseEnter;

    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& value);
    const QString& TextTag() const { return textTag_; }
    void setTextTag(const QString& value) { textTag_ = value; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle value);
    bool Flat() const { return flat_; }
    void setFlat(bool value);
    TColor PenColor() const { return penColor_; }
    void setPenColor(TColor value);
    TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(TVerticalAlignment value);
    bool Gradiant() const { return gradiant_; }
    void setGradiant(bool value);
    bool GroupBox() const { return groupBox_; }
    void setGroupBox(bool value);
    bool ShowPicture() const { return showPicture_; }
    void setShowPicture(bool value);

    // The panel's own Enabled setting (not the effective state that a
    // disabled ancestor imposes).
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    // The body rectangle for the current settings (the area inside the
    // group-box strip).
    TRect BodyRect() const;

protected:
    virtual void Paint(QPainter& canvas);
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchForEntry(QObject* object);
    QColor ownerBackground() const;
    void paintBorder(QPainter& canvas, const TRect& body) const;
    void paintCaption(QPainter& canvas) const;

    QPointer<QObject> owner_;
    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    QString caption_;
    TAlignment alignment_ = taCenter;
    TBiDiMode biDiMode_ = bdLeftToRight;
    QImage picture_;
    QString textTag_;
    TBorderStyle borderStyle_ = bsSingle;
    bool flat_ = true;
    TColor penColor_ = clSilver;
    TVerticalAlignment verticalAlignment_ = taAlignTop;
    bool gradiant_ = false;
    bool groupBox_ = false;
    bool showPicture_ = false;
};

}  // namespace controls
