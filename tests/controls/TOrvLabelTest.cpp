#include <QFontMetrics>
#include <QTest>
#include <memory>

#include "ImageProbe.h"
#include "controls/FormFonts.h"
#include "controls/OrvGeneral.h"
#include "controls/TOrvLabel.h"

using namespace controls;

namespace {

const QColor kBackground(0xFF, 0xFF, 0xFF);
const QColor kInk(0, 0, 0);
const QColor kShadow(0xC0, 0xC0, 0xC0);

class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

}  // namespace

class TOrvLabelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void constructionValues();
    void shadowIsOnePixelRightAndDown();
    void noShadowWithClNone();
    void borderWidthMovesTheText_data();
    void borderWidthMovesTheText();
    void verticalCentring_data();
    void verticalCentring();
    void disabledTextIsGreyShadowKeepsItsColour();
    void borderAndSelectedMark();
    void selectingClearsSiblings();
    void sameValueDoesNotRepaint();
    void mouseLeaveFiresHandler();
    void rightToLeftMirrorsPlacement();

private:
    QRect inkBox(TOrvLabel& label, const QColor& colour) {
        return probe::boundsOf(probe::render(label), probe::exactly(colour));
    }

    std::unique_ptr<QWidget> form_;
    TOrvLabel* label_ = nullptr;
    QFont font_;
};

void TOrvLabelTest::init() {
    RegisterFormFonts();
    form_ = std::make_unique<QWidget>();
    form_->resize(300, 200);
    label_ = new TOrvLabel(form_.get());
    label_->setGeometry(10, 10, 150, 40);
    label_->setColor(FromQColor(kBackground));
    font_ = FormFont(QStringLiteral("Tahoma"), 10, true);
    font_.setStyleStrategy(QFont::NoAntialias);
    label_->setFont(font_);
    label_->setFontColor(FromQColor(kInk));
    label_->setCaption(QStringLiteral("Source Database:"));
}

void TOrvLabelTest::cleanup() {
    form_.reset();
}

void TOrvLabelTest::constructionValues() {
    TOrvLabel orphan;
    QCOMPARE(orphan.ShadowColor(), clNone);
    QCOMPARE(orphan.BorderColor(), clGray);
    QCOMPARE(orphan.BorderWidth(), 1);
    QCOMPARE(orphan.Border(), false);
    QCOMPARE(orphan.TabOrder, 0);
    QCOMPARE(orphan.Owner(), nullptr);
    // The owner holds the label (the form's first component) and the new one.
    auto* second = new TOrvLabel(form_.get());
    QCOMPARE(second->Owner(), form_.get());
    QCOMPARE(second->TabOrder, 2);
}

void TOrvLabelTest::shadowIsOnePixelRightAndDown() {
    label_->setShadowColor(FromQColor(kShadow));
    label_->setFontColor(clNone);  // shadow alone
    const QRect shadow = inkBox(*label_, kShadow);
    label_->setShadowColor(clNone);
    label_->setFontColor(FromQColor(kInk));
    const QRect text = inkBox(*label_, kInk);
    QVERIFY(!text.isNull());
    QCOMPARE(shadow, text.translated(1, 1));

    // Both together: the text is drawn over its shadow.
    label_->setShadowColor(FromQColor(kShadow));
    const QImage both = probe::render(*label_);
    QCOMPARE(probe::boundsOf(both, probe::exactly(kInk)), text);
    QCOMPARE(probe::boundsOf(both, probe::exactly(kShadow)).bottomRight(),
             text.bottomRight() + QPoint(1, 1));
}

void TOrvLabelTest::noShadowWithClNone() {
    const QImage image = probe::render(*label_);
    const QRect all = probe::boundsOf(image, [](QColor c) { return c != kBackground; });
    QCOMPARE(all, probe::boundsOf(image, probe::exactly(kInk)));
}

