#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ImageProbe.h"
#include "controls/FormFonts.h"
#include "controls/OrvGeneral.h"
#include "controls/TOrvPanel.h"

using namespace controls;

namespace {

const QColor kFormColour(0x20, 0xA0, 0x20);  // the owner's background
const QColor kBodyColour(0xFF, 0xFF, 0xFF);
const QColor kPen(0xFF, 0x00, 0x00);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

}  // namespace

class TOrvPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gradientRowsRunFromLighterColourTowardsSwappedColour();
    void flatBorderIsRoundedInPenColour();
    void flatCornersAreRoundAndAntialiased();
    void frame3DIgnoresPenColour();
    void noBorderWithBsNone();
    void groupBoxStrip_data();
    void groupBoxStrip();
    void groupBoxStripShowsTheOwnerNotTheParent();
    void captionPlacement_data();
    void captionPlacement();
    void groupBoxCaptionIsFramedBySpaces();
    void pictureLandsAtOneOne();
    void emptyPictureLooksLikeNoPicture();
    void settersRepaintEvenWithTheSameValue();
    void enablingReachesEveryDirectChild();
    void mouseEnterFiresForChildren();

private:
    std::unique_ptr<QWidget> form_;
    TOrvPanel* panel_ = nullptr;
    QFont font_;
};

void TOrvPanelTest::init() {
    RegisterFormFonts();
    form_ = std::make_unique<QWidget>();
    form_->resize(300, 200);
    QPalette pal = form_->palette();
    pal.setColor(QPalette::Window, kFormColour);
    form_->setPalette(pal);
    panel_ = new TOrvPanel(form_.get());
    panel_->setGeometry(10, 10, 120, 60);
    panel_->setColor(FromQColor(kBodyColour));
    panel_->setPenColor(FromQColor(kPen));
    font_ = FormFont(QStringLiteral("Tahoma"), 10);
    font_.setStyleStrategy(QFont::NoAntialias);
    panel_->setFont(font_);
    panel_->setFontColor(clBlack);
}

void TOrvPanelTest::cleanup() {
    form_.reset();
}

void TOrvPanelTest::gradientRowsRunFromLighterColourTowardsSwappedColour() {
    panel_->resize(20, 10);
    panel_->setBorderStyle(bsNone);
    panel_->setGradiant(true);
    panel_->setColor(0x000000FF);  // pure red: the gradient runs towards pure blue
    const QImage image = probe::render(*panel_);
    // Start = LightenColor(blue, 60) = (153, 153, 255); ten rows, red and
    // green fall by 15.3 per row, rounded up.
    QCOMPARE(probe::at(image, 10, 0), QColor(153, 153, 255));
    QCOMPARE(probe::at(image, 0, 1), QColor(138, 138, 255));
    QCOMPARE(probe::at(image, 19, 9), QColor(16, 16, 255));
}

void TOrvPanelTest::flatBorderIsRoundedInPenColour() {
    const QImage image = probe::render(*panel_);
    QCOMPARE(probe::at(image, 60, 0), kPen);
    QCOMPARE(probe::at(image, 60, 59), kPen);
    QCOMPARE(probe::at(image, 0, 30), kPen);
    QCOMPARE(probe::at(image, 119, 30), kPen);
    QCOMPARE(probe::at(image, 60, 30), kBodyColour);
    // The corners are cut round: the very corner pixels are body colour, not pen.
    for (QPoint corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 59), QPoint(119, 59)}) {
        QVERIFY2(probe::at(image, corner.x(), corner.y()) != kPen, "corner drawn square");
    }
}

