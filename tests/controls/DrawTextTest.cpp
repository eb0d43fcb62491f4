#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include "ImageProbe.h"
#include "controls/DrawText.h"
#include "controls/FormFonts.h"

using namespace controls;

class DrawTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void measuring_data();
    void measuring();
    void measuringDrawsNothing();
    void accelCharsStripped_data();
    void accelCharsStripped();
    void horizontalPlacement_data();
    void horizontalPlacement();
    void singleLineVerticalPlacement_data();
    void singleLineVerticalPlacement();
    void clipsUnlessNoClip();
    void editControlBreaksPathsBetweenParts_data();
    void editControlBreaksPathsBetweenParts();

private:
    QFont font_;
    QImage drawn(const QString& text, TRect rect, unsigned format, QSize size = QSize(200, 60));
};

void DrawTextTest::initTestCase() {
    RegisterFormFonts();
    font_ = FormFont(QStringLiteral("Arial"), 10);
    font_.setStyleStrategy(QFont::NoAntialias);
}

QImage DrawTextTest::drawn(const QString& text, TRect rect, unsigned format, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    DrawText(&p, font_, text, rect, format);
    return image;
}

void DrawTextTest::measuring_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("format");
    QTest::addColumn<int>("width");       // rectangle width given
    QTest::addColumn<QString>("widest");  // the line that sets the measured width
    QTest::addColumn<int>("lines");

    QTest::newRow("one line") << "Faild to Login." << 0u << 300 << "Faild to Login." << 1;
    QTest::newRow("CR LF, LF and CR all break")
        << "one\r\ntwo\nthree\rfour" << 0u << 300 << "three" << 4;
    QTest::newRow("single line ignores breaks")
        << "ab\ncd" << uint(DT_SINGLELINE) << 300 << "abcd" << 1;
    QTest::newRow("accelerator takes no room") << "&Abort" << 0u << 300 << "Abort" << 1;
    QTest::newRow("&& is one &") << "a&&b" << 0u << 300 << "a&b" << 1;
    QTest::newRow("no prefix keeps &") << "a&&b" << uint(DT_NOPREFIX) << 300 << "a&&b" << 1;
    QTest::newRow("word break") << "alpha beta gamma" << uint(DT_WORDBREAK) << 1 << "gamma" << 3;
    QTest::newRow("empty text") << "" << 0u << 300 << "" << 0;
}

void DrawTextTest::measuring() {
    QFETCH(QString, text);
    QFETCH(uint, format);
    QFETCH(int, width);
    QFETCH(QString, widest);
    QFETCH(int, lines);
    const QFontMetrics fm(font_);
    TRect r{10, 20, 10 + width, 400};
    const int h = DrawText(nullptr, font_, text, r, format | DT_CALCRECT);
    QCOMPARE(h, lines * fm.height());
    QCOMPARE(r.Top, 20);
    QCOMPARE(r.Bottom, 20 + h);
    QCOMPARE(r.Left, 10);
    QCOMPARE(r.Width(), fm.horizontalAdvance(widest));
}

void DrawTextTest::measuringDrawsNothing() {
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    TRect r{0, 0, 100, 40};
    DrawText(&p, font_, QStringLiteral("Text"), r, DT_CALCRECT);
    p.end();
    QVERIFY(probe::boundsOf(image, probe::exactly(Qt::black)).isNull());
}

void DrawTextTest::accelCharsStripped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Ok"
                           << "Ok";
    QTest::newRow("marked") << "&Yes"
                            << "Yes";
    QTest::newRow("inside") << "\u0627\u0646&\u0633"
                            << "\u0627\u0646\u0633";
    QTest::newRow("double") << "R&&D"
                            << "R&D";
    QTest::newRow("trailing") << "end&"
                              << "end";
}

void DrawTextTest::accelCharsStripped() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(StripAccelChars(text), shown);
}

void DrawTextTest::horizontalPlacement_data() {
    QTest::addColumn<uint>("format");
    QTest::addColumn<int>("expectedLeft");  // where the line's advance starts
    const int w = QFontMetrics(FormFont(QStringLiteral("Arial"), 10)).horizontalAdvance("MMMM");
    QTest::newRow("left") << 0u << 20;
    QTest::newRow("right") << uint(DT_RIGHT) << 180 - w;
    QTest::newRow("centre") << uint(DT_CENTER) << 20 + (160 - w) / 2;
    // Right-to-left reading does not move the placement.
    QTest::newRow("right, rtl reading") << uint(DT_RIGHT | DT_RTLREADING) << 180 - w;
}

void DrawTextTest::horizontalPlacement() {
    QFETCH(uint, format);
    QFETCH(int, expectedLeft);
    const QImage reference = drawn(QStringLiteral("MMMM"), TRect{20, 5, 180, 55}, 0);
    const QImage image = drawn(QStringLiteral("MMMM"), TRect{20, 5, 180, 55}, format);
    const QRect refBox = probe::boundsOf(reference, probe::exactly(Qt::black));
    const QRect box = probe::boundsOf(image, probe::exactly(Qt::black));
    QVERIFY(!box.isNull());
    QCOMPARE(box.left() - refBox.left(), expectedLeft - 20);
    QCOMPARE(box.top(), refBox.top());
}