void TOrvLabelTest::borderWidthMovesTheText_data() {
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<int>("offset");  // text origin minus the origin with width 1
    QTest::newRow("1: text at (1, 1)") << 1 << 0;
    QTest::newRow("3: b = 1") << 3 << 1;
    QTest::newRow("4: text at (3, 3)") << 4 << 2;
}

void TOrvLabelTest::borderWidthMovesTheText() {
    QFETCH(int, borderWidth);
    QFETCH(int, offset);
    const QRect reference = inkBox(*label_, kInk);
    // The text's rectangle starts at (1, 1) for width 1: the ink of a left
    // aligned line starts just inside it.
    QVERIFY(reference.left() >= 1 && reference.left() <= 3);
    label_->setBorderWidth(borderWidth);
    QCOMPARE(inkBox(*label_, kInk), reference.translated(offset, offset));
}

void TOrvLabelTest::verticalCentring_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line in 40") << 40 << "Source Database:" << 1;
    QTest::newRow("one line in 41") << 41 << "Source Database:" << 1;
    QTest::newRow("taller than the label") << 20 << "one\ntwo\nthree" << 3;
}

void TOrvLabelTest::verticalCentring() {
    QFETCH(int, height);
    QFETCH(QString, caption);
    QFETCH(int, lines);
    label_->resize(150, height);
    label_->setCaption(caption);
    label_->setShadowColor(FromQColor(kShadow));
    label_->setFontColor(clNone);
    const QRect shadowTop = inkBox(*label_, kShadow);
    label_->setShadowColor(clNone);
    label_->setFontColor(FromQColor(kInk));
    const QRect top = inkBox(*label_, kInk);  // text rectangle top = 1

    label_->setVericalCenter(true);
    const int th = lines * QFontMetrics(font_).height();
    const int textTop = std::max((height - th) / 2, 1);
    const int shadowTopY = std::max((height - th) / 2 + 1, 2);
    QCOMPARE(inkBox(*label_, kInk), top.translated(0, textTop - 1));
    label_->setShadowColor(FromQColor(kShadow));
    label_->setFontColor(clNone);
    QCOMPARE(inkBox(*label_, kShadow), shadowTop.translated(0, shadowTopY - 2));
}

void TOrvLabelTest::disabledTextIsGreyShadowKeepsItsColour() {
    label_->setShadowColor(FromQColor(QColor(0, 0, 0xFF)));
    label_->setEnabled(false);
    const QImage image = probe::render(*label_);
    const QColor grey = ToQColor(clGrayText);
    QVERIFY(!probe::boundsOf(image, probe::exactly(grey)).isNull());
    QVERIFY(!probe::boundsOf(image, probe::exactly(QColor(0, 0, 0xFF))).isNull());
    QVERIFY(probe::boundsOf(image, probe::exactly(kInk)).isNull());
}

void TOrvLabelTest::borderAndSelectedMark() {
    const QColor gray(0x80, 0x80, 0x80), blue(0, 0, 0xFF);
    label_->setSelected(true);
    QImage image = probe::render(*label_);
    QCOMPARE(probe::at(image, 0, 20), kBackground);  // no frame while Border is off
    QVERIFY(probe::boundsOf(image, probe::exactly(blue)).isNull());

    label_->setBorder(true);
    image = probe::render(*label_);
    QCOMPARE(probe::at(image, 0, 20), gray);
    QCOMPARE(probe::at(image, 149, 20), gray);
    QCOMPARE(probe::at(image, 75, 0), gray);
    QCOMPARE(probe::at(image, 75, 39), gray);
    QCOMPARE(probe::at(image, 1, 20), blue);
    QCOMPARE(probe::at(image, 148, 20), blue);
    QCOMPARE(probe::at(image, 75, 38), blue);

    label_->setSelected(false);
    image = probe::render(*label_);
    QCOMPARE(probe::at(image, 1, 20), kBackground);
}