// Each corner is a quarter of a 6 x 6 ellipse: the corner pixel shows the
// owner, the pixels the curve crosses are blends, and further in is body.
void TOrvPanelTest::flatCornersAreRoundAndAntialiased() {
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
               std::abs(a.blue() - b.blue()) <= 8;
    };
    const auto blend = [&near](QColor c) {
        return !near(c, kFormColour) && !near(c, kPen) && !near(c, kBodyColour);
    };
    for (const bool gradient : {false, true}) {
        panel_->setGradiant(gradient);
        const QImage image = probe::render(*panel_);
        const QColor body = probe::at(image, 60, 30);
        // (x, y) of the corner pixel and the step inwards along the diagonal.
        for (const auto& [corner, in] :
             {std::pair{QPoint(0, 0), QPoint(1, 1)}, std::pair{QPoint(119, 0), QPoint(-1, 1)},
              std::pair{QPoint(0, 59), QPoint(1, -1)},
              std::pair{QPoint(119, 59), QPoint(-1, -1)}}) {
            const QByteArray where = QByteArray::number(corner.x()) + "," +
                                     QByteArray::number(corner.y()) +
                                     (gradient ? " gradient" : " solid");
            QVERIFY2(near(probe::at(image, corner.x(), corner.y()), kFormColour), where);
            // The curve crosses the corner's neighbours and the next pixel
            // along the diagonal; one more step in is body.
            QVERIFY2(blend(probe::at(image, corner.x() + in.x(), corner.y())), where);
            QVERIFY2(blend(probe::at(image, corner.x(), corner.y() + in.y())), where);
            const QPoint curve = corner + in;
            QVERIFY2(blend(probe::at(image, curve.x(), curve.y())), where);
            const QPoint inside = corner + 2 * in;
            if (!gradient) QVERIFY2(probe::at(image, inside.x(), inside.y()) == body, where);
        }
        // The straight edges stay one crisp pixel of pen colour.
        QCOMPARE(probe::at(image, 3, 0), kPen);
        QCOMPARE(probe::at(image, 0, 3), kPen);
        QCOMPARE(probe::at(image, 116, 59), kPen);
    }
}

void TOrvPanelTest::frame3DIgnoresPenColour() {
    panel_->setFlat(false);
    panel_->setColor(FromQColor(QColor(0x40, 0x40, 0x40)));
    const QImage image = probe::render(*panel_);
    const QColor white(255, 255, 255), silver(0xC0, 0xC0, 0xC0);
    QCOMPARE(probe::at(image, 0, 0), white);
    QCOMPARE(probe::at(image, 0, 30), white);
    QCOMPARE(probe::at(image, 60, 0), white);
    QCOMPARE(probe::at(image, 119, 30), silver);
    QCOMPARE(probe::at(image, 60, 59), silver);
    QCOMPARE(probe::at(image, 119, 0), silver);  // top-right corner
    QCOMPARE(probe::at(image, 0, 59), silver);   // bottom-left corner
    QCOMPARE(probe::at(image, 1, 1), QColor(0x40, 0x40, 0x40));
}

void TOrvPanelTest::noBorderWithBsNone() {
    panel_->setBorderStyle(bsNone);
    for (bool flat : {true, false}) {
        panel_->setFlat(flat);
        const QImage image = probe::render(*panel_);
        QCOMPARE(probe::at(image, 0, 0), kBodyColour);
        QCOMPARE(probe::at(image, 60, 0), kBodyColour);
        QCOMPARE(probe::at(image, 119, 59), kBodyColour);
    }
}

void TOrvPanelTest::groupBoxStrip_data() {
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("bidi");
    QTest::addColumn<QString>("side");  // where the strip of h div 2 lies

    QTest::newRow("top") << int(taAlignTop) << int(taCenter) << int(bdLeftToRight) << "top";
    QTest::newRow("bottom") << int(taAlignBottom) << int(taCenter) << int(bdLeftToRight)
                            << "bottom";
    QTest::newRow("centre, left") << int(taVerticalCenter) << int(taLeftJustify)
                                  << int(bdLeftToRight) << "left";
    QTest::newRow("centre, right")
        << int(taVerticalCenter) << int(taRightJustify) << int(bdLeftToRight) << "right";
    QTest::newRow("centre, left, rtl")
        << int(taVerticalCenter) << int(taLeftJustify) << int(bdRightToLeft) << "right";
    QTest::newRow("centre, right, rtl")
        << int(taVerticalCenter) << int(taRightJustify) << int(bdRightToLeft) << "left";
    QTest::newRow("centre, centred")
        << int(taVerticalCenter) << int(taCenter) << int(bdLeftToRight) << "none";
    QTest::newRow("centre, left, rtl reading only")
        << int(taVerticalCenter) << int(taLeftJustify) << int(bdRightToLeftReadingOnly) << "none";
}