void DrawTextTest::singleLineVerticalPlacement_data() {
    QTest::addColumn<uint>("format");
    QTest::addColumn<int>("lineTop");
    const int lh = QFontMetrics(FormFont(QStringLiteral("Arial"), 10)).height();
    QTest::newRow("top") << uint(DT_SINGLELINE) << 5;
    QTest::newRow("vcenter") << uint(DT_SINGLELINE | DT_VCENTER) << (5 + 55 - lh) / 2;
    QTest::newRow("bottom") << uint(DT_SINGLELINE | DT_BOTTOM) << 55 - lh;
    QTest::newRow("vcenter needs single line") << uint(DT_VCENTER) << 5;
}

void DrawTextTest::singleLineVerticalPlacement() {
    QFETCH(uint, format);
    QFETCH(int, lineTop);
    const QImage reference = drawn(QStringLiteral("Hg"), TRect{20, 5, 180, 55}, DT_SINGLELINE);
    const QImage image = drawn(QStringLiteral("Hg"), TRect{20, 5, 180, 55}, format);
    const QRect refBox = probe::boundsOf(reference, probe::exactly(Qt::black));
    const QRect box = probe::boundsOf(image, probe::exactly(Qt::black));
    QCOMPARE(box.top() - refBox.top(), lineTop - 5);
}

void DrawTextTest::clipsUnlessNoClip() {
    const TRect narrow{10, 5, 20, 55};
    const QImage clipped = drawn(QStringLiteral("MMMMMM"), narrow, 0);
    const QImage free = drawn(QStringLiteral("MMMMMM"), narrow, DT_NOCLIP);
    QVERIFY(probe::boundsOf(clipped, probe::exactly(Qt::black)).right() < 20);
    QVERIFY(probe::boundsOf(free, probe::exactly(Qt::black)).right() > 40);
}

// Wrapped as an edit box wraps, a path breaks after a "/", "\\" or "-" (or
// a space) that keeps the line within the width, not between the letters of
// a name; only a piece wider than the line on its own breaks anywhere.
void DrawTextTest::editControlBreaksPathsBetweenParts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fits");     // the widest start of the text the line holds
    QTest::addColumn<QString>("lines");    // the lines expected, joined by "\n"
    QTest::addColumn<QString>("widthOf");  // when set, the line is as wide as this instead
    QTest::newRow("windows path") << "C:\\Users\\someone\\Documents\\customers-2019.mdb"
                                  << "C:\\Users\\someone\\Documents\\"
                                  << "C:\\Users\\someone\\Documents\\\ncustomers-2019.mdb"
                                  << QString();
    QTest::newRow("after a hyphen") << "/home/user/data/customers-2019.mdb"
                                    << "/home/user/data/customers-"
                                    << "/home/user/data/customers-\n2019.mdb" << QString();
    QTest::newRow("after a slash, filling the line")
        << "Could not open /srv/databases/archive/x.mdb"
        << "Could not open /srv/databases/"
        << "Could not open /srv/databases/\narchive/x.mdb" << QString();
    QTest::newRow("a space drops out at the break") << "Faild to Login. Unknown host"
                                                    << "Faild to Login. "
                                                    << "Faild to Login.\nUnknown host" << QString();
    QTest::newRow("a name wider than the line breaks inside") << "MMMMMMMM"
                                                              << "MMMM"
                                                              << "MMMM\nMMMM" << QString();
    // A certificate's fingerprint breaks between its bytes, after a ":".
    QTest::newRow("a fingerprint between its bytes")
        << "SHA-256 fingerprint: 3F:A2:9C:11:0B:7E:D4:58"
        << "SHA-256 fingerprint: 3F:A2:9C:11:0B:"
        << "SHA-256 fingerprint: 3F:A2:9C:11:0B:\n7E:D4:58"
        << "SHA-256 fingerprint: 3F:A2:9C:11:0B:7E";
    const QString eight = QStringLiteral("AB:").repeated(8);
    QTest::newRow("a fingerprint wider than the line")
        << eight + eight + eight.chopped(1) << eight
        << eight + "\n" + eight + "\n" + eight.chopped(1) << eight + "A";
}

void DrawTextTest::editControlBreaksPathsBetweenParts() {
    QFETCH(QString, text);
    QFETCH(QString, fits);
    QFETCH(QString, lines);
    QFETCH(QString, widthOf);
    const QFontMetrics fm(font_);
    // One pixel short of the next character: only `fits` fits (or
    // `widthOf`, where the break is to come earlier).
    const int width = fm.horizontalAdvance(widthOf.isEmpty() ? fits.trimmed() : widthOf) + 1;
    const QSize size(400, 8 * fm.height());
    const QImage wrapped =
        drawn(text, TRect{0, 0, width, size.height()}, DT_WORDBREAK | DT_EDITCONTROL, size);
    const QImage expected = drawn(lines, TRect{0, 0, size.width(), size.height()}, 0, size);
    QVERIFY(!probe::boundsOf(expected, probe::exactly(Qt::black)).isNull());
    QCOMPARE(wrapped, expected);
}

QTEST_MAIN(DrawTextTest)
#include "DrawTextTest.moc"
