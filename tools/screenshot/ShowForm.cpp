// Shows one of the program's dialogs or painted controls on the screen and
// saves a picture of it; tools/screenshot/screenshot runs it under Xvfb.
//
//   skemvar-showform msgbox  --out F.png [--flags N] [--text T] [--caption C]
//   skemvar-showform msginfo --out F.png [--text T]
//   skemvar-showform panels  --out F.png
//   skemvar-showform labels  --out F.png

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "controls/FormFonts.h"
#include "controls/TOrvLabel.h"
#include "controls/TOrvPanel.h"
#include "msg/ApplicationTitle.h"
#include "msg/MsgTestHook.h"
#include "msg/TfrmMsg.h"
#include "msg/uMsgBox.h"

namespace {

// Builds one form or message dialog picked on the command line, waits for it to be drawn, copies
// its rectangle from the screen to an image file and exits. main turns the first argument into
// either showMessage or showControls with a builder function. Both arm a one-shot timer of
// kSettleMs before they block, since the grab has to happen while the window is up and its event
// loop is running. The timer callback leaves the result of grab in a local flag, which becomes the
// exit status: 0 for a saved picture, 1 for none; main itself returns 2 for bad usage.
constexpr int kSettleMs = 300;

bool grab(QWidget& window, const QString& out) {
    QScreen* screen = window.screen();
    const QRect frame = window.frameGeometry();
    // Window id 0 means the whole screen, so the picture includes whatever frame a window manager
    // draws, which grabbing the widget alone would leave out. It also copies anything lying over
    // the window at that moment.
    const QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    // The image format follows from the suffix of the file name. A failed grab gives a null
    // pixmap, which save also rejects, so both cases end here.
    if (!shot.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return false;
    }
    return true;
}

int showMessage(const QCommandLineParser& args, bool info) {
    const QString out = args.value(QStringLiteral("out"));
    bool saved = false;
    // Queued before the message call below, which does not get past the dialog until it closes.
    // The lambdas hold references to out and saved, so this function must not return while they
    // can still run.
    msg::MsgTestHook::queueAction([&](msg::TfrmMsg& dialog) {
        // With the dialog as context, the timer is dropped if the dialog is destroyed first; saved
        // then stays false and the result is 1.
        QTimer::singleShot(kSettleMs, &dialog, [&] {
            saved = grab(dialog, out);
            // Closes the dialog even when the grab failed, so that an unattended run does not
            // hang.
            dialog.close();
        });
    });
    if (info) {
        msg::MsgInfo(args.value(QStringLiteral("text")));
    } else {
        // Base 0 lets the flags be written in C style: 0x10 gives 16 and 010 gives 8. Text that is
        // no number gives 0, without an error.
        msg::MsgBox(args.value(QStringLiteral("text")), args.value(QStringLiteral("caption")),
                    args.value(QStringLiteral("flags")).toInt(nullptr, 0));
    }
    return saved ? 0 : 1;
}

// Each panel is a child of the form, which deletes it. Positions are fixed pixels: the half-width
// panels span 10 to 250 and 270 to 510 in a form 520 wide, so a larger panel needs a larger form.
void buildPanels(QWidget& form) {
    using namespace controls;
    form.resize(520, 300);
    auto* title = new TOrvPanel(&form);
    title->setGeometry(10, 10, 500, 40);
    title->setColor(RGBColor(0xE8, 0xEE, 0xF6));
    title->setFont(FormFont(QStringLiteral("Tahoma"), 10, true));
    title->setCaption(QStringLiteral("Flat panel, &rounded silver border"));
    title->setVerticalAlignment(taVerticalCenter);

    auto* gradient = new TOrvPanel(&form);
    gradient->setGeometry(10, 60, 240, 100);
    gradient->setColor(RGBColor(0x00, 0x00, 0xC0));
    gradient->setGradiant(true);
    gradient->setFlat(false);
    gradient->setFont(FormFont(QStringLiteral("Tahoma"), 9));
    gradient->setCaption(QStringLiteral("Gradient body, 3D frame"));
    gradient->setVerticalAlignment(taAlignBottom);

    auto* group = new TOrvPanel(&form);
    group->setGeometry(270, 60, 240, 100);
    group->setColor(clWhite);
    group->setGroupBox(true);
    group->setAlignment(taLeftJustify);
    group->setFont(FormFont(QStringLiteral("MS Sans Serif"), 8));
    group->setCaption(QStringLiteral("Group box"));

    auto* side = new TOrvPanel(&form);
    side->setGeometry(10, 170, 500, 110);
    side->setColor(RGBColor(0xFF, 0xF8, 0xE0));
    side->setGroupBox(true);
    side->setPenColor(clGray);
    side->setAlignment(taLeftJustify);
    side->setVerticalAlignment(taVerticalCenter);
    side->setFont(FormFont(QStringLiteral("Arial"), 9));
    side->setCaption(QStringLiteral("Caption at the side"));
}

// Shows four label styles side by side for comparison, with the two bordered ones in one row at 10
// to 205 and 215 to 410. As with the panels, the form owns them.
void buildLabels(QWidget& form) {
    using namespace controls;
    form.resize(420, 200);
    auto* title = new TOrvLabel(&form);
    title->setGeometry(10, 10, 400, 40);
    title->setFont(FormFont(QStringLiteral("Tahoma"), 16, true));
    title->setFontColor(clNavy);
    title->setShadowColor(clSilver);
    title->setCaption(QStringLiteral("Skemvar"));

    auto* centred = new TOrvLabel(&form);
    centred->setGeometry(10, 60, 195, 50);
    centred->setFont(FormFont(QStringLiteral("Tahoma"), 8));
    centred->setVericalCenter(true);
    centred->setBorder(true);
    centred->setCaption(QStringLiteral("Source Database:"));

    auto* selected = new TOrvLabel(&form);
    selected->setGeometry(215, 60, 195, 50);
    selected->setFont(FormFont(QStringLiteral("Tahoma"), 8));
    selected->setVericalCenter(true);
    selected->setBorder(true);
    selected->setBorderWidth(2);
    selected->setSelected(true);
    selected->setAlignment(taCenter);
    selected->setCaption(QStringLiteral("Target Database:"));

    auto* wrapped = new TOrvLabel(&form);
    wrapped->setGeometry(10, 120, 400, 70);
    wrapped->setFont(FormFont(QStringLiteral("Arial"), 9));
    wrapped->setWordWrap(true);
    wrapped->setEnabled(false);
    wrapped->setCaption(QStringLiteral(
        "A disabled label draws its text in grey; with word breaking on, a long caption "
        "continues on the next lines."));
}

// Takes the builder as a plain function pointer, so a new set of controls needs just a function
// that fills the form and a branch in main.
int showControls(const QCommandLineParser& args, void (*build)(QWidget&)) {
    QWidget form;
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    form.setPalette(pal);
    form.setAutoFillBackground(true);
    build(form);
    form.show();
    bool saved = false;
    // The callback fires only inside exec below, which keeps form, args and saved alive for its
    // references. It quits whether or not the file was written.
    QTimer::singleShot(kSettleMs, &form, [&] {
        saved = grab(form, args.value(QStringLiteral("out")));
        QApplication::quit();
    });
    QApplication::exec();
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skemvar"));
    msg::SetApplicationTitle(QStringLiteral("Skemvar"));
    // Needs the QApplication made above, and comes before the builders ask FormFont for fonts.
    controls::RegisterFormFonts();

    QCommandLineParser args;
    args.addPositionalArgument(QStringLiteral("form"),
                               QStringLiteral("msgbox, msginfo, panels or labels"));
    args.addOption(
        {QStringLiteral("out"), QStringLiteral("PNG file to write"), QStringLiteral("file")});
    args.addOption({QStringLiteral("flags"), QStringLiteral("message box flags"),
                    QStringLiteral("n"), QStringLiteral("0")});
    args.addOption(
        {QStringLiteral("text"), QStringLiteral("message text"), QStringLiteral("text")});
    args.addOption(
        {QStringLiteral("caption"), QStringLiteral("message caption"), QStringLiteral("text")});
    args.process(app);
    const QStringList rest = args.positionalArguments();
    // showHelp ends the process with status 2 and never returns, so rest.front() below has exactly
    // one element to read.
    if (rest.size() != 1 || !args.isSet(QStringLiteral("out"))) args.showHelp(2);

    const QString form = rest.front();
    if (form == QLatin1String("msgbox")) return showMessage(args, false);
    if (form == QLatin1String("msginfo")) return showMessage(args, true);
    if (form == QLatin1String("panels")) return showControls(args, buildPanels);
    if (form == QLatin1String("labels")) return showControls(args, buildLabels);
    std::fprintf(stderr, "unknown form: %s\n", qPrintable(form));
    return 2;
}