void TOrvPanelTest::groupBoxStrip() {
    QFETCH(int, vertical);
    QFETCH(int, alignment);
    QFETCH(int, bidi);
    QFETCH(QString, side);
    panel_->setGroupBox(true);
    panel_->setVerticalAlignment(TVerticalAlignment(vertical));
    panel_->setAlignment(TAlignment(alignment));
    panel_->setBiDiMode(TBiDiMode(bidi));
    const int half = QFontMetrics(font_).height() / 2;
    QVERIFY(half > 2);
    const QImage image = probe::render(*panel_);

    // A point in the middle of each edge, away from the caption's corner.
    const int W = 120, H = 60;
    auto edgeProbe = [&](const QString& edge, int inset) {
        if (edge == "top") return probe::at(image, W - 20, inset);
        if (edge == "bottom") return probe::at(image, W - 20, H - 1 - inset);
        if (edge == "left") return probe::at(image, inset, H - 12);
        return probe::at(image, W - 1 - inset, H - 12);
    };
    for (const QString edge : {"top", "bottom", "left", "right"}) {
        if (edge == side) {
            QCOMPARE(edgeProbe(edge, 0), kFormColour);
            QCOMPARE(edgeProbe(edge, half - 1), kFormColour);
            QCOMPARE(edgeProbe(edge, half), kPen);
            QCOMPARE(edgeProbe(edge, half + 1), kBodyColour);
        } else {
            QCOMPARE(edgeProbe(edge, 0), kPen);
        }
    }
}

void TOrvPanelTest::groupBoxStripShowsTheOwnerNotTheParent() {
    auto* outer = new TOrvPanel(form_.get());
    outer->setGeometry(0, 0, 300, 200);
    outer->setColor(RGBColor(0, 0, 0xFF));
    panel_->setParent(outer);
    panel_->setGroupBox(true);
    QCOMPARE(panel_->Owner(), form_.get());
    const QImage image = probe::render(*panel_);
    QCOMPARE(probe::at(image, 60, 0), kFormColour);

    // With the enclosing panel as owner, its colour shows instead.
    panel_->setOwner(outer);
    QCOMPARE(probe::at(probe::render(*panel_), 60, 0), QColor(0, 0, 0xFF));
}

void TOrvPanelTest::captionPlacement_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("bidi");
    QTest::addColumn<QString>("horizontal");  // left, right or centre
    QTest::addColumn<QString>("verticalAt");  // top, bottom or centre

    QTest::newRow("left top") << int(taLeftJustify) << int(taAlignTop) << int(bdLeftToRight)
                              << "left"
                              << "top";
    QTest::newRow("right bottom") << int(taRightJustify) << int(taAlignBottom) << int(bdLeftToRight)
                                  << "right"
                                  << "bottom";
    QTest::newRow("centre centre")
        << int(taCenter) << int(taVerticalCenter) << int(bdLeftToRight) << "centre"
        << "centre";
    QTest::newRow("left mirrors to right")
        << int(taLeftJustify) << int(taAlignTop) << int(bdRightToLeft) << "right"
        << "top";
    QTest::newRow("right mirrors to left")
        << int(taRightJustify) << int(taVerticalCenter) << int(bdRightToLeft) << "left"
        << "centre";
}

void TOrvPanelTest::captionPlacement() {
    QFETCH(int, alignment);
    QFETCH(int, vertical);
    QFETCH(int, bidi);
    QFETCH(QString, horizontal);
    QFETCH(QString, verticalAt);
    panel_->setBorderStyle(bsNone);
    panel_->setCaption(QStringLiteral("HIH"));
    panel_->setAlignment(TAlignment(alignment));
    panel_->setVerticalAlignment(TVerticalAlignment(vertical));
    panel_->setBiDiMode(TBiDiMode(bidi));
    const QRect box = probe::boundsOf(probe::render(*panel_), probe::exactly(Qt::black));
    QVERIFY(!box.isNull());
    const QFontMetrics fm(font_);
    const int textWidth = fm.horizontalAdvance(QStringLiteral("HIH"));
    // Where the ink starts inside the line's advance, from a left-justified
    // left-to-right caption.
    TOrvPanel reference(form_.get());
    reference.setGeometry(panel_->geometry());
    reference.setColor(panel_->Color());
    reference.setFont(font_);
    reference.setFontColor(clBlack);
    reference.setCaption(panel_->Caption());
    reference.setAlignment(taLeftJustify);
    const int inkOffset =
        probe::boundsOf(probe::render(reference), probe::exactly(Qt::black)).left() - 5;
    const int lineLeft = horizontal == "left"    ? 5
                         : horizontal == "right" ? 115 - textWidth
                                                 : 5 + (110 - textWidth) / 2;
    QCOMPARE(box.left(), lineLeft + inkOffset);
    const int lineTop = verticalAt == "top"      ? 5
                        : verticalAt == "bottom" ? 55 - fm.height()
                                                 : (60 - fm.height()) / 2;
    // The capital's top is the ascent above the baseline, below the line top.
    const int capTop = lineTop + fm.ascent() - fm.capHeight();
    QVERIFY2(qAbs(box.top() - capTop) <= 1,
             qPrintable(QStringLiteral("top %1, expected %2").arg(box.top()).arg(capTop)));
}

