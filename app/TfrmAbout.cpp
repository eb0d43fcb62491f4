#include "app/TfrmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/KeyTileArt.h"
#include "controls/FormFonts.h"
#include "controls/TOrvLabel.h"
#include "controls/WindowDrag.h"

namespace app {

namespace {

const QSize kClientSize(322, 228);
constexpr int kEdgeMargin = 20;
constexpr int kBottomMargin = 60;

controls::TOrvLabel* aboutLabel(QWidget* parent, const char* name, const QString& caption,
                                const QRect& rect, const QFont& font) {
    auto* label = new controls::TOrvLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAutoSize(false);
    label->setCaption(caption);
    label->setFont(font);
    label->setShadowColor(controls::clNone);
    label->setBorderColor(controls::clGray);
    label->setBorderWidth(1);
    label->setGeometry(rect);
    return label;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kClientSize);
    setFont(controls::FormFont(QStringLiteral("Tahoma"), 8));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    // Positions are the box's client coordinates; the one-pixel frame of
    // Panel1 sits inside them.
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(KeyTileArt::image(KeyTileArt::kDesignSize)));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setGeometry(8, 12, KeyTileArt::kDesignSize, KeyTileArt::kDesignSize);

    XLabel1 = aboutLabel(Panel1, "XLabel1", QStringLiteral("Skemvar"), QRect(66, 43, 184, 21),
                         controls::FormFont(QStringLiteral("MS Sans Serif"), 10));
    XLabel1->setShadowColor(controls::clSilver);
    lblVersion = aboutLabel(Panel1, "lblVersion", QStringLiteral("Version 1.0.1"),
                            QRect(66, 70, 80, 14), controls::FormFont(QStringLiteral("Tahoma"), 8));
    OrvLabel1 = aboutLabel(
        Panel1, "OrvLabel1",
        QStringLiteral("A Diff tool to compare the structure of two Microsoft Access *.mdb files."),
        QRect(66, 128, 244, 61), font());
    OrvLabel1->setWordWrap(true);

    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(233, 195, 68, 24);
    Button1->setAutoDefault(false);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &TfrmAbout::Button1Click);

    // A press on the description or the button stays there; one on the
    // frame, the picture, the title or the version drags the box.
    OrvLabel1->setAttribute(Qt::WA_NoMousePropagation);
    Button1->setAttribute(Qt::WA_NoMousePropagation);
    for (QObject* bound :
         {static_cast<QObject*>(this), static_cast<QObject*>(Panel1), static_cast<QObject*>(Image1),
          static_cast<QObject*>(XLabel1), static_cast<QObject*>(lblVersion)}) {
        bound->installEventFilter(this);
    }

    Drag = new controls::WindowDrag(this);
}

void TfrmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

QPoint TfrmAbout::Placement(const QRect& mainWindow, const QSize& box, const QSize& screen) {
    int left = mainWindow.left() + (mainWindow.width() - box.width()) / 2;
    int top = mainWindow.top() + (mainWindow.height() - box.height()) / 2;
    if (left < 0) left = kEdgeMargin;
    if (left + box.width() > screen.width()) left = screen.width() - box.width() - kEdgeMargin;
    if (top < 0) top = kEdgeMargin;
    if (top + box.height() + kBottomMargin > screen.height()) {
        top = screen.height() - box.height() - kBottomMargin;
    }
    return {left, top};
}

void TfrmAbout::FormShow() {
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = main ? main->screen() : this->screen();
    if (main == nullptr || screen == nullptr) return;
    move(Placement(main->frameGeometry(), frameGeometry().size(), screen->geometry().size()));
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        FormMouseDown(*static_cast<QMouseEvent*>(event), qobject_cast<QWidget*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::FormMouseDown(const QMouseEvent& press, QWidget* pressedOn) {
    Drag->begin(press, pressedOn);
}

void TfrmAbout::Button1Click() {
    close();
}

}  // namespace app