void TOrvLabelTest::selectingClearsSiblings() {
    auto* second = new TOrvLabel(form_.get());
    auto* third = new TOrvLabel(form_.get());
    QWidget other;
    auto* stranger = new TOrvLabel(&other);
    stranger->setSelected(true);
    label_->setSelected(true);
    second->setSelected(true);
    QVERIFY(!label_->Selected());
    QVERIFY(second->Selected());
    third->setSelected(true);
    QVERIFY(!second->Selected());
    QVERIFY(third->Selected());
    QVERIFY(stranger->Selected());  // a label under another parent keeps its mark
    const int selected = int(label_->Selected()) + int(second->Selected()) + int(third->Selected());
    QCOMPARE(selected, 1);
}

void TOrvLabelTest::sameValueDoesNotRepaint() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* sibling = new TOrvLabel(form_.get());
    sibling->setGeometry(10, 60, 100, 20);
    sibling->show();
    label_->setSelected(true);
    PaintCounter counter, siblingCounter;
    label_->installEventFilter(&counter);
    sibling->installEventFilter(&siblingCounter);
    auto repaintsAfter = [&](const std::function<void()>& change) {
        QCoreApplication::processEvents();
        counter.count = siblingCounter.count = 0;
        change();
        QCoreApplication::processEvents();
        return counter.count;
    };
    QCOMPARE(repaintsAfter([&] { label_->setShadowColor(label_->ShadowColor()); }), 0);
    QCOMPARE(repaintsAfter([&] { label_->setBorderColor(label_->BorderColor()); }), 0);
    QCOMPARE(repaintsAfter([&] { label_->setBorderWidth(label_->BorderWidth()); }), 0);
    QCOMPARE(repaintsAfter([&] { label_->setBorder(label_->Border()); }), 0);
    QCOMPARE(repaintsAfter([&] { label_->setVericalCenter(label_->VericalCenter()); }), 0);
    QCOMPARE(repaintsAfter([&] { label_->setSelected(true); }), 0);
    QCOMPARE(repaintsAfter([&] { label_->FieldName = QStringLiteral("x"); }), 0);
    QVERIFY(repaintsAfter([&] { label_->setShadowColor(clSilver); }) > 0);
    // Selecting the sibling repaints the label that loses the mark.
    QVERIFY(repaintsAfter([&] { sibling->setSelected(true); }) > 0);
    QVERIFY(siblingCounter.count > 0);
}

void TOrvLabelTest::mouseLeaveFiresHandler() {
    QObject* seen = nullptr;
    label_->OnMouseLeave = [&](QObject* sender) { seen = sender; };
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTest::mouseMove(form_.get(), QPoint(50, 20));
    QTest::mouseMove(form_.get(), QPoint(250, 150));
    QTRY_COMPARE(seen, label_);
}

void TOrvLabelTest::rightToLeftMirrorsPlacement() {
    label_->setCaption(QStringLiteral("HIH"));
    const QRect left = inkBox(*label_, kInk);
    label_->setAlignment(taRightJustify);
    const QRect right = inkBox(*label_, kInk);
    QVERIFY(right.left() > left.left());
    // The text rectangle ends 3 pixels before the right edge.
    const int advance = QFontMetrics(font_).horizontalAdvance(QStringLiteral("HIH"));
    QCOMPARE(right.left() - left.left(), (150 - 3) - advance - 1);

    label_->setBiDiMode(bdRightToLeft);
    QCOMPARE(inkBox(*label_, kInk), left);
    label_->setAlignment(taLeftJustify);
    QCOMPARE(inkBox(*label_, kInk), right);
    label_->setAlignment(taCenter);
    const QRect centred = inkBox(*label_, kInk);
    label_->setBiDiMode(bdLeftToRight);
    QCOMPARE(inkBox(*label_, kInk), centred);
}

QTEST_MAIN(TOrvLabelTest)
#include "TOrvLabelTest.moc"
