#include <QApplication>
#include <QPalette>
#include <QTest>

#include "controls/OrvControls.h"
#include "controls/OrvGeneral.h"

using namespace controls;

class OrvColourTest : public QObject {
    Q_OBJECT

private slots:
    void gradientRows_data();
    void gradientRows();
    void gradientWritesBlueGreenRedBytes();
    void gradientOnEmptyBitmapOnlySetsFormat();
    void lighten_data();
    void lighten();
    void lightenResolvesSystemColours();
    void swapRedBlue_data();
    void swapRedBlue();
    void swapTwiceGivesLowBytes();
    void systemColoursComeFromThePalette();
};

void OrvColourTest::gradientRows_data() {
    QTest::addColumn<uint>("start");
    QTest::addColumn<uint>("end");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("rows");       // rows to look at
    QTest::addColumn<QList<uint>>("expected");  // their colours (0x00BBGGRR)

    QTest::newRow("red 0 to 255 over 4 rows")
        << 0u << 0x0000FFu << 4 << QList<int>{0, 1, 2, 3} << QList<uint>{0x00, 0x40, 0x80, 0xC0};
    // A falling channel rounds towards +infinity: 153, 152, ..., 4, 2.
    QTest::newRow("green 153 down to 0 over 100 rows")
        << 0x009900u << 0u << 100 << QList<int>{0, 1, 2, 98, 99}
        << QList<uint>{153u << 8, 152u << 8, 150u << 8, 4u << 8, 2u << 8};
    QTest::newRow("height 1 gives the start colour")
        << 0x123456u << 0xABCDEFu << 1 << QList<int>{0} << QList<uint>{0x123456u};
    QTest::newRow("equal colours are uniform") << 0x204060u << 0x204060u << 7 << QList<int>{0, 3, 6}
                                               << QList<uint>{0x204060u, 0x204060u, 0x204060u};
    // The top byte is not a system colour mark here: bytes are taken as they are.
    QTest::newRow("system colour bytes taken raw")
        << 0xFF00000Fu << 0xFF00000Fu << 2 << QList<int>{0, 1} << QList<uint>{0x00000Fu, 0x00000Fu};
}

void OrvColourTest::gradientRows() {
    QFETCH(uint, start);
    QFETCH(uint, end);
    QFETCH(int, height);
    QFETCH(QList<int>, rows);
    QFETCH(QList<uint>, expected);

    QImage bitmap(5, height, QImage::Format_RGB32);
    GradientFill(bitmap, start, end);
    QCOMPARE(bitmap.format(), QImage::Format_BGR888);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (int x : {0, 4}) {
            const QColor c = bitmap.pixelColor(x, rows[i]);
            QCOMPARE(FromQColor(c), expected[i]);
        }
    }
}

void OrvColourTest::gradientWritesBlueGreenRedBytes() {
    QImage bitmap(2, 1, QImage::Format_BGR888);
    GradientFill(bitmap, RGBColor(0x11, 0x22, 0x33), 0);
    const uchar* line = bitmap.constScanLine(0);
    QCOMPARE(int(line[0]), 0x33);
    QCOMPARE(int(line[1]), 0x22);
    QCOMPARE(int(line[2]), 0x11);
    QCOMPARE(int(line[3]), 0x33);
}

void OrvColourTest::gradientOnEmptyBitmapOnlySetsFormat() {
    // A Qt image of height 0 is a null image and has no pixel format to set.
    QImage bitmap(8, 0, QImage::Format_RGB32);
    GradientFill(bitmap, 0, clWhite);
    QCOMPARE(bitmap.height(), 0);
    QVERIFY(bitmap.isNull());
}

void OrvColourTest::lighten_data() {
    QTest::addColumn<uint>("colour");
    QTest::addColumn<int>("percent");
    QTest::addColumn<uint>("expected");
    QTest::newRow("60 per cent of dark blue")
        << RGBColor(0, 0, 15) << 60 << RGBColor(153, 153, 159);
    QTest::newRow("100 gives white") << 0x123456u << 100 << 0xFFFFFFu;
    QTest::newRow("250 is capped to 100") << 0x123456u << 250 << 0xFFFFFFu;
    QTest::newRow("0 keeps the colour") << 0x123456u << 0 << 0x123456u;
    // 127.5 and 126.5 both round to the even 128 and 126.
    QTest::newRow("50 rounds halves to even") << RGBColor(0, 1, 2) << 50 << RGBColor(128, 128, 128);
}

void OrvColourTest::lighten() {
    QFETCH(uint, colour);
    QFETCH(int, percent);
    QFETCH(uint, expected);
    QCOMPARE(LightenColor(colour, percent), expected);
}

void OrvColourTest::lightenResolvesSystemColours() {
    const TColor face = FromQColor(QApplication::palette().color(QPalette::Button));
    QCOMPARE(LightenColor(clBtnFace, 0), face);
    QCOMPARE(LightenColor(clBtnFace, 100), clWhite);
}

void OrvColourTest::swapRedBlue_data() {
    QTest::addColumn<uint>("colour");
    QTest::addColumn<uint>("expected");
    QTest::newRow("plain") << 0x00123456u << 0x00563412u;
    QTest::newRow("button face stays unresolved") << clBtnFace << 0x000F0000u;
    QTest::newRow("pure red becomes pure blue") << 0x000000FFu << 0x00FF0000u;
}

void OrvColourTest::swapRedBlue() {
    QFETCH(uint, colour);
    QFETCH(uint, expected);
    QCOMPARE(SwapRedBlue(colour), expected);
}

void OrvColourTest::swapTwiceGivesLowBytes() {
    for (TColor c : {0xFF00000Fu, 0x1FFFFFFFu, 0x00ABCDEFu}) {
        QCOMPARE(SwapRedBlue(SwapRedBlue(c)), c & 0x00FFFFFFu);
    }
}

void OrvColourTest::systemColoursComeFromThePalette() {
    QPalette saved = QApplication::palette();
    QPalette pal = saved;
    pal.setColor(QPalette::Active, QPalette::Button, QColor(0x10, 0x20, 0x30));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x71, 0x72));
    QApplication::setPalette(pal);
    QCOMPARE(ColorToRGB(clBtnFace), RGBColor(0x10, 0x20, 0x30));
    QCOMPARE(ColorToRGB(clGrayText), RGBColor(0x70, 0x71, 0x72));
    QCOMPARE(ColorToRGB(0x00ABCDEF), 0x00ABCDEFu);
    QCOMPARE(ToQColor(clNone).alpha(), 0);
    QApplication::setPalette(saved);
}

QTEST_MAIN(OrvColourTest)
#include "OrvColourTest.moc"