void TOrvPanelTest::groupBoxCaptionIsFramedBySpaces() {
    panel_->setGroupBox(true);
    panel_->setAlignment(taLeftJustify);
    panel_->setCaption(QStringLiteral("HIH"));
    const QRect box = probe::boundsOf(probe::render(*panel_), probe::exactly(Qt::black));
    const int space = QFontMetrics(font_).horizontalAdvance(QLatin1Char(' '));
    QVERIFY(box.left() >= 5 + space && box.left() <= 7 + space);
    // It sits across the frame line, starting 5 pixels from the top edge.
    const QFontMetrics fm(font_);
    QVERIFY(qAbs(box.top() - (5 + fm.ascent() - fm.capHeight())) <= 1);
}

void TOrvPanelTest::pictureLandsAtOneOne() {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0x80, 0));
    panel_->setPicture(picture);
    panel_->setBorderStyle(bsNone);
    QCOMPARE(probe::at(probe::render(*panel_), 1, 1), kBodyColour);  // ShowPicture is off
    panel_->setShowPicture(true);
    const QImage image = probe::render(*panel_);
    QCOMPARE(probe::at(image, 0, 0), kBodyColour);
    QCOMPARE(probe::at(image, 1, 1), QColor(0, 0x80, 0));
    QCOMPARE(probe::at(image, 10, 10), QColor(0, 0x80, 0));
    QCOMPARE(probe::at(image, 11, 11), kBodyColour);

    // A picture larger than the panel covers at most (W - 2) x (H - 2).
    QImage big(500, 500, QImage::Format_RGB32);
    big.fill(QColor(0, 0x80, 0));
    panel_->setPicture(big);
    const QImage covered = probe::render(*panel_);
    QCOMPARE(probe::at(covered, 118, 58), QColor(0, 0x80, 0));
    QCOMPARE(probe::at(covered, 119, 59), kBodyColour);
}

void TOrvPanelTest::emptyPictureLooksLikeNoPicture() {
    panel_->setCaption(QStringLiteral("Caption"));
    const QImage without = probe::render(*panel_);
    panel_->setShowPicture(true);
    QCOMPARE(probe::render(*panel_), without);
}

void TOrvPanelTest::settersRepaintEvenWithTheSameValue() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    PaintCounter counter;
    panel_->installEventFilter(&counter);
    auto repaintsAfter = [&](const std::function<void()>& change) {
        QCoreApplication::processEvents();
        counter.count = 0;
        change();
        QCoreApplication::processEvents();
        return counter.count;
    };
    QVERIFY(repaintsAfter([&] { panel_->setFlat(panel_->Flat()); }) > 0);
    QVERIFY(repaintsAfter([&] { panel_->setPenColor(panel_->PenColor()); }) > 0);
    QVERIFY(repaintsAfter([&] { panel_->setGroupBox(panel_->GroupBox()); }) > 0);
    QVERIFY(repaintsAfter([&] { panel_->setBorderStyle(panel_->BorderStyle()); }) > 0);
    QCOMPARE(repaintsAfter([&] { panel_->setTextTag(QStringLiteral("tag")); }), 0);
}

void TOrvPanelTest::enablingReachesEveryDirectChild() {
    auto* first = new QPushButton(panel_);
    auto* second = new QPushButton(panel_);
    second->setEnabled(false);  // disabled on its own
    panel_->setEnabled(false);
    QVERIFY(!first->isEnabled());
    QVERIFY(first->testAttribute(Qt::WA_ForceDisabled));
    panel_->setEnabled(true);
    QVERIFY(first->isEnabled());
    QVERIFY(second->isEnabled());
}

void TOrvPanelTest::mouseEnterFiresForChildren() {
    auto* child = new QPushButton(panel_);
    child->setGeometry(60, 20, 40, 20);
    int entries = 0;
    int leaves = 0;
    panel_->OnMouseEnter = [&](QObject* sender) {
        QCOMPARE(sender, panel_);
        ++entries;
    };
    panel_->OnMouseLeave = [&](QObject*) { ++leaves; };
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTest::mouseMove(form_.get(), QPoint(200, 150));
    QTest::mouseMove(form_.get(), QPoint(20, 20));  // onto the panel
    QTRY_COMPARE(entries, 1);
    QTest::mouseMove(form_.get(), QPoint(80, 40));  // onto the child
    QTRY_COMPARE(entries, 2);
    QTest::mouseMove(form_.get(), QPoint(200, 150));  // off the panel
    QTRY_VERIFY(leaves >= 1);
}

QTEST_MAIN(TOrvPanelTest)
#include "TOrvPanelTest.moc"
